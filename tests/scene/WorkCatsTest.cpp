// The work-cat prototypes: the stun cat's beat breaks the ice of its own machine's block only.
#include "scene/EntityWorkCat.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "TestPaths.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/world/Node.h"
#include "framework/events/SceneEvents.h"

namespace {

using namespace Varnok;

// Only the event service is supplied, as the workers are built by hand and not through the entity
// service. `nodes` owns them, so references from Make hold until TearDown, which destroys the
// workers while the event service is still set.
struct WorkCatsTest : ::testing::Test {
    engine::EventService events;
    std::vector<std::unique_ptr<engine::Node>> nodes;

    void SetUp() override { EntityLogicEx::SetServices({&events, nullptr, nullptr}); }
    void TearDown() override {
        nodes.clear();
        EntityLogicEx::SetServices({});
    }
    template <class Logic>
    Logic& Make(const std::shared_ptr<const engine::SkeletonData>& data, const char* clip) {
        // The clip must be playing before OnInit and OnShow, because the logic takes its starting
        // state from it: "beat_01_A" gives CatWorkStateEnum::beat_01_A.
        auto node = std::make_unique<engine::Node>("worker");
        node->AddChild("role").Add<engine::SkeletonRenderer>(data).State().SetAnimation(0, clip, true);
        auto& logic = node->Add<Logic>();
        logic.OnInit({});
        logic.OnShow(ShowRecord(EntityData::Create()));
        nodes.push_back(std::move(node));
        return logic;
    }
};

TEST_F(WorkCatsTest, TheStunCatsBeatShattersTheIceAtItsOwnMachine) {
    auto cat = engine::SkeletonData::Load(varnok::test::SourceDir() / "assets/skeletons/cat.xml");
    ASSERT_TRUE(cat.data) << cat.error;
    // This small skeleton has just the two clips the area needs, the ice look and the shattering.
    auto ice = engine::SkeletonData::Parse(R"(<skeleton name="ice" atlas="Scene"><bone name="root"/>
        <animation name="machine_101_bing2" duration="1"/><animation name="machine_101_za" duration="1"/></skeleton>)",
                                           "ice.xml");
    ASSERT_TRUE(ice.data) << ice.error;
    auto& stun = Make<EntityStunCat>(cat.data, "beat_01_A");
    auto& mine = Make<EntityStunProcessingArea>(ice.data, "machine_101_bing2");
    auto& other = Make<EntityStunProcessingArea>(ice.data, "machine_101_bing2");
    // `mine` keeps the default machine, which is also the cat's; only this area is moved to
    // another one.
    other.equipmentEnum = MachineEnum::Sawmill_1;
    EXPECT_EQ(stun.state, CatWorkStateEnum::beat_01_A);
    EXPECT_EQ(mine.state, StunProcessingAreaStateEnum::machine_101_bing) << "a numbered variant of the ice look";
    EXPECT_TRUE(stun.IsFace());
    stun.TurnRight();
    EXPECT_FLOAT_EQ(stun.GetNode().Scale().x, -1);
    // The key turns the cat back to its front, undoing the mirrored x scale.
    stun.OnKey("A");
    EXPECT_FLOAT_EQ(stun.GetNode().Scale().x, 1);

    // Advancing the clip makes the cat fire its beat, but the areas hear it only when the event
    // service is updated, so both calls are needed before the checks.
    stun.Skeleton()->Advance(1.0f);
    events.Update();
    EXPECT_EQ(mine.state, StunProcessingAreaStateEnum::machine_101_za);
    EXPECT_EQ(mine.Skeleton()->State().Current(0)->Name(), "machine_101_za");
    EXPECT_EQ(other.state, StunProcessingAreaStateEnum::machine_101_bing);
    stun.Pause();
    // Pausing freezes the clip through its time scale.
    EXPECT_FLOAT_EQ(stun.Skeleton()->State().TimeScale(), 0);
}

}  // namespace
