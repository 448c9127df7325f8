/*
 * Turns shop data and player state into plain values for the screens to draw: rows of item ids, a
 * scroll position, a button look, a listing decision, ordered cards, odds and sprite names. The
 * functions are static and keep nothing between calls; the shop and the player come in as
 * arguments. JumpToShopItem alone opens a form or fires an event itself. MergeSummary starts from
 * DrawOrder, so its first-seen order is the draw order.
 */
#include "shop/ShopScreenRules.h"

#include <algorithm>
#include <tuple>

#include "config/ShopData.h"
#include "engine/core/Log.h"
#include "framework/events/ShopEvents.h"
#include "framework/forms/EnumUIForm.h"
#include "framework/forms/FormArguments.h"
#include "player/DataPlayer.h"
#include "player/PlayerTime.h"
#include "player/shop/DataShop.h"

namespace Varnok {

namespace {

constexpr int kStarterPackage = 9;
constexpr int kRowSize = 3;

std::string Count(int left, int limit) {
    return std::to_string(left) + "/" + std::to_string(limit);
}

}  // namespace

// With 5 pinned and items 1, 5, 2, 3, 4 shown, the rows are {5}, {1, 2, 3}, {4}. The pinned row
// has no length limit, and it stays in the result as an empty first row when none of the pinned
// items is shown. A Stick list that is empty or starts with 0 pins nothing.
std::vector<std::vector<int>> ShopScreenRules::ProductRows(const ShopCategoryData& category,
                                                           const std::vector<int>& shownItems) {
    std::vector<std::vector<int>> rows;
    const std::vector<int>& stick = category.Stick();
    const bool pins = !stick.empty() && stick.front() != 0;
    if (pins) rows.emplace_back();
    bool unpinnedRow = false;  // whether the last row takes unpinned items
    for (int id : shownItems) {
        if (pins && std::find(stick.begin(), stick.end(), id) != stick.end()) {
            rows.front().push_back(id);
            continue;
        }
        // The flag is tested first: it keeps the first unpinned item out of the pinned row, and
        // without pins it avoids calling back() on an empty list.
        if (!unpinnedRow || rows.back().size() >= kRowSize) {
            rows.emplace_back();
            unpinnedRow = true;
        }
        rows.back().push_back(id);
    }
    return rows;
}

// With content 1000 and view 400, a card at y 500 gives (500 - 200) / 600 = 0.5. Cards within half
// a view of either end cannot be centred and give exactly 0 or 1. Content that fits the view
// returns early, which also keeps the divisor above zero.
float ShopScreenRules::ScrollTarget(float content, float view, float y) {
    if (content <= view) return 0;
    if (y < view / 2) return 0;
    if (y > view / 2 + (content - view)) return 1;
    return (y - view / 2) / (content - view);
}

BuyButtonLook ShopScreenRules::Look(const DataShop& shop, const DataPlayer& player, const ShopItemData& item,
                                    PayOrUseType way, const std::string& freeText, const std::string& unusableWord) {
    BuyButtonLook look;
    const int adLeft = item.AdLimit() - shop.FindDailyAdLimitShopItem(item.Id());
    // The three ad ways share state, ticket number and count, and differ only in which of the
    // three marks is shown. With a limit of 5 and 2 ads counted today, the count reads "3/5".
    auto ad = [&](bool freeWord, bool adIcon, bool ticket) {
        look.state = EnumButtonState::GetByAd;
        look.showFreeText = freeWord;
        look.showAdIcon = adIcon;
        look.showTicket = ticket;
        look.ticketCount = player.userData().adTicket;
        look.adCount = Count(adLeft, item.AdLimit());
    };
    switch (way) {
        case PayOrUseType::Unusable:
            look.state = EnumButtonState::Unusable;
            // The wording depends on which allowance the item has. A free limit of 1 and no ads
            // gives the free word with " 0/1"; neither allowance gives the unusable word; any ad
            // limit wins over a free limit, so 5 ads give "0/5".
            if (item.FreeLimit() > 0 && item.AdLimit() <= 0)
                look.unusableText = freeText + " 0/" + std::to_string(item.FreeLimit());
            else if (item.AdLimit() <= 0)
                look.unusableText = unusableWord;
            else
                look.unusableText = "0/" + std::to_string(item.AdLimit());
            break;
        case PayOrUseType::Cooling:
            look.state = EnumButtonState::Cooling;
            break;
        case PayOrUseType::Free:
            look.state = EnumButtonState::DailyFree;
            look.freeCount =
                freeText + " " + Count(item.FreeLimit() - shop.FindDailyFreeShopItem(item.Id()), item.FreeLimit());
            break;
        case PayOrUseType::Ad_Noad:
            ad(true, false, false);
            break;
        case PayOrUseType::Ad_Ticket:
            ad(false, false, true);
            break;
        case PayOrUseType::Ad_View:
            ad(false, true, false);
            break;
        case PayOrUseType::Diamond:
            look.state = EnumButtonState::GetByDiamond;
            look.diamondPrice = item.PriceValue();
            break;
        case PayOrUseType::Direct:
            look.state = EnumButtonState::GetDirect;
            break;
        case PayOrUseType::Village:
            engine::Log::Error("xx");
            break;
    }
    return look;
}

// A pack without a case of its own, and so any newly added id, gets background 1.
int ShopScreenRules::GiftBackground(int packageId) {
    switch (packageId) {
        case 8:
            return 2;
        case 15:
            return 3;
        case 16:
            return 4;
        case 14:
            return 5;
        case 17:
            return 6;
        case 9:
            return 7;
        case 11:
            return 8;
        case 10:
            return 9;
        case 3:
            return 10;
        case 5:
        case 6:
        case 7:
            return 11;
        default:
            return 1;
    }
}

bool ShopScreenRules::ListingConditionMet(const DataPlayer& player, const std::string& condition) {
    return condition == "-1" || player.IsActiveRuleMet(condition, true);
}

// The player's own check, the shop flag and the activation rule must all hold before time matters.
// A time limit below 1 then lists the pack without a deadline. A bought starter pack ignores its
// window and stays until three claim steps are recorded; other timed packs need a window that was
// started and has not passed.
bool ShopScreenRules::IsPackListed(DataPlayer& player, const DataShop& shop, const PackageData& pack) {
    if (!player.CanShowPackage(pack.Id()) || pack.ShopShow() != 1) return false;
    if (!ListingConditionMet(player, pack.ActiveCondition())) return false;
    if (pack.Timelimit() < 1) return true;
    const auto& purchased = player.userData().userPackagePurchased;
    const bool starterTaken =
        pack.Id() == kStarterPackage && std::find(purchased.begin(), purchased.end(), pack.Id()) != purchased.end();
    if (starterTaken) return player.userData().userStarterGiftClaimSteps.size() < 3;
    // A window that was never started keeps the pack out of the list.
    const std::int64_t end = shop.GetPackageTimeLimitEndTicks(pack.Id());
    return end > 0 && end >= PlayerTime::NowTicks();
}

void ShopScreenRules::JumpToShopItem(IShopScreens& screens, engine::EventService* events, int shopType, int shopItemId,
                                     int categoryId) {
    if (!screens.IsOpenOrLoading(EnumUIForm::UIShopForm)) {
        screens.Open(EnumUIForm::UIShopForm, UIShopParam::Create(shopType, shopItemId));
        return;
    }
    // The category travels only with this event; opening the shop passes just the type and the
    // item.
    if (events) events->Fire(nullptr, MarkShopItemEventArgs::Create(shopItemId, categoryId));
}

std::vector<BoxCard> ShopScreenRules::DrawOrder(const std::vector<BoxReward>& boxes) {
    std::vector<BoxCard> cards;
    for (const BoxReward& box : boxes) cards.insert(cards.end(), box.boxCards.begin(), box.boxCards.end());
    return cards;
}

std::vector<BoxCard> ShopScreenRules::MergeSummary(const std::vector<BoxReward>& boxes) {
    std::vector<BoxCard> merged;
    for (const BoxCard& card : DrawOrder(boxes)) {
        // Cards are the same when both the whole reward entry and the resolved id match. Two such
        // cards with counts 2 and 3 leave one card with 5, at the place where the first was drawn.
        auto same = std::find_if(merged.begin(), merged.end(),
                                 [&](const BoxCard& m) { return m.reward == card.reward && m.realId == card.realId; });
        if (same == merged.end())
            merged.push_back(card);
        else
            same->rewardCount = same->rewardCount + card.rewardCount;
    }
    // Ascending kind throughout, so a manager card (3) comes before a random manager (4); within a
    // kind, the resolved id orders random managers and random fish, the entry id the rest.
    auto key = [](const BoxCard& c) {
        // Each card's entry must hold at least a kind and an id, since both positions are read
        // without a size check.
        const int kind = c.reward[0];
        const bool byReal = kind == int(EnumItemType::RandomManager) || kind == int(EnumItemType::RandomFish);
        return std::make_tuple(kind, byReal ? c.realId : c.reward[1]);
    };
    // A stable sort keeps cards with equal keys in the order in which they were first drawn.
    std::stable_sort(merged.begin(), merged.end(), [&](const BoxCard& a, const BoxCard& b) { return key(a) < key(b); });
    return merged;
}

ShopScreenRules::OddsLine ShopScreenRules::Odds(const RandomBoxRatioData& entry, int cardGrade) {
    OddsLine line;
    const int kind = entry.RewardType();
    const bool graded = kind == int(EnumItemType::Manager) || kind == int(EnumItemType::RandomManager);
    // The grade passed in counts only for the two manager kinds; other kinds get 0 whatever the
    // caller hands over.
    line.grade = graded ? cardGrade : 0;
    if (line.grade < 0 || line.grade > 3) {
        engine::Log::Error("【card】宝箱展示，奖励稀有度没处理,value = {0}", line.grade);
        line.grade = -1;
    }
    // A random manager's line reads "100%" and ignores the entry's ratio, and its grade becomes a
    // label key instead: grade 2 gives "rarity_2". Grade 0 and the rejected -1 leave the key
    // empty.
    if (kind == int(EnumItemType::RandomManager)) {
        line.ratio = "100%";
        if (line.grade >= 1) line.rarityKey = "rarity_" + std::to_string(line.grade);
    } else {
        line.ratio = std::to_string(entry.Ratio()) + "%";
    }
    return line;
}

// Qualities 0 and 1 share a pair. An unexpected quality is logged but still gets a drawable pair,
// whereas RewardFrames returns empty names for it and logs nothing.
std::pair<std::string, std::string> ShopScreenRules::BoxCardFrames(int quality) {
    switch (quality) {
        case 0:
        case 1:
            return {"icon_gongpai_lan", "icon_gongpai_qianlan"};
        case 2:
            return {"icon_gongpai_zi", "icon_gongpai_qianzi"};
        case 3:
            return {"icon_gongpai_cheng", "icon_gongpai_qiancheng"};
        default:
            engine::Log::Error("[boxcard] 稀有度不在预料中，值 ：{0}", quality);
            return {"icon_gongpai_hui", "icon_gongpai_qianhui"};
    }
}

std::pair<std::string, std::string> ShopScreenRules::RewardFrames(int quality) {
    switch (quality) {
        case 0:
            return {"ui_chouka_kabeizong", "ui_chouka_kabiazong"};
        case 1:
            return {"ui_chouka_kabeilan", "ui_chouka_kabialan"};
        case 2:
            return {"ui_chouka_kabeizi", "ui_chouka_kabiazi"};
        case 3:
            return {"ui_chouka_kabeicheng", "ui_chouka_kabiaocheng"};
        default:
            return {};
    }
}

}  // namespace Varnok
