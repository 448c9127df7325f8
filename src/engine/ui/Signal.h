#pragma once
// A list of listeners that widgets call, such as a button's click.

#include <cstdint>
#include <exception>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace engine::ui {

/// Listeners in the order added. Each call survives a listener that throws: the fault is logged
/// and the others still run. A listener may add or remove listeners while being called.
template <class... Args>
class Signal {
public:
    using Id = std::uint32_t;
    Id Add(std::function<void(Args...)> listener) {
        listeners_.push_back({++lastId_, std::move(listener)});
        return lastId_;
    }
    void Remove(Id id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    void Clear() { listeners_.clear(); }
    bool Empty() const { return listeners_.empty(); }
    std::size_t Size() const { return listeners_.size(); }
    void operator()(Args... args) const {
        auto copy = listeners_;
        for (const Entry& e : copy) {
            try {
                e.fn(args...);
            } catch (const std::exception& ex) {
                Log::Error("Exception in a widget listener: {}", ex.what());
            }
        }
    }

private:
    struct Entry {
        Id id;
        std::function<void(Args...)> fn;
    };
    std::vector<Entry> listeners_;
    Id lastId_ = 0;
};

}  // namespace engine::ui
