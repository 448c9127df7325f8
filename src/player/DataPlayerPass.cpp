// The star pass: seasons, claim records, the daily pass missions, the badge and bought pass exp.

#include <fmt/format.h>

#include <algorithm>

#include "config/ConfigKeys.h"
#include "config/PassData.h"
#include "engine/core/Log.h"
#include "player/DataPlayer.h"
#include "player/PlayerServices.h"
#include "player/PlayerTime.h"

namespace Varnok {

namespace {

// The 64-bit type keeps the season length in seconds out of 32-bit arithmetic when it is
// multiplied by the days.
constexpr std::int64_t kPassDaySeconds = 86'400;
// The packages that belong to a season; a new season lets them be taken again.
constexpr std::array kSeasonPackages{1, 4};

}  // namespace

// Adds progress to each saved mission of the given type and grants its reward when the goal is
// reached. One call clears a mission at most once. With a goal of 10 and three clears allowed,
// progress 8 plus 5 makes 13: one clear is counted and 3 carries over.
void DataPlayer::AddStarPassMissionExp(int missionType, int value) {
    const auto* missions = PlayerServices::Module<DataLumberPassMission>();
    if (!missions) return;
    // Ids first: a reward granted below may feed missions again, which changes only counters.
    std::vector<int> ids;
    for (const auto& [id, record] : userData_->dicStarPassMission) ids.push_back(id);
    for (int id : ids) {
        const LumberPassMissionData* row = missions->GetLumberPassMissionData(id);
        if (!row || row->Type() != missionType) continue;  // a mission the table no longer has stays as saved
        // The record is looked up by id on each pass instead of being kept from the first loop,
        // since a reward granted for an earlier id may have changed it.
        StarPassMissionLocationData* record = userData_->dicStarPassMission.Get(id);
        if (!record) continue;
        record->exp = PlayerServices::SumInt32(record->exp, value);
        engine::Log::Info("【通行证】任务id = {0}, 加任务进度 = {1}, 现在任务进度 = {2}", id, value, record->exp);
        if (record->exp < row->Value()) continue;
        // All clears are used up, so the progress is held at the goal and no further reward is
        // given.
        if (record->finishTimes >= row->ClearCount()) {
            engine::Log::Info("【通行证】任务进度超过显示上限，实际进度 = {0}", record->exp);
            record->exp = row->Value();
            continue;
        }
        record->finishTimes += 1;
        if (auto* track = PlayerServices::Track()) track->PassMissionEvent(id);
        // The surplus carries into the next clear; after the day's last clear the bar stays full.
        record->exp = record->finishTimes < row->ClearCount() ? record->exp - row->Value() : row->Value();
        engine::Log::Info(
            "{}{}", fmt::format("【通行证】任务升级，任务id = {0}，当前任务完成次数 = {1}, ", id, record->finishTimes),
            fmt::format("当前任务进度 = {0}，领取奖励 = {1}", record->exp, row->Reward()));
        // Granted last, once the clear count and the progress are settled, so a nested call for
        // the same mission starts from the updated record.
        AddReward(row->Reward());
    }
}

void DataPlayer::AddStarPassLocationData(int cid) {
    // An existing record is kept, because replacing it would wipe the flags of rewards already
    // taken.
    if (userData_->dicStarPassRecived.contains(cid)) return;
    StarPassLocationData claim;
    claim.cid = cid;
    userData_->dicStarPassRecived.insert_or_assign(cid, claim);
}

// Starts a season from scratch: premium access, exp, level, bought steps, claims and missions all
// go back to their starting state, and the end time is set from now.
void DataPlayer::ResetStarPass() {
    UserData& user = *userData_;
    user.userPrivilegeInfo.erase(static_cast<int>(EnumPrivilegeType::StarPassPremium));
    auto& packages = user.userPackagePurchased;
    // AddPackageReward refuses an id that is still in this list, so the season's packages have to
    // leave it. A list of 1, 3, 4 becomes 3.
    packages.erase(std::remove_if(packages.begin(), packages.end(),
                                  [](int id) {
                                      return std::find(kSeasonPackages.begin(), kSeasonPackages.end(), id) !=
                                             kSeasonPackages.end();
                                  }),
                   packages.end());
    user.passExp = 0;
    user.StarPassLevel = 1;
    user.StarPassAddTimes = 0;
    user.dicStarPassRecived.clear();
    // Level 1 is reached from the start, so its claim record is created right after the clear;
    // ReceiveStarPassReward does nothing for a level without one.
    AddStarPassLocationData(1);
    std::int64_t days = ConfigKeys::kLumberpassSchedule.Get(PlayerServices::Config());
    // A schedule of 30 days puts the end 2,592,000 seconds after now.
    user.StarPassEndTime = PlayerTime::NowUnixSeconds() + days * kPassDaySeconds;
    ResetStarPassMission();
}

void DataPlayer::ResetStarPassMission() {
    const auto* missions = PlayerServices::Module<DataLumberPassMission>();
    if (!missions) return;
    for (int id : missions->GetAllData()) {
        // The index operator creates the record of a mission new to the table.
        // AddStarPassMissionExp walks saved records, so a mission gains no progress until this has
        // run for it.
        StarPassMissionLocationData& record = userData_->dicStarPassMission[id];
        record.cid = id;
        record.exp = 0;
        record.finishTimes = 0;
    }
}

StarPassLocationData* DataPlayer::GetStarPassLocationData(int cid) {
    return userData_->dicStarPassRecived.Get(cid);
}

// Marks one side of a level as taken and grants nothing itself. A level without a claim record is
// ignored.
void DataPlayer::ReceiveStarPassReward(int cid, bool isPremium) {
    StarPassLocationData* claim = GetStarPassLocationData(cid);
    if (!claim) return;
    (isPremium ? claim->premiumRecive : claim->normalRecive) = true;
}

// Looks through the reached levels for a reward still to take and stops at the first one found.
bool DataPlayer::StarPassRedpoint() const {
    const auto* pass = PlayerServices::Module<DataLumberPass>();
    if (!pass) return false;
    bool premium = IsPrivilegeActive(EnumPrivilegeType::StarPassPremium);
    for (int level = 1; level <= userData_->StarPassLevel; ++level) {
        const LumberPassData* row = pass->GetLumberPassData(level);
        if (!row) continue;  // a level the table no longer has offers nothing
        const StarPassLocationData* claim = userData_->dicStarPassRecived.Get(level);
        // A reached level without a claim record lights the badge before its rewards are looked
        // at.
        if (!claim) return true;
        // An empty reward has nothing to take, so it neither lights the badge nor hides later levels.
        if (!claim->normalRecive && !row->FreeReward().empty()) return true;
        // The premium side counts while the premium privilege is active; otherwise an untaken
        // premium reward leaves the badge dark.
        if (premium && !claim->premiumRecive && !row->PremiumReward().empty()) return true;
    }
    return false;
}

StarPassMissionLocationData* DataPlayer::GetStarPassMissionLocationData(int cid) {
    return userData_->dicStarPassMission.Get(cid);
}

// The price rises by a fixed step with each purchase of the season: a base of 50 and a step of 10
// cost 80 after three purchases. ResetStarPass brings it back to the base.
int DataPlayer::GetStarPassAddExpCost() const {
    const auto& config = PlayerServices::Config();
    return ConfigKeys::kLumberpassExpCostBase.Get(config) +
           ConfigKeys::kLumberpassExpCostAdd.Get(config) * userData_->StarPassAddTimes;
}

// The price is fixed before the payment starts. The callback is captured by value, so it stays
// valid if the payment completes after this method returns.
void DataPlayer::AddStarPassExpByDiamond(const std::function<void()>& successCallback) {
    TryCostDiamond(GetStarPassAddExpCost(), "StarPass",
                   [this, successCallback] {
                       AddPaseExp(StarPassBoughtExp);
                       // Counted before the caller's callback runs, so a screen refreshed there
                       // reads the next, higher price.
                       userData_->StarPassAddTimes += 1;
                       if (successCallback) successCallback();
                   },
                   {});
}

}  // namespace Varnok
