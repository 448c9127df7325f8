/*
 * Steers a car whose take side and put side are joined by a bay, point 0 of list 3, which it
 * passes when changing sides. NextPos() reads the side from the lane or bay the car stands on,
 * while ChooseFullestTake() and the put searches set the state and target it works from.
 * GateMove() holds the car until the guide group is finished.
 */
#include "player/DataPlayer.h"
#include "scene/vehicles/GoodsCars.h"
#include "scene/vehicles/VehicleServices.h"

namespace Varnok {
namespace {

bool Entityqiche1003Registered = RegisterEntityLogic<Entityqiche1003>();
constexpr int kGuideGroup = 103;
constexpr int kPutSideLane = 2;  // the approach of put point 0, where the car enters the put side

}  // namespace

engine::Vec3 Entityqiche1003::TakePoint() const {
    return ListPoint(0, targetFishPondIndex);
}

engine::Vec3 Entityqiche1003::PutPoint() const {
    return ListPoint(2, targetFishPondIndex);
}

bool Entityqiche1003::GateMove() {
    (void)Entityqiche1003Registered;
    DataPlayer* player = Vehicles::Player();
    // Without a player the gate is open; a closed gate also clears the state, so no trip is left
    // pending.
    if (!player || player->GuideGroupIsFinish(kGuideGroup)) return true;
    shipState = ShipState::none;
    return false;
}

void Entityqiche1003::WakeUp() {
    if (shipState == ShipState::put && Room(Put(0)) == 0) {
        shipState = ShipState::none;
        return;
    }
    if (shipState == ShipState::take && Count(Take(targetFishPondIndex)) == 0) {
        shipState = ShipState::none;
        return;
    }
    if (shipState == ShipState::take) Go(Lane(targetFishPondIndex));
    if (shipState == ShipState::put) Go(PutApproach());
}

void Entityqiche1003::NextPos() {
    if (shipState == ShipState::none) {
        Go(carSleepPosInfo.pos);
        return;
    }
    // From lane 2 to take point 1 the legs are bay, lane 1, take point; from lane 1 to put point 0
    // they are bay, lane 2, put point.
    engine::Vec3 bay = ListPoint(3, 0);
    bool onBay = StandsOn(bay);
    int k = LaneStoodOn();
    if (shipState == ShipState::take) {
        if (k == kPutSideLane)
            Go(bay);
        else if (k >= 0)
            Go(TakePoint());
        else if (onBay)
            Go(Lane(targetFishPondIndex));
        else
            GotoPos();
        return;
    }
    if (k == targetFishPondIndex + 2)
        Go(PutPoint());
    else if (k >= 0)
        Go(bay);
    else if (onBay)
        Go(Lane(kPutSideLane));
    else
        GotoPos();
}

void Entityqiche1003::AfterTake(bool) {
    if (int i = FirstPutWithRoom(true); i != -1) {
        shipState = ShipState::put;
        targetFishPondIndex = i;
    }
    GotoPos();
}

void Entityqiche1003::ChooseFullestTake(bool emptyMeansNone) {
    targetFishPondIndex = 0;
    shipState = ShipState::take;
    // The strict comparison keeps the lower index on a tie: counts 3, 5, 5 choose 1.
    for (int i = 0; i < int(carBaseData->takeIndex.size()); ++i)
        if (Count(Take(i)) > Count(Take(targetFishPondIndex))) targetFishPondIndex = i;
    if (emptyMeansNone && Count(Take(targetFishPondIndex)) == 0) shipState = ShipState::none;
}

void Entityqiche1003::OnPutEvent() {
    targetNum = Room(Put(targetFishPondIndex));
    if (targetNum > 0 && !haveFishCommodityData.empty()) {
        PutComodity();
        // The room was measured before the put, so 1 means this good filled the storage. The car
        // stays only while it has goods and the storage had room for more.
        if (!haveFishCommodityData.empty() && targetNum != 1) return;
    }
    // Set before ChooseFullestTake() reuses the target index for a take point.
    carPosInfo.pos = PutApproach();
    ChooseFullestTake(true);
    GotoPos();
}

void Entityqiche1003::IdlePoll() {
    // An empty take may stay chosen here, since WakeUp() drops it. The put search comes second, so
    // goods on board win over fetching more.
    if (HasRoom()) ChooseFullestTake(false);
    if (!haveFishCommodityData.empty())
        if (int i = FirstPutWithRoom(false); i != -1) {
            shipState = ShipState::put;
            targetFishPondIndex = i;
        }
    WakeUp();
}

}  // namespace Varnok
