/*
 * Runs a production machine from the clips of its skeleton. OnShow ties the model to the stage
 * record, works out the playback speed and starts the looping sleep clip. From then on a finished
 * clip checks the storages to choose the next one, while named events inside the clips take a
 * good, pay coins and hand the good on. The stage record owns the held good; fish only points into
 * it and has to follow each change of that slot.
 */
#include "scene/EntityMachine.h"

#include <cmath>

#include "config/FishFarmRows.h"
#include "config/ProductionData.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/world/Node.h"
#include "engine/world/SortingGroup.h"
#include "framework/DataBase.h"
#include "framework/DataComponent.h"
#include "framework/GameEntry.h"
#include "framework/events/GoodsEvents.h"
#include "framework/events/MissionEvents.h"
#include "framework/events/SceneEvents.h"
#include "player/DataPlayer.h"
#include "player/StageData.h"
#include "player/UserData.h"
#include "scene/LevelControl.h"
#include "scene/LevelLogicNames.h"
#include "services/SoundExtension.h"

namespace Varnok {
namespace {

/// The storage rows of the game's storage table, or none outside a game.
std::vector<const DRStorage*> StorageRows() {
    std::vector<const DRStorage*> rows;
    DataComponent* data = GameEntry::Data();
    if (!data || !data->Has<DataStorage>()) return rows;
    for (const StorageData* storage : data->Get<DataStorage>().GetAllStorageData()) rows.push_back(&storage->Row());
    return rows;
}

/// The fish row of a kind; an unknown kind reads as an empty row.
const DRFish& FishRowOf(int fishId) {
    // Static, because the function returns a reference and the fallback row has to outlive the
    // call.
    static const DRFish none;
    const auto* table = DataBase::Table<DRFish>("Fish");
    const DRFish* row = table ? table->Get(fishId) : nullptr;
    return row ? *row : none;
}

}  // namespace

// Needs player_, as do InputHasGoods, OutputHasRoom and CycleValue; the animation handlers test it
// before they call them.
bool EntityMachine::InDoubleBuff() const {
    return player_->IsInAdCampaignDoubleBuff(player_->userData().modeType);
}

void EntityMachine::OnInit(const std::any& userData) {
    EntityLogicEx::OnInit(userData);
    sortingGroup = GetNode().Get<engine::SortingGroup>();
    // The model draws as one piece at its machine's order, whatever the parts of its skeleton.
    if (!sortingGroup) sortingGroup = &GetNode().Add<engine::SortingGroup>();
    // Only the first skeleton found is driven. With none, OnShow logs an error and leaves the
    // machine idle.
    std::vector<engine::SkeletonRenderer*> skeletons;
    GetNode().GetInChildren(skeletons, true);
    skeleton_ = skeletons.empty() ? nullptr : skeletons.front();
}

void EntityMachine::OnShow(const std::any& userData) {
    EntityLogicEx::OnShow(userData);
    auto* record = DataAs<EntityDataMachine>();
    player_ = Player();
    StageData* stage = player_ ? player_->StageData() : nullptr;
    // Returning here leaves the listeners unset and the events unsubscribed, and the null
    // machineBaseData keeps UpdateMachineSpeed from doing anything when the level resumes or
    // speeds up.
    if (!record || !stage || !skeleton_) {
        m_EntityData = record ? m_EntityData : nullptr;
        if (record)
            engine::Log::Error("Machine {} has no stage record or no skeleton; it stays idle.", record->machineId);
        machineBaseData = nullptr;
        return;
    }
    machineId = record->machineId;
    ishave = false;
    // Picks up a good left by an earlier showing. Put leaves its key behind with an empty pointer,
    // so ishave follows the pointer and not the presence of the key.
    auto held = stage->dicMachineHaveFish.find(machineId);
    fish = held != stage->dicMachineHaveFish.end() ? held->second.get() : nullptr;
    ishave = fish != nullptr;

    traits_ = MachineTraits::Of(machineId);
    machineColor = traits_->color;
    if (sortingGroup && traits_->sortingOrder) sortingGroup->order = *traits_->sortingOrder;
    if (traits_->fishId1) fishId1 = *traits_->fishId1;
    if (traits_->fishId2) fishId2 = *traits_->fishId2;

    MachineStorages storages = MachineStorages::Of(machineId, StorageRows());
    MachineCommodityf1 = storages.input;
    MachineCommodityf2 = storages.output;

    const engine::AnimationState& animation = skeleton_->State();
    std::string work = AnimationName(MachineStateEnum::work), over = AnimationName(MachineStateEnum::over);
    engine::Log::Info("Machine {} on skeleton {}: work-{} and over-{} play as {} and {}.", machineId,
                      animation.Data().name, MachineColorName(machineColor), MachineColorName(machineColor), work,
                      over);
    // One cycle is a work pass plus an over pass; the waiting clips do not count.
    // UpdateMachineSpeed divides this sum, so it has to run afterwards.
    machineAllDuration = animation.Duration(work) + animation.Duration(over);

    state = MachineStateEnum::None;
    // Without a saved entry the machine still plays its sleep clip, but the animation handlers and
    // MachineWakeUp return at once.
    auto saved = stage->dicMachine.find(machineId);
    machineBaseData = saved != stage->dicMachine.end() ? &saved->second : nullptr;
    UpdateMachineSpeed();
    catSkin = "mao_01";

    skeleton_->State().listeners.complete = Guard(std::function<void(engine::TrackEntry&)>(
        [this](engine::TrackEntry& entry) { OnCompleteSkeletonAnimationEvent(entry); }));
    skeleton_->State().listeners.event = Guard(std::function<void(engine::TrackEntry&, const engine::EventData&)>(
        [this](engine::TrackEntry& entry, const engine::EventData& e) { HandleSkeletonAnimationEvent(entry, e); }));
    Subscribe(this, &EntityMachine::MachineWakeUp);
    Subscribe(this, static_cast<void (EntityMachine::*)(engine::EventSender, UpdateMachineSpeedEventArgs&)>(
                        &EntityMachine::UpdateMachineSpeed));
    // Sleep loops, and the end of each loop checks the input again, so a machine can start without
    // a wake-up event.
    ChangedSkeletonAnimationState(MachineStateEnum::sleep, true);
}

void EntityMachine::OnHide(bool isShutdown, const std::any& userData) {
    // The skeleton is looked up once at init and kept between showings, so listeners left on it
    // would still be set while the instance waits for reuse.
    if (skeleton_) {
        skeleton_->State().listeners.complete = nullptr;
        skeleton_->State().listeners.event = nullptr;
    }
    EntityLogicEx::OnHide(isShutdown, userData);
    fish = nullptr;
    machineBaseData = nullptr;
}

// Asks the skeleton whether it has the coloured clip; a missing work clip becomes "work-rad". With
// no skeleton the coloured name is returned unchecked.
std::string EntityMachine::AnimationName(MachineStateEnum stateEnum) const {
    std::string name = std::string(MachineStateName(stateEnum)) + "-" + std::string(MachineColorName(machineColor));
    if (skeleton_ && !skeleton_->State().Data().FindAnimation(name))
        name = std::string(MachineStateName(stateEnum)) + "-rad";
    return name;
}

// Clips of 2 and 1 seconds with a progress of 6 give 3 / 6 = 0.5, and a booster value of 2 raises
// that to 1. A progress of zero or less keeps the former speed and avoids the division. Only the
// number changes here; the skeleton receives it at the next clip change, Resume or SpeedUp.
void EntityMachine::UpdateMachineSpeed() {
    if (!machineBaseData || machineBaseData->progress <= 0 || !player_) return;
    machineSpeed = machineAllDuration / machineBaseData->progress * float(player_->userData().speedUpValueByAdBooster);
}

void EntityMachine::UpdateMachineSpeed(engine::EventSender, UpdateMachineSpeedEventArgs& e) {
    if (e.machineId == machineId) UpdateMachineSpeed();
}

void EntityMachine::ChangedSkeletonAnimationState(MachineStateEnum stateEnum, bool isLoop) {
    state = stateEnum;
    if (!skeleton_) return;
    skeleton_->State().SetAnimation(0, AnimationName(stateEnum), isLoop, 0);
    skeleton_->State().SetTimeScale(machineSpeed);
}

MachineStateEnum EntityMachine::GetSkeletonAnimationState() const {
    const engine::TrackEntry* current = skeleton_ ? skeleton_->State().Current(0) : nullptr;
    return current ? MachineStateOfClip(current->Name()) : MachineStateEnum::None;
}

// Counts goods in the None state, the same filter Take uses when it removes one.
bool EntityMachine::InputHasGoods() const {
    return player_->GetCommdity(MachineCommodityf1, FishCommodityState::None) >= 1;
}

bool EntityMachine::OutputHasRoom() const {
    return player_->GetIsCanCommdity(MachineCommodityf2);
}

// Called when the input has goods. Machines that check the output first sleep on while it is full;
// the others start work and meet a full output at the end of that clip.
void EntityMachine::Decide() {
    if (MachineChecksOutputFirst(machineBaseData->id) && !OutputHasRoom())
        ChangedSkeletonAnimationState(MachineStateEnum::sleep, true);
    else
        ChangedSkeletonAnimationState(MachineStateEnum::work, false);
}

// The clip that ended selects the next: sleep waits for input, work leads to over or, with a full
// output, to worksleep, and over leads back to work or sleep. Both waiting clips loop, so each
// completed loop is another check.
void EntityMachine::OnCompleteSkeletonAnimationEvent(engine::TrackEntry& trackEntry) {
    if (!machineBaseData || !player_) return;
    state = MachineStateOfClip(trackEntry.Name());
    switch (state) {
        case MachineStateEnum::sleep:
            if (InputHasGoods()) Decide();
            break;
        case MachineStateEnum::work:
            if (OutputHasRoom())
                ChangedSkeletonAnimationState(MachineStateEnum::over, false);
            else
                ChangedSkeletonAnimationState(MachineStateEnum::worksleep, true);
            break;
        case MachineStateEnum::worksleep:
            if (OutputHasRoom()) ChangedSkeletonAnimationState(MachineStateEnum::over, false);
            break;
        case MachineStateEnum::over:
            if (!InputHasGoods())
                ChangedSkeletonAnimationState(MachineStateEnum::sleep, true);
            else
                Decide();
            break;
        default:
            break;
    }
}

void EntityMachine::MachineWakeUp(engine::EventSender, MachineWakeUpEventArgs& e) {
    if (!machineBaseData || !LevelRunning()) return;
    // Starts at once instead of at the end of the sleep loop. In other states a pass is under way
    // or waiting for room, and playing work again would cut it off.
    if (e.storageId == MachineCommodityf1 && state == MachineStateEnum::sleep)
        ChangedSkeletonAnimationState(MachineStateEnum::work, false);
}

void EntityMachine::HandleSkeletonAnimationEvent(engine::TrackEntry&, const engine::EventData& e) {
    if (!machineBaseData || !player_) return;
    if (e.name == "take")
        Take();
    else if (e.name == "chengpin")
        Chengpin();
    else if (e.name == "put")
        Put();
    else if (e.name == "product")
        Product();
    else if (e.name == "daizi")
        Daizi();
    else
        engine::Log::Info("未知事件触发了：{}", e.name);
}

// The assignment destroys a good still in the slot, so earlier copies of fish must not be used
// afterwards. An empty good leaves an empty slot and a null fish.
void EntityMachine::SetHeldGood(std::unique_ptr<FishCommodityData> good) {
    StageData* stage = player_->StageData();
    if (!stage) return;
    auto& slot = stage->dicMachineHaveFish[machineId];
    slot = std::move(good);
    fish = slot.get();
}

void EntityMachine::Take() {
    // A good restored by OnShow has ishave set, so the resumed pass does not draw a second one
    // from the input.
    if (!ishave) {
        // With nothing in the input and nothing held the pass has no good; it stays empty-handed.
        auto taken = player_->RemoveCommodity(MachineCommodityf1, FishCommodityState::None, 1);
        if (!taken.empty()) SetHeldGood(std::move(taken.front()));
        ishave = fish != nullptr;
    }
    if (fish) DressWorker();
}

void EntityMachine::DressWorker() {
    engine::Skeleton& skeleton = skeleton_->GetSkeleton();
    const engine::SkeletonData& data = skeleton_->State().Data();
    // SetSkin takes a single skin, so the cat's and the fish's parts are merged first.
    engine::Skin combined("combinedSkin");
    AddSkinToCombinedSkin(data, combined, "mao/" + catSkin);
    AddSkinToCombinedSkin(data, combined, "yu/" + FishRowOf(fish->fishId).Icon);
    skeleton.SetSkin(std::move(combined));
}

void EntityMachine::AddSkinToCombinedSkin(const engine::SkeletonData& skeleton, engine::Skin& combinedSkin,
                                          const std::string& skinName) {
    if (const engine::Skin* skin = skeleton.FindSkin(skinName))
        combinedSkin.AddSkin(*skin);
    else
        engine::Log::Error("未找到皮肤：{}", skinName);
}

BIorF EntityMachine::IntegerPart(const BIorF& value) {
    // An overflowed or non-finite value keeps its big integer; others are cut toward zero, so 12.9
    // pays 12.
    if (value.Overflowed() || !std::isfinite(value.f)) return BIorF(value.bi);
    return BIorF(std::trunc(value.f));
}

// A revenue of 100 with fish powers 1.5 and 2 gives 300, or 600 during the double buff. A fishId2
// of 0 means there is no second factor.
BIorF EntityMachine::CycleValue() const {
    BIorF value = machineBaseData->revenue * BIorF(player_->GetFishSkillPower(fishId1));
    if (fishId2 != 0) value = value * BIorF(player_->GetFishSkillPower(fishId2));
    if (InDoubleBuff()) value = value * BIorF(2.0f);
    return value;
}

void EntityMachine::Chengpin() {
    if (!fish) return;
    BIorF value = CycleValue();
    player_->AddCoin(IntegerPart(value).bi, true);
    if (engine::SoundService* sound = GameEntry::Sound())
        SoundExtension::PlaySound(*sound, EnumSound::effect_getcoin_scene, &GetNode());
    if (engine::EventService* events = GameEntry::Event())
        events->Fire(this, DroppedCoinsEventArgs::Create(
                               EneityDataDroppedCoins::Create(IntegerPart(value).bi, GetNode().WorldPosition())));
    // Put and Product report this state as the thing produced, so the clip has to raise this event
    // before theirs for the new state to count.
    if (traits_ && traits_->product) fish->state = *traits_->product;

    LogDesignerFactors();
}

void EntityMachine::LogDesignerFactors() const {
    float power1 = player_->GetFishSkillPower(fishId1);
    if (power1 != 1) engine::Log::Info("给策划看： 机器产出受鱼种升级影响的加成 ： {}", power1);
    if (fishId2 != 0) {
        float power2 = player_->GetFishSkillPower(fishId2);
        if (power2 != 1) engine::Log::Info("给策划看： 机器产出受（生产线）鱼种升级影响的加成 ： {}", power2);
    }
    if (InDoubleBuff()) engine::Log::Info("给策划看： 机器产出受双倍广告影响的加成 ： 2倍");
    // These factors are already inside the saved revenue; they are shown, not applied again.
    engine::Log::Info("给策划看： 机器产出受自身经理影响的加成 ： {}", player_->GetManagerSkillPower(1, machineId).f);
    engine::Log::Info("给策划看： 机器产出受全体机器 1号技能经理影响的加成 ： {}",
                      player_->GetManagerSkillPower(1, -1).f);
    engine::Log::Info("给策划看： 机器产出受全体机器 16号技能经理影响的加成 ： {}",
                      player_->GetManagerSkillPower(16, -1).f);
    DataComponent* data = GameEntry::Data();
    int stageId = player_->userData().stageId;
    if (data && stageId != 1 && data->Has<DataStageTable>()) {
        int multiple = 0;
        // The multiples are added: 2, 3 and 5 for stages 2 to 4 are logged as 10. Missing rows are
        // skipped.
        for (int id = 2; id <= stageId; ++id)
            if (const StageTableData* row = data->Get<DataStageTable>().GetStageTableData(id))
                multiple += row->Row().RevenueMultiple;
        engine::Log::Info("给策划看： 机器产出受Stage影响的加成 ： {}", multiple);
    }
    if (data && data->Has<DataMachineMultiple>()) {
        // These rows hold thousandths and are multiplied: 1500 and 2000 give 1.5 * 2 = 3.
        float multiple = 1;
        for (const MachineMultipleData* row :
             data->Get<DataMachineMultiple>().GetUpToLevel(machineId, machineBaseData->level))
            multiple *= float(row->Row().RevenueMultiple) / 1000;
        engine::Log::Info("给策划看： 机器产出受自身收入进阶影响的加成 ： {}", multiple);
    }
    engine::Log::Info("给策划看： 机器收入打点结束，机器id ： {}  <<<<<<<<<<<<<<<<<<<<<<<<<<<<<", machineId);
}

void EntityMachine::Put() {
    if (!fish) return;
    StageData* stage = player_->StageData();
    // Read before the move below, which gives the good away and ends the use of fish.
    int product = int(fish->state);
    player_->AddCommodity(1, MachineCommodityf2, std::move(stage->dicMachineHaveFish[machineId]));
    if (engine::EventService* events = GameEntry::Event())
        events->Fire(this, MissionProduceEventArgs::Create(product, 1));
    ishave = false;
    fish = nullptr;
    stage->dicMachineHaveFish[machineId] = nullptr;

    UserData& record = player_->userData();
    if (machineId == 201 && record.machine201FirstPut && player_->openGuide) {
        // The show record is looked up when the timer fires, not captured now.
        DelayedCall(0.5f, [this] {
            auto* record = dynamic_cast<EntityDataMachine*>(m_EntityData);
            LevelControl* level = record ? record->levelControl : nullptr;
            if (!level) return;
            level->ShowEntity(
                EnumEntity::EntityCreatMachine, LevelLogic::EntityCreatMachine,
                [](engine::EntityLogic&) {
                    // Cleared only once the entity has been shown, so a show that fails leaves the
                    // flag set for a later Put.
                    if (DataPlayer* player = Player()) player->userData().machine201FirstPut = false;
                },
                EntityDataMachineUp::Create(level, 1005, true));
        });
    }
}

void EntityMachine::Product() {
    if (!fish) return;
    StageData* stage = player_->StageData();
    int product = int(fish->state);
    // The copy has to be made before the original moves to the output storage.
    auto copy = std::make_unique<FishCommodityData>();
    copy->fishId = fish->fishId;
    copy->state = fish->state;
    player_->AddCommodity(1, MachineCommodityf2, std::move(stage->dicMachineHaveFish[machineId]));
    if (engine::EventService* events = GameEntry::Event())
        events->Fire(this, MissionProduceEventArgs::Create(product, 1));
    ishave = false;
    // The original keeps its id in the storage, so the copy needs one of its own.
    copy->id = UniqueIDManager::GetNextID(stage->usedIDs);
    // This sets fish while ishave stays false, so the next Take still asks the input and replaces
    // the copy if it gets a good.
    SetHeldGood(std::move(copy));
}

void EntityMachine::Daizi() {
    if (!fish) return;
    engine::Skeleton& skeleton = skeleton_->GetSkeleton();
    // Skeletons without this slot are left as they are. A fish of grade 3 gets "caidai/caidai3".
    if (skeleton.FindSlot("caidai") < 0) return;
    skeleton.SetAttachment("caidai", "caidai/caidai" + std::to_string(FishRowOf(fish->fishId).Grade));
}

void EntityMachine::Pause() {
    IsPause = true;
    // Stopping the clips also stops their events and completions, which holds the whole
    // production.
    if (skeleton_) skeleton_->State().SetTimeScale(0);
}

void EntityMachine::Resume() {
    IsPause = false;
    // Worked out again because the booster or the saved progress may have changed during the
    // pause.
    UpdateMachineSpeed();
    if (skeleton_) skeleton_->State().SetTimeScale(machineSpeed);
}

void EntityMachine::SpeedUp() {
    UpdateMachineSpeed();
    if (skeleton_) skeleton_->State().SetTimeScale(machineSpeed);
}

}  // namespace Varnok
