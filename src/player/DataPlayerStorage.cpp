// Goods storages of the current stage, and the change to the next stage.

#include "framework/events/GoodsEvents.h"
#include "player/DataPlayer.h"
#include "player/GoodsCopy.h"
#include "player/MachineTool.h"
#include "player/ManagerCardTool.h"
#include "player/PlayerServices.h"
#include "player/StageRuntime.h"

namespace Varnok {

namespace {

// Storages below this id count their free room in whole goods of weight 2.
constexpr int kHalfUnitStorages = 18;

// Stock is measured in weight, not pieces: two goods in Cutting take as much room as one in
// Freeze. States outside both groups weigh nothing.
int Weight(FishCommodityState state) {
    switch (state) {
        case FishCommodityState::Freeze:
        case FishCommodityState::Debarker:
        case FishCommodityState::Sawmill:
            return 2;
        case FishCommodityState::Cutting:
        case FishCommodityState::Sanding:
            return 1;
        default:
            return 0;
    }
}

}  // namespace

// Throws both without a stage record and for an unknown storage id. The reference points into the
// stage record and lasts no longer than it.
const std::vector<std::unique_ptr<FishCommodityData>>& DataPlayer::Goods(int storageId) const {
    const auto* stage = StageData();
    if (!stage) throw std::out_of_range("There is no stage record for goods.");
    return stage->dicCommodity.at(storageId);
}

// The capacity in weight units, comparable with GetCommdity but not with GetCommdityFishNum.
int DataPlayer::GetCommodityAllNum(int storageId) const {
    return userData_->dicCommodityNum.at(storageId);
}

// None acts as a wildcard and sums the weight of the whole storage.
int DataPlayer::GetCommdity(int storageId, FishCommodityState state) const {
    int stock = 0;
    for (const auto& good : Goods(storageId))
        if (state == FishCommodityState::None || good->state == state) stock += Weight(good->state);
    return stock;
}

bool DataPlayer::GetIsCanCommdity(int storageId) const {
    return GetCommodityAllNum(storageId) - GetCommdity(storageId, FishCommodityState::None) > 0;
}

// With capacity 10 and stock 7 the room is 3 units: storage 5 reports 3 / 2 = 1 more good, storage
// 18 reports 3.
int DataPlayer::GetCanCommdityFishNum(int storageId) const {
    int room = GetCommodityAllNum(storageId) - GetCommdity(storageId, FishCommodityState::None);
    return storageId < kHalfUnitStorages ? room / 2 : room;
}

// Counts pieces whatever they weigh, so goods of weight 0 are included here.
int DataPlayer::GetCommdityFishNum(int storageId, FishCommodityState state) const {
    int count = 0;
    for (const auto& good : Goods(storageId))
        if (state == FishCommodityState::None || good->state == state) ++count;
    return count;
}

// Takes ownership of the good, even when nothing is stored because there is no stage or value is
// below 1. Capacity is not compared here.
void DataPlayer::AddCommodity(int value, int StorageId, std::unique_ptr<FishCommodityData> fishCommodityData) {
    auto* stage = StageData();
    if (!stage || !fishCommodityData) return;
    auto& goods = stage->dicCommodity.at(StorageId);
    // The list owns its goods one by one, so a good put in more than once is held as copies.
    const FishCommodityData model = *fishCommodityData;
    for (int i = 0; i < value; ++i) {
        auto good = i == 0 ? std::move(fishCommodityData) : std::make_unique<FishCommodityData>(model);
        // The event must be built before the move below, which leaves `good` null. It carries a
        // copy because the list keeps the original.
        PlayerServices::Fire(this, AddCommodityEventArgs::Create(StorageId, CopyOf(*good)));
        goods.push_back(std::move(good));
    }
}

// Ownership of the taken goods passes to the caller. The result may hold fewer than num, so its
// size has to be checked.
std::vector<std::unique_ptr<FishCommodityData>> DataPlayer::RemoveCommodity(int StorageId, FishCommodityState state,
                                                                            int num) {
    std::vector<std::unique_ptr<FishCommodityData>> taken;
    auto* stage = StageData();
    if (stage) {
        auto& goods = stage->dicCommodity.at(StorageId);
        // One walk from the newest good back: each match is taken in turn, newest first, until num are
        // taken, and the goods left close up afterwards in their order.
        for (auto search = goods.rbegin(); search != goods.rend() && int(taken.size()) < num; ++search)
            if (state == FishCommodityState::None || (*search)->state == state) taken.push_back(std::move(*search));
        // Taken goods left null pointers behind, and these are removed here. From Freeze A,
        // Cutting B, Freeze C, asking for one Freeze returns C and leaves A, B.
        if (!taken.empty()) std::erase(goods, nullptr);
    }
    // The event is raised even when nothing was taken, then with an empty list.
    auto* record = RemoveCommodityEventArgs::Create();
    record->storageId = StorageId;
    for (const auto& good : taken) record->fishCommodityData.push_back(CopyOf(*good));
    PlayerServices::Fire(this, record);
    return taken;
}

void DataPlayer::OpenNextStage() {
    UserData& user = *userData_;
    auto* track = PlayerServices::Track();
    // Later stages are reported on entry, but stage 1 is not entered through here, so it is
    // reported on leaving.
    if (user.stageId == 1 && track) track->ToStageEvent(1);
    user.stageId += 1;
    if (track) track->ToStageEvent(user.stageId);
    user.currentStage = user.stageId;
    // A stage that already has a record keeps it; coins, machines and offer windows then stay
    // untouched.
    if (user.dicStageData.contains(user.stageId)) return;
    MachineTool::Clear();
    if (stageRuntime) stageRuntime->ClearStageRuntime();
    // Coins are set to the new stage's starting amount and not carried over.
    user.coin = StageInitialGold(user.stageId);
    user.dicStageData.insert_or_assign(user.stageId, Varnok::StageData::Create(1, 1));
    // Depends on the stageId raised above to pick the window to start.
    RefreshPackageOnOpenStage();
    ManagerCardTool::NewStageUpdateManagerCardAutoInfo();
}

}  // namespace Varnok
