// The showcase game left alone, updated and drawn every frame as the window does it. An idle
// frame should allocate nothing; the counter shows whether it does.

#include <benchmark/benchmark.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

#include "app/Game.h"
#include "app/Launch.h"
#include "engine/platform/NullAudioDevice.h"
#include "engine/platform/SdlImageDecoder.h"
#include "engine/platform/SdlRenderer.h"

extern std::atomic<long> allocations;

namespace {

class FixedClock : public engine::IClock {
public:
    std::int64_t NowUnixMs() const override { return 1780304400000; }
    std::int32_t UtcOffsetSeconds() const override { return 0; }
};

void IdleGameFrame(benchmark::State& state) {
    namespace fs = std::filesystem;
    std::string error;
    engine::Platform platform;
    platform.clock = std::make_shared<FixedClock>();
    platform.renderer = engine::SdlRenderer::Headless(750, 1560, error);
    if (!platform.renderer) {
        state.SkipWithError(error.c_str());
        return;
    }
    platform.audio = std::make_shared<engine::NullAudioDevice>();
    platform.images = std::make_shared<engine::SdlImageDecoder>();
    fs::path data = fs::temp_directory_path() / "varnok-bench-idle";
    fs::create_directories(data);
    platform.dataFolder = data;
    platform.assetFolder = Varnok::DefaultAssetFolder();
    {
        Varnok::Game game(platform, Varnok::GameOptions{"en", false});
        // A few seconds first, so that the first frames' caches are warm.
        for (int i = 0; i < 120; ++i) {
            game.Update(1.0 / 60);
            game.Draw();
        }
        long allocs = 0, frames = 0;
        for (auto _ : state) {
            long before = allocations.load();
            game.Update(1.0 / 60);
            game.Draw();
            allocs += allocations.load() - before;
            ++frames;
        }
        state.counters["allocs_per_frame"] = double(allocs) / double(frames);
    }
    fs::remove_all(data);
}
BENCHMARK(IdleGameFrame)->Iterations(300)->Unit(benchmark::kMillisecond);

}  // namespace
