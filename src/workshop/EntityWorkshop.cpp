/*
 * Shows the workshop in its current stage (locked, under construction or open) and feeds it with
 * customers, chefs and delivered goods. Refresh derives the whole look from the player's data, so
 * the events for construction and materials simply call it again, while the order events adjust
 * only the cooking parts. OnLevelUpdate sends in customers while the cook node is active and
 * watches for the end of a construction step. A delivery is first credited to the supply order and
 * then used up, as wood during construction or as units once open.
 */
#include "workshop/EntityWorkshop.h"

#include <charconv>

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/world/Node.h"
#include "framework/RandomUtility.h"
#include "framework/events/GoodsEvents.h"
#include "framework/events/WorkshopEvents.h"
#include "player/DataPlayer.h"
#include "player/PlayerTime.h"
#include "player/ProductOrder.h"
#include "player/StageData.h"
#include "player/UserData.h"
#include "player/WorkshopOrder.h"
#include "scene/EntityData.h"
#include "scene/LevelControl.h"
#include "workshop/EntityWorkShopChuShi.h"
#include "workshop/EntityWorkShopGuKe.h"
#include "workshop/WorkShopController.h"
#include "workshop/WorkshopProps.h"

namespace Varnok {

namespace {

bool EntityWorkshopRegistered = RegisterEntityLogic<EntityWorkshop>();

void SetActive(engine::Node* node, bool active) {
    if (node) node->SetActive(active);
}

// Returns the node's component and adds one only when there is none, so a second call does not
// double it. A missing node gives null, which callers must check before use.
template <class T>
T* ComponentAt(engine::Node* node) {
    if (!node) return nullptr;
    T* component = node->Get<T>();
    return component ? component : &node->Add<T>();
}

}  // namespace

// Counter colours by blueprint id. ShowBlueprint logs an error for an id without an entry, so a
// new blueprint needs one here.
const std::map<int, std::string> EntityWorkshop::id2Color = {{1, "9db36d"}, {2, "b16b55"}, {3, "9db36d"}, {4, "bae7f7"},
                                                             {5, "dec942"}, {6, "bae7f7"}, {7, "cf6160"}};

engine::Color EntityWorkshop::ConverHexToColor(const std::string& hex) {
    unsigned value = 0;
    auto result = std::from_chars(hex.data(), hex.data() + hex.size(), value, 16);
    // The parser stops at the first character that is not a hexadecimal digit and still reports
    // success, so the end pointer must be checked too: "9db3zz" has six characters but stops after
    // four. The length check refuses short forms such as "fff".
    if (hex.size() != 6 || result.ec != std::errc() || result.ptr != hex.data() + hex.size()) {
        engine::Log::Error("'{}' is not a colour of six hexadecimal digits.", hex);
        return {};
    }
    return engine::Color::Hex(value);
}

// Units that one good is worth once the workshop is open. A state outside these three is logged
// and counts as 1, so that a product made with it stays usable.
int EntityWorkshop::GetCapacity(FishCommodityState state) {
    switch (state) {
        case FishCommodityState::Sawmill:
            return 4;
        case FishCommodityState::Cutting:
        case FishCommodityState::Sanding:
            return 2;
        default:
            engine::Log::Error("error");
            return 1;
    }
}

void EntityWorkshop::OnInit(const std::any& userData) {
    EntityLogicEx::OnInit(userData);
    (void)EntityWorkshopRegistered;
    engine::Node& root = GetNode();
    objBeforeUnlock = root.Find("objBeforeUnlock");
    objBuilding = root.Find("objBuilding");
    objAfterBuilding = root.Find("objAfterBuilding");
    objBuildingStep1 = root.Find("objBuilding/step1");
    objBuildingStep1BeforeBuild = root.Find("objBuilding/step1/beforeBuild");
    objBuildingStep1Building = root.Find("objBuilding/step1/building");
    objBuildingStep1Cats = root.Find("objBuilding/step1/building/cats");
    objBuildingStep1Completed = root.Find("objBuilding/step1/completed");
    objBuildingStep2 = root.Find("objBuilding/step2");
    objBuildingStep2BeforeBuild = root.Find("objBuilding/step2/beforeBuild");
    objBuildingStep2Building = root.Find("objBuilding/step2/building");
    objBuildingStep2Cats = root.Find("objBuilding/step2/building/cats");
    island = root.Find("objAfterBuilding/island");
    city = root.Find("objAfterBuilding/city");
    village = root.Find("objAfterBuilding/village");
    cook = root.Find("objAfterBuilding/island/cook");
    workshopDiningTemp = ComponentAt<WorkshopDiningTemp>(root.Find("objAfterBuilding/island/dining_tables"));
    cooking_tables = ComponentAt<CookingTables>(root.Find("objAfterBuilding/island/cooking_tables"));
    workshopGate = ComponentAt<WorkshopGate>(root.Find("objAfterBuilding/island/gate"));
    // Collect runs only after all three components have been looked up, and each is skipped when
    // its node is missing from the scene.
    if (workshopDiningTemp) workshopDiningTemp->Collect();
    if (cooking_tables) cooking_tables->Collect();
    if (workshopGate) workshopGate->Collect();
    if (engine::Node* kitchen = root.Find("objAfterBuilding/island/kitchen"))
        for (const auto& stove : kitchen->Children()) ComponentAt<WorkShopKitchen>(stove.get());
    ComponentAt<WorkshopBuildingTap>(&root);
}

void EntityWorkshop::OnShow(const std::any& userData) {
    EntityLogicEx::OnShow(userData);
    entityDataWorkshop = dynamic_cast<EntityDataWorkshop*>(m_EntityData);
    if (!entityDataWorkshop) {
        engine::Log::Error("EntityDataWorkshop is null");
        return;
    }
    comingTime = kFirstCustomerSeconds;
    guketime = timer = 0;
    // Must be reset before the Refresh below, which creates the chefs at once when an order is
    // already being cooked.
    haveChuShi = false;
    Subscribe(this, &EntityWorkshop::OnWorkshopAcceptOrder);
    Subscribe(this, &EntityWorkshop::OnWorkshopBuildOrder);
    Subscribe(this, &EntityWorkshop::OnWorkshopBuildEndOrder);
    Subscribe(this, &EntityWorkshop::OnAddMaterial);
    Subscribe(this, &EntityWorkshop::OnBuildingRefresh);
    Subscribe(this, &EntityWorkshop::OnWorkshopStorageAddFish);
    SetActive(cook, false);
    Refresh();
}

void EntityWorkshop::OnHide(bool isShutdown, const std::any& userData) {
    // Hiding can come in the middle of a construction step, when no Refresh is there to turn the
    // hammering off.
    hammering_.Set(false);
    EntityLogicEx::OnHide(isShutdown, userData);
    entityDataWorkshop = nullptr;
}

// Can be called at any time and repeatedly: it sets the nodes from the player's data rather than
// from what was shown before, and CreateChefs ignores repeated calls. The checks go from the
// earliest stage to the latest, so the order is looked at only once the workshop is open.
void EntityWorkshop::Refresh() {
    DataPlayer* player = Player();
    if (Inert() || !player) return;
    if (!player->IsWorkshopUnlock()) {
        SetActive(objBeforeUnlock, true);
        SetActive(objBuilding, false);
        SetActive(objAfterBuilding, false);
        return;
    }
    if (!player->IsWorkshopOpened()) {
        RefreshConstruction();
        return;
    }
    hammering_.Set(false);
    SetActive(objBeforeUnlock, false);
    SetActive(objBuilding, false);
    SetActive(objAfterBuilding, true);
    SetActive(cook, false);
    WorkshopOrder* order = player->GetGoingWorkshopOrder();
    if (!order) {
        // Before the first order the island shows the first dish's look rather than bare anchors.
        if (workshopDiningTemp && workshopDiningTemp->currentIndex < 0) ShowBlueprint(1);
        return;
    }
    if (order->workshopOrderState == WorkshopOrderState::Building) {
        SetActive(cook, true);
        CreateChefs();
    }
    ShowBlueprint(order->configWorkshopOrderId);
}

// An unknown id is logged and leaves the counters in their former colour; the tables and the gate
// are still given the id.
void EntityWorkshop::ShowBlueprint(int blueprintId) {
    if (workshopDiningTemp) workshopDiningTemp->SetData(blueprintId);
    auto colour = id2Color.find(blueprintId);
    if (colour == id2Color.end()) {
        engine::Log::Error("The workshop has no counter colour for blueprint {}.", blueprintId);
    } else if (cooking_tables) {
        cooking_tables->SetColor(ConverHexToColor(colour->second));
    }
    if (workshopGate) workshopGate->SetGateVisisble(blueprintId);
}

// Call only with a player present; Refresh has checked that. Also stores stepState, which
// OnLevelUpdate reads to decide whether to watch the clock.
void EntityWorkshop::RefreshConstruction() {
    DataPlayer* player = Player();
    SetActive(objBeforeUnlock, false);
    SetActive(objBuilding, true);
    SetActive(objAfterBuilding, false);
    int step = player->GetWorkshopBuildingStep();
    stepState = player->GetWorkshopBuildStepState(step);
    using S = WorkshopStepState;
    // The cats on the site hammer while they build.
    hammering_.Set(stepState == S::Building, &GetNode());
    bool waiting = stepState == S::Hide || stepState == S::Lock || stepState == S::WaitCondition;
    switch (step) {
        case 1:
            SetActive(objBuildingStep1, true);
            SetActive(objBuildingStep1BeforeBuild, waiting);
            // BuildingEnd keeps the building site on view but without its cats: in step 1 that
            // gives building on, cats off and completed off.
            SetActive(objBuildingStep1Building, stepState == S::Building || stepState == S::BuildingEnd);
            if (stepState == S::Building || stepState == S::BuildingEnd)
                SetActive(objBuildingStep1Cats, stepState == S::Building);
            SetActive(objBuildingStep1Completed, stepState == S::Completed);
            SetActive(objBuildingStep2, false);
            break;
        case 2:
            SetActive(objBuildingStep1, true);
            SetActive(objBuildingStep1BeforeBuild, false);
            SetActive(objBuildingStep1Building, false);
            // Step 2 starts only from a finished step 1, so step 1 is fixed in its completed look
            // whatever the state of step 2.
            SetActive(objBuildingStep1Completed, true);
            SetActive(objBuildingStep2, true);
            SetActive(objBuildingStep2BeforeBuild, waiting);
            // Step 2 has no completed node here, so its building node stays on for Completed as
            // well as for Building and BuildingEnd.
            SetActive(objBuildingStep2Building, !waiting);
            if (!waiting) SetActive(objBuildingStep2Cats, stepState == S::Building);
            break;
        default:
            engine::Log::Error("xxx");
            break;
    }
}

void EntityWorkshop::CreateChefs() {
    // Both Refresh and the build event come here, and the flag keeps one order from getting a
    // second set of chefs. OnWorkshopBuildEndOrder and OnShow clear it.
    if (haveChuShi || !entityDataWorkshop) return;
    haveChuShi = true;
    LevelControl* level = entityDataWorkshop->levelControl;
    if (!level) return;
    int chefs = WorkShopController::ChefCount();
    for (int i = 0; i < chefs; ++i)
        level->ShowEntity(EnumEntity::Cat_chushi, engine::TypeName<EntityWorkShopChuShi>(), {},
                          EntityDataWorkshopChuShi::Create(level, i));
}

void EntityWorkshop::OnLevelUpdate(float, float realElapseSeconds) {
    if (Inert()) return;
    // Customer time runs only while cooking is shown; it pauses with the cook node and goes on
    // from the same value afterwards.
    if (cook && cook->ActiveSelf()) guketime += realElapseSeconds;
    timer += realElapseSeconds;
    if (guketime >= comingTime) {
        // The wait starts afresh even when no seat is free (-1), so a full restaurant is tried
        // again after the next interval and not on every update.
        guketime = 0;
        comingTime = float(RandomUtility::RandomInt(2, 4));
        int seat = WorkShopController::GetGuKeCircle();
        if (LevelControl* level = entityDataWorkshop->levelControl; seat != -1 && level)
            level->ShowEntity(EnumEntity::Cat_guke, engine::TypeName<EntityWorkShopGuKe>(), {},
                              EntityDataWorkshopGuKe::Create(level, seat));
    }
    if (timer >= 1) {
        // Subtracting 1 instead of setting 0 keeps the remainder: 0.9 plus a frame of 0.3 leaves
        // 0.2. After a long frame the surplus is worked off at one check per update.
        timer -= 1;
        DataPlayer* player = Player();
        if (stepState == WorkshopStepState::Building && player) {
            int step = player->GetNewestStepInfo().first;
            // The step ends by the clock and not by an event, so it is polled about once a second;
            // Refresh then reads the new state.
            if (PlayerTime::NowTicks() >= player->GetUserDataEventTicks(player->GetBuildEndEventKey(step), 0))
                Refresh();
        }
    }
}

void EntityWorkshop::OnWorkshopAcceptOrder(engine::EventSender, WorkshopOrderAcceptEventArgs&) {
    DataPlayer* player = Player();
    if (Inert() || !player) return;
    // The look changes as soon as an order is accepted, before any cooking; chefs and the cook
    // node wait for the build event.
    if (WorkshopOrder* order = player->GetGoingWorkshopOrder()) ShowBlueprint(order->configWorkshopOrderId);
}

void EntityWorkshop::OnWorkshopBuildOrder(engine::EventSender, WorkshopOrderBuildingRefreshEventArgs&) {
    if (Inert()) return;
    SetActive(cook, true);
    CreateChefs();
}

void EntityWorkshop::OnWorkshopBuildEndOrder(engine::EventSender, WorkshopOrderBuildingEndEventArgs&) {
    DataPlayer* player = Player();
    if (Inert() || !player) return;
    SetActive(cook, false);
    // The chefs hide on a stop as well as on completion, so either way the next order brings new ones.
    WorkshopOrder* order = player->GetGoingWorkshopOrder();
    // An order that is still going in another state keeps the flag, so its chefs are not created
    // twice.
    if (!order || order->workshopOrderState == WorkshopOrderState::Completed) haveChuShi = false;
}

void EntityWorkshop::OnAddMaterial(engine::EventSender, WorkshopAddMaterialEventArgs&) {
    Refresh();
}

void EntityWorkshop::OnBuildingRefresh(engine::EventSender, WorkshopBuildingRefreshEventArgs&) {
    Refresh();
}

void EntityWorkshop::OnWorkshopStorageAddFish(engine::EventSender, AddCommodityEventArgs& e) {
    DataPlayer* player = Player();
    if (Inert() || !player || e.storageId != kStorageId) return;
    // Must come before TakeGoods, which empties the storage that this count is read from.
    CreditSupplyOrder();
    if (player->IsWorkshopUnlock() && !player->IsWorkshopOpened()) {
        // The construction takes the finished goods of its supply order, whichever state they are, a good
        // a unit of wood.
        int goods = 0;
        for (FishCommodityState state :
             {FishCommodityState::Sawmill, FishCommodityState::Cutting, FishCommodityState::Sanding})
            if (player->GetCommdityFishNum(kStorageId, state) > 0) goods += TakeGoods(state);
        // Goods count one for one here: 3 from Sawmill and 2 from Sanding give 5 wood.
        player->AddBuildWorkshopStepMaterials(goods);
        return;
    }
    if (!player->IsWorkshopOpened()) return;
    int units = 0;
    for (FishCommodityState state :
         {FishCommodityState::Sawmill, FishCommodityState::Cutting, FishCommodityState::Sanding})
        if (player->GetCommdityFishNum(kStorageId, state) > 0) units += TakeGoods(state) * GetCapacity(state);
    // Here the same delivery is weighted by GetCapacity: 3 x 4 + 2 x 2 = 16 units.
    player->AddWorkshopSandingFish(units);
}

void EntityWorkshop::CreditSupplyOrder() {
    DataPlayer* player = Player();
    ProductOrder* order = player->GetCurrentGoingProductOrder();
    // Only a supply order counts what the supply car brings: goods left on a car after a stopped supply
    // order do not go towards a normal or manager order that runs next.
    if (!order || order->productOrderType != ProductOrderType::Workshop) return;
    // Passes the whole stock of the needed state, which equals this delivery only if earlier goods
    // have been taken out.
    player->GoingProductOrder(*order, player->GetCommdityFishNum(kStorageId, order->needFishCommodityState));
}

// Removes all goods of one state from the storage and returns how many were really removed, which
// is what the callers credit, not the number asked for. The ids are released only when stage data
// exists.
int EntityWorkshop::TakeGoods(FishCommodityState state) {
    DataPlayer* player = Player();
    int n = player->GetCommdityFishNum(kStorageId, state);
    auto taken = player->RemoveCommodity(kStorageId, state, n);
    // The goods are used up here, and their ids are free again.
    if (StageData* stage = player->StageData())
        for (const auto& good : taken)
            if (good) UniqueIDManager::ReleaseID(stage->usedIDs, good->id);
    return int(taken.size());
}

// A tap on a locked workshop is ignored; otherwise the player's data decides what it opens.
void WorkshopBuildingTap::Action() {
    DataPlayer* player = EntityLogicWithData::Player();
    if (player && player->IsWorkshopUnlock()) player->OnWorkshopBtnClick();
}

}  // namespace Varnok
