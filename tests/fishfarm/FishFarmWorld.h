/*
 * Starts the data services for each test, builds entities on nodes it owns and moves them forward
 * frame by frame. SetUp loads the tables and the player, hands the event and tween managers to the
 * entity classes through static setters, and only then creates the level. The Show helpers take an
 * entity through OnInit and OnShow and enter it in the level's registries, where the level's code
 * finds it. Run then updates entities, tweens and events in that order. TearDown destroys the
 * nodes first, while the level and the managers still exist.
 */
#pragma once
// A fish farm on the game's baked tables: the real player module with a fresh stage, a level map
// with the five default ponds, a level controller without an entry, a clock the test moves, and
// entities built by hand on their real skeletons.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "TestPaths.h"
#include "app/DataModules.h"
#include "config/FishFarmData.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/anim/Tween.h"
#include "engine/core/Random.h"
#include "engine/services/Platform.h"
#include "engine/world/Node.h"
#include "fishfarm/EntityCatCatch.h"
#include "fishfarm/EntityCatFisher.h"
#include "fishfarm/EntityFish.h"
#include "fishfarm/EntityFishondWarehouse.h"
#include "fishfarm/FishFarmContext.h"
#include "framework/DataServices.h"
#include "framework/RandomUtility.h"
#include "framework/TimeUtility.h"
#include "player/DataPlayer.h"
#include "player/StageData.h"
#include "player/UserData.h"
#include "scene/LevelControl.h"
#include "scene/LevelManager.h"

namespace fishfarm_kit {

/// A wall clock the test moves, in whole seconds.
class ManualClock final : public engine::IClock {
public:
    // A test changes this directly; TimeUtility shares the same clock object, so the new time
    // counts from the next read.
    std::int64_t seconds = 1'800'000'000;
    std::int64_t NowUnixMs() const override { return seconds * 1000; }
    // Local time equals UTC, so results do not depend on the machine's time zone.
    std::int32_t UtcOffsetSeconds() const override { return 0; }
};

/// Counts the deliveries of one event class.
struct Count {
    int count = 0;
    // The lambda holds the address of this object, so a copy's handler would still add to the
    // original's count.
    engine::EventHandler handler =
        engine::EventHandler::From([this](engine::EventSender, engine::EventArgs&) { ++count; });
};

class FishFarmWorld : public ::testing::Test {
protected:
    void SetUp() override {
        Varnok::TimeUtility::SetClock(clock);
        // A fixed seed gives the same draws on every run, so a test with weighted choices repeats
        // exactly.
        Varnok::RandomUtility::SetRandom(std::make_shared<engine::Random>(11));
        // The config must be complete before Start and PreloadAndLoad run below.
        for (auto [key, value] : {std::pair{"fish_farm_start_time", "4000"},
                                  {"fishpond_fish_x_weight", "3_2_1"},
                                  {"fishpond_fish_task_weight_n", "1.0"},
                                  {"fishpond_fish_x_k1", "1.0"},
                                  {"fishpond_fish_x_m1", "1.0"},
                                  {"fishpond_fish_x_k2", "0.5"},
                                  {"fishpond_fish_x_m2", "2.0"}})
            services.config.Add(key, value);
        Varnok::test::AddGameConfig(services.config);
        ASSERT_TRUE(services.data->Start(Varnok::DataModuleOrder()));
        ASSERT_TRUE(services.PreloadAndLoad());
        player = &services.data->Get<Varnok::DataPlayer>();
        for (int storage = 1; storage <= 5; ++storage) player->userData().dicCommodityNum[storage] = 20;
        // Only the event manager is supplied; the other two services stay null for entities in
        // these tests.
        Varnok::EntityLogicEx::SetServices({&services.events, nullptr, nullptr});
        Varnok::EntityLogicWithData::SetTweens(&tweens);
        map = &Varnok::LevelManager::On(world.AddChild("LevelManager"));
        map->FindParts();
        level = Varnok::LevelControl::Create(map);
        // A controller from the pool may still hold the registries of an earlier test; an entry empties them.
        level->entityFishes.clear();
        level->entityCatCatches.clear();
        level->entityCatFishers.clear();
        // The same three numbers as fishpond_fish_x_weight above, set by hand because no level
        // entry runs here.
        level->fishpondFishXWeight = {3, 2, 1};
    }
    void TearDown() override {
        // Entities go first, so that anything they do on destruction still finds the level, the
        // events and the tweens.
        nodes.clear();
        Varnok::LevelControl::Release(level);
        Varnok::EntityLogicEx::SetServices({});
        // The static pointer must not outlive the tween manager, which is a member of this
        // fixture.
        Varnok::EntityLogicWithData::SetTweens(nullptr);
        Varnok::TimeUtility::SetClock(nullptr);
    }

    Varnok::StageData& Stage() { return *player->StageData(); }
    /// The saved cell `index` of a pond's row group.
    Varnok::FishEntityLocalData& CellRecord(int pond, int group, int index) {
        // Ponds and groups are looked up by key, and at() throws for a missing one; index counts
        // from 0 and is not checked. The reference is to the saved record itself, so writing to it
        // changes the stage.
        return *Stage().fishpondFishes.at(pond).at(group)[std::size_t(index)];
    }
    static std::shared_ptr<const engine::SkeletonData> Skeleton(const char* name) {
        auto load =
            engine::SkeletonData::Load(varnok::test::SourceDir() / "assets/skeletons" / (std::string(name) + ".xml"));
        // A failed load marks the test as failed but does not stop it; the caller then gets null.
        EXPECT_TRUE(load.data) << load.error;
        return load.data;
    }

    /// A pond cell entity over a saved cell, shown at its grid cell and put into the registry.
    Varnok::EntityFish& ShowCell(int pond, int group, int index) {
        Varnok::FishEntityLocalData& cell = CellRecord(pond, group, index);
        Varnok::GridCell min = map->GetMinGridPosition(pond);
        // Saved positions are relative to the pond's lowest grid cell: with that cell at (10, 4),
        // a saved (2, 1) becomes (12, 5).
        Varnok::GridCell at{min.x + cell.pos.x, min.y + cell.pos.y};
        engine::Vec2 world = map->GridToWorld(at);
        auto& node = Own("cell");
        engine::Node& fish = node.AddChild("fish");
        fish.AddChild("shadow").Add<engine::SkeletonRenderer>(Skeleton("fish_cell"));
        fish.AddChild("jump").Add<engine::SkeletonRenderer>(Skeleton("fish"));
        auto& entity = node.Add<Varnok::EntityFish>();
        entity.OnInit({});
        // The record receives the address of the saved cell, not a copy.
        entity.OnShow(Varnok::ShowRecord(
            Varnok::EneityDataFish::Create(&cell, pond, {at.x, at.y}, {world.x, world.y, 0}, map, level)));
        node.SetPosition(engine::Vec3{world.x, world.y, 0});
        // Entries are appended, so the place in the registry is the order of showing. It equals
        // index when the whole pond is shown, but a lone ShowCell with index 3 lands at place 0.
        level->entityFishes[pond][group].emplace_back(&entity);
        return entity;
    }
    /// Every cell of a pond, as the level entry shows them.
    void ShowPond(int pond) {
        for (auto& [group, cells] : Stage().fishpondFishes.at(pond))
            for (std::size_t i = 0; i < cells.size(); ++i) ShowCell(pond, group, int(i));
    }
    Varnok::EntityCatCatch& ShowCatcher(engine::Vec3 at, int index = 1) {
        auto& node = Own("catcher");
        node.AddChild("role").Add<engine::SkeletonRenderer>(Skeleton("cat_swim"));
        // The node is placed before OnInit and OnShow, at the same point the record is given.
        node.SetPosition(at);
        auto& cat = node.Add<Varnok::EntityCatCatch>();
        cat.OnInit({});
        auto* record = Varnok::EneityDataCatCatch::Create(map, level, at, index);
        cat.OnShow(Varnok::ShowRecord(record));
        level->entityCatCatches.emplace_back(&cat);
        return cat;
    }
    Varnok::EntityCatFisher& ShowFeeder(engine::Vec3 at, int index = 1) {
        auto& node = Own("feeder");
        node.AddChild("role").Add<engine::SkeletonRenderer>(Skeleton("cat_swim"));
        node.SetPosition(at);
        auto& cat = node.Add<Varnok::EntityCatFisher>();
        cat.OnInit({});
        cat.OnShow(Varnok::ShowRecord(Varnok::EneityDataCatFisher::Create(map, level, at, index)));
        // The order of the calls is the order of the list, which matters to tests that expect the
        // first free cat to be chosen.
        level->entityCatFishers.emplace_back(&cat);
        return cat;
    }
    engine::Vec3 CellPoint(Varnok::GridCell cell) const {
        engine::Vec2 at = map->GridToWorld(cell);
        return {at.x, at.y, 0};
    }

    /// Runs `seconds` of level time in frames of 1/30 s: every entity node, the tweens and the events.
    void Run(float seconds, float dt = 1.0f / 30) {
        // Rounding keeps the frame count exact: 1 s over 1/30 s may come out just under 30 in
        // floating point, and plain truncation would then run 29 frames.
        for (int frame = 0; frame < int(std::lround(seconds / dt)); ++frame) {
            // Nothing called from this loop may use a Show helper, because adding to nodes can
            // move the vector's storage under the iteration.
            for (auto& node : nodes) {
                if (auto* entity = node->Get<engine::EntityLogic>()) entity->OnUpdate(dt, dt);
                node->UpdateTree(dt);
            }
            tweens.Update(dt, dt);
            // Events come last, so what entities and tweens queued in this frame is delivered
            // before the next one.
            services.events.Update();
        }
    }
    // The count must live as long as events may still be delivered, since its handler writes into
    // it.
    void Listen(Count& count, std::int32_t eventId) { services.events.Subscribe(eventId, count.handler); }

    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    Varnok::test::DataServices services{Varnok::test::BakedData()};
    engine::TweenManager tweens;
    engine::Node world{"World"};
    Varnok::DataPlayer* player = nullptr;
    Varnok::LevelManager* map = nullptr;
    Varnok::LevelControl* level = nullptr;
    // Each node is allocated on its own, so entity references from the Show helpers stay valid
    // while the vector grows, until TearDown clears it.
    std::vector<std::unique_ptr<engine::Node>> nodes;

private:
    engine::Node& Own(const char* name) {
        nodes.push_back(std::make_unique<engine::Node>(name));
        return *nodes.back();
    }
};

}  // namespace fishfarm_kit
