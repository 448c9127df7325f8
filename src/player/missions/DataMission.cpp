/*
 * Turns gameplay events into mission progress, pays out finished missions and words their
 * descriptions. Table rows give the rules, while the progress itself lives in the player record's
 * allMissions, to which this module keeps raw pointers. InitAfterLoadDataPlayer must run after the
 * tables and the player record are loaded; it reconciles the records with the table, subscribes
 * the handlers and fills a limited list of missions under way. The handlers then pass their event
 * to Handle1 as a target, a value and a mode, and it picks the records to update and announces the
 * change. CompleteMission closes the loop by paying the reward, refilling the list and firing a
 * refresh.
 */
#include "player/missions/DataMission.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "config/ConfigKeys.h"
#include "config/ProductionData.h"
#include "engine/core/Log.h"
#include "engine/services/Localization.h"
#include "framework/DataComponent.h"
#include "framework/IntStringUtility.h"
#include "player/DataPlayer.h"
#include "player/PlayerScene.h"
#include "player/PlayerServices.h"
#include "services/ItemResourceData.h"

namespace Varnok {

VARNOK_DATA_MODULE(DataMission);

namespace {

// Texts in the player's language when the game gives a source for them, else from the
// dictionary; for the descriptions and the names in them.
class DictionaryCatalog : public IRewardCatalog {
public:
    // With neither a text source nor a dictionary the key itself is returned, so a caller gets
    // some text even before localisation is up.
    std::string Text(const std::string& key) const override {
        if (const auto& source = DataMission::TextSource()) return source(key);
        auto* dictionary = GameEntry::Localization();
        return dictionary ? dictionary->Get(key) : key;
    }
    // This and the four lookups below find nothing, since only Text is needed to name an item. Do
    // not use this catalog where reward contents must be resolved.
    std::vector<const DRRandomBoxRatio*> BoxEntries(int) const override { return {}; }
    const ManagerCardData* ManagerCard(int) const override { return nullptr; }
    const DRFish* Fish(int) const override { return nullptr; }
    const DRPackage* Package(int) const override { return nullptr; }
    const MachineData* Machine(int) const override { return nullptr; }
};

// The catalog has no state, so a temporary per call is enough, and the text source is asked afresh
// each time.
std::string Localised(const std::string& key) {
    return DictionaryCatalog().Text(key);
}

// Gives an empty name when the machine module or the row is missing, so a description can still be
// formatted around it.
std::string MachineName(int machineId) {
    const auto* machines = PlayerServices::Module<DataMachine>();
    const auto* row = machines ? machines->GetMachineData(machineId) : nullptr;
    return row ? Localised(row->Row().Name) : std::string();
}

// Goods states are named by one text whose pieces, joined by "|", stand for states 1, 2, ...
std::string GoodsStateName(int state) {
    // With the text "Raw|Dried", state 1 gives "Raw", state 2 gives "Dried", and 0 or 3 gives an
    // empty string.
    auto pieces = SplitBars(Localised(ConfigKeys::kFishMaterialName.Get(PlayerServices::Config())));
    // The test for state >= 1 has to come first: a negative state cast to std::size_t would become
    // a huge number, and state 0 would index before the first piece.
    return state >= 1 && std::size_t(state) <= pieces.size() ? pieces[std::size_t(state - 1)] : std::string();
}

// Keys the map by the event class's own id, which Handle1 later looks up with the id the event
// carries.
template <class E>
void Map(std::unordered_map<std::int32_t, int>& map, MissionType type) {
    map[E::EventId()] = static_cast<int>(type);
}

}  // namespace

// Splits the reward text into type, id and count, so "3_12_50" becomes {3, 12, 50}. The list
// starts with one empty piece so that back() is valid from the first character on.
MissionData::MissionData(const DRMission& row) : RowData(row) {
    std::vector<std::string> pieces(1);
    for (char c : row.Reward) {
        if (c == '_') {
            pieces.emplace_back();
        } else {
            pieces.back() += c;
        }
    }
    // Text without an underscore gives one piece and "3_12_50_" gives four, the last one empty;
    // both throw, which also ends the OnLoad that is building the row.
    if (pieces.size() != 3) throw std::runtime_error("mission reward split count is not 3");
    for (std::size_t i = 0; i < 3; ++i) rewards_[i] = engine::TextColumns::ParseInt(pieces[i]);
}

// Ties each event id to one mission type. The map only classifies events; an event reaches Handle1
// through a handler subscribed in SubscribeAll, so a new kind of mission needs an entry in both.
DataMission::DataMission() {
    using T = MissionType;
    Map<MissionMachineLvUpEventArgs>(eventId2MissionType_, T::LevelUp);
    Map<MissionMachineUnlockEventArgs>(eventId2MissionType_, T::Unlock);
    Map<MissionPurchaseForestEventArgs>(eventId2MissionType_, T::ForestBuy);
    Map<MissionProduceEventArgs>(eventId2MissionType_, T::Produce);
    Map<MissionHarvestEventArgs>(eventId2MissionType_, T::TreeHarvest);
    Map<MissionSowEventArgs>(eventId2MissionType_, T::TreePlant);
    Map<MissionCollectEventArgs>(eventId2MissionType_, T::CollectionItem);
    Map<MissionEarnCoinEventArgs>(eventId2MissionType_, T::EarnCash);
    Map<MissionHireManagerEventArgs>(eventId2MissionType_, T::ManagerEmployment);
    Map<MissionOpenCrateEventArgs>(eventId2MissionType_, T::OpenBox);
    Map<MissionNormalOrderCompleteEventArgs>(eventId2MissionType_, T::Order);
    Map<MissionHireWorkerEventArgs>(eventId2MissionType_, T::WorkerEmployment);
    Map<MissionBuildWorkshopEventArgs>(eventId2MissionType_, T::Workshop);
    Map<MissionWorkshopOrderCompleteEventArgs>(eventId2MissionType_, T::WorkshopOrder);
    Map<MissionEnterStageEventArgs>(eventId2MissionType_, T::Sawmill);
    Map<MissionMachineSpeedLvUpEventArgs>(eventId2MissionType_, T::Optimize);
    Map<MissionMachinePromoteEventArgs>(eventId2MissionType_, T::Promotion);
    Map<MissionCollectCardEventArgs>(eventId2MissionType_, T::CollectCard);
    Map<MissionCollectFishCoinEventArgs>(eventId2MissionType_, T::CollectFish);
}

// The names requested here must match those OnLoad asks for, or OnLoad throws.
void DataMission::OnPreload() {
    LoadDataTable("Mission");
    LoadDataTable("MissionType");
}

// Both tables are looked up before anything is cleared, so a missing table throws with the earlier
// rows still in place.
void DataMission::OnLoad() {
    const auto* missions = Table<DRMission>("Mission");
    if (!missions) throw std::runtime_error("Can not get data table mission");
    const auto* types = Table<DRMissionType>("MissionType");
    if (!types) throw std::runtime_error("Can not get data table missionType");
    // The rows are owned by these containers, so MissionData pointers handed out earlier must not
    // be used after a reload.
    dicMissionData_.Clear();
    dicMissionTypeData_.Clear();
    for (const auto& row : missions->Rows()) dicMissionData_.Add(row->Id, std::make_unique<MissionData>(*row));
    for (const auto& row : types->Rows()) dicMissionTypeData_.Add(row->Id, std::make_unique<MissionTypeData>(*row));
    // Set last, so a first load that throws halfway leaves GetMissionData answering with null.
    loaded_ = true;
}

// Null means either that the tables are not loaded, which is logged, or that the id has no row,
// which is not. Callers have to check.
const MissionData* DataMission::GetMissionData(int missionId) const {
    if (!loaded_) {
        engine::Log::Error("do not have missionData, missionId = {0}", missionId);
        return nullptr;
    }
    return dicMissionData_.Find(missionId);
}

// Returns a reference and so has no way to say "not found"; an unknown type throws. Handle1 relies
// on this, so a type that has an event mapping but no MissionType row throws out of the event
// handler.
const MissionTypeData& DataMission::GetMissionTypeData(int missionTypeId) const {
    const auto* type = dicMissionTypeData_.Find(missionTypeId);
    if (!type) throw std::out_of_range(fmt::format("do not have missionTypeData, missionTypeId = {0}", missionTypeId));
    return *type;
}

// Searches the index built by InitAfterLoadDataPlayer, so before that call every id gives null.
// The record belongs to the player record, not to the caller.
MissionRecordUnit* DataMission::GetMissionRecordUnit(int missionId) const {
    auto it = dicId2MissionRecordUnit_.find(missionId);
    return it == dicId2MissionRecordUnit_.end() ? nullptr : it->second;
}

// An unknown mission reads as not received, the same as an open one.
bool DataMission::IsMissionRewardReceived(int missionId) const {
    const auto* record = GetMissionRecordUnit(missionId);
    return record && record->isRewardReceived;
}

// Builds the full set of records only when the list is empty, then brings whatever is in the list
// into line with the table. It needs dataPlayer_ to be set already.
void DataMission::TryCreateAllMission() {
    auto& all = dataPlayer_->userData().allMissions;
    // Machine levels start at 1, so a level mission starts with that much done.
    auto startingProgress = [](int type) {
        // Level events carry the level reached rather than a step: a machine at level 1 has sent
        // no event yet, but a mission for level 5 should already read 1 of 5.
        return type == int(MissionType::LevelUp) || type == int(MissionType::Optimize) ? 1 : 0;
    };
    if (all.empty()) {
        std::vector<const MissionData*> rows = dicMissionData_.All();
        // The order of this list decides which missions are offered first and which one moves up
        // after a claim, so the records are created by ascending id.
        std::sort(rows.begin(), rows.end(), [](const auto* a, const auto* b) { return a->Id() < b->Id(); });
        for (const auto* row : rows) {
            auto record = std::make_unique<MissionRecordUnit>();
            record->missionId = row->Id();
            record->missionType = row->Type();
            record->targetId = row->TargetId();
            record->targetValue = row->TargetValue();
            record->progressValue = startingProgress(row->Type());
            all.push_back(std::move(record));
        }
    }
    // Targets follow the table; records whose row is gone are dropped. An open mission whose row now
    // asks for something of another kind starts over as that kind: the old progress counted
    // something else.
    std::erase_if(all, [this, &startingProgress](const std::unique_ptr<MissionRecordUnit>& record) {
        // Loading can leave null entries in the list. Dropping them here is what lets the later
        // loops use each record without a check.
        if (!record) return true;
        const auto* row = dicMissionData_.Find(record->missionId);
        if (!row) return true;
        if (record->missionType != row->Type()) {
            record->missionType = row->Type();
            if (!record->isRewardReceived) record->progressValue = startingProgress(row->Type());
        }
        // Progress is not recalculated when the target changes: a record at 8 of 10 whose row now
        // asks for 5 counts as finished at once.
        record->targetValue = row->TargetValue();
        record->targetId = row->TargetId();
        return false;
    });
}

// The order matters. TryCreateAllMission may add and erase records, so the raw pointers are
// collected only after it; the containers are cleared first so that no pointer from an earlier
// player record survives.
void DataMission::InitAfterLoadDataPlayer(IPlayerScene* scene) {
    dataPlayer_ = &GameEntry::Data()->Get<DataPlayer>();
    levelControl_ = scene;
    TryCreateAllMission();
    SubscribeAll();
    goingMissionList_.clear();
    dicCumulativeMissions_.clear();
    dicId2MissionRecordUnit_.clear();
    for (const auto& record : dataPlayer_->userData().allMissions) {
        dicId2MissionRecordUnit_[record->missionId] = record.get();
        if (record->isRewardReceived) continue;
        // Only the first unclaimed records, up to the limit, are under way.
        if (int(goingMissionList_.size()) < MaxGoingMissionCountAtOneTime) goingMissionList_.push_back(record.get());
        // Every unclaimed record goes in, even one beyond the limit and whatever its type, so a
        // mission of a cumulative type gathers progress before it is offered. Handle1 decides by
        // type whether the list is used.
        dicCumulativeMissions_[record->missionType].push_back(record.get());
    }
    // Writes out every description once per level start, under a heading that says the list is
    // meant for planners. Each record therefore passes through GetMissionDesc here.
    engine::Log::Info("-----任务描述按id顺序输出(给策划看)------");
    for (const auto& record : dataPlayer_->userData().allMissions)
        engine::Log::Info("id : {0}, 描述：{1}", record->missionId, GetMissionDesc(record->missionId));
    engine::Log::Info("-----任务描述结束------");
}

void DataMission::SubscribeAll() {
    // A level start without a release in between keeps one subscription per event.
    UnSubscribeAllMissionEvent();
    // Remembers the exact id and handler pair, because UnSubscribeAllMissionEvent hands the same
    // pairs back to remove them. Subscribing a mission handler without this helper would leave it
    // behind.
    auto add = [this](std::int32_t id, const engine::EventHandler& handler) {
        Subscribe(id, handler);
        subscriptions_.emplace_back(id, handler);
    };
    add(MissionMachineLvUpEventArgs::EventId(), {this, &DataMission::HandleMissionMachineLvUpEvent});
    add(MissionMachineUnlockEventArgs::EventId(), {this, &DataMission::HandleMissionMachineUnlockEvent});
    add(MissionPurchaseForestEventArgs::EventId(), {this, &DataMission::HandleMissionPurchaseForestEvent});
    add(MissionProduceEventArgs::EventId(), {this, &DataMission::HandleMissionProduceEvent});
    add(MissionHarvestEventArgs::EventId(), {this, &DataMission::HandleMissionHarvestEvent});
    add(MissionSowEventArgs::EventId(), {this, &DataMission::HandleMissionSowEvent});
    add(MissionCollectEventArgs::EventId(), {this, &DataMission::HandleMissionCollectEvent});
    add(MissionEarnCoinEventArgs::EventId(), {this, &DataMission::HandleMissionEarnCoinEvent});
    add(MissionHireManagerEventArgs::EventId(), {this, &DataMission::HandleMissionHireManagerEvent});
    add(MissionOpenCrateEventArgs::EventId(), {this, &DataMission::HandleMissionOpenCrateEvent});
    add(MissionNormalOrderCompleteEventArgs::EventId(), {this, &DataMission::HandleMissionNormOrderCompleteEvent});
    add(MissionHireWorkerEventArgs::EventId(), {this, &DataMission::HandleMissionHireWorkerEvent});
    add(MissionBuildWorkshopEventArgs::EventId(), {this, &DataMission::HandleMissionBuildWorkshopEvent});
    add(MissionWorkshopOrderCompleteEventArgs::EventId(),
        {this, &DataMission::HandleMissionWorkshopOrderCompleteEvent});
    add(MissionEnterStageEventArgs::EventId(), {this, &DataMission::HandleMissionEnterStageEvent});
    add(MissionMachineSpeedLvUpEventArgs::EventId(), {this, &DataMission::HandleMissionMachineSpeedLvUpEvent});
    add(MissionMachinePromoteEventArgs::EventId(), {this, &DataMission::HandleMissionMachinePromoteEvent});
}

// Clearing the list afterwards makes a second call do nothing, so SubscribeAll can call this
// unconditionally.
void DataMission::UnSubscribeAllMissionEvent() {
    for (const auto& [id, handler] : subscriptions_) UnSubscribe(id, handler);
    subscriptions_.clear();
}

// Progress is capped at the target: at 8 of 10, adding 5 gives 10 and not 13. Any mode other than
// Add replaces the old progress, even with a lower value, so Override suits events that report a
// state reached.
void DataMission::Update(MissionRecordUnit& record, const engine::BigInt& value, MissionValueRefreshType mode) {
    engine::BigInt next = mode == MissionValueRefreshType::Add ? record.progressValue + value : value;
    record.progressValue = std::min(next, record.targetValue);
}

// Common path of the handlers. Cumulative types are updated across all their unclaimed records,
// other types only among the missions under way; in both cases a refresh is fired only for those
// under way.
void DataMission::Handle1(std::int32_t eventId, int eventTargetId, const engine::BigInt& value,
                          MissionValueRefreshType mode) {
    // Rejects an unknown mode before any record is touched, since Update would treat it as
    // Override.
    if (mode != MissionValueRefreshType::Add && mode != MissionValueRefreshType::Override) {
        engine::Log::Error("xx");
        return;
    }
    auto typeIt = eventId2MissionType_.find(eventId);
    if (typeIt == eventId2MissionType_.end()) return;
    int type = typeIt->second;
    bool cumulative = GetMissionTypeData(type).IsCumulative();
    if (cumulative) {
        // For a type without open missions the lookup creates an empty list, and the loop does
        // nothing.
        for (auto* record : dicCumulativeMissions_[type]) {
            // CompleteMission does not remove records from this list, so claimed ones have to be
            // skipped here until the next InitAfterLoadDataPlayer rebuilds it.
            if (record->isRewardReceived || record->progressValue >= record->targetValue) continue;
            if (record->targetId == eventTargetId) Update(*record, value, mode);
        }
    }
    for (auto* record : goingMissionList_) {
        // Targets must match exactly. Events without a target of their own are sent with -1, so
        // the rows of those missions need -1 as their target id to receive progress.
        if (record->missionType != type || record->isRewardReceived || record->targetId != eventTargetId) continue;
        // Cumulative records were already updated in the loop above; updating them again would
        // count the event twice, turning 3 fish into 6.
        if (!cumulative) Update(*record, value, mode);
        // Fired for each matching record, including one already at its target, whose progress
        // stays the same.
        PlayerServices::Fire(this, MissionRefreshEventArgs::Create(record->missionId));
    }
}

void DataMission::HandleMissionMachineLvUpEvent(engine::EventSender, MissionMachineLvUpEventArgs& e) {
    // The level itself is the progress: reaching level 7 sets a mission for level 10 to 7,
    // whatever events came before.
    Handle1(e.Id(), e.MachineId, e.MachineLv, MissionValueRefreshType::Override);
}
void DataMission::HandleMissionMachineUnlockEvent(engine::EventSender, MissionMachineUnlockEventArgs& e) {
    // Unlocking is a state, so a repeated event leaves progress at 1 instead of counting twice.
    Handle1(e.Id(), e.MachineId, 1, MissionValueRefreshType::Override);
}
void DataMission::HandleMissionPurchaseForestEvent(engine::EventSender, MissionPurchaseForestEventArgs& e) {
    Handle1(e.Id(), e.ForestId, 1, MissionValueRefreshType::Add);
}
void DataMission::HandleMissionProduceEvent(engine::EventSender, MissionProduceEventArgs& e) {
    Handle1(e.Id(), e.ProductId, e.ProductCount, MissionValueRefreshType::Add);
}
void DataMission::HandleMissionHarvestEvent(engine::EventSender, MissionHarvestEventArgs& e) {
    // Harvests count whatever the fish, hence the target -1.
    Handle1(e.Id(), -1, e.FishCount, MissionValueRefreshType::Add);
}
void DataMission::HandleMissionSowEvent(engine::EventSender, MissionSowEventArgs& e) {
    Handle1(e.Id(), -1, e.FishCount, MissionValueRefreshType::Add);
}
void DataMission::HandleMissionCollectEvent(engine::EventSender, MissionCollectEventArgs& e) {
    if (e.ItemCount.Sign() <= 0) return;  // spends pass through the currency path too
    Handle1(e.Id(), e.ItemId, e.ItemCount, MissionValueRefreshType::Add);
}
void DataMission::HandleMissionEarnCoinEvent(engine::EventSender, MissionEarnCoinEventArgs& e) {
    // The target is a fixed 1, so missions of this type need target id 1 in the table rather than
    // the -1 that other untargeted events use.
    Handle1(e.Id(), 1, e.CoinCount, MissionValueRefreshType::Add);
}
void DataMission::HandleMissionHireManagerEvent(engine::EventSender, MissionHireManagerEventArgs& e) {
    // Credits only missions whose target is exactly this level; FixMissinBug also counts cards
    // above it when the list is read.
    Handle1(e.Id(), e.ManagerLv, e.Count, MissionValueRefreshType::Add);
}
void DataMission::HandleMissionOpenCrateEvent(engine::EventSender, MissionOpenCrateEventArgs& e) {
    Handle1(e.Id(), -1, e.OpenCount, MissionValueRefreshType::Add);
}
void DataMission::HandleMissionNormOrderCompleteEvent(engine::EventSender, MissionNormalOrderCompleteEventArgs& e) {
    Handle1(e.Id(), -1, 1, MissionValueRefreshType::Add);
}
void DataMission::HandleMissionHireWorkerEvent(engine::EventSender, MissionHireWorkerEventArgs& e) {
    Handle1(e.Id(), -1, e.WorkerCount, MissionValueRefreshType::Add);
}
void DataMission::HandleMissionBuildWorkshopEvent(engine::EventSender, MissionBuildWorkshopEventArgs& e) {
    // The target is the construction step, and a finished step counts as 1 however often it is
    // reported.
    Handle1(e.Id(), e.StepId, 1, MissionValueRefreshType::Override);
}
void DataMission::HandleMissionWorkshopOrderCompleteEvent(engine::EventSender,
                                                          MissionWorkshopOrderCompleteEventArgs& e) {
    Handle1(e.Id(), -1, 1, MissionValueRefreshType::Add);
}
void DataMission::HandleMissionEnterStageEvent(engine::EventSender, MissionEnterStageEventArgs& e) {
    // The target is the stage, so entering the same stage again keeps progress at 1.
    Handle1(e.Id(), e.StageId, 1, MissionValueRefreshType::Override);
}
void DataMission::HandleMissionMachineSpeedLvUpEvent(engine::EventSender, MissionMachineSpeedLvUpEventArgs& e) {
    Handle1(e.Id(), e.MachineId, e.SpeedLv, MissionValueRefreshType::Override);
}
void DataMission::HandleMissionMachinePromoteEvent(engine::EventSender, MissionMachinePromoteEventArgs& e) {
    Handle1(e.Id(), e.MachineId, e.PromoteLv, MissionValueRefreshType::Override);
}

// Raises manager missions to the number of cards the player holds at or above the target level.
// With target level 3 and cards at levels 1, 3 and 4 the count is 2, so progress 1 becomes 2 while
// progress 5 stays.
void DataMission::FixMissinBug() {
    if (!dataPlayer_) return;
    for (auto* record : goingMissionList_) {
        if (record->missionType != int(MissionType::ManagerEmployment)) continue;
        int count = 0;
        for (const auto& [id, card] : dataPlayer_->userData().dicManagerCards)
            if (card.level >= record->targetId) ++count;
        // Only ever raises, so hires counted by events are kept. The count is not capped at the
        // target, which is why completion is tested with >= and not with ==.
        if (engine::BigInt(count) > record->progressValue) record->progressValue = count;
    }
}

// Reading the list corrects manager missions first, so this getter changes saved progress. The
// reference is to the live list, which CompleteMission shrinks and refills; copy it before
// claiming missions inside a loop.
const std::vector<MissionRecordUnit*>& DataMission::GetGoingMissionList() {
    FixMissinBug();
    return goingMissionList_;
}

// Uses the stored progress as it stands; the card count for manager missions enters only when
// GetGoingMissionList runs.
int DataMission::GetFinishedMissionCount() const {
    return int(std::count_if(goingMissionList_.begin(), goingMissionList_.end(),
                             [](const auto* r) { return r->progressValue >= r->targetValue; }));
}

// Checks that the mission is open and finished, then pays, marks, refills, announces and handles
// the extras that follow a claim. An unknown id is ignored without a log entry.
void DataMission::CompleteMission(int missionId) {
    MissionRecordUnit* record = GetMissionRecordUnit(missionId);
    // A second click before the list is rebuilt finds the mission claimed and pays nothing.
    if (!record || record->isRewardReceived) return;
    if (record->progressValue < record->targetValue) {
        engine::Log::Error("条件不满足，不能完成任务，progress : {0}, targetValue : {1}",
                           record->progressValue.ToString(), record->targetValue.ToString());
        return;
    }
    // If the row is missing the mission is still marked as claimed, only without a reward.
    if (const auto* row = dicMissionData_.Find(missionId)) GetMissionReward(*row);
    record->isRewardReceived = true;
    // The record leaves the list but stays in allMissions, where its flag keeps it from being
    // offered again.
    std::erase(goingMissionList_, record);
    // Fills the free place with the first unclaimed record in saved order that is not listed yet;
    // it goes to the end, so the remaining missions keep their positions.
    for (const auto& other : dataPlayer_->userData().allMissions) {
        if (int(goingMissionList_.size()) >= MaxGoingMissionCountAtOneTime) break;
        if (other->isRewardReceived) continue;
        // Missions still under way are unclaimed too, so without this search the refill would list
        // them twice.
        if (std::find(goingMissionList_.begin(), goingMissionList_.end(), other.get()) != goingMissionList_.end())
            continue;
        goingMissionList_.push_back(other.get());
    }
    // Fired after the refill, so a listener that reads the list finds the next mission in it.
    PlayerServices::Fire(this, MissionRefreshEventArgs::Create(missionId));
    const auto& all = dataPlayer_->userData().allMissions;
    auto claimed = std::count_if(all.begin(), all.end(), [](const auto& r) { return r->isRewardReceived; });
    // Tested for equality, so the form opens on the claim that makes it three; the next claim
    // gives four and passes by.
    if (claimed == 3 && levelControl_) levelControl_->OpenForm(EnumUIForm::UIGiveMarkForm);
    // Runs for each successful claim, whatever the mission's own reward was.
    dataPlayer_->SavePiggyBankDiamond(ConfigKeys::kPiggiyBankDepositMission.Get(PlayerServices::Config()));
}

// AddReward does the paying from the raw reward text; what follows only reports and shows it. The
// parsed triple and the text come from the same row, so they describe the same reward.
void DataMission::GetMissionReward(const MissionData& missionData) {
    dataPlayer_->AddReward(missionData.Reward());
    const auto& [type, id, count] = missionData.RewardIntArray();
    ShownReward shown{static_cast<EnumItemType>(type), id, count};
    switch (shown.type) {
        case EnumItemType::Box:
        case EnumItemType::Manager:
        case EnumItemType::RandomManager:
        case EnumItemType::Fish:
        case EnumItemType::Package:
        case EnumItemType::Privilege:
        case EnumItemType::Machine:
            // These types are paid by now but get no ShowRewards call from here.
            return;
        case EnumItemType::Currency:
            // Only diamonds are reported to tracking, with the mission as their source, for
            // example "MissionId_12".
            if (id == int(EnumCurrencyType::Diamond))
                if (auto* tracking = PlayerServices::Track())
                    tracking->GetDiamondEvent("MissionId_" + std::to_string(missionData.Id()), count);
            break;
        case EnumItemType::RevenueByTime:
            // The count is a number of minutes, shown as the coins it comes to: 30 minutes at 200
            // a minute appear as 6000 coins. Multiplying as BigInt avoids overflow with large
            // revenues.
            shown = {EnumItemType::Currency, int(EnumCurrencyType::Coin),
                     engine::BigInt(count) * dataPlayer_->GetAllMachineOneMinuteRevenue()};
            break;
        default:
            break;
    }
    // Without a scene the reward is still paid; there is just nothing to show it on.
    if (levelControl_) levelControl_->ShowRewards({shown}, true, nullptr);
}

// Takes the wording from the mission type and fills in the row's values. The order in which
// arguments are pushed is a contract with the localised texts, whose placeholders refer to them by
// position.
std::string DataMission::GetMissionDesc(int missionId) const {
    const auto* row = dicMissionData_.Find(missionId);
    if (!row) return {};
    int type = row->Type();
    // Checked before the cast to MissionType, so a type outside 1 to 19 is logged and gives an
    // empty text instead of reaching the default case.
    if (type < 1 || type > 19) {
        engine::Log::Error("任务描述，未知类型{0}", type);
        return {};
    }
    const auto* typeRow = dicMissionTypeData_.Find(type);
    // A missing type row leads to an empty format, and so to an empty description, not an error.
    std::string format = typeRow ? Localised(typeRow->Desc()) : std::string();
    // The store keeps its own copies of the strings pushed into it, so the temporaries returned by
    // the name helpers may end before the text is formatted.
    fmt::dynamic_format_arg_store<fmt::format_context> args;
    int target = row->TargetId(), value = row->TargetValue();
    switch (static_cast<MissionType>(type)) {
        case MissionType::LevelUp:
        case MissionType::Optimize:
        case MissionType::Promotion:
            args.push_back(MachineName(target));
            args.push_back(value);
            break;
        case MissionType::Unlock:
            args.push_back(MachineName(target));
            break;
        case MissionType::ForestBuy:
        case MissionType::Workshop:
            // Only the target is passed; the amount is not available to these texts.
            args.push_back(target);
            break;
        case MissionType::Produce:
            args.push_back(GoodsStateName(target));
            args.push_back(value);
            break;
        case MissionType::CollectionItem: {
            DictionaryCatalog catalog;
            // Builds a whole item just to read its name; the catalog supplies the text and no
            // reward contents.
            args.push_back(ItemResourceData::Create(1, target, value, 1, 0, catalog).Name);
            args.push_back(IntStringUtility::IntToString2(value));
            break;
        }
        case MissionType::EarnCash:
            args.push_back(IntStringUtility::BigIntegerToString(engine::BigInt(value)));
            break;
        case MissionType::ManagerEmployment:
            // Level first, then the number of managers, so a text can read "hire {1} managers of
            // level {0}".
            args.push_back(target);
            args.push_back(value);
            break;
        case MissionType::Sawmill: {
            const auto* stages = PlayerServices::Module<DataStageTable>();
            const auto* stage = stages ? stages->GetStageTableData(target) : nullptr;
            args.push_back(stage ? Localised(stage->Row().Name) : std::string("???"));
            break;
        }
        default:
            // The remaining types have no named target, so the amount is the only argument.
            args.push_back(value);
            break;
    }
    return engine::TextTable::FormatWith(format, args);
}

// Takes the player to the place or screen where the mission can be advanced. It reads only the
// row, so it works the same for missions that are not under way, and it does nothing without a
// scene.
void DataMission::JumpToMissionTarget(int missionId) {
    const auto* row = dicMissionData_.Find(missionId);
    if (!row || !levelControl_) return;
    IPlayerScene& level = *levelControl_;
    int target = row->TargetId();
    switch (static_cast<MissionType>(row->Type())) {
        case MissionType::LevelUp:
        case MissionType::Unlock:
        case MissionType::Optimize:
        case MissionType::Promotion:
            // A machine without a site on this stage has no panel to show; the build panel has it.
            if (!level.HasMachineSite(target)) {
                level.OpenForm(EnumUIForm::UICarInfoForm);
            } else if (row->Type() != int(MissionType::Promotion) && level.IsFormOpen(EnumUIForm::UIMachineForm)) {
                // An open machine panel is pointed at the new machine instead of being opened
                // again. Promotion missions skip this and always go through OpenMachinePanel.
                level.RetargetMachinePanel(target);
            } else {
                level.OpenMachinePanel(target);
            }
            break;
        case MissionType::ForestBuy:
            level.OpenForm(EnumUIForm::UIFishFarmForm, 2);
            break;
        case MissionType::Produce:
            // A fixed point in the level, like the other camera targets in this switch, so moving
            // the scenery there means changing the numbers here.
            level.MoveCamera(7, 28);
            break;
        case MissionType::TreeHarvest:
        case MissionType::TreePlant:
            level.MoveCamera(-41, 28);
            break;
        case MissionType::CollectionItem:
        case MissionType::Order:
            level.OpenForm(EnumUIForm::UIProductOrderForm);
            break;
        case MissionType::EarnCash:
        case MissionType::CollectCard:
        case MissionType::CollectFish:
            // Logs that there is no jump: these three types have no single place to go to, so the
            // call ends without an error.
            engine::Log::Info("不跳转");
            break;
        case MissionType::ManagerEmployment:
            level.OpenForm(EnumUIForm::UIManagerForm);
            break;
        case MissionType::OpenBox:
            level.OpenForm(EnumUIForm::UIShopForm);
            break;
        case MissionType::WorkerEmployment:
            level.OpenForm(EnumUIForm::UIFishFarmForm, 1);
            break;
        case MissionType::Workshop:
            level.MoveCamera(39.72f, 38.06f);
            break;
        case MissionType::WorkshopOrder:
            // While the workshop is closed, or before the player record is attached, the jump does
            // nothing.
            if (dataPlayer_ && dataPlayer_->userData().workShopOpen) level.OpenForm(EnumUIForm::UIWorkshopForm, 0);
            break;
        case MissionType::Sawmill:
            level.OpenForm(EnumUIForm::UIStageForm);
            break;
        default:
            engine::Log::Error("xxx");
            break;
    }
}

}  // namespace Varnok
