#pragma once
// Draws a node tree through a camera into a DrawList.

#include <cstddef>
#include <vector>

#include "engine/world/Camera.h"
#include "engine/world/DrawList.h"
#include "engine/world/Drawable.h"
#include "engine/world/Node.h"

namespace engine {

/// Walks the active nodes, keeps the drawables whose bounds meet the view, sorts them and lets
/// each emit. It keeps its buffers from frame to frame, so a steady scene allocates nothing.
class SceneRenderer {
public:
    struct Stats {
        std::size_t drawn = 0;   // drawables emitted
        std::size_t culled = 0;  // drawables skipped as out of view
    };

    /// Appends the tree's geometry to `list` (which is not cleared, so a frame can stack scenes).
    void Draw(Node& root, const Camera& camera, DrawList& list, GlyphCache* glyphs = nullptr);
    const Stats& LastStats() const { return stats_; }

private:
    struct Item {
        SortKey key;
        Drawable* drawable;
    };
    void Collect(Node& node, const SortScope* scope, const Rect& view);

    std::vector<Item> items_;
    std::uint32_t sequence_ = 0;
    Stats stats_;
};

}  // namespace engine
