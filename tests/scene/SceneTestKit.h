#pragma once
// A small headless stage for the scene's tests: entities shown from prefab files through the
// level's show path, a settable clock, a pointer fed by hand and a player module that records its calls.

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "engine/anim/Tween.h"
#include "engine/core/Files.h"
#include "engine/services/EntityManager.h"
#include "engine/services/Events.h"
#include "engine/services/Platform.h"
#include "engine/services/Resources.h"
#include "engine/services/SaveStore.h"
#include "engine/services/SceneFile.h"
#include "engine/world/Camera.h"
#include "engine/world/Node.h"
#include "framework/TimeUtility.h"
#include "player/DataPlayer.h"
#include "player/PlayerSave.h"
#include "player/UserData.h"
#include "scene/EntityLogic.h"
#include "scene/EntityShowService.h"
#include "scene/LevelControl.h"
#include "scene/SceneEntities.h"
#include "scene/ScenePointer.h"

namespace scene_kit {

/// A pointer event of the mouse (pointer 0) or a finger.
inline engine::InputEvent PointerEvent(engine::PointerPhase phase, engine::Vec2 at, int pointer = 0) {
    engine::InputEvent e;
    e.kind = engine::InputEvent::Kind::Pointer;
    e.phase = phase;
    e.pointer = pointer;
    e.position = at;
    return e;
}

/// A wall clock the test moves.
class ManualClock final : public engine::IClock {
public:
    std::atomic<std::int64_t> unixSeconds{1'780'000'000};
    std::int64_t NowUnixMs() const override { return unixSeconds.load() * 1000; }
    std::int32_t UtcOffsetSeconds() const override { return 0; }
};

/// An entity that counts what reaches it; it takes part in the level's pause fan-out.
class CountingEntity : public Varnok::EntityLogicEx, public Varnok::IPause {
public:
    int updates = 0, pauses = 0, resumes = 0, speedUps = 0, callbacks = 0, hides = 0;
    std::function<void()> guarded;  // a listener as an animation or a collider would hold it
    std::vector<std::string>* journal = nullptr;

    void OnShow(const std::any& userData) override {
        EntityLogicEx::OnShow(userData);
        guarded = Guard([this] { ++callbacks; });
    }
    void OnHide(bool isShutdown, const std::any& userData) override {
        ++hides;
        if (journal) journal->push_back("hide paused=" + std::to_string(pauses - resumes));
        EntityLogicEx::OnHide(isShutdown, userData);
    }
    void Pause() override { ++pauses; }
    void Resume() override { ++resumes; }
    void SpeedUp() override { ++speedUps; }

protected:
    void OnLevelUpdate(float, float) override { ++updates; }
};

inline const bool kCountingRegistered = Varnok::RegisterEntityLogic<CountingEntity>();

/// Entity rows 900 (group "Tests") and 901 (group "Others") over the prefab "entities/probe.xml".
struct SceneWorld : ::testing::Test {
    std::filesystem::path folder;
    std::unique_ptr<engine::Resources> resources;
    engine::EventService events;
    engine::TweenManager tweens;
    engine::Node world{"World"};
    std::unique_ptr<engine::EntityManager> entities;
    std::unique_ptr<Varnok::EntityShowService> shows;
    std::map<int, Varnok::EntityRow> rows;
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    engine::Camera camera;
    Varnok::ScenePointer pointer;
    /// The real player module, with the first stage's record made and its saves in the test's folder.
    Varnok::DataPlayer player;
    std::shared_ptr<engine::SaveStore> store;
    /// The level entry's parts as the game's parts registered them when the program started; a
    /// test may change them, and the tests after it, a whole game among them, get them back.
    Varnok::LevelParts partsBefore = Varnok::LevelControl::Parts();

    void SetUp() override {
        ASSERT_TRUE(kCountingRegistered);
        folder = varnok::test::BinaryDir() / "test-scene" /
                 (std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                  std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "entities");
        store = std::make_shared<engine::SaveStore>(folder / "save", Varnok::PlayerSave::kFormatVersion);
        ASSERT_EQ(store->Open().exitCode, 0);
        player.SetSaveStore(store);
        player.openGuide = false;
        player.userData().dicStageData[1];
        Varnok::RegisterSceneEntities();
        engine::Files::WriteAtomic(folder / "entities/probe.xml",
                                   R"(<prefab name="probe"><node name="arrow"/></prefab>)");
        resources = std::make_unique<engine::Resources>(engine::ResourceMode::Editor, folder);
        entities = std::make_unique<engine::EntityManager>(*resources, world, engine::EntityManager::PrefabBuilder({}));
        rows[900] = {"entities/probe.xml", "Tests", 60, 4, 60, 0};
        rows[901] = {"entities/probe.xml", "Others", 60, 4, 60, 0};
        shows = std::make_unique<Varnok::EntityShowService>(
            *entities, events, [this](std::int32_t id) -> std::optional<Varnok::EntityRow> {
                auto it = rows.find(id);
                return it == rows.end() ? std::nullopt : std::optional(it->second);
            });
        Varnok::TimeUtility::SetClock(clock);
        Varnok::EntityLogicEx::SetServices({&events, nullptr, shows.get()});
        Varnok::EntityLogicWithData::SetTweens(&tweens);
        Varnok::LevelServices services;
        services.events = &events;
        services.entities = shows.get();
        services.camera = &camera;
        services.tweens = &tweens;
        services.pointer = &pointer;
        services.player = &player;
        Varnok::LevelControl::SetServices(services);
    }
    void TearDown() override {
        entities->Shutdown();
        player.SetSaveStore(nullptr);
        store.reset();
        Varnok::LevelControl::SetServices({});
        Varnok::LevelControl::Parts() = partsBefore;
        Varnok::EntityLogicEx::SetServices({});
        Varnok::EntityLogicWithData::SetTweens(nullptr);
        Varnok::LevelRun::SetCurrent(nullptr);
        Varnok::TimeUtility::SetClock(nullptr);
        std::filesystem::remove_all(folder);
    }

    /// One frame of the services the scene runs on, in the game's order.
    void Frame(float dt = 1.0f / 60) {
        events.Update();
        resources->Update();
        entities->Update(dt, dt);
        tweens.Update(dt, dt);
        world.UpdateTree(dt);
        engine::Node::FlushDestroyed();
        pointer.EndFrame(dt);
    }
    void Frames(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) Frame(dt);
    }

    void Press(engine::Vec2 at, bool overUi = false) {
        pointer.Feed(PointerEvent(engine::PointerPhase::Down, at), overUi);
    }
    void MoveTo(engine::Vec2 at) { pointer.Feed(PointerEvent(engine::PointerPhase::Move, at), false); }
    void Lift(engine::Vec2 at) { pointer.Feed(PointerEvent(engine::PointerPhase::Up, at), false); }
};

}  // namespace scene_kit
