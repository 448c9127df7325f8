// The local day key of the daily records.

#include "player/PlayerTime.h"

#include <gtest/gtest.h>

#include "framework/TimeUtility.h"

using namespace Varnok;

namespace {

struct PlayerTimeFixedClock : engine::IClock {
    std::int64_t ms = 0;
    std::int32_t offset = 0;
    std::int64_t NowUnixMs() const override { return ms; }
    std::int32_t UtcOffsetSeconds() const override { return offset; }
};

}  // namespace

TEST(PlayerTimeTest, TheDayKeyIsTheLocalDateAndTurnsAtLocalMidnight) {
    auto clock = std::make_shared<PlayerTimeFixedClock>();
    TimeUtility::SetClock(clock);
    // 2027-01-15 08:00 UTC is 09:00 local at one hour east.
    clock->ms = 1'800'000'000'000;
    clock->offset = 3600;
    EXPECT_EQ(PlayerTime::TodayKey(), "2027-01-15");
    // 22:59:59 UTC is 23:59:59 local: still the 15th; one second on, the 16th.
    clock->ms = (1'800'000'000 + 14 * 3600 + 59 * 60 + 59) * 1000LL;
    EXPECT_EQ(PlayerTime::TodayKey(), "2027-01-15");
    clock->ms += 1000;
    EXPECT_EQ(PlayerTime::TodayKey(), "2027-01-16");
    // West of Greenwich the same instant is still the evening before.
    clock->offset = -8 * 3600;
    EXPECT_EQ(PlayerTime::TodayKey(), "2027-01-15");
    TimeUtility::SetClock(nullptr);
}
