/*
 * Keeps the small sign on the main screen's workshop button in step with the workshop order.
 * OnInit adds the signs from their own layout piece, and OnOpen subscribes to the order events
 * until OnClose. Those events and the host's UpdateSeconds call all end in Refresh, which works
 * out the picture anew from the player data, so no state of the order is kept here.
 */
#include "workshop/UIWorkshopEntrance.h"

#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "framework/DataComponent.h"
#include "framework/GameEntry.h"
#include "framework/RedPointData.h"
#include "framework/events/WorkshopEvents.h"
#include "player/DataPlayer.h"
#include "player/WorkshopOrder.h"
#include "screenkit/ScreenServices.h"
#include "screenkit/WidgetHelpers.h"
#include "workshop/WorkshopWidgets.h"

namespace Varnok {

namespace {

// ShowOnly can show just the names listed here; a new sign has to be added to be shown and hidden
// with the others.
constexpr const char* kSigns[] = {"signFinish", "signWaitAccept", "signGoing"};

}  // namespace

void UIWorkshopEntrance::OnInit() {
    // The signs are a layout piece of their own, laid over the button.
    if (!signs_ && ScreenServices::Get().layout) {
        // The button's node takes ownership of the piece, while signs_ merely refers to it. The
        // check above keeps a repeated OnInit from adding a second set.
        if (std::unique_ptr<engine::Node> piece = ScreenServices::Get().layout(kTemplate)) {
            engine::Node& added = GetNode().AddChild(std::move(piece));
            signs_ = &added;
        }
    }
    if (engine::Node* bar = Sign("progress")) progress_ = bar->Get<engine::ui::Image>();
    ShowOnly(nullptr);
}

engine::Node* UIWorkshopEntrance::Sign(const char* name) const {
    engine::Node* signs = signs_.Get();
    // The root of the piece may itself bear the name, so it is compared before its descendants are
    // searched. Without the piece the result is null.
    return signs ? (signs->Name() == name ? signs : signs->FindDeep(name)) : nullptr;
}

void UIWorkshopEntrance::ShowOnly(const char* sign) const {
    // A null sign matches no name and so hides them all.
    for (const char* name : kSigns) WidgetHelpers::SetShown(Sign(name), sign && std::string_view(sign) == name);
}

void UIWorkshopEntrance::OnOpen() {
    if (engine::EventService* events = GameEntry::Event()) {
        subscriptions_ = engine::EventSubscriptions::Create(*events, "UIWorkshopEntrance");
        subscriptions_->Subscribe(this, &UIWorkshopEntrance::OnAccept);
        subscriptions_->Subscribe(this, &UIWorkshopEntrance::OnBuildingEnd);
        subscriptions_->Subscribe(this, &UIWorkshopEntrance::OnBuildingRefresh);
        subscriptions_->Subscribe(this, &UIWorkshopEntrance::OnCreate);
    }
    Refresh();
}

void UIWorkshopEntrance::OnClose() {
    subscriptions_.Reset();
}

void UIWorkshopEntrance::Refresh() {
    DataPlayer* player = WorkshopWidget::Player();
    UIRedPoint* badge = GetNode().Get<UIRedPoint>();
    // The badge must be brought up to date first, because whether it is lit decides below if a
    // sign may be shown.
    if (badge) badge->RefreshActive();
    const bool badgeLit = badge && badge->redPointObj && badge->redPointObj->ActiveSelf();
    if (!player || !player->IsWorkshopOpened() || badgeLit) {
        ShowOnly(nullptr);
        return;
    }
    WorkshopOrder* order = player->GetGoingWorkshopOrder();
    if (!order) {
        ShowOnly("signWaitAccept");
        if (engine::Node* count = Sign("orderCount")) {
            WidgetHelpers::SetText(count->Get<engine::ui::Text>(), "N");
            // Applied after the text is set, on the node that holds it.
            WidgetHelpers::ApplyFonts(*count);
        }
        return;
    }
    if (order->workshopOrderState == WorkshopOrderState::Completed) {
        ShowOnly("signFinish");
        return;
    }
    ShowOnly("signGoing");
    if (engine::ui::Image* bar = progress_.Get()) {
        const bool cooking = order->workshopOrderState == WorkshopOrderState::Building;
        WidgetHelpers::SetSprite(bar, "community", cooking ? kGreen : kYellow);
        // The percentage becomes a fraction for the image: 45 fills 0.45 of the bar.
        bar->fillAmount = player->GetWorkshopOrderPercent(*order) * 0.01f;
    }
}

}  // namespace Varnok
