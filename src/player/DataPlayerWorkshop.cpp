// The workshop orders: the notice board, the going order's cooking steps, skips, claim, stop and
// the board's refresh by ad. Deadlines live in the order and apply whenever the going order is read.

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "config/ConfigKeys.h"
#include "engine/anim/Tween.h"
#include "engine/core/Log.h"
#include "framework/DataComponent.h"
#include "framework/GameEntry.h"
#include "framework/RandomUtility.h"
#include "framework/events/MissionEvents.h"
#include "framework/events/ShopEvents.h"
#include "framework/events/WorkshopEvents.h"
#include "player/DataPlayer.h"
#include "player/DataWorkshop.h"
#include "player/PlayerTime.h"
#include "player/WorkshopScene.h"
#include "services/ItemResourceData.h"
#include "services/Tracking.h"

namespace Varnok {

namespace {

constexpr const char* kCreateCoolEndKey = "create_workshoporder_coolend_eventkey";
constexpr const char* kBuildingEndKey = "workshop_buildingend_event_key";
constexpr int kBoardSize = 3;
constexpr float kCameraMoveSeconds = 1.5f;
constexpr float kWorkshopCameraX = 48, kWorkshopCameraY = 37;

// The multiplication is done in 64 bits, so long durations do not overflow an int.
std::int64_t SecondsToTicks(std::int64_t seconds) {
    return seconds * PlayerTime::kTicksPerSecond;
}

template <class E, class... Fields>
void FireWorkshopEvent(const void* sender, Fields&&... fields) {
    // Without an event component the event is not even created, so callers need no test of their
    // own.
    if (auto* events = GameEntry::Event()) events->Fire(sender, E::Create(std::forward<Fields>(fields)...));
}

Tracking* Analytics() {
    return Tracking::instance.Get();
}

}  // namespace

// Prefers the workshop bound to this player and falls back to the loaded module; it throws if
// neither exists.
const DataWorkshop& DataPlayer::Workshop() const {
    if (dataWorkshop_) return *dataWorkshop_;
    // The badge trees may be built before the level binds the workshop; the module is the same one.
    auto* data = GameEntry::Data();
    if (!data || !data->Has<DataWorkshop>()) throw std::logic_error("The workshop module is not loaded.");
    return data->Get<DataWorkshop>();
}

const WorkshopOrderData& DataPlayer::Blueprint(int id) const {
    return Workshop().GetWorkshopOrderData(id);
}

// Reading the going order also brings it up to date: an expired VIP order is dropped and a step
// whose time has run out is finished. The pointer can become invalid at any later call that clears
// the going list, so do not keep it.
WorkshopOrder* DataPlayer::GetGoingWorkshopOrder() {
    if (!workshopBound_) throw std::logic_error("xxx");
    auto& going = userData().workshopGoingOrder;
    if (going.empty() || !going.front()) return nullptr;
    WorkshopOrder& order = *going.front();
    std::int64_t now = PlayerTime::NowTicks();
    // Tested before the building state, so an expired VIP order is lost even if its last step
    // would have finished on this same read.
    if (order.isVip && order.completedDeadline < now) {
        DropGoingWorkshopOrder();
        return nullptr;
    }
    if (order.workshopOrderState == WorkshopOrderState::Building && order.endOrderTimeTicks < now)
        EndWorkshopOrderBuilding(order);
    return &order;
}

// The list must be emptied first. CreateNoticeBoardWorkshopOrders reads the going order again, and
// an order still in place would be found expired once more and lead back here without end.
void DataPlayer::DropGoingWorkshopOrder() {
    // An expired VIP order is lost in any state; the kitchen hears of it as of a stop.
    userData().workshopGoingOrder.clear();
    CreateNoticeBoardWorkshopOrders();
    FireWorkshopEvent<WorkshopOrderBuildingEndEventArgs>(this);
}

// Called for the side effects of the read, which settle what ran out since the last one; the
// result is not needed.
void DataPlayer::InitBulidingWorkshopOrder() {
    GetGoingWorkshopOrder();
}

const std::vector<std::unique_ptr<WorkshopOrder>>& DataPlayer::GetNoticeBoardWorkshopOrders() {
    auto& board = userData().workshopNoticeBoardOrders;
    // An empty board is normal while an order is going, because accepting one clears it. It is
    // refilled only when no order is going.
    if (!GetGoingWorkshopOrder() && board.empty()) CreateNoticeBoardWorkshopOrders();
    std::int64_t now = PlayerTime::NowTicks();
    // An expired VIP offer is replaced in its own slot, so the other entries keep their positions.
    // Ordinary orders have no accept deadline. No creation event is fired for the swap.
    for (auto& entry : board)
        if (entry && entry->isVip && entry->acceptDeadline < now) entry = CreateWorkshopOrder();
    return board;
}

// Refuses to work while an order is going, so dropping, stopping and completing each clear the
// going list before calling this.
void DataPlayer::CreateNoticeBoardWorkshopOrders() {
    if (GetGoingWorkshopOrder()) {
        engine::Log::Info("存在进行中的工坊订单，不能创建新的");
        return;
    }
    auto& board = userData().workshopNoticeBoardOrders;
    board.clear();
    for (int i = 0; i < kBoardSize; ++i) board.push_back(CreateWorkshopOrder());
    FireWorkshopEvent<WorkshopOrderCreateEventArgs>(this);
}

std::unique_ptr<WorkshopOrder> DataPlayer::CreateWorkshopOrder() {
    auto order = std::make_unique<WorkshopOrder>();
    // Publisher ids are drawn without putting them back, so none repeats until the seven are used
    // up and the pool is refilled.
    if (publishIds_.empty()) publishIds_ = {2, 3, 4, 5, 6, 7, 8};
    // The result is used as an index, so this relies on RandomInt leaving out its upper bound.
    int pick = RandomUtility::RandomInt(0, int(publishIds_.size()));
    order->publisherId = publishIds_[std::size_t(pick)];
    publishIds_.erase(publishIds_.begin() + pick);

    // A weighted draw among the unlocked blueprints, in the record's order.
    std::vector<std::pair<int, int>> weights;
    int total = 0;
    for (const auto& [id, info] : userData().dicWorkshopBlueprintInfo) {
        // The second half of the blueprint record is its unlocked flag; the first counts finished
        // orders.
        if (!info.second) continue;
        int weight = Blueprint(id).OrderWeight();
        weights.emplace_back(id, weight);
        total += weight;
    }
    // Weights are subtracted until the draw falls below zero. With weights 10, 30 and 60, a draw
    // of 35 becomes 25, then -5, and picks the second; draws 0 to 9 pick the first. At least one
    // unlocked blueprint with a positive weight is needed, or the id stays -1.
    int r = RandomUtility::RandomInt(0, total);
    int blueprintId = -1;
    for (const auto& [id, weight] : weights) {
        r -= weight;
        if (r < 0) {
            blueprintId = id;
            break;
        }
    }
    const auto& blueprint = Blueprint(blueprintId);

    order->workshopOrderState = WorkshopOrderState::NoticeBoard;
    order->configWorkshopOrderId = blueprintId;
    // The drawn value is in hundredths and the product is cut to an integer: 250 with a multiple
    // of 3 gives 7.5 and is stored as 7.
    int gold = RandomUtility::RandomInt(blueprint.GoldRewardMin(), blueprint.GoldRewardMax());
    order->revenueMinute = int(ConfigKeys::kWorkshopRewardGoldMultiple.Get() * (float(gold) * 0.01f));
    if (RandomUtility::RandomInt(1, 101) < blueprint.ExpressPercent()) {
        std::int64_t now = PlayerTime::NowTicks();
        order->isVip = true;
        // Both deadlines run from creation, so time spent on the notice board is taken from the
        // time left to complete the order.
        order->acceptDeadline = now + SecondsToTicks(blueprint.ExpressReactTime());
        order->completedDeadline = now + SecondsToTicks(blueprint.ExpressTimeLimit());
    }
    engine::Log::Info("创建了一个工坊订单，isvip:{0},publishId:{1},orderId:{2}", order->isVip, order->publisherId,
                      blueprintId);
    const auto& percents = blueprint.ExtraRewardPercent();
    // Rewards and percentages are matched by position. A reward without a percentage gets an entry
    // of false, so each index is present in the map.
    for (std::size_t k = 0; k < blueprint.ExtraReward().size(); ++k) {
        int draw = RandomUtility::RandomInt(1, 101);
        order->extraRewardExist[int(k)] = k < percents.size() && draw < percents[k];
    }
    return order;
}

// Turns a notice-board offer into the going order and fixes its times, material needs and rewards
// at this moment.
void DataPlayer::AcceptWorkshopOrder(WorkshopOrder& order) {
    if (GetGoingWorkshopOrder()) {
        engine::Log::Info("存在进行中的订单");
        return;
    }
    auto& board = userData().workshopNoticeBoardOrders;
    // Matches by address, so the argument has to be the very object held by the board; an equal
    // copy is rejected below.
    auto it = std::find_if(board.begin(), board.end(), [&](const auto& entry) { return entry.get() == &order; });
    if (it == board.end() || order.workshopOrderState != WorkshopOrderState::NoticeBoard) {
        engine::Log::Warning("A workshop order that is not on the notice board cannot be accepted.");
        return;
    }
    const auto& workshop = Workshop();
    int id = order.configWorkshopOrderId;
    // Read once, so times and materials of the whole order are based on the same skills.
    WorkshopSkills skills = workshop.ReadSkills();
    order.workshopOrderState = WorkshopOrderState::Accept;
    order.totalBuildTime = workshop.GetRealCookingTotalTime(id, skills);
    order.buildTimes.clear();
    order.dicStep2dicMatId2MatCount.clear();
    order.dicMatId2TotalMatCount.clear();
    // The three totals start at zero so that each material has an entry and the sums below begin
    // clean.
    for (int m = 0; m < 3; ++m) order.dicMatId2TotalMatCount[m] = 0;
    for (int s = 1; s <= Blueprint(id).MaxStep(); ++s) {
        order.buildTimes[s] = workshop.GetRealCookingTime(id, s, skills);
        auto& counts = order.dicStep2dicMatId2MatCount[s];
        for (int m = 0; m < 3; ++m) {
            counts[m] = workshop.GetRealNeedMaterialCount(id, m, s, skills);
            // If material 0 needs 2 in step 1 and 3 in step 2, its total becomes 5.
            order.dicMatId2TotalMatCount[m] += counts[m];
        }
    }
    // CompleteWorkshopOrder pays this stored list and does not work the rewards out again.
    order.rewards = workshop.GetRealOrderReward(order);
    order.isSelected = true;

    // The order has to leave the board before it is cleared, since clearing destroys what the
    // board still owns. The object itself does not move, so `order` stays valid.
    std::unique_ptr<WorkshopOrder> accepted = std::move(*it);
    board.clear();
    userData().workshopGoingOrder.clear();
    userData().workshopGoingOrder.push_back(std::move(accepted));
    // This count feeds the pack activation rule of kind 2.
    ++userData().workshopOrderTotalCount;
    FireWorkshopEvent<WorkshopOrderAcceptEventArgs>(this);
}

void DataPlayer::BuildWorkshopOrder(WorkshopOrder& order) {
    order.workshopOrderState = WorkshopOrderState::Building;
    int id = order.configWorkshopOrderId;
    // Steps are numbered from 1 and completedStep is the last finished one, so the step to cook is
    // the next.
    int step = order.completedStep + 1;
    Blueprint(id);
    Workshop().GetWorkshopStepData(id, step);
    int seconds = Workshop().GetRealCookingTime(id, step);
    std::int64_t end = PlayerTime::NowTicks() + SecondsToTicks(seconds);
    SaveUserDataEventTicks(kBuildingEndKey, end);
    order.beginOrderTimeTicks = PlayerTime::NowTicks();
    // GetGoingWorkshopOrder compares this field, not the separately saved event time, to decide
    // that the step is over.
    order.endOrderTimeTicks = end;
    // Uses find, because indexing would add an empty entry to the order for a step without needs.
    // The counts are those fixed at acceptance.
    auto needs = order.dicStep2dicMatId2MatCount.find(step);
    if (needs != order.dicStep2dicMatId2MatCount.end())
        for (const auto& [material, count] : needs->second)
            if (count > 0) CostWorkshopStorageMat(material, count);
    if (auto* analytics = Analytics()) analytics->WorkshopMaterialEvent(id, order.completedStep, userData().stageId);
    FireWorkshopEvent<WorkshopOrderBuildingRefreshEventArgs>(this);
    // Arms the camera move once; it stays armed until InvokeMoveCameraAction takes it.
    if (!moveCamera2Workhshop_) ArmMoveCameraToWorkshop();
}

// The common end of a step, whether its time ran out or was skipped by ad or diamonds. It does not
// check the clock; the callers decide that the step is over.
void DataPlayer::EndWorkshopOrderBuilding(WorkshopOrder& order) {
    order.beginOrderTimeTicks = 0;
    order.endOrderTimeTicks = 0;
    order.totalSkipTicks = 0;
    // Clearing the skip fields lets the next step use an ad at once and keeps its progress free of
    // the old skipped time.
    order.skipLimitTimeTicks = 0;
    ++order.completedStep;
    order.workshopOrderState = WorkshopOrderState::Accept;
    int maxStep = Blueprint(order.configWorkshopOrderId).MaxStep();
    // With a MaxStep of 3, finishing step 2 returns the order to Accept to wait for the next step,
    // and finishing step 3 makes it Completed and claimable.
    if (order.completedStep >= maxStep) {
        order.completedStep = maxStep;
        order.isSelected = false;
        order.workshopOrderState = WorkshopOrderState::Completed;
    }
    FireWorkshopEvent<WorkshopOrderBuildingEndEventArgs>(this);
}

// The state alone is not enough: it stays Building after the time has run out until the next read
// of the going order ends the step.
bool DataPlayer::IsOrderInBuilding(const WorkshopOrder& order) const {
    return order.workshopOrderState == WorkshopOrderState::Building && PlayerTime::NowTicks() < order.endOrderTimeTicks;
}

// Progress on the scale of CompletePercent: the mark of the last finished step plus a share of the
// band up to the next mark.
float DataPlayer::GetWorkshopOrderPercent(const WorkshopOrder& order) const {
    const auto& workshop = Workshop();
    int id = order.configWorkshopOrderId;
    float done = order.completedStep >= 1
                     ? float(workshop.GetWorkshopStepData(id, order.completedStep).CompletePercent())
                     : 0.0f;
    if (!IsOrderInBuilding(order)) return done;
    float band = float(workshop.GetWorkshopStepData(id, order.completedStep + 1).CompletePercent()) - done;
    std::int64_t span = order.endOrderTimeTicks - order.beginOrderTimeTicks;
    // An ad skip can pull the end back to the beginning, and a zero span would be divided by
    // below.
    if (span <= 0) return done + band;
    // Example: marks 30 and 70, a 100 s step, 20 s skipped. The share is 40 * 20 / 100 = 8, so
    // done is 38 and the band 32. The span is now 80 s, and after 40 s the result is 38 + 16 = 54.
    if (order.skipLimitTimeTicks > 0) {
        // The part of the step that ads removed counts as done.
        const std::int64_t skippedSeconds = order.totalSkipTicks / PlayerTime::kTicksPerSecond;  // whole, truncated
        auto skipped = float(skippedSeconds);
        auto cooking = float(workshop.GetRealCookingTime(id, order.completedStep + 1));
        float share = cooking > 0 ? band * skipped / cooking : band;
        done += share;
        band -= share;
    }
    double elapsed = double(PlayerTime::NowTicks() - order.beginOrderTimeTicks) / double(PlayerTime::kTicksPerSecond);
    double length = double(span) / double(PlayerTime::kTicksPerSecond);
    return done + band * float(elapsed / length);
}

// Returned as a fraction, so a mark of 70 gives 0.7, unlike GetWorkshopOrderPercent.
float DataPlayer::GetWorkshopOrderNextStepPercent(const WorkshopOrder& order) const {
    int id = order.configWorkshopOrderId;
    // The cap keeps a completed order on its last step, since there is no row to read past it.
    int step = std::min(order.completedStep + 1, Blueprint(id).MaxStep());
    return float(Workshop().GetWorkshopStepData(id, step).CompletePercent()) * 0.01f;
}

void DataPlayer::SkipWorkshopOrderBuildingTimeByAd(WorkshopOrder& order) {
    // The answer comes after the video, so the order and its step are noted now and compared then.
    engine::Ref<WorkshopOrder> noted(&order);
    int notedStep = order.completedStep;
    std::int64_t request = PlayerTime::NowTicks();
    // The limit is zero at the start of a step, so the first skip is open at once.
    if (request < order.skipLimitTimeTicks) {
        engine::Log::Info("订单建造 广告跳过 cd 中， 不能用广告跳过");
        return;
    }
    engine::Ref<DataPlayer> self(this);
    WatchAd(
        ConfigKeys::kWorkshopTimeSkipPlacement.Get(), "WorkShopBuildingTime",
        [self, noted, notedStep, request](EnumWatchAdType type) {
            if (self) self->OnWorkshopSkipAdWatched(noted, notedStep, request, type);
        },
        nullptr, "工坊，跳过建设广告");
}

void DataPlayer::OnWorkshopSkipAdWatched(const engine::Ref<WorkshopOrder>& noted, int notedStep,
                                         std::int64_t requestTicks, EnumWatchAdType watchAdType) {
    std::string placement = ConfigKeys::kWorkshopTimeSkipPlacement.Get();
    // Reported before the tests below, so a real ad that was watched counts even if its skip comes
    // too late.
    if (watchAdType == EnumWatchAdType::RealAd)
        if (auto* analytics = Analytics()) analytics->AdRewardEvent(placement);
    // The video may outlast the step: the skip counts only for the step it was asked for.
    WorkshopOrder* going = workshopBound_ ? GetGoingWorkshopOrder() : nullptr;
    // The read just made may itself have ended the step or dropped the order. Since `noted` is not
    // null, being equal to `going` also proves that `going` can be dereferenced in the later
    // tests.
    if (!noted || noted.Get() != going || going->workshopOrderState != WorkshopOrderState::Building ||
        going->completedStep != notedStep) {
        engine::Log::Info("The cooking step ended before its skip video did; the skip is not applied.");
        return;
    }
    WorkshopOrder& order = *going;
    if (auto* analytics = Analytics())
        analytics->WorkshopAdEvent(order.configWorkshopOrderId, order.completedStep + 1, userData().stageId);
    std::int64_t skip = SecondsToTicks(ConfigKeys::kWorkshopOrderSkipTime.Get());
    // The end is not moved before the beginning: a 600 s step with 300 s skips ends at 300 s after
    // one skip and at 0 after two.
    order.endOrderTimeTicks = std::max(order.beginOrderTimeTicks, order.endOrderTimeTicks - skip);
    order.totalSkipTicks += skip;
    // The cool-down counts from the tap, so the length of the video is part of it.
    order.skipLimitTimeTicks = requestTicks + SecondsToTicks(ConfigKeys::kWorkshopOrderSkipCooltime.Get());
    // Judged by the time of the tap: tapping at 350 s when the new end is 300 s finishes the step
    // now. A step that ran out during the video is ended by the next read of the going order.
    if (requestTicks >= order.endOrderTimeTicks) EndWorkshopOrderBuilding(order);
}

// Started intervals are charged in full: 61 s left at 30 s per diamond costs 3. After the end the
// result is zero or less, which SkipWorkshopOrderBuildingTimeByDiamond uses as its sign that
// nothing is owed.
int DataPlayer::GetSkipBuildingNeedDiamond(const WorkshopOrder& order) const {
    auto seconds =
        float(double(order.endOrderTimeTicks - PlayerTime::NowTicks()) / double(PlayerTime::kTicksPerSecond));
    return int(std::ceil(seconds / float(ConfigKeys::kWorkshopOrderDiaSecond.Get())));
}

void DataPlayer::SkipWorkshopOrderBuildingTimeByDiamond(WorkshopOrder& order) {
    // The step's time can run out between the screen's once-a-second refresh and the tap: nothing is
    // left to pay for, and the step ends as the next read of the order would end it.
    if (order.workshopOrderState == WorkshopOrderState::Building && GetSkipBuildingNeedDiamond(order) <= 0) {
        EndWorkshopOrderBuilding(order);
        return;
    }
    engine::Ref<WorkshopOrder> noted(&order);
    engine::Ref<DataPlayer> self(this);
    TryCostDiamond(
        GetSkipBuildingNeedDiamond(order), "WorkShopBuildTime",
        [self, noted] {
            // Either object may be gone by the time the payment callback runs.
            if (!self || !noted) return;
            // Reported before the step is ended, because ending it raises completedStep and would
            // shift the step number by one.
            if (auto* analytics = Analytics())
                analytics->WorkshopDiamondEvent(noted->configWorkshopOrderId, noted->completedStep + 1,
                                                self->userData().stageId);
            self->EndWorkshopOrderBuilding(*noted);
        },
        nullptr);
}

void DataPlayer::StopWorkshopOrder(WorkshopOrder& order) {
    // Id and step are copied first, since clearing the going list destroys the order that the
    // argument refers to.
    int id = order.configWorkshopOrderId;
    int step = order.completedStep + 1;
    // Must come before the new board, which is refused while an order is going. Materials already
    // spent are not given back here.
    userData().workshopGoingOrder.clear();
    CreateNoticeBoardWorkshopOrders();
    if (auto* analytics = Analytics()) analytics->WorkshopCancelEvent(id, step, userData().stageId);
    FireWorkshopEvent<WorkshopOrderBuildingEndEventArgs>(this);
}

void DataPlayer::CompleteWorkshopOrder(WorkshopOrder& order, engine::Vec3 position) {
    // Lets a claim through only for a finished order, so one that is still cooking or waiting pays
    // nothing.
    if (order.workshopOrderState != WorkshopOrderState::Completed) return;
    int blueprintId = order.configWorkshopOrderId;
    // A copy, so the loop below does not depend on the order's own list while rewards are paid and
    // events are fired.
    std::vector<RewardEntry> rewards = order.rewards;
    int passExp = ConfigKeys::kLumberpassExpWorkshop.Get();

    auto descriptor = [](EnumItemType type, int id, const engine::BigInt& count) {
        auto item = std::make_shared<ItemResourceData>();
        item->ItemType = int(type);
        item->Id = id;
        item->Number = count;
        return item;
    };
    workshopClaimRewards_.clear();
    // Pass experience is listed first for display but paid near the end of the method, so the two
    // places must use the same amount.
    workshopClaimRewards_.push_back(descriptor(EnumItemType::Currency, int(EnumCurrencyType::PassExp), passExp));
    for (const auto& [type, id, count] : rewards) {
        // The payment uses the original type and count, while the item built next is for display.
        // Five revenue minutes at 200 coins a minute are shown as 1000 coins.
        AddReward(int(type), id, count, 1);
        // Revenue minutes are paid as revenue but shown as the coins they are worth now.
        auto item = type == EnumItemType::RevenueByTime
                        ? descriptor(EnumItemType::Currency, int(EnumCurrencyType::Coin),
                                     count * GetAllMachineOneMinuteRevenue())
                        : descriptor(type, id, count);
        workshopClaimRewards_.push_back(item);
        // The event gets a plain pointer; the list entry added just before keeps the item alive
        // until the next claim clears the list.
        FireWorkshopEvent<UITempCurrencyRefreshEventArgs>(this, item.get(), true);
    }
    ++BlueprintInfo(blueprintId).first;
    // The scene merely animates the rewards; without it they are still paid.
    if (workshopScene_) workshopScene_->FlyRewards(workshopClaimRewards_, position);
    // The order ends here and `order` must not be used afterwards. Clearing also allows the new
    // board on the next line.
    userData().workshopGoingOrder.clear();
    CreateNoticeBoardWorkshopOrders();
    SavePiggyBankDiamond(ConfigKeys::kPiggiyBankDepositWorkshop.Get());
    FireWorkshopEvent<MissionWorkshopOrderCompleteEventArgs>(this);
    AddReward(int(EnumItemType::Currency), int(EnumCurrencyType::PassExp), passExp, 1);
    AddStarPassMissionExp(EnumStarPassMissionType::CompleteWorkshopOrder, 1);
}

void DataPlayer::RefreshWorkshopOrdersByAd() {
    if (IsInCreateCd()) {
        engine::Log::Info("广告刷新订单冷却中,剩余时间{0}s", GetAdCreateOrderCountDownTime());
        return;
    }
    std::string placement = ConfigKeys::kWorkshopRefreshOrderPlacement.Get();
    engine::Ref<DataPlayer> self(this);
    WatchAd(
        placement, "WorkShopRefresh",
        [self, placement](EnumWatchAdType type) {
            if (!self) return;
            // The analytics event is limited to real ads, but the other watch types still renew
            // the board and start the cool-down.
            if (type == EnumWatchAdType::RealAd)
                if (auto* analytics = Analytics()) analytics->AdRewardEvent(placement);
            self->CreateNoticeBoardWorkshopOrders();
            self->EnterCreateCd();
            FireWorkshopEvent<WatchAdEndEventArgs>(self.Get(), type, placement, true);
        },
        [self, placement] {
            // A failed ad leaves the board and the cool-down as they were and reports the end of
            // the ad with false.
            if (!self) return;
            FireWorkshopEvent<WatchAdEndEventArgs>(self.Get(), EnumWatchAdType::RealAd, placement, false);
            engine::Log::Info("看 工坊订单刷新广告 失败，adId = {0}", placement);
        },
        "");
}

bool DataPlayer::IsInCreateCd() const {
    return PlayerTime::NowTicks() < GetAdCreateOrderCoolingEndTicks();
}

int DataPlayer::GetAdCreateOrderCountDownTime() const {
    std::int64_t left = GetAdCreateOrderCoolingEndTicks() - PlayerTime::NowTicks();
    if (left <= 0) return 0;
    // Rounds up, so a single remaining tick still shows 1 second and 0 appears only when the
    // cool-down is over.
    return int((left + PlayerTime::kTicksPerSecond - 1) / PlayerTime::kTicksPerSecond);
}

// The fallback of 0 lies in the past, so a player without a saved time is not in cool-down.
std::int64_t DataPlayer::GetAdCreateOrderCoolingEndTicks() const {
    return GetUserDataEventTicks(kCreateCoolEndKey, 0);
}

void DataPlayer::EnterCreateCd() {
    int seconds = ConfigKeys::kWorkshopOrderRefreshTime.Get();
    SaveUserDataEventTicks(kCreateCoolEndKey, PlayerTime::NowTicks() + SecondsToTicks(seconds));
    // A timer left from an earlier cool-down would run ResetCreateCd when it fires and wipe the
    // deadline just saved, so it is stopped first.
    if (auto* running = workshopRefreshOrderAdCdTweener_.Get()) running->Kill();
    workshopRefreshOrderAdCdTweener_.Reset();
    if (!workshopTimers_) return;
    // The timer only announces the end while the game runs; the saved deadline is what counts.
    workshopRefreshOrderAdCdTweener_ = &workshopTimers_->DelayedCall(
        float(seconds),
        [this] {
            // The reset comes before the event, so a listener that asks IsInCreateCd already gets
            // false.
            ResetCreateCd();
            FireWorkshopEvent<WorkshopAdCdEndEventArgs>(this, ConfigKeys::kWorkshopRefreshOrderPlacement.Get());
        },
        this);
}

void DataPlayer::ResetCreateCd() {
    SaveUserDataEventTicks(kCreateCoolEndKey, 0);
}

void DataPlayer::ArmMoveCameraToWorkshop() {
    moveCamera2Workhshop_ = [this] {
        // The scene is looked up when the move runs, not when it is armed, so it may be bound in
        // between.
        if (workshopScene_) workshopScene_->MoveCamera(kWorkshopCameraX, kWorkshopCameraY, kCameraMoveSeconds);
    };
}

void DataPlayer::InvokeMoveCameraAction() {
    auto move = std::move(moveCamera2Workhshop_);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly;
    // BuildWorkshopOrder tests it to decide whether to arm again. Emptying it before the call
    // makes each armed move run once.
    moveCamera2Workhshop_ = nullptr;
    if (move) move();
}

}  // namespace Varnok
