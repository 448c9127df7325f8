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
    return kEpochTicks + localMs * (kTicksPerSecond / 1000);
}

std::string PlayerTime::TodayKey() {
    return DateKey(NowTicks());
}

std::string PlayerTime::DateKey(std::int64_t ticks) {
    constexpr std::int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
    std::int64_t since = ticks - kEpochTicks;
    std::int64_t days = since / kTicksPerDay - (since % kTicksPerDay < 0 ? 1 : 0);
    // Days since 1970-01-01 to the proleptic Gregorian calendar, in 400-year eras from 0000-03-01.
    days += 719'468;
    std::int64_t era = (days >= 0 ? days : days - 146'096) / 146'097;
    std::int64_t dayOfEra = days - era * 146'097;
    std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36'524 - dayOfEra / 146'096) / 365;
    std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    std::int64_t shifted = (5 * dayOfYear + 2) / 153;
    std::int64_t day = dayOfYear - (153 * shifted + 2) / 5 + 1;
    std::int64_t month = shifted < 10 ? shifted + 3 : shifted - 9;
    std::int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    return fmt::format("{:04}-{:02}-{:02}", year, month, day);
}

}  // namespace Varnok
