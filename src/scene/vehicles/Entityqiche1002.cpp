/*
 * Steers a car that loads over lane 0 and unloads at put points, each reached over the lane
 * numbered one above its index. The state and `targetFishPondIndex` together say where it is
 * heading: WakeUp() checks that the trip is worthwhile and starts it, NextPos() chooses the next
 * leg from the lane the car stands on, and GetPutPosition() picks the put point after loading.
 * PointDone() then moves on to the other put point or back towards a take.
 */
#include "engine/world/SpriteRenderer.h"
#include "scene/vehicles/GoodsCars.h"

namespace Varnok {
namespace {

bool Entityqiche1002Registered = RegisterEntityLogic<Entityqiche1002>();
constexpr int kQiche1002TakeSorting = 100, kQiche1002PutSorting = 132, kRestoredSorting = 100;

}  // namespace

engine::Vec3 Entityqiche1002::TakePoint() const {
    return ListPoint(0, targetFishPondIndex);
}

engine::Vec3 Entityqiche1002::PutPoint() const {
    return ListPoint(2, targetFishPondIndex);
}

void Entityqiche1002::OnGoodShown(FishCommodityData&, bool restored, engine::EntityLogic& sprite) {
    (void)Entityqiche1002Registered;
    // Only goods shown again from the saved load get their order here; newly taken ones keep what
    // they have.
    if (!restored) return;
    if (engine::Node* child = sprite.GetNode().FindDeep("sprite"))
        if (auto* renderer = child->Get<engine::SpriteRenderer>()) renderer->order = kRestoredSorting;
}

void Entityqiche1002::WakeUp() {
    // A full put storage or a full car makes the trip pointless, so the state drops to none and no
    // move starts.
    if (shipState == ShipState::put && Room(Put(targetFishPondIndex)) == 0) {
        shipState = ShipState::none;
        return;
    }
    if (shipState == ShipState::take && carBaseData->capactity == haveNum) {
        shipState = ShipState::none;
        return;
    }
    if (shipState == ShipState::take) Go(Lane(0));
    if (shipState == ShipState::put) Go(PutApproach());
}

void Entityqiche1002::NextPos() {
    int k = LaneStoodOn();
    if (shipState == ShipState::none) {
        Go(carSleepPosInfo.pos);
        return;
    }
    // On no known lane the current target is driven to again, as the leg cannot be told from the
    // position.
    if (k < 0) {
        GotoPos();
        return;
    }
    if (shipState == ShipState::take) {
        if (k == 0) {
            SetSorting(kQiche1002TakeSorting);
            Go(TakePoint());
        } else {
            Go(Lane(0));
        }
        return;
    }
    // Put point 1 is entered from lane 2, for example; from another lane the car goes to the
    // approach first.
    if (k == targetFishPondIndex + 1) {
        SetSorting(kQiche1002PutSorting);
        Go(PutPoint());
    } else {
        Go(PutApproach());
    }
}

void Entityqiche1002::AfterTake(bool) {
    GetPutPosition();
    GotoPos();
}

void Entityqiche1002::GetPutPosition() {
    if (!StartPlan()) return;
    int sum = 0;
    for (const auto& [index, room] : putPositionHaveNum) {
        sum += room;
        if (!LooksEmpty(index)) continue;
        shipState = ShipState::put;
        targetFishPondIndex = index;
        // `index` refers into this vector, so it is copied to the target before the erase shifts
        // entries, and the loop is left by the return.
        std::erase_if(putPositionHaveNum, [&](const auto& entry) { return !LooksEmpty(entry.first); });
        isMean = true;
        EqualShares();
        return;
    }
    // With 6 goods and rooms of 2 and 3 the sum 5 does not exceed the load, so one point is chosen
    // without shares. Rooms of 4 and 5 give 9, and the load is split.
    if (sum <= haveNum || putPositionHaveNum.size() < 2) {
        targetFishPondIndex = MostRoom();
        shipState = ShipState::put;
        return;
    }
    shipState = ShipState::put;
    targetFishPondIndex = putPositionHaveNum.front().first;
    isMean = true;
    EqualShares();
}

void Entityqiche1002::PointDone() {
    // Taken before the target changes, so the car first backs out to the approach of the point it
    // has just served.
    carPosInfo.pos = PutApproach();
    if (haveNum >= 1) {
        // With goods left the car tries the other put point.
        targetFishPondIndex = targetFishPondIndex == 0 ? 1 : 0;
        int storage = Put(targetFishPondIndex);
        if (targetFishPondIndex < int(carBaseData->putIndex.size()) && Room(storage) != 0 && Built(storage)) {
            GotoPos();
            return;
        }
    }
    shipState = ShipState::none;
    HeadForFirstTakeWithGoods();
    GotoPos();
}

void Entityqiche1002::OnGoodsRemoved(int storageId) {
    if (haveNum <= 0) return;
    int i = FirstPut(storageId);
    if (i == -1) return;
    shipState = ShipState::put;
    targetFishPondIndex = i;
    WakeUp();
}

}  // namespace Varnok
