/*
 * Drives a camera control with hand-fed pointer events and checks where the camera ends up and how
 * far it is zoomed. A fixture event reaches the control in two steps: it is fed to the pointer,
 * then a frame lets the control read the pointer before that frame is ended. Coasting is stepped
 * separately with an explicit time, so its distances can be computed exactly. Expected values
 * follow from the default view, where 100 pixels make one world unit.
 */
#include "scene/CameraControl.h"

#include <gtest/gtest.h>

#include "SceneTestKit.h"
#include "engine/world/Camera.h"
#include "scene/ScenePointer.h"

namespace {

using namespace Varnok;
using engine::InputEvent;
using engine::PointerPhase;
using engine::Vec2;

struct CameraControlTest : ::testing::Test {
    engine::Camera camera;  // 750 x 1560 output, half-height 7.8: the view is 7.5 x 15.6 units
    ScenePointer pointer;
    CameraControl control;

    // The start point is far from all bounds, so clamping does not disturb the short pans.
    void SetUp() override {
        control.camera = &camera;
        control.pointer = &pointer;
        camera.position = {0, 40};
    }
    // The guide hook is static and outlives the fixture; left set, it would block drags in later
    // tests.
    void TearDown() override { SceneGuide::isGuiding = nullptr; }
    void Feed(PointerPhase phase, Vec2 at, int finger = 0, bool overUi = false) {
        pointer.Feed(scene_kit::PointerEvent(phase, at, finger), overUi);
    }
    void Frame() {
        control.Tick();
        pointer.EndFrame(1.0f / 60);
    }
    /// The output point that shows a world point now.
    Vec2 Screen(Vec2 world) const { return camera.WorldToScreen(world); }
};

TEST_F(CameraControlTest, ClampKeepsTheViewInsideTheBoundsAndTheLowerBoundWinsWhenTooNarrow) {
    // The limits move in by half the view: 7.8 x 750 / 1560 = 3.75 across and 7.8 up, so x stops
    // at -71.25 and y at 12.8.
    engine::Vec3 p{-100, 0, -20};
    control.ClampPosition(p);
    EXPECT_FLOAT_EQ(p.x, -75 + 3.75f);
    EXPECT_FLOAT_EQ(p.y, 5 + 7.8f);
    EXPECT_FLOAT_EQ(p.z, -20) << "depth untouched";
    p = {100, 100, 0};
    control.ClampPosition(p);
    EXPECT_FLOAT_EQ(p.x, 65 - 3.75f);
    EXPECT_FLOAT_EQ(p.y, 78 - 7.8f);

    control.minPosition = {0, 0, 0};
    control.maxPositon = {4, 100, 0};  // narrower than the 7.5-unit view
    // The limits now cross: 0 + 3.75 = 3.75 for the lower, 4 - 3.75 = 0.25 for the upper. -30 is
    // under 3.75 and is raised to it; 30 is not, so it is cut to 0.25.
    p = {-30, 50, 0};
    control.ClampPosition(p);
    EXPECT_FLOAT_EQ(p.x, 3.75f) << "below both bounds: the lower one";
    p = {30, 50, 0};
    control.ClampPosition(p);
    EXPECT_FLOAT_EQ(p.x, 0.25f) << "above both: the upper one";
}

TEST_F(CameraControlTest, AWheelNotchChangesTheHalfHeightByOneWithinTheLimitsAndReclamps) {
    camera.position = {-71.25f, 12.8f};  // at the lower-left corner of the bounds
    InputEvent wheel;
    wheel.kind = InputEvent::Kind::Wheel;
    wheel.wheel = -1;  // towards the user: out
    pointer.Feed(wheel, false);
    Frame();
    EXPECT_FLOAT_EQ(camera.HalfHeight(), 8.8f);
    EXPECT_FLOAT_EQ(camera.position.y, 5 + 8.8f) << "pushed back inside after the zoom";
    for (int i = 0; i < 30; ++i) {
        pointer.Feed(wheel, false);
        Frame();
    }
    EXPECT_FLOAT_EQ(camera.HalfHeight(), 20) << "never past the farthest zoom";
    // One event of 40 notches would take 20 down to -20, so the limit must hold within a single
    // step.
    wheel.wheel = 40;
    pointer.Feed(wheel, false);
    Frame();
    EXPECT_FLOAT_EQ(camera.HalfHeight(), 6) << "nor past the nearest";
}

TEST_F(CameraControlTest, SmallDragStepsAccumulateUntilTheyPassATenthOfAUnit) {
    Vec2 start = Screen({0, 40});
    float ppu = camera.PixelsPerUnit();
    Feed(PointerPhase::Down, start);
    Frame();
    Feed(PointerPhase::Move, start + Vec2{0.06f * ppu, 0});
    Frame();
    EXPECT_FLOAT_EQ(camera.position.x, 0) << "0.06 units: nothing yet";
    // Moves are measured from the press, so this is a second step of 0.06. The camera goes left as
    // the finger goes right.
    Feed(PointerPhase::Move, start + Vec2{0.12f * ppu, 0});
    Frame();
    EXPECT_NEAR(camera.position.x, -0.12f, 1e-4) << "the two steps together pass 0.1 and pan";
    EXPECT_TRUE(control.isToched);
}

TEST_F(CameraControlTest, AReleaseAfterADragCoastsInItsDirectionAndSlowsDown) {
    Vec2 start = Screen({0, 40});
    float ppu = camera.PixelsPerUnit();
    Feed(PointerPhase::Down, start);
    Frame();
    Feed(PointerPhase::Move, start + Vec2{ppu, 0});
    Frame();
    // Read before the release, so the coast check below also shows that the release frame itself
    // does not pan.
    float afterDrag = camera.position.x;
    Feed(PointerPhase::Up, start + Vec2{2 * ppu, 0});
    Frame();
    EXPECT_FALSE(control.isToched);
    EXPECT_NEAR(control.movePoint.x, -1, 1e-4) << "the last offset of the release";
    control.CoastStep(0.02f);
    EXPECT_NEAR(camera.position.x, afterDrag - 0.6f, 1e-4) << "t = 0.02 x 30 of the offset";
    EXPECT_NEAR(control.movePoint.x, -0.98f, 1e-4);
    for (int i = 0; i < 2000; ++i) control.CoastStep(0.02f);
    float stopped = camera.position.x;
    control.CoastStep(0.02f);
    EXPECT_FLOAT_EQ(camera.position.x, stopped) << "it comes to rest";
    EXPECT_LE(control.movePoint.x * control.movePoint.x, CameraControl::kCoastStop);
}

TEST_F(CameraControlTest, APressOverTheInterfaceNeitherPansNorZoomsUntilReleased) {
    Vec2 start = Screen({0, 40});
    Feed(PointerPhase::Down, start, 0, true);
    Frame();
    // This move is not flagged as over the interface; the state latched at the press is what
    // blocks it.
    Feed(PointerPhase::Move, start + Vec2{200, 0});
    Frame();
    EXPECT_FLOAT_EQ(camera.position.x, 0);
    Feed(PointerPhase::Up, start + Vec2{200, 0});
    Frame();
    EXPECT_FALSE(control.TouchUI);
    EXPECT_FLOAT_EQ(control.movePoint.x, 0);
}

TEST_F(CameraControlTest, ATutorialStepStopsDragsButACoastingCameraCoastsOn) {
    control.movePoint = {1, 0, 0};
    SceneGuide::isGuiding = [] { return true; };
    Vec2 start = Screen({0, 40});
    Feed(PointerPhase::Down, start);
    Frame();
    Feed(PointerPhase::Move, start + Vec2{300, 0});
    Frame();
    EXPECT_FLOAT_EQ(camera.position.x, 0);
    control.CoastStep(0.02f);
    EXPECT_NEAR(camera.position.x, 0.6f, 1e-4);
}

TEST_F(CameraControlTest, PinchZoomsByTheVerticalSpreadOnly) {
    Feed(PointerPhase::Down, {300, 700}, 1);
    Feed(PointerPhase::Down, {450, 700}, 2);
    Frame();
    Feed(PointerPhase::Move, {200, 700}, 1);
    Frame();
    Feed(PointerPhase::Move, {100, 700}, 1);
    Frame();
    EXPECT_FLOAT_EQ(camera.HalfHeight(), 7.8f) << "side by side at one height: no zoom";

    Feed(PointerPhase::Move, {100, 600}, 1);
    Frame();
    // Taken once the fingers are already 100 pixels apart vertically, so only the next 100 count.
    // From 7.8 the loss would be 1.5.
    float before = camera.HalfHeight();
    Feed(PointerPhase::Move, {100, 500}, 1);
    Frame();
    // Spread 100 -> 200 pixels: the half-height shrinks by 100 x size / 1560 x 3.
    EXPECT_NEAR(camera.HalfHeight(), before - 100 * before / 1560 * 3, 1e-4);
    Feed(PointerPhase::Up, {100, 500}, 1);
    Frame();
    EXPECT_FLOAT_EQ(control.pointLength, 0);
}

}  // namespace
