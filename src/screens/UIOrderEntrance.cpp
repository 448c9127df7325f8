/*
 * Keeps a badge on the order button in step with the player's orders. Start finds the badge's
 * nodes, subscribes to the order events, then decides and draws the first state. Events that
 * create, cancel, claim or cool an order decide the state again, while opened, going and finished
 * ones switch the display directly. The signs exclude one another, so each display method sets all
 * four. Tick renews the cool-down text while the decided state is OrderCD.
 */
#include "screens/UIOrderEntrance.h"

#include <stdexcept>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/NameIndex.h"
#include "engine/ui/Text.h"
#include "engine/world/Node.h"
#include "framework/FindData.h"
#include "framework/GameEntry.h"
#include "framework/TimeUtility.h"
#include "framework/events/OrderEvents.h"
#include "player/DataPlayer.h"
#include "player/ProductOrder.h"
#include "player/StageData.h"
#include "screenkit/ScreenAnimators.h"
#include "screenkit/ScreenServices.h"
#include "screenkit/WidgetHelpers.h"

namespace Varnok {

UIOrderEntrance* UIOrderEntrance::AttachTo(engine::Node& button) {
    // A second call returns the component already there, so the piece is not added twice. The
    // piece goes in before the component because Bind searches for its nodes by name below the
    // button.
    if (auto* existing = button.Get<UIOrderEntrance>()) return existing;
    const auto& layout = ScreenServices::Get().layout;
    if (std::unique_ptr<engine::Node> piece = layout ? layout(kTemplate) : nullptr) button.AddChild(std::move(piece));
    return &button.Add<UIOrderEntrance>();
}

DataPlayer* UIOrderEntrance::Player() const {
    return FindData<DataPlayer>();
}

OrderEntranceState UIOrderEntrance::DecideState(DataPlayer& player) {
    StageData* stage = player.StageData();
    // The opened orders are the running stage's; asking before the stage is up is a mistake.
    if (!stage) throw std::logic_error("xx");
    const auto& opened = stage->openedProductOrders;
    const ProductOrder* first = nullptr;
    // Null entries are skipped, and the first real order decides alone; orders after it are not
    // looked at.
    for (const auto& order : opened)
        if (order) {
            first = order.get();
            break;
        }
    if (!first) {
        std::size_t offers = 0;
        // Offers of both types are added up, and one is enough: 0 normal and 1 workshop offer give
        // OrderWaitAccept even while normal orders cool down. Manager orders are not counted.
        for (ProductOrderType type : {ProductOrderType::Normal, ProductOrderType::Workshop})
            if (const auto* board = player.GetNoticeBoardProductOrders(type)) offers += board->size();
        if (offers > 0) return OrderEntranceState::OrderWaitAccept;
        return player.IsProductOrderInCoolingState(ProductOrderType::Normal) ? OrderEntranceState::OrderCD
                                                                             : OrderEntranceState::Normal;
    }
    switch (first->productOrderState) {
        case ProductOrderState::RequireFinished:
            return OrderEntranceState::OrderFinish;
        case ProductOrderState::Going:
            return OrderEntranceState::OrderGoing;
        // Queued, paused and the remaining states show no sign.
        default:
            return OrderEntranceState::Normal;
    }
}

// Nodes missing from the layout leave null pointers, which Show, RefreshProgress and
// RefreshCountDownTime test for. When the button has no animator of its own, ScreenAnimators
// supplies one for the tip.
void UIOrderEntrance::Bind() {
    bound_ = true;
    engine::Node& node = GetNode();
    auto find = [&node](const char* name) { return node.FindDeep(name); };
    signFinish_ = find("signFinish");
    signWaitAccept_ = find("signWaitAccept");
    signGoing_ = find("signGoing");
    cdArea_ = find("cdArea");
    if (engine::Node* n = find("orderCount")) orderCount_ = n->Get<engine::ui::Text>();
    if (engine::Node* n = find("cdTime")) cdTime_ = n->Get<engine::ui::Text>();
    if (engine::Node* n = find("progress")) progress_ = n->Get<engine::ui::Image>();
    animator_ = node.Get<engine::Animator>();
    if (!animator_) animator_ = &ScreenAnimators::Tip(node);
}

void UIOrderEntrance::Start() {
    Bind();
    if (engine::EventService* events = GameEntry::Event()) {
        auto decided = engine::EventHandler(this, &UIOrderEntrance::OnOrderDecided);
        auto going = engine::EventHandler(this, &UIOrderEntrance::OnOrderGoing);
        auto finish = engine::EventHandler(this, &UIOrderEntrance::OnOrderFinishRequire);
        // The pairs are kept so that OnDestroy can unsubscribe exactly what was subscribed here.
        subscriptions_ = {{ProductOrderCreateEventArgs::EventId(), decided},
                          {ProductOrderCancelEventArgs::EventId(), decided},
                          {ProductOrderClaimEventArgs::EventId(), decided},
                          {ProductOrderEnterCoolingEventArgs::EventId(), decided},
                          {ProductOrderOpenEventArgs::EventId(), going},
                          {ProductOrderGoingEventArgs::EventId(), going},
                          {ProductOrderFinishRequireEventArgs::EventId(), finish}};
        for (const auto& [id, handler] : subscriptions_) events->Subscribe(id, handler);
    }
    // The events report later changes, so the state at the start has to be read once by hand.
    RefreshState();
    RefreshUI();
}

void UIOrderEntrance::OnDestroy() {
    if (engine::EventService* events = GameEntry::Event())
        for (const auto& [id, handler] : subscriptions_) events->Unsubscribe(id, handler);
    subscriptions_.clear();
}

void UIOrderEntrance::RefreshState() {
    // Without a player the last decision stays. DecideState throws while the player has no stage
    // data, so this must not run before the stage is up.
    if (DataPlayer* player = Player()) orderEntranceState = DecideState(*player);
}

void UIOrderEntrance::RefreshUI() {
    switch (orderEntranceState) {
        case OrderEntranceState::Normal:
            ShowNormal();
            break;
        case OrderEntranceState::OrderFinish:
            ShowOrderFinish();
            break;
        case OrderEntranceState::OrderWaitAccept:
            ShowOrderWaitAccept();
            break;
        case OrderEntranceState::OrderGoing:
            ShowOrderGoing();
            break;
        case OrderEntranceState::OrderCD:
            ShowOrderCD();
            break;
        default:
            engine::Log::Error("没有这个状态");
    }
}

void UIOrderEntrance::Show(engine::Node* node, bool shown) {
    if (node) node->SetActive(shown);
}

void UIOrderEntrance::SetTip(bool on) {
    if (animator_) animator_->SetBool("tip", on);
}

void UIOrderEntrance::ShowNormal() {
    // The display methods are public and may be called before Start, so each binds the nodes first
    // if needed.
    if (!bound_) Bind();
    Show(signFinish_, false);
    Show(signWaitAccept_, false);
    Show(signGoing_, false);
    Show(cdArea_, false);
    SetTip(false);
}

void UIOrderEntrance::ShowOrderFinish() {
    if (!bound_) Bind();
    Show(signFinish_, true);
    Show(signWaitAccept_, false);
    Show(signGoing_, false);
    Show(cdArea_, false);
    SetTip(true);
}

void UIOrderEntrance::ShowOrderWaitAccept() {
    if (!bound_) Bind();
    Show(signFinish_, false);
    Show(signWaitAccept_, true);
    Show(signGoing_, false);
    Show(cdArea_, false);
    SetTip(true);
    // A fixed letter stands on the sign; the number of offers is not shown.
    WidgetHelpers::SetText(orderCount_, "N");
}

void UIOrderEntrance::ShowOrderGoing() {
    if (!bound_) Bind();
    Show(signFinish_, false);
    Show(signWaitAccept_, false);
    Show(signGoing_, true);
    Show(cdArea_, false);
    SetTip(false);
    // Tick does not renew the bar; it moves when an open or going event leads back here.
    RefreshProgress();
}

void UIOrderEntrance::ShowOrderCD() {
    if (!bound_) Bind();
    Show(signFinish_, false);
    Show(signWaitAccept_, false);
    Show(signGoing_, false);
    Show(cdArea_, true);
    SetTip(false);
    RefreshCountDownTime();
}

void UIOrderEntrance::RefreshProgress() {
    DataPlayer* player = Player();
    // A delivery queued before the order ended may arrive when none runs any more.
    const ProductOrder* going = player ? player->GetCurrentGoingProductOrder() : nullptr;
    if (!going || !progress_) return;
    progress_->fillAmount = going->GetProgress();
}

void UIOrderEntrance::RefreshCountDownTime() {
    DataPlayer* player = Player();
    if (!player || !cdTime_) return;
    const int seconds = player->GetCoolingCountDownSecond(ProductOrderType::Normal);
    WidgetHelpers::SetText(cdTime_, TimeUtility::ChangeSeconds2CommonStr(seconds, 2));
}

void UIOrderEntrance::Tick(float dt) {
    timer += dt;
    if (timer < 1.0f) return;
    // Subtracting keeps the remainder: 0.95 plus 0.1 is 1.05 and leaves 0.05. One call takes off
    // one second at most, so a dt of 2.5 from zero leaves 1.5, and the next call refreshes again.
    timer -= 1.0f;
    if (orderEntranceState == OrderEntranceState::OrderCD) RefreshCountDownTime();
}

void UIOrderEntrance::OnOrderDecided(engine::EventSender, engine::EventArgs&) {
    RefreshState();
    RefreshUI();
}

void UIOrderEntrance::OnOrderGoing(engine::EventSender, engine::EventArgs&) {
    // orderEntranceState keeps its last decided value here, so State() and RefreshUI go by that
    // value until a deciding event arrives.
    ShowOrderGoing();
}

void UIOrderEntrance::OnOrderFinishRequire(engine::EventSender, engine::EventArgs&) {
    ShowOrderFinish();
}

}  // namespace Varnok
