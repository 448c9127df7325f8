// A busy stage: 400 animated cats over a large tile map, updated and drawn as the game does it.
// Reports the update time and the draw-list time per frame, and the draw calls of a frame.

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>

#include "BenchRig.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/world/Camera.h"
#include "engine/world/DrawList.h"
#include "engine/world/SceneRenderer.h"
#include "engine/world/TileLayer.h"

extern std::atomic<long> allocations;

namespace {

engine::Sprite AtlasPart(float x, float y, float w, float h) {
    engine::Sprite s;
    s.texture = 1;  // one atlas page for cats and ground, as the baked scene atlases give
    s.region = {x, y, w, h};
    s.textureSize = {2048, 2048};
    s.size = {w, h};
    return s;
}

struct BusyStage {
    engine::Node root{"stage"};
    engine::Camera camera;
    engine::SceneRenderer renderer;
    engine::DrawList list;
    engine::Sprite part = AtlasPart(400, 0, 40, 40);
    long events = 0;

    BusyStage() {
        camera.SetOutputSize({750, 1560});
        camera.SetHalfHeight(14);  // the farthest zoom: the whole crowd is in view
        auto& ground = root.AddChild("ground").Add<engine::TileLayer>();
        ground.sortingLayer = -1;
        engine::Sprite tile = AtlasPart(0, 0, 200, 100);
        for (int x = -40; x < 40; ++x)
            for (int y = -40; y < 40; ++y) ground.SetTile({x, y}, tile);
        auto rig = bench::CatRig();
        for (int i = 0; i < 400; ++i) {
            engine::Node& cat = root.AddChild("cat");
            const int column = i % 20, row = i / 20;
            cat.SetPosition(engine::Vec3{float(column) * 0.9f - 9, float(row) * 1.2f - 12, 0});
            auto& skeleton = cat.Add<engine::SkeletonRenderer>(rig, [this](std::string_view) { return &part; });
            skeleton.State().listeners.event = [this](engine::TrackEntry&, const engine::EventData&) { ++events; };
            skeleton.State().SetAnimation(0, "work", true)->SetAnimationTime(0.013f * float(i % 37));
        }
        root.UpdateTree(0);
    }
};

void StageFrame(benchmark::State& state) {
    BusyStage stage;
    double updateMs = 0, drawMs = 0;
    long frames = 0, allocs = 0;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        long before = allocations.load();
        auto t0 = Clock::now();
        stage.root.UpdateTree(1.0f / 60);
        auto t1 = Clock::now();
        stage.list.Clear();
        stage.renderer.Draw(stage.root, stage.camera, stage.list);
        auto t2 = Clock::now();
        allocs += allocations.load() - before;
        updateMs += std::chrono::duration<double, std::milli>(t1 - t0).count();
        drawMs += std::chrono::duration<double, std::milli>(t2 - t1).count();
        ++frames;
    }
    benchmark::DoNotOptimize(stage.events);
    state.counters["update_ms"] = updateMs / double(frames);
    state.counters["draw_list_ms"] = drawMs / double(frames);
    state.counters["draw_calls"] = double(stage.list.commands.size());
    state.counters["allocs_per_frame"] = double(allocs) / double(frames);
}
BENCHMARK(StageFrame)->Unit(benchmark::kMillisecond);

}  // namespace
