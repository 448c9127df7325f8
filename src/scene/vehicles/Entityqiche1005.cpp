/*
 * Steers a car that fetches from the fullest take point still allowed and unloads at the put point
 * of its own copy index. Its load is counted in half units, because the state of a good decides
 * how much space it uses. Machines present in the stage, and those announced later, rule out take
 * points through `skipPutPos`. The target index means a take point in state take and a put point
 * in state put, so a take reservation has to be released before the index is reused.
 */
#include <algorithm>

#include "config/ProductionData.h"
#include "framework/DataComponent.h"
#include "framework/events/SceneEvents.h"
#include "player/DataPlayer.h"
#include "player/StageData.h"
#include "player/UserData.h"
#include "scene/vehicles/GoodsCars.h"
#include "scene/vehicles/VehicleServices.h"

namespace Varnok {
namespace {

bool Entityqiche1005Registered = RegisterEntityLogic<Entityqiche1005>();
constexpr int kQiche1005TakeSorting = 150, kQiche1005PutSorting = 100;

int AttachOf(int storageId) {
    DataComponent* data = GameEntry::Data();
    const StorageData* row =
        data && data->Has<DataStorage>() ? data->Get<DataStorage>().GetStorageData(storageId) : nullptr;
    // 0 stands for no attachment, and Skip() never stores 0, so a storage without a row is never
    // skipped.
    return row ? row->Row().AttachIds : 0;
}

}  // namespace

// Maps a machine to the attachment whose take points it rules out: with machine 401 in the stage,
// storages attached to 301 are passed over. 0 means the machine rules out nothing.
int Entityqiche1005::SkippedBy(int machineId) {
    switch (machineId) {
        case 301:
            return 201;
        case 302:
            return 202;
        case 303:
            return 203;
        case 401:
            return 301;
        case 402:
            return 302;
        case 403:
            return 303;
        default:
            return 0;
    }
}

engine::Vec3 Entityqiche1005::TakePoint() const {
    return ListPoint(0, targetFishPondIndex);
}

engine::Vec3 Entityqiche1005::PutPoint() const {
    return ListPoint(2, CopyIndex());
}

bool Entityqiche1005::Ready() const {
    // A stage scene without points for this car leaves it parked.
    return !CarController::Points(VehicleId(), 0).empty();
}

bool Entityqiche1005::HasRoom() const {
    // A capacity of 4 gives 8 half units; with 7 in use one is left, and the car still counts as
    // having room.
    return carBaseData->capactity * 2 - carCapactity > 0;
}

void Entityqiche1005::ResetCounters() {
    (void)Entityqiche1005Registered;
    carCapactity = 0;
    skipPutPos.clear();
}

void Entityqiche1005::AfterRestore() {
    Subscribe(this, &Entityqiche1005::CreatMachineTip);
    // Machines already in the stage seed the list here, and the event adds later ones. Skip()
    // keeps each entry single.
    if (StageData* stage = Vehicles::Stage())
        for (const auto& entry : stage->dicMachine) Skip(entry.first);
    PlayClip(ParkedClip());
}

void Entityqiche1005::Skip(int machineId) {
    int skipped = SkippedBy(machineId);
    if (skipped != 0 && std::find(skipPutPos.begin(), skipPutPos.end(), skipped) == skipPutPos.end())
        skipPutPos.push_back(skipped);
}

bool Entityqiche1005::Skipped(int takeIndex) const {
    return std::find(skipPutPos.begin(), skipPutPos.end(), AttachOf(Take(takeIndex))) != skipPutPos.end();
}

void Entityqiche1005::CreatMachineTip(engine::EventSender, CreatMachineTipEventArgs& e) {
    Skip(e.machineId);
}

void Entityqiche1005::OnGoodShown(FishCommodityData& good, bool, engine::EntityLogic&) {
    carCapactity += HalfUnits(good.state);
}

bool Entityqiche1005::PutComodity() {
    // Read before the base call, which may take the top good off the stack; the counter drops only
    // when the put succeeded.
    int halfUnits = haveFishCommodityData.empty() ? 0 : HalfUnits(haveFishCommodityData.back()->state);
    if (!EntityGoodsCar::PutComodity()) return false;
    carCapactity -= halfUnits;
    return true;
}

bool Entityqiche1005::GateMove() {
    DataPlayer* player = Vehicles::Player();
    // The gate closes only when both flags are set. The reservation is then given up, so a held
    // car does not keep a point from being chosen.
    if (!player || !player->userData().machine201FirstPut || !player->openGuide) return true;
    shipState = ShipState::none;
    Unreserve(targetFishPondIndex);
    return false;
}

bool Entityqiche1005::ChooseTake() {
    // Starting from 0 with a strict comparison, empty storages never win and ties go to the lower
    // index: counts 2, 5, 5 choose 1. Reserving is left to the caller, and on false the state and
    // target are unchanged.
    int best = -1, most = 0;
    for (int i = 0; i < int(carBaseData->takeIndex.size()); ++i) {
        if (Skipped(i) || IsReserved(i)) continue;
        int count = Count(Take(i));
        if (count > most) {
            best = i;
            most = count;
        }
    }
    if (best == -1) return false;
    shipState = ShipState::take;
    targetFishPondIndex = best;
    return true;
}

void Entityqiche1005::WakeUp() {
    bool work = (shipState == ShipState::take && carBaseData->capactity != Aboard()) ||
                (shipState == ShipState::put && Room(Put(0)) != 0);
    if (work) {
        Go(Lane(4 * SleepSlot()));
        return;
    }
    // The target may never have been reserved, as on a put trip, so this is checked before the
    // release.
    if (shipState != ShipState::none && IsReserved(targetFishPondIndex)) Unreserve(targetFishPondIndex);
    shipState = ShipState::none;
}

void Entityqiche1005::NextPos() {
    int k = LaneStoodOn();
    if (k < 0) {
        GotoPos();
        return;
    }
    switch (shipState) {
        case ShipState::take: {
            // Take points three apart share an approach: indexes 1 and 4 both turn in from lane 2.
            int approach = 2 * (targetFishPondIndex % 3);
            if (k == approach) {
                SetSorting(kQiche1005TakeSorting);
                Go(TakePoint());
            } else {
                Go(Lane(approach));
            }
            break;
        }
        case ShipState::put:
            if (k == 2 * CopyIndex() + 1) {
                SetSorting(kQiche1005PutSorting);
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

void Entityqiche1005::AfterTake(bool) {
    // Must come first: the index still names the take point here and may become a put index just
    // below.
    Unreserve(targetFishPondIndex);
    if (int i = FirstPutWithRoom(true); i != -1) {
        shipState = ShipState::put;
        targetFishPondIndex = i;
    }
    GotoPos();
}

void Entityqiche1005::OnPutEvent() {
    targetNum = Room(Put(targetFishPondIndex));
    if (targetNum > 0 && !haveFishCommodityData.empty()) {
        PutComodity();
        // `targetNum` is the room before this put, so at 1 the storage is now full and the car
        // leaves even with goods left.
        if (!haveFishCommodityData.empty() && targetNum != 1) return;
    }
    carPosInfo.pos = PutApproach();
    shipState = ShipState::none;
    // The state is already none, so the car has no new trip if no take point qualifies.
    if (ChooseTake()) Reserve(targetFishPondIndex);
    GotoPos();
}

void Entityqiche1005::OnGoodsAdded(int storageId) {
    // A car without space ignores the new goods. Otherwise the first matching take point that is
    // neither skipped nor reserved is claimed before WakeUp() starts the trip.
    if (carBaseData->capactity - Aboard() <= 0) return;
    for (int i = 0; i < int(carBaseData->takeIndex.size()); ++i) {
        if (Take(i) != storageId || Skipped(i) || IsReserved(i)) continue;
        targetFishPondIndex = i;
        Reserve(i);
        shipState = ShipState::take;
        WakeUp();
        return;
    }
}

void Entityqiche1005::IdlePoll() {
    if (HasRoom()) ChooseTake();
    // Goods that can be put down override the take just chosen, and the return comes before
    // Reserve(), so that take point is not claimed for nothing.
    if (!haveFishCommodityData.empty())
        if (int i = FirstPutWithRoom(false); i != -1) {
            shipState = ShipState::put;
            targetFishPondIndex = i;
            WakeUp();
            return;
        }
    if (shipState == ShipState::take) Reserve(targetFishPondIndex);
    WakeUp();
}

}  // namespace Varnok
