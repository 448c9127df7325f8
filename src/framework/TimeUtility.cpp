/*
 * Reads the time from the clock handed to SetClock and derives day and week bounds, calendar dates
 * and countdown texts from it. Unix seconds plus the clock's UTC offset give a local reading,
 * which is cut into whole days since 1970-01-01 for the calendar work. Until a clock is set, time
 * and offset both read as 0. Some texts follow currentLanguage, which GetCurrentLanguage has to
 * store beforehand.
 */
#include "framework/TimeUtility.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "engine/core/Log.h"
#include "framework/GameEntry.h"

namespace Varnok {

namespace {

constexpr std::int64_t kDay = 86'400;

// Rounds down where plain division cuts toward zero: -1 second divided by a day gives day -1, not
// day 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

std::int32_t UtcOffset() {
    const engine::IClock* clock = TimeUtility::Clock();
    return clock ? clock->UtcOffsetSeconds() : 0;
}

// Now as a local clock reading counted in seconds from the epoch.
std::int64_t LocalNow() {
    return TimeUtility::GetCurrentTimeStamp() + UtcOffset();
}
std::int64_t LocalDays() {
    return FloorDiv(LocalNow(), kDay);
}
// 1970-01-01 was a Thursday.
int WeekdayFromMonday(std::int64_t days) {
    // Monday is 0, so day 0 gives 3. The added 7 keeps days before 1970 in range: day -4 gives -1,
    // then 6, a Sunday.
    return int(((days + 3) % 7 + 7) % 7);
}
int WeekdayFromSunday(std::int64_t days) {
    return int(((days + 4) % 7 + 7) % 7);
}

struct UnitNames {
    const char* zero;
    const char* letters[4];
};
constexpr UnitNames kEnglishUnits{"0s", {"d", "h", "m", "s"}};
constexpr UnitNames kChineseUnits{"0秒", {"天", "时", "分", "秒"}};

// Writes up to `step` units, starting at the largest non-zero one; after that zeros are written
// too. 3605 seconds give "1h 0m 5s" with step 3 and "1h 0m" with step 2.
std::string CountdownText(std::int64_t seconds, int step, const UnitNames& names) {
    if (seconds <= 0) return names.zero;
    DurationParts parts = DurationParts::Of(seconds);
    const std::int64_t values[4] = {parts.days, parts.hours, parts.minutes, parts.seconds};
    std::string text;
    const char* separator = "";
    bool written = false;
    for (int i = 0; i < 4; ++i) {
        if (values[i] > 0 || written) {
            text += fmt::format("{0}{1}{2}", separator, values[i], names.letters[i]);
            separator = " ";
            written = true;
            --step;
        }
        // Tested after skipped units as well, so a step of 0 or less gives the days alone, or an
        // empty text when there are none.
        if (step < 1) break;
    }
    return text;
}

std::string TwoDigits(std::int64_t value) {
    // Parts of a negative duration are negative; the sign is dropped, so -5 reads "05".
    return fmt::format("{:02}", std::llabs(value));
}

}  // namespace

// 93784 seconds split into 1 day, 2 hours, 3 minutes and 4 seconds.
DurationParts DurationParts::Of(std::int64_t totalSeconds) {
    DurationParts parts;
    parts.days = totalSeconds / kDay;
    parts.hours = int(totalSeconds / 3600 % 24);
    parts.minutes = int(totalSeconds / 60 % 60);
    parts.seconds = int(totalSeconds % 60);
    return parts;
}

// Years are counted from 1 March, which puts the leap day last, so January and February belong to
// the year before. An era is 400 years or 146097 days, and 719468 moves day 0 to 1970-01-01. That
// date has y = 1969, era 4, yearOfEra 369, dayOfYear 306 and dayOfEra 135080; 584388 + 135080 -
// 719468 gives 0.
std::int64_t DaysFromCivil(const CivilDate& date) {
    std::int64_t y = date.year - (date.month <= 2);
    std::int64_t era = FloorDiv(y, 400);
    std::int64_t yearOfEra = y - era * 400;
    std::int64_t dayOfYear = (153 * (date.month + (date.month > 2 ? -3 : 9)) + 2) / 5 + date.day - 1;
    std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146'097 + dayOfEra - 719'468;
}

CivilDate CivilFromDays(std::int64_t days) {
    days += 719'468;
    std::int64_t era = FloorDiv(days, 146'097);
    std::int64_t dayOfEra = days - era * 146'097;
    // The corrections take out the leap days before dividing by 365. On the era's last day,
    // 146096, they leave 145999 and so year 399; without the last term it would be year 400,
    // outside the era.
    std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36'524 - dayOfEra / 146'096) / 365;
    std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    std::int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
    int day = int(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    // Shifted month 0 is March, so 10 and 11 are January and February, for which the year below is
    // raised by one.
    int month = int(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    return {int(yearOfEra + era * 400 + (month <= 2)), month, day};
}

void TimeUtility::SetClock(std::shared_ptr<const engine::IClock> clock) {
    clock_ = std::move(clock);
}

const engine::IClock* TimeUtility::Clock() {
    return clock_.get();
}

std::int64_t TimeUtility::GetCurrentTimeStamp() {
    if (!clock_) {
        engine::Log::Error("TimeUtility: no clock has been handed over; reading the time as 0");
        return 0;
    }
    return FloorDiv(clock_->NowUnixMs(), 1000);
}

// The same Unix seconds as GetCurrentTimeStamp; no offset is added.
std::int64_t TimeUtility::GetCurrentLocalTimeStamp() {
    return GetCurrentTimeStamp();
}

std::int64_t TimeUtility::GetCurrentTimeStampForLocalFirstDate() {
    return GetCurrentTimeStampForLocalDate(false);
}

std::int64_t TimeUtility::GetCurrentTimeStampForLocalDate(bool firstDay) {
    std::int64_t days = LocalDays();
    // The week starts on Monday here, but on Sunday in CheckWithinThisWeek and
    // CalRemainTimeForPeriod.
    if (firstDay) days -= WeekdayFromMonday(days);
    // Taking the offset off turns the local midnight back into a Unix stamp: day 0 at an offset of
    // 28800 gives -28800.
    return days * kDay - UtcOffset();
}

std::int64_t TimeUtility::ConvertDateTimeToTimestamp(const DateTime& dateTime) {
    std::int64_t clockSeconds =
        DaysFromCivil(dateTime.date) * kDay + dateTime.hour * 3600 + dateTime.minute * 60 + dateTime.second;
    if (dateTime.kind != DateTimeKind::Utc) clockSeconds -= UtcOffset();
    return (clockSeconds * 1000 + dateTime.millisecond) / 1000;  // cut toward zero, as the ms require
}

std::vector<CivilDate> TimeUtility::ConvertTimeStampListToUniqueDateList(const std::vector<std::int64_t>& timestamps) {
    std::vector<CivilDate> dates;
    for (std::int64_t stamp : timestamps) {
        // Dates are those of UTC, without the local offset, and keep the order of their first
        // appearance.
        CivilDate date = CivilFromDays(FloorDiv(stamp, kDay));
        if (std::find(dates.begin(), dates.end(), date) == dates.end()) dates.push_back(date);
    }
    return dates;
}

bool TimeUtility::CheckWithinToday(std::int64_t timeStamp) {
    std::int64_t midnight = GetCurrentTimeStampForLocalFirstDate();
    return timeStamp >= midnight && timeStamp < midnight + kDay;
}

bool TimeUtility::CheckWithinThisWeek(std::int64_t timeStamp) {
    // Both sides are clock readings: the stamp's UTC one against this week's local Sunday.
    std::int64_t days = LocalDays();
    std::int64_t sunday = (days - WeekdayFromSunday(days)) * kDay;
    return timeStamp >= sunday && timeStamp < sunday + 7 * kDay;
}

std::chrono::seconds TimeUtility::CalRemainTimeForPeriod(int period) {
    std::int64_t days = LocalDays();
    if (period == 1) return std::chrono::seconds((days + 1) * kDay - LocalNow());
    // On a Sunday this counts to the next Sunday, so the result is above 0 and at most seven days.
    if (period == 7) return std::chrono::seconds((days - WeekdayFromSunday(days) + 7) * kDay - LocalNow());
    throw std::invalid_argument("不支持的周期参数");
}

std::chrono::seconds TimeUtility::GetToNextDayRemainingTime() {
    // Counts to the last second of the day, one less than period 1 above: 43199 at local noon, not
    // 43200.
    return std::chrono::seconds(LocalDays() * kDay + kDay - 1 - LocalNow());
}

std::string TimeUtility::ChangeSecondsToShort(std::int64_t seconds) {
    DurationParts p = DurationParts::Of(seconds);
    // The two largest units are shown, so 3725 seconds read "1H:2M". A format chosen at run time
    // needs fmt::runtime, as fmt otherwise checks it while compiling.
    bool chinese = currentLanguage == engine::Language::ChineseSimplified;
    if (p.days > 0) return fmt::format(fmt::runtime(chinese ? "{0}天:{1}小时" : "{0}D:{1}H"), p.days, p.hours);
    if (p.hours > 0) return fmt::format(fmt::runtime(chinese ? "{0}小时:{1}分" : "{0}H:{1}M"), p.hours, p.minutes);
    if (p.minutes > 0) return fmt::format(fmt::runtime(chinese ? "{0}分:{1}秒" : "{0}M:{1}S"), p.minutes, p.seconds);
    return fmt::format(fmt::runtime(chinese ? "{0}秒" : "{0}S"), p.seconds);
}

std::string TimeUtility::ChangeSeconds2CommonStr(std::int64_t seconds, int step) {
    if (currentLanguage == engine::Language::ChineseSimplified) return GetCnTime(seconds, step);
    if (currentLanguage == engine::Language::English) return GetEnTime(seconds, step);
    return {};
}

std::string TimeUtility::GetEnTime(std::int64_t seconds, int step) {
    return CountdownText(seconds, step, kEnglishUnits);
}

std::string TimeUtility::GetCnTime(std::int64_t seconds, int step) {
    return CountdownText(seconds, step, kChineseUnits);
}

std::string TimeUtility::ChangeSecondsToDHMS(std::int64_t seconds) {
    DurationParts p = DurationParts::Of(seconds);
    return fmt::format("{0}D : {1}H : {2}M : {3}S", p.days, p.hours, p.minutes, p.seconds);
}

std::string TimeUtility::ChangeSecondsToMS(std::int64_t seconds) {
    DurationParts p = DurationParts::Of(seconds);
    // Whole hours are not part of this text: 3605 seconds read "5S".
    if (p.minutes == 0) return fmt::format("{0}S", p.seconds);
    return fmt::format("{0}M : {1}S", p.minutes, p.seconds);
}

std::string TimeUtility::FormatDownTime(std::int64_t seconds) {
    // Whole days are left out, so 90000 seconds, or 25 hours, read "01:00:00".
    DurationParts p = DurationParts::Of(seconds);
    return TwoDigits(p.hours) + ":" + TwoDigits(p.minutes) + ":" + TwoDigits(p.seconds);
}

std::string TimeUtility::FormatDownTime2(std::int64_t seconds) {
    DurationParts p = DurationParts::Of(seconds);
    return TwoDigits(p.minutes) + ":" + TwoDigits(p.seconds);
}

std::string TimeUtility::FormatDownTimeHM(std::int64_t seconds) {
    DurationParts p = DurationParts::Of(seconds);
    return TwoDigits(p.hours) + ":" + TwoDigits(p.minutes);
}

void TimeUtility::GetCurrentLanguage() {
    // Without a localization the stored language stays as it was.
    if (const engine::Dictionary* localization = GameEntry::Localization()) GetCurrentLanguage(*localization);
}

void TimeUtility::GetCurrentLanguage(const engine::Dictionary& localization) {
    currentLanguage = localization.CurrentLanguage();
}

}  // namespace Varnok
