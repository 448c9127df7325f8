/*
 * Reorders a draw list so that commands of equal texture and clip can join, while any two that may
 * share a pixel keep their order. Merge cuts the list into spans; for each, Order boxes the
 * commands, marks their triangles on a grid, links the pairs that meet, then repeatedly draws a
 * run that waits for nothing. The result gathers in commands_ and indices_, which Merge clears
 * first and swaps into the list at the end. Vertices stay where they are, so indices are copied
 * unchanged.
 */
#include "engine/world/DrawBatcher.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();

Rect Union(const Rect& a, const Rect& b) {
    float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    float x1 = std::max(a.Right(), b.Right()), y1 = std::max(a.Top(), b.Top());
    return {x0, y0, x1 - x0, y1 - y0};
}

// The box of some vertices, cut to the command's clip and one pixel wider on each side, so that
// rounding to whole pixels and shared edges count as touching; empty when the clip leaves nothing.
Rect PixelBox(float x0, float y0, float x1, float y1, const DrawCommand& command) {
    if (command.clipped) {
        x0 = std::max(x0, command.clip.x);
        y0 = std::max(y0, command.clip.y);
        x1 = std::min(x1, command.clip.Right());
        y1 = std::min(y1, command.clip.Top());
    }
    // Equal edges pass, so a triangle flattened to a line still gets a box two pixels wide.
    if (x1 < x0 || y1 < y0) return {};
    return {x0 - 1, y0 - 1, x1 - x0 + 2, y1 - y0 + 2};
}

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
    return PixelBox(x0, y0, x1, y1, command);
}

bool SameState(const DrawCommand& a, const DrawCommand& b) {
    // The clip counts only when both are clipped; a leftover rectangle in an unclipped command
    // does not keep it apart.
    return a.texture == b.texture && a.clipped == b.clipped && (!a.clipped || a.clip == b.clip);
}

bool Empty(const Rect& r) {
    return r.w <= 0 || r.h <= 0;
}

}  // namespace

void DrawBatcher::MarkCells(const DrawList& list, const DrawCommand& command, std::uint64_t* cells) const {
    // The clamp matters at the far edge: a box ending where the frame ends gives 32 across, which
    // must fall in cell 31.
    auto cell = [](float at, float scale, int count) { return std::clamp(int(std::floor(at * scale)), 0, count - 1); };
    const std::uint32_t end = command.firstIndex + command.indexCount;
    for (std::uint32_t i = command.firstIndex; i + 2 < end; i += 3) {
        Vec2 a = list.vertices[list.indices[i]].position, b = list.vertices[list.indices[i + 1]].position,
             c = list.vertices[list.indices[i + 2]].position;
        Rect box = PixelBox(std::min({a.x, b.x, c.x}), std::min({a.y, b.y, c.y}), std::max({a.x, b.x, c.x}),
                            std::max({a.y, b.y, c.y}), command);
        if (Empty(box)) continue;
        const int x0 = cell(box.x - frame_.x, cellScale_.x, kGridX),
                  x1 = cell(box.Right() - frame_.x, cellScale_.x, kGridX);
        const int y0 = cell(box.y - frame_.y, cellScale_.y, kGridY),
                  y1 = cell(box.Top() - frame_.y, cellScale_.y, kGridY);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                // Cells are numbered row by row: x 5, y 2 is bit 2 * 32 + 5 = 69, which is bit 5
                // of word 1.
                auto bit = std::size_t(y) * kGridX + std::size_t(x);
                cells[bit / 64] |= std::uint64_t(1) << (bit % 64);
            }
    }
}

void DrawBatcher::Order(const DrawList& list, std::size_t first, std::size_t last) {
    runs_.clear();
    states_.clear();
    bool any = false;
    for (std::size_t c = first; c < last; ++c) {
        const DrawCommand& command = list.commands[c];
        if (command.indexCount == 0) continue;
        // The state starts at 0 and is walked up to the first match in states_; reaching the end
        // means a new texture or clip, stored at that index.
        Run run{std::uint32_t(c), 0, CommandBox(list, command)};
        while (run.state < states_.size() && !SameState(states_[run.state], command)) ++run.state;
        if (run.state == states_.size()) states_.push_back(command);
        if (!Empty(run.box)) {
            frame_ = any ? Union(frame_, run.box) : run.box;
            any = true;
        }
        runs_.push_back(run);
    }
    const std::size_t n = runs_.size();
    cellScale_ = {any && frame_.w > 0 ? float(kGridX) / frame_.w : 0,
                  any && frame_.h > 0 ? float(kGridY) / frame_.h : 0};
    cells_.assign(n * kWords, 0);
    for (std::size_t r = 0; r < n; ++r) MarkCells(list, list.commands[runs_[r].command], &cells_[r * kWords]);

    // Which earlier runs each run must be drawn after: those whose pixels meet its own.
    waiting_.assign(n, 0);
    edgeFrom_.clear();
    edgeTo_.clear();
    for (std::size_t j = 0; j < n; ++j) {
        // A run clipped to nothing gets no links, so it can go at any point.
        if (Empty(runs_[j].box)) continue;
        const std::uint64_t* cj = &cells_[j * kWords];
        for (std::size_t i = 0; i < j; ++i) {
            if (!runs_[i].box.Overlaps(runs_[j].box)) continue;
            const std::uint64_t* ci = &cells_[i * kWords];
            bool meet = false;
            // A shared cell only means the runs may touch, which at worst costs a join. Runs that
            // do share a pixel always share its cell, so no needed link is lost.
            for (std::size_t w = 0; w < kWords && !meet; ++w) meet = (ci[w] & cj[w]) != 0;
            if (!meet) continue;
            edgeFrom_.push_back(std::uint32_t(i));
            edgeTo_.push_back(std::uint32_t(j));
            ++waiting_[j];
        }
    }
    // Packs the links by their earlier run. For links 0-1, 0-2 and 1-2 among three runs, the
    // counts 0 2 1 0 add up to the starts 0 2 3 3, so run 0 owns edges_ 0 and 1, and run 1 owns
    // edges_ 2.
    firstEdge_.assign(n + 1, 0);
    for (std::uint32_t from : edgeFrom_) ++firstEdge_[from + 1];
    for (std::size_t r = 0; r < n; ++r) firstEdge_[r + 1] += firstEdge_[r];
    edges_.resize(edgeTo_.size());
    // Fills each run's span of successors from its start; firstEdge_ is restored below.
    for (std::size_t e = 0; e < edgeFrom_.size(); ++e) edges_[firstEdge_[edgeFrom_[e]]++] = edgeTo_[e];
    // Filling moved each start to its run's end, which is the next run's start, so shifting by one
    // restores them. It goes downwards so that each value is read before it is overwritten.
    for (std::size_t r = n; r > 0; --r) firstEdge_[r] = firstEdge_[r - 1];
    firstEdge_[0] = 0;

    // Draws on with the current state while a run of it is free to go, else turns to the earliest free run.
    drawn_.assign(n, 0);
    // Matches no run's state, so the first pick is the earliest free run.
    std::uint32_t state = kNone;
    std::size_t lowest = 0;  // no run before it is left
    for (std::size_t left = n; left > 0; --left) {
        while (drawn_[lowest]) ++lowest;
        std::size_t pick = n, earliest = n;
        for (std::size_t r = lowest; r < n; ++r) {
            if (drawn_[r] || waiting_[r] != 0) continue;
            if (earliest == n) earliest = r;
            if (runs_[r].state == state) {
                pick = r;
                break;
            }
        }
        // There is always an earliest: links point only from lower to higher runs, so the lowest
        // undrawn run waits for nothing. With states A B A and no overlap the order is 0 2 1, two
        // commands; if run 2 meets run 1, it stays 0 1 2.
        if (pick == n) {
            pick = earliest;
            state = runs_[pick].state;
        }
        drawn_[pick] = 1;
        for (std::uint32_t e = firstEdge_[pick]; e < firstEdge_[pick + 1]; ++e) --waiting_[edges_[e]];
        const DrawCommand& command = list.commands[runs_[pick].command];
        // The last command may come from the previous span, so runs can still join across the
        // boundary.
        if (commands_.empty() || !SameState(commands_.back(), command)) {
            commands_.push_back(command);
            commands_.back().firstIndex = std::uint32_t(indices_.size());
            commands_.back().indexCount = 0;
        }
        indices_.insert(indices_.end(), list.indices.begin() + command.firstIndex,
                        list.indices.begin() + command.firstIndex + command.indexCount);
        commands_.back().indexCount += command.indexCount;
    }
}

void DrawBatcher::Merge(DrawList& list) {
    if (list.commands.size() < 2) return;
    commands_.clear();
    indices_.clear();
    indices_.reserve(list.indices.size());
    // Order compares runs pairwise, so a span bounds that work to 512 * 511 / 2 = 130816 pairs.
    for (std::size_t first = 0; first < list.commands.size(); first += kSpan)
        Order(list, first, std::min(first + kSpan, list.commands.size()));
    // Order never produces more commands than it reads, so an equal count means nothing was gained
    // and the list stays as it was.
    if (commands_.size() == list.commands.size()) return;
    list.commands.swap(commands_);
    list.indices.swap(indices_);
}

}  // namespace engine
