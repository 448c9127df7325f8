// Where the camera stands when a level opens.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/LevelGameTest.h"
#include "engine/platform/SdlEvents.h"
#include "engine/world/Camera.h"
#include "engine/world/Input.h"
#include "framework/DataComponent.h"
#include "framework/GameEntry.h"
#include "framework/forms/UIExtension.h"
#include "player/DataPlayer.h"
#include "scene/LevelControl.h"
#include "screens/UIMainForm.h"

namespace {

using LevelCamera = gametest::LevelGameTest;

// A new game opens over its first chain, the stage scene's point "camera_start", wide enough for
// the pond, the pier and the debarkers; once a washer stands, a level opens over the production
// line, the point "camera_production", at the zoom the player left.
TEST_F(LevelCamera, ANewGameOpensOverItsFirstChainAndALaterOneOverTheProductionLine) {
    game->Update(1.0 / 60);
    engine::Camera& camera = game->GetCamera();
    EXPECT_NEAR(camera.position.x, -30, 1e-4);
    EXPECT_NEAR(camera.position.y, 20, 1e-4);
    EXPECT_NEAR(camera.HalfHeight(), Varnok::LevelControl::kOpeningHalfHeight, 1e-4);

    auto* main = dynamic_cast<Varnok::UIMainForm*>(Varnok::UIExtension::GetUIForm(*Varnok::GameEntry::UI(), 101));
    ASSERT_TRUE(main && main->Level());
    Varnok::StageData* stage = Varnok::GameEntry::Data()->Get<Varnok::DataPlayer>().StageData();
    ASSERT_TRUE(stage);
    stage->dicMachine.emplace(201, Varnok::MachineBaseData{});
    camera.SetHalfHeight(9);
    main->Level()->PlaceCameraOverProduction();
    EXPECT_NEAR(camera.position.x, 7, 1e-4);
    EXPECT_NEAR(camera.position.y, 28, 1e-4);
    EXPECT_NEAR(camera.HalfHeight(), 9, 1e-4);
}

// The zoom as the window delivers it: wheel notches and two fingers go through the game's input
// handling to the stage camera, not straight into the camera's control.
TEST_F(LevelCamera, WheelNotchesAndTwoFingerPinchesZoomThroughTheGamesInput) {
    game->Update(1.0 / 60);
    engine::Camera& camera = game->GetCamera();
    const engine::Vec2 output = camera.OutputSize();
    const engine::Vec2 middle{output.x / 2, output.y / 2};
    const float start = camera.HalfHeight();

    engine::InputEvent wheel;
    wheel.kind = engine::InputEvent::Kind::Wheel;
    wheel.position = middle;
    wheel.wheel = -1;  // one notch towards the player: out by one unit
    game->HandleInput(wheel);
    game->Update(1.0 / 60);
    EXPECT_NEAR(camera.HalfHeight(), start + 1, 1e-4);
    wheel.wheel = 2;
    game->HandleInput(wheel);
    game->Update(1.0 / 60);
    EXPECT_NEAR(camera.HalfHeight(), start - 1, 1e-4);

    // Fingers arrive as the window reports them: touch events of their own, in window fractions.
    engine::SdlEventTranslator window;
    window.SetMetrics(output, output);
    auto finger = [&](int id, engine::PointerPhase phase, float y) {
        SDL_Event event{};
        event.type = phase == engine::PointerPhase::Down ? SDL_FINGERDOWN
                     : phase == engine::PointerPhase::Up ? SDL_FINGERUP
                                                         : SDL_FINGERMOTION;
        event.tfinger.touchId = 1;
        event.tfinger.fingerId = 40 + id;
        event.tfinger.x = middle.x / output.x;
        event.tfinger.y = y / output.y;
        std::vector<engine::InputEvent> events;
        window.Translate(event, events);
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].pointer, id);
        game->HandleInput(events[0]);
    };
    // Two fingers a little apart over the stage, then drawn apart vertically: nearer.
    finger(1, engine::PointerPhase::Down, middle.y - 10);
    finger(2, engine::PointerPhase::Down, middle.y + 10);
    game->Update(1.0 / 60);
    float before = camera.HalfHeight();
    for (int step = 1; step <= 10; ++step) {
        finger(1, engine::PointerPhase::Move, middle.y - 10 - 4 * float(step));
        finger(2, engine::PointerPhase::Move, middle.y + 10 + 4 * float(step));
        game->Update(1.0 / 60);
    }
    const float nearer = camera.HalfHeight();
    EXPECT_LT(nearer, before - 0.05f) << "fingers drawn apart zoom in";
    // ... and pinched together again: farther, back where the pinch began.
    for (int step = 9; step >= 0; --step) {
        finger(1, engine::PointerPhase::Move, middle.y - 10 - 4 * float(step));
        finger(2, engine::PointerPhase::Move, middle.y + 10 + 4 * float(step));
        game->Update(1.0 / 60);
    }
    EXPECT_GT(camera.HalfHeight(), nearer + 0.05f) << "fingers pinched together zoom out";
    finger(1, engine::PointerPhase::Up, middle.y - 10);
    finger(2, engine::PointerPhase::Up, middle.y + 10);
    game->Update(1.0 / 60);
    const float after = camera.HalfHeight();
    // One finger alone, moved vertically, pans and never zooms.
    finger(1, engine::PointerPhase::Down, middle.y);
    game->Update(1.0 / 60);
    finger(1, engine::PointerPhase::Move, middle.y + 60);
    game->Update(1.0 / 60);
    finger(1, engine::PointerPhase::Up, middle.y + 60);
    game->Update(1.0 / 60);
    EXPECT_FLOAT_EQ(camera.HalfHeight(), after);
}

}  // namespace
