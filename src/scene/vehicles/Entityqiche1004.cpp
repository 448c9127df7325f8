/*
 * Steers a car that loads at the take point of its own copy index and spreads the load over put
 * points, passing over reserved ones when it looks for an empty point. Odd lanes lead to take
 * points and even lanes to put points, which NextPos() uses to choose each leg. A put point is
 * reserved when it becomes the target and given back in PointDone(), or in WakeUp() when the trip
 * is not worthwhile.
 */
#include "scene/vehicles/GoodsCars.h"

namespace Varnok {
namespace {

bool Entityqiche1004Registered = RegisterEntityLogic<Entityqiche1004>();
constexpr int kQiche1004TakeSorting = 150, kQiche1004PutSorting = 100;

}  // namespace

engine::Vec3 Entityqiche1004::TakePoint() const {
    return ListPoint(0, CopyIndex());
}

engine::Vec3 Entityqiche1004::PutPoint() const {
    return ListPoint(2, targetFishPondIndex);
}

void Entityqiche1004::ResetCounters() {
    (void)Entityqiche1004Registered;
    EntityPlanningCar::ResetCounters();
    isReady = false;
}

void Entityqiche1004::AfterRestore() {
    CheckReady();
}

void Entityqiche1004::CheckReady() {
    auto* load = SavedLoad();
    // An empty saved load matches at once; with three saved goods the car becomes ready when three
    // are shown. Only ResetCounters() takes readiness back.
    if (load && load->size() == haveFishCommodityData.size()) isReady = true;
}

void Entityqiche1004::OnGoodShown(FishCommodityData&, bool restored, engine::EntityLogic&) {
    if (restored) CheckReady();
}

void Entityqiche1004::WakeUp() {
    bool work = (shipState == ShipState::take && carBaseData->capactity != haveNum) ||
                (shipState == ShipState::put && Room(Put(targetFishPondIndex)) != 0);
    if (work) {
        // Sleep slot 0 leaves by lane 0 and slot 1 by lane 4, whatever the trip; NextPos() sorts
        // out the rest.
        Go(Lane(4 * SleepSlot()));
        return;
    }
    Unreserve(targetFishPondIndex);
    shipState = ShipState::none;
}

void Entityqiche1004::NextPos() {
    int k = LaneStoodOn();
    if (k < 0) {
        GotoPos();
        return;
    }
    switch (shipState) {
        case ShipState::take:
            // Copy 0 turns in from lane 1 and copy 1 from lane 3.
            if (k == 2 * CopyIndex() + 1) {
                SetSorting(kQiche1004TakeSorting);
                Go(TakePoint());
            } else {
                Go(ExitAfterTake());
            }
            break;
        case ShipState::put:
            if (k == 2 * targetFishPondIndex) {
                SetSorting(kQiche1004PutSorting);
                Go(PutPoint());
            } else {
                Go(PutApproach());
            }
            break;
        case ShipState::none:
            GoHome(k);
            break;
    }
}

void Entityqiche1004::AfterTake(bool tookNothing) {
    // Planning is skipped only when nothing was taken and the car is empty; goods from before
    // still need a put point.
    if (!tookNothing || haveNum > 0) GetPutPosition();
    GotoPos();
}

void Entityqiche1004::GetPutPosition() {
    if (!StartPlan()) return;
    int sum = 0;
    for (const auto& [index, room] : putPositionHaveNum) {
        if (IsReserved(index) || !LooksEmpty(index)) {
            sum += room;
            continue;
        }
        shipState = ShipState::put;
        targetFishPondIndex = index;
        Reserve(index);
        // The target is copied and reserved first because `index` refers into this vector. The
        // chosen point looks empty and stays, so `n` below is at least 1.
        std::erase_if(putPositionHaveNum, [&](const auto& entry) { return !LooksEmpty(entry.first); });
        isMean = true;
        int n = int(putPositionHaveNum.size());
        // With 2 goods and 3 points the division gives 0, so the first two entries get one good
        // each.
        if (haveNum / n == 0 && n >= 3) {
            // Fewer goods than points: one each to the first ones.
            for (int i = 0; i < n && i < haveNum; ++i) putNum[putPositionHaveNum[std::size_t(i)].first] = 1;
        } else {
            EqualShares();
        }
        return;
    }
    for (std::size_t i = 0; i < putPositionHaveNum.size(); ++i) {
        int first = putPositionHaveNum.front().first;
        if (IsReserved(first)) {
            putPositionHaveNum.erase(putPositionHaveNum.begin());
        } else if (sum > haveNum && putPositionHaveNum.size() >= 2) {
            shipState = ShipState::put;
            targetFishPondIndex = first;
            Reserve(first);
            isMean = true;
            EqualShares();
            return;
        }
    }
    if (putPositionHaveNum.empty()) return;
    // Without a split one point is the target, and no shares are worked out.
    targetFishPondIndex = MostRoom();
    shipState = ShipState::put;
    Reserve(targetFishPondIndex);
}

void Entityqiche1004::PointDone() {
    // The approach and the release both need the index of the point just served, so they come
    // before the search for the next take.
    carPosInfo.pos = PutApproach();
    shipState = ShipState::none;
    Unreserve(targetFishPondIndex);
    HeadForFirstTakeWithGoods();
    GotoPos();
}

void Entityqiche1004::OnGoodsRemoved(int storageId) {
    if (haveNum <= 0) return;
    for (int i = 0; i < int(carBaseData->putIndex.size()); ++i) {
        if (Put(i) != storageId || IsReserved(i)) continue;
        shipState = ShipState::put;
        targetFishPondIndex = i;
        // Reserved ahead of WakeUp(), which gives the point back if its storage has no room.
        Reserve(i);
        WakeUp();
        return;
    }
}

}  // namespace Varnok
