/*
 * Binds a vehicle to its record in the current stage, moves it from point to point, and keeps its
 * goods and its driver's sleep timer. ShowVehicle must succeed first, because it sets the id, the
 * record pointer and the skeleton that the rest works on. A subclass then writes a point into
 * carPosInfo.pos and calls GotoPos, whose tween ends in OnArrive, where the subclass decides what
 * follows. Skeleton clip events reach it through the listeners, and it answers them with
 * TakeComodity and PopComodity. The countdown, taps and manager events change the sleep state, and
 * waking ends in OnWake.
 */
#include "scene/vehicles/EntityVehicle.h"

#include <algorithm>
#include <cmath>

#include "config/ProductionData.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/anim/Tween.h"
#include "engine/world/BoxCollider.h"
#include "engine/world/Camera.h"
#include "engine/world/FillBar.h"
#include "engine/world/Node.h"
#include "framework/DataComponent.h"
#include "framework/GameEntry.h"
#include "framework/events/SceneEvents.h"
#include "framework/events/VehicleEvents.h"
#include "framework/forms/EnumUIForm.h"
#include "framework/forms/FormArguments.h"
#include "framework/forms/UIExtension.h"
#include "player/CarTool.h"
#include "player/DataPlayer.h"
#include "player/StageData.h"
#include "player/UserData.h"
#include "scene/LevelControl.h"
#include "scene/ScenePointer.h"
#include "scene/vehicles/VehicleServices.h"
#include "services/SoundExtension.h"

namespace Varnok {
namespace {

// Without a pointer this gives 0 at both press and release, so the measured hold is 0 seconds.
double PointerTime() {
    ScenePointer* pointer = LevelControl::Services().pointer;
    if (!pointer) pointer = ScenePointer::Current();
    return pointer ? pointer->Time() : 0.0;
}

bool PressOverUi() {
    ScenePointer* pointer = LevelControl::Services().pointer;
    if (!pointer) pointer = ScenePointer::Current();
    return pointer && pointer->LastPressOverUi();
}

engine::Vec2 CameraAt() {
    engine::Camera* camera = LevelControl::Services().camera;
    return camera ? camera->position : engine::Vec2{};
}

// The floor of 1 keeps a stored 0 or negative booster value from stopping or reversing vehicles.
int Multiplier() {
    DataPlayer* player = Vehicles::Player();
    return player ? std::max(1, player->userData().speedUpValueByAdBooster) : 1;
}

}  // namespace

// The prefab may lack any of these nodes; their pointers then stay null, and the code that uses
// them checks for that.
void EntityVehicle::OnInit(const std::any& userData) {
    EntityLogicEx::OnInit(userData);
    std::vector<engine::SkeletonRenderer*> skeletons;
    GetNode().GetInChildren(skeletons, true);
    skeleton_ = skeletons.empty() ? nullptr : skeletons.front();
    skeletonNode_ = skeleton_ ? &skeleton_->GetNode() : nullptr;
    worldCanvas_ = GetNode().FindDeep("car_worldCanvas");
    carSleeping_ = GetNode().FindDeep("car_sleeping");
    carWakeUp_ = GetNode().FindDeep("car_wakeUp");
    engine::Node* fill = GetNode().FindDeep("car_sleepTime");
    carSleepTime_ = fill ? fill->Get<engine::FillBar>() : nullptr;
    if (fill && !carSleepTime_) carSleepTime_ = &AddCountdownBar(*fill);
}

// A sprite that cannot be looked up leaves that part of the bar as the component made it.
engine::FillBar& EntityVehicle::AddCountdownBar(engine::Node& node) {
    auto& bar = node.Add<engine::FillBar>();
    const auto& lookup = LevelControl::Services().sprite;
    if (const engine::Sprite* track = lookup ? lookup("community/bar_track") : nullptr) bar.background = *track;
    if (const engine::Sprite* fill = lookup ? lookup("community/bar_fill") : nullptr) bar.fill = *fill;
    bar.size = {90, 18};
    bar.padding = {3, 3, 3, 3};
    bar.order = 5;
    return bar;
}

void EntityVehicle::DressSkeleton() {
    const char* file = SkeletonFile();
    // This runs at every show, so a vehicle that already wears the named skeleton must leave here,
    // or it would get a new renderer each time.
    if (!file || !skeletonNode_ || (skeleton_ && skeleton_->GetSkeleton().Data().name == file)) return;
    const LevelServices& services = LevelControl::Services();
    const Vehicles::SkeletonLookup& skeletons = Vehicles::Skeletons();
    std::shared_ptr<const engine::SkeletonData> data = skeletons ? skeletons(file) : nullptr;
    if (!data) {
        engine::Log::Error("Vehicle {} has no skeleton {}; it keeps the prefab's.", vehicleId_, file);
        return;
    }
    // The skeleton names its sprites within its own atlas; the goods it carries name theirs with
    // their own atlas (FishIcon/...).
    auto inAtlas = [lookup = services.sprite, atlas = data->atlas](std::string_view name) -> const engine::Sprite* {
        if (!lookup) return nullptr;
        if (atlas.empty()) return lookup(name);
        if (const engine::Sprite* own = lookup(atlas + "/" + std::string(name))) return own;
        // Only a name with a slash gets a second try. In an atlas "A", "FishIcon/x" is tried as
        // "A/FishIcon/x" and then as it stands, while a missing plain "x" gives null instead of a
        // sprite from elsewhere.
        return name.find('/') != std::string_view::npos ? lookup(name) : nullptr;
    };
    engine::SkeletonRenderer* old = skeleton_;
    engine::SkeletonRenderer& dressed = skeletonNode_->Add<engine::SkeletonRenderer>(data, inAtlas);
    // The drawing settings are copied before the old renderer is removed, since it must not be
    // read afterwards. Its listeners are not copied, so AddSkeletonCallbacks has to come after
    // ShowVehicle.
    if (old) {
        dressed.sortingLayer = old->sortingLayer;
        dressed.order = old->order;
        dressed.color = old->color;
        skeletonNode_->Remove(*old);
    }
    skeleton_ = &dressed;
}

// On false the caller must stop, as EntityOrderCar::OnShow does: there is no usable record behind
// the vehicle.
bool EntityVehicle::ShowVehicle(const std::any& userData) {
    EntityLogicEx::OnShow(userData);
    KillTweens();
    DressSkeleton();
    if (IsShip()) {
        auto* record = DataAs<EntityDataShip>();
        if (!record) return false;
        vehicleId_ = record->vehicleId;
        copyIndex_ = record->index;
        level_ = record->levelControl;
    } else {
        auto* record = DataAs<EntityDataCar>();
        if (!record) return false;
        vehicleId_ = record->vehicleId;
        copyIndex_ = record->index;
        level_ = record->levelControl;
    }
    // This kind succeeds with carBaseData null, so its code must not read the record. SavedLoad
    // gives null for it, and the press handlers are not set here.
    if (!UsesVehicleRecord()) {
        carBaseData = nullptr;
        vehicleData = nullptr;
        haveFishCommodityData.clear();
        IsPause = false;
        pendingMove_ = false;
        isMouseDown = false;
        if (skeleton_) {
            skeleton_->SetTimeScale(1);
            skeleton_->State().SetTimeScale(float(Multiplier()));
        }
        return true;
    }
    StageData* stage = Vehicles::Stage();
    // Without a stage this is only a placeholder iterator; the next test checks the stage first,
    // so it is never compared.
    auto saved = stage ? stage->dicCars.find(vehicleId_) : decltype(stage->dicCars.end()){};
    if (!stage || saved == stage->dicCars.end()) {
        engine::Log::Error("Vehicle {} has no record in the current stage; it stays idle.", vehicleId_);
        m_EntityData = nullptr;
        carBaseData = nullptr;
        return false;
    }
    // The pointer is borrowed from the stage's map, which owns the record; OnHide drops it.
    carBaseData = &saved->second;
    // Each copy of a vehicle has its own load list. Copy index 2 with one list present grows the
    // vector to three and keeps the first list's goods.
    if (int(carBaseData->haveFish.size()) <= copyIndex_) carBaseData->haveFish.resize(std::size_t(copyIndex_) + 1);
    DataComponent* data = GameEntry::Data();
    vehicleData = data && data->Has<DataVehicle>() ? data->Get<DataVehicle>().GetVehicleData(vehicleId_) : nullptr;
    // Only the list of shown goods is emptied. The saved load stays in the record, where
    // RestoreSavedLoad can show it again.
    haveFishCommodityData.clear();
    IsPause = false;
    pendingMove_ = false;
    isMouseDown = false;
    isFire = false;
    if (skeleton_) {
        // There are two time scales: the renderer's takes a car's speed in GotoPos, while the
        // state's takes the booster multiplier, or 0 during a pause.
        skeleton_->SetTimeScale(1);
        skeleton_->State().SetTimeScale(float(Multiplier()));
    }
    if (auto* collider = GetNode().Get<engine::BoxCollider>()) {
        collider->onPress = Guard([this] { OnPress(); });
        collider->onRelease = Guard([this] { OnRelease(); });
    }
    return true;
}

// The record pointer is cleared here, so a subclass that still needs the record must use it before
// calling this, as EntityOrderCar does to empty its load.
void EntityVehicle::OnHide(bool isShutdown, const std::any& userData) {
    RemoveSkeletonCallbacks();
    KillTweens();
    if (auto* collider = GetNode().Get<engine::BoxCollider>()) {
        collider->onPress = nullptr;
        collider->onRelease = nullptr;
    }
    EntityLogicEx::OnHide(isShutdown, userData);
    haveFishCommodityData.clear();
    carBaseData = nullptr;
}

// This list owns the goods. haveFishCommodityData only points at those already shown, so it can be
// shorter while sprites are on their way.
std::vector<std::unique_ptr<FishCommodityData>>* EntityVehicle::SavedLoad() const {
    if (!carBaseData || copyIndex_ < 0 || std::size_t(copyIndex_) >= carBaseData->haveFish.size()) return nullptr;
    return &carBaseData->haveFish[std::size_t(copyIndex_)];
}

engine::Vec3 EntityVehicle::Position() const {
    return GetNode().WorldPosition();
}

bool EntityVehicle::StandsOn(engine::Vec3 point) const {
    return CarController::SamePoint(Position(), point);
}

bool EntityVehicle::AtHome() const {
    return StandsOn(carSleepPosInfo.pos);
}

// Cursor and sleep spot get the same point, so the vehicle counts as at home at once and a move to
// the cursor would lead nowhere else.
void EntityVehicle::Park() {
    engine::Vec3 spot = CarController::GetAvailableSleepPos(vehicleId_);
    GetNode().SetWorldPosition(spot);
    carPosInfo.pos = carSleepPosInfo.pos = spot;
    carPosInfo.index = -1;
    shipState = ShipState::none;
    targetFishPondIndex = -1;
}

// The handle is reset too, because Pause and Resume act on it and must not touch a killed move.
void EntityVehicle::KillTweens() {
    if (engine::TweenManager* tweens = LevelControl::Services().tweens) tweens->Kill(GetNode());
    tween.Reset();
}

void EntityVehicle::AddSkeletonCallbacks() {
    if (!skeleton_) return;
    skeleton_->State().listeners.complete = Guard(std::function<void(engine::TrackEntry&)>(
        [this](engine::TrackEntry& entry) { OnCompleteSkeletonAnimationEvent(entry); }));
    skeleton_->State().listeners.event = Guard(std::function<void(engine::TrackEntry&, const engine::EventData&)>(
        [this](engine::TrackEntry& entry, const engine::EventData& e) { HandleSkeletonAnimationEvent(entry, e); }));
}

void EntityVehicle::RemoveSkeletonCallbacks() {
    if (!skeleton_) return;
    skeleton_->State().listeners.complete = nullptr;
    skeleton_->State().listeners.event = nullptr;
}

void EntityVehicle::Play(const std::string& clip, float scaleX) {
    if (!skeleton_) return;
    skeleton_->State().SetAnimation(0, clip, true, 0);
    engine::Vec2 scale = skeletonNode_->Scale();
    // Taking the absolute value first keeps repeated calls from flipping the figure back: a scale
    // of -0.5 becomes 0.5 for scaleX 1 and stays -0.5 for scaleX -1. Only the sign of scaleX
    // counts, never its size.
    skeletonNode_->SetScale({std::fabs(scale.x) * (scaleX < 0 ? -1.0f : 1.0f), scale.y});
    OnPlay(clip);
}

std::string EntityVehicle::CurrentClip() const {
    const engine::TrackEntry* entry = skeleton_ ? skeleton_->State().Current(0) : nullptr;
    return entry ? std::string(entry->Name()) : std::string();
}

// A ship's speed is absolute, a car's is relative to its base. With speed 6, base 4 and multiplier
// 2, a ship gets 12 and a car 6 / 4 * 2 = 3. A car without a base speed gets the multiplier alone,
// which avoids a division by zero.
void EntityVehicle::SpeedUpdate() {
    if (!carBaseData) return;
    float multiplier = float(Multiplier());
    if (IsShip())
        speed = carBaseData->speed * multiplier;
    else
        speed = carBaseData->baseSpeed > 0 ? carBaseData->speed / carBaseData->baseSpeed * multiplier : multiplier;
}

// Speed 1 covers two units a second: 12 units take 6 seconds at speed 1 and 2 seconds at speed 3.
// A speed of 0 or less is treated as 1, so the division is always valid.
float EntityVehicle::MoveSeconds(float distance) const {
    if (speed <= 0) return distance / 2;
    return distance / (2 * speed);
}

// Ship and car art are mirrored against each other: for a target up and to the right, a ship plays
// "move01" with -1 and a car "supercar_back_move" with 1. A level move counts as downward, a
// purely vertical one as leftward.
void EntityVehicle::ChangedSkeletonAnimationState() {
    engine::Vec3 from = Position(), to = carPosInfo.pos;
    float dx = to.x - from.x, dy = to.y - from.y;
    bool above = dy > 0;
    float scaleX;
    if (IsShip()) {
        scaleX = above ? (dx > 0 ? -1.0f : 1.0f) : (dx > 0 ? 1.0f : -1.0f);
        Play(above ? "move01" : "move02", scaleX);
        // The speed already contains the booster multiplier, so it replaces the state's scale
        // instead of being multiplied into it.
        if (skeleton_ && MovePacesClip()) skeleton_->State().SetTimeScale(speed);
    } else {
        scaleX = above ? (dx > 0 ? 1.0f : -1.0f) : (dx > 0 ? -1.0f : 1.0f);
        Play(above ? "supercar_back_move" : "supercar_front_move", scaleX);
    }
    OnFacing(scaleX);
}

// Set carPosInfo.pos before calling. When GateMove refuses, nothing is touched and a move under
// way goes on.
void EntityVehicle::GotoPos() {
    if (!GateMove()) return;
    KillTweens();
    // A paused car has no speed; its move starts when the level resumes.
    if (IsPause) {
        pendingMove_ = true;
        return;
    }
    engine::TweenManager* tweens = LevelControl::Services().tweens;
    if (!tweens) {
        engine::Log::Error("Vehicle {} cannot move: the level has no tweens.", vehicleId_);
        return;
    }
    engine::Vec3 target = carPosInfo.pos;
    float distance = (target - Position()).Length();
    if (!IsShip() && skeleton_) skeleton_->SetTimeScale(speed);
    ChangedSkeletonAnimationState();
    // The duration is fixed here, so a later change of speed shows only from the next move on.
    engine::Tween& move = tweens->Move(GetNode(), target, MoveSeconds(distance));
    move.SetEase(engine::Ease::Linear).OnComplete(Guard([this] { OnArrive(); }));
    tween = &move;
}

void EntityVehicle::TakeComodity(std::vector<std::unique_ptr<FishCommodityData>> goods) {
    auto* load = SavedLoad();
    if (!load) return;
    for (auto& good : goods) {
        if (!good) continue;
        if (engine::SoundService* sound = GameEntry::Sound())
            SoundExtension::PlaySound(*sound, EnumSound::ui_load, &GetNode());
        // The reference is taken before the move empties the pointer. It stays valid, because the
        // good itself does not change place when its owner does.
        FishCommodityData& taken = *good;
        load->push_back(std::move(good));
        ShowGood(taken, false);
    }
}

// Hands the good shown last to the caller, who then owns it. Goods whose sprites have not arrived
// are passed over, and null with a load still on board means trying again at a later event, as
// EntityOrderCar::PutEvent does.
std::unique_ptr<FishCommodityData> EntityVehicle::PopComodity() {
    auto* load = SavedLoad();
    if (!load || haveFishCommodityData.empty()) return nullptr;
    FishCommodityData* top = haveFishCommodityData.back();
    haveFishCommodityData.pop_back();
    if (engine::SoundService* sound = GameEntry::Sound())
        SoundExtension::PlaySound(*sound, EnumSound::ui_load, &GetNode());
    HideGood(*top);
    // The search goes by address, because sprites can arrive in another order than the goods were
    // loaded: with A and B loaded but B shown first, A is handed out first.
    auto it = std::find_if(load->begin(), load->end(), [&](const auto& good) { return good.get() == top; });
    if (it == load->end()) {
        engine::Log::Error("Vehicle {} showed a good that its load does not hold.", vehicleId_);
        return nullptr;
    }
    // The good is moved out before the erase, which would otherwise destroy it.
    std::unique_ptr<FishCommodityData> good = std::move(*it);
    load->erase(it);
    return good;
}

// The load itself is unchanged. Call it once per show, since a second call would show each good
// again.
void EntityVehicle::RestoreSavedLoad() {
    auto* load = SavedLoad();
    if (!load) return;
    for (auto& good : *load)
        if (good) ShowGood(*good, true);
}

void EntityVehicle::OnPress() {
    isMouseDown = true;
    mouseDownTime = PointerTime();
    cameraPosition = CameraAt();
    // A press that landed on the interface is cancelled, so its release cannot count as a tap on
    // the vehicle behind it.
    if (PressOverUi()) isMouseDown = false;
}

void EntityVehicle::OnRelease() {
    engine::Vec2 moved = CameraAt() - cameraPosition;
    // A tap is a short hold during which the camera barely moved, so dragging the view across a
    // vehicle does nothing. The squared distance is compared: a shift of (0.3, 0.4) counts as 0.09
    // + 0.16 = 0.25.
    bool tap = isMouseDown && PointerTime() - mouseDownTime < kTapSeconds &&
               moved.x * moved.x + moved.y * moved.y < CarController::kSamePoint;
    isMouseDown = false;
    if (!tap || !carBaseData) return;
    // Tapping a sleeper wakes it and does not open its form. The state changes in the WakeUpCar
    // handler, not here.
    if (isSleep) {
        Fire(WakeUpCarEventArgs::Create(carBaseData->id));
        Fire(GiftPop_WakeUpCarEventArgs::Create(carBaseData->id));
        return;
    }
    OnTap();
}

void EntityVehicle::OnTap() {
    engine::FormManager* ui = LevelControl::Services().ui;
    if (!ui) return;
    UIFormArgument* argument = UIBuildParam::Create(level_, vehicleId_);
    UIExtension::OpenUIForm(*ui, EnumUIForm(118), std::any(argument));
}

// Automation must be settled before this call, since it decides whether the vehicle may sleep;
// EntityOrderCar::OnShow sets it just before.
void EntityVehicle::ShowSleep() {
    if (!HasSleep()) {
        if (worldCanvas_) worldCanvas_->SetActive(false);
        return;
    }
    if (worldCanvas_) worldCanvas_->SetActive(true);
    // The badge starts as awake even for a sleeper; the countdown switches it once the time is
    // used up and the vehicle is at home.
    SetBadge(false);
    wakeTime = carBaseData->wakeNowTime;
    isSleep = !carBaseData->wakeUpState;
    // An automated vehicle does not count down, so it must not stand asleep either.
    if (carBaseData->automation) {
        isSleep = false;
        carBaseData->wakeUpState = true;
    }
    // The bar shows the share of time left: 30 of 120 seconds gives 0.25. A total of 0 gives an
    // empty bar instead of a division by zero.
    SetSleepFill(carBaseData->wakeTime > 0 ? wakeTime / float(carBaseData->wakeTime) : 0);
}

void EntityVehicle::SubscribeSleepEvents() {
    Subscribe(this, &EntityVehicle::ManagerAotuStateChanged);
    Subscribe(this, &EntityVehicle::ManagerUpdate);
    Subscribe(this, &EntityVehicle::WakeUpCar);
}

void EntityVehicle::SetBadge(bool sleeping) {
    if (carWakeUp_) carWakeUp_->SetActive(!sleeping);
    if (carSleeping_) carSleeping_->SetActive(sleeping);
}

void EntityVehicle::SetSleepFill(float fill) {
    if (carSleepTime_) carSleepTime_->SetValue(fill);
}

void EntityVehicle::OnLevelUpdate(float elapseSeconds, float) {
    if (carBaseData && HasSleep()) UpdateSleepCountdown(elapseSeconds);
}

// The remaining time is written to the record at each update, so the next show continues from
// there. An automated vehicle's time stands still.
void EntityVehicle::UpdateSleepCountdown(float elapseSeconds) {
    if (IsPause || carBaseData->automation) return;
    wakeTime -= elapseSeconds;
    carBaseData->wakeNowTime = wakeTime;
    SetSleepFill(carBaseData->wakeTime > 0 ? wakeTime / float(carBaseData->wakeTime) : 0);
    if (wakeTime > 0) return;
    isSleep = true;
    carBaseData->wakeUpState = false;
    // Updates keep passing here while the vehicle sleeps, so isFire lets the event and the
    // tracking out once until it wakes or is shown again.
    if (!isFire) {
        isFire = true;
        Fire(CarStateChangedEventArgs::Create(vehicleId_));
        TrackSleep();
    }
    // Time can run out on the road. The vehicle is then asleep already, but the badge waits until
    // it stands on its sleep spot.
    if (AtHome()) {
        SetBadge(true);
        WhileAsleepAtHome();
    }
}

void EntityVehicle::PlayWakeSound() {
    if (engine::SoundService* sound = GameEntry::Sound()) SoundExtension::PlaySound(*sound, EnumSound::effect_car);
}

// The timer and flags are reset before OnWake, which may set off at once and must find the vehicle
// awake. It also runs for one that never slept, when automation is switched on, so an OnWake
// override must cope with a trip under way.
void EntityVehicle::UpdateSleepTime() {
    if (!carBaseData) return;
    PlayWakeSound();
    wakeTime = float(carBaseData->wakeTime);
    carBaseData->wakeNowTime = wakeTime;
    SetSleepFill(1);
    isSleep = false;
    isFire = false;
    carBaseData->wakeUpState = true;
    SetBadge(false);
    Fire(CarStateChangedEventArgs::Create(vehicleId_));
    OnWake();
}

void EntityVehicle::WakeUpCar(engine::EventSender, WakeUpCarEventArgs& e) {
    // The test is on the vehicle id alone, so all subscribed copies of that vehicle wake together.
    if (!carBaseData || e.carId != vehicleId_) return;
    UpdateSleepTime();
    TrackWake();
}

void EntityVehicle::ManagerAotuStateChanged(engine::EventSender, ManagerAotuStateChangedEventArgs& e) {
    if (!carBaseData || !vehicleData || e.managerId != vehicleData->Row().ManagerId) return;
    DataPlayer* player = Vehicles::Player();
    if (!player) return;
    auto& cards = player->userData().dicManagerCards;
    auto card = cards.find(e.managerId);
    // A manager without a card counts as not automated. Switching off leaves the sleep state
    // alone, and the countdown goes on with the time that was left.
    carBaseData->automation = card != cards.end() && card->second.autoState == AutoState::on;
    if (carBaseData->automation) UpdateSleepTime();
}

void EntityVehicle::ManagerUpdate(engine::EventSender, ManagerUpdateEventArgs& e) {
    if (!carBaseData || !vehicleData || e.skillTarget != vehicleData->Id()) return;
    // The upgrade comes first, because SpeedUpdate works from the record's values.
    CarTool::CarUpgrade(*carBaseData);
    SpeedUpdate();
}

void EntityVehicle::Pause() {
    IsPause = true;
    if (IsShip()) {
        if (tween) tween->Pause();
    } else {
        speed = 0;
    }
    // With the clips frozen, no take or put events come during the pause.
    if (skeleton_) skeleton_->State().SetTimeScale(0);
}

void EntityVehicle::Resume() {
    IsPause = false;
    if (IsShip() && tween) {
        tween->Restart();
        tween->Play();
    }
    if (skeleton_) skeleton_->State().SetTimeScale(float(Multiplier()));
    // IsPause must be false and the speed restored before the waiting move starts; otherwise
    // GotoPos would put it off again or time it with the pause's speed of 0.
    SpeedUpdate();
    if (pendingMove_) {
        pendingMove_ = false;
        GotoPos();
    }
}

void EntityVehicle::SpeedUp() {
    if (skeleton_) skeleton_->State().SetTimeScale(float(Multiplier()));
    // A paused car keeps its speed of 0; Resume works the speed out again with the multiplier of
    // that moment.
    if (!IsPause) SpeedUpdate();
}

}  // namespace Varnok
