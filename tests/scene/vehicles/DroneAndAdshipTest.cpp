// The delivery drone's hand-over to the running order, and the ad-booster ship's trips.
#include <gtest/gtest.h>

#include "engine/anim/SkeletonRenderer.h"
#include "framework/events/CurrencyEvents.h"
#include "framework/events/OrderEvents.h"
#include "framework/events/SceneEvents.h"
#include "framework/events/VehicleEvents.h"
#include "player/ProductOrder.h"
#include "player/shop/AdBooster.h"
#include "scene/vehicles/EntityAdship.h"
#include "scene/vehicles/EntityWuRenJi.h"
#include "scene/vehicles/VehicleKit.h"

using namespace Varnok;
using State = FishCommodityState;

namespace {

// Puts the drone and the ad-booster ship into a simulated level, steps frames and checks the
// goods, ids and order progress they leave behind. Both fixtures build on one vehicle world and
// add what their vehicle needs: two storages and an order for the drone, a route table and an
// AdBooster record for the ship. Control goes in through fired events, a direct HandOver or the
// sailing itself. Results are read back from the stage, the player's data and the skeleton. A
// fired event is followed by at least one Frame before a test looks for its effect.
class DroneTest : public vehicle_kit::VehicleWorld {
protected:
    void SetUp() override {
        VehicleWorld::SetUp();
        // Indexing creates an empty entry for both storages; -1 is the pad that the tests stock
        // and the drone empties.
        for (int storage : {30, -1}) Stage().dicCommodity[storage];
        Capacity(-1, 40);
        player->InitOrder(nullptr);
    }
    ProductOrder& StartOrder(int count) { return OpenOrder(ProductOrderType::Normal, count, State::Sanding); }
    EntityWuRenJi& Drone() { return ShowAs<EntityWuRenJi>(127, EntityDataWuRenJi::Create(nullptr)); }
    std::string Playing(EntityWuRenJi& drone) {
        // Track 0 can be without an entry. The empty name then stands for nothing playing, and a
        // comparison with a clip name fails instead of reading through null.
        const engine::TrackEntry* entry = drone.Skeleton()->State().Current(0);
        return entry ? entry->Name() : "";
    }
};

TEST_F(DroneTest, AHandOverGivesThePadToTheOrderCappedAtWhatItNeeds) {
    auto& drone = Drone();
    ProductOrder& order = StartOrder(3);
    Stock(-1, 5, int(State::Sanding));
    int submitted = player->userData().allProductOrderGoodsSubmittedNum;
    // Taken after Stock, so the five ids are already in the count and the later difference of 5 is
    // what the hand-over released.
    std::size_t used = Stage().usedIDs.size();
    drone.HandOver();
    EXPECT_EQ(order.finishedProductCount, 3);
    EXPECT_EQ(order.productOrderState, ProductOrderState::RequireFinished);
    EXPECT_EQ(Count(-1), 0);
    // The player's total rises by all five goods, though the order could use just three of them.
    EXPECT_EQ(player->userData().allProductOrderGoodsSubmittedNum, submitted + 5);
    EXPECT_EQ(Stage().usedIDs.size(), used - 5) << "the goods left the game with their ids";

    // An empty pad adds nothing, and the next order still hears of its progress.
    ProductOrder& next = StartOrder(2);
    Frame();  // the first order's news is out
    int progress = 0;
    auto counter = engine::EventHandler::From([&](engine::EventSender, engine::EventArgs&) { ++progress; });
    // Subscribing after that frame keeps the first order's progress out of the counter, so the 1
    // expected below belongs to the second order.
    services.events.Subscribe(ProductOrderGoingEventArgs::EventId(), counter);
    drone.HandOver();
    Frame();
    EXPECT_EQ(next.finishedProductCount, 0);
    EXPECT_EQ(progress, 1);
    // The handler holds a reference to the local progress, so it has to be removed before the test
    // body ends.
    services.events.Unsubscribe(ProductOrderGoingEventArgs::EventId(), counter);
}

TEST_F(DroneTest, ADeliveryPlaysToItsEndAndCountsThePadAsItIsThen) {
    auto& drone = Drone();
    ProductOrder& order = StartOrder(10);
    // A condition that stays false turns RunUntil into a plain wait for the given time.
    RunUntil([] { return false; }, 1.5f);  // the idle clip has looped
    Stock(-1, 2, int(State::Sanding));
    services.events.Fire(nullptr, StartWuRenJiEventArgs::Create());
    Frame();
    ASSERT_EQ(Playing(drone), EntityWuRenJi::kDelivery);
    drone.Pause();  // pausing does not stop a delivery
    RunUntil([] { return false; }, 1);
    Stock(-1, 1, int(State::Sanding));
    services.events.Fire(nullptr, StartWuRenJiEventArgs::Create());  // dropped: one is under way
    ASSERT_TRUE(RunUntil([&] { return order.finishedProductCount > 0; }, 5));
    // Two goods at the start plus one added a second into the clip; a count taken at the start
    // would give 2.
    EXPECT_EQ(order.finishedProductCount, 3);
    EXPECT_EQ(Count(-1), 0);
    // A signal once it has ended starts the next one.
    RunUntil([] { return false; }, 0.5f);
    services.events.Fire(nullptr, StartWuRenJiEventArgs::Create());
    Frame();
    Frame();
    // An entry that had already played through would show at least 1, so 0 means the clip on track
    // 0 has just begun.
    EXPECT_EQ(drone.Skeleton()->State().Current(0)->Completions(), 0);
}

TEST_F(DroneTest, AnOrderStartingWithGoodsOnThePadSendsTheDroneAtOnce) {
    auto& drone = Drone();
    Frame();
    std::string before = Playing(drone);
    EXPECT_NE(before, EntityWuRenJi::kDelivery);
    StartOrder(4);
    Frame();
    EXPECT_EQ(Playing(drone), before) << "nothing on the pad";
    Stock(-1, 1, int(State::Sanding));
    // The pad now holds one good, and the event repeats the running order's count of 4 and its
    // state, so the stock is what differs from the check above.
    services.events.Fire(nullptr, HaveProductOrderEventArgs::Create(1006, 4, State::Sanding));
    Frame();
    EXPECT_EQ(Playing(drone), EntityWuRenJi::kDelivery);
}

// ---- The ad-booster ship ----

class AdshipTest : public vehicle_kit::VehicleWorld {
protected:
    // The same two points go into the route table in SetUp, so a test can compare the ship's
    // position with the exact place it steers for.
    const engine::Vec3 drop{-14, 32, 0}, landing{-16, 31, 0};
    AdBooster booster;
    int cats = 0;
    // Kept as a member because SetUp and TearDown must pass the same handler to subscribe and
    // unsubscribe.
    engine::EventHandler onCat =
        engine::EventHandler::From([this](engine::EventSender, engine::EventArgs&) { ++cats; });

    void SetUp() override {
        VehicleWorld::SetUp();
        // Seven empty entries put the ship's routes at index 7: its list 0 holds the drop and
        // landing points, its list 1 five waypoints.
        Routes({{},
                {},
                {},
                {},
                {},
                {},
                {},
                {{drop, landing}, {{12, 60, 0}, {-4, 44, 0}, {-12, 36, 0}, {-16, 32, 0}, {-17, 33, 0}}, {}, {}}});
        Stage().dicCommodity[6].clear();
        services.events.Subscribe(CreatManagerEntityEventArgs::EventId(), onCat);
    }
    void TearDown() override {
        services.events.Unsubscribe(CreatManagerEntityEventArgs::EventId(), onCat);
        VehicleWorld::TearDown();
    }
    EntityAdship& Ship(EnumAdBooster kind, int reward) {
        // The entity data gets a pointer to this member, so kind and reward are filled in before
        // the ship is shown, and a later call changes the same record.
        booster.enumAdBooster = kind;
        booster.rewardCount = engine::BigInt(reward);
        return ShowAs<EntityAdship>(121, EntityDataShip::Create(1001, int(kind), nullptr, &booster));
    }
    static int Drawn(EntityAdship& ship, int from, int to) {
        int drawn = 0;
        const engine::Skeleton& skeleton = ship.Skeleton()->GetSkeleton();
        for (int n = from; n <= to; ++n) {
            int slot = skeleton.FindSlot("goods_" + std::to_string(n));
            // A name that is not found gives a negative index, which must be ruled out before the
            // cast to an unsigned type. Such a slot counts as not drawn.
            if (slot >= 0 && skeleton.Slots()[std::size_t(slot)].attachment) ++drawn;
        }
        return drawn;
    }
};

TEST_F(AdshipTest, AWoodShipSailsTripsOfSixteenUntilTheRewardIsDelivered) {
    struct Case {
        int reward, room;
        int dropped, trips;
    };
    // A reward of 40 sails as 16 + 16 + 8, hence three trips. With room for 4, a load of 10 drops
    // 4 and ends after one trip, and a reward of 0 still sails once.
    const Case cases[] = {{40, 60, 40, 3}, {16, 60, 16, 1}, {10, 4, 4, 1}, {0, 60, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE("reward " + std::to_string(c.reward));
        Stage().dicCommodity[6].clear();
        Capacity(6, c.room);
        std::size_t used = Stage().usedIDs.size();
        auto& ship = Ship(EnumAdBooster::Wood, c.reward);
        EXPECT_EQ(ship.slotNum, std::min(c.reward, 16)) << "a reused ship counts its slots from 0";
        EXPECT_EQ(Drawn(ship, 1, 16), std::min(c.reward, 16));
        // The first load is on board when the ship appears, so counting starts at 1. After that a
        // rise in cargo between two samples is one more trip: 16 down to 0 and up to 16 makes 2.
        int trips = 1;
        std::size_t aboard = ship.cargo.size();
        ASSERT_TRUE(RunUntil(
            [&] {
                if (ship.cargo.size() > aboard) ++trips;
                aboard = ship.cargo.size();
                return ship.finished;
            },
            300, 0.05f));
        EXPECT_EQ(Count(6), c.dropped);
        EXPECT_EQ(trips, c.trips);
        EXPECT_TRUE(ship.cargo.empty()) << "what is left on board goes with the ship";
        // Goods that were never dropped leave no id behind: in the case of 10 with room for 4, the
        // list grows by 4.
        EXPECT_EQ(Stage().usedIDs.size(), used + std::size_t(c.dropped));
        EXPECT_TRUE(EachGoodOnce());
        owner->HideEntity(&ship);  // the level's loader would; the pool hands the ship out again
        Frame();
    }
}

TEST_F(AdshipTest, GoodsBeyondTheSixteenSlotsRideUnseen) {
    Capacity(6, 0);  // nothing can be dropped: the first trip's load stays on board
    auto& ship = Ship(EnumAdBooster::Wood, 40);
    // With no drop possible, the second load of 16 comes on top of the first 16.
    ASSERT_TRUE(RunUntil([&] { return ship.cargo.size() == 32; }, 300, 0.05f));
    EXPECT_EQ(ship.slotNum, 32);
    EXPECT_EQ(Drawn(ship, 1, 16), 0) << "the slots are emptied for a new trip";
    EXPECT_EQ(Drawn(ship, 17, 32), 0) << "no good is drawn past the sixteenth slot";
    ASSERT_TRUE(RunUntil([&] { return ship.finished; }, 300, 0.05f));
}

TEST_F(AdshipTest, TheGoldShipWaitsAtTheLandingPointWhileTheCatIsAshore) {
    auto& ship = Ship(EnumAdBooster::VIP_Gold, 0);
    ASSERT_TRUE(RunUntil([&] { return cats == 1; }, 120, 0.05f));
    EXPECT_TRUE(ship.StandsOn(landing));
    // Half a minute of waiting shows that the ship stays until the event below sends it off, not
    // until some short timer ends.
    RunUntil([] { return false; }, 30, 0.05f);
    EXPECT_TRUE(ship.StandsOn(landing));
    EXPECT_EQ(ship.CurrentClip(), "chuan_02");
    EXPECT_FALSE(ship.finished);
    services.events.Fire(nullptr, ManagerBackEntityEventArgs::Create());
    ASSERT_TRUE(RunUntil([&] { return ship.finished; }, 120, 0.05f));
    EXPECT_EQ(cats, 1);
}

TEST_F(AdshipTest, TheShipSailsTwiceAsFastAtTheDoubleSpeed) {
    auto timeToFirstLeg = [&](int multiplier) {
        player->userData().speedUpValueByAdBooster = multiplier;
        auto& ship = Ship(EnumAdBooster::VIP_Gold, 0);
        float seconds = 0;
        const float dt = 0.01f;
        // The limit ends the loop for a ship that never arrives. Both runs would then give about
        // 60, and the comparison of 120 with 60 fails.
        while (!ship.StandsOn(CarController::shipAdmoneyCircle[1]) && seconds < 60) {
            Frame(dt);
            seconds += dt;
        }
        owner->HideEntity(&ship);
        Frame();
        return seconds;
    };
    // The two initialisers run from left to right, so the slow ship is hidden before the fast one
    // is shown.
    float slow = timeToFirstLeg(1), fast = timeToFirstLeg(2);
    // Time is measured in steps of 0.01, so doubling an error of one step adds 0.02, well inside
    // the tolerance.
    EXPECT_NEAR(fast * 2, slow, 0.1f);
}

}  // namespace
