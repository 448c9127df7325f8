/*
 * Drives cars that carry goods one at a time from take storages to put storages. A parked car gets
 * a target from IdlePoll at the end of its parked clip, or from a goods event; shipState and
 * targetFishPondIndex hold it. OnArrive starts the clip for the place reached, and that clip's
 * take and put events move the goods, while other points are passed on to NextPos.
 * EntityPlanningCar adds a plan that shares the load out over several put points. Targets are
 * positions in takeIndex and putIndex, not storage ids, and copies of a car share reservations
 * through carBaseData.
 */
#include "scene/vehicles/EntityGoodsCar.h"

#include <algorithm>

#include "config/ProductionData.h"
#include "engine/anim/SkeletonRenderer.h"
#include "framework/DataComponent.h"
#include "framework/GameEntry.h"
#include "framework/events/GoodsEvents.h"
#include "framework/events/VehicleEvents.h"
#include "player/DataPlayer.h"
#include "player/StageData.h"
#include "player/UserData.h"
#include "scene/vehicles/VehicleServices.h"

namespace Varnok {
namespace {

// The route lists a goods car walks, of take 0, lane 1, put 2 and sleep 3.
constexpr int kGoodsLaneList = 1, kGoodsSleepList = 3;

const StorageData* StorageRow(int storageId) {
    DataComponent* data = GameEntry::Data();
    return data && data->Has<DataStorage>() ? data->Get<DataStorage>().GetStorageData(storageId) : nullptr;
}

}  // namespace

void EntityGoodsCar::OnShow(const std::any& userData) {
    if (!ShowVehicle(userData)) return;
    Park();
    sleepSlot_ = SleepSlot();
    targetNum = 0;
    haveNum = 0;
    ResetCounters();
    if (const Clip shown = ShowClip(); shown.name) PlayClip(shown);
    SpeedUpdate();
    ShowSleep();
    RestoreGoodsCarLoad();
    AfterRestore();
    AddSkeletonCallbacks();
    Subscribe(this, &EntityGoodsCar::AddCommodityFun);
    Subscribe(this, &EntityGoodsCar::RemoveCommodity);
    Subscribe(this, &EntityGoodsCar::CarInfoUpdate);
}

void EntityGoodsCar::OnHide(bool isShutdown, const std::any& userData) {
    // The copies of a kind that reserve hold nothing once any of them leaves the scene. When the game
    // shuts down the record is gone already, and what it held was saved before.
    if (!isShutdown && carBaseData && Reserves()) Reserved().clear();
    EntityCar::OnHide(isShutdown, userData);
    haveNum = 0;
}

void EntityGoodsCar::RestoreGoodsCarLoad() {
    auto* load = SavedLoad();
    if (!load) return;
    for (auto& good : *load) {
        if (!good) continue;
        if (CountsAtTake()) ++haveNum;
        ShowGood(*good, true);
    }
}

int EntityGoodsCar::Take(int i) const {
    const auto& take = carBaseData->takeIndex;
    return i >= 0 && std::size_t(i) < take.size() ? take[std::size_t(i)] : 0;
}

int EntityGoodsCar::Put(int i) const {
    const auto& put = carBaseData->putIndex;
    return i >= 0 && std::size_t(i) < put.size() ? put[std::size_t(i)] : 0;
}

int EntityGoodsCar::Count(int storageId) {
    StageData* stage = Vehicles::Stage();
    DataPlayer* player = Vehicles::Player();
    if (!stage || !player || !stage->dicCommodity.contains(storageId)) return 0;
    return player->GetCommdityFishNum(storageId, FishCommodityState::None);
}

int EntityGoodsCar::Room(int storageId) {
    StageData* stage = Vehicles::Stage();
    DataPlayer* player = Vehicles::Player();
    // A storage without a capacity yet takes nothing.
    if (!stage || !player || !stage->dicCommodity.contains(storageId) ||
        !player->userData().dicCommodityNum.contains(storageId))
        return 0;
    return player->GetCanCommdityFishNum(storageId);
}

bool EntityGoodsCar::Built(int storageId) {
    const StorageData* row = StorageRow(storageId);
    StageData* stage = Vehicles::Stage();
    return row && stage && stage->dicMachine.contains(row->Row().AttachIds);
}

bool EntityGoodsCar::Open(int storageId) {
    const StorageData* row = StorageRow(storageId);
    // An AttachIds of 100 or less counts as open without a machine; 101 needs machine 101 in
    // dicMachine.
    return (row && row->Row().AttachIds <= 100) || Built(storageId);
}

std::vector<int>& EntityGoodsCar::Reserved() const {
    return carBaseData->carGoingIndex;
}

bool EntityGoodsCar::IsReserved(int index) const {
    const auto& list = Reserved();
    return std::find(list.begin(), list.end(), index) != list.end();
}

// Adds without looking for a duplicate, and Unreserve removes one entry per call, so each
// reservation needs its own release.
void EntityGoodsCar::Reserve(int index) {
    Reserved().push_back(index);
}

void EntityGoodsCar::Unreserve(int index) {
    auto& list = Reserved();
    auto it = std::find(list.begin(), list.end(), index);
    if (it != list.end()) list.erase(it);
}

int EntityGoodsCar::FirstTake(int storageId) const {
    for (std::size_t i = 0; i < carBaseData->takeIndex.size(); ++i)
        if (carBaseData->takeIndex[i] == storageId) return int(i);
    return -1;
}

int EntityGoodsCar::FirstPut(int storageId) const {
    for (std::size_t i = 0; i < carBaseData->putIndex.size(); ++i)
        if (carBaseData->putIndex[i] == storageId) return int(i);
    return -1;
}

int EntityGoodsCar::FirstTakeWithGoods() const {
    for (std::size_t i = 0; i < carBaseData->takeIndex.size(); ++i)
        if (Count(carBaseData->takeIndex[i]) > 0) return int(i);
    return -1;
}

void EntityGoodsCar::HeadForFirstTakeWithGoods() {
    int i = FirstTakeWithGoods();
    if (i == -1) return;
    shipState = ShipState::take;
    targetFishPondIndex = i;
}

int EntityGoodsCar::FirstPutWithRoom(bool mustBeOpen) const {
    for (std::size_t i = 0; i < carBaseData->putIndex.size(); ++i) {
        int storage = carBaseData->putIndex[i];
        if ((!mustBeOpen || Open(storage)) && Room(storage) > 0) return int(i);
    }
    return -1;
}

engine::Vec3 EntityGoodsCar::ListPoint(int list, int k) const {
    const auto& points = CarController::Points(VehicleId(), list);
    if (k < 0 || std::size_t(k) >= points.size()) {
        engine::Log::Error("Vehicle {} has no point {} in list {}.", VehicleId(), k, list);
        // The car's own position stands in for a missing point, so the car is sent nowhere rather
        // than to a wrong place.
        return Position();
    }
    return points[std::size_t(k)];
}

engine::Vec3 EntityGoodsCar::Lane(int k) const {
    return ListPoint(kGoodsLaneList, k);
}

int EntityGoodsCar::LaneStoodOn() const {
    const auto& lane = CarController::Points(VehicleId(), kGoodsLaneList);
    for (std::size_t k = 0; k < lane.size(); ++k)
        if (StandsOn(lane[k])) return int(k);
    return -1;
}

// Parking slot s branches off the lane at point 4 * s. For slot 2 the car is sent to lane point 8
// and, once k is 8, to the sleep spot itself.
void EntityGoodsCar::GoHome(int k) {
    if (k == 4 * sleepSlot_)
        Go(ListPoint(kGoodsSleepList, sleepSlot_));
    else
        Go(Lane(4 * sleepSlot_));
}

int EntityGoodsCar::SleepSlot() const {
    const auto& spots = CarController::Points(VehicleId(), kGoodsSleepList);
    int found = 0;
    for (std::size_t s = 0; s < spots.size(); ++s)
        if (CarController::SamePoint(spots[s], carSleepPosInfo.pos)) found = int(s);
    return found;
}

void EntityGoodsCar::Go(engine::Vec3 point) {
    carPosInfo.pos = point;
    GotoPos();
}

void EntityGoodsCar::OnArrive() {
    // State and place must both match, so a car passing a take point on its way to unload does not
    // stop there.
    if (shipState == ShipState::take && StandsOn(TakePoint())) {
        PlayClip(TakeClip());
    } else if (shipState == ShipState::put && StandsOn(PutPoint())) {
        PlayClip(PutClip());
    } else if (shipState == ShipState::none && AtHome()) {
        PlayClip(ParkedClip());
    } else {
        NextPos();
    }
}

void EntityGoodsCar::OnGoodShown(FishCommodityData&, bool, engine::EntityLogic&) {}

void EntityGoodsCar::HandleSkeletonAnimationEvent(engine::TrackEntry&, const engine::EventData& e) {
    if (!carBaseData || !Ready()) return;
    if (e.name == "take")
        TakeEvent();
    else if (e.name == "put" && shipState == ShipState::put && StandsOn(PutPoint()))
        OnPutEvent();
}

void EntityGoodsCar::OnCompleteSkeletonAnimationEvent(engine::TrackEntry& entry) {
    if (!carBaseData || !Ready()) return;
    // The poll repeats at each end of the parked clip, so a car that found no work looks again
    // without a timer.
    if (Parked() && entry.Name() == ParkedClip().name) IdlePoll();
}

void EntityGoodsCar::TakeEvent() {
    if (shipState != ShipState::take || targetFishPondIndex == -1 || !StandsOn(TakePoint())) return;
    DataPlayer* player = Vehicles::Player();
    if (!player) return;
    // Counted before the good is removed, so 1 below means this take empties the storage. With 3
    // goods and room enough, the car stays after the first two events and leaves after the third.
    targetNum = Count(Take(targetFishPondIndex));
    bool leave = targetNum <= 0 || !HasRoom();
    if (!leave) {
        auto goods = player->RemoveCommodity(Take(targetFishPondIndex), FishCommodityState::None, 1);
        if (CountsAtTake()) haveNum += int(goods.size());
        TakeComodity(std::move(goods));
        // The stack counts shown goods only, so the good just taken is not in it yet.
        if (targetNum != 1 && !Full()) return;
    }
    carPosInfo.pos = ExitAfterTake();
    shipState = ShipState::none;
    // The argument is true only when this event took nothing, either because the storage was empty
    // or the car had no room.
    AfterTake(leave);
}

bool EntityGoodsCar::PutComodity() {
    DataPlayer* player = Vehicles::Player();
    // Checked before the pop, since a good popped without a player to receive it would be lost.
    if (!player) return false;
    std::unique_ptr<FishCommodityData> good = PopComodity();
    if (!good) return false;
    player->AddCommodity(1, Put(targetFishPondIndex), std::move(good));
    return true;
}

void EntityGoodsCar::AddCommodityFun(engine::EventSender, AddCommodityEventArgs& e) {
    // Only a parked car reacts, so a trip under way keeps its target.
    if (carBaseData && Ready() && Parked()) OnGoodsAdded(e.storageId);
}

void EntityGoodsCar::RemoveCommodity(engine::EventSender, RemoveCommodityEventArgs& e) {
    if (carBaseData && Ready() && Parked()) OnGoodsRemoved(e.storageId);
}

void EntityGoodsCar::CarInfoUpdate(engine::EventSender, CarInfoUpdateEventArgs& e) {
    if (carBaseData && e.vehicleId == carBaseData->id && Ready()) SpeedUpdate();
}

// ---- The unloading plan ----

void EntityPlanningCar::ResetCounters() {
    compeletePutNum = 0;
    isMean = false;
    putPositionHaveNum.clear();
    putNum.clear();
}

void EntityPlanningCar::IdlePoll() {
    if (HasRoom()) HeadForFirstTakeWithGoods();
    if (haveNum > 0) GetPutPosition();
    WakeUp();
}

bool EntityPlanningCar::StartPlan() {
    putPositionHaveNum.clear();
    putNum.clear();
    compeletePutNum = 0;
    isMean = false;
    // Each entry pairs a position in putIndex, not a storage id, with the room found now. A
    // storage without its machine or without room is left out.
    for (std::size_t i = 0; i < carBaseData->putIndex.size(); ++i) {
        int storage = carBaseData->putIndex[i];
        int room = Room(storage);
        if (Built(storage) && room >= 1) putPositionHaveNum.emplace_back(int(i), room);
    }
    return !putPositionHaveNum.empty();
}

bool EntityPlanningCar::LooksEmpty(int putIndex) const {
    DataPlayer* player = Vehicles::Player();
    int storage = Put(putIndex);
    // Without a capacity Room gives 0, and a total of 0 would then pass for a match. Otherwise a
    // total of 20 matches a room of 10 but not one of 9.
    if (!player || !player->userData().dicCommodityNum.contains(storage)) return false;
    return player->GetCommodityAllNum(storage) == 2 * Room(storage);
}

void EntityPlanningCar::EqualShares() {
    int n = int(putPositionHaveNum.size());
    if (n == 0) return;
    // Seven goods over three points give 2 each, and the remainder of 1 goes to the first: 3, 2,
    // 2. Two goods over three points give 2, 0, 0.
    for (const auto& [index, room] : putPositionHaveNum) putNum[index] = haveNum / n;
    putNum[putPositionHaveNum.front().first] += haveNum % n;
}

void EntityPlanningCar::RemoveFromPlan(int putIndex) {
    std::erase_if(putPositionHaveNum, [&](const auto& entry) { return entry.first == putIndex; });
}

int EntityPlanningCar::MostRoom() const {
    int best = -1, most = 0;
    for (const auto& [index, room] : putPositionHaveNum)
        if (best == -1 || room > most) {
            best = index;
            most = room;
        }
    return best;
}

bool EntityPlanningCar::PutComodity() {
    // The counters move only after a good has really left, so haveNum stays right when no good
    // could be popped.
    if (!EntityGoodsCar::PutComodity()) return false;
    --haveNum;
    ++compeletePutNum;
    return true;
}

// Returns true only when the car has been sent on to another planned point; on false OnPutEvent
// goes on to judge this one.
bool EntityPlanningCar::ShareReached() {
    auto share = putNum.find(targetFishPondIndex);
    bool reached = isMean && share != putNum.end() && compeletePutNum >= share->second;
    if (!reached || haveNum < 1) return false;
    compeletePutNum = 0;
    RemoveFromPlan(targetFishPondIndex);
    if (Reserves()) Unreserve(targetFishPondIndex);
    carPosInfo.pos = PutApproach();
    if (putPositionHaveNum.empty()) {
        // No planned point is left, so the share limit ends here: with isMean off, the rest of the
        // load goes in until room or goods run out.
        isMean = false;
        return false;
    }
    // The next planned point no other copy holds; it is not reserved for this trip.
    std::size_t size = putPositionHaveNum.size();
    // Held points are dropped from the plan: with 1, 2 and 3 left and 1 held, 1 is erased and 2
    // becomes the target. The size is copied because the list shrinks in the loop.
    for (std::size_t i = 0; i < size && !putPositionHaveNum.empty(); ++i) {
        int first = putPositionHaveNum.front().first;
        if (!IsReserved(first)) {
            targetFishPondIndex = first;
            break;
        }
        putPositionHaveNum.erase(putPositionHaveNum.begin());
    }
    if (!isMean) return false;
    GotoPos();
    return true;
}

void EntityPlanningCar::OnPutEvent() {
    // This is the room before the put, so 1 means the next good fills the storage. With room 5 and
    // 2 goods, the car stays after the first put, and the second, leaving haveNum at 0, ends in
    // PointDone.
    targetNum = Room(Put(targetFishPondIndex));
    if (targetNum >= 1 && haveNum >= 1) {
        // A good whose sprite is still on its way is put at the next event.
        if (!PutComodity()) return;
        if (ShareReached()) return;
        if (haveNum != 0 && targetNum != 1) return;
    }
    PointDone();
}

void EntityGoodsCar::OnGoodsAdded(int storageId) {
    if (!HasRoom()) return;
    int i = FirstTake(storageId);
    // A storage that is not in takeIndex leaves the car parked and its state untouched.
    if (i == -1) return;
    shipState = ShipState::take;
    targetFishPondIndex = i;
    WakeUp();
}

void EntityGoodsCar::OnGoodsRemoved(int storageId) {
    // The shown stack is asked, not the saved load, so goods whose sprites are still coming do not
    // start a trip by themselves.
    if (haveFishCommodityData.empty()) return;
    int i = FirstPut(storageId);
    if (i == -1) return;
    shipState = ShipState::put;
    targetFishPondIndex = i;
    WakeUp();
}

}  // namespace Varnok
