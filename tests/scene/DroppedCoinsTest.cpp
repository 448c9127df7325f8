// The floating coin label: its text, its two-second rise, the hide it asks for and its speed.
#include <gtest/gtest.h>

#include "StageEntityKit.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/world/Node.h"
#include "engine/world/WorldText.h"
#include "framework/events/SceneEvents.h"
#include "scene/EntityDroppedCoins.h"

namespace {

using namespace Varnok;

// Hide requests are watched through the event queue: OnHideEntity notes the id each
// HideEntityEventArgs carries, so the size of hides tells how many labels have finished.
struct DroppedCoinsTest : scene_kit::StageEntityWorld {
    std::vector<int> hides;

    void SetUp() override {
        StageEntityWorld::SetUp();
        events.Subscribe(this, &DroppedCoinsTest::OnHideEntity);
    }
    void OnHideEntity(engine::EventSender, HideEntityEventArgs& e) { hides.push_back(e.EntityId); }
    EntityDroppedCoins* Label(long long amount, engine::Vec3 at = {3, 4, 0}) {
        return Show<EntityDroppedCoins>(EnumEntity::droppedCoins,
                                        EneityDataDroppedCoins::Create(engine::BigInt(amount), at));
    }
};

TEST_F(DroppedCoinsTest, ALabelRisesForTwoSecondsAtItsSpotThenAsksToBeHidden) {
    auto* label = Label(1234);
    auto* zero = Label(0);
    ASSERT_TRUE(label && zero);
    EXPECT_EQ(label->nember_text->Text(), "+1.2a");
    EXPECT_EQ(zero->nember_text->Text(), "+0") << "the payer decides whether to show one";
    EXPECT_FALSE(label->hide);
    engine::Vec3 at = label->GetNode().WorldPosition();
    EXPECT_FLOAT_EQ(at.x, 3);
    EXPECT_FLOAT_EQ(at.y, 4);
    EXPECT_GE(label->coin->Position().y, 1);
    EXPECT_LT(label->coin->Position().y, 1.4f) << "it starts at height 1";
    // An out-circular curve at half time stands at sqrt(1 - 0.5 * 0.5), about 0.87 of the way,
    // which is height 1.87; a linear rise would only be at 1.5 and fail the 1.8 check.
    Frames(60);  // about a second: out-circular, so well past half way
    EXPECT_GT(label->coin->Position().y, 1.8f);
    EXPECT_TRUE(hides.empty());
    // 60 + 65 = 125 frames are about 2.08 s, just past the end of the rise for both labels.
    Frames(65);
    EXPECT_FLOAT_EQ(label->coin->Position().y, 2);
    EXPECT_EQ(hides.size(), 2u);
    EXPECT_NE(std::find(hides.begin(), hides.end(), label->Id()), hides.end());
    EXPECT_EQ(label->coinAnimation->State().Current(0)->Name(), "jinbi");
}

TEST_F(DroppedCoinsTest, TheCoinSpinsAtTheSpeedMultiplierButTheRiseKeepsItsTime) {
    // A multiplier of 2 tells the two clocks apart: if the rise followed it too, the hide would
    // come after about 60 frames.
    player.userData().speedUpValueByAdBooster = 2;
    auto* label = Label(5);
    ASSERT_NE(label, nullptr);
    EXPECT_FLOAT_EQ(label->coinAnimation->State().TimeScale(), 2);
    label->Pause();
    EXPECT_FLOAT_EQ(label->coinAnimation->State().TimeScale(), 0);
    // Resume has to bring back the multiplier, not a plain 1.
    label->Resume();
    EXPECT_FLOAT_EQ(label->coinAnimation->State().TimeScale(), 2);
    // 110 frames are about 1.83 s and the next 15 lead to about 2.08 s, so the hide is caught
    // between them.
    Frames(110);
    EXPECT_TRUE(hides.empty()) << "the rise still takes two seconds";
    Frames(15);
    EXPECT_EQ(hides.size(), 1u);
}

}  // namespace
