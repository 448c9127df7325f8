/*
 * Sails a round between ponds and unloading slots, driven by arrivals and by the skeleton's
 * animation. The end of a "chuan_02" clip lets a parked ship call WakeUp, OnArrive picks the clip
 * at each stop, and each "work" event moves at most one good through Load or Unload. When a stop
 * is finished, its reservation is dropped and NextPos chooses the next leg. Two values of -1 steer
 * this: carPosInfo.index at -1 means the present leg has no further point, and targetFishPondIndex
 * at -1 means no pond or slot is held.
 */
#include "scene/vehicles/Entityship.h"

#include <algorithm>

#include "engine/anim/SkeletonRenderer.h"
#include "engine/world/Node.h"
#include "framework/events/CurrencyEvents.h"
#include "framework/events/GoodsEvents.h"
#include "framework/events/GuideEvents.h"
#include "player/DataPlayer.h"
#include "player/StageData.h"
#include "player/UserData.h"
#include "scene/ScenePointer.h"
#include "scene/vehicles/VehicleServices.h"
#include "services/SoundExtension.h"
#include "services/Tracking.h"

namespace Varnok {
namespace {

bool EntityshipRegistered = RegisterEntityLogic<Entityship>();
constexpr int kShip = CarController::kCargoShip;
constexpr int kShipGuideGroup = 202;

bool ShipListContains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

void Entityship::OnShow(const std::any& userData) {
    (void)EntityshipRegistered;
    if (!ShowVehicle(userData)) return;
    carPosInfo = CarPosInfo{};
    carSleepPosInfo = CarPosInfo{};
    Park();
    ShowSleep();
    // ShowGood counts up from slotNum, so the counter and the slots are cleared before the saved
    // load comes back.
    slotNum = 0;
    targetNum = 0;
    EmptySlots();
    Play("chuan_02", 1);
    SpeedUpdate();
    RestoreSavedLoad();
    AddSkeletonCallbacks();
    Subscribe(this, &Entityship::AddCommodityFun);
    Subscribe(this, &Entityship::RemoveCommodity);
    SubscribeSleepEvents();
}

void Entityship::OnHide(bool isShutdown, const std::any& userData) {
    EntityVehicle::OnHide(isShutdown, userData);
    // Reset after the base call, because HideGood finds its slot through slotNum and would miss it
    // if the count were already 0.
    slotNum = 0;
}

int Entityship::PutStorage() const {
    return carBaseData && !carBaseData->putIndex.empty() ? carBaseData->putIndex[0] : 0;
}

bool Entityship::Parked() const {
    return shipState == ShipState::none && !isSleep && AtHome();
}

// Ponds count from 1, so pond 3 is entry 2 of the list. A number out of range, such as -1, gives
// the zero vector.
engine::Vec3 Entityship::TakePoint(int pond) const {
    const auto& take = CarController::Points(kShip, 0);
    return pond >= 1 && pond <= int(take.size()) ? take[std::size_t(pond - 1)] : engine::Vec3{};
}

engine::Vec3 Entityship::SlotPoint(int putIndex) const {
    const auto& put = CarController::Points(kShip, 2);
    // Slot numbers carry on after the ponds: with 5 take points, putIndex 6 gives slot 0 and
    // putIndex 7 gives slot 1.
    int slot = putIndex - int(CarController::Points(kShip, 0).size()) - 1;
    return slot >= 0 && slot < int(put.size()) ? put[std::size_t(slot)] : engine::Vec3{};
}

// It does not check that the ship is parked, so callers test Parked first; a call during a trip
// would replace the pond and the route.
void Entityship::WakeUp() {
    DataPlayer* player = Vehicles::Player();
    if (!carBaseData || !player) return;
    int aboard = int(haveFishCommodityData.size());
    // A full ship facing a full storage can neither load nor unload, so it stays put.
    if (aboard == carBaseData->capactity && player->GetCanCommdityFishNum(PutStorage()) == 0) return;
    shipState = ShipState::take;
    targetFishPondIndex = CarController::GetIndex(ShipState::take, -1, kShip);
    if (targetFishPondIndex == -1) {
        // With goods aboard the ship sails the first circle to unload them.
        if (aboard > 0) {
            targetFishPondIndex = 1;
        } else {
            shipState = ShipState::none;
            return;
        }
    }
    carPosInfo.index = -1;
    carPosInfo.pos = CarController::GetWakeUpPos(carPosInfo, false, kShip);
    GotoPos();
}

void Entityship::OnArrive() {
    if (shipState == ShipState::take && StandsOn(TakePoint(targetFishPondIndex))) {
        Play("chuan_01", -1);
        return;
    }
    if (shipState == ShipState::put && StandsOn(SlotPoint(targetFishPondIndex))) {
        Play("chuan_02", 1);
        return;
    }
    if (shipState != ShipState::none) {
        NextPos();
        return;
    }
    if (AtHome()) {
        Play("chuan_02", 1);
        return;
    }
    // NextPos sends a returning ship to an approach point first; this second leg takes it from
    // there to the sleep spot.
    carPosInfo.pos = carSleepPosInfo.pos;
    GotoPos();
}

void Entityship::NextPos() {
    if (shipState == ShipState::take)
        carPosInfo = CarController::GetPos(kShip, ShipState::take, targetFishPondIndex, &carPosInfo);
    // In state put the position is not advanced, so the index must be -1 for the ship to leave its
    // slot. Unload sets it for that reason.
    if (carPosInfo.index != -1) {
        GotoPos();
        return;
    }
    if (shipState == ShipState::take) {
        shipState = ShipState::put;
        targetFishPondIndex = CarController::GetIndex(ShipState::put, targetFishPondIndex, kShip);
        // The state goes back to take with the target left at -1. OnCompleteSkeletonAnimationEvent
        // looks for exactly this pair when it asks again.
        if (targetFishPondIndex == -1) {
            // Every slot is taken: wait here and ask again after each loop.
            shipState = ShipState::take;
            Play("chuan_02", 1);
            return;
        }
        carPosInfo = CarController::GetPos(kShip, ShipState::put, targetFishPondIndex, &carPosInfo);
        GotoPos();
        return;
    }
    if (shipState != ShipState::put) return;
    shipState = ShipState::take;
    targetFishPondIndex = CarController::GetIndex(ShipState::take, targetFishPondIndex, kShip);
    int room = carBaseData ? carBaseData->capactity - int(haveFishCommodityData.size()) : 0;
    // Another round needs a pond, a ship that is awake and room for at least one good. With
    // capacity 6 and 6 aboard the room is 0, and the ship heads home.
    if (targetFishPondIndex != -1 && !isSleep && room >= 1) {
        carPosInfo.index = 0;
        carPosInfo = CarController::ShipPos(targetFishPondIndex, carPosInfo);
        GotoPos();
        return;
    }
    shipState = ShipState::none;
    targetFishPondIndex = CarController::GetIndex(ShipState::none, targetFishPondIndex, kShip);
    // The sleep spot is asked for anew on each return, so code must not rely on the one used
    // before.
    carSleepPosInfo.pos = CarController::GetAvailableSleepPos(kShip);
    carPosInfo.pos = CarController::GetWakeUpPos(carSleepPosInfo, true, kShip);
    GotoPos();
}

void Entityship::OnCompleteSkeletonAnimationEvent(engine::TrackEntry& entry) {
    if (entry.Name() != "chuan_02") return;
    if (Parked()) {
        WakeUp();
        return;
    }
    if (shipState == ShipState::take && targetFishPondIndex == -1) NextPos();
}

void Entityship::HandleSkeletonAnimationEvent(engine::TrackEntry&, const engine::EventData& e) {
    // A ship waiting for a slot is in state take without a target; this test keeps its "work"
    // events from loading at pond -1.
    if (e.name != "work" || targetFishPondIndex == -1 || !carBaseData) return;
    if (shipState == ShipState::take)
        Load();
    else if (shipState == ShipState::put)
        Unload();
}

void Entityship::Load() {
    DataPlayer* player = Vehicles::Player();
    if (!player) return;
    // Counted before the take, so 1 means that this event can empty the pond. With 3 goods and
    // room for 2, the first event leaves 2 goods and the ship stays; the second fills it and it
    // sails on.
    targetNum = player->GetCommdityFishNum(targetFishPondIndex, FishCommodityState::None);
    auto hasRoom = [&] { return carBaseData->capactity - int(haveFishCommodityData.size()) > 0; };
    if (targetNum > 0 && hasRoom()) {
        if (StandsOn(TakePoint(targetFishPondIndex)))
            TakeComodity(player->RemoveCommodity(targetFishPondIndex, FishCommodityState::None, 1));
        if (targetNum != 1 && hasRoom()) return;
    }
    // The reservation is released while targetFishPondIndex still names it, since NextPos may
    // overwrite that value.
    CarController::RemoveShipMoingPos(targetFishPondIndex);
    NextPos();
}

void Entityship::Unload() {
    DataPlayer* player = Vehicles::Player();
    if (!player) return;
    // This is the room before unloading. With 2 aboard and room for 1, one good goes ashore and
    // the ship leaves with the other still on board.
    targetNum = player->GetCanCommdityFishNum(PutStorage());
    if (targetNum > 0 && !haveFishCommodityData.empty()) {
        if (StandsOn(SlotPoint(targetFishPondIndex))) {
            if (std::unique_ptr<FishCommodityData> good = PopComodity()) {
                player->AddCommodity(1, PutStorage(), std::move(good));
                player->userData().allGetFish += 1;
                Fire(ManagerConutUpdateEventArgs::Create());
            }
        }
        if (!haveFishCommodityData.empty() && targetNum != 1) return;
    }
    CarController::RemoveShipMoingPos(targetFishPondIndex);
    carPosInfo.index = -1;
    NextPos();
}

void Entityship::ShowGood(FishCommodityData& good, bool) {
    // The list holds plain pointers, so a good must outlive its entry here.
    haveFishCommodityData.push_back(&good);
    ++slotNum;
    if (skeleton_)
        skeleton_->GetSkeleton().AttachSprite("goods_" + std::to_string(slotNum),
                                              Vehicles::MaterialIcon(good.fishId, 0));
}

// Empties the highest filled slot, whichever good is passed, and leaves haveFishCommodityData
// alone. With 3 shown it clears "goods_3" and then counts 2.
void Entityship::HideGood(FishCommodityData&) {
    if (skeleton_) skeleton_->GetSkeleton().SetAttachment("goods_" + std::to_string(slotNum), "");
    --slotNum;
}

void Entityship::EmptySlots() {
    if (!skeleton_) return;
    engine::Skeleton& skeleton = skeleton_->GetSkeleton();
    // Goes by slot name and not by slotNum, so it also clears sprites the counter does not know
    // about.
    for (std::size_t i = 0; i < skeleton.Slots().size(); ++i)
        if (skeleton.Slots()[i].data->name.find("goods_") != std::string::npos) skeleton.SetAttachment(int(i), "");
}

void Entityship::AddCommodityFun(engine::EventSender, AddCommodityEventArgs& e) {
    if (carBaseData && Parked() && ShipListContains(carBaseData->takeIndex, e.storageId)) WakeUp();
}

// Goods leaving the unloading storage make room there, which can free a full ship that WakeUp had
// kept at its spot.
void Entityship::RemoveCommodity(engine::EventSender, RemoveCommodityEventArgs& e) {
    if (carBaseData && Parked() && ShipListContains(carBaseData->putIndex, e.storageId)) WakeUp();
}

void Entityship::TrackSleep() {
    if (Tracking* tracking = Tracking::instance.Get()) tracking->SceneCargoshipSleepEvent();
}

void Entityship::TrackWake() {
    if (Tracking* tracking = Tracking::instance.Get()) tracking->SceneCargoshipWakeEvent();
}

void Entityship::PlayWakeSound() {
    if (engine::SoundService* sound = GameEntry::Sound())
        SoundExtension::PlaySound(*sound, EnumSound::effect_ship, &GetNode());
}

void Entityship::WhileAsleepAtHome() {
    DataPlayer* player = Vehicles::Player();
    // The trigger is fired again on each call until a guide is running or this group is finished.
    if (!player || SceneGuide::IsGuiding() || player->GuideGroupIsFinish(kShipGuideGroup)) return;
    Fire(TriggerGuideEventArgs::Create(kShipGuideGroup));
}

}  // namespace Varnok
