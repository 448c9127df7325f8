#pragma once
// The workshop building on the stage map: the site before it unlocks, the two construction steps and
// then the restaurant island, whose tables, counters and gate take the look of the dish being cooked.
// It takes the goods the supply car puts into the workshop storage, and a tap opens its screens.

#include <any>
#include <map>
#include <string>

#include "engine/core/Math.h"
#include "engine/services/Events.h"
#include "player/Goods.h"
#include "player/WorkshopStepState.h"
#include "scene/EntityLogic.h"
#include "scene/SceneTapTargets.h"
#include "workshop/WorkshopSounds.h"

namespace engine {
class Node;
}  // namespace engine

namespace Varnok {

class CookingTables;
class EntityDataWorkshop;
class WorkshopDiningTemp;
class WorkshopGate;
struct AddCommodityEventArgs;
struct WorkshopAddMaterialEventArgs;
struct WorkshopBuildingRefreshEventArgs;
struct WorkshopOrderAcceptEventArgs;
struct WorkshopOrderBuildingEndEventArgs;
struct WorkshopOrderBuildingRefreshEventArgs;

/// The workshop building (entity kind 128).
class EntityWorkshop : public EntityLogicEx, public IPause {
public:
    static constexpr int kStorageId = -2;
    static constexpr float kFirstCustomerSeconds = 2;

    EntityDataWorkshop* entityDataWorkshop = nullptr;
    engine::Node* objBeforeUnlock = nullptr;
    engine::Node* objBuilding = nullptr;
    engine::Node* objAfterBuilding = nullptr;
    engine::Node* objBuildingStep1 = nullptr;
    engine::Node* objBuildingStep1BeforeBuild = nullptr;
    engine::Node* objBuildingStep1Building = nullptr;
    engine::Node* objBuildingStep1Cats = nullptr;
    engine::Node* objBuildingStep1Completed = nullptr;
    engine::Node* objBuildingStep2 = nullptr;
    engine::Node* objBuildingStep2BeforeBuild = nullptr;
    engine::Node* objBuildingStep2Building = nullptr;
    engine::Node* objBuildingStep2Cats = nullptr;
    engine::Node* island = nullptr;
    engine::Node* city = nullptr;
    engine::Node* village = nullptr;
    engine::Node* cook = nullptr;
    WorkshopDiningTemp* workshopDiningTemp = nullptr;
    CookingTables* cooking_tables = nullptr;
    WorkshopGate* workshopGate = nullptr;
    float comingTime = kFirstCustomerSeconds;
    float guketime = 0;
    float timer = 0;
    bool haveChuShi = false;
    WorkshopStepState stepState = WorkshopStepState::Hide;
    /// The kitchen counters' colour per blueprint.
    static const std::map<int, std::string> id2Color;

    void OnInit(const std::any& userData) override;
    void OnShow(const std::any& userData) override;
    void OnHide(bool isShutdown, const std::any& userData) override;

    void Refresh();
    /// "RRGGBB" as a colour; anything else logs and gives white.
    static engine::Color ConverHexToColor(const std::string& hex);
    /// Wood units of one good of a state: Sawmill 4, Cutting and Sanding 2, any other 1 (logged).
    static int GetCapacity(FishCommodityState state);

    // Event handlers.
    void OnWorkshopAcceptOrder(engine::EventSender, WorkshopOrderAcceptEventArgs& e);
    void OnWorkshopBuildOrder(engine::EventSender, WorkshopOrderBuildingRefreshEventArgs& e);
    void OnWorkshopBuildEndOrder(engine::EventSender, WorkshopOrderBuildingEndEventArgs& e);
    void OnAddMaterial(engine::EventSender, WorkshopAddMaterialEventArgs& e);
    void OnBuildingRefresh(engine::EventSender, WorkshopBuildingRefreshEventArgs& e);
    void OnWorkshopStorageAddFish(engine::EventSender, AddCommodityEventArgs& e);

    void Pause() override {}
    void Resume() override {}
    void SpeedUp() override {}

protected:
    void OnLevelUpdate(float elapseSeconds, float realElapseSeconds) override;

private:
    void RefreshConstruction();
    /// The dining set, counters and gate in the look of a blueprint.
    void ShowBlueprint(int blueprintId);
    void CreateChefs();
    /// The goods of the running workshop supply order that arrived.
    void CreditSupplyOrder();
    /// Takes every good of `state` out of the workshop storage and frees their ids; their number.
    int TakeGoods(FishCommodityState state);
    bool Inert() const { return !entityDataWorkshop; }

    Workshop::LoopSound hammering_{EnumSound::effect_workshop_build};  // while a construction step is built
};

/// The building's tap: a short tap without a camera move opens the workshop screens once the site is
/// unlocked.
class WorkshopBuildingTap : public SceneTapTarget {
protected:
    bool HeedsGuide() const override { return false; }
    void Action() override;
};

}  // namespace Varnok
