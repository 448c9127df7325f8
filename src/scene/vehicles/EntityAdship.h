#pragma once
// The ad-booster ship: it brings the visiting ad cat, or a load of raw fish, and sails off again.

#include <memory>
#include <vector>

#include "player/Goods.h"
#include "player/shop/AdBooster.h"
#include "scene/vehicles/EntityVehicle.h"

namespace Varnok {

struct ManagerBackEntityEventArgs;

/// The visible delivery of two ad boosters, on the circles of route 1008. For VIP_Gold it sails
/// to the landing point, lets the ad cat ashore, waits until the cat is back and sails off. For
/// Wood it drops up to 16 raw fish per trip into the drop storage and sails trips until the
/// reward is delivered. It keeps nothing saved, takes no taps and has no sleep timer.
class EntityAdship : public EntityVehicle {
public:
    static constexpr int kTripLoad = 16;
    static constexpr int kDropStorage = 6;
    static constexpr int kFish = 1;

    EntityDataShip* entityDataShip = nullptr;
    EnumAdBooster enumAdBooster = EnumAdBooster::VIP_Gold;
    /// The goods on board, last on top; the ship owns them.
    std::vector<std::unique_ptr<FishCommodityData>> cargo;
    int slotNum = 0;         // the highest "goods_" number in use
    int compeleteCount = 0;  // goods of the reward still to load on later trips
    bool finished = false;   // the last trip is over and the ship has been sent away

    void OnShow(const std::any& userData) override;
    void OnHide(bool isShutdown, const std::any& userData) override;

    /// Starts a trip from where the ship stands with `count` new goods on board.
    void InitShip(int count);
    void NextPos();
    /// Drops the top good into the drop storage.
    void PutComodity();
    void ManagerBack(engine::EventSender, ManagerBackEntityEventArgs& e);
    const std::vector<engine::Vec3>& Circle() const;

protected:
    bool IsShip() const override { return true; }
    bool UsesVehicleRecord() const override { return false; }
    bool MovePacesClip() const override { return false; }
    float MoveSeconds(float distance) const override;
    void OnArrive() override;
    void HandleSkeletonAnimationEvent(engine::TrackEntry&, const engine::EventData&) override {}
    void OnCompleteSkeletonAnimationEvent(engine::TrackEntry&) override {}
    void ShowGood(FishCommodityData& good, bool restored) override;
    void HideGood(FishCommodityData& good) override;

private:
    bool IsGold() const { return enumAdBooster == EnumAdBooster::VIP_Gold; }
    void EmptySlots();
    void Leave();
    /// Lets the goods still on board go, with their ids.
    void DropCargo();
};

}  // namespace Varnok
