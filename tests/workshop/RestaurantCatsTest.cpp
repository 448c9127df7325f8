// The chefs and customers of the open restaurant on the real stage-1 way-points.
#include <gtest/gtest.h>

#include "RestaurantWorld.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/world/SpriteRenderer.h"
#include "framework/events/WorkshopEvents.h"
#include "player/UserData.h"
#include "services/ServiceTestSupport.h"

namespace {

using namespace restaurant_world;

// Adds two recorders to the restaurant world, so a test can check which tables were served and
// when chefs began or stopped cooking, in order of delivery.
struct RestaurantCatsTest : RestaurantWorld {
    Heard<PutFoodEventArgs> served;
    Heard<CookieEventArgs> cooking;

    void SetUp() override {
        RestaurantWorld::SetUp();
        served.value = [](const PutFoodEventArgs& e) { return e.inedx; };
        // Packs both fields into one number: chef 0 starting gives 1 and stopping gives 0, while
        // chef 1 gives 11 and 10, so the two chefs cannot be mixed up in counts.
        cooking.value = [](const CookieEventArgs& e) { return e.index * 10 + (e.isCookie ? 1 : 0); };
        // Subscribing happens before a test shows a chef, so the first start of cooking is
        // recorded too.
        Listen(served);
        Listen(cooking);
    }
    // The name of what hangs on the chef's "goods" slot. A missing slot and an empty slot both
    // give an empty string.
    static std::string Dish(EntityWorkShopChuShi& chef) {
        const engine::Slot* slot = chef.Skeleton()->GetSkeleton().GetSlot("goods");
        return slot && slot->attachment ? slot->attachmentName : std::string();
    }
    // A null guest counts as not seated, so a guest that failed to appear makes the wait time out
    // instead of crashing.
    bool Seated(EntityWorkShopGuKe* guest) { return guest && guest->isIdle; }
};

TEST_F(RestaurantCatsTest, AChefCooksCarriesTheDishToTheWaitingTableAndComesBackToCook) {
    EntityWorkShopChuShi& chef = ShowChef(0);
    EntityWorkShopChuShi& second = ShowChef(1);
    EXPECT_TRUE(Near(chef.GetNode().WorldPosition(), WorkShopController::ChefHome(0)));
    EXPECT_TRUE(chef.isCooking);
    EXPECT_FLOAT_EQ(chef.cookingTime, 3.0f) << "step 1 of the configured times";
    EXPECT_EQ(chef.CurrentAnimation(), "zuofan02");
    ASSERT_NE(chef.time_worldCanvas, nullptr);
    EXPECT_TRUE(chef.time_worldCanvas->ActiveInHierarchy()) << "the time bar shows while it cooks";
    EXPECT_GT(chef.time_worldCanvas->WorldPosition().y, chef.GetNode().WorldPosition().y + 1.2f) << "over its head";
    // The fill shrinks towards the track's left end.
    auto drawn = [](engine::SpriteRenderer& sprite) {
        engine::Rect r = sprite.LocalRect();
        engine::Vec3 at = sprite.GetNode().WorldPosition();
        return engine::Rect{at.x * 100 + r.x, at.y * 100 + r.y, r.w, r.h};
    };
    engine::SpriteRenderer& track = *chef.time_bg->Get<engine::SpriteRenderer>();
    // Taken before the clock runs on, because the later half-width check needs the width at the
    // start of cooking.
    engine::Rect full = drawn(*chef.time_img), bar = drawn(track);
    EXPECT_NEAR(bar.Center().x, chef.GetNode().WorldPosition().x * 100, 0.5f) << "centred over the chef";
    Run(1.5f);
    // 1.5 of 3.0 seconds leaves 0.5. The tolerance is worth 0.15 seconds, which covers the frames
    // spent while the chefs were being shown.
    EXPECT_NEAR(chef.TimeBarFill(), 0.5f, 0.05f);
    engine::Rect half = drawn(*chef.time_img);
    EXPECT_NEAR(half.x, full.x, 0.5f);
    EXPECT_NEAR(half.w, full.w / 2, 5);
    EXPECT_GT(full.x, bar.x);
    EXPECT_LT(full.Right(), bar.Right());
    EXPECT_EQ(chef.FacingScale(), 1);
    EXPECT_EQ(second.CurrentAnimation(), "zuo01fan");
    EXPECT_EQ(second.FacingScale(), -1) << "the second chef cooks mirrored";
    // With the second chef gone, chef 0 is the one left to serve the guest who comes next.
    level->HideEntity(second.Id());
    Run(0.1f);

    // Seats are numbered from 1, four to a table, so seat 5 is the first seat of table 2.
    EntityWorkShopGuKe* guest = ShowGuest(5);
    ASSERT_TRUE(RunUntil([&] { return Seated(guest); }, 10));
    EXPECT_EQ(guest->tableIndex, 2);
    EXPECT_EQ(guest->CurrentAnimation(), "idle_zheng") << "the table waits for its dish";
    EXPECT_EQ(guest->FacingScale(), -1);
    EXPECT_TRUE(WorkShopController::NeedsFood(2));

    ASSERT_TRUE(RunUntil([&] { return chef.haveFood; }, 5));
    EXPECT_FALSE(chef.time_worldCanvas->ActiveSelf());
    // Gives the chef a few frames to turn the finished dish into a walk to the waiting table.
    Run(0.1f);
    EXPECT_EQ(chef.targetIndex, 2);
    EXPECT_FALSE(chef.isIdle);
    EXPECT_EQ(Dish(chef), "food_1_1");
    ASSERT_TRUE(RunUntil([&] { return served.Count() > 0; }, 10));
    EXPECT_EQ(served.values, (std::vector<int>{2}));
    Run(0.1f);
    EXPECT_EQ(guest->CurrentAnimation(), "eat_zheng");

    EXPECT_EQ(Dish(chef), "") << "the dish stayed on the table";
    ASSERT_TRUE(RunUntil([&] { return chef.isCooking; }, 15)) << "back round the table, through the door, home";
    EXPECT_TRUE(Near(chef.GetNode().WorldPosition(), WorkShopController::ChefHome(0)));
    // Chef 0 should have recorded 1, 0, 1: start, finish, start again at home. Entries of 10 or
    // more belong to the other chef and are not counted.
    EXPECT_EQ(std::count(cooking.values.begin(), cooking.values.end(), 1), 2) << "chef 0 started twice";
    EXPECT_EQ(std::count(cooking.values.begin(), cooking.values.end(), 0), 1) << "and stopped once";
}

TEST_F(RestaurantCatsTest, AChefOnItsWayKeepsItsTableWhenAnotherGuestSitsDown) {
    EntityWorkShopChuShi& chef = ShowChef(0);
    // Holding the dish while idle is the state this test needs: the first guest to sit down then
    // decides the chef's target.
    ASSERT_TRUE(RunUntil([&] { return chef.haveFood && chef.isIdle; }, 5)) << "no table waits: it holds the dish";
    EXPECT_EQ(chef.CurrentAnimation(), "idle02");

    EntityWorkShopGuKe* first = ShowGuest(12);  // table 3
    ASSERT_TRUE(RunUntil([&] { return Seated(first); }, 10));
    Run(0.1f);
    EXPECT_EQ(chef.targetIndex, 3);
    EXPECT_FALSE(chef.isIdle) << "it set off";

    EntityWorkShopGuKe* second = ShowGuest(8);  // table 2, close to the entrance
    ASSERT_TRUE(RunUntil([&] { return Seated(second); }, 10));
    Run(0.1f);
    // Stops the test if the dish has already arrived, since a chef that has finished its walk
    // would prove nothing about keeping its target.
    ASSERT_EQ(served.Count(), 0) << "the chef is still on its way";
    EXPECT_EQ(chef.targetIndex, 3);

    // The long limit has to cover the rest of the first delivery, the way home, another round of
    // cooking and the second walk.
    ASSERT_TRUE(RunUntil([&] { return served.Count() >= 2; }, 20));
    EXPECT_EQ(served.values, (std::vector<int>{3, 2})) << "table 2 waited its turn for the next dish";
}

TEST_F(RestaurantCatsTest, AChefWhoseReadEndsTheLastStepTakesNoDish) {
    // Replaces the order made in SetUp, and must come before the chef is shown so that it starts
    // cooking on the last step.
    Cook(1, 2);  // the third and last step of blueprint 1
    EntityWorkShopChuShi& chef = ShowChef(0);
    ASSERT_TRUE(chef.isCooking);
    // An end one tick in the past means the step is already over when the order is next read.
    Order().endOrderTimeTicks = PlayerTime::NowTicks() - 1;  // the step ran out while the chef cooked
    Varnok::testing::LogCapture log;
    // Runs just past the remaining cooking time, whatever the tables configure for this step, so
    // the chef reaches the moment where it would take a dish.
    Run(chef.cookingNowTime + 0.2f);
    std::string text = log.Stop();
    EXPECT_EQ(text.find("do not have workshopStepData"), std::string::npos) << text;
    EXPECT_FALSE(chef.haveFood);
    EXPECT_EQ(Dish(chef), "");
    EXPECT_EQ(Order().workshopOrderState, WorkshopOrderState::Completed);
    Run(0.2f);
    EXPECT_FALSE(Shown(chef)) << "a completed order sends its chefs away";
}

TEST_F(RestaurantCatsTest, ACustomerWithoutAnOrderGivesItsSeatBack) {
    // The order is expected to be dropped during the run below, so this reference must not be used
    // after it; the checks go through the list instead.
    WorkshopOrder& order = Order();
    order.isVip = true;
    order.completedDeadline = PlayerTime::NowTicks() - 1;  // dropped when it is next read
    EntityWorkShopGuKe* guest = ShowGuest(7);
    ASSERT_NE(guest, nullptr);
    Run(0.2f);
    EXPECT_TRUE(player->userData().workshopGoingOrder.empty());
    EXPECT_FALSE(Shown(*guest));
    // ShowGuest took seat 7 out of the free list. Exactly one entry shows that it came back, and
    // that it was not given back twice.
    EXPECT_EQ(std::count(WorkShopController::numbers.begin(), WorkShopController::numbers.end(), 7), 1);
}

TEST_F(RestaurantCatsTest, AStepEndSendsEveryGuestOutAndTheChefHome) {
    EntityWorkShopChuShi& chef = ShowChef(0);
    EntityWorkShopGuKe* seated = ShowGuest(8);
    EntityWorkShopGuKe* walking = ShowGuest(13);  // the longest way in
    ASSERT_TRUE(RunUntil([&] { return Seated(seated); }, 10));
    const auto& path = walking->targetCircle;
    // The middle of the path is the seat, so an index below it means the guest is still on its way
    // in.
    int half = int(path.size()) / 2;
    ASSERT_LT(walking->posIndex, half);
    // Must be read before the step ends, because turning round moves the index to the other half.
    int was = walking->posIndex;

    player->EndWorkshopOrderBuilding(Order());
    // A single frame is enough for the guests and the chef to react, and it keeps the walking
    // guest close to where it turned.
    Run(1.0f / 30);
    EXPECT_EQ(Order().workshopOrderState, WorkshopOrderState::Accept);
    EXPECT_EQ(WorkShopController::numbers.size(), 28u) << "every seat is free again";
    EXPECT_TRUE(seated->isback);
    EXPECT_FALSE(seated->isIdle) << "it stood up";
    EXPECT_TRUE(walking->isback);
    // Point i of n points is mirrored at n - 1 - i. A guest heading for point 3 of 11 came from
    // point 2, whose mirror is 8, which is 11 - 3. The index may already be higher if the guest
    // passed that point within the frame.
    EXPECT_GE(walking->posIndex, int(path.size()) - was) << "turned round onto the mirrored half";
    EXPECT_TRUE(Near(walking->tarGetPos, path[std::size_t(walking->posIndex)]));
    EXPECT_TRUE(Near(path[std::size_t(int(path.size()) - was)], path[std::size_t(was - 1)]))
        << "whose next point is the one it came from";
    EXPECT_TRUE(Near(chef.GetNode().WorldPosition(), WorkShopController::ChefHome(0)));
    EXPECT_FALSE(chef.isCooking);
    EXPECT_EQ(chef.CurrentAnimation(), "idle02");
    ASSERT_TRUE(RunUntil([&] { return !Shown(*seated) && !Shown(*walking); }, 15)) << "both left by the entrance";

    // The next step starts: the chef cooks again.
    Order().workshopOrderState = WorkshopOrderState::Building;
    // State and times are set before the event is fired, so that its handlers find an order that
    // is already building.
    Order().beginOrderTimeTicks = PlayerTime::NowTicks();
    Order().endOrderTimeTicks = Order().beginOrderTimeTicks + 36'000'000'000LL;
    Fire(WorkshopOrderBuildingRefreshEventArgs::Create());
    Run(0.1f);
    EXPECT_TRUE(chef.isCooking);
    // The test never touches the completed step itself, so 3.5 instead of 3.0 shows that ending
    // the step moved the order on.
    EXPECT_FLOAT_EQ(chef.cookingTime, 3.5f) << "step 2";
}

TEST_F(RestaurantCatsTest, TheBoosterDoublesWalksButNotCookingAndAPauseStopsTheCountdown) {
    // Set before the chef is shown, so its animation already starts at the doubled rate.
    player->userData().speedUpValueByAdBooster = 2;
    EntityWorkShopChuShi& chef = ShowChef(0);
    EXPECT_FLOAT_EQ(chef.Skeleton()->State().TimeScale(), 2) << "shown under the booster";
    float left = chef.cookingNowTime;
    Run(1.0f);
    // A boosted countdown would have lost two seconds here instead of one.
    EXPECT_NEAR(chef.cookingNowTime, left - 1.0f, 0.05f) << "cooking counts real seconds";
    chef.Pause();
    Run(1.0f);
    // Same expected value as before the pause: the second that just ran must not count.
    EXPECT_NEAR(chef.cookingNowTime, left - 1.0f, 0.05f);
    EXPECT_FLOAT_EQ(chef.Skeleton()->State().TimeScale(), 0);
    chef.Resume();
    EXPECT_FLOAT_EQ(chef.Skeleton()->State().TimeScale(), 2);

    const auto& path = WorkShopController::GuKeCircle(8);
    // Adds up the legs of the first half of the path, from the entrance to the seat.
    float length = 0;
    for (std::size_t i = 0; i < path.size() / 2; ++i) length += (path[i + 1] - path[i]).Length();
    EntityWorkShopGuKe* guest = ShowGuest(8);
    // Checks 0.2 seconds before and after the expected arrival. A walk of 12 units takes 3 seconds
    // at this speed, so the guest must be walking at 2.8 and seated at 3.2.
    Run(length / 4 - 0.2f);
    EXPECT_FALSE(Seated(guest));
    Run(0.4f);
    EXPECT_TRUE(Seated(guest)) << "four units a second under the booster";
}

}  // namespace
