#pragma once
// What the whole-game tests share: a fixed clock and a headless platform on a scratch data folder.

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "TestPaths.h"
#include "app/Game.h"
#include "engine/platform/NullAudioDevice.h"
#include "engine/services/Platform.h"

namespace gametest {

/// 2026-06-01 09:00 UTC, the driver's start, standing still.
class FixedClock : public engine::IClock {
public:
    std::int64_t NowUnixMs() const override { return 1780304400000; }
    std::int32_t UtcOffsetSeconds() const override { return 0; }
};

/// A data folder of this test process's own, since ctest runs test processes side by side;
/// removed when the folder object goes.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& name)
        : path_(varnok::test::BinaryDir() / name / std::to_string(::getpid())) {}
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

/// A platform without output on the baked assets of this build; the caller adds a renderer if it draws.
inline engine::Platform HeadlessPlatform(const std::filesystem::path& dataFolder) {
    engine::Platform platform;
    platform.clock = std::make_shared<FixedClock>();
    platform.audio = std::make_shared<engine::NullAudioDevice>();
    platform.dataFolder = dataFolder;
    platform.assetFolder = varnok::test::BinaryDir() / "data";
    return platform;
}

/// Runs frames until no start-up screen covers the interface: the loading screen stays over the
/// stage for a moment after it is up and takes the taps meant for the screens below it, so a test
/// that taps waits for it to go, as a player does. False after `seconds` of game time.
inline bool RunUntilUncovered(Varnok::Game& game, double seconds = 5) {
    for (int i = 0; i < int(seconds * 60) && game.StartupScreenShown(); ++i) game.Update(1.0 / 60);
    return !game.StartupScreenShown();
}

}  // namespace gametest
