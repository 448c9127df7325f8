#pragma once
// The player record's two kinds of stamp: Unix seconds and local 100 ns ticks from year 1.

#include <cstdint>
#include <string>

namespace Varnok {

/// Stamps from the game's clock (the one TimeUtility holds), never from the system.
class PlayerTime {
public:
    /// Ticks from 0001-01-01 to 1970-01-01.
    static constexpr std::int64_t kEpochTicks = 621'355'968'000'000'000;
    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    static constexpr std::int64_t kTicksPerMinute = 60 * kTicksPerSecond;

    /// UTC seconds since 1970.
    static std::int64_t NowUnixSeconds();
    /// The local clock reading now, as ticks from year 1.
    static std::int64_t NowTicks();
    /// The local calendar date now as "YYYY-MM-DD": the key of the records that restart each local day.
    static std::string TodayKey();
    /// The local calendar date of `ticks` (local ticks from year 1) as "YYYY-MM-DD".
    static std::string DateKey(std::int64_t ticks);
};

}  // namespace Varnok
