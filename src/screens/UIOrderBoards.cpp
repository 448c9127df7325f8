/*
 * Decides and draws the manager and the workshop order boards. Two free functions turn the
 * player's state into a plain view value without touching widgets, and each board's Refresh
 * applies that view to its nodes. Their tests run in order of priority, and the first that holds
 * decides. UpdateSecond renews the cool-down text, and on the workshop board it also redraws
 * everything once the cool-down ends. The workshop board keeps a plain pointer to an order it does
 * not own, so a click matches it against the notice board before accepting.
 */
#include "screens/UIOrderBoards.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "framework/GameEntry.h"
#include "framework/forms/FormArguments.h"
#include "framework/forms/UIExtension.h"
#include "player/DataPlayer.h"
#include "player/ProductOrder.h"
#include "player/StageData.h"
#include "screenkit/ScreenForm.h"
#include "screenkit/ScreenServices.h"

namespace Varnok {

namespace {

constexpr int kManagerInfos = 5, kWorkshopInfos = 6;

// Used for log text. The switch has no default, so a compiler can warn when a state is added
// without a name; a value outside the enum ends at the question mark.
const char* StateName(ProductOrderState state) {
    switch (state) {
        case ProductOrderState::NoticeBoard:
            return "NoticeBoard";
        case ProductOrderState::Rejected:
            return "Rejected";
        case ProductOrderState::WaitQueue:
            return "WaitQueue";
        case ProductOrderState::Going:
            return "Going";
        case ProductOrderState::Pause:
            return "Pause";
        case ProductOrderState::RequireFinished:
            return "RequireFinished";
        case ProductOrderState::AllCompleted:
            return "AllCompleted";
        case ProductOrderState::Cancel:
            return "Cancel";
    }
    return "?";
}

/// Info 1 for a running order, 2 for a queued one; none, with the error, for any other state.
std::optional<int> OpenedInfo(const ProductOrder& order, int going, int queued, bool& error) {
    if (order.productOrderState == ProductOrderState::Going) return going;
    if (order.productOrderState == ProductOrderState::WaitQueue) return queued;
    engine::Log::Error("state = {0}", StateName(order.productOrderState));
    error = true;
    return std::nullopt;
}

bool OrderStorageHasGoods(const DataPlayer& player) {
    return player.GetCommdityFishNum(DataPlayer::orderStorageId, FishCommodityState::None) > 0;
}

}  // namespace

// The first matching test wins: function locked, automatic mode off, an order opened, goods in
// storage, storage empty. For example, with automatic mode on, no opened order, 12 goods stored
// and the cool-down running, the view gets info 4 and a countdown.
ManagerBoardView DecideManagerBoard(DataPlayer& player) {
    ManagerBoardView view;
    if (!player.IsOrderFuntionUnlock(ProductOrderType::Mananger)) {
        view.visible = false;
        return view;
    }
    if (!player.IsOrderManangerAutoStateOn()) {
        view.info = 3;
    } else if (const ProductOrder* opened = player.GetOpenedProductOrderByType(ProductOrderType::Mananger)) {
        view.info = OpenedInfo(*opened, 1, 2, view.error);
    } else if (OrderStorageHasGoods(player)) {
        if (player.IsProductOrderInCoolingState(ProductOrderType::Mananger)) {
            view.info = 4;
            view.countdown = true;
        } else {
            engine::Log::Error("经理订单 显示错误");
            view.error = true;
            view.visible = false;
        }
    } else {
        view.info = 5;
    }
    return view;
}

// An opened order outranks an offered one, and an offer outranks the explanations that follow. The
// cool-down is tested before the workshop's opening, so a cooling workshop shows info 4 even when
// IsWorkshopOpened() is false.
WorkshopBoardView DecideWorkshopBoard(DataPlayer& player) {
    WorkshopBoardView view;
    if (!player.IsWorkshopUnlock()) {
        view.visible = false;
        return view;
    }
    if (ProductOrder* opened = player.GetOpenedProductOrderByType(ProductOrderType::Workshop)) {
        view.order = opened;
        view.infoLayout = true;
        // Here a running order is info 3 and a queued one info 2. For another state info stays
        // empty while the order is set, so Refresh still switches to the info layout and leaves
        // the chosen text alone.
        view.info = OpenedInfo(*opened, 3, 2, view.error);
        return view;
    }
    auto* board = player.GetNoticeBoardProductOrders(ProductOrderType::Workshop);
    if (board && !board->empty() && board->front()) {
        view.order = board->front().get();
        view.offer = true;
        return view;
    }
    if (player.IsProductOrderInCoolingState(ProductOrderType::Workshop)) {
        view.infoLayout = true;
        view.info = 4;
        view.countdown = true;
    } else if (!player.IsWorkshopOpened()) {
        view.infoLayout = true;
        view.info = 5;
        view.step = true;
    } else if (OrderStorageHasGoods(player)) {
        // With goods in storage and no order, a full material store is the expected reason: 40 of
        // 40 gives info 1. At 39 of 40 the missing order has no explanation, and the state is
        // logged as an error.
        if (player.GetWorkshopStorageMatCount(0) < player.GetWorkshopStorageCapacity()) {
            engine::Log::Error("工坊公告板 显示错误");
            view.error = true;
        } else {
            view.infoLayout = true;
            view.info = 1;
        }
    } else {
        view.infoLayout = true;
        view.info = 6;
    }
    return view;
}

// ---- Manager board ----

void UIOrderManagerBoardItem::Init() {
    // Refresh calls this every time; the flag keeps the click handler from being bound again.
    if (isInited) return;
    isInited = true;
    Bind("btnItem", [this] { OnClickManagerBoardItem(); });
}

void UIOrderManagerBoardItem::ShowInfo(int index) const {
    ShowOnly("info", kManagerInfos, index);
}

void UIOrderManagerBoardItem::Refresh() {
    Init();
    SetTextKey("title", "UIOrderManagerBoardItem_titleArea_title");
    for (int key = 1; key <= kManagerInfos; ++key)
        SetTextKey(fmt::format("info{}", key), fmt::format("UIOrderManagerBoardItem_type2_info{}", key));
    DataPlayer* player = Player();
    if (!player) return;
    const ManagerBoardView view = DecideManagerBoard(*player);
    SetVisible(view.visible);
    if (!view.visible || !view.info) return;
    ShowInfo(*view.info);
    if (view.countdown) UpdateSecond();
}

void UIOrderManagerBoardItem::UpdateSecond() {
    DataPlayer* player = Player();
    // Does nothing before the first Refresh has run Init or outside the manager cool-down, so a
    // timer may call it in any state.
    if (!isInited || !player || !player->IsProductOrderInCoolingState(ProductOrderType::Mananger)) return;
    // In seconds with the plain "s" in every language.
    SetText("countDownTime", fmt::format("{}s", player->GetCoolingCountDownSecond(ProductOrderType::Mananger)));
}

void UIOrderManagerBoardItem::OnClickManagerBoardItem() {
    ScreenForm::PlayButtonSound();
    if (engine::FormManager* ui = GameEntry::UI())
        UIExtension::OpenUIForm(*ui, EnumUIForm::UIManagerInfoForm,
                                std::any(static_cast<UIFormArgument*>(UIManagerInfoFormParm::Create(
                                    DataPlayer::orderManangerId, std::string("UIProductOrderForm")))));
}

// ---- Workshop board ----

void UIOrderWorkshopBoardItem::Init() {
    if (isInited) return;
    isInited = true;
    publisher_ = UIOrderPublisherItem(Child("orderPublisherItem"));
    // Measured once, before Update has passed any height to FollowHeight, because Update does
    // nothing until isInited is set. It stays the base value handed over together with heightCtrl.
    height = BoundHeight(Root());
    Bind("btnAccept", [this] { OnClickAccept(); });
    Bind("btnWakeUp", [this] { OnClickWakeUp(); });
}

void UIOrderWorkshopBoardItem::ShowInfo(int index) const {
    ShowOnly("Info", kWorkshopInfos, index);
}

void UIOrderWorkshopBoardItem::Refresh() {
    Init();
    SetTextKey("title", "UIOrderWorkshopBoardItem_title");
    SetTextKey("textAccept", "UIOrderNormalBoardItem_btnAccept_Text");
    for (int key = 1; key <= kWorkshopInfos; ++key)
        SetTextKey(fmt::format("Info{}", key), fmt::format("UIOrderWorkshopBoardItem_type1_Info{}", key));
    DataPlayer* player = Player();
    if (!player) return;
    const WorkshopBoardView view = DecideWorkshopBoard(*player);
    SetVisible(view.visible);
    if (!view.visible) return;
    if (view.error && !view.order) return;  // the board keeps what it showed
    // Set whenever the board is drawn, also to null, so an accept click does not pick up the order
    // of an earlier layout.
    workshopOrder = view.order;
    if (view.offer) {
        Show("type1", false);
        Show("type2", true);
        publisher_.SetVisible(true);
        publisher_.SetProductOrder(*workshopOrder);
        Show("btnAccept", true);
        RefreshWakeupBtn();
        // Index 0 matches none of Info1 to Info6, so no explanation is chosen beside the offer.
        ShowInfo(0);
        return;
    }
    Show("type1", true);
    Show("type2", false);
    publisher_.SetVisible(false);
    Show("btnAccept", false);
    Show("btnWakeUp", false);
    if (!view.info) return;
    ShowInfo(*view.info);
    if (view.countdown) RefreshCountdown();
    if (view.step) SetText("step", std::to_string(player->GetWorkshopBuildingStep()));
}

void UIOrderWorkshopBoardItem::RefreshCountdown() {
    if (DataPlayer* player = Player())
        SetText("seconds", SecondsText(player->GetCoolingCountDownSecond(ProductOrderType::Workshop)));
}

void UIOrderWorkshopBoardItem::RefreshWakeupBtn() {
    DataPlayer* player = Player();
    const StageData* stage = player ? player->StageData() : nullptr;
    const CarBaseData* car = stage ? stage->dicCars.Get(player->GetCarId(ProductOrderType::Workshop)) : nullptr;
    // The button needs a car that exists and is not awake; a missing player, stage or car hides
    // it.
    Show("btnWakeUp", car && !car->wakeUpState);
}

void UIOrderWorkshopBoardItem::UpdateSecond() {
    DataPlayer* player = Player();
    if (!isInited || !player) return;
    // isCool remembers that an earlier call saw the cool-down. Over four calls that see cooling,
    // cooling, done, done, the text is renewed twice, Refresh runs on the third, and the fourth
    // does nothing.
    if (player->IsProductOrderInCoolingState(ProductOrderType::Workshop)) {
        RefreshCountdown();
        isCool = true;
    } else if (isCool) {
        isCool = false;
        Refresh();
    }
}

void UIOrderWorkshopBoardItem::OnClickAccept() {
    ScreenForm::PlayButtonSound();
    DataPlayer* player = Player();
    auto* board = player ? player->GetNoticeBoardProductOrders(ProductOrderType::Workshop) : nullptr;
    if (!board || !workshopOrder) return;
    // Only an order still offered: one accepted or replaced since the last refresh is left alone.
    for (const auto& offered : *board)
        if (offered.get() == workshopOrder) {
            // Up to here workshopOrder has only been compared by address; the match shows that the
            // board holds it, so it may be dereferenced. The loop ends right after the call, since
            // opening the order may change the board it walks.
            player->OpenProductOrder(*workshopOrder, false);
            return;
        }
}

void UIOrderWorkshopBoardItem::OnClickWakeUp() {
    ScreenForm::PlayButtonSound();
    if (DataPlayer* player = Player()) player->WakeupCar(ProductOrderType::Workshop);
    // Reads the car again, so the button goes away once the car is awake.
    RefreshWakeupBtn();
}

void UIOrderWorkshopBoardItem::Clear() {
    workshopOrder = nullptr;
    SetVisible(false);
}

void UIOrderWorkshopBoardItem::Update() {
    if (isInited) FollowHeight(Root(), Child("sizeRoot"), height, heightCtrl);
}

}  // namespace Varnok
