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
    /// The key of the local calendar day of now, "YYYY-MM-DD", under which daily records are kept.
    static std::string TodayKey();
};

}  // namespace Varnok
