// Updating and drawing many skeletons: the per-frame cost of the animation runtime.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "BenchRig.h"
#include "engine/anim/SkeletonRenderer.h"

std::atomic<long> allocations{0};

namespace {

struct Herd {
    std::vector<std::unique_ptr<engine::SkeletonRenderer>> cats;
    engine::Sprite sprite;
    long events = 0;

    explicit Herd(int count) {
        auto data = bench::CatRig();
        sprite.size = {20, 20};
        sprite.textureSize = {64, 64};
        sprite.region = {0, 0, 20, 20};
        for (int i = 0; i < count; ++i) {
            auto cat = std::make_unique<engine::SkeletonRenderer>(data, [this](std::string_view) { return &sprite; });
            cat->State().listeners.event = [this](engine::TrackEntry&, const engine::EventData& e) {
                events += e.intValue + 1;
            };
            cat->State().SetAnimation(0, "work", true);
            cat->Advance(0.0131f * float(i % 37));  // spread the phases
            cats.push_back(std::move(cat));
        }
    }
};

void UpdateSkeletons(benchmark::State& state) {
    Herd herd(int(state.range(0)));
    long before = 0, frames = 0;
    for (auto _ : state) {
        before -= allocations.load();
        for (auto& cat : herd.cats) cat->Advance(1.0f / 60);
        before += allocations.load();
        ++frames;
    }
    benchmark::DoNotOptimize(herd.events);
    state.counters["allocs_per_frame"] = double(before) / double(frames);
}
BENCHMARK(UpdateSkeletons)->Arg(400)->Unit(benchmark::kMicrosecond);

void DrawSkeletons(benchmark::State& state) {
    Herd herd(int(state.range(0)));
    engine::DrawList list;
    for (auto _ : state) {
        list.Clear();
        for (auto& cat : herd.cats) cat->EmitAt(list, engine::Affine{});
        benchmark::DoNotOptimize(list.vertices.data());
    }
}
BENCHMARK(DrawSkeletons)->Arg(400)->Unit(benchmark::kMicrosecond);

}  // namespace

// Counts heap allocations of the whole benchmark program, so the update can show that it makes
// none. The compiler cannot see that these replace the global pair, hence the pragma.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
