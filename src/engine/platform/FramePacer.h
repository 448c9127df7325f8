#pragma once
// Keeps the window's frame rate at or below a cap.

#include <chrono>

namespace engine {

/// Sleeps between frames so that no more than `maxFramesPerSecond` are drawn, and measures the
/// time each frame took. A late frame does not make the next ones hurry.
class FramePacer {
public:
    explicit FramePacer(double maxFramesPerSecond = 60);
    /// Waits until the next frame is due and returns the seconds since the previous one,
    /// at most `maxStep` (a machine that slept should not see one huge step).
    double Wait(double maxStep = 0.25);

private:
    using Clock = std::chrono::steady_clock;
    Clock::duration period_;
    Clock::time_point next_, last_;
    bool started_ = false;
};

}  // namespace engine
