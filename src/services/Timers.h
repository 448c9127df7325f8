#pragma once
// Delayed calls for the outside services, run on the main thread by the frame loop.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Ref.h"

namespace Varnok {

/// What a service needs of the engine's timers: call an operation after a delay in seconds. The
/// call never runs inside CallAfter, and it is dropped once its owner is destroyed.
class ITimers {
public:
    virtual ~ITimers() = default;
    virtual void CallAfter(float seconds, std::function<void()> call, const engine::Trackable& owner) = 0;
};

/// Timers that the frame loop advances with each frame's unscaled time.
class FrameTimers final : public ITimers {
public:
    void CallAfter(float seconds, std::function<void()> call, const engine::Trackable& owner) override;
    /// Runs every call that is due by the new time, earliest first and in request order for equal
    /// times, including calls that those calls schedule within the frame. An exception is logged
    /// and the other calls still run.
    void Update(float seconds);
    /// Calls still waiting, of owners still alive.
    std::size_t Pending() const;
    double Time() const { return time_; }

private:
    struct Entry {
        double due = 0;
        std::uint64_t order = 0;
        std::function<void()> call;
        engine::Ref<engine::Trackable> owner;
    };
    std::vector<Entry> entries_;
    double time_ = 0;
    std::uint64_t nextOrder_ = 0;
};

}  // namespace Varnok
