#pragma once
// The machine's real clock.

#include "engine/services/Platform.h"

namespace engine {

/// Wall-clock time and the local time zone's offset; the only code that reads the real clock.
class SystemClock : public IClock {
public:
    std::int64_t NowUnixMs() const override;
    std::int32_t UtcOffsetSeconds() const override;
};

}  // namespace engine
