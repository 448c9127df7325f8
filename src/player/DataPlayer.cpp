/*
 * Owns the player's record and carries it between the save store and the game. OnInit makes a
 * fresh record, and OnLoad adds defaults to it, lets LoadData replace it with the stored one, and
 * then completes whatever the resulting record lacks. SaveData writes the same record back. The
 * remaining methods read or change it in place, so a pointer into the record must not be kept
 * across a load, which can destroy the old one.
 */
#include "player/DataPlayer.h"

#include <algorithm>

#include "config/FishFarmData.h"
#include "config/GuideData.h"
#include "config/ProductionData.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/services/SaveStore.h"
#include "framework/DataComponent.h"
#include "player/PlayerSave.h"
#include "player/PlayerServices.h"
#include "player/PlayerTime.h"
#include "player/SaveForm.h"

namespace Varnok {

VARNOK_DATA_MODULE(DataPlayer);

namespace {

constexpr std::int64_t kDaySeconds = 86'400;

}  // namespace

DataPlayer::DataPlayer() : userData_(std::make_unique<UserData>()) {}

DataPlayer::~DataPlayer() {
    // The shared standing outlives this object, so it is put back to its default here.
    FishFarmStanding::Current() = {};
}

void DataPlayer::OnInit() {
    userData_ = std::make_unique<UserData>();
}

void DataPlayer::OnLoad() {
    // The default fish kinds go to the fresh record; a stored record that replaces it keeps its own.
    if (const auto* fish = PlayerServices::Module<DataFish>()) {
        for (int id : fish->GetAllData()) {
            const FishData* kind = fish->GetFishData(id);
            if (kind->EventId() == 0 && kind->Grade() == -1 && !userData_->dicFish.contains(id)) AddFish(id, 1);
        }
    }
    // Everything below must come after this call: LoadData may swap in another record, and changes
    // made to the fresh one would be lost with it.
    LoadData();
    // A game played with the tutorial off keeps it off: every tutorial group is stored as finished,
    // so that a later start with the tutorial on does not hide the buttons that the groups bring
    // out, on a stage where those groups no longer run.
    if (!openGuide)
        if (const auto* guide = PlayerServices::Module<DataGuide>())
            for (int id : guide->GetAllData())
                if (const GuideData* step = guide->GetGuideData(id)) AddGuideGroupFinish(step->Group());
    FollowClock();
    ShareFishFarmStanding();
    if (auto* unlocks = const_cast<DataUnlockFuntion*>(PlayerServices::Module<DataUnlockFuntion>()))
        unlocks->SetPlayerLevelSource([this] { return userData_->level; });
    if (const auto* levels = PlayerServices::Module<DataLevel>()) levelData_ = levels->GetLevelData(userData_->level);
    // Only a stage without a record gets the starting coins, which replace the current amount; a
    // stage that was already stored keeps its balance.
    if (!userData_->dicStageData.contains(userData_->stageId)) {
        userData_->coin = StageInitialGold(userData_->stageId);
        userData_->dicStageData.insert_or_assign(userData_->stageId, Varnok::StageData::Create(0, 0));
    }
    if (userData_->StarPassEndTime < 1) {
        ResetStarPass();
        if (auto* track = PlayerServices::Track()) track->PassRefreshTimeoutEvent();
    }
    // Comes after the pass reset above, so that the day's attendance goes to the pass that is now
    // current.
    NewDayResetData();
}

// A missing row or an unreadable number is logged and yields zero coins, so a faulty table does
// not stop a new stage from starting.
engine::BigInt DataPlayer::StageInitialGold(int stageId) {
    const auto* stages = PlayerServices::Module<DataStageTable>();
    const auto* stage = stages ? stages->GetStageTableData(stageId) : nullptr;
    if (!stage) {
        engine::Log::Error("There is no Stage row for stage {}; the stage starts without coins.", stageId);
        return {};
    }
    auto gold = engine::BigInt::Parse(stage->Row().StageInitialGold);
    if (!gold)
        engine::Log::Error("Stage {} has starting coins that are not a number: '{}'", stageId,
                           stage->Row().StageInitialGold);
    return gold ? *gold : engine::BigInt();
}

namespace {

// Lists of records hold no empty entry in a save the game wrote, and every reader of them takes
// each entry as present; an entry that a damaged save left empty is dropped after the load. A
// vehicle's load slots are the one list where an empty entry is a value (an empty slot).
template <class T>
void DropEmptyEntries(std::vector<std::unique_ptr<T>>& list, const std::string& path) {
    // std::remove moves the kept entries to the front in their old order, and the rest of the list
    // is the surplus to erase. A list of a, empty, b becomes a, b with one entry reported.
    auto empty = std::remove(list.begin(), list.end(), nullptr);
    if (empty == list.end()) return;
    engine::Log::Warning("The save's list {} held {} empty entries, which were left out.", path,
                         std::distance(empty, list.end()));
    list.erase(empty, list.end());
}

// Each list is named by its place in the save for the log, for example
// "dicStageData.2.dicCommodity.5". A new list of owned records in UserData or a stage needs its
// own call here, or its readers may meet a null entry.
void DropEmptyEntries(UserData& record) {
    DropEmptyEntries(record.allMissions, "allMissions");
    DropEmptyEntries(record.workshopNoticeBoardOrders, "workshopNoticeBoardOrders");
    DropEmptyEntries(record.workshopGoingOrder, "workshopGoingOrder");
    for (auto& [stageId, stage] : record.dicStageData) {
        const std::string at = "dicStageData." + std::to_string(stageId) + ".";
        for (auto& [pondId, groups] : stage.fishpondFishes)
            for (auto& [group, cells] : groups)
                DropEmptyEntries(cells, at + "fishpondFishes." + std::to_string(pondId) + "." + std::to_string(group));
        for (auto& [storageId, goods] : stage.dicCommodity)
            DropEmptyEntries(goods, at + "dicCommodity." + std::to_string(storageId));
        DropEmptyEntries(stage.noticeBoardNormalOrders, at + "noticeBoardNormalOrders");
        DropEmptyEntries(stage.noticeBoardWorkshopOrders, at + "noticeBoardWorkshopOrders");
        DropEmptyEntries(stage.openedProductOrders, at + "openedProductOrders");
    }
}

}  // namespace

// Reads the save into a separate record and installs it only at the end. With no store, no stored
// text or text that cannot be parsed, the method returns early and the record prepared by OnLoad
// stays in use. Single unreadable fields do not reject the save; they keep their initial values
// and are logged.
void DataPlayer::LoadData() {
    saveDownTime = 10;
    if (!saveStore_) return;
    auto text = saveStore_->Get(PlayerSave::kKey);
    if (!text) return;
    auto stored = std::make_unique<UserData>();
    SaveFormReport report = FromSaveJson(*text, *stored);
    if (!report.parsed) {
        // The file was a save, but its record is not; keep it for inspection, never write over it.
        auto aside = saveStore_->Path();
        aside += ".userData";
        try {
            engine::Files::WriteAtomic(aside, *text);
            aside = engine::Files::MoveAside(aside, "unreadable");
        } catch (const engine::FileError& e) {
            engine::Log::Error("The unreadable player record could not be kept aside: {}", e.what());
        }
        engine::Log::Error("The stored player record cannot be read; it was kept as '{}' and play starts afresh.",
                           aside.string());
        return;
    }
    for (const auto& field : report.unknownFields) engine::Log::Info("The save's field {} is not used.", field);
    for (const auto& field : report.unreadableValues)
        engine::Log::Warning("The save's field {} cannot be read and keeps its initial value.", field);
    // Must precede the swap, so that no reader sees a list with empty entries.
    DropEmptyEntries(*stored);
    userData_ = std::move(stored);
}

// Put hands the record to the store and Save then writes the store out, so the order matters.
// Without a store only saveDownTime is set again.
void DataPlayer::SaveData() {
    saveDownTime = 10;
    if (!saveStore_) return;
    PlayerSave::Put(*saveStore_, *userData_);
    saveStore_->Save();
}

// The next day starts 24 hours after the last reset, not at midnight: a reset at 1,000,000 allows
// the next one from 1,086,400 on. A longer absence still brings one reset and one attendance
// point, since the new limit is counted from now.
void DataPlayer::NewDayResetData() {
    std::int64_t now = PlayerTime::NowUnixSeconds();
    if (now < userData_->nextDayUpdateTs) return;
    userData_->nextDayUpdateTs = now + kDaySeconds;
    ResetStarPassMission();
    AddStarPassMissionExp(EnumStarPassMissionType::Attendance, 1);
}

void DataPlayer::SaveUserDataEventTicks(const std::string& eventKey, std::int64_t ticks) {
    userData_->dicEvent2Ticks.insert_or_assign(eventKey, ticks);
}

std::int64_t DataPlayer::GetUserDataEventTicks(const std::string& eventKey, std::int64_t defaultValue) const {
    const auto* ticks = userData_->dicEvent2Ticks.Get(eventKey);
    return ticks ? *ticks : defaultValue;
}

// With the tutorial off every group counts as finished, whatever the record holds.
bool DataPlayer::GuideGroupIsFinish(int groupId) const {
    if (!openGuide) return true;
    const auto& finished = userData_->GuideFinishGroup;
    return std::find(finished.begin(), finished.end(), groupId) != finished.end();
}

// Adding a group twice has no effect, which OnLoad relies on when it passes the group of every
// step, as several steps may share one.
void DataPlayer::AddGuideGroupFinish(int groupId) {
    auto& finished = userData_->GuideFinishGroup;
    if (std::find(finished.begin(), finished.end(), groupId) == finished.end()) finished.push_back(groupId);
}

// Keeps the highest step id seen in a group: after 12, logging 9 changes nothing and logging 15
// stores 15. Finished groups are skipped, so nothing is logged while the tutorial is off.
void DataPlayer::GuideLog(int groupId, int guideId) {
    if (GuideGroupIsFinish(groupId)) return;
    int* step = userData_->DicGuideLog.Get(groupId);
    if (!step) {
        userData_->DicGuideLog.insert_or_assign(groupId, guideId);
    } else if (*step < guideId) {
        *step = guideId;
    }
}

// Returns 0 for a group that has no logged step.
int DataPlayer::GetGuideLogId(int groupId) const {
    const int* step = userData_->DicGuideLog.Get(groupId);
    return step ? *step : 0;
}

void DataPlayer::SetLastActiveTime(std::int64_t unixSeconds) {
    userData_->LastActiveTime = unixSeconds;
}

void DataPlayer::UpdateUserActualVisitTimeStamp() {
    userData_->UserActualVisitTimeStamp.push_back(PlayerTime::NowUnixSeconds());
}

// Null when the current stage has no record, so callers must check. The return type is qualified
// because the method's own name hides the type inside the class.
Varnok::StageData* DataPlayer::StageData() {
    return userData_->dicStageData.Get(userData_->currentStage);
}

const Varnok::StageData* DataPlayer::StageData() const {
    return userData_->dicStageData.Get(userData_->currentStage);
}

}  // namespace Varnok
