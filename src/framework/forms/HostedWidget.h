#pragma once
// A widget that one feature owns and another feature's screen hosts, such as the ad-booster
// offers or the workshop entrance on the main screen.

#include "engine/world/Component.h"

namespace Varnok {

/// The owner's component on a node of the host's layout; the host calls these at its own init,
/// open, refresh and close, so the widget lives exactly as long as the host is open.
class HostedWidget : public engine::Component {
public:
    virtual void OnInit() {}
    virtual void OnOpen() {}
    /// The host redrew its state (a currency or a tutorial group changed).
    virtual void RefreshActive() {}
    /// Once a second while the host is open.
    virtual void UpdateSeconds() {}
    virtual void OnClose() {}
};

}  // namespace Varnok
