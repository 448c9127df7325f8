#pragma once
// Fewer draw calls for the same picture: draws of one texture and clip are brought together where
// nothing drawn between them covers the same pixels.

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/world/DrawList.h"

namespace engine {

/// Rewrites a finished draw list so that each command joins the latest earlier command with the
/// same texture and clip, as long as every command it moves back over lies apart from it on the
/// screen (each on its own: a batch of far-apart parts does not block what lies between them). Overlapping geometry
/// keeps its order, so blending gives the same pixels. The batcher keeps its buffers, so a steady frame allocates
/// nothing.
class DrawBatcher {
public:
    /// How many commands back a command looks for a partner.
    static constexpr std::size_t kReach = 64;

    void Merge(DrawList& list);

private:
    struct Run {
        std::uint32_t firstIndex = 0, indexCount = 0;
        Rect box;  // output pixels the command covers, widened by a pixel
        std::int32_t next = -1;
    };
    struct Batch {
        DrawCommand command;
        Rect box;  // the outline of its runs' boxes
        std::int32_t head = -1, tail = -1;
    };
    /// Whether anything the batch draws meets the box.
    bool Covers(const Batch& batch, const Rect& box) const;

    std::vector<Run> runs_;
    std::vector<Batch> batches_;
    std::vector<std::uint32_t> indices_;
};

}  // namespace engine
