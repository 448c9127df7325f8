/*
 * Keeps delayed calls in an unsorted list, each with an absolute due time on a clock that moves
 * only in Update. Update then repeatedly picks the earliest due entry, removes it and runs it if
 * its owner still lives.
 */
#include "services/Timers.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/Log.h"

namespace Varnok {

void FrameTimers::CallAfter(float seconds, std::function<void()> call, const engine::Trackable& owner) {
    // A negative, NaN or infinite delay counts as 0.
    double delay = std::isfinite(seconds) && seconds > 0 ? double(seconds) : 0.0;
    entries_.push_back({time_ + delay, nextOrder_++, std::move(call),
                        engine::Ref<engine::Trackable>(const_cast<engine::Trackable*>(&owner))});
}

void FrameTimers::Update(float seconds) {
    if (std::isfinite(seconds) && seconds > 0) time_ += double(seconds);
    for (;;) {
        auto due = entries_.end();
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->due > time_) continue;
            if (due == entries_.end() || it->due < due->due || (it->due == due->due && it->order < due->order))
                due = it;
        }
        if (due == entries_.end()) return;
        // The entry is moved out and erased before it runs, because the call may add entries and
        // invalidate iterators; the search starts afresh for the same reason.
        Entry entry = std::move(*due);
        entries_.erase(due);
        if (!entry.owner) continue;
        try {
            entry.call();
        } catch (const std::exception& e) {
            engine::Log::Error("A delayed call failed: {}", e.what());
        }
    }
}

std::size_t FrameTimers::Pending() const {
    return std::size_t(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return bool(e.owner); }));
}

}  // namespace Varnok
