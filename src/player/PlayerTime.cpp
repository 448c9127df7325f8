#include "player/PlayerTime.h"

#include "framework/TimeUtility.h"

namespace Varnok {

std::int64_t PlayerTime::NowUnixSeconds() {
    return TimeUtility::GetCurrentTimeStamp();
}

std::int64_t PlayerTime::NowTicks() {
    const engine::IClock* clock = TimeUtility::Clock();
    if (!clock) return kEpochTicks;
    std::int64_t localMs = clock->NowUnixMs() + std::int64_t(clock->UtcOffsetSeconds()) * 1000;
    return kEpochTicks + localMs * (kTicksPerSecond / 1000);
}

}  // namespace Varnok
