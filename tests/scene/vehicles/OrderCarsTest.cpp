// The order car and the workshop supply car: trips by the asked state, half-unit loads, stops of
// the running order in every place a car may be, and the supply car's lane.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "framework/events/OrderEvents.h"
#include "framework/events/VehicleEvents.h"
#include "framework/forms/FormArguments.h"
#include "player/ProductOrder.h"
#include "scene/vehicles/OrderCars.h"
#include "scene/vehicles/VehicleKit.h"

using namespace Varnok;
using State = FishCommodityState;

namespace {

// These four points fill the order car's four lists in this order, and their places in the lists
// are what make them the loading point, the junction, the drone's pad and the home spot.
const engine::Vec3 kOrderLoading{4, 2, 0}, kJunction{10, 6, 0}, kDronePad{14, 2, 0}, kOrderHome{10, 10, 0};
// The supply car's four lists: the loading point, six lane points numbered 0 to 5 by their order
// here, the unloading point and the home spot. Home at (4, 29) lies beside points 2 and 3, so a
// trip joins the lane in its middle; the expected walk below depends on that.
const vehicle_kit::Lists kSupplyLanes{{{0, 19, 0}},
                                      {{1, 20, 0}, {3, 22, 0}, {5, 28, 0}, {6, 30, 0}, {8, 36, 0}, {9, 38, 0}},
                                      {{11, 37, 0}},
                                      {{4, 29, 0}}};

class OrderCarsTest : public vehicle_kit::VehicleWorld {
protected:
    int droneStarts = 0;
    // Kept as a member because the same handler object is given to both Subscribe and Unsubscribe.
    engine::EventHandler onDrone =
        engine::EventHandler::From([this](engine::EventSender, engine::EventArgs&) { ++droneStarts; });

    void SetUp() override {
        VehicleWorld::SetUp();
        Reroute();
        // Indexing creates the three storages empty: 30 is what both cars load from, -1 receives
        // the order car's goods and -2 the supply car's.
        for (int storage : {30, -1, -2}) Stage().dicCommodity[storage];
        Capacity(30, 40);
        player->InitOrder(nullptr);
        services.events.Subscribe(StartWuRenJiEventArgs::EventId(), onDrone);
        for (int id : {1006, 1007}) {
            Car(id).automation = true;  // their managers keep them awake
            // Capacity counts whole units. A Cutting good takes half a unit, so a car of 2 holds
            // two Sawmill goods or four Cutting ones.
            Car(id).capactity = 2;
        }
    }
    void TearDown() override {
        // The handler captures this fixture, so it is taken out of the event service before the
        // base class dismantles the rest.
        services.events.Unsubscribe(StartWuRenJiEventArgs::EventId(), onDrone);
        VehicleWorld::TearDown();
    }
    /// A fresh route table: parking spots are taken once per stage build.
    void Reroute() {
        // Entry i belongs to vehicle 1001 + i, so five empty entries are needed to put these lists
        // at 1006 and 1007.
        Routes({{}, {}, {}, {}, {}, {{kOrderLoading}, {kJunction}, {kDronePad}, {kOrderHome}}, kSupplyLanes});
    }
    ProductOrder& StartOrder(ProductOrderType type, int count, State state) {
        ProductOrder& order = OpenOrder(type, count, state);
        // A new order runs only if none does already. A test that starts a second one has to call
        // StopOrder first, or this check fails.
        EXPECT_EQ(player->GetCurrentGoingProductOrder(), &order);
        return order;
    }
    void StopOrder() {
        ProductOrder* going = player->GetCurrentGoingProductOrder();
        ASSERT_NE(going, nullptr);
        player->CancelProductOrder(*going);
    }
    // Both halves are needed: a car sent home has the state none while it is still on the road,
    // and a car at home may already have a trip to make.
    static bool Parked(const EntityOrderCar& car) { return car.shipState == ShipState::none && car.AtHome(); }
};

// One row of the trip table. With 3 needed and room for 2, the car goes out twice, with 2 goods
// and then 1, so mostOnBoard is 2 and trips is 2.
struct TripCase {
    const char* name;
    State state;
    int stocked, needed, capacity;
    int mostOnBoard, trips;
};

TEST_F(OrderCarsTest, TheOrderCarCarriesTheAskedGoodsTripByTripAndSendsTheDroneAfterEachPass) {
    const TripCase cases[] = {
        {"two trips of whole goods", State::Sawmill, 5, 3, 2, 2, 2},
        {"half-unit goods: four fit in a car of two", State::Cutting, 4, 4, 2, 4, 1},
    };
    for (const TripCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before leaves goods behind (two Sawmill and two Freeze in 30, three delivered
        // in -1), which would spoil the counts of this one.
        Stage().dicCommodity[30].clear();
        Stage().dicCommodity[-1].clear();
        Reroute();
        droneStarts = 0;
        Car(1006).capactity = c.capacity;
        Stock(30, c.stocked, int(c.state));
        Stock(30, 2, int(State::Freeze));  // goods of another state stay
        auto& car = Show<Entityqiche1006>(1006, 0);
        EXPECT_EQ(car.Skeleton()->GetSkeleton().Data().name, "order_car");
        StartOrder(ProductOrderType::Normal, c.needed, c.state);
        int most = 0;
        bool left = false;
        ASSERT_TRUE(RunUntil(
            [&] {
                // The condition is also the probe: RunUntil calls it before each frame, so it
                // records the peak load and whether the car ever left home. Without the latter, a
                // car that has not started yet would look like one that is back.
                most = std::max(most, car.OnBoard());
                left = left || !car.AtHome();
                return left && Parked(car) && Count(-1) == c.needed;
            },
            300, 0.05f));
        EXPECT_EQ(most, c.mostOnBoard);
        // The drone is started once per delivery and not once per good: four half-unit goods in
        // one pass give a single start.
        EXPECT_EQ(droneStarts, c.trips);
        EXPECT_EQ(car.completeCount, c.needed);
        EXPECT_EQ(car.carCapactity, 0);
        EXPECT_EQ(player->GetCommdityFishNum(30, c.state), c.stocked - c.needed);
        EXPECT_EQ(player->GetCommdityFishNum(30, State::Freeze), 2);
        for (const auto& good : Stage().dicCommodity[-1]) EXPECT_EQ(good->state, c.state);
        EXPECT_TRUE(EachGoodOnce());
        // No drone is shown here to collect the goods, so the order is still running and has to be
        // cancelled before the next case can start its own.
        StopOrder();
        owner->HideEntity(&car);
        Frame();
    }
}

TEST_F(OrderCarsTest, AStopReachesTheOrderCarWhereverItIs) {
    // Loaded: it unloads, goes home and leaves the drone alone.
    Stock(30, 5, int(State::Sawmill));
    auto& car = Show<Entityqiche1006>(1006, 0);
    StartOrder(ProductOrderType::Normal, 3, State::Sawmill);
    // Stops the run with the car loaded and bound for the pad: two of the five goods are on board
    // and three remain in storage.
    ASSERT_TRUE(RunUntil([&] { return car.shipState == ShipState::put && car.OnBoard() == 2; }, 120, 0.05f));
    StopOrder();
    ASSERT_TRUE(RunUntil([&] { return Parked(car) && car.OnBoard() == 0; }, 120, 0.05f));
    // The load is not taken back: both goods stay at the pad although their order is gone, and
    // only the drone's start is left out.
    EXPECT_EQ(Count(-1), 2);
    EXPECT_EQ(droneStarts, 0);
    EXPECT_EQ(car.needCount, 0);

    // Empty on its way to the loading point: back through the junction, home.
    StartOrder(ProductOrderType::Normal, 3, State::Sawmill);
    ASSERT_TRUE(RunUntil([&] { return car.shipState == ShipState::take && !car.AtHome(); }, 60, 0.05f));
    StopOrder();
    // One frame is enough for the stop to reach the car. Its state drops to none at once, while
    // the drive home still lies ahead.
    Frame();
    EXPECT_EQ(car.shipState, ShipState::none);
    bool junction = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            // Latched, because the car stands on the junction only in passing and has left it by
            // the time it is parked.
            junction = junction || car.StandsOn(kJunction);
            return Parked(car);
        },
        120, 0.05f));
    EXPECT_TRUE(junction);
    // Five were stocked and the first trip took two; the second order was stopped before anything
    // was loaded.
    EXPECT_EQ(player->GetCommdityFishNum(30, State::Sawmill), 3);
}

TEST_F(OrderCarsTest, ACarAsleepOnItsSpotForgetsAStoppedOrderAndStaysParkedWhenWoken) {
    Stock(30, 5, int(State::Sawmill));
    // Undoes the automation set in SetUp and clears the wake record before the car is shown, so
    // that it comes up asleep.
    Car(1006).automation = false;
    Car(1006).wakeUpState = false;
    Car(1006).wakeNowTime = 0;
    auto& car = Show<Entityqiche1006>(1006, 0);
    ASSERT_TRUE(car.isSleep);
    StartOrder(ProductOrderType::Normal, 3, State::Sawmill);
    Frame();
    EXPECT_EQ(car.needCount, 3) << "asleep, the car keeps the announcement for later";
    EXPECT_TRUE(car.AtHome());
    StopOrder();
    Frame();
    EXPECT_EQ(car.needCount, 0);
    services.events.Fire(nullptr, WakeUpCarEventArgs::Create(1006));
    // A condition that is never true makes RunUntil play out the full 20 seconds, long enough for
    // a wrongly remembered order to set the car moving.
    RunUntil([] { return false; }, 20, 0.05f);
    EXPECT_TRUE(Parked(car));
    EXPECT_EQ(Count(30), 5) << "no goods hauled for an order that no longer exists";
    EXPECT_EQ(Count(-1), 0);
}

TEST_F(OrderCarsTest, TheSupplyCarWalksItsLaneAndHandsTheGoodsToTheWorkshop) {
    Car(1007).capactity = 1;
    Stock(30, 3, int(State::Cutting));
    auto& car = Show<Entityqiche1007>(1007, 0);
    EXPECT_EQ(car.Skeleton()->GetSkeleton().Data().name, "supply_car");
    int submitted = player->userData().allProductOrderGoodsSubmittedNum;
    StartOrder(ProductOrderType::Workshop, 2, State::Cutting);
    std::vector<int> lanes;
    std::set<int> sortings;
    int most = 0;
    bool left = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            most = std::max(most, car.OnBoard());
            left = left || !car.AtHome();
            // A point is noted only when it differs from the last one noted, so waiting on a
            // point, or passing it just before and just after a stop at either end, gives one
            // entry.
            for (int k = 0; k < 6; ++k)
                if (car.StandsOn(car.Lane(k)) && (lanes.empty() || lanes.back() != k)) lanes.push_back(k);
            sortings.insert(car.Sorting());
            return left && Parked(car) && Count(-2) == 2;
        },
        300, 0.05f));
    EXPECT_EQ(most, 2) << "two Cutting goods fill a car of capacity 1";
    // From home the car joins at 2 and walks down to 0, loads, walks up to 5, unloads and returns
    // over 4 and 3. Points 0 and 5 are each touched on both sides of a stop but appear once.
    EXPECT_EQ(lanes, (std::vector<int>{2, 1, 0, 1, 2, 3, 4, 5, 4, 3}));
    EXPECT_EQ(player->userData().allProductOrderGoodsSubmittedNum, submitted + 2);
    EXPECT_EQ(droneStarts, 0);
    EXPECT_EQ(Count(30), 1);
    // Lane points 2 and 3 have y 28 and 30, inside the middle band; points 0 and 1 with y 20 and
    // 22 and the loading point at 19 lie below it.
    EXPECT_TRUE(sortings.contains(Entityqiche1007::kMiddleSorting)) << "between 26.5 and 34.5";
    EXPECT_TRUE(sortings.contains(Entityqiche1007::kTakeSorting)) << "below 26.5";
    EXPECT_TRUE(EachGoodOnce());
}

TEST_F(OrderCarsTest, AStopTakesAnEmptySupplyCarBackOntoItsLaneAndHome) {
    struct Case {
        const char* name;
        bool goodsVanish;  // taken from the storage before the car loads, so it leaves empty
        std::function<bool(const Entityqiche1007&)> when;
    };
    const Case cases[] = {
        {"walking down the lane", false,
         [](const Entityqiche1007& car) {
             // carPosInfo.pos holds the point the car is driving to, so this matches the stretch
             // where lane point 0 is the target but not yet reached.
             return car.shipState == ShipState::take && CarController::SamePoint(car.carPosInfo.pos, car.Lane(0)) &&
                    !car.StandsOn(car.Lane(0));
         }},
        {"heading for the unloading point", true,
         [](const Entityqiche1007& car) {
             return car.shipState == ShipState::put && CarController::SamePoint(car.carPosInfo.pos, kSupplyLanes[2][0]);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stage().dicCommodity[30].clear();
        Reroute();
        Stock(30, 1, int(State::Cutting));
        auto& car = Show<Entityqiche1007>(1007, 0);
        StartOrder(ProductOrderType::Workshop, 1, State::Cutting);
        if (c.goodsVanish) {
            ASSERT_TRUE(RunUntil([&] { return car.shipState == ShipState::take && !car.AtHome(); }, 60, 0.05f));
            // The only good is removed after the car has set out for it, so the car finds nothing
            // to load and goes on to the unloading point empty.
            player->RemoveCommodity(30, State::None, 1);
        }
        // A finer step than elsewhere gives the short stretch between choosing a target and
        // reaching it more frames to be seen in.
        ASSERT_TRUE(RunUntil([&] { return c.when(car); }, 120, 0.02f));
        StopOrder();
        ASSERT_TRUE(RunUntil([&] { return Parked(car); }, 120, 0.05f)) << "left standing off its way home";
        EXPECT_EQ(car.OnBoard(), 0);
        EXPECT_EQ(Count(-2), 0);
        owner->HideEntity(&car);
        Frame();
    }
}

TEST_F(OrderCarsTest, GoodsArrivingForAWaitingOrderSendTheParkedSupplyCarOut) {
    auto& car = Show<Entityqiche1007>(1007, 0);
    StartOrder(ProductOrderType::Workshop, 1, State::Sanding);
    // The result is ignored on purpose: the order is running but storage 30 is empty, and for two
    // seconds the car must stay where it is.
    RunUntil([] { return false; }, 2, 0.05f);
    EXPECT_TRUE(Parked(car)) << "nothing of the asked state yet";
    // No new order is announced here; the arrival of the good alone has to start the car.
    Stock(30, 1, int(State::Sanding));
    ASSERT_TRUE(RunUntil([&] { return Count(-2) == 1 && Parked(car); }, 300, 0.05f));
}

TEST_F(OrderCarsTest, TappingTheAwakeSupplyCarOpensTheWorkshopOnlyOnceItIsOpen) {
    auto& car = Show<Entityqiche1007>(1007, 0);
    car.OnPress();
    car.OnRelease();
    EXPECT_TRUE(openedForms.empty());
    player->userData().workShopOpen = true;
    car.OnPress();
    car.OnRelease();
    // Asserted before the first entry is read. The earlier tap left no entry, so exactly one form
    // proves that the flag made the difference.
    ASSERT_EQ(openedForms.size(), 1u);
    EXPECT_EQ(openedForms[0].first, 128);
    auto* param = std::any_cast<UIFormArgument*>(openedForms[0].second);
    auto* workshop = param ? param->As<UIWorkshopParam>() : nullptr;
    ASSERT_NE(workshop, nullptr);
    EXPECT_EQ(workshop->PageIndex, 2);
}

}  // namespace
