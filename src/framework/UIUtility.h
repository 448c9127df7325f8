#pragma once
// Rebuilding the layout of size-fitting widgets after their content changed.

#include <functional>

#include "engine/world/Node.h"

namespace Varnok {

/// Layout refreshes over a widget tree.
class UIUtility {
public:
    /// Rebuilds one node's layout at once when it has a size-fitting layout; the widget library
    /// supplies it.
    using Rebuild = std::function<void(engine::Node&)>;

    static void RefreshContentFitters(engine::Node* node, const Rebuild& rebuild);
    /// Nothing for a missing node or one switched off itself; otherwise its children first, in
    /// order, then the node, so a parent's size takes its children's new sizes.
    static void RefreshContentFitter(engine::Node* node, const Rebuild& rebuild);
};

}  // namespace Varnok
