#include "engine/platform/FramePacer.h"

#include <algorithm>
#include <thread>

namespace engine {

FramePacer::FramePacer(double maxFramesPerSecond)
    : period_(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / maxFramesPerSecond))) {}

double FramePacer::Wait(double maxStep) {
    Clock::time_point now = Clock::now();
    if (!started_) {
        started_ = true;
        last_ = now;
        next_ = now + period_;
        return 0;
    }
    if (now < next_) {
        std::this_thread::sleep_until(next_);
        now = Clock::now();
    }
    // Schedule from the due time when on time, from now when a whole period late, so a stall
    // is not repaid with a burst of frames.
    next_ += period_;
    if (next_ <= now) next_ = now + period_;
    double step = std::chrono::duration<double>(now - last_).count();
    last_ = now;
    return std::min(step, maxStep);
}

}  // namespace engine
