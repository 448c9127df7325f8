// A caught fish's whole road on the first stage: the ship, the four goods cars and one machine of
// every kind bring it from a pond to the order storage, the order car takes it to the drone and the
// drone hands it to the order; no good is ever in two places.
#include <gtest/gtest.h>

#include "player/ProductOrder.h"
#include "scene/vehicles/EntityWuRenJi.h"
#include "scene/vehicles/Entityship.h"
#include "scene/vehicles/GoodsCars.h"
#include "scene/vehicles/OrderCars.h"
#include "scene/vehicles/VehicleKit.h"

using namespace Varnok;

namespace {

class ProductionChainTest : public vehicle_kit::VehicleWorld {
protected:
    void SetUp() override {
        VehicleWorld::SetUp();
        StageRoutes(1);
        for (const auto& [id, goods] : Stage().dicCommodity) Capacity(id, 20);
        player->InitOrder(nullptr);
    }
};

TEST_F(ProductionChainTest, ACaughtFishTravelsThroughEveryKindOfMachineToTheOrderStorageAndCompletesAnOrder) {
    Machine(101, "machine_debarker");
    Machine(201, "machine_sawmill");
    Machine(301, "machine_cutting");
    Machine(401, "machine_sanding");
    Car(1001).capactity = 4;
    Car(1001).automation = true;  // its manager keeps it awake
    for (int id : {1002, 1003, 1004, 1005}) Car(id).capactity = 4;
    Stock(1, 3);
    Show<Entityship>(1001, 0);
    Show<Entityqiche1002>(1002, 0);
    Show<Entityqiche1003>(1003, 0);
    Show<Entityqiche1004>(1004, 0);
    Show<Entityqiche1005>(1005, 0);
    Car(1006).automation = true;
    auto& orderCar = Show<Entityqiche1006>(1006, 0);
    auto& drone = ShowAs<EntityWuRenJi>(127, EntityDataWuRenJi::Create(nullptr));
    bool once = true;
    std::size_t goods = AllGoods().size();
    ASSERT_TRUE(RunUntil(
        [&] {
            once = once && EachGoodOnce() && AllGoods().size() == goods;
            return Count(30) == 3;
        },
        1200, 0.05f));
    EXPECT_TRUE(once) << "a good was lost or in two places";
    for (const auto& good : Stage().dicCommodity[30]) EXPECT_EQ(good->state, FishCommodityState::Sanding);

    // The order car carries them to the drone's pad, and the drone hands them to the order.
    ProductOrder& order = OpenOrder(ProductOrderType::Normal, 3, FishCommodityState::Sanding);
    ASSERT_TRUE(RunUntil(
        [&] {
            once = once && EachGoodOnce();
            return order.productOrderState == ProductOrderState::RequireFinished;
        },
        600, 0.05f));
    EXPECT_TRUE(once);
    EXPECT_EQ(order.finishedProductCount, 3);
    EXPECT_EQ(Count(30), 0);
    EXPECT_EQ(Count(-1), 0);
    EXPECT_EQ(orderCar.completeCount, 3);
    EXPECT_GE(drone.Skeleton()->State().Current(0)->Completions(), 1);
    EXPECT_TRUE(RunUntil([&] { return orderCar.AtHome() && orderCar.shipState == ShipState::none; }, 120, 0.05f));
}

}  // namespace
