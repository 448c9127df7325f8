// The workshop building and its construction bubble on the real stage: where the level shows them,
// the building's look through the construction, the intake of the workshop storage, the bubble's
// parts and taps, and the chefs of an order.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/world/BoxCollider.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/world/WorldText.h"
#include "framework/events/CurrencyEvents.h"
#include "framework/events/WorkshopEvents.h"
#include "framework/forms/EnumUIForm.h"
#include "workshop/WorkshopStage.h"

using namespace Varnok;
using State = FishCommodityState;
using Step = WorkshopStepState;

namespace {

// Adds short readers and a tap to the shared stage. The tests set the player's record, enter the
// level, let frames run and then look at which parts the building and the bubble show.
class EntityWorkshopTest : public workshop_stage::WorkshopStage {
protected:
    std::string Text(engine::WorldText* text) { return text ? text->Text() : "(none)"; }
    int Wood(int step) { return player->GetStepInfo(step).first; }
    // Tells whether a good's id is still reserved; a good that was turned into wood has to give
    // its id back.
    bool Used(int id) { return player->StageData()->usedIDs.contains(id); }
    // Presses and releases through the bubble's own tap component, then runs a few frames for what
    // follows. An ASSERT that fails here ends this helper but not the calling test, which goes on
    // to its own checks.
    void Tap() {
        EntityBubbleTip* bubble = Bubble();
        ASSERT_NE(bubble, nullptr);
        auto* tap = bubble->root->Get<WorkshopBubbleTap>();
        ASSERT_NE(tap, nullptr);
        tap->OnPress();
        tap->OnRelease();
        Run(0.1f);
    }
};

TEST_F(EntityWorkshopTest, TheLevelShowsTheBuildingAndTheBubbleOnTheWorkshopPlace) {
    // The pairs are a construction step and the wood it has so far: here step 1 with none.
    EnterWith({{1, 0}});
    EntityWorkshop* building = Building();
    EntityBubbleTip* bubble = Bubble();
    ASSERT_NE(building, nullptr);
    ASSERT_NE(bubble, nullptr);
    for (engine::Node* node : {&building->GetNode(), &bubble->GetNode()}) {
        EXPECT_FLOAT_EQ(node->WorldPosition().x, 41.22f);
        EXPECT_FLOAT_EQ(node->WorldPosition().y, 37.65f);
    }
    EXPECT_EQ(level->workshopBubbleEnity.Get(), bubble);
    // Stage 3 has machine 202, so the site is unlocked and step 1 waits for its 20 goods of wood.
    EXPECT_TRUE(player->IsWorkshopUnlock());
    EXPECT_TRUE(Shown(building->objBuildingStep1BeforeBuild));
    EXPECT_FALSE(Shown(building->objBeforeUnlock));
    EXPECT_TRUE(Shown(bubble->installObj));
    EXPECT_FALSE(Shown(bubble->buildingObj));
    // The amount is orange while wood is missing and turns green (#137300) once the need is met.
    EXPECT_EQ(Text(bubble->materialInfo), "<color=#ff7200>0</color>/20");
    EXPECT_EQ(Text(bubble->title), "<UIMachineForm2_revenueUpgrade_Tex>");
}

TEST_F(EntityWorkshopTest, TheSiteUnlockedAtTheLevelStartAsksTheSupplyCarForTheStepsWood) {
    EnterWith({{1, 4}});
    const auto* board = player->GetNoticeBoardProductOrders(ProductOrderType::Workshop);
    ASSERT_NE(board, nullptr);
    ASSERT_EQ(board->size(), 1u);
    EXPECT_EQ(board->front()->needFishCommodityState, State::Sawmill);
    // Four of the 20 goods of wood are there already, so the order asks for the remaining 16.
    EXPECT_EQ(board->front()->needProductCount, 16);
}

TEST_F(EntityWorkshopTest, ALockedSiteShowsTheRopedPlotAndItsBubbleTellsWhatUnlocksIt) {
    BuildStageThree();
    // Machine 202 is what unlocks the site. It has to go after the stage is built and before the
    // level starts, so that the level comes up locked.
    player->StageData()->dicMachine.erase(202);
    Enter();
    EXPECT_FALSE(player->IsWorkshopUnlock());
    EXPECT_TRUE(Shown(Building()->objBeforeUnlock));
    EXPECT_FALSE(Shown(Building()->objBuilding));
    EXPECT_EQ(Text(Bubble()->materialInfo), "<color=#ff7200>0</color>/20");
    // On a locked site the tap opens the tip, not the order screen that an unlocked site short of
    // wood opens.
    Tap();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].first, int(EnumUIForm::UICommonTipForm));
    EXPECT_EQ(opened[0].second, "<tipText>");
}

TEST_F(EntityWorkshopTest, TheBuildingShowsEachConstructionStateByItsOwnParts) {
    // One construction state and the parts that belong to it. A negative endIn puts the end in the
    // past, which gives a step that is done but still waits for the player's tap.
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> build;
        double endIn;  // seconds to the newest step's end; 0 for a step not begun
        Step state;
        bool step1Before, step1Building, step1Cats, step1Done, step2, step2Before, step2Building, step2Cats;
    };
    // What the rows have in common: the cats show only while a step is running, the scaffold of a
    // step stays until the tap, and step 1's finished part stays through the whole of step 2.
    const Case cases[] = {
        {"step 1 waits for wood",
         {{1, 3}},
         0,
         Step::WaitCondition,
         true,
         false,
         false,
         false,
         false,
         false,
         false,
         false},
        {"step 1 is built", {{1, 20}}, 100, Step::Building, false, true, true, false, false, false, false, false},
        {"step 1 is built and waits for the tap",
         {{1, 20}},
         -1,
         Step::BuildingEnd,
         false,
         true,
         false,
         false,
         false,
         false,
         false,
         false},
        {"step 2 waits for wood",
         {{1, 20}, {2, 7}},
         0,
         Step::WaitCondition,
         false,
         false,
         false,
         true,
         true,
         true,
         false,
         false},
        {"step 2 is built",
         {{1, 20}, {2, 50}},
         100,
         Step::Building,
         false,
         false,
         false,
         true,
         true,
         false,
         true,
         true},
        {"step 2 is built and waits for the tap",
         {{1, 20}, {2, 50}},
         -1,
         Step::BuildingEnd,
         false,
         false,
         false,
         true,
         true,
         false,
         true,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The level of the previous case has to go before the stage is built again; on the first
        // round there is none yet.
        Leave();
        BuildStageThree();
        player->userData().workshopBuildInfo = c.build;
        // A case with endIn 0 must find no end time at all, or its step would not count as waiting
        // for wood.
        player->userData().dicEvent2Ticks.clear();
        // Steps count from 1 and the list holds one entry for each step reached, so its size is
        // the number of the newest.
        if (c.endIn != 0) SetBuildEnd(int(c.build.size()), c.endIn);
        Enter();
        EntityWorkshop* b = Building();
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->stepState, c.state);
        EXPECT_TRUE(Shown(b->objBuilding));
        EXPECT_FALSE(Shown(b->objAfterBuilding));
        EXPECT_EQ(Shown(b->objBuildingStep1BeforeBuild), c.step1Before);
        EXPECT_EQ(Shown(b->objBuildingStep1Building), c.step1Building);
        EXPECT_EQ(Shown(b->objBuildingStep1Cats), c.step1Cats);
        EXPECT_EQ(Shown(b->objBuildingStep1Completed), c.step1Done);
        EXPECT_EQ(Shown(b->objBuildingStep2), c.step2);
        EXPECT_EQ(Shown(b->objBuildingStep2BeforeBuild), c.step2Before);
        EXPECT_EQ(Shown(b->objBuildingStep2Building), c.step2Building);
        EXPECT_EQ(Shown(b->objBuildingStep2Cats), c.step2Cats);
    }
}

TEST_F(EntityWorkshopTest, AStepThatEndsWhileTheLevelRunsSendsTheCatsHomeWithinASecond) {
    EnterWith({{1, 20}});
    // The step has its full 20 goods of wood, so building can begin straight away, without a tap
    // on the bubble.
    player->BeginBuildWorkshopStep(1);
    const int half = player->GetConfigBuildStepTime(1) / 2;
    Run(0.2f);
    EXPECT_TRUE(Shown(Building()->objBuildingStep1Cats));
    EXPECT_TRUE(Shown(Bubble()->buildingObj));
    Advance(half);
    // Advance moves the clock and Run plays the frames that notice it. The 1.2 seconds leave room
    // for a display that is refreshed once a second.
    Run(1.2f);
    EXPECT_EQ(Text(Bubble()->buildingPercent), "50%");
    EXPECT_NEAR(Bubble()->slider->LocalRect().w, 119, 1);
    // With the first half this adds up to the step's time plus one second, past the end even when
    // the time is odd and the half was rounded down.
    Advance(player->GetConfigBuildStepTime(1) - half + 1);
    Run(1.2f);
    EXPECT_FALSE(Shown(Building()->objBuildingStep1Cats));
    EXPECT_TRUE(Shown(Bubble()->completeObj));
}

TEST_F(EntityWorkshopTest, SawmillGoodsOfTheSupplyCarBuildTheStepAndCountForTheSupplyOrder) {
    // Two goods short of the need, while three arrive: 18 + 3 would be 21.
    EnterWith({{1, 18}});
    ProductOrder& order = Running(ProductOrderType::Workshop, 5, State::Sawmill);
    std::vector<int> ids = Put(EntityWorkshop::kStorageId, State::Sawmill, 3);
    Run(0.2f);
    // All three goods count for the order and leave the storage, although the step had room for
    // two.
    EXPECT_EQ(order.finishedProductCount, 3);
    EXPECT_EQ(Waiting(EntityWorkshop::kStorageId), 0);
    EXPECT_EQ(Wood(1), 20);  // the need caps the step's wood
    for (int id : ids) EXPECT_FALSE(Used(id)) << "the good's id stays taken: " << id;
    // The bubble follows: the wood is complete.
    EXPECT_EQ(Text(Bubble()->materialInfo), "<color=#137300>20</color>/20");
}

TEST_F(EntityWorkshopTest, CutAndSmokedGoodsOfASupplyOrderBuildTheStepAsWell) {
    // Once every washer has its cutter, the order storage holds only cut and smoked goods.
    EnterWith({{1, 10}});
    // The order asks for Sanding goods, so the three of them count for it. The Cutting good does
    // not, yet it still builds: 10 + 3 + 1 = 14.
    ProductOrder& order = Running(ProductOrderType::Workshop, 5, State::Sanding);
    Put(EntityWorkshop::kStorageId, State::Sanding, 3);
    Put(EntityWorkshop::kStorageId, State::Cutting, 1);
    Run(0.2f);
    EXPECT_EQ(order.finishedProductCount, 3);
    EXPECT_EQ(Waiting(EntityWorkshop::kStorageId), 0);
    EXPECT_EQ(Wood(1), 14);
}

TEST_F(EntityWorkshopTest, GoodsLeftOnTheSupplyCarDoNotCountForAnotherKindOfOrder) {
    EnterWith({{1, 0}});
    // This order wants the very state that arrives, so only its kind keeps the goods from being
    // counted. They become wood all the same.
    ProductOrder& normal = Running(ProductOrderType::Normal, 4, State::Sawmill);
    Put(EntityWorkshop::kStorageId, State::Sawmill, 2);
    Run(0.2f);
    EXPECT_EQ(normal.finishedProductCount, 0);
    EXPECT_EQ(Wood(1), 2);
}

TEST_F(EntityWorkshopTest, TheOpenWorkshopTurnsGoodsIntoWoodUnitsAndLeavesOtherStatesInTheStorage) {
    EnterOpen();
    int stock = player->userData().workshopSandingFish;
    std::vector<int> changes;
    engine::EventHandler onStock = engine::EventHandler::From([&](engine::EventSender, engine::EventArgs& e) {
        // The cast holds because the handler is subscribed to this event's id alone.
        changes.push_back(static_cast<PlayerWorkshopSandingFishChangeEventArgs&>(e).changedValue);
    });
    services.events.Subscribe(PlayerWorkshopSandingFishChangeEventArgs::EventId(), onStock);
    std::vector<int> cut = Put(EntityWorkshop::kStorageId, State::Cutting, 1);
    Run(0.2f);
    EXPECT_FALSE(Used(cut[0]));
    // The Freeze good gets a run of its own, so that its result shows as a separate event: a
    // change of 0, the second entry in the list below.
    Put(EntityWorkshop::kStorageId, State::Freeze, 1);
    Run(0.2f);
    Put(EntityWorkshop::kStorageId, State::Sawmill, 1);
    Put(EntityWorkshop::kStorageId, State::Sanding, 1);
    Run(0.2f);
    // The handler writes to a local vector, so it has to be taken off before the test ends.
    services.events.Unsubscribe(PlayerWorkshopSandingFishChangeEventArgs::EventId(), onStock);
    // One handler of the two goods of the last frame finds them both; the second finds none.
    EXPECT_EQ(changes, (std::vector<int>{2, 0, 6, 0}));
    // The stock grows by the sum of the reported changes, 2 + 0 + 6 + 0 = 8.
    EXPECT_EQ(player->userData().workshopSandingFish, stock + 8);
    EXPECT_EQ(Waiting(EntityWorkshop::kStorageId), 1);
    EXPECT_EQ(player->GetCommdityFishNum(EntityWorkshop::kStorageId, State::Freeze), 1);
}

TEST_F(EntityWorkshopTest, TheBubbleCarriesBothStepsForwardByTaps) {
    EnterWith({{1, 5}});
    Tap();  // wood missing: the order screen, where the supply order is
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened.back().first, int(EnumUIForm::UIProductOrderForm));
    // The wood is written straight into the record, past the storage that would tell the bubble,
    // hence the Refresh before the next tap.
    player->userData().workshopBuildInfo.back().second = 20;
    Bubble()->Refresh();
    Tap();  // wood complete: building begins
    EXPECT_EQ(player->GetWorkshopBuildStepState(1), Step::Building);
    EXPECT_TRUE(Shown(Bubble()->buildingObj));
    Tap();  // building: the construction screen
    EXPECT_EQ(opened.back().first, int(EnumUIForm::UIWorkshopBuildingForm));
    Advance(player->GetConfigBuildStepTime(1) + 1);
    Run(1.2f);
    EXPECT_TRUE(Shown(Bubble()->completeObj));
    EXPECT_EQ(Text(Bubble()->completeTitle), "<buildingStep_completed_Text>");
    Tap();  // completed: step 2 begins
    EXPECT_EQ(player->GetWorkshopBuildingStep(), 2);
    EXPECT_EQ(Text(Bubble()->materialInfo), "<color=#ff7200>0</color>/30");
    EXPECT_TRUE(Shown(Building()->objBuildingStep2BeforeBuild));

    player->userData().workshopBuildInfo.back().second = 30;
    Bubble()->Refresh();
    Tap();
    // This has to outlast step 2's build time. A step still being built would answer the next tap
    // with the construction screen, and the workshop would not open.
    Advance(901);
    Run(1.2f);
    Tap();
    EXPECT_TRUE(player->IsWorkshopOpened());
    Run(0.2f);
    EXPECT_FALSE(Shown(Bubble()->root));
    EXPECT_TRUE(Shown(Building()->objAfterBuilding));
    EXPECT_FALSE(Shown(Building()->objBuilding));
}

TEST_F(EntityWorkshopTest, TheHiddenBubbleOfAnOpenedWorkshopTakesNoTap) {
    EnterWith({{1, 20}, {2, 50}});
    SetBuildEnd(2, -1);
    Bubble()->Refresh();
    EXPECT_EQ(Bubble()->stepState, Step::BuildingEnd);
    // Completes the step on the player rather than through a tap, which leaves the bubble with its
    // old state.
    player->CompleteWorkshopStep();
    Run(0.2f);
    ASSERT_TRUE(player->IsWorkshopOpened());
    EXPECT_FALSE(Shown(Bubble()->root));
    // Its state is still the last step's BuildingEnd, but a press on its place completes nothing.
    EXPECT_EQ(Bubble()->stepState, Step::BuildingEnd);
    auto* tap = Bubble()->root->Get<WorkshopBubbleTap>();
    EXPECT_NO_THROW({
        tap->OnPress();
        tap->OnRelease();
    });
    // Step 3 is one past the last. A second completion by the leftover state would show here or as
    // an exception above.
    EXPECT_EQ(player->GetWorkshopBuildingStep(), 3);
    EXPECT_TRUE(opened.empty());
}

TEST_F(EntityWorkshopTest, TheBuildingAndTheBubbleTakeTapsOnPlacesApart) {
    EnterWith({{1, 0}});
    // Gives the tap area in world units: the collider's centre is the node's position plus the
    // offset, and half the size is taken off to reach the lower left corner. Without a collider it
    // returns an empty rectangle, so that the failure is reported and the test can go on.
    auto box = [](engine::Node& node) {
        auto* collider = node.Get<engine::BoxCollider>();
        EXPECT_NE(collider, nullptr);
        if (!collider) return engine::Rect{};
        engine::Vec3 at = node.WorldPosition();
        return engine::Rect{at.x + collider->offset.x - collider->size.x / 2,
                            at.y + collider->offset.y - collider->size.y / 2, collider->size.x, collider->size.y};
    };
    engine::Rect building = box(Building()->GetNode());
    engine::Rect bubble = box(*Bubble()->root);
    EXPECT_GT(building.w * building.h, 0);
    // The y axis points up, so the building's top edge at or below the bubble's lower edge means
    // that no point belongs to both.
    EXPECT_LE(building.Top(), bubble.y) << "the bubble's tap area overlaps the building's";
    // ... and it floats over the site, not beside it.
    const float middle = bubble.x + bubble.w / 2;
    EXPECT_TRUE(middle > building.x && middle < building.x + building.w) << middle;
}

TEST_F(EntityWorkshopTest, ATapOnTheBuildingOpensTheWorkshopScreensUnlessTheMapWasDragged) {
    EnterWith({{1, 0}});
    auto* tap = Building()->GetNode().Get<WorkshopBuildingTap>();
    ASSERT_NE(tap, nullptr);
    tap->OnPress();
    // Moving the camera between press and release is what makes this a drag of the map, so the
    // release must open nothing.
    camera.position.x += 0.5f;
    tap->OnRelease();
    EXPECT_TRUE(opened.empty());
}

TEST_F(EntityWorkshopTest, AnOrderStoppedWhileCookingBringsNewChefsToTheNextOrder) {
    EnterOpen();
    WorkshopOrder& order = Cooking();
    Run(0.2f);
    EntityWorkshop* b = Building();
    EXPECT_TRUE(b->haveChuShi);
    EXPECT_TRUE(Shown(b->cook));
    player->StopWorkshopOrder(order);
    // The building has to see a moment without an order. If the next one began before any frame
    // ran, the check could not tell new chefs from the old ones.
    Run(0.2f);
    EXPECT_FALSE(b->haveChuShi);
    EXPECT_FALSE(Shown(b->cook));
    Cooking();
    Run(0.2f);
    EXPECT_TRUE(b->haveChuShi);
}

TEST_F(EntityWorkshopTest, TheIslandTakesTheLookOfTheBlueprintBeingCooked) {
    EnterOpen();
    EntityWorkshop* b = Building();
    ASSERT_TRUE(Shown(b->objAfterBuilding));
    // Before any order the island wears the first dish's look.
    EXPECT_EQ(b->workshopDiningTemp->currentIndex, 0);
    WorkshopOrder& order = Cooking();
    Run(0.2f);
    int id = order.configWorkshopOrderId;
    // Blueprint ids start at 1 and the looks at 0, so blueprint 3 wears look 2.
    EXPECT_EQ(b->workshopDiningTemp->currentIndex, id - 1);
    ASSERT_EQ(b->workshopDiningTemp->tables.size(), 7u);
    // Exactly one of the seven gates shows, the one that belongs to the blueprint.
    for (int k = 1; k <= 7; ++k) EXPECT_EQ(Shown(b->workshopGate->gateObjs[std::size_t(k - 1)].Get()), k == id);
    // at() throws for an id without an entry, so a blueprint that lacks a colour fails the test
    // here.
    engine::Color counter = EntityWorkshop::ConverHexToColor(EntityWorkshop::id2Color.at(id));
    for (auto& sprite : b->cooking_tables->srs) EXPECT_EQ(sprite->color, counter);
}

}  // namespace
