// Updating and drawing many skeletons: the per-frame cost of the animation runtime.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "engine/anim/SkeletonRenderer.h"

namespace {

std::atomic<long> allocations{0};

// A cat-like rig: ten bones in a chain and a fan, one slot each, a 0.5-second work loop with
// keys on most bones and four events.
std::shared_ptr<const engine::SkeletonData> Rig() {
    std::string xml = R"(<skeleton name="bench" atlas="Bench"><bone name="root"/>)";
    const char* bones[] = {"body", "head", "ear", "tail", "legBack", "legFront", "armBack", "armFront", "hand"};
    const char* parents[] = {"root", "body", "head", "body", "body", "body", "body", "body", "armFront"};
    for (int i = 0; i < 9; ++i)
        xml += std::string(R"(<bone name=")") + bones[i] + R"(" parent=")" + parents[i] + R"(" y="10"/>)";
    xml += R"(<slot name="root" bone="root" attachment="part"/>)";
    for (auto* b : bones) xml += std::string(R"(<slot name=")") + b + R"(" bone=")" + b + R"(" attachment="part"/>)";
    xml += R"(<animation name="work" duration="0.5">)";
    for (int i = 0; i < 8; ++i)
        xml +=
            std::string(R"(<bone name=")") + bones[i] +
            R"("><rotate>0:0 0.2:-30:out 0.28:15 0.5:0</rotate><translate>0:0,0 0.25:0,3:inout 0.5:0,0</translate></bone>)";
    xml += R"(<event time="0.1" name="take"/><event time="0.28" name="chengpin" int="5"/>)";
    xml += R"(<event time="0.4" name="put"/><event time="0.45" name="daizi"/></animation></skeleton>)";
    auto load = engine::SkeletonData::Parse(xml, "bench.xml");
    if (!load.data) std::abort();
    return load.data;
}

struct Herd {
    std::vector<std::unique_ptr<engine::SkeletonRenderer>> cats;
    engine::Sprite sprite;
    long events = 0;

    explicit Herd(int count) {
        auto data = Rig();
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
