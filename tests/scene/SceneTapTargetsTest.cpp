/*
 * Checks when a press and release on a scene object count as a tap, and how a walker moves to its
 * target. A tap travels from the world pointer through the node's collider to the target, which
 * runs its action only if the press was short, began off the interface, left the camera still and
 * is allowed by the tutorial step. The tutorial state comes from static hooks, which the fixture
 * clears after each test. The walker needs none of this and is driven by updating a small node
 * tree directly.
 */
#include "scene/SceneTapTargets.h"

#include <gtest/gtest.h>

#include "SceneTestKit.h"
#include "engine/world/BoxCollider.h"
#include "engine/world/WorldPointer.h"

namespace {

using namespace Varnok;

/// A tap target that counts its actions.
class CountingTarget : public SceneTapTarget {
public:
    int actions = 0;
    // Lets a test choose at run time whether this target takes taps during a tutorial step.
    bool guideSteps = true;

protected:
    bool AcceptsGuideStep() const override { return guideSteps; }
    void Action() override { ++actions; }
};

struct SceneTapTargetsTest : scene_kit::SceneWorld {
    CountingTarget* target = nullptr;
    engine::WorldPointer worldPointer;

    void SetUp() override {
        SceneWorld::SetUp();
        engine::Node& node = world.AddChild("site");
        // The collider is added before the target, and the frame below must run before the first
        // press, or the target would hear nothing.
        node.Add<engine::BoxCollider>(engine::Vec2{2, 2});
        target = &node.Add<CountingTarget>();
        Frame();  // Start hooks the collider
    }
    void TearDown() override {
        SceneGuide::isGuiding = nullptr;
        SceneGuide::funcId = nullptr;
        SceneWorld::TearDown();
    }
    /// A press on the site, `frames` frames of 1/60 s, then the release.
    void Tap(int frames, engine::Vec2 cameraMove = {}, bool overUi = false) {
        // The interface flag reaches the target through the scene pointer, the hit through the
        // world pointer, so the scene pointer is fed first.
        pointer.Feed(scene_kit::PointerEvent(engine::PointerPhase::Down, {}), overUi);
        worldPointer.Press(world, {0, 0});
        camera.position += cameraMove;
        Frames(frames);
        worldPointer.Release({0, 0});
    }
};

TEST_F(SceneTapTargetsTest, ATapIsAReleaseWithinTwoTenthsOfASecondWithTheCameraStill) {
    Tap(11);  // 0.183 s
    EXPECT_EQ(target->actions, 1);
    Tap(13);  // 0.217 s
    EXPECT_EQ(target->actions, 1) << "over 0.2 s is too long";
    // One frame is well within the time limit, so only the tiny camera shift can have cancelled
    // the tap.
    Tap(1, {0.0001f, 0});
    EXPECT_EQ(target->actions, 1) << "any camera movement cancels";
    Tap(1, {}, true);
    EXPECT_EQ(target->actions, 1) << "a press that began over the interface";
    EXPECT_FALSE(target->isMouseDown);
}

TEST_F(SceneTapTargetsTest, DuringATutorialStepOnlyStepsOfFunctionNineLetTargetsTakeTaps) {
    int func = 3;
    SceneGuide::isGuiding = [] { return true; };
    // Holds `func` by reference, so assigning to it below changes the step without setting the
    // hook again.
    SceneGuide::funcId = [&func] { return func; };
    Tap(1);
    EXPECT_EQ(target->actions, 0);
    func = 9;
    Tap(1);
    EXPECT_EQ(target->actions, 1) << "sites and reward bubbles";
    target->guideSteps = false;
    Tap(1);
    EXPECT_EQ(target->actions, 1) << "the VIP house never during a step";
}

TEST_F(SceneTapTargetsTest, AManagerBubbleWithNothingToGrantKeepsItsDeadline) {
    // Creates the card's skill entry with its deadline still at 0, the value that must survive the
    // tap.
    player.userData().dicManagerCards[7].skill[23].skillTime = 4;
    LevelControl* level = LevelControl::Create(nullptr);
    level->dataPlayer = &player;
    engine::Node& bubble = world.AddChild("bubble");
    bubble.Add<engine::BoxCollider>(engine::Vec2{1, 1});
    ManagerClaim& claim = bubble.Add<ManagerClaim>();
    claim.Init(level, 7, 23);
    claim.OnPress();
    claim.OnRelease();
    EXPECT_EQ(player.userData().dicManagerCards[7].skill[23].realClaimTime, 0) << "no card to draw: nothing changes";
    LevelControl::Release(level);
}

}  // namespace

TEST(PathWalkerTest, AWalkerGoesStraightToItsTargetFacingItsWayAndTellsItsArrivalOnce) {
    engine::Node world{"World"};
    engine::Node& node = world.AddChild("walker");
    auto& walker = node.Add<PathWalker>();
    int ends = 0;
    walker.onPathEnd = [&ends] { ++ends; };
    // At speed 2 the first quarter second covers 0.5. The next half second could cover 1 more, to
    // 1.5, but the walker must stop at 1.
    walker.maxSpeed = 2;
    walker.target = {1, 0, 0};
    world.UpdateTree(0.25f);
    EXPECT_NEAR(node.WorldPosition().x, 0.5f, 1e-5f) << "speed times the frame's time";
    EXPECT_LT(node.Scale().x, 0) << "walking right it is turned about the vertical axis";
    EXPECT_EQ(walker.simulatedRotation, 180);
    world.UpdateTree(0.5f);
    EXPECT_NEAR(node.WorldPosition().x, 1, 1e-5f) << "it stops on the target, not past it";
    EXPECT_EQ(ends, 1);
    world.UpdateTree(0.25f);
    EXPECT_EQ(ends, 1) << "standing at the target tells nothing more";
    EXPECT_LT(node.Scale().x, 0) << "standing still keeps the turn";

    // A new target is taken up at the next search; walking left turns it back.
    walker.target = {0, 1, 0};
    // The search interval is shorter than the 0.2 s update that follows, so the new target is
    // found within that one update.
    walker.repathRate = 0.1f;
    world.UpdateTree(0.2f);
    EXPECT_GT(node.Scale().x, 0);
    EXPECT_EQ(walker.simulatedRotation, 0);
    EXPECT_GT(node.WorldPosition().y, 0);

    // Stopped, it does not move and keeps its turn.
    walker.isStopped = true;
    engine::Vec3 stood = node.WorldPosition();
    // Half a second would carry a moving walker a full unit, so an unchanged position shows that
    // the stop holds.
    world.UpdateTree(0.5f);
    EXPECT_EQ(node.WorldPosition().x, stood.x);
    EXPECT_EQ(node.WorldPosition().y, stood.y);
    EXPECT_GT(node.Scale().x, 0);
    walker.isStopped = false;
    // Two seconds allow 4 units, more than the whole way of about 1.41 between the two targets, so
    // the second arrival is certain to fall in this update.
    world.UpdateTree(2);
    EXPECT_EQ(ends, 2) << "the second target is told once it is reached";
}
