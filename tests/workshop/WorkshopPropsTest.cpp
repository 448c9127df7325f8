// The restaurant's props on the open workshop's island: a dining table serves, eats and clears, the
// dining set and floor follow the blueprint, and the stoves follow their chefs.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/SkeletonRenderer.h"
#include "engine/world/SpriteRenderer.h"
#include "framework/events/WorkshopEvents.h"
#include "player/DataWorkshop.h"
#include "workshop/WorkShopController.h"
#include "workshop/WorkshopProps.h"
#include "workshop/WorkshopServices.h"
#include "workshop/WorkshopStage.h"

using namespace Varnok;

namespace {

// Plays the open restaurant on a stage and reads the results off the props' nodes. A test enters
// the open island, puts the player's order into the state it needs, fires a serving or cooking
// event or calls the dining set directly, and runs the stage a little before it checks. Everything
// hangs off the building node, so EnterOpen() comes before any use of Building() or Table(). The
// fixture listens for the clear events that tables send and keeps their numbers in arrival order,
// so a test sees both which table was cleared and how often.
class WorkshopPropsTest : public workshop_stage::WorkshopStage {
protected:
    std::vector<int> cleared;
    engine::EventHandler onClear = engine::EventHandler::From([this](engine::EventSender, engine::EventArgs& e) {
        cleared.push_back(static_cast<ClearTableEventArgs&>(e).tableIndex);
    });

    void SetUp() override {
        WorkshopStage::SetUp();
        services.events.Subscribe(ClearTableEventArgs::EventId(), onClear);
    }
    void TearDown() override {
        // The handler captures this fixture, so it is taken off the events before the fixture goes
        // away.
        services.events.Unsubscribe(ClearTableEventArgs::EventId(), onClear);
        WorkshopStage::TearDown();
    }
    // Tables are numbered from 1 and stored from 0, so table 3 is tables[2]. The at() call makes a
    // number outside the set throw instead of reading past the end.
    WorkShopTable& Table(int k) {
        engine::Node* node = Building()->workshopDiningTemp->tables.at(std::size_t(k - 1)).Get();
        return *node->Get<WorkShopTable>();
    }
    // The 0.05 s run after the event counts towards the eating time, which matters when a test
    // adds up its waits.
    void PutFood(int table) {
        services.events.Fire(this, PutFoodEventArgs::Create(table));
        Run(0.05f);
    }
    bool DishShown(int k) { return Shown(&Table(k).caipin->GetNode()); }
};

TEST_F(WorkshopPropsTest, ATableServedDuringACookingStepEatsForTheStepsTimeThenClears) {
    EnterOpen();
    WorkshopOrder& order = Cooking();
    Run(0.2f);
    PutFood(3);
    WorkShopTable& table = Table(3);
    EXPECT_TRUE(table.iseating);
    EXPECT_FLOAT_EQ(table.eatingTime, 4.0f);  // "workshop_eating_time" of a first step: 4000 ms
    EXPECT_TRUE(DishShown(3));
    const std::string icon = Workshop::Data()->GetWorkshopStepData(order.configWorkshopOrderId, 1).FoodIcon();
    EXPECT_EQ(table.caipin->sprite.name, "caipin/" + icon);
    for (int other : {1, 2, 4, 5, 6, 7}) EXPECT_FALSE(Table(other).iseating) << other;
    // With the 0.05 s of PutFood this makes 3.55 s of the 4 s meal, so nothing may be cleared yet;
    // the next second brings it to 4.55 s.
    Run(3.5f);
    EXPECT_TRUE(cleared.empty());
    Run(1.0f);
    // Comparing the whole list also proves that the table was cleared once and that no other table
    // was.
    EXPECT_EQ(cleared, std::vector<int>{3});
    EXPECT_FALSE(table.iseating);
    EXPECT_FALSE(DishShown(3));
}

TEST_F(WorkshopPropsTest, ADishForAStepThatIsNotCookingIsNotEaten) {
    EnterOpen();
    WorkshopOrder& order = Cooking();
    Run(0.2f);
    // Between two steps the order rests in Accept.
    order.workshopOrderState = WorkshopOrderState::Accept;
    PutFood(2);
    EXPECT_FALSE(Table(2).iseating);
    // The last step is over but not yet read: the table's own read ends it, and then there is no step.
    order.workshopOrderState = WorkshopOrderState::Building;
    // Puts the order in its last step: with a MaxStep of 5, four steps are done and the fifth is
    // running. The end time below lies one second back, so the next read of the order finishes it.
    order.completedStep = Workshop::Data()->GetWorkshopOrderData(order.configWorkshopOrderId).MaxStep() - 1;
    order.endOrderTimeTicks = PlayerTime::NowTicks() - PlayerTime::kTicksPerSecond;
    EXPECT_NO_THROW(PutFood(2));
    EXPECT_EQ(order.workshopOrderState, WorkshopOrderState::Completed);
    EXPECT_FALSE(Table(2).iseating);
    EXPECT_FALSE(DishShown(2));
}

TEST_F(WorkshopPropsTest, AStepEndHidesTheDishButTheEatingRunsOutAndClearsTheTable) {
    EnterOpen();
    WorkshopOrder& order = Cooking();
    Run(0.2f);
    PutFood(5);
    player->EndWorkshopOrderBuilding(order);
    Run(0.1f);
    EXPECT_FALSE(DishShown(5));
    EXPECT_TRUE(Table(5).iseating);
    // The waits add up to 0.05 + 0.1 + 4.2 = 4.35 s, past the 4 s meal. The meal keeps its own
    // time, so ending the step takes away the dish but not the eating.
    Run(4.2f);
    EXPECT_EQ(cleared, std::vector<int>{5});
}

TEST_F(WorkshopPropsTest, TheDiningSetIsRebuiltOnlyForAnotherBlueprintAndNumberedByItsAnchors) {
    EnterOpen();
    WorkshopDiningTemp& dining = *Building()->workshopDiningTemp;
    dining.SetData(2);
    std::vector<engine::Node*> first;
    for (auto& table : dining.tables) first.push_back(table.Get());
    engine::Node* floor = dining.floor.Get();
    dining.SetData(2);
    // Equal node pointers show that setting the same blueprint again kept the tables, where equal
    // sprites alone would also fit a rebuild.
    for (std::size_t k = 0; k < first.size(); ++k) EXPECT_EQ(dining.tables[k].Get(), first[k]);
    EXPECT_EQ(dining.floor.Get(), floor);
    dining.SetData(5);
    Run(0.05f);
    ASSERT_EQ(dining.tables.size(), 7u);
    for (std::size_t k = 0; k < 7; ++k) {
        engine::Node* table = dining.tables[k].Get();
        ASSERT_NE(table, nullptr);
        // Table k hangs under anchor k and carries the number k + 1, so the order of posList
        // decides which table a serving event reaches.
        EXPECT_EQ(table->Parent(), dining.posList[k].Get());
        EXPECT_EQ(table->Get<WorkShopTable>()->tableIndex, int(k) + 1);
        EXPECT_EQ(table->Get<engine::SpriteRenderer>()->sprite.name, "Restaurant/table_5");
    }
    ASSERT_NE(dining.floor.Get(), nullptr);
    EXPECT_EQ(dining.floor->Get<engine::SpriteRenderer>()->sprite.name, "RestaurantFloor/floor_5");
    // One floor only: the old one is gone.
    int floors = 0;
    for (const auto& child : dining.GetNode().Children())
        if (child->Name() == "floor" && !child->Destroying()) ++floors;
    EXPECT_EQ(floors, 1);
}

TEST_F(WorkshopPropsTest, EachBlueprintHasItsOwnTableFloorAndGate) {
    EnterOpen();
    EntityWorkshop* b = Building();
    ASSERT_EQ(b->workshopDiningTemp->diningTableBase.size(), 7u);
    ASSERT_EQ(b->workshopDiningTemp->floors.size(), 7u);
    ASSERT_EQ(b->workshopGate->gateObjs.size(), 7u);
    EXPECT_EQ(b->workshopDiningTemp->posList.size(), 7u);
    for (const WorkshopOrderData* blueprint : Workshop::Data()->GetWorkshopOrderDatas()) {
        EXPECT_TRUE(EntityWorkshop::id2Color.contains(blueprint->Id()));
        // Ties the blueprint ids to the seven tables, floors and gates counted above; a higher id
        // would have no entry of its own there.
        EXPECT_LE(blueprint->Id(), 7);
        EXPECT_FALSE(blueprint->Skin().empty());
    }
}

TEST_F(WorkshopPropsTest, TheFurnitureStandsWhereTheCatsWalkAndTheCookingCameraLooks) {
    EnterOpen();
    // Measures in the plane only; z is left out.
    auto distance = [](engine::Vec3 a, engine::Vec3 b) { return std::hypot(a.x - b.x, a.y - b.y); };
    const auto& seats = WorkShopController::dicAllGuKePos.at(1);
    ASSERT_EQ(seats.size(), std::size_t(WorkShopController::kSeatCount));
    engine::Vec3 middle{0, 0, 0};
    for (int k = 1; k <= WorkShopController::kTableCount; ++k) {
        const engine::Vec3 table = Building()->workshopDiningTemp->tables.at(std::size_t(k - 1)).Get()->WorldPosition();
        // Each table adds its share, so after the loop middle is the average position of all the
        // tables.
        middle.x += table.x / WorkShopController::kTableCount;
        middle.y += table.y / WorkShopController::kTableCount;
        // Each table owns four seats in a row: table 1 has seats 1 to 4, table 2 has 5 to 8. The
        // size check above keeps the unchecked index below in range.
        for (int seat = 4 * k - 3; seat <= 4 * k; ++seat)
            EXPECT_LT(distance(table, seats[std::size_t(seat - 1)]), 0.8f) << "table " << k << ", seat " << seat;
        EXPECT_LT(distance(table, WorkShopController::ServingPoint(k)), 1.2f) << "table " << k;
    }
    // Each chef cooks at its own stove.
    engine::Node* kitchen = Building()->GetNode().Find("objAfterBuilding/island/kitchen");
    ASSERT_NE(kitchen, nullptr);
    const auto& homes = WorkShopController::dicAllChuShiPos.at(0);
    ASSERT_EQ(homes.size(), 2u);
    // The order of the chefs' places matters: chef 0 belongs to "stove" and chef 1 to "chaocai",
    // the same pairing as the stoves' index.
    EXPECT_LT(distance(homes[0], kitchen->Find("stove")->WorldPosition()), 1.0f);
    EXPECT_LT(distance(homes[1], kitchen->Find("chaocai")->WorldPosition()), 1.0f);
    // The camera that cooking brings over looks into the middle of the dining room.
    engine::Node* camera = world.FindDeep("camera_cooking");
    ASSERT_NE(camera, nullptr);
    EXPECT_LT(distance(middle, camera->WorldPosition()), 2.0f) << middle.x << ", " << middle.y;
}

TEST_F(WorkshopPropsTest, TheStovesFryOrSimmerWhileTheirChefCooksAndRestOtherwise) {
    EnterOpen();
    engine::Node* kitchen = Building()->GetNode().Find("objAfterBuilding/island/kitchen");
    ASSERT_NE(kitchen, nullptr);
    // Reads the animation on track 0 and gives an empty name when none plays, so a stove without
    // one fails the comparison instead of crashing.
    auto playing = [kitchen](const char* stove) {
        auto* skeleton = kitchen->Find(stove)->Get<engine::SkeletonRenderer>();
        const engine::TrackEntry* entry = skeleton->State().Current(0);
        return entry ? entry->Name() : std::string();
    };
    EXPECT_EQ(kitchen->Find("chaocai")->Get<WorkShopKitchen>()->index, 1);
    EXPECT_EQ(kitchen->Find("stove")->Get<WorkShopKitchen>()->index, 0);
    services.events.Fire(this, CookieEventArgs::Create(1, true));
    Run(0.05f);
    EXPECT_EQ(playing("chaocai"), "chaocai");
    EXPECT_EQ(playing("stove"), "idle");
    // One chef starts as the other stops, which shows that each stove answers only to its own
    // index.
    services.events.Fire(this, CookieEventArgs::Create(0, true));
    services.events.Fire(this, CookieEventArgs::Create(1, false));
    Run(0.05f);
    EXPECT_EQ(playing("stove"), "animation");
    EXPECT_EQ(playing("chaocai"), "idle");
}

}  // namespace
