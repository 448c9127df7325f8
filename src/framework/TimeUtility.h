#pragma once
// Unix-second stamps from the game's clock, day and week questions about them, and countdown texts.

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/Localization.h"
#include "engine/services/Platform.h"

namespace Varnok {

/// A calendar date, proleptic Gregorian.
struct CivilDate {
    int year = 1970, month = 1, day = 1;
    friend auto operator<=>(const CivilDate&, const CivilDate&) = default;
};

/// Whether a date-time is a UTC or a local clock reading; Unspecified counts as local.
enum class DateTimeKind { Unspecified, Utc, Local };

/// A clock reading on a calendar date.
struct DateTime {
    CivilDate date;
    int hour = 0, minute = 0, second = 0, millisecond = 0;
    DateTimeKind kind = DateTimeKind::Unspecified;
};

/// Whole days and the hours, minutes and seconds left over; every part has the duration's sign.
struct DurationParts {
    std::int64_t days = 0;
    int hours = 0, minutes = 0, seconds = 0;
    static DurationParts Of(std::int64_t totalSeconds);
};

/// Time questions and countdown texts. Now is read from the clock the game hands over at start,
/// never from the system; local time is UTC plus the clock's current offset.
class TimeUtility {
public:
    /// The language of the countdown texts; English until GetCurrentLanguage() is called.
    static inline engine::Language currentLanguage = engine::Language::English;

    static void SetClock(std::shared_ptr<const engine::IClock> clock);
    static const engine::IClock* Clock();

    static std::int64_t GetCurrentTimeStamp();
    static std::int64_t GetCurrentLocalTimeStamp();
    /// Unix seconds of today's local midnight.
    static std::int64_t GetCurrentTimeStampForLocalFirstDate();
    /// Today's local midnight, or with `firstDay` the local midnight of this week's Monday.
    static std::int64_t GetCurrentTimeStampForLocalDate(bool firstDay);
    /// Whole seconds from the epoch to the date-time taken as UTC, cut toward zero.
    static std::int64_t ConvertDateTimeToTimestamp(const DateTime& dateTime);
    /// The distinct UTC dates of the stamps, in order of first appearance.
    static std::vector<CivilDate> ConvertTimeStampListToUniqueDateList(const std::vector<std::int64_t>& timestamps);
    /// Whether the stamp falls on today's local date.
    static bool CheckWithinToday(std::int64_t timeStamp);
    /// Whether the stamp, read as a UTC clock time, lies in this local week from Sunday 00:00.
    static bool CheckWithinThisWeek(std::int64_t timeStamp);
    /// To the next local midnight (period 1) or to the Sunday 00:00 ending this week (period 7);
    /// any other period throws std::invalid_argument.
    static std::chrono::seconds CalRemainTimeForPeriod(int period);
    /// From now to 23:59:59 of today's local date.
    static std::chrono::seconds GetToNextDayRemainingTime();

    /// The largest non-zero unit and the one below it: "1D:1H", "59S"; Chinese for language 40.
    static std::string ChangeSecondsToShort(std::int64_t seconds);
    /// Up to `step` units in the current language; other languages than English and Chinese
    /// give the empty text.
    static std::string ChangeSeconds2CommonStr(std::int64_t seconds, int step);
    /// "1h 1m": leading zero units skipped, then `step` units, zeros included.
    static std::string GetEnTime(std::int64_t seconds, int step);
    static std::string GetCnTime(std::int64_t seconds, int step);
    static std::string ChangeSecondsToDHMS(std::int64_t seconds);
    static std::string ChangeSecondsToMS(std::int64_t seconds);
    /// The countdown "hh:mm:ss", such as "01:01:01"; whole days are not shown.
    static std::string FormatDownTime(std::int64_t seconds);
    /// "mm:ss", such as "01:01", of minutes and seconds.
    static std::string FormatDownTime2(std::int64_t seconds);
    /// "hh:mm", such as "01:01", of hours and minutes.
    static std::string FormatDownTimeHM(std::int64_t seconds);
    /// Copies the localisation's current language into currentLanguage.
    static void GetCurrentLanguage();
    static void GetCurrentLanguage(const engine::Dictionary& localization);

private:
    static inline std::shared_ptr<const engine::IClock> clock_;
};

/// Days from 1970-01-01 to the date, and back.
std::int64_t DaysFromCivil(const CivilDate& date);
CivilDate CivilFromDays(std::int64_t days);

}  // namespace Varnok
