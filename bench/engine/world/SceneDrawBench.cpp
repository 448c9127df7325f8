// How long the scene draw takes for a busy stage: a large tile map under 400 rigs of ten parts.

#include <benchmark/benchmark.h>

#include "engine/world/SceneRenderer.h"
#include "engine/world/SortingGroup.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/world/TileLayer.h"

using namespace engine;

namespace {

Sprite Part(float x, float y, float w, float h) {
    Sprite s;
    s.texture = 1;
    s.region = {x, y, w, h};
    s.textureSize = {2048, 2048};
    s.size = {w / 2, h / 2};
    s.pixelsPerUnit = 2;
    return s;
}

struct Stage {
    Node root{"stage"};
    Camera camera;
    std::vector<Node*> parts;

    Stage() {
        camera.SetOutputSize({900, 1872});
        camera.SetHalfHeight(12);  // zoomed out so that the whole crowd is in view
        auto& ground = root.AddChild("ground").Add<TileLayer>();
        ground.sortingLayer = -1;
        for (int x = -60; x < 60; ++x)
            for (int y = -60; y < 60; ++y) ground.SetTile({x, y}, Part(0, 0, 400, 200));
        for (int i = 0; i < 400; ++i) {
            Node& rig = root.AddChild("cat");
            const int column = i % 20, row = i / 20;
            rig.SetPosition(Vec3{float(column) * 0.8f - 8, float(row) * 1.1f - 11, 0});
            rig.Add<SortingGroup>();
            for (int p = 0; p < 10; ++p) {
                Node& part = rig.AddChild("part");
                part.SetPosition(Vec2{float(p % 3) * 0.1f, float(p) * 0.05f});
                part.Add<SpriteRenderer>(Part(float(p) * 64, 512, 60, 60)).order = p;
                parts.push_back(&part);
            }
        }
    }
};

void BM_SceneDraw(benchmark::State& state) {
    Stage stage;
    SceneRenderer renderer;
    DrawList list;
    float t = 0;
    for (auto _ : state) {
        // Move every part, as an animation would, so that transforms are recomputed each frame.
        t += 0.016f;
        for (std::size_t i = 0; i < stage.parts.size(); ++i) stage.parts[i]->SetRotation(t * float(i % 7));
        list.Clear();
        renderer.Draw(stage.root, stage.camera, list);
        benchmark::DoNotOptimize(list.vertices.data());
    }
    state.counters["draw_calls"] = double(list.commands.size());
    state.counters["quads"] = double(list.indices.size()) / 6;  // six indices a quad
    state.counters["drawn"] = double(renderer.LastStats().drawn);
}
BENCHMARK(BM_SceneDraw)->Unit(benchmark::kMillisecond);

}  // namespace
