/*
 * Runs a set of deliveries that can each be opened once a day for free, for diamonds or by an ad,
 * and that pay a random reward from the pool of the player's delivery level. The tables become
 * lookup maps on load, while level, experience and the day's opened slots live in the user data. A
 * draw goes from DrawReward through the payment in TryCostDrawReward to DrawRewardSuccessful,
 * which grants the reward, may raise the level and then marks the slot as opened. The refresh
 * event carries the outcome to its listeners.
 */
#include "player/shop/DataSpecialDelivery.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string_view>

#include "config/ManagerData.h"
#include "config/TableData.h"
#include "engine/core/Log.h"
#include "framework/DataComponent.h"
#include "framework/GameEntry.h"
#include "framework/GameTypes.h"
#include "framework/RandomUtility.h"
#include "framework/events/ScreenEvents.h"
#include "framework/events/ShopEvents.h"
#include "player/DataPlayer.h"
#include "player/PlayerServices.h"
#include "player/PlayerTime.h"
#include "player/shop/OfferScreens.h"

namespace Varnok {

VARNOK_DATA_MODULE(DataSpecialDelivery);

namespace {

constexpr int kWeightTotal = 10'000;

// A field given as a number or as one of the names, whose position is its value.
template <std::size_t N>
std::optional<int> NumberOrName(const std::string& field, const std::array<std::string_view, N>& names) {
    // With the currency names, "Diamond" and "2" both give 2. "2x" is read in part, fails the
    // length test and is then looked up as a name. An empty name list leaves numbers as the one
    // accepted form.
    try {
        std::size_t used = 0;
        int value = std::stoi(field, &used);
        if (used == field.size()) return value;
    } catch (const std::exception&) {
    }
    for (std::size_t i = 0; i < N; ++i)
        if (names[i] == field) return int(i);
    return std::nullopt;
}

// The positions are compared with EnumItemType and cast to it, so the order has to follow that
// enum; a name put in the middle would shift the meaning of those after it.
constexpr std::array<std::string_view, 11> kItemTypeNames{"None",          "Currency",      "Box",       "Manager",
                                                          "RandomManager", "RevenueByTime", "Fish",      "Package",
                                                          "Privilege",     "Machine",       "RandomFish"};
// The order has to follow EnumCurrencyType in the same way, as IsDiamonds compares the position
// with it.
constexpr std::array<std::string_view, 11> kCurrencyNames{"None",    "Coin",           "Diamond",    "FishCoin",
                                                          "Nail",    "Paint",          "CatCoin",    "AdTicket",
                                                          "PassExp", "MinigameTicket", "VillageCoin"};

// "Currency_Diamond_50" gives {1, 2, 50}. The id is matched against the currency names whatever
// the type is, so ids of other types have to be written as numbers.
std::optional<GachaReward> ParsePart(const std::string& part) {
    auto fields = SplitKeepingEmpty(part, '_');
    if (fields.size() != 3) return std::nullopt;
    auto type = NumberOrName(fields[0], kItemTypeNames);
    auto id = NumberOrName(fields[1], kCurrencyNames);
    auto count = NumberOrName(fields[2], std::array<std::string_view, 0>{});
    if (!type || !id || !count) return std::nullopt;
    return GachaReward{*type, *id, *count};
}

bool IsDiamonds(const GachaReward& part) {
    return part.itemType == int(EnumItemType::Currency) && part.id == int(EnumCurrencyType::Diamond);
}

std::string Triple(int type, long long id, const std::string& count) {
    return fmt::format("{0}_{1}_{2}", type, id, count);
}

}  // namespace

// GachaInfo and GachaRatio are parallel lists: the index drawn from the weights picks the reward,
// so differing lengths or an unreadable reward stop the load with an exception. A weight sum other
// than 10000 is only logged.
SpecialDeliveryLvData::SpecialDeliveryLvData(const DRSpecialDeliveryLv& row) : RowData(row) {
    gachaInfos_ = SplitBars(row.GachaInfo);
    if (gachaInfos_.size() != row.GachaRatio.size())
        throw std::runtime_error(
            fmt::format("specialdeliverylv 配置解析错误, id = {0},GachaInfoLength = {1}, GachaRatioLength = {2}",
                        row.Id, gachaInfos_.size(), row.GachaRatio.size()));
    for (const std::string& part : gachaInfos_) {
        auto reward = ParsePart(part);
        if (!reward)
            throw std::runtime_error(
                fmt::format("specialdeliverylv 配置解析错误, id = {0},GachaInfo = {1}", row.Id, row.GachaInfo));
        gachaRewards_.push_back(*reward);
    }
    long long total = 0;
    for (int weight : row.GachaRatio) total += weight;
    if (total != kWeightTotal) engine::Log::Error("奖池权重之和不等于10000，totalRatio = {0}", total);
    // Each share is taken of the real sum, so 2500 of 10000 gives 0.25; the zero case avoids a
    // division by zero.
    for (int weight : row.GachaRatio) gachaRatioFloat_.push_back(total == 0 ? 0.0f : float(weight) / float(total));
}

void DataSpecialDelivery::OnPreload() {
    LoadDataTable("SpecialDelivery");
    LoadDataTable("SpecialDeliveryLv");
}

void DataSpecialDelivery::OnLoad() {
    // Both tables are fetched before the maps are cleared, so a missing table throws with the old
    // data still in place.
    const auto* slots = Table<DRSpecialDelivery>("SpecialDelivery");
    if (!slots) throw std::runtime_error("Can not get data table Special Delivery");
    const auto* levels = Table<DRSpecialDeliveryLv>("SpecialDeliveryLv");
    if (!levels) throw std::runtime_error("Can not get data table Special Delivery Lv");
    slots_.Clear();
    levels_.Clear();
    maxLevel_ = 0;
    for (const auto& row : slots->Rows())
        if (!slots_.Find(row->Id)) slots_.Add(row->Id, std::make_unique<SpecialDeliveryData>(*row));
    for (const auto& row : levels->Rows()) {
        // The first row with an id wins, as for the slots. maxLevel_ becomes the highest id, which
        // CheckUpgrade takes as the last level, so the ids have to run without gaps.
        if (levels_.Find(row->Id)) continue;
        levels_.Add(row->Id, std::make_unique<SpecialDeliveryLvData>(*row));
        maxLevel_ = std::max(maxLevel_, row->Id);
    }
    InitSpecialDelivery();
}

void DataSpecialDelivery::OnUnload() {
    DestroyTable("SpecialDelivery");
    DestroyTable("SpecialDeliveryLv");
    slots_.Clear();
    levels_.Clear();
}

void DataSpecialDelivery::InitSpecialDelivery() {
    auto* data = GameEntry::Data();
    // Called for its side effect: it creates the level entry for a player who has none.
    if (data && data->Has<DataPlayer>()) Info();
}

DataPlayer& DataSpecialDelivery::Player() const {
    return GameEntry::Data()->Get<DataPlayer>();
}

// The pair is level and experience, and a new player starts with 1 and 0. The reference points
// into the user data, so a write through it changes the player's state although the method is
// const.
std::pair<int, int>& DataSpecialDelivery::Info() const {
    auto& info = Player().userData().userSpecialDeliveryInfo;
    if (info.empty()) info.emplace_back(1, 0);
    return info.front();
}

const SpecialDeliveryData& DataSpecialDelivery::GetSpecialDeliveryData(int id) const {
    const auto* slot = slots_.Find(id);
    if (!slot) throw std::out_of_range(fmt::format("can not get SpecialDeliveryData, id = {0}", id));
    return *slot;
}

const SpecialDeliveryLvData& DataSpecialDelivery::GetSpecialDeliveryLvData(int id) const {
    const auto* level = levels_.Find(id);
    if (!level) throw std::out_of_range(fmt::format("can not get SpecialDeliveryLvData, id = {0}", id));
    return *level;
}

int DataSpecialDelivery::GetSDLv() const {
    return Info().first;
}

int DataSpecialDelivery::GetSDExp() const {
    return Info().second;
}

// True means the slot can still be opened today: its index is not in the day's list, or the day
// has no list yet.
bool DataSpecialDelivery::IsDeliveryOpened(int index) const {
    const auto* today = Player().userData().userSpecialDeliveryUsedInfo.Get(PlayerTime::TodayKey());
    return !today || std::find(today->begin(), today->end(), index) == today->end();
}

void DataSpecialDelivery::SaveDeliveryOpenedInfo(int index) {
    auto& today = Player().userData().userSpecialDeliveryUsedInfo[PlayerTime::TodayKey()];
    if (std::find(today.begin(), today.end(), index) != today.end()) {
        engine::Log::Info("编号：{0} 的特别快递在今天重复开启了！", index);
        return;
    }
    today.push_back(index);
}

void DataSpecialDelivery::DrawReward(int index) {
    if (!IsDeliveryOpened(index)) {
        engine::Log::Error("今日特别快递，编号：{0}, 已经开启过了", index);
        PlayerServices::Fire(this, ActivitySpeciallDeliveryRefreshEventArgs::Create(std::string()));
        return;
    }
    TryCostDrawReward(index);
}

// The diamond and ad ways pass no failure handler, so when the payment fails nothing is recorded
// here and the slot can still be opened.
void DataSpecialDelivery::TryCostDrawReward(int index) {
    const SpecialDeliveryData& slot = GetSpecialDeliveryData(index);
    engine::Ref<DataSpecialDelivery> self(this);
    switch (SD_Button_Type(slot.PriceType())) {
        case SD_Button_Type::Free:
            DrawRewardSuccessful(index);
            return;
        case SD_Button_Type::Diamond:
            Player().TryCostDiamond(slot.Cost(), "SpecialDelivery_" + std::to_string(index),
                                    [self, index] {
                                        if (self) self->DrawRewardSuccessful(index);
                                    },
                                    {});
            return;
        case SD_Button_Type::Ad: {
            // Copied for the callback, which may run when the slot data is no longer there.
            std::string adId = slot.AdId();
            Player().WatchAd(
                adId, "SpecialDelivery",
                [self, index, adId](EnumWatchAdType watchAdType) {
                    if (auto* track = PlayerServices::Track(); track && watchAdType == EnumWatchAdType::RealAd)
                        track->AdRewardEvent(adId);
                    if (self) self->DrawRewardSuccessful(index);
                },
                {}, "特别快递的广告");
            return;
        }
        default:
            engine::Log::Error("新配置或错误类型,PriceType = {0}", slot.PriceType());
    }
}

// Turns a pool entry into the text for AddReward. Random kinds are settled here, so the reward
// granted and the one shown come from the same text. For a random manager, ownedCardsOnly chooses
// between the player's own pick and a draw from the whole card table; an empty text means no card
// was found.
std::string DataSpecialDelivery::RewardText(const GachaReward& part, bool ownedCardsOnly) const {
    DataPlayer& player = Player();
    switch (EnumItemType(part.itemType)) {
        case EnumItemType::RandomManager: {
            std::optional<int> card;
            if (ownedCardsOnly) {
                card = player.GetRandomManagerCardId(part.id);
            } else if (const auto* cards = PlayerServices::Module<DataManagerCard>()) {
                std::vector<int> ids;
                for (const auto* data : cards->GetAllManagerCardData())
                    if (data->Row().CatalogType == part.id) ids.push_back(data->Id());
                if (!ids.empty()) card = ids[std::size_t(RandomUtility::RandomInt(0, int(ids.size())))];
            }
            return card ? Triple(int(EnumItemType::Manager), *card, std::to_string(part.count)) : std::string();
        }
        case EnumItemType::RevenueByTime: {
            // The count is a number of minutes: 30 at 200 coins a minute pays 6000 coins.
            engine::BigInt coins = engine::BigInt(part.count) * player.GetAllMachineOneMinuteRevenue();
            return Triple(int(EnumItemType::Currency), int(EnumCurrencyType::Coin), coins.ToString());
        }
        default:
            // In numbers, as the reward text is read; the pool may name types and currencies.
            return Triple(part.itemType, part.id, std::to_string(part.count));
    }
}

// The upgrade comes after the draw, so the delivery that completes a level still pays from that
// level's pool. A draw that ends in an empty reward text grants nothing but still adds experience
// and uses up the slot.
void DataSpecialDelivery::DrawRewardSuccessful(int index) {
    const SpecialDeliveryLvData& level = GetSpecialDeliveryLvData(GetSDLv());
    auto& info = Info();
    // The cap matters on the last level, where CheckUpgrade no longer resets the experience.
    info.second = std::min(info.second + 1, level.Exp());
    int picked = GetRandomGachaIndex();
    const GachaReward& part = level.GachaRewards()[std::size_t(picked)];
    std::string reward = RewardText(part, true);
    if (!reward.empty()) {
        DataPlayer& player = Player();
        player.AddReward(reward);
        if (part.itemType == int(EnumItemType::Box)) {
            // The grant queued the box's opening screen; this lets it show.
            PlayerServices::Fire(this, ShowPopUIEventArgs::Create());
        } else {
            if (player.offerScreens) player.offerScreens->ShowGrantedReward(reward);
            if (IsDiamonds(part))
                if (auto* track = PlayerServices::Track())
                    track->GetDiamondEvent("SpecialDelivery_" + std::to_string(index), part.count);
        }
    }
    CheckUpgrade();
    SaveDeliveryOpenedInfo(index);
    // If the level went up, CheckUpgrade has already fired this event with the upgrade reward;
    // this one carries the drawn reward.
    PlayerServices::Fire(this, ActivitySpeciallDeliveryRefreshEventArgs::Create(reward));
}

// With weights 2000, 3000 and 5000, a roll of 2500 leaves 500 after the first weight and drops
// below zero at the second, giving index 1. A roll equal to a running sum goes to the entry that
// completes it, so 2000 gives index 0. If the weights run out first, as with a sum of 9000 and a
// roll of 9500, the error is logged and index 0 is used.
int DataSpecialDelivery::PickGachaIndex(const std::vector<int>& weights, int roll) {
    int rest = roll;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        rest -= weights[i];
        if (rest <= 0) return int(i);
    }
    engine::Log::Error("随机权重Id错误，randomRatio = {0}, gachaLength =  {1}", roll, weights.size());
    return 0;
}

int DataSpecialDelivery::GetRandomGachaIndex() const {
    const auto& weights = GetSpecialDeliveryLvData(GetSDLv()).GachaRatio();
    return PickGachaIndex(weights, RandomUtility::RandomInt(0, kWeightTotal));
}

// With an Exp of 5, the fifth draw on level 1 brings the player to level 2 with 0 experience. One
// call raises the level by one at most.
void DataSpecialDelivery::CheckUpgrade() {
    auto& info = Info();
    const SpecialDeliveryLvData& level = GetSpecialDeliveryLvData(info.first);
    if (info.second < level.Exp() || info.first >= maxLevel_) return;
    // The row of the completed level was looked up before this change, so the upgrade reward below
    // is the one for the level just finished.
    info = {info.first + 1, 0};
    auto part = ParsePart(level.UpgradeReward());
    // A text that is not a single readable triple goes to AddReward unchanged.
    std::string reward = part ? RewardText(*part, false) : level.UpgradeReward();
    if (!reward.empty()) Player().AddReward(reward);
    if (part && IsDiamonds(*part))
        if (auto* track = PlayerServices::Track()) track->GetDiamondEvent("SpecialDelivery_levelUp", part->count);
    PlayerServices::Fire(this, ActivitySpeciallDeliveryRefreshEventArgs::Create(reward));
}

}  // namespace Varnok
