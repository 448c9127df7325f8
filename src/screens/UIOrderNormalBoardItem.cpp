/*
 * Shows the normal orders: the offers on tabs, or why there are none. Refresh picks one of four
 * states from the player's data and ShowState switches the areas; for offers it fills the tabs and
 * selects the first. A selection sets both selectedProductOrder, which the drawing reads, and
 * selectedKey_, a copy of the offer's terms, with which the accept and reject clicks find the
 * offer again on the current board. That second lookup is needed because the item does not own the
 * orders, and they can be gone between a tap and its outcome. UpdateSecond keeps the cooling area
 * current.
 */
#include "screens/UIOrderNormalBoardItem.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/SkeletonGraphic.h"
#include "framework/IntStringUtility.h"
#include "framework/events/AdEvents.h"
#include "player/DataPlayer.h"
#include "player/PlayerServices.h"
#include "player/PlayerTime.h"
#include "player/UserData.h"
#include "screenkit/AdVideo.h"
#include "screenkit/ScreenForm.h"
#include "screenkit/ScreenServices.h"
#include "screenkit/WidgetHelpers.h"
#include "services/Tracking.h"

namespace Varnok {

namespace {

/// The key of the ad skip's own cool-down; nothing stores it yet, so the skip is always ready.
constexpr const char* kAdSkipCoolEndKey = "normal_order_ad_coolend_time";
constexpr const char* kBestSkeleton = "order_best";

// Picks the label by the kind of order. A material order is judged by the id in its first reward
// alone, and one without rewards counts as id 0. A material other than Nail and Paint leaves the
// switch and is logged like an unknown type.
const char* RewardLabel(const ProductOrder& order) {
    switch (order.productOrderChildType) {
        case ProductOrderChildType::Material: {
            const int id = order.rewards.empty() ? 0 : std::get<1>(order.rewards.front());
            if (id == int(EnumCurrencyType::Nail)) return "ui_canting_dingdan_biaoqian_yan";
            if (id == int(EnumCurrencyType::Paint)) return "ui_canting_dingdan_biaoqian_you";
            break;
        }
        case ProductOrderChildType::Vip:
            return "ui_canting_dingdan_biaoqian_xiangzi";
        case ProductOrderChildType::Normal:
            return "ui_canting_dingdan_biaoqian_jinbi";
        default:
            break;
    }
    engine::Log::Error("xxx");
    return "";
}

void SetNodeSprite(engine::Node* node, std::string_view atlas, std::string_view sprite) {
    auto* image = node ? node->Get<engine::ui::Image>() : nullptr;
    if (!image) return;
    if (sprite.empty()) {
        image->spriteName.clear();
        image->SetSprite(nullptr);
    } else {
        WidgetHelpers::SetSprite(image, atlas, sprite);
    }
}

}  // namespace

// ---- The tapped order ----

TappedOrder::TappedOrder(const ProductOrder& order)
    : order_(&order),
      publisherId_(order.publisherId),
      childType_(order.productOrderChildType),
      needState_(order.needFishCommodityState),
      needCount_(order.needProductCount),
      rewards_(order.rewards) {}

// Returns the offer if it is still on the board with the same terms, else null. The remembered
// address is only compared, and the fields are read from the board's own record, so an order freed
// in the meantime is not dereferenced. Null entries fail the comparison and are passed over.
ProductOrder* TappedOrder::Find(const std::vector<std::unique_ptr<ProductOrder>>* board) const {
    if (!order_ || !board) return nullptr;
    for (const auto& posted : *board) {
        // The address alone could be a new offer in a freed record's place; the offer must match too.
        if (posted.get() != order_) continue;
        const ProductOrder& o = *posted;
        const bool same = o.publisherId == publisherId_ && o.productOrderChildType == childType_ &&
                          o.needFishCommodityState == needState_ && o.needProductCount == needCount_ &&
                          o.rewards == rewards_;
        // An offer already rejected is no longer in the NoticeBoard state, so it comes back as
        // null and cannot be accepted. An address occurs once on the board, which is why a
        // mismatch ends the search.
        return same && o.productOrderState == ProductOrderState::NoticeBoard ? posted.get() : nullptr;
    }
    return nullptr;
}

// Tests in order of priority: an opened order hides any offers, and offers hide the cool-down.
// With no order, no offers, no cool-down and goods in storage nothing fits, and the caller gets an
// empty result.
std::optional<NormalOrderState> DecideNormalOrderState(DataPlayer& player) {
    if (player.GetOpenedProductOrderByType(ProductOrderType::Normal)) return NormalOrderState::WaitCompleted;
    const auto* board = player.GetNoticeBoardProductOrders(ProductOrderType::Normal);
    if (board && !board->empty()) return NormalOrderState::NoticeBoard;
    if (player.IsProductOrderInCoolingState(ProductOrderType::Normal)) return NormalOrderState::OrderCooling;
    if (player.IsOrderStorageEmpty()) return NormalOrderState::OutOfStock;
    return std::nullopt;
}

// ---- Publisher tabs ----

void UIOrderNormalBoardItem::OrderPublisher::SetProductOrder(const ProductOrder& order) const {
    engine::Node* tab = node.Get();
    if (!tab) return;
    if (engine::Node* vip = tab->Find("vip")) vip->SetActive(order.IsVip());
    SetNodeSprite(tab->Find("icon/rewardIcon"), "community", RewardLabel(order));
    // The publisher id picks the sprite: id 3 gives ui_dingdan_zhugu_3.
    SetNodeSprite(tab->Find("icon"), "Manager", fmt::format("ui_dingdan_zhugu_{0}", order.publisherId));
}

void UIOrderNormalBoardItem::OrderPublisher::SetSelected(bool selected) const {
    engine::Node* tab = node.Get();
    if (!tab) return;
    if (engine::Node* on = tab->Find("bgSelected")) on->SetActive(selected);
    if (engine::Node* off = tab->Find("bgUnselected")) off->SetActive(!selected);
}

// ---- The board ----

void UIOrderNormalBoardItem::Init() {
    // Refresh runs this each time. A second pass would add the tabs, the handlers and the renderer
    // again.
    if (isInited) return;
    isInited = true;
    publisher_ = UIOrderPublisherItem(Child("orderPublisherItem"));
    reward_ = UIOrderRewardItem(Child("orderRewardItem"));
    reward_.SetCanshowTip(true);

    engine::Node* sign = Child("bestSign");
    const ScreenServices& services = ScreenServices::Get();
    auto data = services.skeleton ? services.skeleton(kBestSkeleton) : nullptr;
    if (sign && data) {
        // The lookup can outlive Init, so it holds its own copies of the sprite function and the
        // atlas name. With atlas "a" and name "b" it asks for "a/b"; with no atlas it asks for "b"
        // alone.
        auto lookup = [sprite = services.sprite, atlas = data->atlas](std::string_view name) -> const engine::Sprite* {
            if (!sprite) return nullptr;
            return atlas.empty() ? sprite(name) : sprite(atlas + "/" + std::string(name));
        };
        bestSign_ = &sign->Add<engine::SkeletonRenderer>(data, lookup);
        sign->Add<engine::ui::SkeletonGraphic>();
        // After "idle" the sign moves, after "move" it rests again.
        engine::SkeletonRenderer* renderer = bestSign_;
        bestSign_->State().listeners.complete = [renderer](engine::TrackEntry& entry) {
            if (entry.Name() == "idle")
                renderer->State().SetAnimation(0, "move", true);
            else if (entry.Name() == "move")
                renderer->State().SetAnimation(0, "idle", true);
        };
    }

    // At most three tabs are used. The tab's position is captured by value and is also the index
    // of its offer on the board, so tab order and board order have to agree.
    if (engine::Node* tabs = Child("publishers"))
        for (std::size_t i = 0; i < tabs->ChildCount() && i < 3; ++i) {
            engine::Node& tab = tabs->Child(i);
            orderPublishers.push_back(OrderPublisher{&tab});
            if (auto* button = tab.Get<engine::ui::Button>())
                button->onClick.Add([this, i] {
                    ScreenForm::PlayButtonSound();
                    SelectOrderPulisher(int(i));
                });
        }
    Bind("btnAccept", [this] { OnClickAccept(); });
    Bind("btnAdDouble", [this] { OnClickAdDouble(); });
    // Both buttons ask for the double reward; RefreshOrderArea puts btnNoad in place of
    // btnAdDouble when ads are removed.
    Bind("btnNoad", [this] { OnClickAdDouble(); });
    Bind("btnVipAccept", [this] { OnClickVipAdAccept(); });
    Bind("btnReject", [this] { OnClickReject(); });
    Bind("btnJumpByDiamond", [this] { OnClickJumpByDiamond(); });
    Bind("btnJumpByAd", [this] { OnClickJumpByAd(); });
}

void UIOrderNormalBoardItem::SetTexts() {
    SetTextKey("messageTitle", "UIOrderNormalBoardItem_title_messageTitle");
    SetTextKey("textWaitCompletedState", "UIOrderNormalBoardItem_waitCompletedState_Text");
    SetTextKey("textOutOfStockState", "UIOrderNormalBoardItem_outOfStockState_Text");
    SetTextKey("coolingCountDownKey", "UIOrderNormalBoardItem_orderCoolingState_coolingCountDownKey");
    SetTextKey("textOrderCoolingState", "UIOrderNormalBoardItem_orderCoolingState_Text");
    SetTextKey("textClaim", "UIOrderNormalBoardItem_jumphlg_Text");
    for (const char* name : {"textAccept0", "textAccept1", "textAccept2"})
        SetTextKey(name, "UIOrderNormalBoardItem_btnAccept_Text");
    SetTextKey("textNoad", "UIOrderNormalBoardItem_btnAccept_Text");
    for (const char* name : {"textProfit", "textNoadProfit"})
        SetTextKey(name, "UIOrderNormalBoardItem_GameObject_Text");
    SetTextKey("textReject", "UIOrderNormalBoardItem_btnReject_Text");
    const engine::Language language = ScreenText::Current();
    // These images come in a Chinese and an English form; in any other language their visibility
    // is left alone.
    if (language == engine::Language::ChineseSimplified || language == engine::Language::English) {
        const bool chinese = language == engine::Language::ChineseSimplified;
        for (const char* name : {"cnBestImg", "cnRejectImg"}) Show(name, chinese);
        for (const char* name : {"enBestImg", "enRejectImg"}) Show(name, !chinese);
    }
}

void UIOrderNormalBoardItem::Refresh() {
    Init();
    SetTexts();
    DataPlayer* player = Player();
    if (!player) return;
    // This points at the player's own list and not at a copy, so later changes to the board show
    // through it.
    noticeBoardProductOrders = player->GetNoticeBoardProductOrders(ProductOrderType::Normal);
    if (std::optional<NormalOrderState> state = DecideNormalOrderState(*player)) {
        // When no state fits, normalOrderState keeps the last decided value, and ShowState below
        // still runs with it.
        normalOrderState = *state;
    } else {
        engine::Log::Error("订单显示未知状态 或者订单不存在");
        SetVisible(false);
    }
    ShowState();
}

void UIOrderNormalBoardItem::ShowState() {
    const NormalOrderState state = normalOrderState;
    if (int(state) < 0 || int(state) > 3) {
        engine::Log::Error("新的状态的逻辑没有写，state = {}", int(state));
        return;
    }
    Show("noticeBoardState", state == NormalOrderState::NoticeBoard);
    Show("content", state != NormalOrderState::NoticeBoard);
    Show("outOfStockState", state == NormalOrderState::OutOfStock);
    Show("waitCompletedState", state == NormalOrderState::WaitCompleted);
    Show("orderCoolingState", state == NormalOrderState::OrderCooling);
    if (state == NormalOrderState::NoticeBoard) {
        // A board hidden for an unexpected state may keep this view with no offers to select.
        if (noticeBoardProductOrders && !noticeBoardProductOrders->empty()) RefreshNoticeBoard();
    } else if (state == NormalOrderState::OrderCooling) {
        // Fills the countdown now; otherwise the old text would stand until the next UpdateSecond
        // call.
        UpdateSecond();
        DataPlayer* player = Player();
        if (player && player->NoAds()) {
            for (const char* name : {"ticketBgJump", "adJump", "ticketJump"}) Show(name, false);
        } else {
            RefreshAdIcons("ticketBgJump", "ticketCountJump", "adJump", "ticketJump");
        }
    }
}

void UIOrderNormalBoardItem::RefreshAdIcons(const char* ticketBg, const char* ticketCount, const char* ad,
                                            const char* ticket) {
    DataPlayer* player = Player();
    // A missing player counts as no tickets, which shows the ad icon. With 2 tickets the ticket
    // parts show instead, together with the count.
    const int tickets = player ? player->userData().adTicket : 0;
    Show(ticketBg, tickets > 0);
    Show(ticket, tickets > 0);
    Show(ad, tickets <= 0);
    if (tickets > 0) SetText(ticketCount, IntStringUtility::IntToString2(tickets));
}

void UIOrderNormalBoardItem::UpdateSecond() {
    if (!isInited || normalOrderState != NormalOrderState::OrderCooling) return;
    DataPlayer* player = Player();
    if (!player) return;
    const int seconds = player->GetCoolingCountDownSecond(ProductOrderType::Normal);
    SetText("coolingCountDownValue", SecondsText(seconds));
    SetText("jumpNeedDiamond", std::to_string(player->GetDiamondCount2EndCooling(seconds)));
    // The ad skip's own cool-down, when one is stored.
    const std::int64_t adEnd = player->GetUserDataEventTicks(kAdSkipCoolEndKey, 0);
    // Whole seconds with the fraction dropped: with 2.5 seconds left the text gives 2, and during
    // the last part of a second it gives 0 while the button is still off.
    const std::int64_t left = (adEnd - PlayerTime::NowTicks()) / PlayerTime::kTicksPerSecond;
    const bool ready = adEnd <= PlayerTime::NowTicks();
    WidgetHelpers::SetInteractable(Child<engine::ui::Button>("btnJumpByAd"), ready);
    Show("jumphlg", ready);
    Show("jumpcd", !ready);
    if (!ready) SetText("jumpcd", SecondsText(int(left)));
}

void UIOrderNormalBoardItem::RefreshNoticeBoard() {
    const auto* board = noticeBoardProductOrders;
    const std::size_t count = board ? board->size() : 0;
    for (std::size_t i = 0; i < orderPublishers.size() && i < count; ++i)
        orderPublishers[i].SetProductOrder(*(*board)[i]);
    SelectOrderPulisher(0);
}

void UIOrderNormalBoardItem::SelectOrderPulisher(int index) {
    const auto* board = noticeBoardProductOrders;
    // Needs at least one offer; ShowState tests for that before it gets here through
    // RefreshNoticeBoard.
    if (!board || board->empty()) throw std::logic_error("xxx");
    for (std::size_t i = 0; i < orderPublishers.size(); ++i) orderPublishers[i].SetSelected(int(i) == index);
    // An index past the offers selects nothing: with two offers, index 2 gives null and an empty
    // key, whose Find returns null, so accept and reject then do nothing. The order area is not
    // redrawn in that case either.
    selectedProductOrder = index >= 0 && std::size_t(index) < board->size() ? (*board)[index].get() : nullptr;
    selectedKey_ = selectedProductOrder ? TappedOrder(*selectedProductOrder) : TappedOrder();
    if (selectedProductOrder) {
        publisher_.SetProductOrder(*selectedProductOrder);
        reward_.SetProductOrder(selectedProductOrder);
    }
    RefreshOrderArea();
}

void UIOrderNormalBoardItem::PlayBestSign(bool best) {
    Show("bestSign", best);
    // Plays "idle" once; the listener set in Init takes over when it ends and switches between
    // "move" and "idle".
    if (best && bestSign_) bestSign_->State().SetAnimation(0, "idle", false);
}

void UIOrderNormalBoardItem::RefreshOrderArea() {
    const ProductOrder* order = selectedProductOrder;
    DataPlayer* player = Player();
    if (!order || !player) return;
    SetText("declaration", ScreenText::Get(fmt::format("declaration {0}", order->publisherId)));
    PlayBestSign(player->IsBestProfitOrder(*order));
    const bool rejected = order->productOrderState == ProductOrderState::Rejected;
    Show("btnReject", !rejected);
    Show("rejectSign", rejected);
    const bool noAds = player->NoAds();
    switch (order->productOrderChildType) {
        case ProductOrderChildType::Normal:
        case ProductOrderChildType::Material:
            for (const char* name : {"normalOrder", "btnAccept", "btnAdDouble"}) Show(name, !rejected);
            Show("vipOrder", false);
            Show("btnVipAccept", false);
            Show("btnNoad", noAds);
            if (noAds) {
                // This has to follow the loop above, which may just have shown btnAccept and
                // btnAdDouble; with ads removed btnNoad stands in for both.
                for (const char* name : {"ticketBgNormal", "btnAccept", "btnAdDouble"}) Show(name, false);
            } else {
                RefreshAdIcons("ticketBgNormal", "ticketCountNormal", "normalAd", "normalTicket");
            }
            break;
        case ProductOrderChildType::Vip:
            for (const char* name : {"normalOrder", "btnAccept", "btnAdDouble"}) Show(name, false);
            Show("vipOrder", !rejected);
            Show("btnVipAccept", !rejected);
            if (noAds) {
                for (const char* name : {"ticketBgVip", "vipAd", "vipTicket"}) Show(name, false);
            } else {
                RefreshAdIcons("ticketBgVip", "ticketCountVip", "vipAd", "vipTicket");
            }
            break;
        default:
            break;
    }
}

void UIOrderNormalBoardItem::OnClickAccept() {
    ScreenForm::PlayButtonSound();
    DataPlayer* player = Player();
    if (!player) return;
    // Looks the offer up on the current board instead of using selectedProductOrder, which may
    // point to an order that is gone. The false opens the order without the ad addition.
    if (ProductOrder* order = selectedKey_.Find(player->GetNoticeBoardProductOrders(ProductOrderType::Normal)))
        player->OpenProductOrder(*order, false);
}

void UIOrderNormalBoardItem::AcceptAfterAd(const char* position, bool withAdAddition) {
    DataPlayer* player = Player();
    // Tested before the ad, so the player does not watch one for an offer that is already gone.
    if (!player || !selectedKey_.Find(player->GetNoticeBoardProductOrders(ProductOrderType::Normal))) return;
    // Without a video the request would get no answer at all; the player hears why instead.
    if (AdVideo::TellWhenNoVideo(*player)) return;
    const std::string placement = player->GetDoubleRewardAdId();
    // The order tapped now, not the one selected when the outcome arrives: a refresh meanwhile
    // selects the first tab again.
    const TappedOrder tapped = selectedKey_;
    // The callback may come much later, so it captures copies and not the board item. It searches
    // the board again with the tapped key, and if the offer has gone meanwhile nothing is opened.
    // The reward event is tracked for a real ad alone, while the order opens whatever the kind
    // passed in.
    player->WatchAd(
        placement, position,
        [tapped, placement, withAdAddition](EnumWatchAdType kind) {
            DataPlayer* p = Player();
            if (!p) return;
            if (kind == EnumWatchAdType::RealAd) ScreenForm::Track([&](Tracking& t) { t.AdRewardEvent(placement); });
            if (ProductOrder* order = tapped.Find(p->GetNoticeBoardProductOrders(ProductOrderType::Normal)))
                p->OpenProductOrder(*order, withAdAddition);
        },
        [] { engine::Log::Error("【订单广告】失败"); }, "");
}

void UIOrderNormalBoardItem::OnClickAdDouble() {
    ScreenForm::PlayButtonSound();
    AcceptAfterAd("OrderDoubleReward", true);
}

void UIOrderNormalBoardItem::OnClickVipAdAccept() {
    ScreenForm::PlayButtonSound();
    // The ad opens the offer without the ad addition, unlike the double reward.
    AcceptAfterAd("OrderVipReward", false);
}

void UIOrderNormalBoardItem::OnClickReject() {
    ScreenForm::PlayButtonSound();
    DataPlayer* player = Player();
    ProductOrder* order =
        player ? selectedKey_.Find(player->GetNoticeBoardProductOrders(ProductOrderType::Normal)) : nullptr;
    if (!order) return;
    player->RejectProductOrder(*order);
    // The last offer rejected clears the board; its cool-down event redraws the whole board.
    const auto* board = noticeBoardProductOrders;
    // After the call order may point to a freed record, so it is compared by address and not read.
    // A rejected offer that stays on the board is redrawn by RefreshOrderArea with its reject
    // sign; one that has left it is dropped from the selection, so that no later drawing reads it.
    if (!board || std::none_of(board->begin(), board->end(), [order](const auto& o) { return o.get() == order; })) {
        selectedProductOrder = nullptr;
        return;
    }
    RefreshOrderArea();
}

void UIOrderNormalBoardItem::OnClickJumpByDiamond() {
    ScreenForm::PlayButtonSound();
    if (DataPlayer* player = Player()) player->JumpCoolingtimeByDiamond(ProductOrderType::Normal);
}

void UIOrderNormalBoardItem::OnClickJumpByAd() {
    ScreenForm::PlayButtonSound();
    DataPlayer* player = Player();
    // When there is no video, TellWhenNoVideo informs the player and returns true, and no skip is
    // requested.
    if (player && !AdVideo::TellWhenNoVideo(*player)) player->JumpCoolingtimeByAd(ProductOrderType::Normal);
}

}  // namespace Varnok
