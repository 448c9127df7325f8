// Two game hours of the first stage's vehicles and machines with everything built and automated:
// fish keep arriving at the ponds, orders keep running, the level is left and entered again and
// the speed-up comes and goes. Nothing may stall and no good may ever be in two places. The whole
// two hours are run, in 72000 frames of a tenth of a second, over the real stage routes, machine
// skeletons and vehicle entities; it takes well under a second because nothing is drawn. The fish
// farm is left out (a catch is laid into a pond storage every 15 seconds), and a restart here is a
// level left and entered again on the same record, not a save read back: the play script of two
// hours covers the cats, the saves and the screens. Runs with the long tests only.
#include <gtest/gtest.h>

#include <vector>

#include "player/ProductOrder.h"
#include "player/shop/AdBooster.h"
#include "scene/vehicles/EntityAdship.h"
#include "scene/vehicles/EntityWuRenJi.h"
#include "scene/vehicles/Entityship.h"
#include "scene/vehicles/GoodsCars.h"
#include "scene/vehicles/OrderCars.h"
#include "scene/vehicles/VehicleKit.h"

using namespace Varnok;

namespace {

class LongChainTest : public vehicle_kit::VehicleWorld {
protected:
    std::vector<engine::EntityLogic*> shown;
    std::vector<IPause*> pausable;
    AdBooster wood;

    void SetUp() override {
        VehicleWorld::SetUp();
        StageRoutes(1);
        for (const auto& [id, goods] : Stage().dicCommodity) Capacity(id, 20);
        Machine(101, "machine_debarker");
        Machine(201, "machine_sawmill");
        Machine(301, "machine_cutting");
        Machine(401, "machine_sanding");
        for (int id : {1001, 1002, 1003, 1004, 1005, 1006}) Car(id).capactity = 4;
        Car(1001).automation = Car(1006).automation = true;  // their managers drive them
        wood.enumAdBooster = EnumAdBooster::Wood;
        wood.rewardCount = engine::BigInt(20);
    }
    template <class T>
    void Keep(T& logic) {
        shown.push_back(&logic);
        pausable.push_back(&logic);
    }
    /// Enters the level: the route table is rebuilt, the running order announced, everything shown.
    void Enter() {
        StageRoutes(1);
        for (auto& [id, car] : Stage().dicCars) car.carGoingIndex.clear();
        player->InitOrder(nullptr);
        Keep(Show<Entityship>(1001, 0));
        Keep(Show<Entityqiche1002>(1002, 0));
        Keep(Show<Entityqiche1003>(1003, 0));
        Keep(Show<Entityqiche1004>(1004, 0));
        Keep(Show<Entityqiche1005>(1005, 0));
        Keep(Show<Entityqiche1006>(1006, 0));
        Keep(ShowAs<EntityWuRenJi>(127, EntityDataWuRenJi::Create(nullptr)));
    }
    void Leave() {
        for (engine::EntityLogic* logic : shown) owner->HideEntity(logic);
        shown.clear();
        pausable.clear();
        Frame();
    }
    void SetSpeed(int multiplier) {
        player->userData().speedUpValueByAdBooster = multiplier;
        for (IPause* logic : pausable) logic->SpeedUp();
    }
};

TEST_F(LongChainTest, DISABLED_TwoGameHoursRunWithoutAStallAndNoGoodIsEverInTwoPlaces) {
    Enter();
    const float dt = 0.1f;
    const int perSecond = 10;
    int completed = 0, pond = 0, longestGap = 0, lastCompletion = 0;
    bool once = true;
    for (int second = 1; second <= 2 * 3600; ++second) {
        for (int f = 0; f < perSecond; ++f) Frame(dt);
        // A catch every 15 seconds, round the ponds, while a pond has room.
        if (second % 15 == 0) {
            int storage = pond++ % 5 + 1;
            if (Count(storage) < 10) Stock(storage, 1);
        }
        // The player keeps an order running and claims each one the drone completes.
        for (auto& order : Stage().openedProductOrders)
            if (order && order->productOrderState == ProductOrderState::RequireFinished) {
                ++completed;
                longestGap = std::max(longestGap, second - lastCompletion);
                lastCompletion = second;
                player->ClaimProductOrder(*order, nullptr);
                break;
            }
        if (!player->GetCurrentGoingProductOrder()) OpenOrder(ProductOrderType::Normal, 3, FishCommodityState::Sanding);
        if (second % 600 == 0) SetSpeed(second % 1200 == 0 ? 1 : 2);
        if (second % 1500 == 0) {
            Leave();
            Enter();
        }
        if (second == 2500) ShowAs<EntityAdship>(121, EntityDataShip::Create(1001, 2, nullptr, &wood));
        once = once && EachGoodOnce();
        ASSERT_TRUE(once) << "a good in two places at second " << second;
    }
    longestGap = std::max(longestGap, 2 * 3600 - lastCompletion);
    // 480 catches make at most 160 orders of three; a chain that loses pace falls well short.
    EXPECT_GE(completed, 120);
    EXPECT_LT(longestGap, 900) << "no order was completed for " << longestGap << " seconds";
}

}  // namespace
