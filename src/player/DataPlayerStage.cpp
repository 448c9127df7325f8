// The stage record: its creation from the tables, its ponds and the cats' income per minute.

#include "config/ConfigKeys.h"
#include "config/FishFarmData.h"
#include "config/ProductionData.h"
#include "engine/core/Log.h"
#include "framework/events/MissionEvents.h"
#include "player/DataPlayer.h"
#include "player/PlayerServices.h"
#include "player/PlayerTime.h"

namespace Varnok {

namespace {

// The highest fish state counted here; states 1 and 2 count as babies.
constexpr int kFishAdult = 3;
constexpr int kRowsPerPond = 6;

// Coins per minute of one cat earning `income` every `minutes`, cut to an integer.
engine::BigInt PerMinute(const std::string& income, float minutes) {
    // Text that does not parse is logged and yields a default BigInt, so a bad table row does not
    // stop the caller.
    auto amount = engine::BigInt::Parse(income);
    if (!amount) {
        engine::Log::Error("A fish-farm cat's income is not a number: '{}'", income);
        return {};
    }
    // An overflowed quotient is taken from its big-integer part. Otherwise the float part goes
    // through a second BIorF to become an integer, so 100 coins every 1.5 minutes gives 66.
    BIorF perMinute = BIorF(*amount) / BIorF(minutes);
    return perMinute.Overflowed() ? perMinute.bi : BIorF(perMinute.f).bi;
}

// Gives null when the table module is absent, so callers need one null test for both a missing
// table and a missing row.
const FishcatUpgradeData* CatLevelRow(int level) {
    const auto* table = PlayerServices::Module<DataFishcatUpgrade>();
    return table ? table->GetFishcatUpgradeData(level) : nullptr;
}

}  // namespace

// Builds in two passes: ponds and their empty rows first, then the fish, because the second pass
// walks fishpondFishes and reads each pond's chosen fish from dicFishpond.
StageData StageData::Create(int fishingCatAmount, int feedCatAmount) {
    StageData stage;
    if (const auto* ponds = PlayerServices::Module<DataFishpond>()) {
        for (int id : ponds->GetAllData()) {
            const FishpondData* row = ponds->GetFishpondData(id);
            // A pond that needs no other pond, marked by -1, is open from the start. BuyFishPond
            // opens the rest once the pond they need is open.
            stage.dicFishpond.insert_or_assign(id, Fishpond::Create(id, 1, row->NeedFishpond() == -1));
            auto& rows = stage.fishpondFishes[id];
            for (int r = 1; r <= kRowsPerPond; ++r) rows[r].reserve(4);
            // The bare index expression creates an empty entry for the pond.
            stage.fishpondSleepPos[id];
        }
    }
    // Each storage gets an empty list now, since Goods, AddCommodity and RemoveCommodity look it
    // up with at() and do not create it.
    if (const auto* storages = PlayerServices::Module<DataStorage>())
        for (int id : storages->getAllStorageIds()) stage.dicCommodity[id];
    // Read once so that the fish of a new stage share the same time stamp.
    std::int64_t now = PlayerTime::NowUnixSeconds();
    for (auto& [pondId, rows] : stage.fishpondFishes) {
        int fish = stage.dicFishpond.at(pondId).fish;
        for (int r = 1; r <= kRowsPerPond; ++r) {
            // Rows lie three cells apart: r = 1 to 6 gives y = 1, 4, 7, 10, 13 and 16.
            int y = 1 + 3 * (r - 1);
            // Staggers the fish. An odd y starts at x = 2 and holds 3 fish (2, 4, 6), an even y
            // starts at 1 and holds 4 (1, 3, 5, 7), so a pond begins with 21 adult fish entities.
            for (int x = (y % 2 == 1) ? 2 : 1; x <= 7; x += 2) {
                Vector2Int pos;
                pos.x = x;
                pos.y = y;
                rows[r].push_back(
                    std::make_unique<FishEntityLocalData>(FishEntityLocalData::Create(fish, kFishAdult, now, pos)));
            }
        }
    }
    stage.fishingCatAmount = fishingCatAmount;
    stage.feedCatAmount = feedCatAmount;
    return stage;
}

// Null means either no stage record or no such pond; callers have to test it.
Fishpond* DataPlayer::GetFishpondData(int id) {
    auto* stage = StageData();
    return stage ? stage->dicFishpond.Get(id) : nullptr;
}

namespace {

// Counts the fish slots of a pond whose state passes `counted`.
template <class Pred>
int CountFish(const Varnok::StageData* stage, int pondId, Pred counted) {
    if (!stage) return 0;
    const auto* rows = stage->fishpondFishes.Get(pondId);
    if (!rows) return 0;
    // One entity can hold several states and each is counted by itself: states 3, 3 and 1 add two
    // adults and one baby.
    int count = 0;
    for (const auto& [row, cells] : *rows)
        for (const auto& cell : cells)
            for (int state : cell->state)
                if (counted(state)) ++count;
    return count;
}

}  // namespace

int DataPlayer::GetFishPondAdultFishNum(int id) const {
    return CountFish(StageData(), id, [](int state) { return state == kFishAdult; });
}

int DataPlayer::GetFishPondBabyFishNum(int id) const {
    return CountFish(StageData(), id, [](int state) { return state == 1 || state == 2; });
}

// Opens a pond if the pond it depends on is already open. No price is taken here, so payment is up
// to the caller.
void DataPlayer::BuyFishPond(int id) {
    const auto* ponds = PlayerServices::Module<DataFishpond>();
    const auto* row = ponds ? ponds->GetFishpondData(id) : nullptr;
    auto* stage = StageData();
    if (!row || !stage) return;
    const Fishpond* before = stage->dicFishpond.Get(row->NeedFishpond());
    Fishpond* pond = stage->dicFishpond.Get(id);
    // An already open pond returns here, which keeps the mission event to one per opening.
    if (!before || !before->isOpend || !pond || pond->isOpend) return;
    pond->isOpend = true;
    PlayerServices::Fire(this, MissionPurchaseForestEventArgs::Create(id, true));
}

// Changes the pond's chosen fish but not the entities already in its rows.
void DataPlayer::FishpondSelectFish(int fishpondId, int fishId) {
    if (Fishpond* pond = GetFishpondData(fishpondId)) pond->fish = fishId;
}

// Income of a single cat, not multiplied by fishingCatAmount. A level of zero or less earns
// nothing.
engine::BigInt DataPlayer::FishingCatRevenue() const {
    const auto* stage = StageData();
    if (!stage || stage->fishingCatLevel <= 0) return {};
    const auto* row = CatLevelRow(stage->fishingCatLevel);
    if (!row) return {};
    // FishTime is in milliseconds, so 30000 becomes 0.5 minutes and an income of 100 becomes 200
    // per minute.
    return PerMinute(row->FishIncome(), float(row->FishTime()) / 60000.0f);
}

// Shares the level table and its income column with the fishing cat, but takes the duration from
// the configuration, so the time is the same at each level.
engine::BigInt DataPlayer::FeedCatRevenue() const {
    const auto* stage = StageData();
    if (!stage || stage->feedCatLevel <= 0) return {};
    const auto* row = CatLevelRow(stage->feedCatLevel);
    if (!row) return {};
    return PerMinute(row->FishIncome(), float(ConfigKeys::kFishFarmStartTime.Get(PlayerServices::Config())) / 60000.0f);
}

void DataPlayer::SetFishingCatPosition(int index, const engine::Vec3& position) {
    if (auto* stage = StageData()) stage->fishingCatPosition.insert_or_assign(index, position);
}

void DataPlayer::SetFeedCatPosition(int index, const engine::Vec3& position) {
    if (auto* stage = StageData()) stage->feedCatPosition.insert_or_assign(index, position);
}

// Hands out functions instead of values, so readers get the state at the moment of the call. They
// capture this player by plain pointer and may be called only while it lives.
void DataPlayer::ShareFishFarmStanding() {
    FishFarmStanding& standing = FishFarmStanding::Current();
    standing.coins = [this] { return userData_->coin; };
    // Builds a reader for one integer field of the stage record; the record is looked up on each
    // call and 0 stands in when there is none.
    auto stageInt = [this](int Varnok::StageData::*field) {
        return [this, field] {
            const auto* stage = StageData();
            return stage ? stage->*field : 0;
        };
    };
    standing.fishingCatAmount = stageInt(&Varnok::StageData::fishingCatAmount);
    standing.feedCatAmount = stageInt(&Varnok::StageData::feedCatAmount);
    standing.fishingCatLevel = stageInt(&Varnok::StageData::fishingCatLevel);
    standing.feedCatLevel = stageInt(&Varnok::StageData::feedCatLevel);
    // An empty optional means the pond is unknown, while false means it exists and is closed.
    standing.pondOpen = [this](int id) -> std::optional<bool> {
        const Fishpond* pond = GetFishpondData(id);
        return pond ? std::optional<bool>(pond->isOpend) : std::nullopt;
    };
}

}  // namespace Varnok
