#include "scene/vehicles/EntityOrderCar.h"

#include "config/ProductionData.h"
#include "framework/events/CurrencyEvents.h"
#include "framework/events/OrderEvents.h"
#include "player/DataPlayer.h"
#include "player/StageData.h"
#include "player/UserData.h"
#include "scene/vehicles/VehicleServices.h"

namespace Varnok {

void EntityOrderCar::OnShow(const std::any& userData) {
    if (!ShowVehicle(userData)) return;
    Park();
    needCount = completeCount = 0;
    fishState = FishCommodityState::None;
    carCapactity = targetNum = slotNum = 0;
    SpeedUpdate();
    // Without a driver manager nothing would ever wake the car, so it is automated.
    if (!HasSleep()) carBaseData->automation = true;
    ShowSleep();
    EmptySavedLoad();
    Play("supercar_front_idle", 1);
    AddSkeletonCallbacks();
    Subscribe(this, &EntityOrderCar::HaveProductOrder);
    Subscribe(this, &EntityOrderCar::StopProductOrder);
    SubscribeSleepEvents();
    SubscribeMore();
    // An order that started before the car existed waits for it.
    if (DataPlayer* player = Vehicles::Player())
        if (auto kept = player->TryGetHaveProductOrderEventArgs(VehicleId())) Announce(kept->count, kept->state);
}

void EntityOrderCar::OnHide(bool isShutdown, const std::any& userData) {
    // At shutdown the stage record may be gone already; the next show empties the load anyway.
    if (!isShutdown) EmptySavedLoad();
    EntityCar::OnHide(isShutdown, userData);
    carCapactity = 0;
}

void EntityOrderCar::EmptySavedLoad() {
    auto* load = SavedLoad();
    if (!load) return;
    // The goods go with the load, and so do their ids.
    if (StageData* stage = Vehicles::Stage())
        for (const auto& good : *load)
            if (good) UniqueIDManager::ReleaseID(stage->usedIDs, good->id);
    load->clear();
    haveFishCommodityData.clear();
}

bool EntityOrderCar::HasSleep() const {
    return vehicleData && vehicleData->Row().ManagerId != -1;
}

bool EntityOrderCar::HasRoom() const {
    return carBaseData && carBaseData->capactity * 2 - carCapactity > 0;
}

int EntityOrderCar::OnBoard() const {
    auto* load = SavedLoad();
    return load ? int(load->size()) : 0;
}

int EntityOrderCar::Take(int i) const {
    const auto& take = carBaseData->takeIndex;
    return i >= 0 && std::size_t(i) < take.size() ? take[std::size_t(i)] : 0;
}

int EntityOrderCar::PutStorage() const {
    const auto& put = carBaseData->putIndex;
    std::size_t i = std::size_t(Target());
    return i < put.size() ? put[i] : 0;
}

int EntityOrderCar::Asked(int storageId) const {
    StageData* stage = Vehicles::Stage();
    DataPlayer* player = Vehicles::Player();
    if (!stage || !player || !stage->dicCommodity.contains(storageId)) return 0;
    return player->GetCommdityFishNum(storageId, fishState);
}

int EntityOrderCar::FirstTakeWithAsked() const {
    for (std::size_t i = 0; i < carBaseData->takeIndex.size(); ++i)
        if (Asked(carBaseData->takeIndex[i]) > 0) return int(i);
    return -1;
}

engine::Vec3 EntityOrderCar::Point(int list, int k) const {
    const auto& points = CarController::Points(VehicleId(), list);
    if (k < 0 || std::size_t(k) >= points.size()) {
        engine::Log::Error("Vehicle {} has no point {} in list {}.", VehicleId(), k, list);
        return Position();
    }
    return points[std::size_t(k)];
}

void EntityOrderCar::Go(engine::Vec3 point) {
    carPosInfo.pos = point;
    GotoPos();
}

void EntityOrderCar::HaveProductOrder(engine::EventSender, HaveProductOrderEventArgs& e) {
    if (carBaseData && e.vehicleId == VehicleId()) Announce(e.count, e.state);
}

void EntityOrderCar::Announce(int count, FishCommodityState state) {
    if (!carBaseData) return;
    completeCount = 0;
    needCount = count;
    fishState = state;
    // Unloading or asleep, the car takes the work up later.
    if (shipState == ShipState::put || isSleep) return;
    OnAnnounced();
}

void EntityOrderCar::StopProductOrder(engine::EventSender, StopProductOrderEventArgs& e) {
    if (!carBaseData || e.vehicleId != VehicleId()) return;
    needCount = 0;
    engine::Log::Info("needCount:{}", needCount);
    // Asleep on its spot the car stays; nothing is left for it to carry when it wakes.
    if (isSleep && AtHome()) return;
    // A loaded car unloads what it carries, then goes home.
    if (OnBoard() > 0) return;
    OnStopped();
}

void EntityOrderCar::OnCompleteSkeletonAnimationEvent(engine::TrackEntry& entry) {
    if (!carBaseData || isSleep || shipState != ShipState::none || entry.Name() != "supercar_front_idle") return;
    if (!HasRoom() || Remaining() <= 0) return;
    int i = FirstTakeWithAsked();
    // With nothing of the asked state to take the car stays parked.
    if (i == -1) return;
    shipState = ShipState::take;
    targetFishPondIndex = i;
    if (AtOrPointsHome()) LeaveHome();
}

void EntityOrderCar::OnWake() {
    if (Remaining() <= 0 || Asked(kOrderStorage) <= 0) return;
    if (shipState == ShipState::none) {
        shipState = ShipState::take;
        targetFishPondIndex = 0;
    }
    if (AtOrPointsHome())
        LeaveHome();
    else
        GotoPos();
}

void EntityOrderCar::HandleSkeletonAnimationEvent(engine::TrackEntry&, const engine::EventData& e) {
    if (!carBaseData) return;
    if (e.name == "take")
        TakeEvent();
    else if (e.name == "put")
        PutEvent();
}

void EntityOrderCar::TakeEvent() {
    if (targetFishPondIndex == -1 || shipState != ShipState::take || !StandsOn(LoadingPoint())) return;
    DataPlayer* player = Vehicles::Player();
    if (!player) return;
    int storage = Take(targetFishPondIndex);
    targetNum = Asked(storage);
    if (targetNum > 0 && HasRoom() && Remaining() > 0) {
        auto goods = player->RemoveCommodity(storage, fishState, 1);
        for (const auto& good : goods) {
            ++completeCount;
            carCapactity += HalfUnits(good->state);
        }
        TakeComodity(std::move(goods));
        if (targetNum > 1 && HasRoom() && Remaining() > 0) return;
    }
    carPosInfo.pos = AfterLoading();
    shipState = ShipState::put;
    targetFishPondIndex = 0;
    GotoPos();
}

void EntityOrderCar::PutEvent() {
    if (shipState != ShipState::put || !StandsOn(UnloadingPoint())) return;
    if (OnBoard() > 0) {
        // A good whose sprite is still on its way is unloaded at the next event.
        PutComodity();
        if (OnBoard() > 0) return;
    }
    AfterUnload();
}

bool EntityOrderCar::PutComodity() {
    DataPlayer* player = Vehicles::Player();
    if (!player) return false;
    std::unique_ptr<FishCommodityData> good = PopComodity();
    if (!good) return false;
    carCapactity -= HalfUnits(good->state);
    // The good keeps its id while it waits at the put storage; whoever takes it from there frees it.
    player->AddCommodity(1, PutStorage(), std::move(good));
    AfterPut();
    return true;
}

}  // namespace Varnok
