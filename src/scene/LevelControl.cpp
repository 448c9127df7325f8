/*
 * Runs one stage from entry to exit. OnEnter copies the shared services, empties the registries,
 * builds the stage step by step, opens its screens and only then subscribes to events. Update then
 * keeps the player's clock, activity stamps and saves going and turns a short press on the map
 * into a pond tap. Steps that belong to other parts of the game are called through the static
 * parts_ slots, and an empty slot does not stop the entry. Quick needs the loader and the run that
 * Clear drops, so it has to come first.
 */
#include "scene/LevelControl.h"

#include <cmath>
#include <filesystem>

#include "config/ManagerData.h"
#include "config/ProductionData.h"
#include "engine/anim/Tween.h"
#include "engine/core/Log.h"
#include "engine/services/EntityManager.h"
#include "engine/services/FormManager.h"
#include "engine/services/Resources.h"
#include "engine/world/Camera.h"
#include "engine/world/Node.h"
#include "framework/DataComponent.h"
#include "framework/GameEntry.h"
#include "framework/TimeUtility.h"
#include "framework/events/CurrencyEvents.h"
#include "framework/events/GoodsEvents.h"
#include "framework/events/SceneEvents.h"
#include "framework/events/ShopEvents.h"
#include "framework/events/VehicleEvents.h"
#include "framework/events/WorkshopEvents.h"
#include "framework/forms/EnumUIForm.h"
#include "framework/forms/FormArguments.h"
#include "framework/forms/UIExtension.h"
#include "framework/forms/UIFormTable.h"
#include "player/DataPlayer.h"
#include "player/UserData.h"
#include "scene/CameraControl.h"
#include "scene/EntityLogic.h"
#include "scene/LevelAnchors.h"
#include "scene/LevelLogicNames.h"
#include "scene/LevelManager.h"
#include "scene/MachineController.h"
#include "scene/ScenePointer.h"
#include "scene/SceneStageRuntime.h"
#include "services/SoundExtension.h"
#include "services/Tracking.h"

namespace Varnok {
namespace {

constexpr int kPondCount = 5;

// The parameter type converts a derived argument to its base pointer before it is stored. std::any
// gives a value back only under the exact type it holds, so a reader has to cast to
// UIFormArgument*.
std::any FormArgument(UIFormArgument* argument) {
    return std::any(argument);
}

}  // namespace

// One static runtime serves every call. The old player is detached before services_ is
// overwritten, since it can only be reached through the old value, and only if it still points at
// this runtime. Passing services without a player therefore just detaches.
void LevelControl::SetServices(const LevelServices& services) {
    static SceneStageRuntime runtime;
    if (services_.player && services_.player->stageRuntime == &runtime) services_.player->stageRuntime = nullptr;
    services_ = services;
    if (services_.player) services_.player->stageRuntime = &runtime;
}

// Neighbouring ponds touch in x without overlapping, so at most one can match. Pond 2 covers x 13
// to 23 and y 45 to 65: cell (13, 45) gives 2, while (13, 44) lies below it and gives 0, the value
// for no pond.
int LevelControl::PondAtCell(int x, int y) {
    for (int pond = 1; pond <= kPondCount; ++pond) {
        int x0 = 2 + 11 * (pond - 1), y0 = 42 + 3 * (pond - 1);
        if (x >= x0 && x <= x0 + 10 && y >= y0 && y <= y0 + 20) return pond;
    }
    return 0;
}

// Only the map is set here. The loader, player and camera stay unset until OnEnter, so ShowEntity
// called before that logs an error and returns 0.
LevelControl* LevelControl::Create(LevelManager* levelManager) {
    LevelControl* control = engine::ReferencePool::Acquire<LevelControl>();
    control->levelManager = levelManager;
    return control;
}

void LevelControl::Release(LevelControl* control) {
    if (control) engine::ReferencePool::Release(control);
}

int LevelControl::CurrentStage() const {
    return dataPlayer ? dataPlayer->userData().currentStage : 0;
}

void LevelControl::RunPart(const char* name, const LevelParts::Step& step) {
    if (step) {
        step(*this);
        return;
    }
    NoteMissing(std::string("the step ") + name);
}

// The list is emptied at each OnEnter, so a text is logged once per entry, however often the same
// gap is met.
void LevelControl::NoteMissing(const std::string& what) {
    for (const std::string& missing : missingParts_)
        if (missing == what) return;
    missingParts_.push_back(what);
    engine::Log::Info("Level: no part of the game provides {} yet.", what);
}

// The openForm hook wins over everything else and skips the layout check. That check needs both a
// table row and the resource service; when either is absent the form service is asked directly.
void LevelControl::OpenLevelForm(int formId, std::any argument) {
    if (services_.openForm) {
        services_.openForm(formId, std::move(argument));
        return;
    }
    engine::FormManager* ui = services_.ui;
    if (!ui) return;
    // A screen whose layout the game does not have yet is left out, like an empty entry step.
    const UIFormTable* table = UIExtension::Table();
    std::optional<UIFormRow> row = table ? table->FindUIForm(formId) : std::nullopt;
    engine::Resources* resources = GameEntry::Resource();
    if (row && resources) {
        namespace fs = std::filesystem;
        // With an error code, exists reports a file-system failure as false instead of throwing,
        // so a layout that cannot be examined counts as missing.
        std::error_code error;
        const fs::path& folder = resources->Folder();
        // The name the form service loads, as the table gives it.
        if (!fs::exists(folder / row->assetName, error)) {
            NoteMissing("the screen " + row->assetName);
            return;
        }
    }
    UIExtension::OpenUIForm(*ui, EnumUIForm(formId), std::move(argument));
}

// The entity and event services are dereferenced at once and must be set before entry. The player
// and camera may be null; the steps that use them here check first.
void LevelControl::OnEnter() {
    const LevelServices& s = services_;
    // 1. The loader, the player module and the camera.
    entityLoader = EntityLoader::Create("LevelControl", *s.entities, *s.events);
    // These two come before the camera calls: FindCameraControl hands mainCamera to the control,
    // and PlaceCameraOverProduction reads the player's stage data.
    dataPlayer = s.player;
    mainCamera = s.camera;
    CameraControl = FindCameraControl();
    PlaceCameraOverProduction();
    // The run the entities of this entry belong to: it ends the moment the current stage changes.
    DataPlayer* player = dataPlayer;
    // The callable captures the player pointer rather than this, so it keeps working after Clear
    // has reset the controller's own dataPlayer.
    run_ =
        std::make_shared<LevelRun>(CurrentStage(), [player] { return player ? player->userData().currentStage : 0; });
    LevelRun::SetCurrent(run_);
    missingParts_.clear();

    // 2. Empty registries and lists.
    entityFishes.clear();
    entityCatCatches.clear();
    entityCatFishers.clear();
    entityShips.clear();
    dicMachineEntities.clear();
    dicMachinePointEntities.clear();
    dicMachineUnLockPointEntities.clear();
    dicCarEntities.clear();
    dicCatManagerEntities.clear();
    managerRedPoint.clear();
    buildRedPoint.clear();
    wurenjiEntities = nullptr;
    // The sites of an earlier entry were hidden with it; this entry shows its own.
    MachineController::entityAreas = {};

    // 3. The crowding weights of the pond cells; the transient flags.
    fishpondFishXWeight.clear();
    if (engine::ConfigComponent* config = GameEntry::Config()) {
        std::string weights = config->GetString("fishpond_fish_x_weight");
        std::size_t start = 0;
        // Splits on underscores: "3_x_5" logs an error for x and stores 3 and 5, so a bad part
        // moves the later weights forward. A trailing underscore leaves an empty last part, which
        // is logged as well. An empty setting stores nothing.
        while (!weights.empty() && start <= weights.size()) {
            std::size_t end = weights.find('_', start);
            std::string part = weights.substr(start, end == std::string::npos ? std::string::npos : end - start);
            try {
                fishpondFishXWeight.push_back(std::stoi(part));
            } catch (const std::exception&) {
                engine::Log::Error("fishpond_fish_x_weight: '{}' is not a number.", part);
            }
            if (end == std::string::npos) break;
            start = end + 1;
        }
    }
    touchUI = isTouchMove = false;
    MachineRefreshUI = nullptr;
    isBuilding = isInitCar = false;

    // 4 to 6.
    RunPart("initActivity", parts_.initActivity);
    InitCatManager();
    InitDicCommunity();

    // 7. The tutorial's first stage starts with the large storage areas only.
    if (CurrentStage() == 1 && dataPlayer && dataPlayer->openGuide) {
        // Positions are set up before the loop because each area's callback looks its place up by
        // key.
        if (levelManager && levelManager->machinePoint) MachinePositionData::InitPos(*levelManager->machinePoint);
        const DataStorage* storages = Table<DataStorage>();
        for (const StorageData* storage :
             storages ? storages->GetAllStorageData() : std::vector<const StorageData*>{}) {
            if (storage->Row().Type != 3) continue;
            // The key is captured by value, so the callback does not depend on this loop variable
            // still existing when the area appears.
            std::string key = std::to_string(storage->Row().AttachIds);
            ShowEntity(
                EnumEntity::cunchu_BigArea, LevelLogic::EntityBigArea,
                [key](engine::EntityLogic& area) { area.GetNode().SetPosition(MachinePositionData::GetPosition(key)); },
                EntityDataBigArea::Create(storage->Row().Id, 120, this));
        }
    } else {
        InitMachine(true);
    }

    // 8 to 11.
    InitCar();
    RunPart("initFishpondWarehouse", parts_.initFishpondWarehouse);
    RunPart("initFish", parts_.initFish);
    RunPart("initFishingCat", parts_.initFishingCat);
    RunPart("initFeedCat", parts_.initFeedCat);
    InitWorkShopPoint();
    RunPart("initWorkshop", parts_.initWorkshop);
    RunPart("initOrder", parts_.initOrder);
    RunPart("initMission", parts_.initMission);
    InitRedPoint();
    InitManagerRedPoint();
    InitBuildRedPoint();
    NewPlayer();
    InitJianTou();

    // 12 to 14.
    OpenLevelForm(114);
    OpenLevelForm(101, FormArgument(UIMainParam::Create(this, levelManager)));
    // Events fired by the building steps above do not reach these handlers, because they are
    // attached only now.
    SubscribeEvents();
    if (s.events) s.events->Fire(this, CloseDownLoadFormEventArgs::Create());
    if (engine::SoundService* sound = GameEntry::Sound()) SoundExtension::PlayMusic(*sound, 101);
}

// Searches from the topmost node, so the control is found wherever it hangs in the scene; the
// first match wins. Camera, tweens and pointer are assigned on each call, to a found control as
// well as a new one.
CameraControl* LevelControl::FindCameraControl() const {
    if (!levelManager) return nullptr;
    engine::Node* root = &levelManager->GetNode();
    while (root->Parent()) root = root->Parent();
    std::vector<Varnok::CameraControl*> found;
    root->GetInChildren(found, true);
    Varnok::CameraControl* control = found.empty() ? nullptr : found.front();
    if (!control) {
        // A scene without its own camera node gets one with the default bounds.
        engine::Node* scene = levelManager->GetNode().Parent() ? levelManager->GetNode().Parent() : root;
        control = &scene->AddChild("Main Camera").Add<Varnok::CameraControl>();
    }
    control->camera = mainCamera;
    control->tweens = services_.tweens;
    control->pointer = services_.pointer;
    return control;
}

void LevelControl::PlaceCameraOverProduction() {
    if (!mainCamera || !levelManager || !levelManager->GetNode().Parent()) return;
    const engine::Node& scene = *levelManager->GetNode().Parent();
    // Until a washer stands, the stage's whole life is its first chain: open over that, wide enough
    // to show the pond, the ship's way, the pier and the debarkers together.
    bool firstChain = true;
    // One machine with an id of 200 or more ends the first chain: ids 101 and 103 keep it, adding
    // 200 does not. Without stage data it also counts as the first chain.
    if (const StageData* stage = dataPlayer ? dataPlayer->StageData() : nullptr)
        for (const auto& [machineId, machine] : stage->dicMachine)
            if (machineId >= 200) firstChain = false;
    const engine::Node* point = firstChain ? scene.FindDeep("camera_start") : nullptr;
    // If the opening point is absent the flag is dropped too, so the view falls back to the
    // production point without being widened.
    if (!point) {
        firstChain = false;
        point = scene.FindDeep("camera_production");
    }
    if (!point) return;
    engine::Vec3 at = point->WorldPosition();
    if (CameraControl) {
        CameraControl->StopMove();
        // The call takes a difference, not a size: at a half height of 8 it passes 4. It runs
        // before the clamp, so the position is clamped with the widened view.
        if (firstChain) CameraControl->AddHalfSize(kOpeningHalfHeight - mainCamera->HalfHeight());
        CameraControl->ClampPosition(at);
    }
    mainCamera->position = at.xy();
}

// A pause stops only the save countdown and touch input. The day change, the clock and the
// activity stamps carry on.
void LevelControl::Update(float elapseSeconds, float realElapseSeconds) {
    (void)realElapseSeconds;
    if (!dataPlayer) return;
    dataPlayer->NewDayResetData();
    dataPlayer->FollowClock();
    if (!offlineShowFlag) LastActiveStep(elapseSeconds);
    if (pause) return;
    // A reference, so the player module's own field is counted down. Nothing here raises it again;
    // while it stays at or below zero, both calls below repeat on every unpaused frame.
    float& countdown = dataPlayer->saveDownTime;
    countdown -= elapseSeconds;
    if (countdown <= 0) {
        dataPlayer->SaveData();
        dataPlayer->OnlineUpdate();
    }
    TouchStep();
}

// Works in two phases. After the first 3 seconds it only checks the absence: 400 seconds exceeds
// 300, so the stamp is renewed and offlineShowFlag goes up, which makes Update stop calling this.
// Exactly 300 is not long enough. After a short absence the first stamp follows about 10 seconds
// later, then one every 10 seconds.
void LevelControl::LastActiveStep(float delta) {
    timer += delta;
    std::int64_t now = TimeUtility::GetCurrentTimeStamp();
    if (isFirstTime) {
        if (timer < initInterval) return;
        timer = 0;
        isFirstTime = false;
        // A player back after a long absence is stamped once; the offline reward reads the old stamp till then.
        if (now - dataPlayer->userData().LastActiveTime > minOfflineSeconds) {
            dataPlayer->SetLastActiveTime(now);
            offlineShowFlag = true;
        }
        return;
    }
    if (timer >= interval) {
        dataPlayer->SetLastActiveTime(now);
        timer = 0;
    }
}

void LevelControl::TouchStep() {
    ScenePointer* input = services_.pointer;
    if (!input) return;
    // A press that began over the interface belongs to it until release. The release frame is
    // swallowed too, so letting go over the map is no tap.
    if (input->PressBeganOverUi()) touchUI = true;
    if (touchUI) {
        if (input->ButtonUp()) touchUI = isTouchMove = false;
        return;
    }
    engine::Vec2 at = input->Position();
    engine::Vec3 position{at.x, at.y, 0};
    // The start point is stored before the distance is measured; otherwise the first frame of a
    // press would be compared with the previous press.
    if (input->ButtonDown()) touchBeginPos = position;
    if (input->Button()) {
        engine::Vec3 d = position - touchBeginPos;
        // Moving 6 by 8 pixels gives exactly 10 and is still a tap; 7 by 8 gives about 10.6 and is
        // a drag. The flag stays up until release, so dragging out and back does not become a tap.
        if (std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) > kTapDrag) isTouchMove = true;
    }
    if (input->ButtonUp()) {
        if (!isTouchMove) OnTap(at);
        isTouchMove = false;
    }
}

void LevelControl::OnTap(engine::Vec2 screen) {
    if (!mainCamera || !levelManager) return;
    GridCell cell = levelManager->WorldToGrid(mainCamera->ScreenToWorld(screen));
    int pond = PondAtCell(cell.x, cell.y);
    if (pond == 0) return;
    if (services_.ui) UIExtension::OpenUIForm(*services_.ui, EnumUIForm(201), FormArgument(UIFishFarmParam::Create(1)));
    if (Tracking* tracking = Tracking::instance.Get()) tracking->FishpondTapEvent(pond, CurrentStage());
}

// Paused entities are resumed while the loader still lists them, then hidden, and only then are
// the lists and the run given up.
void LevelControl::Quick() {
    if (pause) {
        Resume();
        pause = false;
    }
    if (entityLoader) entityLoader->HideAllEntity();
    entityCatCatches.clear();
    entityCatFishers.clear();
    entityShips.clear();
    entityFishes.clear();
    if (run_) run_->Halt();
    // Current is cleared only if it is still this controller's run, so a run started since is left
    // in place.
    if (LevelRun::Current() == run_) LevelRun::SetCurrent(nullptr);
}

// The two unsubscribe hooks run while dataPlayer is still set, but the map and the loader are
// already gone by then, so a hook must not use those.
void LevelControl::Clear() {
    levelManager = nullptr;
    entityLoader.Reset();
    UnsubscribeEvents();
    if (parts_.unSubscribeOrderEvent) parts_.unSubscribeOrderEvent(*this);
    if (parts_.unSubscribeMission) parts_.unSubscribeMission(*this);
    dataPlayer = nullptr;
    run_.reset();
}

void LevelControl::HideEntity(int serialId) {
    if (entityLoader) entityLoader->HideEntity(serialId);
}

void LevelControl::OnCreateDroppedCoins(EneityDataDroppedCoins* record) {
    ShowEntity(EnumEntity::droppedCoins, LevelLogic::EntityDroppedCoins, {}, record);
}

void LevelControl::CheckFeedFish() {
    RunPart("checkFeedFish", parts_.checkFeedFish);
}

namespace {
// Unlike RunPart, this logs on every call with an empty slot, since the id may differ each time.
void RunIdPart(LevelControl& level, const char* name, const LevelParts::IdStep& step, int id) {
    if (step)
        step(level, id);
    else
        engine::Log::Info("Level: no part has taken the step {} ({}).", name, id);
}
}  // namespace

void LevelControl::CreateFishingCat(int index) {
    RunIdPart(*this, "createFishingCat", parts_.createFishingCat, index);
}
void LevelControl::CreateFisherCat(int index) {
    RunIdPart(*this, "createFisherCat", parts_.createFisherCat, index);
}
void LevelControl::CreateFishpondWarehouse(int fishpondId) {
    RunIdPart(*this, "createFishpondWarehouse", parts_.createFishpondWarehouse, fishpondId);
}
// The map is updated first, so the hook finds the pond already opened there. An empty hook is
// passed over silently.
void LevelControl::OnOpenFishPond(int fishpondId) {
    if (levelManager) levelManager->UpdateFishpond(fishpondId);
    if (parts_.onOpenFishPond) parts_.onOpenFishPond(*this, fishpondId);
}

// Entities that do not implement IPause are skipped, and without a loader nothing happens.
void LevelControl::ForEachPausable(const std::function<void(IPause&)>& call) {
    if (!entityLoader) return;
    for (engine::EntityLogic* entity : entityLoader->GetAllEntities())
        if (auto* pausable = dynamic_cast<IPause*>(entity)) call(*pausable);
}

void LevelControl::Pause() {
    // The flag covers entities that the loop below does not reach: ShowEntity's callback reads it
    // and pauses those that appear later.
    pause = true;
    ForEachPausable([](IPause& p) { p.Pause(); });
}

void LevelControl::Resume() {
    pause = false;
    ForEachPausable([](IPause& p) { p.Resume(); });
}

void LevelControl::SpeedUp() {
    ForEachPausable([](IPause& p) { p.SpeedUp(); });
}

void LevelControl::Restart() {
    if (!pause) return;
    Resume();
    pause = false;
}

// The record's ownership passes in with the call: both early exits release it, so the caller must
// not use it afterwards. They return 0 to say that nothing was shown.
std::int32_t LevelControl::ShowEntity(std::int32_t entityId, const std::string& logicType,
                                      EntityLoader::Callback onSuccess, EntityData* record) {
    if (!entityLoader) {
        engine::Log::Error("LevelControl: entity {} shown before the level was entered.", entityId);
        if (record) record->Release();
        return 0;
    }
    // An entity kind whose part of the game is not built yet is left out, like an empty entry step.
    if (!engine::EntityClasses::Has(logicType)) {
        NoteMissing("entity class " + logicType);
        if (record) record->Release();
        return 0;
    }
    engine::Ref<LevelControl> self(this);
    return entityLoader->ShowEntity(
        entityId, logicType,
        [self, onSuccess = std::move(onSuccess)](engine::EntityLogic& entity) {
            // Pause is read when the entity appears, not when it was requested, so a pause or
            // resume in between counts. If the controller is gone, only this check is skipped and
            // onSuccess still runs.
            if (self && self->pause)
                if (auto* pausable = dynamic_cast<IPause*>(&entity)) pausable->Pause();
            if (onSuccess) onSuccess(entity);
        },
        ShowRecord(record));
}

void LevelControl::SubscribeEvents() {
    engine::EventService* events = services_.events;
    // An existing record means the handlers are already attached; a second call returns here
    // instead of making each event arrive twice.
    if (!events || subscriptions_) return;
    subscriptions_ = engine::EventSubscriptions::Create(*events, "LevelControl");
    engine::EventSubscriptions& on = *subscriptions_;
    // No event is named in these calls: the argument type of each handler decides which one it
    // receives, so changing that type changes the subscription.
    on.Subscribe(this, &LevelControl::CreatMachineTip);
    on.Subscribe(this, &LevelControl::UpdateMachineCanCreate);
    on.Subscribe(this, &LevelControl::UpdateDicCommunity);
    on.Subscribe(this, &LevelControl::UIMachineRefreshUI);
    on.Subscribe(this, &LevelControl::CreatShip);
    on.Subscribe(this, &LevelControl::UpdateMachineSpeed);
    on.Subscribe(this, &LevelControl::CreatManager);
    on.Subscribe(this, &LevelControl::ManagerUpdate);
    on.Subscribe(this, &LevelControl::WorkshopBuildingRefresh);
    on.Subscribe(this, &LevelControl::WorkshopUnlock);
    on.Subscribe(this, &LevelControl::AdBoosterShip);
    on.Subscribe(this, &LevelControl::OnManagerCardTips);
    on.Subscribe(this, &LevelControl::OnPlayerFishCoinChange);
    on.Subscribe(this, &LevelControl::OnPlayerCoinChange);
    on.Subscribe(this, &LevelControl::AddCommodityFun);
}

// Leaves the record empty, which is what lets a later SubscribeEvents pass its guard when the
// controller is used again.
void LevelControl::UnsubscribeEvents() {
    // Handing the record back ends every subscription in it.
    subscriptions_.Reset();
}

}  // namespace Varnok
