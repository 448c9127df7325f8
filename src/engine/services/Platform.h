#pragma once
// What the game needs from the machine it runs on. The window build and the driver each supply
// one; no game code reads the system clock, the locale or a random seed any other way.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/services/AudioDevice.h"
#include "engine/world/Image.h"
#include "engine/world/Input.h"
#include "engine/world/Renderer.h"

namespace engine {

/// Wall-clock time. The driver's clock is simulated and can jump.
class IClock {
public:
    virtual ~IClock() = default;
    /// Milliseconds since the Unix epoch, UTC.
    virtual std::int64_t NowUnixMs() const = 0;
    /// Offset of local time from UTC at that moment, in seconds.
    virtual std::int32_t UtcOffsetSeconds() const = 0;
};

/// The machine's services, handed to the game when it is built.
struct Platform {
    std::shared_ptr<IClock> clock;
    std::shared_ptr<IRenderer> renderer;    // null when nothing is drawn
    std::shared_ptr<IAudioDevice> audio;    // null when nothing is heard
    std::shared_ptr<IImageDecoder> images;  // reads the baked atlas pages
    std::string locale = "en-US";           // culture name, e.g. "zh-CN"
    std::uint64_t seed = 1;                 // seeds the game's shared random source
    std::filesystem::path dataFolder;       // saves, settings, logs
    std::filesystem::path assetFolder;      // baked assets
    /// Opens an address in the system browser; null where there is none (the driver logs it).
    std::function<void(const std::string& url)> openUrl;
};

}  // namespace engine
