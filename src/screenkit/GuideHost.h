#pragma once
// The tutorial's side of a screen that hosts tutorial steps, as the screens see it.

#include <functional>
#include <string>

#include "engine/world/Component.h"
#include "engine/world/Node.h"

namespace Varnok {

/// A component that the tutorial puts on the root of every screen hosting its steps. The screen
/// calls Check (or InitData and TriggerGuideGroup) at the end of its opening.
class GuideHost : public engine::Component {
public:
    virtual void InitData() = 0;
    virtual void CheckGuideGroup() = 0;
    virtual void TriggerGuideGroup(int groupId) = 0;

    /// InitData, then CheckGuideGroup, when the screen carries a host.
    static void Check(engine::Node& screen) {
        if (auto* guide = screen.Get<GuideHost>()) {
            guide->InitData();
            guide->CheckGuideGroup();
        }
    }

    /// Set by the tutorial: adds the host of a screen to its root when the screen is first built,
    /// by the screen's form name. Empty, no screen hosts anything.
    static std::function<void(engine::Node& root, const std::string& formName)>& Attach() {
        static std::function<void(engine::Node&, const std::string&)> attach;
        return attach;
    }
};

}  // namespace Varnok
