/*
 * Reads the system's wall clock and the local zone's current offset from UTC.
 */
#include "engine/platform/SystemClock.h"

#include <chrono>
#include <ctime>

namespace engine {

std::int64_t SystemClock::NowUnixMs() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::int32_t SystemClock::UtcOffsetSeconds() const {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    if (!localtime_r(&now, &local)) return 0;
    // tm_gmtoff is positive east of UTC and includes daylight saving time: 3600 for UTC+1.
    return std::int32_t(local.tm_gmtoff);
}

}  // namespace engine
