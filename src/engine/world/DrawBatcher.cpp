#include "engine/world/DrawBatcher.h"

#include <algorithm>
#include <limits>

namespace engine {
namespace {

Rect Union(const Rect& a, const Rect& b) {
    float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    float x1 = std::max(a.Right(), b.Right()), y1 = std::max(a.Top(), b.Top());
    return {x0, y0, x1 - x0, y1 - y0};
}

// The pixels a command may touch: its vertices' box, cut to its clip, one pixel wider on each side
// so that rounding to whole pixels and shared edges count as touching.
Rect CommandBox(const DrawList& list, const DrawCommand& command) {
    float x0 = std::numeric_limits<float>::max(), y0 = x0;
    float x1 = std::numeric_limits<float>::lowest(), y1 = x1;
    for (std::uint32_t i = command.firstIndex; i < command.firstIndex + command.indexCount; ++i) {
        Vec2 p = list.vertices[list.indices[i]].position;
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    if (command.clipped) {
        x0 = std::max(x0, command.clip.x);
        y0 = std::max(y0, command.clip.y);
        x1 = std::min(x1, command.clip.Right());
        y1 = std::min(y1, command.clip.Top());
    }
    if (x1 < x0 || y1 < y0) return {};
    return {x0 - 1, y0 - 1, x1 - x0 + 2, y1 - y0 + 2};
}

bool SameState(const DrawCommand& a, const DrawCommand& b) {
    return a.texture == b.texture && a.clipped == b.clipped && (!a.clipped || a.clip == b.clip);
}

}  // namespace

bool DrawBatcher::Covers(const Batch& batch, const Rect& box) const {
    if (!batch.box.Overlaps(box)) return false;
    // The batch's outline may span far-apart parts: only what it really draws counts.
    for (std::int32_t r = batch.head; r >= 0; r = runs_[std::size_t(r)].next)
        if (runs_[std::size_t(r)].box.Overlaps(box)) return true;
    return false;
}

void DrawBatcher::Merge(DrawList& list) {
    if (list.commands.size() < 2) return;
    runs_.clear();
    batches_.clear();
    for (const DrawCommand& command : list.commands) {
        if (command.indexCount == 0) continue;
        Rect box = CommandBox(list, command);
        auto run = std::int32_t(runs_.size());
        runs_.push_back({command.firstIndex, command.indexCount, box, -1});
        // Walk back while nothing in between covers this command's pixels.
        std::size_t target = batches_.size();
        for (std::size_t back = 0; back < batches_.size() && back < kReach; ++back) {
            Batch& candidate = batches_[batches_.size() - 1 - back];
            if (SameState(candidate.command, command)) {
                target = batches_.size() - 1 - back;
                break;
            }
            if (Covers(candidate, box)) break;
        }
        if (target == batches_.size()) {
            batches_.push_back({command, box, run, run});
            continue;
        }
        Batch& batch = batches_[target];
        runs_[std::size_t(batch.tail)].next = run;
        batch.tail = run;
        batch.command.indexCount += command.indexCount;
        batch.box = Union(batch.box, box);
    }
    if (batches_.size() == list.commands.size()) return;
    indices_.clear();
    indices_.reserve(list.indices.size());
    list.commands.clear();
    for (Batch& batch : batches_) {
        batch.command.firstIndex = std::uint32_t(indices_.size());
        for (std::int32_t r = batch.head; r >= 0; r = runs_[std::size_t(r)].next) {
            const Run& run = runs_[std::size_t(r)];
            indices_.insert(indices_.end(), list.indices.begin() + run.firstIndex,
                            list.indices.begin() + run.firstIndex + run.indexCount);
        }
        list.commands.push_back(batch.command);
    }
    list.indices.swap(indices_);
}

}  // namespace engine
