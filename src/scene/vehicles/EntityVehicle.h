#pragma once
// The one base of every moving vehicle: moving along route points, carrying goods, taps, sleep and pause.

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationState.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/services/Events.h"
#include "framework/GameEntry.h"
#include "scene/EntityLogic.h"
#include "scene/LevelControl.h"
#include "scene/vehicles/CarController.h"

namespace engine {
class FillBar;
class Node;
class SkeletonRenderer;
class Tween;
}  // namespace engine

namespace Varnok {

class CarBaseData;
class FishCommodityData;
class LevelControl;
class VehicleData;
struct ManagerAotuStateChangedEventArgs;
struct ManagerUpdateEventArgs;
struct WakeUpCarEventArgs;

/// What every cargo ship and car does the same way. A kind says only what differs: its show
/// record, its move clips and facing, how its goods are shown, its arrival and its sleep values.
/// The vehicle kind's saved record holds the load (`haveFish` owns the goods on board), so a good
/// is always in exactly one place: a storage, a machine or a vehicle.
class EntityVehicle : public EntityLogicEx, public IPause {
public:
    static constexpr double kTapSeconds = 0.2;

    CarBaseData* carBaseData = nullptr;        // in the stage record
    const VehicleData* vehicleData = nullptr;  // the table's row
    ShipState shipState = ShipState::none;
    CarPosInfo carPosInfo, carSleepPosInfo;
    int targetFishPondIndex = -1;
    /// The goods on board that are shown, last on top; they are owned by the saved load.
    std::vector<FishCommodityData*> haveFishCommodityData;
    float speed = 0;
    engine::Ref<engine::Tween> tween;
    bool IsPause = false;
    // Sleep: seconds left, asleep, and whether falling asleep was announced.
    float wakeTime = 0;
    bool isSleep = false;
    bool isFire = false;
    // Taps.
    bool isMouseDown = false;
    double mouseDownTime = 0;
    engine::Vec2 cameraPosition;

    int VehicleId() const { return vehicleId_; }
    int CopyIndex() const { return copyIndex_; }
    LevelControl* Level() const { return level_; }
    engine::SkeletonRenderer* Skeleton() const { return skeleton_; }
    /// Standing on its own sleep spot.
    bool AtHome() const;
    bool StandsOn(engine::Vec3 point) const;
    engine::Vec3 Position() const;
    /// The saved load of this copy.
    std::vector<std::unique_ptr<FishCommodityData>>* SavedLoad() const;

    void OnInit(const std::any& userData) override;
    void OnHide(bool isShutdown, const std::any& userData) override;

    /// Starts the move to `carPosInfo.pos`; the arrival handler runs when it ends.
    void GotoPos();
    /// Picks the move clip and the facing for the move about to start.
    void ChangedSkeletonAnimationState();
    /// Plays a looping clip on track 0 with the skeleton's horizontal scale.
    void Play(const std::string& clip, float scaleX);
    std::string CurrentClip() const;
    /// Recomputes `speed` from the record and the speed multiplier.
    virtual void SpeedUpdate();

    /// Puts the goods taken out of a storage on board: each joins the saved load at once and the
    /// shown stack once it is shown.
    void TakeComodity(std::vector<std::unique_ptr<FishCommodityData>> goods);
    /// Takes the top good of the stack off the vehicle; null when none is shown.
    std::unique_ptr<FishCommodityData> PopComodity();

    /// The press and release on the vehicle's collider (also called by tests).
    void OnPress();
    void OnRelease();

    /// Wakes the vehicle: timer full, badges, the state event, then the kind's continuation.
    void UpdateSleepTime();

    void Pause() override;
    void Resume() override;
    void SpeedUp() override;

protected:
    /// Takes the show record apart; false (with an error) when it is not the kind's record.
    bool ShowVehicle(const std::any& userData);
    /// Parks on the first free sleep spot: both cursors there, state none, no target.
    void Park();
    /// The sleep set-up at show: badges, the countdown from the record; automated vehicles are awake.
    void ShowSleep();
    void SubscribeSleepEvents();
    void AddSkeletonCallbacks();
    /// Shows the saved load again: each good is shown, not added to the saved load a second time.
    void RestoreSavedLoad();
    void SetBadge(bool sleeping);
    void SetSleepFill(float fill);
    /// Fires an event through the game's event service.
    template <class E>
    void Fire(E* args);

    // What differs per kind.
    virtual bool IsShip() const { return false; }
    /// The skeleton file the kind wears on the shared prefab; null keeps the prefab's.
    virtual const char* SkeletonFile() const { return nullptr; }
    /// Whether the kind drives on its vehicle record in the stage record (its load, speed, sleep).
    virtual bool UsesVehicleRecord() const { return true; }
    /// Whether a move sets the clip's pace to the speed (the cargo ship's way).
    virtual bool MovePacesClip() const { return IsShip(); }
    /// Whether the kind sleeps on a wake timer.
    virtual bool HasSleep() const { return false; }
    virtual float MoveSeconds(float distance) const;
    /// Whether the vehicle may start a move now; a closed gate keeps it where it is.
    virtual bool GateMove() { return true; }
    virtual void OnArrive() = 0;
    virtual void HandleSkeletonAnimationEvent(engine::TrackEntry& entry, const engine::EventData& e) = 0;
    virtual void OnCompleteSkeletonAnimationEvent(engine::TrackEntry& entry) = 0;
    /// Shows one good on board; `restored` for a good of the saved load shown again.
    virtual void ShowGood(FishCommodityData& good, bool restored) = 0;
    /// Stops showing the top good, which is leaving.
    virtual void HideGood(FishCommodityData& good) = 0;
    /// The tap on an awake vehicle.
    virtual void OnTap();
    virtual void OnWake() {}
    virtual void TrackSleep() {}
    virtual void TrackWake() {}
    virtual void PlayWakeSound();
    /// Each frame while asleep on the sleep spot.
    virtual void WhileAsleepAtHome() {}
    /// The skeleton now faces by `scaleX` for a move.
    virtual void OnFacing(float scaleX) { (void)scaleX; }
    /// A clip was just put on track 0.
    virtual void OnPlay(const std::string& clip) { (void)clip; }

    void OnLevelUpdate(float elapseSeconds, float realElapseSeconds) override;

    engine::SkeletonRenderer* skeleton_ = nullptr;
    engine::Node* skeletonNode_ = nullptr;
    engine::Node* worldCanvas_ = nullptr;
    engine::Node* carSleeping_ = nullptr;
    engine::Node* carWakeUp_ = nullptr;
    engine::FillBar* carSleepTime_ = nullptr;

private:
    /// Puts the kind's skeleton on the skeleton node when the prefab wears another one.
    void DressSkeleton();
    /// The countdown bar of the awake badge, for a node the asset left without one.
    static engine::FillBar& AddCountdownBar(engine::Node& node);
    void UpdateSleepCountdown(float elapseSeconds);
    void WakeUpCar(engine::EventSender, WakeUpCarEventArgs& e);
    void ManagerAotuStateChanged(engine::EventSender, ManagerAotuStateChangedEventArgs& e);
    void ManagerUpdate(engine::EventSender, ManagerUpdateEventArgs& e);
    void RemoveSkeletonCallbacks();
    void KillTweens();

    int vehicleId_ = 0;
    int copyIndex_ = 0;
    LevelControl* level_ = nullptr;
    bool pendingMove_ = false;
};

template <class E>
void EntityVehicle::Fire(E* args) {
    if (engine::EventService* events = GameEntry::Event())
        events->Fire(this, args);
    else if (engine::EventService* level = LevelControl::Services().events)
        level->Fire(this, args);
}

}  // namespace Varnok
