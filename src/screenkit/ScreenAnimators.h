#pragma once
// The animator controllers of the screens: built in code on the nodes that the layouts name.

#include <string_view>
#include <vector>

#include "engine/world/Node.h"

namespace engine {
class Animator;
}

namespace Varnok {

class ScreenAnimators {
public:
    /// The main screen's: while the integer "UICount" is above 0 the named parts fade out and
    /// stop taking touches; at 0 they fade back in.
    static engine::Animator& OpenScreens(engine::Node& form, const std::vector<engine::Node*>& parts);
    /// A button that wiggles while its boolean "tip" is on.
    static engine::Animator& Tip(engine::Node& button);
    /// A button that bobs gently for ever, to draw the eye.
    static engine::Animator& Bob(engine::Node& node, float phase);
};

}  // namespace Varnok
