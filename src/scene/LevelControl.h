#pragma once
// The controller of one running stage: its entities, registries, events and per-frame loop.

#include <any>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Ref.h"
#include "engine/services/Events.h"
#include "engine/services/ReferencePool.h"
#include "framework/DataComponent.h"
#include "framework/GameEntry.h"
#include "framework/loaders/EntityLoader.h"
#include "scene/EntityData.h"
#include "scene/EnumEntity.h"
#include "scene/LevelRun.h"

namespace engine {
struct Sprite;
class Font;
class Camera;
class EntityLogic;
class FormManager;
class TweenManager;
}  // namespace engine

namespace Varnok {

class CameraControl;
class MachineBaseData;
class DataPlayer;
class LevelManager;
class LevelControl;
class ScenePointer;
struct AddCommodityEventArgs;
struct AdBoosterShipEventArgs;
struct CreatMachineTipEventArgs;
struct CreatManagerEntityEventArgs;
struct CreatShipEventArgs;
struct ManagerUpdateEventArgs;
struct OnManagerCardTipsEventArgs;
struct PlayerCoinChangeEventArgs;
struct PlayerFishCoinChangeEventArgs;
struct UIMachineRefreshUIEventArgs;
struct UpdateDicCommunityEventArgs;
struct UpdateMachineCanCreateEventArgs;
struct UpdateMachineSpeedEventArgs;
struct WorkshopBuildingRefreshEventArgs;
struct WorkshopUnlockEventArgs;

/// The services a level runs on; the game sets them once, tests their own.
struct LevelServices {
    engine::EventService* events = nullptr;
    ShowService<engine::Entity>* entities = nullptr;
    engine::FormManager* ui = nullptr;
    engine::Camera* camera = nullptr;
    engine::TweenManager* tweens = nullptr;
    ScenePointer* pointer = nullptr;
    DataPlayer* player = nullptr;
    /// The tweens of this owner (the rewarded-ad service's timers) survive a stage change.
    const engine::Trackable* keepTimersOf = nullptr;
    /// Sprites by "Atlas/name".
    std::function<const engine::Sprite*(std::string_view)> sprite;
    /// The game's text of a key in the player's language.
    std::function<std::string(const std::string&)> text;
    /// Fonts of the interface theme by key, for texts standing in the world.
    std::function<std::shared_ptr<const engine::Font>(std::string_view)> font;
    /// Opens a screen by id with its argument; left empty, screens open through `ui`.
    std::function<void(int formId, std::any argument)> openForm;
};

/// The steps of a level entry and the event routes that belong to other parts of the game (the
/// fish farm, the workshop, orders, missions, activities). Each part fills its slots once at
/// start; the controller runs them at their place in the entry order. An empty slot is skipped,
/// and logged once per run.
struct LevelParts {
    using Step = std::function<void(LevelControl&)>;
    using IdStep = std::function<void(LevelControl&, int)>;

    Step initActivity;  // piggy bank and ad boosters
    Step initFishpondWarehouse, initFish, initFishingCat, initFeedCat;
    Step checkFeedFish;
    IdStep createFishingCat, createFisherCat, createFishpondWarehouse, onOpenFishPond;
    Step initWorkShopPoint;  // the workshop's way-points
    Step initWorkshop;       // the workshop entities through the level's loader
    Step initOrder, unSubscribeOrderEvent;
    Step initMission, unSubscribeMission;
    Step workshopBuildingRefresh;
    /// Whether the workshop site is unlocked, which the workshop supply car needs.
    std::function<bool(LevelControl&)> isWorkshopUnlock;
};

/// The running stage's controller. The level procedure takes one from the pool with Create, calls
/// OnEnter once, Update every frame and Quick when it leaves, then hands it back. Every entity
/// of the stage is shown through `entityLoader` (ShowEntity) and hidden at Quick; the registries
/// only point at entities and are what the screens and other entities look them up in.
class LevelControl : public engine::Reference, public engine::Trackable {
public:
    /// Puts the camera over the production line, the scene's point "camera_production", so that a
    /// level opens on the machines rather than on wherever the camera was left. A stage without a
    /// washer yet opens over its first chain instead, the point "camera_start", at
    /// `kOpeningHalfHeight`.
    void PlaceCameraOverProduction();
    static constexpr float kOpeningHalfHeight = 12;
    /// Pond tap cells, both bounds inclusive: pond p spans x 2 + 11 (p - 1) to 12 + 11 (p - 1)
    /// and y 42 + 3 (p - 1) to 62 + 3 (p - 1).
    static int PondAtCell(int x, int y);
    static constexpr float kTapDrag = 10;  // pixels a press may move and still be a tap

    /// Also makes the scene the player module's side of a stage change.
    static void SetServices(const LevelServices& services);
    static const LevelServices& Services() { return services_; }
    static LevelParts& Parts() { return parts_; }

    /// A controller from the pool for the scene's level map.
    static LevelControl* Create(LevelManager* levelManager);
    /// Hands a controller back to the pool, which clears it.
    static void Release(LevelControl* control);

    // The level procedure's calls.
    void OnEnter();
    void Update(float elapseSeconds, float realElapseSeconds);
    void Quick();
    void Clear();
    void HideEntity(int serialId);
    void OnCreateDroppedCoins(EneityDataDroppedCoins* record);
    void CheckFeedFish();
    void CreateFishingCat(int index);
    void CreateFisherCat(int index);
    void CreateFishpondWarehouse(int fishpondId);
    void OnOpenFishPond(int fishpondId);
    void OnLevelUp() {}

    // Pause fan-out over the entities of the level's loader.
    void Pause();
    void Resume();
    void SpeedUp();
    void Restart();
    /// Shows an entity through the level's loader; one shown while the level is paused is paused
    /// at once, then `onSuccess` runs.
    std::int32_t ShowEntity(std::int32_t entityId, const std::string& logicType, EntityLoader::Callback onSuccess,
                            EntityData* record);
    std::int32_t ShowEntity(EnumEntity kind, const std::string& logicType, EntityLoader::Callback onSuccess,
                            EntityData* record) {
        return ShowEntity(std::int32_t(kind), logicType, std::move(onSuccess), record);
    }

    // Stage construction.
    void InitCatManager();
    void InitMachine(bool isInit);
    void InitCar();
    void InitWorkShopPoint();
    void NewPlayer();
    void InitJianTou();
    void CreatShipOrCar(int vehicleId, int index);
    void CreatManagerEntity(int managerId, AdBooster* adBooster);
    /// The stage the current run was entered for, and whether it still runs.
    const std::shared_ptr<LevelRun>& Run() const { return run_; }
    bool IsRunning() const { return run_ && run_->Running(); }

    // Storage capacities and badges.
    /// Makes the capacity of every storage met for the first time and adds each storage manager's
    /// increment of a level reached, once.
    void InitDicCommunity();
    /// The badge trees of the shop, the special delivery and the workshop.
    void InitRedPoint();
    void InitManagerRedPoint();
    void InitBuildRedPoint();
    /// A card has a badge when the player holds its copies and fish coins for the next level.
    bool ManagerCardQualifies(int managerId) const;

    // Read by the screens and entities.
    LevelManager* levelManager = nullptr;  // the scene's, outliving the controller's run
    engine::Pooled<EntityLoader> entityLoader;
    engine::Camera* mainCamera = nullptr;
    DataPlayer* dataPlayer = nullptr;
    bool pause = false;
    bool touchUI = false;
    bool isTouchMove = false;
    engine::Vec3 touchBeginPos;
    Varnok::CameraControl* CameraControl = nullptr;  // on the scene camera node
    std::map<int, std::map<int, std::vector<engine::Ref<engine::EntityLogic>>>> entityFishes;
    std::vector<engine::Ref<engine::EntityLogic>> entityCatCatches, entityCatFishers, entityShips;
    std::function<void(MachineData*)> MachineRefreshUI;
    std::vector<int> fishpondFishXWeight;
    int fishCount = 0, createFishCount = 0;
    engine::OrderedMap<int, engine::Ref<engine::EntityLogic>> dicMachineEntities;
    engine::OrderedMap<int, engine::Ref<engine::EntityLogic>> dicMachinePointEntities;
    engine::OrderedMap<int, engine::Ref<engine::EntityLogic>> dicMachineUnLockPointEntities;
    engine::OrderedMap<int, std::vector<engine::Ref<engine::EntityLogic>>> dicCarEntities;
    engine::Ref<engine::EntityLogic> wurenjiEntities;
    engine::OrderedMap<int, engine::Ref<engine::EntityLogic>> dicCatManagerEntities;
    engine::Ref<engine::EntityLogic> workshopBubbleEnity;
    float interval = 10;
    float initInterval = 3;
    float timer = 0;
    bool isFirstTime = true;
    int minOfflineSeconds = 300;
    bool offlineShowFlag = false;
    std::vector<int> managerRedPoint, buildRedPoint;
    bool isBuilding = false;
    bool isInitCar = false;

private:
    void RunPart(const char* name, const LevelParts::Step& step);
    /// Logs once per run that a part of the game is missing.
    void NoteMissing(const std::string& what);
    /// Opens one of the level's screens when the game has its layout.
    void OpenLevelForm(int formId, std::any argument = {});
    void LastActiveStep(float delta);
    void TouchStep();
    void OnTap(engine::Vec2 screen);
    void SubscribeEvents();
    void UnsubscribeEvents();
    void ShowDashedLines();
    /// Raises a newly granted machine's speed and revenue level by one and refreshes its manager's card.
    void GrantMachineLevels(MachineBaseData& record);
    void ForEachPausable(const std::function<void(class IPause&)>& call);
    int CurrentStage() const;
    Varnok::CameraControl* FindCameraControl() const;
    /// A table module of the game, or null when the game has none of its class.
    template <class T>
    static const T* Table() {
        DataComponent* data = GameEntry::Data();
        return data && data->Has<T>() ? &data->Get<T>() : nullptr;
    }

    // Event handlers, in subscription order.
    void CreatMachineTip(engine::EventSender, CreatMachineTipEventArgs& e);
    void UpdateMachineCanCreate(engine::EventSender, UpdateMachineCanCreateEventArgs& e);
    void UpdateDicCommunity(engine::EventSender, UpdateDicCommunityEventArgs& e);
    void UIMachineRefreshUI(engine::EventSender, UIMachineRefreshUIEventArgs& e);
    void CreatShip(engine::EventSender, CreatShipEventArgs& e);
    void UpdateMachineSpeed(engine::EventSender, UpdateMachineSpeedEventArgs& e);
    void CreatManager(engine::EventSender, CreatManagerEntityEventArgs& e);
    void ManagerUpdate(engine::EventSender, ManagerUpdateEventArgs& e);
    void WorkshopBuildingRefresh(engine::EventSender, WorkshopBuildingRefreshEventArgs& e);
    void WorkshopUnlock(engine::EventSender, WorkshopUnlockEventArgs& e);
    void AdBoosterShip(engine::EventSender, AdBoosterShipEventArgs& e);
    void OnManagerCardTips(engine::EventSender, OnManagerCardTipsEventArgs& e);
    void OnPlayerFishCoinChange(engine::EventSender, PlayerFishCoinChangeEventArgs& e);
    void OnPlayerCoinChange(engine::EventSender, PlayerCoinChangeEventArgs& e);
    void AddCommodityFun(engine::EventSender, AddCommodityEventArgs& e);
    void FireManagerRedPoints();

    std::shared_ptr<LevelRun> run_;
    std::vector<std::string> missingParts_;
    engine::Pooled<engine::EventSubscriptions> subscriptions_;
    static inline LevelServices services_;
    static inline LevelParts parts_;
};

}  // namespace Varnok
