/*
 * Draws product orders into the nodes of the order screen as the running order, the queue and the
 * order to claim, and passes button taps back to the player's data. A Refresh binds the child
 * widgets on first use, asks DataPlayer for the current orders, hides the widget when there is
 * none, and otherwise hands each order it shows to a publisher part and a reward part. The running
 * and claim widgets keep a borrowed pointer to the order they drew, and their handlers compare it
 * with the player's current one before using it.
 */
#include "screens/OrderWidgets.h"

#include <cmath>

#include <fmt/format.h>

#include "config/ConfigKeys.h"
#include "engine/anim/Tween.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/GameEntry.h"
#include "framework/IntStringUtility.h"
#include "framework/LocalizationText.h"
#include "framework/forms/GuiForm.h"
#include "player/DataPlayer.h"
#include "player/PlayerServices.h"
#include "player/ProductOrder.h"
#include "player/StageData.h"
#include "screenkit/ScreenForm.h"
#include "screenkit/ScreenServices.h"
#include "screenkit/WidgetHelpers.h"
#include "services/ItemResourceData.h"

namespace Varnok {

namespace {

/// The goods icons of atlas "FishIcon" by processing state 1..5.
constexpr const char* kGoodsIcons[] = {"icon_icefish_01", "icon_stunfish_01", "icon_headlessfish_01",
                                       "icon_halffish_01", "icon_slicefish_01"};

// Takes the name out of one localised text that lists the names in state order, separated by '|'.
// With "a|b|c", state 2 gives index 1: the first pass moves start past "a|", the second returns
// "b". State 0 never enters the loop, and a state beyond the last name leaves it at the break;
// both return an empty string.
std::string GoodsName(FishCommodityState state) {
    const std::string key = ConfigKeys::kFishMaterialName.Get(PlayerServices::Config());
    const std::string all = ScreenText::Get(key);
    int index = int(state) - 1;
    std::size_t start = 0;
    for (int part = 0; index >= 0; ++part) {
        std::size_t end = all.find('|', start);
        // The last name has no '|' after it, so it runs to the end of the text.
        if (part == index) return all.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return {};
}

}  // namespace

OrderProgressText ProgressOf(const ProductOrder& order) {
    OrderProgressText text;
    text.value = order.GetProgress();
    text.info = fmt::format("{}/{}", order.finishedProductCount, order.needProductCount);
    // Rounded to the nearest whole number, not cut off: a value of 0.126 is shown as "13%".
    text.percent = fmt::format("{}%", int(std::lround(text.value * 100)));
    return text;
}

// A positive preferred height of the layout element wins over the rectangle's own size. Without a
// node, or with neither component, the result is 0.
float BoundHeight(const engine::Node* root) {
    if (!root) return 0;
    if (auto* layout = root->Get<engine::ui::LayoutElement>(); layout && layout->preferredSize.y > 0)
        return layout->preferredSize.y;
    auto* rect = root->Get<engine::ui::RectTransform>();
    return rect ? rect->Size().y : 0;
}

// With height 200 and heightCtrl 0.5 the layout reserves 100, while sizeRoot is scaled to 0.5 in y
// and keeps its x scale. Either part is skipped when its node is missing.
void FollowHeight(engine::Node* root, engine::Node* sizeRoot, float height, float heightCtrl) {
    auto* layout = root ? root->Get<engine::ui::LayoutElement>() : nullptr;
    // Only a change is written, so that a still widget leaves the layout alone.
    if (layout && layout->preferredSize.y != height * heightCtrl) layout->preferredSize.y = height * heightCtrl;
    if (sizeRoot && sizeRoot->Scale().y != heightCtrl)
        sizeRoot->SetScale(engine::Vec2{sizeRoot->Scale().x, heightCtrl});
}

std::string SecondsText(int seconds) {
    const bool chinese = ScreenText::Current() == engine::Language::ChineseSimplified;
    return fmt::format("{}{}", seconds, chinese ? "秒" : "s");
}

// ---- Publisher ----

void UIOrderPublisherItem::SetProductOrder(const ProductOrder& order) const {
    Show("vipSign", order.productOrderType == ProductOrderType::Normal && order.IsVip());
    SetCatIcon(order.publisherId);
    const int state = int(order.needFishCommodityState);
    // The goods table starts at state 1, so the range is checked before state - 1 is used as an
    // index.
    SetSprite("needIcon", "FishIcon", state >= 1 && state <= 5 ? kGoodsIcons[state - 1] : "");
    SetText("needName", GoodsName(order.needFishCommodityState));
    SetText("needCount", std::to_string(order.needProductCount));
}

// Ids 0 and 1 are the two managers, who have their own icon node and fixed sprites. Any other id
// uses the ordinary icon node and becomes part of the sprite name, so id 7 asks for
// "ui_dingdan_zhugu_7".
void UIOrderPublisherItem::SetCatIcon(int publisherId) const {
    const bool manager = publisherId == 0 || publisherId == 1;
    Show("publisherIcon", !manager);
    Show("publisherIconType2", manager);
    if (publisherId == 0) {
        SetSprite("catIcon", "Manager", "cat_workshopvehiclesmanager_01");
    } else if (publisherId == 1) {
        SetSprite("catIcon", "Manager", "cat_packingwarehousemanager_01");
    } else {
        SetSprite("publisherIcon", "Manager", fmt::format("ui_dingdan_zhugu_{}", publisherId));
    }
}

// ---- Reward cell ----

OrderRewardCell::OrderRewardCell(engine::Node* root) : OrderWidget(root) {
    // The cells are kept by value in a list, so the handlers hold the node rather than the cell.
    auto tip = [cell = root_](bool shown) {
        // The node is looked up again at each tap, so a tap does nothing once the node or its tip
        // is gone.
        engine::Node* node = cell.Get();
        if (engine::Node* obj = node ? node->Find("hlg/btnTip/tipObj") : nullptr) obj->SetActive(shown);
    };
    Bind("hlg/btnTip", [tip] { tip(true); });
    Bind("hlg/btnTip/tipObj/btnCloseTip", [tip] { tip(false); });
    Show("hlg/btnTip", false);
}

void OrderRewardCell::SetData(EnumItemType rewardType, int rewardId, const engine::BigInt& rewardCountValue,
                              bool canShowTip) const {
    SetVisible(true);
    // Cells are reused from order to order, so a tip left open for the previous reward is closed
    // before the new one is filled in.
    HideTip();
    Show("hlg/noadDouble", false);
    const engine::TextTable* texts = ScreenServices::Get().texts;
    // Without a text table no catalog can be built, and the reward keeps its default name and
    // icon; the amount is still shown.
    ItemResourceData reward;
    if (texts) {
        GameRewardCatalog catalog(*texts);
        reward = ItemResourceData::Create(int(rewardType), rewardId, rewardCountValue, 0, 1, catalog);
    }
    std::string name = reward.Name + ":";
    std::string count;
    // Coins are formatted straight from the big integer, since their amount need not fit 64 bits.
    // Other rewards go through ToInt64, and an amount it can't deliver is shown as 0.
    if (rewardType == EnumItemType::Currency && rewardId == int(EnumCurrencyType::Coin)) {
        name = ScreenText::Get("orderRewardCell_orderRewardCell_rewardName");
        count = IntStringUtility::BigIntegerToString(rewardCountValue);
    } else {
        count = IntStringUtility::IntToString2(rewardCountValue.ToInt64().value_or(0));
    }
    SetText("rewardName", name);
    SetSprite("rewardIcon", reward.Atlas, reward.Icon);
    SetText("rewardCount", count);
    SetTextKey("hlg/btnTip/tipObj/textTip", "UIOrderManagerBoardItem_tipObj_Text");
    DataPlayer* player = Player();
    Show("hlg/noadDouble", player && player->NoAds());
    const bool material = rewardId == int(EnumCurrencyType::Nail) || rewardId == int(EnumCurrencyType::Paint);
    Show("hlg/btnTip", material && canShowTip && player && player->IsWorkshopStorageMatFull(rewardId));
}

// ---- Reward list ----

void UIOrderRewardItem::Init() {
    // Init runs at the start of every SetProductOrder. The guard keeps the cells from being added
    // twice and a second endless rotation from being started on the same node.
    if (isInited) return;
    isInited = true;
    if (engine::Node* common = Child("commonReward"))
        for (const auto& cell : common->Children()) cells_.emplace_back(cell.get());
    engine::Node* glow = Child("guang");
    engine::TweenManager* tweens = GuiForm::Services().tweens;
    // One loop is a full turn, so the restart begins at the angle where the last loop ended; with
    // linear easing no jump or pause shows.
    if (glow && tweens)
        tweens->Rotate(*glow, -360, 3).SetEase(engine::Ease::Linear).SetLoops(-1, engine::LoopType::Restart);
}

void UIOrderRewardItem::SetProductOrder(const ProductOrder* order) {
    Init();
    if (!order) {
        SetVisible(false);
        return;
    }
    SetVisible(true);
    Show("boxReward", false);
    // A normal VIP order shows just the box. The cells keep their old content behind the hidden
    // commonReward, and the next order of another kind refills them.
    if (order->productOrderType == ProductOrderType::Normal && order->IsVip()) {
        Show("boxReward", true);
        Show("commonReward", false);
        return;
    }
    Show("commonReward", true);
    // The cells come from the layout and are never added here. With 3 cells and 4 rewards the
    // first 3 are shown and the fourth is only reported in the log.
    if (cells_.size() < order->rewards.size())
        engine::Log::Error("奖励UI数量{} 小于 奖励数值数量{}，导致显示不全", cells_.size(), order->rewards.size());
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        if (i < order->rewards.size()) {
            const auto& [type, id, amount] = order->rewards[i];
            cells_[i].SetData(type, id, amount, canshowTip);
        } else {
            // A spare cell has to be hidden, or it would go on showing a reward of the previous
            // order.
            cells_[i].Hide();
        }
    }
}

// ---- Running order ----

void UIOrderGoingItem::Init() {
    // The button handlers below capture this, so the widget must stay at its address for as long
    // as its buttons can fire.
    if (isInited) return;
    isInited = true;
    publisher_ = UIOrderPublisherItem(Child("orderPublisherItem"));
    reward_ = UIOrderRewardItem(Child("orderRewardItem"));
    // Measured once, before Update starts writing the scaled height into the same layout element.
    // Measuring again later would take an already scaled height as the base.
    height = BoundHeight(Root());
    Bind("btnStop", [this] { OnClickStop(); });
    Bind("btnWakeUp", [this] { OnClickWakeUp(); });
}

void UIOrderGoingItem::Refresh() {
    Init();
    SetTextKey("title", "UIOrderGoingItem_titleArea_title");
    SetTextKey("autoOrder", "UIOrderGoingItem_autoSign_Text");
    SetTextKey("textStop", "UIOrderGoingItem_btnStop_Text");
    SetTextKey("progressKey", "UIOrderGoingItem_Slider_progressKey");
    DataPlayer* player = Player();
    goingOrder = player ? player->GetCurrentGoingProductOrder() : nullptr;
    // Hide also clears goingOrder, so RefreshProgress and the tap handlers do nothing until a
    // later Refresh finds an order.
    if (!goingOrder) {
        Hide();
        return;
    }
    SetVisible(true);
    Show("autoSign", goingOrder->IsAuto());
    // Replaces the title set above when the running order is a workshop order; other types get the
    // same title again.
    SetTextKey("title", goingOrder->productOrderType == ProductOrderType::Workshop
                            ? "UIOrderWorkshopBoardItem_title"
                            : "UIOrderGoingItem_titleArea_title");
    publisher_.SetProductOrder(*goingOrder);
    reward_.SetProductOrder(goingOrder);
    RefreshProgress();
    RefreshWakeUp();
}

void UIOrderGoingItem::RefreshProgress() {
    // A delivery event can arrive after the order that it reports has left the running slot.
    DataPlayer* player = Player();
    if (!goingOrder || !player || player->GetCurrentGoingProductOrder() != goingOrder) return;
    const OrderProgressText progress = ProgressOf(*goingOrder);
    SetText("progressInfo", progress.info);
    if (auto* slider = Child<engine::ui::Slider>("Slider")) slider->SetValue(progress.value, false);
    SetText("progressPercent", progress.percent);
}

void UIOrderGoingItem::RefreshWakeUp() {
    DataPlayer* player = Player();
    if (!goingOrder || !player) return;
    // The car belongs to the order's type, so its id is looked up again on each Refresh. The wake
    // button appears only when that car is found in the stage data and isn't awake; a missing
    // stage or car hides it.
    carId = player->GetCarId(goingOrder->productOrderType);
    const StageData* stage = player->StageData();
    const CarBaseData* car = stage ? stage->dicCars.Get(carId) : nullptr;
    Show("btnWakeUp", car && !car->wakeUpState);
}

void UIOrderGoingItem::OnClickStop() {
    ScreenForm::PlayButtonSound();
    DataPlayer* player = Player();
    // The kept pointer is compared by address before it is dereferenced, so a tap that comes after
    // the running order has changed cancels nothing.
    if (goingOrder && player && player->GetCurrentGoingProductOrder() == goingOrder)
        player->CancelProductOrder(*goingOrder);
}

void UIOrderGoingItem::OnClickWakeUp() {
    ScreenForm::PlayButtonSound();
    DataPlayer* player = Player();
    if (goingOrder && player && player->GetCurrentGoingProductOrder() == goingOrder)
        player->WakeupCar(goingOrder->productOrderType);
}

void UIOrderGoingItem::Hide() {
    goingOrder = nullptr;
    SetVisible(false);
}

void UIOrderGoingItem::Update() {
    // Before Init the measured height is still 0, and following it would collapse the widget.
    if (isInited) FollowHeight(Root(), Child("sizeRoot"), height, heightCtrl);
}

// ---- Queue ----

void UIOrderQueueItem::Init() {
    if (isInited) return;
    isInited = true;
    for (const char* name : {"queueItem1", "queueItem2"}) {
        engine::Node* entry = Child(name);
        OrderQueueItem item;
        item.node = entry;
        if (entry) {
            item.publisher = UIOrderPublisherItem(entry->FindDeep("orderPublisherItem"));
            item.reward = UIOrderRewardItem(entry->FindDeep("orderRewardItem"));
        }
        // An entry is added even when its node is missing, so that the index in items_ stays the
        // same as the place in the queue.
        items_.push_back(std::move(item));
    }
}

// Also serves an empty place: null hides the entry, so a shorter queue leaves no old order on
// screen.
void UIOrderQueueItem::OrderQueueItem::SetProductOrder(const ProductOrder* order) {
    if (!order) {
        Hide();
        return;
    }
    if (engine::Node* entry = node.Get()) entry->SetActive(true);
    publisher.SetProductOrder(*order);
    reward.SetProductOrder(order);
}

void UIOrderQueueItem::OrderQueueItem::Hide() const {
    if (engine::Node* entry = node.Get()) entry->SetActive(false);
}

void UIOrderQueueItem::Refresh() {
    Init();
    SetTextKey("title", "UIOrderQueueItem_titleArea_title");
    DataPlayer* player = Player();
    const std::vector<ProductOrder*> queue = player ? player->GetQueueProductOrders() : std::vector<ProductOrder*>{};
    if (queue.size() > 2) engine::Log::Error("等待中的订单超过了2个,显示将不完全，count = {}", queue.size());
    if (queue.empty()) {
        SetVisible(false);
        return;
    }
    SetVisible(true);
    // Runs over the entries, not the queue. With one order waiting the second entry receives null
    // and hides; with three, the third is left out after the log above.
    for (std::size_t i = 0; i < items_.size(); ++i) items_[i].SetProductOrder(i < queue.size() ? queue[i] : nullptr);
}

// ---- Claim ----

void UIOrderClaimItem::Init() {
    if (isInited) return;
    isInited = true;
    publisher_ = UIOrderPublisherItem(Child("orderPublisherItem"));
    reward_ = UIOrderRewardItem(Child("orderRewardItem"));
    if (!Bind("btnClaim", [this] { OnClickClaim(); })) engine::Log::Error("null");
}

void UIOrderClaimItem::Refresh() {
    Init();
    SetTextKey("title", "UIOrderClaimItem_titleArea_title");
    SetTextKey("claim", "UIOrderClaimItem_btnClaim_Text");
    DataPlayer* player = Player();
    waitClaimOrder = player ? player->GetWaitClaimProductOrder() : nullptr;
    if (!waitClaimOrder) {
        SetVisible(false);
        return;
    }
    SetVisible(true);
    reward_.SetProductOrder(waitClaimOrder);
    publisher_.SetProductOrder(*waitClaimOrder);
}

void UIOrderClaimItem::OnClickClaim() {
    DataPlayer* player = Player();
    // Only the order that still waits: a second tap before the refresh finds it claimed.
    if (!waitClaimOrder || !player || player->GetWaitClaimProductOrder() != waitClaimOrder) return;
    ProductOrder* order = waitClaimOrder;
    // Cleared before the claim runs, so a tap handled during ClaimProductOrder stops at the null
    // check. The local pointer carries the order through the call.
    waitClaimOrder = nullptr;
    player->ClaimProductOrder(*order, Child("btnClaim"));
    SetVisible(false);
}

}  // namespace Varnok
