/*
 * Checks the calendar, countdown and text helpers of TimeUtility against a clock whose instant and
 * UTC offset the test chooses. The fixture installs one clock object, SetNow changes that same
 * object, and the static calls then read the new moment, so SetNow has to run before the calls
 * that depend on it. The formatting tests leave the clock alone and vary
 * TimeUtility::currentLanguage instead. Clock and language are static state shared between tests,
 * so TearDown replaces the clock with null and sets the language to English.
 */
#include "framework/TimeUtility.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace Varnok {
namespace {

class FixedClock : public engine::IClock {
public:
    std::int64_t nowMs = 0;
    // Seconds added to UTC to get local time: 28800 for eight hours ahead, negative for zones
    // behind UTC.
    std::int32_t offset = 0;
    std::int64_t NowUnixMs() const override { return nowMs; }
    std::int32_t UtcOffsetSeconds() const override { return offset; }
};

class TimeUtilityTest : public ::testing::Test {
protected:
    // The utility reads the same object the fixture keeps, so later writes through clock_ take
    // effect without another SetClock.
    void SetUp() override { TimeUtility::SetClock(clock_); }
    void TearDown() override {
        TimeUtility::SetClock(nullptr);
        // The language is static, so a value set by one test would otherwise reach the next.
        TimeUtility::currentLanguage = engine::Language::English;
    }
    // ms adds part of a second to test rounding: 1710325800 with ms 999 gives 1710325800999.
    void SetNow(std::int64_t unixSeconds, std::int32_t offset, int ms = 0) {
        clock_->nowMs = unixSeconds * 1000 + ms;
        clock_->offset = offset;
    }

    // 2024-03-13 10:30 UTC, a Wednesday.
    static constexpr std::int64_t kWednesdayMorningUtc = 1710325800;
    static constexpr std::int32_t kPlus8 = 8 * 3600;
    std::shared_ptr<FixedClock> clock_ = std::make_shared<FixedClock>();
};

TEST_F(TimeUtilityTest, StampsAndMidnightsComeFromTheClock) {
    SetNow(kWednesdayMorningUtc, kPlus8, 999);  // 18:30 local
    EXPECT_EQ(TimeUtility::GetCurrentTimeStamp(), kWednesdayMorningUtc);
    EXPECT_EQ(TimeUtility::GetCurrentLocalTimeStamp(), kWednesdayMorningUtc);
    EXPECT_EQ(TimeUtility::GetCurrentTimeStampForLocalFirstDate(), 1710259200);  // 03-12 16:00 UTC
    // With true the result goes back to the local Monday: Wednesday's midnight 1710259200 less two
    // days of 86400 is 1710086400.
    EXPECT_EQ(TimeUtility::GetCurrentTimeStampForLocalDate(true), 1710086400);   // Monday 03-11 local
    EXPECT_EQ(TimeUtility::CalRemainTimeForPeriod(1).count(), 5 * 3600 + 1800);
    // Period 7 ends at local Sunday 00:00: 5.5 hours are left of Wednesday, and Thursday to
    // Saturday give the three whole days.
    EXPECT_EQ(TimeUtility::CalRemainTimeForPeriod(7).count(), 3 * 86400 + 5 * 3600 + 1800);
    // This call counts the 999 ms already gone: 19800 s less 0.999 s is cut to 19799, while the
    // period countdowns above start from the whole second.
    EXPECT_EQ(TimeUtility::GetToNextDayRemainingTime().count(), 5 * 3600 + 1799);

    // Five hours behind UTC the same instant's date is still Tuesday the 12th at 21:00.
    SetNow(1710295200, -5 * 3600);  // 2024-03-13 02:00 UTC
    EXPECT_EQ(TimeUtility::GetCurrentTimeStampForLocalFirstDate(), 1710219600);
    EXPECT_EQ(TimeUtility::GetCurrentTimeStampForLocalDate(true), 1710219600 - 86400);
    EXPECT_EQ(TimeUtility::CalRemainTimeForPeriod(1).count(), 3 * 3600);
    EXPECT_EQ(TimeUtility::CalRemainTimeForPeriod(7).count(), 4 * 86400 + 3 * 3600);
    EXPECT_THROW(TimeUtility::CalRemainTimeForPeriod(3), std::invalid_argument);
}

TEST_F(TimeUtilityTest, TodayAndThisWeek) {
    SetNow(kWednesdayMorningUtc, kPlus8);
    const std::int64_t midnight = 1710259200;
    // The day is half-open and local: its first and last seconds count, the next midnight does
    // not.
    EXPECT_FALSE(TimeUtility::CheckWithinToday(midnight - 1));
    EXPECT_TRUE(TimeUtility::CheckWithinToday(midnight));
    EXPECT_TRUE(TimeUtility::CheckWithinToday(midnight + 86399));
    EXPECT_FALSE(TimeUtility::CheckWithinToday(midnight + 86400));
    // The week runs from Sunday 03-10 00:00 to Sunday 03-17 00:00 as UTC clock readings.
    EXPECT_FALSE(TimeUtility::CheckWithinThisWeek(1710028800 - 1));
    // No offset enters these bounds although the clock is at +8: 1710028800 is exactly 19792 days
    // of 86400 seconds.
    EXPECT_TRUE(TimeUtility::CheckWithinThisWeek(1710028800));
    EXPECT_TRUE(TimeUtility::CheckWithinThisWeek(1710633600 - 1));
    EXPECT_FALSE(TimeUtility::CheckWithinThisWeek(1710633600));
}

TEST_F(TimeUtilityTest, DatesAndDateTimes) {
    SetNow(kWednesdayMorningUtc, kPlus8);
    // Dates are taken in UTC and kept in order of first appearance. 0 and 3600 share a day, the
    // repeated 0 adds nothing, and -1 has to round down to the day before the epoch.
    auto dates = TimeUtility::ConvertTimeStampListToUniqueDateList({0, 3600, 86400, 0, -1});
    ASSERT_EQ(dates.size(), 3u);
    EXPECT_EQ(dates[0], (CivilDate{1970, 1, 1}));
    EXPECT_EQ(dates[1], (CivilDate{1970, 1, 2}));
    EXPECT_EQ(dates[2], (CivilDate{1969, 12, 31}));

    DateTime leapNoon{{2024, 2, 29}, 12, 0, 0, 750, DateTimeKind::Utc};
    EXPECT_EQ(TimeUtility::ConvertDateTimeToTimestamp(leapNoon), 1709208000);
    leapNoon.kind = DateTimeKind::Unspecified;  // read as local, eight hours ahead
    EXPECT_EQ(TimeUtility::ConvertDateTimeToTimestamp(leapNoon), 1709208000 - kPlus8);
    DateTime justBeforeEpoch{{1969, 12, 31}, 23, 59, 59, 500, DateTimeKind::Utc};
    EXPECT_EQ(TimeUtility::ConvertDateTimeToTimestamp(justBeforeEpoch), 0);  // -0.5 s cut toward zero

    EXPECT_EQ(DaysFromCivil({2024, 3, 13}), 19795);
    EXPECT_EQ(DaysFromCivil({1600, 2, 29}), -135081);
    EXPECT_EQ(CivilFromDays(-135081), (CivilDate{1600, 2, 29}));
}

TEST_F(TimeUtilityTest, CountdownsInUpToStepUnits) {
    // step is the number of units shown, counted from the largest non-zero one. Zeros after that
    // unit stay, so 3601 with step 3 gives "1h 0m 1s"; a step of 9 ends at seconds, and negative
    // input reads as zero.
    struct Case {
        std::int64_t seconds;
        int step;
        const char* english;
        const char* chinese;
    } cases[] = {
        {0, 2, "0s", "0秒"},
        {-5, 2, "0s", "0秒"},
        {59, 2, "59s", "59秒"},
        {60, 2, "1m 0s", "1分 0秒"},
        {3600, 2, "1h 0m", "1时 0分"},
        {3661, 2, "1h 1m", "1时 1分"},
        {86400, 2, "1d 0h", "1天 0时"},
        {90061, 3, "1d 1h 1m", "1天 1时 1分"},
        {90061, 1, "1d", "1天"},
        {90061, 9, "1d 1h 1m 1s", "1天 1时 1分 1秒"},
        {3601, 3, "1h 0m 1s", "1时 0分 1秒"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TimeUtility::GetEnTime(c.seconds, c.step), c.english) << c.seconds;
        EXPECT_EQ(TimeUtility::GetCnTime(c.seconds, c.step), c.chinese) << c.seconds;
        TimeUtility::currentLanguage = engine::Language::ChineseSimplified;
        EXPECT_EQ(TimeUtility::ChangeSeconds2CommonStr(c.seconds, c.step), c.chinese);
        TimeUtility::currentLanguage = engine::Language::English;
        EXPECT_EQ(TimeUtility::ChangeSeconds2CommonStr(c.seconds, c.step), c.english);
    }
}

TEST_F(TimeUtilityTest, ShortAndClockTexts) {
    struct Case {
        std::int64_t seconds;
        const char* english;
        const char* chinese;
        const char* downTime;
    } cases[] = {
        {90061, "1D:1H", "1天:1小时", "01:01:01"},  // days are not shown in the clock text
        {3661, "1H:1M", "1小时:1分", "01:01:01"},
        {61, "1M:1S", "1分:1秒", "00:01:01"},
        {59, "59S", "59秒", "00:00:59"},
    };
    for (const Case& c : cases) {
        // Shows at most the two largest units, so 90061 s (1 d 1 h 1 m 1 s) loses its minutes and
        // seconds.
        EXPECT_EQ(TimeUtility::ChangeSecondsToShort(c.seconds), c.english);
        EXPECT_EQ(TimeUtility::FormatDownTime(c.seconds), c.downTime);
        TimeUtility::currentLanguage = engine::Language::ChineseSimplified;
        EXPECT_EQ(TimeUtility::ChangeSecondsToShort(c.seconds), c.chinese);
        TimeUtility::currentLanguage = engine::Language::English;
    }
    // 3661 s is one hour, one minute and one second, so either pair of units would read 01:01; 59
    // shows that short times use minutes and seconds.
    EXPECT_EQ(TimeUtility::FormatDownTime2(3661), "01:01");
    EXPECT_EQ(TimeUtility::FormatDownTime2(59), "00:59");
    EXPECT_EQ(TimeUtility::FormatDownTimeHM(90061), "01:01");
    EXPECT_EQ(TimeUtility::ChangeSecondsToDHMS(90061), "1D : 1H : 1M : 1S");
    EXPECT_EQ(TimeUtility::ChangeSecondsToMS(59), "59S");
    // The hour is dropped, not carried into the minutes as 61M.
    EXPECT_EQ(TimeUtility::ChangeSecondsToMS(3661), "1M : 1S");

    // A language of neither kind: the common text is empty, the short text English.
    TimeUtility::currentLanguage = engine::Language(20);
    EXPECT_EQ(TimeUtility::ChangeSeconds2CommonStr(3661, 2), "");
    EXPECT_EQ(TimeUtility::ChangeSecondsToShort(59), "59S");
}

TEST_F(TimeUtilityTest, LanguageFollowsTheLocalisation) {
    engine::Dictionary chinese(engine::Language::ChineseSimplified);
    // Stores the dictionary's language in currentLanguage, which ChangeSeconds2CommonStr reads and
    // GetEnTime ignores.
    TimeUtility::GetCurrentLanguage(chinese);
    EXPECT_EQ(TimeUtility::currentLanguage, engine::Language::ChineseSimplified);
    EXPECT_EQ(TimeUtility::GetEnTime(61, 2), "1m 1s");
    EXPECT_EQ(TimeUtility::ChangeSeconds2CommonStr(61, 2), "1分 1秒");
}

}  // namespace
}  // namespace Varnok
