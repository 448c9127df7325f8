// The workshop site: its unlock, the two construction steps, the material stock and the blueprints.
// Step states are never stored; they are read from the construction list, the stage and the clock.

#include <fmt/format.h>

#include <stdexcept>

#include "config/ConfigKeys.h"
#include "config/ProductionData.h"
#include "engine/core/Log.h"
#include "framework/FindData.h"
#include "framework/GameEntry.h"
#include "framework/events/CurrencyEvents.h"
#include "framework/events/GuideEvents.h"
#include "framework/events/MissionEvents.h"
#include "framework/events/WorkshopEvents.h"
#include "framework/forms/EnumUIForm.h"
#include "framework/forms/UIExtension.h"
#include "player/DataPlayer.h"
#include "player/DataWorkshop.h"
#include "player/PlayerServices.h"
#include "player/PlayerTime.h"
#include "player/WorkshopScene.h"
#include "player/orders/OrderFactory.h"

namespace Varnok {

namespace {

constexpr int kWorkshopGuideGroup = 203;
const engine::Vec3 kWorkshopPosition{41.22f, 37.65f, 0};

// Without an event component the call does nothing, so the methods below write their state first
// and fire afterwards; a listener that reads the player back finds the new values.
template <class E, class... Fields>
void FireSiteEvent(const void* sender, Fields&&... fields) {
    if (auto* events = GameEntry::Event()) events->Fire(sender, E::Create(std::forward<Fields>(fields)...));
}

// A localised "{0}" format filled with one localised name; a broken format leaves the text as it is.
std::string LocalisedFormat(const std::string& formatKey, const std::string& nameKey) {
    auto* dictionary = GameEntry::Localization();
    // With no dictionary the caller gets the bare format key and the name is dropped.
    if (!dictionary) return formatKey;
    std::string format = dictionary->Get(formatKey);
    try {
        // The format is known only at run time, hence fmt::runtime. A text that asks for "{1}"
        // throws here, since one argument is passed.
        return fmt::format(fmt::runtime(format), dictionary->Get(nameKey));
    } catch (const fmt::format_error&) {
        return format;
    }
}

/// The game's player module, which the supply-order generator asks about the workshop.
DataPlayer* GamePlayer() {
    // Looked up afresh on each call, so the callbacks handed to OrderFactory capture nothing and
    // fall back to false or 0 when there is no player.
    return FindData<DataPlayer>();
}

}  // namespace

// Binds the scene, seeds the construction list and hooks up the supply orders before it shows the
// site and creates orders. A missing stage is logged and only skips the unlock check; the rest
// still runs.
void DataPlayer::InitWorkshop(IWorkshopScene* scene) {
    engine::Log::Info("【工坊】 工坊初始化");
    workshopScene_ = scene;
    dataWorkshop_ = FindData<DataWorkshop>();
    workshopBound_ = true;
    const auto* stage = StageData();
    if (!stage) engine::Log::Error("找不到StageData!!");

    auto& build = userData().workshopBuildInfo;
    // Step 1 has to be in the list before anyone asks for the wood still needed: with an empty
    // list the newest step is 0, and GetConfigNeedWoodCount throws for it.
    if (build.empty()) build.emplace_back(1, 0);
    // The supply orders ask the workshop for the wood a step still needs and the room in its stock.
    OrderFactory::workshop = {
        [] { return GamePlayer() && GamePlayer()->IsWorkshopOpened(); },
        [] { return GamePlayer() ? GamePlayer()->GetBuildingNeedWoodCount() : 0; },
        [] { return GamePlayer() ? GamePlayer()->GetWorkshopStorageCapacity() : 0; },
        [](int index) { return GamePlayer() ? GamePlayer()->GetWorkshopStorageMatCount(index) : 0; },
    };
    // Catches up a save whose stage already has the machine while the flag is still unset;
    // OnMachineBuilding handles the machine when it is unlocked during play. Both test the flag
    // first, so the unlock and its events are not repeated.
    if (stage && stage->dicMachine.count(MachineSawmill2Id) && !IsWorkshopUnlock()) UnlockWorkshopBuilding();
    if (workshopScene_) workshopScene_->ShowWorkshop(kWorkshopPosition, !IsWorkshopOpened());
    InitWorkshopBlueprintInfo();
    InitBulidingWorkshopOrder();
}

// Drops the scene pointer, which the player does not own. The callbacks in OrderFactory stay in
// place and keep answering from the player data.
void DataPlayer::ReleaseWorkshop() {
    workshopScene_ = nullptr;
    moveCamera2Workhshop_ = nullptr;
}

bool DataPlayer::IsWorkshopUnlock() const {
    return userData().isWorkshopBuildingUnlock;
}

// CompleteWorkshopStep appends one entry per finished step, so the list outgrows the limit only
// when the last step is done. With a limit of 2 that is the entry {3, 0}, which marks the site as
// open and is no step to build.
bool DataPlayer::IsWorkshopOpened() const {
    return userData().workshopBuildInfo.size() > std::size_t(WorkshopMaxInstallStep);
}

void DataPlayer::OnMachineBuilding(int machineId) {
    if (machineId == MachineSawmill2Id && !IsWorkshopUnlock()) UnlockWorkshopBuilding();
}

void DataPlayer::UnlockWorkshopBuilding() {
    userData().isWorkshopBuildingUnlock = true;
    FireSiteEvent<WorkshopUnlockEventArgs>(this);
    if (!GuideGroupIsFinish(kWorkshopGuideGroup)) FireSiteEvent<TriggerGuideEventArgs>(this, kWorkshopGuideGroup);
}

// The list starts at step 1 and grows by one, so its length is also the number of the newest step.
int DataPlayer::GetWorkshopBuildingStep() const {
    return int(userData().workshopBuildInfo.size());
}

std::pair<int, int> DataPlayer::GetNewestStepInfo() const {
    const auto& build = userData().workshopBuildInfo;
    return build.empty() ? std::pair{0, 0} : build.back();
}

// A step not reached yet reports 0 delivered beside its configured need. The need is looked up for
// whatever step is passed, so a number other than 1 or 2 throws instead of giving a zero pair.
std::pair<int, int> DataPlayer::GetStepInfo(int step) const {
    const auto& build = userData().workshopBuildInfo;
    int delivered = step >= 1 && std::size_t(step) <= build.size() ? build[std::size_t(step - 1)].second : 0;
    return {delivered, GetConfigNeedWoodCount(step)};
}

int DataPlayer::GetConfigNeedWoodCount(int step) const {
    if (step != 1 && step != 2) throw std::out_of_range(fmt::format("woodNeedKey is not exist, step = {0}", step));
    // Integer division drops the remainder: a configured 10 gives a need of 2. The cap on
    // deliveries, the step state and the completion check all go through this method, so they
    // agree on the same figure.
    return ConfigKeys::WorkshopConstructionWood(step).Get() / 4;
}

// Meant for a site still under construction. It subtracts the delivered wood from the need of the
// newest step, and that step must be 1 or 2.
int DataPlayer::GetBuildingNeedWoodCount() const {
    auto [step, wood] = GetNewestStepInfo();
    return GetConfigNeedWoodCount(step) - wood;
}

int DataPlayer::GetConfigBuildStepTime(int step) const {
    if (step != 1 && step != 2) throw std::out_of_range(fmt::format("buildStepTimeKey is not exist, step = {0}", step));
    return ConfigKeys::WorkshopConstructionTime(step).Get();
}

int DataPlayer::GetConfigBuildingSkipCD() const {
    return ConfigKeys::kWorkshopConstructionTimeSkipCooltime.Get();
}

// The tests run in order and each relies on the ones before. A step without an entry is hidden,
// then the stage lock applies, then missing wood, then the clock. The bounds test comes first
// because the list is indexed further down.
WorkshopStepState DataPlayer::GetWorkshopBuildStepState(int step) const {
    const auto& build = userData().workshopBuildInfo;
    // A negative step turns into a huge unsigned value and counts as absent; 0 would slip through
    // that comparison, so it is tested separately.
    if (build.size() < std::size_t(step) || step < 1) return WorkshopStepState::Hide;
    if (!GetWorkshopBuildStepUnlockState(step)) return WorkshopStepState::Lock;
    if (build[std::size_t(step - 1)].second < GetConfigNeedWoodCount(step)) return WorkshopStepState::WaitCondition;
    std::int64_t end = GetUserDataEventTicks(GetBuildEndEventKey(step), 0);
    // Enough wood alone does not start the work. Until BeginBuildWorkshopStep has saved an end
    // time, the step goes on waiting.
    if (end == 0) return WorkshopStepState::WaitCondition;
    if (PlayerTime::NowTicks() < end) return WorkshopStepState::Building;
    // Once the time is up, a later entry shows that CompleteWorkshopStep has run for this step.
    // Without one the step is built but still has to be completed: with one entry in the list step
    // 1 is BuildingEnd, with two it is Completed.
    return std::size_t(step) < build.size() ? WorkshopStepState::Completed : WorkshopStepState::BuildingEnd;
}

bool DataPlayer::GetWorkshopBuildStepUnlockState(int step) const {
    switch (step) {
        case 1:
            return true;
        case 2:
            return userData().stageId > 1;
        default:
            engine::Log::Error("xxx");
            return true;
    }
}

std::string DataPlayer::GetWorkshopBuildStepUnlockDesc(int step) const {
    switch (step) {
        case 1: {
            const auto* machines = FindData<DataMachine>();
            const auto* machine = machines ? machines->GetMachineData(MachineSawmill2Id) : nullptr;
            return LocalisedFormat("UIBuildingStep1_lockDesc", machine ? machine->Row().Name : "???");
        }
        case 2: {
            const auto* stages = FindData<DataStageTable>();
            // Stage 2 matches the test in GetWorkshopBuildStepUnlockState, where step 2 opens once
            // stageId is above 1. If one changes, the text and the lock must change together.
            const auto* stage = stages ? stages->GetStageTableData(2) : nullptr;
            if (!stage) return LocalisedFormat("UIBuildingStep2_lockDesc", "???");
            return LocalisedFormat("UIBuildingStep2_lockDesc", stage->Row().Name);
        }
        default:
            engine::Log::Error("xxxx");
            return {};
    }
}

// Adds to the newest step and stops at its need, so surplus wood is not carried over. With a need
// of 10 and 8 delivered, a value of 5 stores 10, while the event still reports 5. The timer is not
// started here.
void DataPlayer::AddBuildWorkshopStepMaterials(int value) {
    auto& build = userData().workshopBuildInfo;
    if (build.empty()) build.emplace_back(1, 0);
    // Bound by reference, so assigning to wood changes the saved entry.
    auto& [step, wood] = build.back();
    wood = std::min(GetConfigNeedWoodCount(step), PlayerServices::SumInt32(wood, value));
    FireSiteEvent<WorkshopAddMaterialEventArgs>(this, 0, value);
}

// Saves the moment the step ends rather than a countdown, so time away from the game counts too.
// The delivered wood is not checked here; GetWorkshopBuildStepState looks at it before the clock.
void DataPlayer::BeginBuildWorkshopStep(int step) {
    std::int64_t seconds = GetConfigBuildStepTime(step);
    SaveUserDataEventTicks(GetBuildEndEventKey(step), PlayerTime::NowTicks() + seconds * PlayerTime::kTicksPerSecond);
    FireSiteEvent<WorkshopBuildingRefreshEventArgs>(this);
}

std::string DataPlayer::GetBuildEndEventKey(int step) const {
    return fmt::format("workshop_buildStep_{0}_buildingEnd_ticks_key", step);
}

// Moves the saved end earlier instead of touching the clock: with 600 seconds left and a skip of
// 300, 300 remain. It expects BeginBuildWorkshopStep to have saved an end for the step. The
// cooldown key takes no step number, so one cooldown serves both steps.
void DataPlayer::SkipBuildingTime(int step) {
    std::string key = GetBuildEndEventKey(step);
    std::int64_t skip = std::int64_t(GetConfigBuildingSkipTime()) * PlayerTime::kTicksPerSecond;
    SaveUserDataEventTicks(key, GetUserDataEventTicks(key, 0) - skip);
    std::int64_t cool = std::int64_t(GetConfigBuildingSkipCD()) * PlayerTime::kTicksPerSecond;
    SaveUserDataEventTicks(GetBuildAdCoolEndEventKey(), PlayerTime::NowTicks() + cool);
    FireSiteEvent<WorkshopBuildingRefreshEventArgs>(this);
}

// Checks only the wood, so the caller has to make sure the building time is over. An empty list
// yields step 0 and throws as well.
void DataPlayer::CompleteWorkshopStep() {
    // Copies, not references: appending below may move the list's storage, and step is still
    // needed for the event.
    auto [step, wood] = GetNewestStepInfo();
    if (wood < GetConfigNeedWoodCount(step))
        throw std::logic_error(
            fmt::format("install, but progress is not enough, step = {0}, progress = {1}", step, wood));
    userData().workshopBuildInfo.emplace_back(step + 1, 0);
    FireSiteEvent<MissionBuildWorkshopEventArgs>(this, step);
    FireSiteEvent<WorkshopBuildingRefreshEventArgs>(this);
}

void DataPlayer::OnWorkshopBtnClick() {
    auto* ui = GameEntry::UI();
    if (!ui) return;
    UIExtension::OpenUIForm(*ui, IsWorkshopOpened() ? EnumUIForm::UIWorkshopForm : EnumUIForm::UIWorkshopBuildingForm);
}

int DataPlayer::GetWorkshopStorageMatCount(int index) const {
    switch (index) {
        case 0:
            return userData().workshopSandingFish;
        case 1:
            return userData().nail;
        case 2:
            return userData().paint;
        default:
            engine::Log::Error("工坊没有设定 index = {0} 的材料", index);
            return 0;
    }
}

// Read from the manager skill each time and not saved, so the stock may stand above it; the
// fullness tests therefore use >= and not equality.
int DataPlayer::GetWorkshopStorageCapacity() const {
    return std::int32_t(GetManagerSkillPower(WorkshopStorageManangerSkillTypeId, -1));
}

bool DataPlayer::IsWorkshopStorageMatFull(int currencyId) const {
    switch (static_cast<EnumCurrencyType>(currencyId)) {
        case EnumCurrencyType::Nail:
            return userData().nail >= GetWorkshopStorageCapacity();
        case EnumCurrencyType::Paint:
            return userData().paint >= GetWorkshopStorageCapacity();
        default:
            engine::Log::Error("没有设定");
            return false;
    }
}

bool DataPlayer::IsWorkshopStorageAllFull() const {
    int capacity = GetWorkshopStorageCapacity();
    const auto& user = userData();
    return user.workshopSandingFish >= capacity && user.nail >= capacity && user.paint >= capacity;
}

// Takes all of the count or nothing: a bad index or too small a stock is logged and leaves the
// stock as it was.
void DataPlayer::CostWorkshopStorageMat(int index, int count) {
    if (index < 0 || index > 2) {
        engine::Log::Error("工坊没有设定 index = {0} 的材料", index);
        return;
    }
    if (GetWorkshopStorageMatCount(index) < count) {
        engine::Log::Error("材料不足消耗,index:{0}", index);
        return;
    }
    auto& user = userData();
    switch (index) {
        case 0:
            user.workshopSandingFish -= count;
            // Room in the stock again: the supply car is sent for more wood.
            if (user.workshopSandingFish < GetWorkshopStorageCapacity())
                CreateNoticeBoardProductOrders(ProductOrderType::Workshop);
            break;
        case 1:
            user.nail -= count;
            break;
        // The range test above leaves only index 2 for this branch.
        default:
            user.paint -= count;
            break;
    }
}

// The stock is not capped at the capacity here, so a caller that must respect it has to check the
// room beforehand.
void DataPlayer::AddWorkshopSandingFish(int units) {
    int before = userData().workshopSandingFish;
    const int after = PlayerServices::SumInt32(before, units);
    userData().workshopSandingFish = after;
    FireSiteEvent<PlayerWorkshopSandingFishChangeEventArgs>(this, units, before, after);
}

// The result has all three material keys, with 0 where nothing is needed, also when every step is
// done. Counts come from the order itself, not from current skills. With completedStep at 1, the
// counts of step 2 are returned.
engine::OrderedMap<int, int> DataPlayer::GetWorkshopOrderNowStepNeedCount(const WorkshopOrder& order) const {
    engine::OrderedMap<int, int> needs{{0, 0}, {1, 0}, {2, 0}};
    int step = order.completedStep + 1;
    if (step > Blueprint(order.configWorkshopOrderId).MaxStep()) return needs;
    auto counts = order.dicStep2dicMatId2MatCount.find(step);
    if (counts == order.dicStep2dicMatId2MatCount.end()) return needs;
    for (int m = 0; m < 3; ++m) {
        auto it = counts->second.find(m);
        if (it != counts->second.end()) needs[m] = it->second;
    }
    return needs;
}

// The pair holds the number of builds and the unlocked flag. Null means no entry; BlueprintInfo
// throws in that case.
const std::pair<int, bool>* DataPlayer::FindBlueprintInfo(int blueprintId) const {
    const auto& infos = userData().dicWorkshopBlueprintInfo;
    auto it = infos.find(blueprintId);
    return it == infos.end() ? nullptr : &it->second;
}

std::pair<int, bool>& DataPlayer::BlueprintInfo(int blueprintId) {
    auto& infos = userData().dicWorkshopBlueprintInfo;
    auto it = infos.find(blueprintId);
    if (it == infos.end()) throw std::out_of_range(fmt::format("Blueprint {} has no entry.", blueprintId));
    return it->second;
}

bool DataPlayer::IsBluePrintItemUnlock(int blueprintId) const {
    const auto* info = FindBlueprintInfo(blueprintId);
    return info && info->second;
}

int DataPlayer::GetBlueprintBuildCount(int blueprintId) const {
    const auto* info = FindBlueprintInfo(blueprintId);
    return info ? info->first : 0;
}

// Needs the price in cat coins and, unless NeedWorkshop is negative, enough builds of the
// prerequisite. The unlocked flag is not consulted, so true does not mean the blueprint is still
// locked.
bool DataPlayer::CanUnlockBlueprint(int blueprintId) const {
    const auto& blueprint = Blueprint(blueprintId);
    if (userData().catCoin < blueprint.UnlockJelly()) return false;
    if (blueprint.NeedWorkshop() < 0) return true;
    const auto* need = FindBlueprintInfo(blueprint.NeedWorkshop());
    if (!need) throw std::out_of_range(fmt::format("Blueprint {} has no entry.", blueprint.NeedWorkshop()));
    return need->first >= blueprint.NeedValue();
}

void DataPlayer::UnlockBlueprint(int blueprintId) {
    if (!CanUnlockBlueprint(blueprintId)) return;
    AddCatCoin(-Blueprint(blueprintId).UnlockJelly());
    // The entry must exist already, made by InitWorkshopBlueprintInfo, because the price has been
    // taken by now and a missing one throws.
    BlueprintInfo(blueprintId).second = true;
    FireSiteEvent<WorkshopBlueprintUnlockEventArgs>(this);
    if (!GetGoingWorkshopOrder()) CreateNoticeBoardWorkshopOrders();
}

void DataPlayer::InitWorkshopBlueprintInfo() {
    engine::Log::Info("【工坊蓝图】初始化蓝图信息");
    auto blueprints = Workshop().GetWorkshopOrderDatas();
    auto& infos = userData().dicWorkshopBlueprintInfo;
    // Equal sizes are taken to mean that each blueprint has its entry, so the loop runs only when
    // the table and the save differ in number.
    if (blueprints.size() == infos.size()) return;
    for (const auto* blueprint : blueprints) {
        // try_emplace leaves a saved entry alone; a new one starts with 0 builds and is open only
        // if NeedValue is negative.
        auto [entry, added] = infos.try_emplace(blueprint->Id(), 0, blueprint->NeedValue() < 0);
        if (blueprint->NeedValue() <= 0) continue;
        // A blueprint added to the table later comes free to a player already past its prerequisite.
        const auto* need = FindBlueprintInfo(blueprint->NeedWorkshop());
        if (!need) throw std::out_of_range(fmt::format("Blueprint {} has no entry.", blueprint->NeedWorkshop()));
        // Strictly more builds than required open it for free: with a NeedValue of 3, a count of 4
        // does, while exactly 3 only lets the player buy it. The || keeps an earlier unlock.
        entry->second.second = entry->second.second || need->first > blueprint->NeedValue();
    }
}

}  // namespace Varnok
