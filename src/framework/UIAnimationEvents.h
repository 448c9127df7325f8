#pragma once
// Lets code react to the end of an interface animation.

#include <memory>

#include "engine/ui/Signal.h"
#include "engine/world/Component.h"

namespace Varnok {

/// Called by the event placed at the end of an interface animation clip; screens add their
/// listener when they start the animation and remove it when done.
class UIAnimationEvents : public engine::Component {
public:
    engine::ui::Signal<> animEndEvent;

    void OnAnimationEnd() {
        if (!animEndEvent.Empty()) animEndEvent();
    }
    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<UIAnimationEvents>(); }
};

}  // namespace Varnok
