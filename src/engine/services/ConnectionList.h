#pragma once
// The handlers an owner adds while it is open or shown, removed together when it closes or hides.

#include <exception>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/Signal.h"

namespace engine {

/// One owner's connections: each entry undoes one subscription. ReleaseAll runs them in order;
/// one that throws is logged and the others still run.
class ConnectionList {
public:
    void Add(std::function<void()> release) { releases_.push_back(std::move(release)); }
    /// Adds a listener to a signal that outlives this list's next release (a widget of the owner).
    template <class... Args, class F>
    void Listen(ui::Signal<Args...>& signal, F&& listener) {
        auto id = signal.Add(std::forward<F>(listener));
        Add([&signal, id] { signal.Remove(id); });
    }
    std::size_t Size() const { return releases_.size(); }
    void ReleaseAll() {
        auto releases = std::move(releases_);
        releases_.clear();
        for (auto& release : releases) {
            try {
                release();
            } catch (const std::exception& e) {
                Log::Error("Exception while releasing a connection: {}", e.what());
            }
        }
    }

private:
    std::vector<std::function<void()>> releases_;
};

}  // namespace engine
