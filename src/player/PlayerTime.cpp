/*
 * Derives both stamps from the game's clock, with the local day key built on NowTicks. Without a
 * clock, NowTicks gives the 1970 epoch, so the key becomes 1970-01-01.
 */
#include "player/PlayerTime.h"

#include <fmt/format.h>

#include "framework/TimeUtility.h"

namespace Varnok {

std::int64_t PlayerTime::NowUnixSeconds() {
    return TimeUtility::GetCurrentTimeStamp();
}

std::int64_t PlayerTime::NowTicks() {
    const engine::IClock* clock = TimeUtility::Clock();
    if (!clock) return kEpochTicks;
    std::int64_t localMs = clock->NowUnixMs() + std::int64_t(clock->UtcOffsetSeconds()) * 1000;
    // One millisecond is 10,000 ticks; a UTC offset of 7200 seconds has already added 7,200,000
    // ms.
    return kEpochTicks + localMs * (kTicksPerSecond / 1000);
}

std::string PlayerTime::TodayKey() {
    std::int64_t localSeconds = (NowTicks() - kEpochTicks) / kTicksPerSecond;
    std::int64_t days = localSeconds / 86'400;
    if (localSeconds % 86'400 < 0) --days;  // before 1970 the division rounds toward zero
    CivilDate date = CivilFromDays(days);
    return fmt::format("{:04}-{:02}-{:02}", date.year, date.month, date.day);
}

}  // namespace Varnok
