/*
 * Runs a whole stage without a window: real data modules, baked prefabs and the level controller,
 * driven by hand-stepped frames. SetUp loads the data and points the static services at members of
 * the fixture. A test then fills the player's record, for instance with BuildStageThree, and calls
 * Enter, which reads that record to choose the scene and create the level. From there time passes
 * only through Run, which RunUntil repeats while it polls the machines. TearDown leaves the level
 * first and then unhooks the statics, because they point into the fixture.
 */
#pragma once
// A stage on the game's baked tables, prefabs and scenes: the real player module, entity service and
// level controller, for the tests of the production line.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "TestPaths.h"
#include "app/DataModules.h"
#include "assets/BakedArt.h"
#include "config/FrameworkData.h"
#include "config/ProductionData.h"
#include "engine/anim/Tween.h"
#include "engine/core/Files.h"
#include "engine/services/EntityManager.h"
#include "engine/services/Platform.h"
#include "engine/services/SaveStore.h"
#include "engine/world/Camera.h"
#include "engine/world/Node.h"
#include "framework/DataBase.h"
#include "framework/DataServices.h"
#include "framework/TimeUtility.h"
#include "player/DataPlayer.h"
#include "player/MachineTool.h"
#include "player/PlayerSave.h"
#include "scene/EntityMachine.h"
#include "scene/EntityShowService.h"
#include "scene/LevelAnchors.h"
#include "scene/LevelControl.h"
#include "scene/LevelManager.h"
#include "scene/MachineController.h"
#include "scene/SceneEntities.h"
#include "scene/ScenePointer.h"

namespace stage_world {

using namespace Varnok;
namespace fs = std::filesystem;

/// A wall clock that stands still.
struct FixedClock final : engine::IClock {
    // The value never moves, so wall time spent by a slow test doesn't count; only the dt given to
    // Run advances the scene.
    std::int64_t NowUnixMs() const override { return 1'800'000'000'000; }
    std::int32_t UtcOffsetSeconds() const override { return 0; }
};

/// The good a machine line's input receives: what the line before it makes.
inline FishCommodityState InputState(int machineId) {
    // Integer division keeps the hundreds of the id: machine 305 gives the state with value 3.
    return FishCommodityState(machineId / 100);
}

/// The stage world; `Enter` builds stage `stageScene` from its baked scene and enters the level.
struct StageWorld : ::testing::Test {
    // The process id keeps test programs running at once apart. Tests of one process share the
    // folder, hence the wipe at the start of SetUp.
    fs::path folder = varnok::test::BinaryDir() / "test-machine-line" / std::to_string(::getpid());
    test::DataServices services{test::BakedData()};
    DataPlayer* player = nullptr;
    engine::Node world{"World"};
    // Members are destroyed in reverse order, so `shows` goes before the manager it was built on,
    // and the manager before `world`.
    std::unique_ptr<engine::EntityManager> entities;
    std::unique_ptr<EntityShowService> shows;
    engine::TweenManager tweens;
    engine::Camera camera;
    ScenePointer pointer;
    LevelManager* map = nullptr;
    LevelControl* level = nullptr;
    std::shared_ptr<engine::SaveStore> store;
    std::shared_ptr<FixedClock> clock = std::make_shared<FixedClock>();

    void SetUp() override {
        fs::remove_all(folder);
        fs::create_directories(folder);
        std::string error;
        ASSERT_TRUE(
            services.config.Parse(engine::Files::ReadText(test::BakedData() / "config/DefaultConfig.txt"), error))
            << error;
        TimeUtility::SetClock(clock);
        ASSERT_TRUE(services.data->Start(DataModuleOrder()));
        ASSERT_TRUE(services.PreloadAndLoad());
        player = &services.data->Get<DataPlayer>();
        player->openGuide = false;
        store = std::make_shared<engine::SaveStore>(folder, PlayerSave::kFormatVersion);
        ASSERT_EQ(store->Open().exitCode, 0);
        player->SetSaveStore(store);
        entities = std::make_unique<engine::EntityManager>(
            services.resources, world, engine::EntityManager::PrefabBuilder(test_art::Art().lookups));
        shows = std::make_unique<EntityShowService>(*entities, services.events,
                                                    EntityShowService::RowsOf(services.data->Get<DataEntity>()));
        RegisterSceneEntities();
        EntityLogicEx::SetServices({&services.events, nullptr, shows.get()});
        EntityLogicWithData::SetTweens(&tweens);
        // These are raw pointers to members of the fixture, so they have to be replaced before the
        // fixture is gone; TearDown does that with an empty set.
        LevelServices levelServices;
        levelServices.events = &services.events;
        levelServices.entities = shows.get();
        levelServices.camera = &camera;
        levelServices.tweens = &tweens;
        levelServices.pointer = &pointer;
        levelServices.player = player;
        LevelControl::SetServices(levelServices);
        MachineController::Clear();
    }
    // The level is left while the entities, services and clock it runs on are still in place. The
    // store is detached from the player before it is released, and its folder is deleted last.
    void TearDown() override {
        Leave();
        entities->Shutdown();
        LevelControl::SetServices({});
        EntityLogicEx::SetServices({});
        EntityLogicWithData::SetTweens(nullptr);
        LevelRun::SetCurrent(nullptr);
        TimeUtility::SetClock(nullptr);
        player->SetSaveStore(nullptr);
        store.reset();
        fs::remove_all(folder);
    }

    /// Stage 3 with all eleven machines of the main mode built at revenue level 15.
    void BuildStageThree() {
        // Only the record is written here, so this has to run before Enter, which takes the stage
        // number from it.
        UserData& user = player->userData();
        user.stageId = user.currentStage = 3;
        user.dicStageData.insert_or_assign(3, StageData::Create(1, 1));
        StageData& stage = *player->StageData();
        for (const MachineData* row : services.data->Get<DataMachine>().GetAllMachineData()) {
            if (row->Row().EventId != 0) continue;
            // An entry that the new stage record already holds is kept by try_emplace and raised
            // further, not replaced.
            MachineBaseData& machine =
                stage.dicMachine.try_emplace(row->Id(), MachineBaseData(0, row->Id())).first->second;
            stage.dicMachineHaveFish.try_emplace(row->Id(), nullptr);
            MachineTool::UpdateMachineProgress(*row, machine);
            // Level 15 meets every prerequisite of the stage's lines.
            while (machine.level < 15) MachineTool::UpdateMachineRevenue(*row, machine);
        }
    }
    // Stage 3 is read from scenes/Stage3/Stage3.xml. The tree joins the world before the level is
    // created, and the map finds its parts before the controller gets it. The closing half second
    // lets the events and entity loads started by OnEnter go through.
    void Enter() {
        std::string name = "Stage" + std::to_string(player->userData().currentStage);
        fs::path scene = test::BakedData() / "scenes" / name / (name + ".xml");
        std::unique_ptr<engine::Node> root =
            engine::BuildSceneTree(test_art::ReadBakedFile(scene), name + ".xml", test_art::Art().lookups);
        ASSERT_TRUE(root);
        engine::Node& added = world.AddChild(std::move(root));
        map = &LevelManager::On(*added.FindDeep("LevelManager"));
        map->FindParts();
        level = LevelControl::Create(map);
        level->OnEnter();
        Run(0.5f);
    }
    // Does nothing when no level was entered, so TearDown can call it after a failed or manual
    // leave. The level is still updated for three frames after Quick and is released only then.
    void Leave() {
        if (!level) return;
        level->Quick();
        Run(0.1f);
        LevelControl::Release(level);
        level = nullptr;
        // The scenes are collected first, so Destroy is not called while the loop walks the child
        // list.
        std::vector<engine::Node*> scenes;
        for (auto& child : world.Children())
            if (child->Name().rfind("Stage", 0) == 0) scenes.push_back(child.get());
        for (engine::Node* scene : scenes) scene->Destroy();
        engine::Node::FlushDestroyed();
    }
    // The frame count is rounded because 1/30 as a float is slightly too large: 0.5 s divides to
    // just under 15, and truncation would lose a frame.
    void Run(float seconds, float dt = 1.0f / 30) {
        for (int i = 0; i < int(std::lround(seconds / dt)); ++i) {
            services.events.Update();
            services.resources.Update();
            entities->Update(dt, dt);
            tweens.Update(dt, dt);
            // Null before Enter and after Leave; the other services still run then.
            if (level) level->Update(dt, dt);
            world.UpdateTree(dt);
            engine::Node::FlushDestroyed();
            pointer.EndFrame(dt);
        }
    }
    // Null when the machine has no entity yet or its entity is of another class. The level must
    // have been entered, since `level` is used unchecked.
    EntityMachine* Model(int machineId) {
        auto it = level->dicMachineEntities.find(machineId);
        return it == level->dicMachineEntities.end() ? nullptr : dynamic_cast<EntityMachine*>(it->second.Get());
    }
    void Stock(int storageId, FishCommodityState state) {
        auto good = std::make_unique<FishCommodityData>();
        // The id is drawn from the stage record's own used ids, so a stocked good can't clash with
        // those the game makes from the same list.
        good->id = UniqueIDManager::GetNextID(player->StageData()->usedIDs);
        good->fishId = 4;
        good->state = state;
        player->AddCommodity(1, storageId, std::move(good));
    }
    std::vector<int> MachineIds() {
        std::vector<int> ids;
        for (const auto& [id, machine] : player->StageData()->dicMachine) ids.push_back(id);
        return ids;
    }
    /// Runs until every machine meets `done`, at most `seconds`.
    template <class F>
    bool RunUntil(F done, float seconds) {
        // The condition is tested before each step, so a state already reached costs no time: with
        // 1 second it is tested at 0, 0.25, 0.5 and 0.75. After the first machine that fails,
        // `done` isn't called for the rest of that round. With no machines the result is true at
        // once.
        for (float t = 0; t < seconds; t += 0.25f) {
            bool all = true;
            for (int id : MachineIds()) all = all && done(id);
            if (all) return true;
            Run(0.25f);
        }
        return false;
    }
};

}  // namespace stage_world
