#pragma once
// The workshop entrance on the main screen's workshop button: where the workshop order stands at
// a glance.

#include "engine/core/Ref.h"
#include "engine/services/Events.h"
#include "engine/world/Node.h"
#include "framework/forms/HostedWidget.h"

namespace engine::ui {
class Image;
}

namespace Varnok {

class UIRedPoint;
struct WorkshopOrderAcceptEventArgs;
struct WorkshopOrderBuildingEndEventArgs;
struct WorkshopOrderBuildingRefreshEventArgs;
struct WorkshopOrderCreateEventArgs;

/// A sign while no order is going, a bar while one is accepted (yellow) or cooking (green) and a
/// sign once it is finished; nothing while the workshop is being built or its badge is lit. The
/// main screen drives it; its signs come from a layout piece of its own.
class UIWorkshopEntrance : public HostedWidget {
public:
    static constexpr const char* kTemplate = "workshop_entrance";
    static constexpr const char* kYellow = "hd_jindu_huang";
    static constexpr const char* kGreen = "hd_jindu_lv";

    void OnInit() override;
    void OnOpen() override;
    void OnClose() override;
    void UpdateSeconds() override { Refresh(); }
    void Refresh();

    std::unique_ptr<Component> Clone() const override { return std::make_unique<UIWorkshopEntrance>(); }

private:
    void OnAccept(engine::EventSender, WorkshopOrderAcceptEventArgs&) { Refresh(); }
    void OnBuildingEnd(engine::EventSender, WorkshopOrderBuildingEndEventArgs&) { Refresh(); }
    void OnBuildingRefresh(engine::EventSender, WorkshopOrderBuildingRefreshEventArgs&) { Refresh(); }
    void OnCreate(engine::EventSender, WorkshopOrderCreateEventArgs&) { Refresh(); }
    engine::Node* Sign(const char* name) const;
    void ShowOnly(const char* sign) const;

    engine::Ref<engine::Node> signs_;
    engine::Ref<engine::ui::Image> progress_;
    engine::Pooled<engine::EventSubscriptions> subscriptions_;
};

}  // namespace Varnok
