/*
 * Shows the building site of one machine: its sign, its install button and the arrows that mark an
 * affordable upgrade. OnInit finds or adds the node parts, and OnShow fills them from the site
 * record, the machine table and the player's data, then registers the site with the level. After
 * that, coin changes refresh the button and arrows through RefreshMarks, and another event
 * refreshes isGet. OnHide has to undo the direct event subscriptions and clear both tap targets.
 */
#include "scene/EntityMachineArea.h"

#include "config/ProductionData.h"
#include "engine/core/Log.h"
#include "engine/world/Node.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/world/WorldText.h"
#include "framework/FindData.h"
#include "framework/events/CurrencyEvents.h"
#include "framework/events/SceneEvents.h"
#include "framework/events/ScreenEvents.h"
#include "player/DataPlayer.h"
#include "scene/EntityData.h"
#include "scene/LevelControl.h"
#include "scene/MachineTraits.h"
#include "scene/SceneTapTargets.h"

namespace Varnok {
namespace {

constexpr const char* kInstallPath = "machine_ditan/machine_Install";
constexpr const char* kTitlePath = "machine_ditan/machine_Install/Root/Install/title";
constexpr const char* kTitleKey = "UIMachineForm2_revenueUpgrade_Tex";

// Null when either the node or its renderer is missing; Show and the sign code accept that, so a
// site may lack some of these parts.
engine::SpriteRenderer* SpriteAt(engine::Node& root, const char* path) {
    engine::Node* node = root.Find(path);
    return node ? node->Get<engine::SpriteRenderer>() : nullptr;
}

void Show(engine::SpriteRenderer* renderer, bool shown) {
    if (renderer) renderer->GetNode().SetActive(shown);
}

/// The first machines of the tutorial keep their install button hidden until the first coin change.
bool KeepsButtonHiddenAtShow(int machineId) {
    return machineId == 101 || machineId == 201 || machineId == 10101 || machineId == 10201;
}

}  // namespace

// Machine 203 on stage 6 gives family 2 and "Signage/sign1_2"; on stage 9 it gives
// "Signage/sign2_2". An id such as 10101 has family 101, which is out of range, and the empty
// result makes InitSign leave the board's sprite alone.
std::string EntityMachineArea::SignSprite(int machineId, int stageId) {
    int family = machineId / 100;
    if (family < 1 || family > 4) return {};
    bool first = stageId >= 5 && stageId <= 8;
    return std::string("Signage/") + (first ? "sign1_" : "sign2_") + std::to_string(family);
}

void EntityMachineArea::OnInit(const std::any& userData) {
    EntityLogicEx::OnInit(userData);
    engine::Node& root = GetNode();
    sign2_1 = SpriteAt(root, "sign2_1");
    sign2_2 = SpriteAt(root, "sign2_2");
    hd_shengji1 = SpriteAt(root, "sign2_1/hd_shengji");
    hd_shengji2 = SpriteAt(root, "sign2_2/hd_shengji");
    machine_Install = root.Find(kInstallPath);
    // Text is added only where the title node has none, so a title that already has it keeps its
    // own style.
    if (engine::Node* title = root.Find(kTitlePath); title && !title->Get<engine::WorldText>()) {
        auto& text = title->Add<engine::WorldText>();
        engine::TextStyle style = text.Style();
        style.size = 30;
        style.alignH = engine::TextAlignH::Center;
        style.alignV = engine::TextAlignV::Middle;
        style.color = engine::Color::Hex(0xFFFFFF);
        text.SetStyle(style);
        text.look.outline = 6;
        text.SetBox({220, 50});
        text.order = 151;
    }
    if (machine_Install) {
        machineInstall = machine_Install->Get<MachineInstall>();
        if (!machineInstall) machineInstall = &machine_Install->Add<MachineInstall>();
    }
    // A second tap target, on the root node, separate from the one on the install button.
    siteTap = root.Get<MachineInstall>();
    if (!siteTap) siteTap = &root.Add<MachineInstall>();
}

void EntityMachineArea::OnShow(const std::any& userData) {
    EntityLogicEx::OnShow(userData);
    entityDataMachine = dynamic_cast<EntityDataMachineArea*>(m_EntityData);
    if (!entityDataMachine) {
        engine::Log::Error("{} was shown without a machine site record.", GetNode().Name());
        return;
    }
    dataPlayer = FindData<DataPlayer>();
    dataMachine = FindData<DataMachine>();
    machineId = entityDataMachine->machineId;
    machineData = dataMachine ? dataMachine->GetMachineData(machineId) : nullptr;
    // PrerequisiteReached uses both pointers untested, so it may only be called after this check.
    // Returning here also leaves subscribed_ untouched, since nothing has been subscribed yet.
    if (!dataPlayer || !machineData) {
        engine::Log::Error("Machine site {} has no player module or no machine row.", machineId);
        return;
    }
    RefreshLanguage();
    InitSign();
    isGet = PrerequisiteReached();
    LevelControl* level = entityDataMachine->levelControl;
    // The install button and the site tap open the same panel; the row is the table's own.
    auto* row = const_cast<MachineData*>(machineData);
    if (machineInstall) machineInstall->Init(row, level);
    if (siteTap) siteTap->Init(row, level);
    RefreshMarks(true);
    hide = false;

    Subscribe(this, &EntityMachineArea::OnLanguageChange);
    // These two are heard directly on the event service, as the site has always been.
    if (engine::EventService* events = EntityLogicEx::Services().events) {
        events->Subscribe(UpdateIsGetEventArgs::EventId(), engine::EventHandler(this, &EntityMachineArea::UpdateIsGet));
        events->Subscribe(PlayerCoinChangeEventArgs::EventId(),
                          engine::EventHandler(this, &EntityMachineArea::PlayerCoinChange));
        // OnHide reads this flag, so a showing that returned early does not try to remove handlers
        // it never added.
        subscribed_ = true;
    }
    if (level) {
        if (level->dicMachinePointEntities.contains(machineId))
            engine::Log::Error("Machine site {} is registered twice; the first one stays.", machineId);
        else
            level->dicMachinePointEntities.insert_or_assign(machineId, engine::Ref<engine::EntityLogic>(this));
    }
    // Sent last, when the site is already registered, so a listener that looks it up in the level
    // can find it.
    if (engine::EventService* events = EntityLogicEx::Services().events)
        events->Fire(this, UIMachineRefreshSelfUIEventArgs::Create());
}

void EntityMachineArea::OnHide(bool isShutdown, const std::any& userData) {
    EntityLogicEx::OnHide(isShutdown, userData);
    hide = true;
    if (engine::EventService* events = EntityLogicEx::Services().events; events && subscribed_) {
        // The base hide ends only what went through Subscribe. These two handlers were given to
        // the event service directly and are removed by building equal ones from the same object
        // and method.
        events->Unsubscribe(PlayerCoinChangeEventArgs::EventId(),
                            engine::EventHandler(this, &EntityMachineArea::PlayerCoinChange));
        events->Unsubscribe(UpdateIsGetEventArgs::EventId(),
                            engine::EventHandler(this, &EntityMachineArea::UpdateIsGet));
    }
    subscribed_ = false;
    // Both targets were given the row and level of this showing, which must not carry over to the
    // next.
    if (machineInstall) machineInstall->Clear();
    if (siteTap) siteTap->Clear();
    entityDataMachine = nullptr;
}

void EntityMachineArea::RefreshLanguage() {
    engine::Node* node = GetNode().Find(kTitlePath);
    auto* title = node ? node->Get<engine::WorldText>() : nullptr;
    if (!title) return;
    // Either service may be unset; the title then keeps its present text or font.
    if (const auto& text = LevelControl::Services().text) title->SetText(text(kTitleKey));
    if (const auto& font = LevelControl::Services().font) title->SetFont(font("main"));
}

void EntityMachineArea::InitSign() {
    bool first = machineId >= 100 && machineId <= 199;
    Show(sign2_1, first);
    Show(sign2_2, !first);
    // Without a player the sign is chosen as for stage 1.
    std::string name = SignSprite(machineId, dataPlayer ? dataPlayer->userData().stageId : 1);
    if (!name.empty())
        if (const auto& lookup = LevelControl::Services().sprite)
            if (const engine::Sprite* sprite = lookup(name))
                if (engine::SpriteRenderer* board = machineId / 100 == 1 ? sign2_1 : sign2_2) board->sprite = *sprite;
    // The signs and their arrows share the machine's sorting order when its traits state one;
    // otherwise they keep their own.
    MachineTraits traits = MachineTraits::Of(machineId);
    if (traits.sortingOrder)
        for (engine::SpriteRenderer* board : {sign2_1, sign2_2, hd_shengji1, hd_shengji2})
            if (board) board->order = *traits.sortingOrder;
}

// The stage is checked first, then the machine. A NeedMachine of {101, 20} asks for machine 101 at
// level 20 or higher, while {101} alone asks for level 0, so having it built is enough. An empty
// list or a first entry of -2 asks for no machine.
bool EntityMachineArea::PrerequisiteReached() const {
    const auto& need = machineData->Row().NeedMachine;
    if (dataPlayer->userData().stageId < machineData->Row().NeedStage) return false;
    if (need.empty() || need[0] == -2) return true;
    const StageData* stage = dataPlayer->StageData();
    const MachineBaseData* built = stage ? stage->dicMachine.Get(need[0]) : nullptr;
    return built && built->level >= (need.size() > 1 ? need[1] : 0);
}

bool EntityMachineArea::Built() const {
    const StageData* stage = dataPlayer ? dataPlayer->StageData() : nullptr;
    return stage && stage->dicMachine.contains(machineId);
}

// Revenue and progress are two separate upgrades, and one that is both affordable and below its
// top level is enough. With 500 coins, a revenue cost of 800 and a progress cost of 400, the
// second test decides. A machine that is not built has no saved entry and gives false.
bool EntityMachineArea::UpgradeAvailable() const {
    const StageData* stage = dataPlayer ? dataPlayer->StageData() : nullptr;
    const MachineBaseData* saved = stage ? stage->dicMachine.Get(machineId) : nullptr;
    if (!saved || !machineData) return false;
    const engine::BigInt& coin = dataPlayer->userData().coin;
    if (coin >= saved->revenueCost.bi && saved->level < machineData->Row().RevenueMaxLevel) return true;
    return coin >= saved->progressCost.bi && saved->subNowLevel < machineData->Row().ProgressMaxLevel;
}

// Each arrow sits under one of the two signs and InitSign activates just one sign, so both arrows
// can be set without asking which sign is up.
void EntityMachineArea::SetArrows(bool shown) {
    Show(hd_shengji1, shown);
    Show(hd_shengji2, shown);
}

void EntityMachineArea::RefreshMarks(bool atShow) {
    if (!dataPlayer || !machineData) return;
    // A built machine can only be upgraded, so the install button goes and the arrows take over;
    // below, for an unbuilt one, it is the reverse.
    if (Built()) {
        if (machine_Install) machine_Install->SetActive(false);
        SetArrows(UpgradeAvailable());
        return;
    }
    buildCost = engine::BigInt::Parse(machineData->Row().BuildCost).value_or(engine::BigInt());
    SetArrows(false);
    bool affordable = dataPlayer->userData().coin >= buildCost;
    // With enough coins, machine 101 stays without its button when atShow is true;
    // PlayerCoinChange passes false, and the same test then shows it.
    if (machine_Install) machine_Install->SetActive(affordable && !(atShow && KeepsButtonHiddenAtShow(machineId)));
}

void EntityMachineArea::PlayerCoinChange(engine::EventSender, PlayerCoinChangeEventArgs&) {
    // The event's own data is not used: RefreshMarks reads the current coins from the player.
    if (!hide) RefreshMarks(false);
}

void EntityMachineArea::UpdateIsGet(engine::EventSender, UpdateIsGetEventArgs&) {
    // Tests the pointers again because PrerequisiteReached does not.
    if (!hide && dataPlayer && machineData) isGet = PrerequisiteReached();
}

void EntityMachineArea::OnLanguageChange(engine::EventSender, LanguageChangeEventArgs&) {
    RefreshLanguage();
}

}  // namespace Varnok
