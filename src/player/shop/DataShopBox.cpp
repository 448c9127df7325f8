// The random boxes: whether one can be opened and the draw of its cards.

#include <stdexcept>

#include "config/ManagerRows.h"
#include "engine/core/Log.h"
#include "player/DataPlayer.h"
#include "player/shop/DataShop.h"

namespace Varnok {

namespace {

constexpr int kRandomManager = int(EnumItemType::RandomManager);

// The random-manager entry of a box: the first entry of kind 4, or null.
const RandomBoxRatioData* RandomManagerEntry(const std::vector<const RandomBoxRatioData*>& entries) {
    // Box entries come sorted by ChildId, so with several of this kind the lowest ChildId wins.
    for (const RandomBoxRatioData* entry : entries)
        if (entry->RewardType() == kRandomManager) return entry;
    return nullptr;
}

}  // namespace

bool DataShop::CanOpenBox(int boxId) const {
    const RandomBoxRatioData* manager = RandomManagerEntry(GetRandomBoxRatioDatas(boxId));
    if (!manager) return true;
    const auto* cards = Table<DRManagerCard>("ManagerCard");
    if (!cards) return false;
    const UserData& user = Player().userData();
    for (const auto& row : cards->Rows()) {
        // For a random-manager entry RewardId names a card catalogue; one obtained card from it is
        // enough.
        if (row->CatalogType != manager->RewardId()) continue;
        const ManagerCardInfo* card = user.dicManagerCards.Get(row->Id);
        if (card && card->unlock == ManagerCardUnLock::get) return true;
    }
    return false;
}

std::vector<BoxReward> DataShop::GetBoxReward(const std::vector<int>& boxIds) const {
    std::vector<BoxReward> rewards;
    rewards.reserve(boxIds.size());
    for (int boxId : boxIds) rewards.push_back(GetOneBoxReward(boxId));
    return rewards;
}

const RandomBoxRatioData& DataShop::GetRandomBoxDataByRatio(const std::vector<const RandomBoxRatioData*>& entries,
                                                            const RandomBoxRatioData* excluded) const {
    // Each entry owns a slice of 0 to sum - 1 as wide as its ratio. With ratios 50, 30 and 20 and
    // r = 60, the first leaves 10 and the second -20, so the second is picked. The excluded entry
    // must be left out of both loops, or the slices would not match the sum. An entry with ratio 0
    // is never picked.
    int sum = 0;
    for (const RandomBoxRatioData* entry : entries)
        if (entry != excluded) sum += entry->Ratio();
    int r = RandomInt(0, sum);
    for (const RandomBoxRatioData* entry : entries) {
        if (entry == excluded) continue;
        r -= entry->Ratio();
        if (r < 0) return *entry;
    }
    throw std::runtime_error("随机randomBoxRatioData出错，请检查");
}

BoxReward DataShop::GetOneBoxReward(int boxId) const {
    const auto& entries = GetRandomBoxRatioDatas(boxId);
    const RandomBoxRatioData* manager = RandomManagerEntry(entries);
    // A second random-manager entry is logged but stays in the draw; managerPicked watches the
    // first one.
    for (const RandomBoxRatioData* entry : entries)
        if (entry != manager && entry->RewardType() == kRandomManager)
            engine::Log::Error("【box】配置表RandomBoxRatioData中，随机经理奖励不止一项，id = {0}", manager->Id());

    BoxReward result;
    result.boxId = boxId;
    const int draws = entries.front()->MaxQuantity();
    bool managerPicked = false;
    int managerCopies = 0;  // manager copies counted against the random-manager entry's limit
    for (int i = 0; i < draws; ++i) {
        const RandomBoxRatioData* entry = nullptr;
        // Draws before the last are free. With 5 draws, 0 to 3 pick among all entries and draw 4
        // settles the guarantee; with one draw, that draw goes straight to the manager entry.
        if (!manager || i < draws - 1) {
            entry = &GetRandomBoxDataByRatio(entries, nullptr);
            managerPicked = managerPicked || entry == manager;
        } else if (!managerPicked) {
            // Every box with a random-manager entry gives at least one manager card.
            entry = manager;
        } else {
            // Taking the entry out at the limit keeps the last draw from yielding a card of 0
            // copies from it.
            bool full = managerCopies >= manager->RewardCountLimit();
            entry = &GetRandomBoxDataByRatio(entries, full ? manager : nullptr);
        }

        // RandomInt excludes its upper bound, so the + 1 lets the maximum come up: 2 to 4 gives 2,
        // 3 or 4.
        const int a = RandomInt(entry->RewardCountMin(), entry->RewardCountMax() + 1);
        BoxCard card;
        card.reward = {entry->RewardType(), entry->RewardId()};
        card.rewardCount = engine::BigInt(a);
        const int kind = entry->RewardType();
        if (kind == kRandomManager || kind == int(EnumItemType::Manager)) {
            if (kind == kRandomManager) {
                // Without an obtained card the entry stays a random card, which the grant then drops.
                if (auto picked = Player().GetRandomManagerCardId(entry->RewardId())) {
                    card.realType = int(EnumItemType::Manager);
                    card.realId = *picked;
                }
            }
            if (manager) {
                int limit = manager->RewardCountLimit();
                // With a limit of 10 and 8 copies so far, a draw of 5 is cut to 2. managerCopies
                // then grows by the full 5 to 13, so a later manager draw gets 10 - 13 = -3,
                // raised to 0, and its card is still added with no copies.
                int fits = managerCopies + a <= limit ? a : limit - managerCopies;
                card.rewardCount = engine::BigInt(fits < 0 ? 0 : fits);
                managerCopies += a;
            }
        } else if (kind == int(EnumItemType::RandomFish)) {
            card.realType = int(EnumItemType::Fish);
            card.realId = Player().GetRandomFishId(entry->RewardId());
        } else if (!(kind == int(EnumItemType::Currency) && entry->RewardId() == int(EnumCurrencyType::FishCoin)) &&
                   !(kind == int(EnumItemType::RevenueByTime) && entry->RewardId() == 1)) {
            // The log is the sole effect here: the card is still added, with its real type and id
            // left at their defaults.
            engine::Log::Info("【box】创建箱子时，箱子name:{0}，奖励类型：{1}，没有写这块的逻辑!", entry->BoxName(),
                              kind);
        }
        result.boxCards.push_back(std::move(card));
    }
    return result;
}

}  // namespace Varnok
