/*
 * Checks the camera's mapping between world units and output pixels, its visible rectangle and its
 * zoom. The numbers rest on a 750 x 1560 canvas at 100 pixels a unit, scaled by the smaller of the
 * two ratios of output to canvas. World y grows upwards and screen y downwards.
 */
#include "engine/world/Camera.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(Camera, ScalesTheCanvasToFitAndShowsTheWorldAtAHundredPixelsAUnit) {
    struct Case {
        Vec2 output;
        float pixelsPerUnit;
    };
    // Exactly the canvas; twice as dense; wider than the canvas (height decides); taller (width decides).
    for (Case c : {Case{{750, 1560}, 100}, Case{{1500, 3120}, 200}, Case{{1560, 1560}, 100}, Case{{375, 2000}, 50}}) {
        Camera camera;
        camera.SetOutputSize(c.output);
        EXPECT_FLOAT_EQ(camera.PixelsPerUnit(), c.pixelsPerUnit) << c.output.x << "x" << c.output.y;
    }
}

TEST(Camera, ConvertsWorldToScreenWithYFlippedAndBack) {
    Camera camera;
    camera.SetOutputSize({750, 1560});
    camera.position = {10, -4};
    EXPECT_EQ(camera.WorldToScreen({10, -4}), (Vec2{375, 780}));
    // One unit right and up of the centre {375, 780} adds 100 to x and takes 100 from y.
    EXPECT_EQ(camera.WorldToScreen({11, -3}), (Vec2{475, 680})) << "up in the world is up on screen";
    Affine m = camera.WorldToScreenTransform();
    for (Vec2 p : {Vec2{0, 0}, Vec2{12.5f, 3.25f}, Vec2{-7, -9.75f}}) {
        Vec2 s = camera.WorldToScreen(p);
        EXPECT_FLOAT_EQ(m.Apply(p).x, s.x);
        EXPECT_FLOAT_EQ(m.Apply(p).y, s.y);
        Vec2 back = camera.ScreenToWorld(s);
        EXPECT_NEAR(back.x, p.x, 1e-4);
        EXPECT_NEAR(back.y, p.y, 1e-4);
    }
    Rect view = camera.View();
    // Half the view is 375 / 100 = 3.75 units wide and 7.8 high.
    EXPECT_FLOAT_EQ(view.x, 10 - 3.75f);
    EXPECT_FLOAT_EQ(view.y, -4 - 7.8f);
    EXPECT_FLOAT_EQ(view.h, 15.6f);
}

TEST(Camera, ZoomStaysWithinLimitsAndKeepsThePointUnderTheFinger) {
    Camera camera;
    camera.SetOutputSize({750, 1560});
    camera.SetZoomLimits(2, 10);
    camera.SetHalfHeight(1);
    EXPECT_EQ(camera.HalfHeight(), 2);
    camera.SetHalfHeight(50);
    EXPECT_EQ(camera.HalfHeight(), 10);

    camera.SetHalfHeight(4);
    Vec2 finger{600, 300};
    Vec2 before = camera.ScreenToWorld(finger);
    // A factor of 2 halves the half height from 4 to 2. The finger is 225 px right of the centre,
    // 1.15 units before and 0.58 after, so the camera has to shift by the difference to hold the
    // point.
    camera.ZoomAt(2, finger);
    EXPECT_EQ(camera.HalfHeight(), 2);
    Vec2 after = camera.ScreenToWorld(finger);
    EXPECT_NEAR(after.x, before.x, 1e-4);
    EXPECT_NEAR(after.y, before.y, 1e-4);
}
