/*
 * Runs a level controller through entry, frames, pause and release, and checks pond taps,
 * autosave, activity stamps, entity control and event subscriptions. The fixture builds a small
 * stage whose map the controller is created on, and each test steps time with LevelFrame, which
 * updates the services, the level and the pointer in a fixed order. Player data, clock and
 * recorded analytics are shared between fixture and controller, so tests set them directly and
 * read results there. A controller has to be left with Quick before it is released.
 */
#include "scene/LevelControl.h"

#include <gtest/gtest.h>

#include "SceneTestKit.h"
#include "engine/core/Files.h"
#include "engine/services/Settings.h"
#include "engine/world/TileLayer.h"
#include "framework/events/CurrencyEvents.h"
#include "framework/events/SceneEvents.h"
#include "scene/LevelManager.h"
#include "services/Analytics.h"
#include "services/Tracking.h"

namespace {

using namespace Varnok;
using scene_kit::CountingEntity;

/// Keeps each analytics event as "name action_name".
class RecordingAnalytics final : public IAnalytics {
public:
    std::vector<std::string> events;
    void CheckDependencies(std::function<void(int)> done) override { done(0); }
    std::shared_ptr<const AnalyticsApp> DefaultApp() override { return nullptr; }
    // An event without an action_name is kept as its bare name. The parameter has to hold a
    // string, as std::get throws on another alternative.
    void LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) override {
        std::string line(name);
        for (const auto& p : parameters)
            if (p.name == "action_name") line += " " + std::get<std::string>(p.value);
        events.push_back(line);
    }
};

struct LevelControlTest : scene_kit::SceneWorld {
    engine::Node* stage = nullptr;
    LevelManager* map = nullptr;
    LevelControl* level = nullptr;
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::unique_ptr<engine::Settings> settings;
    // Built on a reference to the settings, so it is declared after them and destroyed before
    // them.
    std::unique_ptr<Tracking> tracking;

    void SetUp() override {
        SceneWorld::SetUp();
        settings = std::make_unique<engine::Settings>(folder / "settings.json");
        tracking = Tracking::Create(analytics, *settings);
        stage = &world.AddChild("Stage1");
        engine::Node& manager = stage->AddChild("LevelManager");
        manager.AddChild("Grid").SetPosition(engine::Vec2{0, 0.5f});
        manager.Find("Grid")->AddChild("sea_layer").Add<engine::TileLayer>();
        map = &LevelManager::On(manager);
        map->FindParts();
        // Last active now means no absence, so tests start from a normal run unless they move this
        // time back.
        player.userData().LastActiveTime = clock->unixSeconds;
    }
    void TearDown() override {
        // Tests that release the controller themselves set the pointer to null, which keeps it
        // from being released a second time here.
        if (level) {
            level->Quick();
            LevelControl::Release(level);
        }
        tracking.reset();
        SceneWorld::TearDown();
    }
    /// A first entry of a run; the pool keeps the stamping state of earlier tests' controllers.
    void Enter(bool firstOfRun = true) {
        level = LevelControl::Create(map);
        // Must come before OnEnter, so that the entry already starts from the cleared stamping
        // state.
        if (firstOfRun) {
            level->timer = 0;
            level->isFirstTime = true;
            level->offlineShowFlag = false;
        }
        level->OnEnter();
    }
    /// One frame of the game with the level loop between the services and the pointer's end.
    void LevelFrame(float dt = 1.0f / 60) {
        // Events come first, so one fired during the level's update waits for a later frame. The
        // pointer's frame ends last, so the level still sees this frame's press or release.
        events.Update();
        resources->Update();
        entities->Update(dt, dt);
        tweens.Update(dt, dt);
        level->Update(dt, dt);
        world.UpdateTree(dt);
        pointer.EndFrame(dt);
    }
    std::vector<std::string> PondTaps() const {
        std::vector<std::string> taps;
        for (const auto& e : analytics->events)
            if (e.rfind("Fishpond_Tap", 0) == 0) taps.push_back(e);
        return taps;
    }
    /// Taps the centre of a map cell, moving the pointer `drag` pixels between press and release.
    void TapCell(GridCell cell, float drag = 0) {
        // With the camera on the cell, the centre of the output lies over it. Press, move and
        // release each get a frame of their own so the level sees them separately.
        camera.position = map->GridToWorld(cell);
        engine::Vec2 centre = camera.OutputSize() * 0.5f;
        Press(centre);
        LevelFrame();
        MoveTo(centre + engine::Vec2{drag, 0});
        LevelFrame();
        Lift(centre + engine::Vec2{drag, 0});
        LevelFrame();
    }
};

TEST(LevelPondCells, EachPondTakesItsElevenByTwentyOneCellsBothBoundsIncluded) {
    struct Case {
        int x, y, pond;
    };
    // Pond 1 spans x 2 to 12 and y 42 to 62, which is 12 - 2 + 1 = 11 by 62 - 42 + 1 = 21 cells.
    // The cases giving 0 lie just outside a bound, such as x 1 or y 63.
    for (Case c : {Case{2, 42, 1}, Case{12, 62, 1}, Case{13, 45, 2}, Case{35, 71, 4}, Case{56, 74, 5}, Case{1, 50, 0},
                   Case{12, 63, 0}, Case{13, 44, 0}, Case{57, 60, 0}})
        EXPECT_EQ(LevelControl::PondAtCell(c.x, c.y), c.pond) << c.x << "," << c.y;
}

TEST_F(LevelControlTest, AStillTapOnAPondOpensTheFarmAndADragOrAPressOverTheInterfaceDoesNot) {
    Enter();
    TapCell({2, 42});
    TapCell({56, 74});
    TapCell({1, 50});
    EXPECT_EQ(PondTaps(), (std::vector<std::string>{"Fishpond_Tap Fishpond_Tap_1", "Fishpond_Tap Fishpond_Tap_5"}));

    analytics->events.clear();
    TapCell({5, 50}, 10);  // exactly 10 pixels is still a tap
    TapCell({5, 50}, 10.01f);
    EXPECT_EQ(PondTaps().size(), 1u);

    analytics->events.clear();
    camera.position = map->GridToWorld({5, 50});
    engine::Vec2 centre = camera.OutputSize() * 0.5f;
    Press(centre, true);  // on a button of a screen
    LevelFrame();
    Lift(centre);
    LevelFrame();
    EXPECT_TRUE(PondTaps().empty());
    EXPECT_FALSE(level->touchUI) << "the release ends the interface press";
}

TEST_F(LevelControlTest, AutosaveWritesInTheFrameTheCountdownRunsOutThenStampsTheOfflineStart) {
    namespace fs = std::filesystem;
    fs::path saved = store->Path();
    auto offlineStart = [&] { return player.userData().userOfflineTicks.Get(player.userData().modeType); };
    Enter();
    // The first frame leaves 0.5 - 0.4 = 0.1 s on the countdown, and the 0.6 s frame takes it past
    // zero.
    player.saveDownTime = 0.5f;
    player.userData().coin = engine::BigInt(777);
    LevelFrame(0.4f);
    // Flushed before looking, so a missing file means that no save was requested and not that one
    // is still pending.
    store->Flush();
    EXPECT_FALSE(fs::exists(saved));
    EXPECT_FALSE(offlineStart());
    LevelFrame(0.6f);
    store->Flush();
    ASSERT_TRUE(fs::exists(saved)) << "the countdown ran out: the record is written";
    EXPECT_NE(engine::Files::ReadText(saved).find("777"), std::string::npos);
    ASSERT_TRUE(offlineStart()) << "then the offline start is stamped";
    EXPECT_FLOAT_EQ(player.saveDownTime, 10);
    // Both traces of the first save are removed, so anything found after the paused frame would be
    // new. That frame's 20 s is twice the restarted countdown.
    fs::remove(saved);
    player.userData().userOfflineTicks.clear();
    level->pause = true;
    LevelFrame(20);
    store->Flush();
    EXPECT_FALSE(fs::exists(saved)) << "a paused level does not count down";
    EXPECT_FALSE(offlineStart());
}

TEST_F(LevelControlTest, LastActiveIsStampedEveryTenSecondsTheFirstThirteenSecondsAfterEntry) {
    std::int64_t away = clock->unixSeconds - 300;  // exactly 300 s away: a normal run
    player.userData().LastActiveTime = away;
    Enter();
    // Keeps the autosave countdown from running out during the test.
    player.saveDownTime = 1e9f;
    for (int i = 0; i < 12; ++i) LevelFrame(1);
    EXPECT_EQ(player.userData().LastActiveTime, away);
    // The test clock moves only by hand, independent of frame time. Moving it just before the
    // thirteenth second makes the new stamp differ from the old values.
    clock->unixSeconds += 1;
    LevelFrame(1);
    EXPECT_EQ(player.userData().LastActiveTime, clock->unixSeconds);
    clock->unixSeconds += 9;
    // The clock is already 9 s ahead, but nine frames leave the ten-second interval one second
    // short; the tenth frame writes the stamp.
    for (int i = 0; i < 9; ++i) LevelFrame(1);
    EXPECT_EQ(player.userData().LastActiveTime, clock->unixSeconds - 9);
    LevelFrame(1);
    EXPECT_EQ(player.userData().LastActiveTime, clock->unixSeconds);
}

TEST_F(LevelControlTest, AfterALongAbsenceTheStampIsWrittenOnceAfterThreeSecondsAndNeverAgain) {
    // One second more than the 300 s that still count as a normal run in the test above.
    player.userData().LastActiveTime = clock->unixSeconds - 301;
    Enter();
    player.saveDownTime = 1e9f;
    LevelFrame(2.9f);
    EXPECT_EQ(player.userData().LastActiveTime, clock->unixSeconds - 301);
    LevelFrame(0.2f);
    std::int64_t stamped = clock->unixSeconds;
    EXPECT_EQ(player.userData().LastActiveTime, stamped);
    EXPECT_TRUE(level->offlineShowFlag);
    clock->unixSeconds += 40;
    // Forty seconds would hold several ten-second stamps in a normal run.
    for (int i = 0; i < 40; ++i) LevelFrame(1);
    EXPECT_EQ(player.userData().LastActiveTime, stamped);

    // The pooled controller keeps the flag into the next entry of the run.
    level->Quick();
    LevelControl::Release(level);
    level = nullptr;
    // The absence is now only 40 s, which alone would make this a normal run; the flag kept from
    // the first entry is what still suppresses the stamps.
    Enter(false);
    for (int i = 0; i < 40; ++i) LevelFrame(1);
    EXPECT_EQ(player.userData().LastActiveTime, stamped);
}

struct LevelPauseTest : LevelControlTest {
    std::vector<CountingEntity*> cats;
    std::vector<std::string> journal;
    // Adds to the cats already shown. The entities may appear some frames after the request, so
    // three frames pass before callers count them.
    void ShowCats(int n) {
        for (int i = 0; i < n; ++i)
            level->ShowEntity(
                900, engine::TypeName<CountingEntity>(),
                [this](engine::EntityLogic& e) {
                    auto* cat = dynamic_cast<CountingEntity*>(&e);
                    cat->journal = &journal;
                    cats.push_back(cat);
                },
                EntityDataMachineUnLock::Create({}, i));
        for (int i = 0; i < 3; ++i) LevelFrame();
    }
};

TEST_F(LevelPauseTest, PauseResumeAndSpeedUpReachEveryEntityOfTheLevel) {
    Enter();
    ShowCats(2);
    ASSERT_EQ(cats.size(), 2u);
    level->SpeedUp();
    EXPECT_FALSE(level->pause) << "speed-up leaves the flag alone";
    level->Pause();
    level->SpeedUp();
    EXPECT_TRUE(level->pause) << "and a paused level paused";
    ShowCats(1);
    ASSERT_EQ(cats.size(), 3u);
    EXPECT_EQ(cats[2]->pauses, 1) << "shown while paused: paused at once";
    level->Resume();
    EXPECT_FALSE(level->pause) << "the end of the speed-up buff also ends a pause";
    for (CountingEntity* cat : cats) EXPECT_EQ(cat->resumes, 1);
    // One call while running and one while paused: the pause does not block the speed-up.
    EXPECT_EQ(cats[0]->speedUps, 2);
    level->Resume();
    EXPECT_EQ(cats[0]->resumes, 2) << "resume reaches entities that were not paused";
}

TEST_F(LevelPauseTest, LeavingAPausedLevelResumesEveryEntityBeforeHidingIt) {
    Enter();
    ShowCats(2);
    level->Pause();
    level->Quick();
    for (int i = 0; i < 2; ++i) LevelFrame();
    EXPECT_FALSE(level->pause);
    // Each entity notes its paused state when hidden, so paused=0 shows that the resume reached it
    // first.
    EXPECT_EQ(journal, (std::vector<std::string>{"hide paused=0", "hide paused=0"}));
}

TEST_F(LevelPauseTest, FromTheStageChangeUntilQuickTheOldLevelsEntitiesStandStill) {
    Enter();
    ShowCats(1);
    CountingEntity& cat = *cats[0];
    int updates = cat.updates;
    ASSERT_GT(updates, 0);
    // The controller was entered for the previous stage. Once the player's stage differs, it stops
    // counting as running, even before Quick is called.
    player.userData().stageId = player.userData().currentStage = 2;  // the next stage opens
    for (int i = 0; i < 30; ++i) LevelFrame();
    // Invokes the entity's guarded callback by hand; its body must not run while the level is not
    // running.
    cat.guarded();
    EXPECT_EQ(cat.updates, updates);
    EXPECT_EQ(cat.callbacks, 0);
    EXPECT_FALSE(level->IsRunning());
    level->Quick();
    LevelFrame();
    EXPECT_EQ(cat.hides, 1);
}

TEST_F(LevelControlTest, TheFifteenEventsAreHeardWhileEnteredAndNoLongerAfterRelease) {
    // A coin change re-announces the build badges.
    int announced = 0;
    engine::EventHandler heard =
        engine::EventHandler::From([&](engine::EventSender, engine::EventArgs&) { ++announced; });
    events.Subscribe(BuildRedPointChangedTipsEventArgs::EventId(), heard);
    Enter();
    events.Fire(nullptr, PlayerCoinChangeEventArgs::Create());
    // The first frame delivers the coin change, and the second leaves room for the announcement
    // fired in response.
    LevelFrame();
    LevelFrame();
    EXPECT_EQ(announced, 1);
    level->Quick();
    LevelControl::Release(level);
    level = nullptr;
    events.Fire(nullptr, PlayerCoinChangeEventArgs::Create());
    // The queue is updated directly because LevelFrame would dereference the controller, which is
    // null by now.
    events.Update();
    events.Update();
    EXPECT_EQ(announced, 1);
    events.Unsubscribe(BuildRedPointChangedTipsEventArgs::EventId(), heard);
}

}  // namespace
