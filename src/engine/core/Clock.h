#pragma once
// The game's frame clock: it moves only when the frame loop hands it a delta, never by itself.

#include <cmath>
#include <cstdint>

namespace engine {

/// Game time (scaled by the time scale), unscaled time, the frame count and the accumulator that
/// decides how many 0.02 s fixed updates a frame runs. Fixed steps follow game time, so a higher
/// time scale runs more of them. The accumulator counts whole microseconds: that absorbs the
/// representation error of float deltas (0.01f * 3 is a hair below 0.03) and cannot drift.
class Clock {
public:
    static constexpr float kFixedStep = 0.02f;
    /// Longest frame the clock accepts, scaled or not; larger deltas are clamped to it.
    static constexpr double kMaxDelta = 3600.0;

    /// Moves the clock by one frame of `unscaledDelta` seconds (negative or NaN counts as 0) and
    /// returns how many fixed steps are now due.
    int Advance(float unscaledDelta) {
        double raw = std::isfinite(unscaledDelta) && unscaledDelta > 0 ? double(unscaledDelta) : 0.0;
        if (raw > kMaxDelta) raw = kMaxDelta;
        unscaledDelta_ = float(raw);
        deltaTime_ = unscaledDelta_ * timeScale_;
        unscaledTime_ += raw;
        time_ += double(deltaTime_);
        ++frameCount_;

        accumulatorUs_ += std::llround(double(deltaTime_) * 1e6);
        std::int64_t steps = accumulatorUs_ / kStepUs;
        accumulatorUs_ -= steps * kStepUs;
        return int(steps);
    }

    /// Game seconds of the last frame, after the time scale.
    float DeltaTime() const { return deltaTime_; }
    float UnscaledDeltaTime() const { return unscaledDelta_; }
    /// Game seconds since start.
    double Time() const { return time_; }
    double UnscaledTime() const { return unscaledTime_; }
    std::uint64_t FrameCount() const { return frameCount_; }

    float TimeScale() const { return timeScale_; }
    /// Clamped to [0, 1000]: the scale speeds the game up or pauses it, never runs it backwards.
    void SetTimeScale(float scale) {
        timeScale_ = std::isfinite(scale) ? (scale < 0 ? 0 : scale > 1000 ? 1000 : scale) : 1;
    }

    /// Fraction of a fixed step already accumulated, for smoothing what is drawn.
    float FixedStepFraction() const { return float(double(accumulatorUs_) / double(kStepUs)); }

private:
    float timeScale_ = 1;
    float deltaTime_ = 0, unscaledDelta_ = 0;
    double time_ = 0, unscaledTime_ = 0;
    std::uint64_t frameCount_ = 0;
    static constexpr std::int64_t kStepUs = 20'000;
    std::int64_t accumulatorUs_ = 0;
};

}  // namespace engine
