/*
 * Runs the restaurant props from two sides: the building calls SetData, SetGateVisisble and
 * SetColor to choose a look, while events serve the tables and light the stoves. SetData clones
 * one table per anchor and gives each a WorkShopTable with its number. A put-food event for that
 * number starts an eating countdown, which Update runs down before it reports the table free to
 * the event service and to WorkShopController. Child nodes are found by name, so the scene's
 * naming is part of the contract.
 */
#include "workshop/WorkshopProps.h"

#include "engine/anim/SkeletonRenderer.h"
#include "engine/core/Log.h"
#include "engine/services/Config.h"
#include "engine/world/Node.h"
#include "engine/world/SpriteRenderer.h"
#include "framework/GameEntry.h"
#include "framework/events/WorkshopEvents.h"
#include "player/DataPlayer.h"
#include "player/DataWorkshop.h"
#include "scene/EntityLogic.h"
#include "scene/LevelControl.h"
#include "workshop/WorkShopController.h"
#include "workshop/WorkshopServices.h"

namespace Varnok {

namespace {

constexpr const char* kEatingTimeKey = "workshop_eating_time";
constexpr const char* kDishAtlas = "caipin/";

/// The direct children of `parent` whose names start with `prefix` and end in 1, 2, ... in that order.
std::vector<engine::Ref<engine::Node>> Numbered(const engine::Node* parent, const std::string& prefix) {
    std::vector<engine::Ref<engine::Node>> found;
    if (!parent) return found;
    // Counting stops at the first gap: with pos_1, pos_2 and pos_4 present, two nodes come back
    // and pos_4 is ignored.
    for (int k = 1;; ++k) {
        engine::Node* child = parent->Find(prefix + std::to_string(k));
        if (!child) break;
        found.emplace_back(child);
    }
    return found;
}

}  // namespace

// ---- WorkShopTable ----

void WorkShopTable::Awake() {
    if (engine::ConfigComponent* config = GameEntry::Config())
        eatingTimes = WorkShopController::SecondsList(config->GetString(kEatingTimeKey, ""));
    engine::Node* dish = GetNode().Find(kDishNode);
    caipin = dish ? dish->Get<engine::SpriteRenderer>() : nullptr;
    eatingTime = eatingNowTime = 0;
    iseating = false;
    // Needs caipin set above, since ShowDish does nothing without it.
    ShowDish(false);
}

void WorkShopTable::OnEnable() {
    engine::EventService* events = Workshop::Events();
    if (!events) return;
    subscriptions_ = engine::EventSubscriptions::Create(*events, "WorkShopTable");
    subscriptions_->Subscribe(this, &WorkShopTable::OnPutFood);
    subscriptions_->Subscribe(this, &WorkShopTable::OnStepEnd);
}

void WorkShopTable::OnDisable() {
    subscriptions_.Reset();
}

void WorkShopTable::OnPutFood(engine::EventSender, PutFoodEventArgs& e) {
    // Each enabled table hears this event; the index picks the one that was served.
    if (e.inedx != tableIndex) return;
    DataPlayer* player = EntityLogicWithData::Player();
    WorkshopOrder* order = player ? player->GetGoingWorkshopOrder() : nullptr;
    // Reading the order may itself end its last step: a dish for a step that is over is not eaten.
    if (!order || order->workshopOrderState != WorkshopOrderState::Building) return;
    // The count of finished steps doubles as the index of the running one: with completedStep 2
    // the time is eatingTimes[2], and the step data below is asked for step 3.
    std::size_t step = std::size_t(order->completedStep);
    if (step >= eatingTimes.size()) {
        engine::Log::Error("{} has no eating time for step {}.", kEatingTimeKey, step + 1);
        return;
    }
    eatingTime = eatingNowTime = eatingTimes[step];
    iseating = true;
    // The icon is optional: if a lookup fails the dish keeps its previous sprite, and the
    // countdown runs all the same.
    if (const DataWorkshop* workshop = Workshop::Data(); workshop && caipin) {
        const std::string& icon =
            workshop->GetWorkshopStepData(order->configWorkshopOrderId, order->completedStep + 1).FoodIcon();
        if (const auto& lookup = LevelControl::Services().sprite)
            if (const engine::Sprite* sprite = lookup(kDishAtlas + icon)) caipin->sprite = *sprite;
    }
    ShowDish(true);
    Workshop::PlayAt(EnumSound::effect_serve, GetNode());
    WorkShopController::RemoveNeedFood(tableIndex);
}

void WorkShopTable::OnStepEnd(engine::EventSender, WorkshopOrderBuildingEndEventArgs&) {
    // Hides the dish only. The countdown goes on, and Update still clears the table when it runs
    // out.
    ShowDish(false);
}

void WorkShopTable::Update(float dt) {
    if (!iseating) return;
    eatingNowTime -= dt;
    if (eatingNowTime > 0) return;
    // Dropped before the event and the call below, so one serving ends once.
    iseating = false;
    if (engine::EventService* events = Workshop::Events()) events->Fire(this, ClearTableEventArgs::Create(tableIndex));
    WorkShopController::ClearTable(tableIndex);
    ShowDish(false);
}

void WorkShopTable::ShowDish(bool shown) {
    if (caipin) caipin->GetNode().SetActive(shown);
}

// ---- WorkshopDiningTemp ----

void WorkshopDiningTemp::Collect() {
    // SetData may come before Awake, so both call this and the flag lets the search run once.
    if (collected_) return;
    collected_ = true;
    engine::Node& node = GetNode();
    posList = Numbered(&node, "pos_");
    const engine::Node* templates = node.Find("templates");
    diningTableBase = Numbered(templates, "table_");
    floors = Numbered(templates, "floor_");
    if (engine::Node* first = node.Find("floor")) floor = engine::Ref<engine::Node>(first);
}

void WorkshopDiningTemp::SetData(int id) {
    Collect();
    // currentIndex starts at -1, so the first real id, even 1, passes this test, while an id of 0
    // returns here without a log line.
    if (id == currentIndex + 1) return;
    // Checked before anything changes, so a refused id leaves the present tables and floor
    // standing.
    if (id < 1 || std::size_t(id) > diningTableBase.size()) {
        engine::Log::Error("The dining set has no table for blueprint {}.", id);
        return;
    }
    currentIndex = id - 1;
    for (auto& table : tables)
        if (table) table->Destroy();
    tables.clear();
    const engine::Node* base = diningTableBase[std::size_t(currentIndex)].Get();
    for (std::size_t k = 0; k < posList.size() && base; ++k) {
        engine::Node* anchor = posList[k].Get();
        // A lost anchor is skipped but still counted, so the tables after it keep their numbers.
        // The position in `tables` may then differ from tableIndex - 1.
        if (!anchor) continue;
        engine::Node& instance = anchor->AddChild(base->Clone());
        instance.SetPosition(engine::Vec3{});
        instance.SetActive(true);
        instance.Add<WorkShopTable>().tableIndex = int(k) + 1;
        tables.emplace_back(&instance);
    }
    // Without a floor template for this id the old floor stays, although the tables have already
    // changed.
    if (floor && std::size_t(id) <= floors.size() && floors[std::size_t(currentIndex)]) {
        floor->Destroy();
        engine::Node& instance = GetNode().AddChild(floors[std::size_t(currentIndex)]->Clone(), 0);
        instance.SetName("floor");
        instance.SetPosition(engine::Vec3{});
        instance.SetActive(true);
        floor = engine::Ref<engine::Node>(&instance);
    }
}

// ---- WorkshopGate ----

void WorkshopGate::Collect() {
    if (gateObjs.empty()) gateObjs = Numbered(&GetNode(), "gate_");
}

void WorkshopGate::SetGateVisisble(int id) {
    Collect();
    // Exactly one id matches per gate: id 2 shows gateObjs[1] and hides the others. An id outside
    // the list hides them all.
    for (std::size_t k = 0; k < gateObjs.size(); ++k)
        if (gateObjs[k]) gateObjs[k]->SetActive(int(k) + 1 == id);
}

// ---- CookingTables ----

void CookingTables::Collect() {
    if (!srs.empty()) return;
    std::vector<engine::SpriteRenderer*> found;
    GetNode().GetInChildren(found, true);
    for (engine::SpriteRenderer* sprite : found) srs.emplace_back(sprite);
}

void CookingTables::SetColor(engine::Color color) {
    Collect();
    for (auto& sprite : srs)
        if (sprite) sprite->color = color;
}

// ---- WorkShopKitchen ----

void WorkShopKitchen::Awake() {
    skeleton = GetNode().Get<engine::SkeletonRenderer>();
}

void WorkShopKitchen::Start() {
    // Settled before subscribing, because OnCookie filters by it.
    index = GetNode().Name() == "chaocai" ? 1 : 0;
    engine::EventService* events = Workshop::Events();
    if (!events) return;
    subscriptions_ = engine::EventSubscriptions::Create(*events, "WorkShopKitchen");
    subscriptions_->Subscribe(this, &WorkShopKitchen::OnCookie);
}

void WorkShopKitchen::OnDisable() {
    // Only the sound stops here; the subscription lasts until OnDestroy, so a disabled stove still
    // follows its chef's animation.
    sizzle_.Set(false);
}

void WorkShopKitchen::OnDestroy() {
    subscriptions_.Reset();
    sizzle_.Set(false);
}

void WorkShopKitchen::OnCookie(engine::EventSender, CookieEventArgs& e) {
    if (e.index != index) return;
    // Events also reach a disabled stove, so the sizzle starts only while the node is active in
    // the scene.
    sizzle_.Set(e.isCookie && GetNode().ActiveInHierarchy(), &GetNode());
    if (!skeleton) return;
    const char* animation = !e.isCookie ? "idle" : index == 1 ? "chaocai" : "animation";
    skeleton->State().SetAnimation(0, animation, true, 0);
}

}  // namespace Varnok
