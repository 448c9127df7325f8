// The late game: a player's save on the last coast with everything built, open and automated, run
// as the window runs it (update, then draw, 60 frames a second). These are the figures the game is
// held to; each benchmark reports its own as counters:
//   LateGameLaunch     launch_to_first_frame_ms, launch_to_stage_ms (the loading bar's fixed time included,
//                      its frames stepped by the wall time they took, as in the window)
//   LateGameFrame      update_p99_ms, draw_list_ms and draw_calls at the farthest zoom,
//                      allocs_per_frame, texture_mb, save_ms (one save of the record); and
//                      update_p99_cpu_ms, the same percentile in this thread's processor time
//   LateGameDrawList   the draw list alone at the farthest zoom, once an iteration: its CPU column
//                      is the processor time of one, which a busy machine changes far less than
//                      the wall time
//   LateGameSave       one save of the record on the main thread an iteration (each written out
//                      before the next): its Time and CPU columns are the save's share of the main thread
//   LateGameHour       wall_s for one game hour updated without drawing, and rss_mb after each
//                      of eight game hours (peak_rss_mb, rss_growth_mb)
// Run: build/release/bin/varnok-bench --benchmark_filter=LateGame

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/Game.h"
#include "app/Launch.h"
#include "engine/platform/NullAudioDevice.h"
#include "engine/platform/SdlImageDecoder.h"
#include "engine/platform/SdlRenderer.h"
#include "engine/services/SaveStore.h"
#include "framework/DataComponent.h"
#include "framework/GameEntry.h"
#include "player/DataPlayer.h"

extern std::atomic<long> allocations;

namespace {

namespace fs = std::filesystem;
using WallClock = std::chrono::steady_clock;
constexpr double kFrame = 1.0 / 60;

/// A clock that the benchmark moves on with every frame, so that the game's countdowns run.
class SteppedClock : public engine::IClock {
public:
    std::int64_t NowUnixMs() const override { return nowMs; }
    std::int32_t UtcOffsetSeconds() const override { return 0; }
    std::int64_t nowMs = 1780304400000;
};

double Ms(WallClock::time_point from, WallClock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

/// The processor time of this thread so far, in ms: unlike the wall time, it leaves out the time
/// that other programs had the processor.
double ThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

/// The resident and peak resident memory of this process in MB.
std::pair<double, double> MemoryMb() {
    std::ifstream status("/proc/self/status");
    std::string key;
    double rss = 0, peak = 0;
    while (status >> key) {
        if (key == "VmRSS:") status >> rss;
        if (key == "VmHWM:") status >> peak;
    }
    return {rss / 1024, peak / 1024};
}

/// A data folder holding the late save, with the consent given as on a device that was played on.
class LateFolder {
public:
    LateFolder() {
        path = fs::temp_directory_path() / ("varnok-bench-late-" + std::to_string(::getpid()));
        fs::remove_all(path);
        fs::create_directories(path);
        fs::copy_file(fs::path(VARNOK_SOURCE_DIR) / "tests/saves/late.json", path / "save.json");
        std::ofstream(path / "settings.json") << R"({"first_session": 1, "Agreement": true})";
    }
    ~LateFolder() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    fs::path path;
};

struct LateGame {
    LateFolder folder;
    std::shared_ptr<SteppedClock> clock = std::make_shared<SteppedClock>();
    std::unique_ptr<Varnok::Game> game;
    std::string error;
    double firstFrameMs = 0, stageMs = 0;

    LateGame() {
        engine::Platform platform;
        platform.clock = clock;
        platform.renderer = engine::SdlRenderer::Headless(750, 1560, error);
        if (!platform.renderer) return;
        platform.audio = std::make_shared<engine::NullAudioDevice>();
        platform.images = std::make_shared<engine::SdlImageDecoder>();
        platform.dataFolder = folder.path;
        platform.assetFolder = Varnok::DefaultAssetFolder();
        auto started = WallClock::now();
        game = std::make_unique<Varnok::Game>(platform, Varnok::GameOptions{"en", false});
        if (game->ExitCode() != 0) {
            error = game->ExitMessage();
            game.reset();
            return;
        }
        Frame(true);
        auto last = WallClock::now();
        firstFrameMs = Ms(started, last);
        // Up to the stage, each frame moves the game on by the time it took, as the window's frame
        // pacer does (at least one frame's time, at most a quarter of a second): the loading bar's
        // fixed time is wall time there, however long its frames take to draw.
        for (double gameSeconds = 0; !game->InLevel();) {
            if (gameSeconds > 60) {
                error = "the stage was not up within a minute of game time";
                game.reset();
                return;
            }
            auto now = WallClock::now();
            double step = std::clamp(Ms(last, now) / 1000, kFrame, 0.25);
            last = now;
            gameSeconds += step;
            game->Update(step);
            game->Draw();
            clock->nowMs += std::int64_t(step * 1000);
        }
        stageMs = Ms(started, WallClock::now());
        // The loading screen closes a moment after the stage is entered.
        for (int i = 0; i < 120; ++i) Frame(true);
    }

    void Frame(bool draw) {
        game->Update(kFrame);
        if (draw) game->Draw();
        clock->nowMs += 1000 / 60;
    }

    /// Turns the wheel over the middle of the stage as far out as the camera goes.
    void ZoomOut() {
        engine::InputEvent event;
        event.kind = engine::InputEvent::Kind::Wheel;
        event.wheel = -40;
        event.position = {375, 780};
        game->HandleInput(event);
        for (int i = 0; i < 60; ++i) Frame(true);
    }
};

/// A late game up in its stage, or none, with the benchmark marked skipped for the reason.
std::unique_ptr<LateGame> StartOrSkip(benchmark::State& state) {
    auto late = std::make_unique<LateGame>();
    if (late->game) return late;
    state.SkipWithError(late->error.c_str());
    return nullptr;
}

void LateGameLaunch(benchmark::State& state) {
    double first = 0, stage = 0;
    long runs = 0;
    for (auto _ : state) {
        auto late = StartOrSkip(state);
        if (!late) return;
        first += late->firstFrameMs;
        stage += late->stageMs;
        ++runs;
    }
    state.counters["launch_to_first_frame_ms"] = first / double(runs);
    state.counters["launch_to_stage_ms"] = stage / double(runs);
}
BENCHMARK(LateGameLaunch)->Iterations(3)->Unit(benchmark::kMillisecond);

void LateGameFrame(benchmark::State& state) {
    auto late = StartOrSkip(state);
    if (!late) return;
    late->ZoomOut();
    std::vector<double> updates, updatesCpu;
    double drawList = 0;
    long allocs = 0, frames = 0;
    for (auto _ : state) {
        long before = allocations.load();
        double cpu0 = ThreadCpuMs();
        auto t0 = WallClock::now();
        late->game->Update(kFrame);
        auto t1 = WallClock::now();
        double cpu1 = ThreadCpuMs();
        late->game->Draw();
        allocs += allocations.load() - before;
        late->clock->nowMs += 1000 / 60;
        updates.push_back(Ms(t0, t1));
        updatesCpu.push_back(cpu1 - cpu0);
        drawList += late->game->LastFrame().drawListMs;
        ++frames;
    }
    auto p99 = [](std::vector<double>& values) {
        std::sort(values.begin(), values.end());
        return values[std::size_t(double(values.size() - 1) * 0.99)];
    };
    state.counters["update_p99_ms"] = p99(updates);
    state.counters["update_p99_cpu_ms"] = p99(updatesCpu);
    state.counters["draw_list_ms"] = drawList / double(frames);
    state.counters["draw_calls"] = double(late->game->LastFrame().drawCalls);
    state.counters["allocs_per_frame"] = double(allocs) / double(frames);
    state.counters["texture_mb"] = double(late->game->LastFrame().textureBytes) / (1024.0 * 1024.0);
    // One save of the whole record, as the autosave does it on the main thread.
    Varnok::DataComponent* data = Varnok::GameEntry::Data();
    if (data && data->Has<Varnok::DataPlayer>()) {
        auto t0 = WallClock::now();
        data->Get<Varnok::DataPlayer>().SaveData();
        state.counters["save_ms"] = Ms(t0, WallClock::now());
    }
}
BENCHMARK(LateGameFrame)->Iterations(1800)->Unit(benchmark::kMillisecond);

void LateGameDrawList(benchmark::State& state) {
    auto late = StartOrSkip(state);
    if (!late) return;
    late->ZoomOut();
    for (auto _ : state) late->game->BuildFrame();
}
BENCHMARK(LateGameDrawList)->Iterations(600)->Unit(benchmark::kMillisecond);

void LateGameSave(benchmark::State& state) {
    auto late = StartOrSkip(state);
    if (!late) return;
    Varnok::DataComponent* data = Varnok::GameEntry::Data();
    if (!data || !data->Has<Varnok::DataPlayer>() || !data->Get<Varnok::DataPlayer>().GetSaveStore()) {
        state.SkipWithError("the game has no player record to save");
        return;
    }
    auto& player = data->Get<Varnok::DataPlayer>();
    for (auto _ : state) {
        player.SaveData();
        state.PauseTiming();
        player.GetSaveStore()->Flush();  // the writer's time is its own thread's, not the frame's
        state.ResumeTiming();
    }
}
BENCHMARK(LateGameSave)->Iterations(60)->Unit(benchmark::kMillisecond);

void LateGameHours(benchmark::State& state) {
    auto late = StartOrSkip(state);
    if (!late) return;
    const int hours = int(state.range(0));
    for (auto _ : state) {
        double firstHour = 0, startRss = MemoryMb().first, lastRss = startRss;
        for (int hour = 0; hour < hours; ++hour) {
            auto t0 = WallClock::now();
            for (int i = 0; i < 3600 * 60; ++i) late->Frame(false);
            if (hour == 0) firstHour = Ms(t0, WallClock::now()) / 1000;
            late->game->Draw();
            lastRss = MemoryMb().first;
            state.counters["rss_mb_hour_" + std::to_string(hour + 1)] = lastRss;
        }
        state.counters["wall_s_first_hour"] = firstHour;
        state.counters["rss_growth_mb"] = lastRss - startRss;
        state.counters["peak_rss_mb"] = MemoryMb().second;
    }
}
BENCHMARK(LateGameHours)->Arg(8)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
