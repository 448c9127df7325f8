#pragma once
// The bookkeeping that the entity and form services share over their queues of deferred requests.

#include <algorithm>

namespace engine {

/// A queue of requests (`kind`, `serialId`) that run one after another in later frames. Showing
/// or opening is deferred, so a request that has not run yet can still be taken back.
namespace RequestQueue {

/// True while a request of that kind for that serial id waits.
template <class Queue, class Kind>
bool IsWaiting(const Queue& queue, Kind kind, int serialId) {
    return std::any_of(queue.begin(), queue.end(),
                       [&](const auto& r) { return r.kind == kind && r.serialId == serialId; });
}

/// Takes the first waiting request of that kind for that serial id back; false when none waits.
template <class Queue, class Kind>
bool TakeBack(Queue& queue, Kind kind, int serialId) {
    auto pending = std::find_if(queue.begin(), queue.end(),
                                [&](const auto& r) { return r.kind == kind && r.serialId == serialId; });
    if (pending == queue.end()) return false;
    queue.erase(pending);
    return true;
}

}  // namespace RequestQueue
}  // namespace engine
