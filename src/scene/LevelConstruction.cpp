// The operations of the level controller that put a stage's entities into the scene and extend it
// while the stage runs.

#include <algorithm>

#include "config/ManagerData.h"
#include "config/ProductionData.h"
#include "engine/anim/Tween.h"
#include "engine/core/Log.h"
#include "engine/world/Camera.h"
#include "engine/world/Node.h"
#include "engine/world/SpriteRenderer.h"
#include "framework/DataComponent.h"
#include "framework/GameEntry.h"
#include "framework/events/CurrencyEvents.h"
#include "framework/events/GoodsEvents.h"
#include "framework/events/MissionEvents.h"
#include "framework/events/SceneEvents.h"
#include "framework/events/ShopEvents.h"
#include "framework/events/VehicleEvents.h"
#include "framework/events/WorkshopEvents.h"
#include "player/CarTool.h"
#include "player/DataPlayer.h"
#include "player/MachineTool.h"
#include "player/ManagerCardTool.h"
#include "player/UserData.h"
#include "player/shop/AdBooster.h"
#include "scene/CameraControl.h"
#include "scene/EntityLogic.h"
#include "scene/LevelAnchors.h"
#include "scene/LevelControl.h"
#include "scene/LevelLogicNames.h"
#include "scene/LevelManager.h"
#include "scene/MachineController.h"
#include "scene/SceneTapTargets.h"
#include "scene/vehicles/CarController.h"
#include "scene/vehicles/VehicleServices.h"

namespace Varnok {
namespace {

constexpr int kBuiltCargoShip = 1001;
constexpr int kBuiltWorkshopCar = 1007;
constexpr int kWoodBooster = 2;
/// The point list of a vehicle route that the dashed markers follow, and the harbour list.
constexpr int kDashedList = 3, kHarbourList = 2;

/// Gives the node's sprite renderer the named sprite, when the game has it.
void SetSprite(engine::Node& node, const char* name) {
    // The node keeps the sprite it has when the lookup is unset, the name is unknown or there is
    // no renderer.
    auto* renderer = node.Get<engine::SpriteRenderer>();
    const auto& lookup = LevelControl::Services().sprite;
    const engine::Sprite* sprite = lookup ? lookup(name) : nullptr;
    if (renderer && sprite) renderer->sprite = *sprite;
}

}  // namespace

// Goes in three steps: read the manager points, give the player a record for every card in the
// table, then show a cat for each card that has a level. The points come first so that they are in
// place when the cats are requested.
void LevelControl::InitCatManager() {
    if (levelManager && levelManager->catManagerPoint) ManagerPointData::InitPos(*levelManager->catManagerPoint);
    const DataManagerCard* cards = Table<DataManagerCard>();
    if (dataPlayer && cards) {
        // Cards not met before get their record, brought up to date.
        auto& owned = dataPlayer->userData().dicManagerCards;
        for (const ManagerCardData* row : cards->GetAllManagerCardData())
            if (!owned.contains(row->Id())) {
                // The record is updated before it is stored, so the player's cards never hold one
                // that has merely been constructed.
                ManagerCardInfo card(row->Id());
                ManagerCardTool::Update(*row, card);
                owned.insert_or_assign(row->Id(), std::move(card));
            }
    }
    StageData* stage = dataPlayer ? dataPlayer->StageData() : nullptr;
    if (dataPlayer && cards) {
        for (const auto& [id, card] : dataPlayer->userData().dicManagerCards) {
            // Level 0 marks a card the player has a record of but has not yet raised, and no cat
            // stands for it.
            if (card.level <= 0) continue;
            const ManagerCardData* row = cards->GetManagerCardData(id);
            if (!row) continue;
            int type = row->Row().ManagerType;
            // A machine's manager waits for its machine.
            if ((type == 1 || type == 12) && !(stage && stage->dicMachine.contains(row->Row().TargetId))) continue;
            // A cat that is already listed is not requested again, which lets this method run more
            // than once.
            if (!dicCatManagerEntities.contains(id)) CreatManagerEntity(id, nullptr);
        }
    }
    if (levelManager && levelManager->viphouse) vipHouse::AttachTo(*levelManager->viphouse, *this);
}

// Anchor positions are read before MachineController builds anything. After that the machines that
// every stage starts with are granted if the stage record lacks them.
void LevelControl::InitMachine(bool isInit) {
    bool positions = CurrentStage() > 1 || (dataPlayer && dataPlayer->GuideGroupIsFinish(101));
    if (positions && levelManager && levelManager->machinePoint)
        MachinePositionData::InitPos(*levelManager->machinePoint);
    MachineController::InitMachine(*this, isInit);

    StageData* stage = dataPlayer ? dataPlayer->StageData() : nullptr;
    if (!stage) return;
    // Granting does nothing for a machine already in the record, so a loaded stage keeps its
    // levels and fires no events. For a new one the record is entered and its levels are worked
    // out before the events go out, since the second event carries record.level.
    auto grant = [&](int machineId) {
        if (stage->dicMachine.contains(machineId)) return;
        MachineBaseData& record = stage->dicMachine.try_emplace(machineId, MachineBaseData(0, machineId)).first->second;
        stage->dicMachineHaveFish.try_emplace(machineId, nullptr);
        GrantMachineLevels(record);
        if (engine::EventService* events = services_.events) {
            events->Fire(this, CreatMachineTipEventArgs::Create(machineId));
            events->Fire(this, UpdateMachineCanCreateEventArgs::Create(machineId, record.level));
            events->Fire(this, MissionMachineUnlockEventArgs::Create(machineId));
        }
    };
    // Machine 101 belongs to every stage; from stage 2 on machine 201 comes with it.
    grant(101);
    if (CurrentStage() > 1) grant(201);
}

// The record must already be in the stage and dataPlayer must be set; the grant in InitMachine
// ensures both.
void LevelControl::GrantMachineLevels(MachineBaseData& record) {
    const DataMachine* machines = Table<DataMachine>();
    const MachineData* row = machines ? machines->GetMachineData(record.id) : nullptr;
    if (!row) {
        engine::Log::Error("Machine {} was granted but has no machine row.", record.id);
        return;
    }
    // Level 1 and speed level 1, priced like any upgrade; the machine's manager card follows.
    MachineTool::UpdateMachineProgress(*row, record);
    MachineTool::UpdateMachineRevenue(*row, record);
    const DataManagerCard* cards = Table<DataManagerCard>();
    const ManagerCardData* cardRow = cards ? cards->GetManagerCardData(row->Row().ManagerId) : nullptr;
    // The card is refreshed only when the player has a record of it; a missing one is not created
    // here.
    auto& owned = dataPlayer->userData().dicManagerCards;
    if (cardRow)
        if (auto card = owned.find(cardRow->Id()); card != owned.end()) ManagerCardTool::Update(*cardRow, card->second);
}

void LevelControl::ShowDashedLines() {
    for (int vehicleId : CarController::RouteIds()) {
        // The cargo ship's route gets no markers.
        if (vehicleId == kBuiltCargoShip) continue;
        for (const engine::Vec3& point : CarController::Points(vehicleId, kDashedList))
            ShowEntity(EnumEntity::xuxian_che, LevelLogic::EntityMachineUnLock, {},
                       EntityDataMachineUnLock::Create(point, -1));
    }
}

// Brings the vehicle records up to date, reads the route points, and then shows the vehicles the
// player owns. How many appear depends on whether the first catch has happened. The drone is shown
// in either case, as long as there is a stage record.
void LevelControl::InitCar() {
    // The vehicle records follow the game's Vehicle table, which a level without it lacks.
    DataComponent* data = GameEntry::Data();
    if (Vehicles::Stage() && data && data->Has<DataVehicle>()) CarTool::InitCarBaseData();
    if (levelManager && levelManager->carPoint) CarController::InitPos(*levelManager->carPoint);
    StageData* stage = dataPlayer ? dataPlayer->StageData() : nullptr;
    if (!stage) return;
    bool workshop = parts_.isWorkshopUnlock && parts_.isWorkshopUnlock(*this);
    for (auto& [id, car] : stage->dicCars) {
        // Trips under way are not carried over, so a vehicle starts with an empty list of them.
        car.carGoingIndex.clear();
        if (id == kBuiltWorkshopCar && !workshop) continue;
        // An empty entity list is made for the vehicle here; the entities join it later, as they
        // are shown.
        dicCarEntities.try_emplace(id);
    }
    // Either sign is enough: fish caught in total, or tutorial group 102 finished.
    bool caught = dataPlayer->userData().allGetFish > 0 || dataPlayer->GuideGroupIsFinish(102);
    if (caught) {
        ShowDashedLines();
        for (auto& [id, car] : stage->dicCars) {
            car.carGoingIndex.clear();
            if (id == kBuiltWorkshopCar && !workshop) continue;
            for (int i = 0; i < car.Amount; ++i) {
                CreatShipOrCar(id, i);
                // Tells NewPlayer that the vehicles are already there, so it does not create them
                // a second time.
                isInitCar = true;
            }
        }
    } else if (auto it = stage->dicCars.find(kBuiltCargoShip); it != stage->dicCars.end()) {
        // A cargo ship bought before the first catch still sails after a restart; the other
        // vehicles stay for the tutorial's build-out, which sees isInitCar unset.
        for (int i = 0; i < it->second.Amount; ++i) CreatShipOrCar(kBuiltCargoShip, i);
    }
    // Without a "wurenji_point" node the drone is placed at the default position.
    engine::Vec3 dronePoint;
    if (levelManager)
        if (engine::Node* point = levelManager->GetNode().Find("wurenji_point")) dronePoint = point->WorldPosition();
    engine::Ref<LevelControl> self(this);
    ShowEntity(
        EnumEntity::car_wurenji, LevelLogic::EntityWuRenJi,
        [self, dronePoint](engine::EntityLogic& drone) {
            drone.GetNode().SetWorldPosition(dronePoint);
            if (self) self->wurenjiEntities = &drone;
        },
        EntityDataWuRenJi::Create(this));
}

void LevelControl::CreatShipOrCar(int vehicleId, int index) {
    // Showing may finish after this call returns, so the callbacks check that the controller still
    // exists. Entities are appended in the order they appear, which need not be the order of
    // `index`.
    engine::Ref<LevelControl> self(this);
    if (vehicleId == kBuiltCargoShip) {
        ShowEntity(
            EnumEntity::car_ship, LevelLogic::Entityship,
            [self](engine::EntityLogic& ship) {
                if (!self) return;
                // A cargo ship is entered in two lists, the ships' own and the one kept per
                // vehicle id; code that removes a ship has to consider both.
                self->entityShips.emplace_back(&ship);
                self->dicCarEntities[kBuiltCargoShip].emplace_back(&ship);
            },
            EntityDataShip::Create(vehicleId, index, this, nullptr));
        return;
    }
    // Ids from 1002 to 1007 share one entity kind and differ by the logic name; any other id is
    // ignored.
    if (vehicleId < 1002 || vehicleId > kBuiltWorkshopCar) return;
    std::string logic = LevelLogic::CarLogic(vehicleId);
    ShowEntity(
        EnumEntity::car_qiche, logic,
        [self, vehicleId](engine::EntityLogic& car) {
            if (self) self->dicCarEntities[vehicleId].emplace_back(&car);
        },
        EntityDataCar::Create(vehicleId, index, this));
}

void LevelControl::InitWorkShopPoint() {
    RunPart("initWorkShopPoint", parts_.initWorkShopPoint);
}

// Builds out the first stage once the tutorial allows it. AddCommodityFun calls it for every good
// that arrives, so the conditions are tested each time and isBuilding lets the build-out through
// once. It needs the guide switched on, stage 1, at least one fish caught and tutorial group 101
// finished.
void LevelControl::NewPlayer() {
    if (!dataPlayer || !dataPlayer->openGuide || isBuilding || CurrentStage() != 1) return;
    if (dataPlayer->userData().allGetFish <= 0 || !dataPlayer->GuideGroupIsFinish(101)) return;
    isBuilding = true;
    StageData* stage = dataPlayer->StageData();
    // Entries after the first find machine 101 built: its build effects and deposits are not repeated.
    InitMachine(stage && stage->dicMachine.contains(101));
    ShowDashedLines();
    // isInitCar is set when InitCar has already shown the vehicles. Machines and markers above are
    // still handled in that case.
    if (isInitCar || !stage) return;
    bool workshop = parts_.isWorkshopUnlock && parts_.isWorkshopUnlock(*this);
    for (auto& [id, car] : stage->dicCars) {
        car.carGoingIndex.clear();
        // The cargo ship is left out because InitCar shows it even before the first catch. The
        // workshop car waits for its unlock.
        if (id == kBuiltCargoShip || (id == kBuiltWorkshopCar && !workshop)) continue;
        for (int i = 0; i < car.Amount; ++i) CreatShipOrCar(id, i);
    }
}

void LevelControl::InitJianTou() {
    if (!levelManager || !levelManager->JianTouPoint) return;
    JianTouPointData::InitPos(*levelManager->JianTouPoint);
    // In the first stage a list of 5 points shows arrows 0, 1 and 2, and a list of 2 shows none
    // because the limit is -1. The comparison is made in int, as an unsigned size minus 3 would
    // wrap round for short lists. Later stages show every point.
    bool later = CurrentStage() > 1;
    for (const auto& [key, points] : JianTouPointData::dicJianTouPos) {
        for (std::size_t i = 0; i < points.size(); ++i) {
            // The first stage leaves the last two points of every list to the tutorial.
            if (!later && int(i) > int(points.size()) - 3) continue;
            const char* sprite = key == 0 ? "Signage/ui_ditu_jiantou_2" : "Signage/ui_ditu_jiantou_1";
            // The first arrow of a list is full size and those after it half size.
            float scale = i == 0 ? 1.0f : 0.5f;
            ShowEntity(
                EnumEntity::ui_ditu_jiantou, LevelLogic::EntityMachineUnLock,
                [sprite, scale](engine::EntityLogic& arrow) {
                    engine::Node& node = arrow.GetNode();
                    if (node.ChildCount() > 0) SetSprite(node.Child(0), sprite);
                    node.SetScale(scale);
                },
                EntityDataMachineUnLock::Create(points[i], int(i)));
        }
    }
}

// Id -1 stands for the cat of an ad booster, which takes its own logic and receives the booster.
// It is kept in dicMachineEntities under -1, so a later one replaces the entry, and it never
// counts among the manager cats.
void LevelControl::CreatManagerEntity(int managerId, AdBooster* adBooster) {
    engine::Ref<LevelControl> self(this);
    if (managerId == -1) {
        ShowEntity(
            EnumEntity::Cat_JingLi, LevelLogic::EntityAdCatManager,
            [self](engine::EntityLogic& cat) {
                if (self) self->dicMachineEntities.insert_or_assign(-1, engine::Ref<engine::EntityLogic>(&cat));
            },
            EntityDataCatJingLi::Create(-1, adBooster, this));
        return;
    }
    ShowEntity(
        EnumEntity::Cat_JingLi, LevelLogic::EntityCatManager,
        [self, managerId](engine::EntityLogic& cat) {
            // Between request and showing the id is not listed, so two requests for one manager
            // can both get this far. The first cat shown keeps the place and the second is hidden;
            // an entry whose Ref has become empty is simply overwritten.
            if (!self) return;
            // A second request was shown first: this one goes.
            if (self->dicCatManagerEntities.contains(managerId) && self->dicCatManagerEntities[managerId])
                self->HideEntity(cat.Id());
            else
                self->dicCatManagerEntities.insert_or_assign(managerId, engine::Ref<engine::EntityLogic>(&cat));
        },
        EntityDataCatJingLi::Create(managerId, nullptr, this));
}

// The machine is created before it is updated, and its manager follows 0.1 s later. This is also
// how a manager that InitCatManager held back gets its cat once the machine exists.
void LevelControl::CreatMachineTip(engine::EventSender, CreatMachineTipEventArgs& e) {
    int machineId = e.machineId;
    MachineController::CreateMachine(machineId, *this);
    MachineController::UpdateMachine(machineId, *this, false);
    engine::TweenManager* tweens = services_.tweens;
    if (!tweens) return;
    engine::Ref<LevelControl> self(this);
    // The run is captured now, so the delayed call tests the run it was started in, and does
    // nothing if that run has ended or the controller is gone.
    std::shared_ptr<LevelRun> run = run_;
    tweens->DelayedCall(0.1f, [self, run, machineId] {
        if (!self || (run && !run->Running())) return;
        const DataManagerCard* cards = Table<DataManagerCard>();
        if (!cards || !self->dataPlayer) return;
        const ManagerCardData* match = nullptr;
        for (const ManagerCardData* row : cards->GetAllManagerCardData())
            if (row->Row().TargetId == machineId) match = row;
        if (!match) return;
        int id = match->Id();
        auto& owned = self->dataPlayer->userData().dicManagerCards;
        auto card = owned.find(id);
        // The checks are made when the delay is over, because another request may have shown the
        // cat in the meantime.
        if (!self->dicCatManagerEntities.contains(id) && card != owned.end() && card->second.level > 0)
            self->CreatManagerEntity(id, nullptr);
    });
}

void LevelControl::UpdateMachineCanCreate(engine::EventSender, UpdateMachineCanCreateEventArgs& e) {
    const DataMachine* machines = Table<DataMachine>();
    if (!machines) return;
    int stage = CurrentStage();
    for (const MachineData* row : machines->GetAllMachineData()) {
        // NeedMachine holds a machine id followed by the level it must have. With {101, 50},
        // machine 101 reporting level 60 meets the need; at level 49, or for another machine,
        // nothing happens. Rows for a later stage or with a shorter list are passed over.
        const auto& need = row->Row().NeedMachine;
        if (row->Row().NeedStage > stage || need.size() < 2) continue;
        if (need[0] == e.machineId && need[1] <= e.machineLevel) MachineController::CreateDiTan(row->Id(), *this);
    }
}

void LevelControl::UpdateDicCommunity(engine::EventSender, UpdateDicCommunityEventArgs&) {
    InitDicCommunity();
}

void LevelControl::UIMachineRefreshUI(engine::EventSender, UIMachineRefreshUIEventArgs& e) {
    MachineRefreshUI = e.RefreshUI;
}

void LevelControl::CreatShip(engine::EventSender, CreatShipEventArgs& e) {
    StageData* stage = dataPlayer ? dataPlayer->StageData() : nullptr;
    if (!stage) return;
    auto it = stage->dicCars.find(e.vehicleId);
    if (it == stage->dicCars.end()) return;
    // The new copy is the last one, so Amount has to be raised before this event is handled: an
    // Amount of 3 shows index 2.
    CreatShipOrCar(e.vehicleId, it->second.Amount - 1);
}

void LevelControl::UpdateMachineSpeed(engine::EventSender, UpdateMachineSpeedEventArgs& e) {
    if (!e.isUp) return;
    MachineController::UpdateMachine(e.machineId, *this, false);
    StageData* stage = dataPlayer ? dataPlayer->StageData() : nullptr;
    // Without a stage the iterator is a default one that must not be compared, so the next line
    // tests `stage` first.
    auto it = stage ? stage->dicMachine.find(e.machineId) : decltype(stage->dicMachine.end()){};
    if (!stage || it == stage->dicMachine.end() || !services_.events) return;
    // The saved look rises only once the new model shows, after this call: the mission hears the look
    // the speed level gives now.
    int look = it->second.ProgressEvolve;
    const DataMachine* machines = Table<DataMachine>();
    // The larger of the two looks is sent, so a saved look of 2 is not reported as 1 when the
    // speed level gives less.
    if (const MachineData* row = machines ? machines->GetMachineData(e.machineId) : nullptr)
        look = std::max(look, MachineController::EvolutionStage(*row, it->second.subNowLevel));
    services_.events->Fire(this, MissionMachinePromoteEventArgs::Create(e.machineId, look));
}

void LevelControl::CreatManager(engine::EventSender, CreatManagerEntityEventArgs& e) {
    // A manager already listed is not shown twice, while the ad booster's cat is requested every
    // time.
    if (e.managerId == -1 || !dicCatManagerEntities.contains(e.managerId)) CreatManagerEntity(e.managerId, e.adBooster);
}

// Skill 5 changes storage capacities and goes through InitDicCommunity. Skills 1 and 16 change
// what machines earn, so their revenue is computed again; other skills need nothing here.
void LevelControl::ManagerUpdate(engine::EventSender, ManagerUpdateEventArgs& e) {
    if (e.skillId == 5) {
        InitDicCommunity();
        return;
    }
    if (e.skillId != 1 && e.skillId != 16) return;
    StageData* stage = dataPlayer ? dataPlayer->StageData() : nullptr;
    const DataMachine* machines = Table<DataMachine>();
    if (!stage || !machines) return;
    auto refresh = [&](MachineBaseData& machine) {
        if (const MachineData* row = machines->GetMachineData(machine.id))
            machine.revenue = MachineTool::MachineRevenue(*row);
    };
    // A skill aimed at one machine counts at once, and the stage's coins per minute follow.
    if (e.skillTarget == -1) {
        for (auto& entry : stage->dicMachine) refresh(entry.second);
    } else if (MachineBaseData* machine = stage->dicMachine.Get(e.skillTarget)) {
        refresh(*machine);
    } else {
        return;
    }
    // The total is taken from the machines' revenue and therefore comes last.
    MachineTool::SumAllMachineRevenue(*stage);
}

void LevelControl::WorkshopBuildingRefresh(engine::EventSender, WorkshopBuildingRefreshEventArgs&) {
    RunPart("workshopBuildingRefresh", parts_.workshopBuildingRefresh);
}

void LevelControl::WorkshopUnlock(engine::EventSender, WorkshopUnlockEventArgs&) {
    StageData* stage = dataPlayer ? dataPlayer->StageData() : nullptr;
    if (!stage) return;
    auto it = stage->dicCars.find(kBuiltWorkshopCar);
    if (it == stage->dicCars.end()) return;
    // InitCar and NewPlayer skip the workshop car while it is locked, so its copies are shown
    // here. The list is emptied first, which makes the loop start at 0 and request all of Amount;
    // the shown callbacks then append to this same list.
    auto& list = dicCarEntities[kBuiltWorkshopCar];
    list.clear();
    for (int i = int(list.size()); i < it->second.Amount; ++i) CreatShipOrCar(kBuiltWorkshopCar, i);
}

void LevelControl::AdBoosterShip(engine::EventSender, AdBoosterShipEventArgs& e) {
    int kind = e.adBooster ? int(e.adBooster->enumAdBooster) : 0;
    // Only the wood booster moves the camera. The ship below is shown for any kind, with 0 when
    // the event has no booster.
    if (kind == kWoodBooster && CameraControl && mainCamera) {
        const std::vector<engine::Vec3>& harbour = CarController::Points(kBuiltCargoShip, kHarbourList);
        CameraControl->StopMove();
        // The camera aims at the second harbour point, so the list needs at least two.
        if (harbour.size() > 1 && services_.tweens) {
            // A tween still running on CameraControl would fight the new one over the camera
            // position, and StopMove above ends the control's own movement for the same reason.
            // The target is clamped before the tween starts, so the half-second glide ends inside
            // the permitted area.
            services_.tweens->Kill(*CameraControl);
            engine::Vec2 target = harbour[1].xy();
            CameraControl->ClampPosition(target);
            engine::Camera* camera = mainCamera;
            services_.tweens
                ->To<engine::Vec2>([camera] { return camera->position; },
                                   [camera](engine::Vec2 p) { camera->position = p; }, target, 0.5f, CameraControl)
                .SetEase(engine::Ease::Linear);
        }
    }
    ShowEntity(EnumEntity::car_ship, LevelLogic::EntityAdship, {},
               EntityDataShip::Create(kBuiltCargoShip, kind, this, e.adBooster));
}

void LevelControl::AddCommodityFun(engine::EventSender, AddCommodityEventArgs&) {
    // The good itself does not matter here; its arrival is just the moment at which the build-out
    // conditions may have become true.
    NewPlayer();
}

}  // namespace Varnok
