/*
 * Sails one ad booster's delivery around a circle of points. OnShow picks the circle and the
 * target point and calls InitShip; from then on each OnArrive either acts at the target or lets
 * NextPos choose the next point. The gold ship halts at its target until ManagerBack moves it on,
 * while the wood ship unloads there and goes round again as long as compeleteCount is above zero.
 * The cargo vector owns the goods, and slotNum ties its top good to a numbered skeleton slot, so
 * the two change together.
 */
#include "scene/vehicles/EntityAdship.h"

#include <algorithm>
#include <string>

#include "engine/anim/SkeletonRenderer.h"
#include "engine/world/Node.h"
#include "framework/events/CurrencyEvents.h"
#include "framework/events/SceneEvents.h"
#include "player/DataPlayer.h"
#include "player/StageData.h"
#include "player/UserData.h"
#include "scene/LevelControl.h"
#include "scene/vehicles/EntityGoodsCar.h"
#include "scene/vehicles/VehicleServices.h"
#include "services/SoundExtension.h"

namespace Varnok {
namespace {

bool EntityAdshipRegistered = RegisterEntityLogic<EntityAdship>();
constexpr int kDropPoint = 0, kLandingPoint = 1;

// Never below 1, so MoveSeconds cannot divide by zero and a missing player means normal speed.
int Multiplier() {
    DataPlayer* player = Vehicles::Player();
    return player ? std::max(1, player->userData().speedUpValueByAdBooster) : 1;
}

}  // namespace

void EntityAdship::OnShow(const std::any& userData) {
    (void)EntityAdshipRegistered;
    finished = false;
    cargo.clear();
    slotNum = 0;
    compeleteCount = 0;
    if (!ShowVehicle(userData)) {
        engine::Log::Error("The ad-booster ship was shown without its ship record.");
        return;
    }
    entityDataShip = DataAs<EntityDataShip>();
    AdBooster* booster = entityDataShip ? entityDataShip->adBooster : nullptr;
    if (!booster) {
        engine::Log::Error("The ad-booster ship was shown without its booster.");
        return;
    }
    if (carWakeUp_) carWakeUp_->SetActive(false);
    if (carSleeping_) carSleeping_->SetActive(false);
    enumAdBooster = booster->enumAdBooster;
    if (enumAdBooster != EnumAdBooster::VIP_Gold && enumAdBooster != EnumAdBooster::Wood) {
        engine::Log::Error("No ship brings booster {}.", int(enumAdBooster));
        Leave();
        return;
    }
    targetFishPondIndex = IsGold() ? kLandingPoint : kDropPoint;
    const auto& circle = Circle();
    if (!circle.empty()) GetNode().SetWorldPosition(circle.front());
    if (IsGold()) {
        InitShip(0);
    } else {
        // The reward is split into loads of at most 16. A count of 40 sails with 16 and leaves 24;
        // NextPos then loads 16 and leaves 8, then loads 8 and leaves 0. A count of zero or less
        // loads nothing.
        int n = int(booster->rewardCount.ToInt64().value_or(0));
        compeleteCount = n > kTripLoad ? n - kTripLoad : 0;
        InitShip(std::min(n, kTripLoad));
    }
    Subscribe(this, &EntityAdship::ManagerBack);
    GotoPos();
}

void EntityAdship::OnHide(bool isShutdown, const std::any& userData) {
    EntityVehicle::OnHide(isShutdown, userData);
    // At shutdown the stage record, and its ids, may be gone already.
    if (isShutdown)
        cargo.clear();
    else
        DropCargo();
    slotNum = 0;
    entityDataShip = nullptr;
}

const std::vector<engine::Vec3>& EntityAdship::Circle() const {
    return IsGold() ? CarController::shipAdmoneyCircle : CarController::shipAdfishCircle;
}

float EntityAdship::MoveSeconds(float distance) const {
    // Speed is 8 units a second times the multiplier: 24 units take 3 seconds at 1 and 1.5 at 2.
    return distance / (8.0f * float(Multiplier()));
}

void EntityAdship::EmptySlots() {
    if (!skeleton_) return;
    engine::Skeleton& skeleton = skeleton_->GetSkeleton();
    for (std::size_t i = 0; i < skeleton.Slots().size(); ++i)
        if (skeleton.Slots()[i].data->name.find("goods_") != std::string::npos) skeleton.SetAttachment(int(i), "");
}

void EntityAdship::InitShip(int count) {
    // Index 0 with the ship's own position makes the first NextPos go on to circle point 1.
    carPosInfo = CarPosInfo{};
    carPosInfo.pos = Position();
    EmptySlots();
    StageData* stage = Vehicles::Stage();
    if (!stage) return;
    for (int i = 0; i < count; ++i) {
        auto good = std::make_unique<FishCommodityData>();
        good->id = UniqueIDManager::GetNextID(stage->usedIDs);
        good->fishId = kFish;
        good->state = FishCommodityState::Freeze;
        // Raised before ShowGood, which builds the slot name from it: the first good aboard goes
        // into goods_1.
        ++slotNum;
        ShowGood(*good, false);
        cargo.push_back(std::move(good));
    }
}

void EntityAdship::ShowGood(FishCommodityData& good, bool) {
    // Goods beyond the slots the ship has ride along unseen.
    if (!skeleton_ || slotNum > kTripLoad) return;
    std::string slot = "goods_" + std::to_string(slotNum);
    if (skeleton_->GetSkeleton().FindSlot(slot) < 0) return;
    skeleton_->GetSkeleton().AttachSprite(slot, Vehicles::MaterialIcon(good.fishId, 0));
}

void EntityAdship::HideGood(FishCommodityData&) {
    if (!skeleton_ || slotNum < 1 || slotNum > kTripLoad) return;
    std::string slot = "goods_" + std::to_string(slotNum);
    if (skeleton_->GetSkeleton().FindSlot(slot) >= 0) skeleton_->GetSkeleton().SetAttachment(slot, "");
}

void EntityAdship::OnArrive() {
    const auto& points = CarController::Points(CarController::kAdShip, 0);
    std::size_t at = std::size_t(targetFishPondIndex);
    if (at < points.size() && StandsOn(points[at])) {
        if (IsGold()) {
            // No NextPos follows here: the ship stays at the landing point until ManagerBack calls
            // it.
            Fire(CreatManagerEntityEventArgs::Create(-1, entityDataShip ? entityDataShip->adBooster : nullptr));
            Play("chuan_02", 1);
            return;
        }
        // The count is fixed first because PutComodity shrinks the cargo; testing i against the
        // live size would stop 16 goods after 8.
        std::size_t aboard = cargo.size();
        for (std::size_t i = 0; i < aboard; ++i) {
            // A full storage ends the unloading early, and the rest stays in cargo.
            if (EntityGoodsCar::Room(kDropStorage) == 0) break;
            PutComodity();
        }
        if (engine::SoundService* sound = GameEntry::Sound())
            SoundExtension::PlaySound(*sound, EnumSound::ui_load, &GetNode());
    }
    NextPos();
}

void EntityAdship::PutComodity() {
    DataPlayer* player = Vehicles::Player();
    if (!player || cargo.empty()) return;
    std::unique_ptr<FishCommodityData> good = std::move(cargo.back());
    cargo.pop_back();
    // Hidden before slotNum drops, since the slot to clear is the one slotNum names now.
    HideGood(*good);
    --slotNum;
    player->AddCommodity(1, kDropStorage, std::move(good));
    player->userData().allGetFish += 1;
    Fire(ManagerConutUpdateEventArgs::Create());
}

void EntityAdship::ManagerBack(engine::EventSender, ManagerBackEntityEventArgs&) {
    if (IsGold() && !finished) NextPos();
}

void EntityAdship::NextPos() {
    if (finished) return;
    ++carPosInfo.index;
    const auto& circle = Circle();
    if (carPosInfo.index < int(circle.size())) {
        carPosInfo.pos = circle[std::size_t(carPosInfo.index)];
        GotoPos();
        return;
    }
    if (IsGold()) {
        Leave();
        return;
    }
    int c = compeleteCount;
    if (c <= 0) {
        Leave();
        return;
    }
    compeleteCount = c > kTripLoad ? c - kTripLoad : 0;
    InitShip(std::min(c, kTripLoad));
    GotoPos();
}

void EntityAdship::DropCargo() {
    StageData* stage = Vehicles::Stage();
    // The ids go back to the stage before the goods are destroyed; goods already delivered keep
    // theirs because they are no longer in cargo.
    if (stage)
        for (const auto& good : cargo)
            if (good) UniqueIDManager::ReleaseID(stage->usedIDs, good->id);
    cargo.clear();
}

void EntityAdship::Leave() {
    // Set first, so that a late arrival or ManagerBack cannot make NextPos start another leg.
    finished = true;
    // Goods still on board go with the ship.
    DropCargo();
    EmptySlots();
    slotNum = 0;
    if (LevelControl* level = Level()) {
        level->HideEntity(Id());
        return;
    }
    Fire(HideEntityEventArgs::Create(Id()));
}

}  // namespace Varnok
