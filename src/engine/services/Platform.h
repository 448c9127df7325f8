#pragma once
// What the game needs from the machine it runs on. The window build and the driver each supply
// one; no game code reads the system clock, the locale or a random seed any other way.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/world/DrawList.h"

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

/// Draws a frame's DrawList and owns textures.
class IRenderer {
public:
    virtual ~IRenderer() = default;
    /// Creates a texture from straight RGBA8 pixels, rows top to bottom.
    virtual TextureId CreateTexture(int width, int height, const std::uint8_t* rgba) = 0;
    virtual void UpdateTexture(TextureId texture, int x, int y, int width, int height, const std::uint8_t* rgba) = 0;
    virtual void DestroyTexture(TextureId texture) = 0;
    /// Output size in pixels.
    virtual Vec2 OutputSize() const = 0;
    virtual void Render(const DrawList& list, Color clear) = 0;
    /// The last rendered frame as RGBA8 rows, top to bottom; empty when not supported.
    virtual std::vector<std::uint8_t> ReadPixels(int& width, int& height) = 0;
    virtual std::size_t TextureBytes() const = 0;
};

enum class PointerPhase { Down, Move, Up, Cancel };

/// One input happening, in output pixels with y down, as the window or the driver reports it.
struct InputEvent {
    enum class Kind { Pointer, Wheel, Text, Key, Resize, Quit, Minimised, Restored } kind = Kind::Pointer;
    PointerPhase phase = PointerPhase::Down;
    int pointer = 0;  // finger or mouse button index
    Vec2 position;
    float wheel = 0;       // notches, positive away from the user
    std::string text;      // typed text, or the key name for Key
    bool pressed = false;  // for Key
};

/// The machine's services, handed to the game when it is built.
struct Platform {
    std::shared_ptr<IClock> clock;
    std::shared_ptr<IRenderer> renderer;  // null when nothing is drawn
    std::string locale = "en-US";         // culture name, e.g. "zh-CN"
    std::uint64_t seed = 1;               // seeds the game's shared random source
    std::filesystem::path dataFolder;     // saves, settings, logs
    std::filesystem::path assetFolder;    // baked assets
};

}  // namespace engine
