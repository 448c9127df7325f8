// Rewards: the reward text, the dispatcher by item type and the currency reward.

#include <algorithm>
#include <stdexcept>

#include "config/TableData.h"
#include "engine/core/Log.h"
#include "framework/events/CurrencyEvents.h"
#include "framework/events/MissionEvents.h"
#include "framework/events/ScreenEvents.h"
#include "framework/forms/EnumUIForm.h"
#include "framework/forms/FormArguments.h"
#include "player/DataPlayer.h"
#include "player/PlayerServices.h"
#include "player/shop/DataShop.h"

namespace Varnok {

namespace {

// AddPackageReward records this package as granted but does not hand out its reward.
constexpr int kRecordOnlyPackage = 9;

// A count taken as a 32-bit integer; a count beyond that range is a data error.
int ToInt32(const engine::BigInt& count) {
    auto value = count.ToInt64();
    // Two checks in one: a count beyond 64 bits gives no value, and one beyond 32 bits fails the
    // range test. Raising here stops a reward before a truncated amount is credited.
    if (!value || *value > 2147483647 || *value < -2147483647 - 1)
        throw std::overflow_error("A reward count of " + count.ToString() + " does not fit 32 bits.");
    return int(*value);
}

// Ties a box to the pass mission that counts its openings; None tells AddBoxReward that no mission
// follows this box.
EnumStarPassMissionType PassMissionOfBox(int boxId) {
    switch (boxId) {
        case 1:
            return EnumStarPassMissionType::OpenFreeCrate;
        case 2:
            return EnumStarPassMissionType::OpenPremiumCrate;
        case 3:
            return EnumStarPassMissionType::OpenFishCrate;
        case 6:
            return EnumStarPassMissionType::OpenWorkshopCrate;
        default:
            return EnumStarPassMissionType::None;
    }
}

// A reward text parsed into parts of three numbers, or nothing for a part that is not one.
struct RewardPart {
    int type = 0, id = 0;
    engine::BigInt count;
};
std::optional<RewardPart> ParsePart(const std::vector<std::string>& fields) {
    if (fields.size() < 3) return std::nullopt;
    auto type = engine::BigInt::Parse(fields[0]);
    auto id = engine::BigInt::Parse(fields[1]);
    auto count = engine::BigInt::Parse(fields[2]);
    // Type and id must be small enough to convert, while the count stays a big integer, because
    // coin rewards may exceed 64 bits.
    if (!type || !id || !count || !type->FitsInt64() || !id->FitsInt64()) return std::nullopt;
    return RewardPart{ToInt32(*type), ToInt32(*id), *count};
}

}  // namespace

// Handles the parts one by one. A part with at least three fields is a reward, so "1_2_50" means
// type 1, id 2, count 50; a shorter part is the name of a setting that holds another reward text.
void DataPlayer::AddReward(const std::string& itemStr) {
    for (const std::string& part : SplitBars(itemStr)) {
        auto fields = SplitKeepingEmpty(part, '_');
        if (fields.size() >= 3) {
            if (auto reward = ParsePart(fields)) {
                AddReward(reward->type, reward->id, reward->count, 1);
            } else {
                // A part that does not parse is logged and passed over, and the parts after it are
                // still granted.
                engine::Log::Error("【奖励获得】itemStr:{},reward:{}", itemStr, part);
            }
            continue;
        }
        // An empty part names no key: it is skipped like a key without a value.
        std::string nested = part.empty() ? std::string() : PlayerServices::Config().GetString(part, "");
        if (nested.empty()) {
            engine::Log::Error("【奖励获得】itemStr:{},reward:{}", itemStr, part);
            continue;
        }
        // The setting's value goes through the same parsing, so it may hold several rewards or
        // name further settings.
        AddReward(nested);
    }
}

// Sends one reward to the method for its type. Counts stay big integers for currency, revenue and
// privileges; the other granted kinds pass through ToInt32, which raises before anything is
// credited if the count is too large.
void DataPlayer::AddReward(int itemType, int id, const engine::BigInt& num, int /*quality*/) {
    switch (EnumItemType(itemType)) {
        case EnumItemType::Currency:
            AddCurrenyReward(id, num);
            return;
        case EnumItemType::Box:
            AddBoxReward(id, ToInt32(num));
            return;
        case EnumItemType::Manager:
            AddManagerCard(ToInt32(num), id);
            return;
        case EnumItemType::RandomManager:
            engine::Log::Warning("【reward】随机经理卡牌类型奖励, id = {0}。", id);
            AddRandomManagerCard(ToInt32(num), id);
            return;
        case EnumItemType::RevenueByTime: {
            // The count is a number of minutes: 30 with a revenue of 200 a minute is worth 6000.
            // The id then picks the target: 3 for village coins, 2 for plain coins, 1 for coins
            // with the ad campaign's addition.
            engine::BigInt value = num * GetAllMachineOneMinuteRevenue();
            if (id == 3) {
                AddVillageCoin(value);
            } else if (id == 2) {
                AddCoin(value, true);
            } else if (id == 1) {
                // The integer form: without the campaign it is the amount itself, exact beyond the float's digits.
                AddCoin(AddAdCampaignAddition(BIorF(value)).bi, true);
            } else {
                engine::Log::Error("addreward id wrong,id = {0}", id);
            }
            return;
        }
        case EnumItemType::Fish:
            AddFish(id, ToInt32(num));
            return;
        case EnumItemType::Package:
            AddPackageReward(id);
            return;
        case EnumItemType::Privilege: {
            // The index operator creates the privilege if it is missing, and the value adds up
            // over repeated grants: 3 and then 2 makes 5.
            Privilege& privilege = userData_->userPrivilegeInfo[id];
            privilege.privilegeType = EnumPrivilegeType(id);
            privilege.isActive = true;
            privilege.value = privilege.value + BIorF(num);
            return;
        }
        case EnumItemType::Machine:
            engine::Log::Error("【获得奖励】机器类型没有处理");
            return;
        case EnumItemType::RandomFish:
            engine::Log::Warning("【reward】随机鱼, id = {0}。", id);
            AddFish(GetRandomFishId(id), ToInt32(num));
            return;
        default:
            engine::Log::Error("【获得奖励】未知类型:{0},没有处理", itemType);
    }
}

// Draws the boxes, credits every card at once and then queues the opening screen, so the screen
// shows rewards the player already has.
void DataPlayer::AddBoxReward(int boxId, int count) {
    const auto* shop = PlayerServices::Module<DataShop>();
    if (!shop || !shop->CanOpenBox(boxId)) {
        engine::Log::Info("【宝箱奖励】不能开启的箱子跳过，boxid：{0}", boxId);
        return;
    }
    // One entry per box, so a count of 3 asks for three draws. The lower bound matters because a
    // negative count cast to an unsigned size would become enormous.
    std::vector<int> boxes(std::size_t(std::max(count, 0)), boxId);
    if (auto* track = PlayerServices::Track()) track->CrateBreakEvent(boxId, userData_->stageId);
    auto drawn = std::make_shared<std::vector<BoxReward>>(shop->GetBoxReward(boxes));
    for (const BoxReward& box : *drawn) {
        for (const BoxCard& card : box.boxCards) {
            // A card resolved to a concrete reward is granted as that; otherwise the type and id
            // of its table entry apply.
            if (card.realType != 0) {
                AddReward(card.realType, card.realId, card.rewardCount, 1);
                continue;
            }
            AddReward(card.reward[0], card.reward[1], card.rewardCount, 1);
            if (card.reward[0] == int(EnumItemType::Currency) && card.reward[1] == int(EnumCurrencyType::Diamond))
                if (auto* track = PlayerServices::Track())
                    track->GetDiamondEvent("OpenBox_" + std::to_string(boxId), card.rewardCount.ToInt64().value_or(0));
        }
    }
    // Set after the loop, because a card may itself be a box whose nested call stores its own draw
    // here; the outer draw is the one that remains.
    lastBoxDraw_ = drawn;
    // Each queued opening carries its own draw, so two grants before the first opening show both.
    PlayerServices::Fire(this, PopUIEventArgs::Create(EnumUIForm::UIOpenBoxForm, UIOpenBoxParam::Create(drawn), false));
    PlayerServices::Fire(this, MissionOpenCrateEventArgs::Create(boxId, count));
    if (auto mission = PassMissionOfBox(boxId); mission != EnumStarPassMissionType::None)
        AddStarPassMissionExp(mission, count);
}

void DataPlayer::AddPackageReward(int packageId) {
    const auto* shop = PlayerServices::Module<DataShop>();
    if (!shop) {
        engine::Log::Error("do not have PackageData = {0}", packageId);
        return;
    }
    // Read before the package is recorded, so a missing row raises without leaving the package
    // marked as granted.
    std::string reward = shop->GetPackageData(packageId).Reward();  // raises for a package without a row
    auto& granted = userData_->userPackagePurchased;
    // A package is granted once for as long as its id is in the list; ResetStarPass removes the
    // season's ids so they can be granted again.
    if (std::find(granted.begin(), granted.end(), packageId) != granted.end()) {
        engine::Log::Error("【礼包购买】不能重复购买礼包，礼包id:{0}", packageId);
        return;
    }
    // Recorded before its reward is handed out, so a reward text that leads back to the same
    // package is refused as a repeat.
    granted.push_back(packageId);
    if (packageId != kRecordOnlyPackage) AddReward(reward);
}

// Credits the amount first and fires the events afterwards, so listeners read the new balance. A
// count that does not fit 32 bits raises in the conversion, and then neither event is sent.
void DataPlayer::AddCurrenyReward(int id, const engine::BigInt& num, int /*qulity*/) {
    switch (EnumCurrencyType(id)) {
        case EnumCurrencyType::Coin:
            // Coins take the big integer as it is; the other credited currencies are limited to 32
            // bits.
            AddCoin(num, true);
            break;
        case EnumCurrencyType::Diamond:
            AddDiamond(ToInt32(num));
            break;
        case EnumCurrencyType::FishCoin:
            AddFishCoin(ToInt32(num));
            break;
        case EnumCurrencyType::CatCoin:
            AddCatCoin(ToInt32(num));
            break;
        case EnumCurrencyType::PassExp:
            AddPaseExp(ToInt32(num));
            break;
        case EnumCurrencyType::Nail:
            AddNail(ToInt32(num));
            break;
        case EnumCurrencyType::Paint:
            AddPaint(ToInt32(num));
            break;
        case EnumCurrencyType::AdTicket:
            AddAdTicket(ToInt32(num));
            break;
        // Nothing is credited here for this currency, but both events below are still sent with
        // its id and count.
        case EnumCurrencyType::MinigameTicket:
            break;
        case EnumCurrencyType::VillageCoin:
            userData_->villageCoin += ToInt32(num);
            break;
        default:
            engine::Log::Error("id = {0}, 新类型还是传参错误？", id);
    }
    PlayerServices::Fire(this, PlayerCurrencyChangeEventArgs::Create(EnumCurrencyType(id), num));
    // The blueprint and storage badges of the workshop listen to this event, so it has to follow
    // the credit.
    PlayerServices::Fire(this, MissionCollectEventArgs::Create(id, num));
}

}  // namespace Varnok
