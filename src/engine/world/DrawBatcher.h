#pragma once
// Fewer draw calls for the same picture: draws of one texture and clip are brought together where
// nothing drawn between them covers the same pixels.

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/world/DrawList.h"

namespace engine {

/// Rewrites a finished draw list in fewer commands. Two commands whose pixels meet keep their order,
/// so blending gives the same picture; any others may change places. The list is redrawn in an order
/// that keeps to that: it goes on with the current texture and clip while any command of them may be
/// drawn next, and otherwise turns to the earliest command that may. A command's pixels are the
/// triangles it draws, each widened by a pixel and marked on a coarse grid over the frame, so far-apart
/// parts of one command do not hold back what lies between them. The batcher keeps its buffers, so a
/// steady frame allocates nothing.
class DrawBatcher {
public:
    /// Longer lists are put in order in spans of this many commands, one span after the other.
    static constexpr std::size_t kSpan = 512;
    /// The grid over the frame on which each command marks the cells its triangles touch.
    static constexpr int kGridX = 32, kGridY = 64;

    void Merge(DrawList& list);

private:
    struct Run {
        std::uint32_t command = 0;  // index into the list's commands
        std::uint32_t state = 0;    // runs of one texture and clip share it
        Rect box;                   // output pixels the command covers, widened by a pixel
    };
    static constexpr std::size_t kWords = std::size_t(kGridX) * kGridY / 64;

    void Order(const DrawList& list, std::size_t first, std::size_t last);
    void MarkCells(const DrawList& list, const DrawCommand& command, std::uint64_t* cells) const;

    std::vector<Run> runs_;
    std::vector<DrawCommand> states_;     // one command standing for each texture and clip
    std::vector<std::uint64_t> cells_;    // kWords per run
    std::vector<std::uint32_t> waiting_;  // per run: the earlier runs that meet it and are not drawn yet
    std::vector<std::uint32_t> edgeFrom_, edgeTo_, firstEdge_, edges_;
    std::vector<std::uint8_t> drawn_;
    std::vector<DrawCommand> commands_;
    std::vector<std::uint32_t> indices_;
    Rect frame_;      // the grid's extent
    Vec2 cellScale_;  // grid cells per output pixel
};

}  // namespace engine
