#pragma once
// What the shop's screens show, worked out apart from the widgets: where product cards go, how far
// to scroll to one, how a buy button looks for a way of taking, which packs are listed, and how
// the box screens order cards and odds.

#include <string>
#include <vector>

#include "engine/services/Events.h"
#include "framework/GameTypes.h"
#include "player/RewardRecords.h"

namespace Varnok {

class DataPlayer;
class IShopScreens;
class DataShop;
class PackageData;
class RandomBoxRatioData;
class ShopCategoryData;
class ShopItemData;

/// The looks of the buy button, one state object each.
enum class EnumButtonState : int {
    None = 0,
    Unusable = 1,
    Cooling = 2,
    DailyFree = 3,
    GetByAd = 4,
    GetByDiamond = 5,
    GetDirect = 6,
    Jump = 7,
};

/// What a buy button shows for one way of taking its item.
struct BuyButtonLook {
    EnumButtonState state = EnumButtonState::None;
    std::string unusableText;  // the description of a used-up item
    std::string freeCount;     // "left/limit" of the free takes
    std::string adCount;       // "left/limit" of the ad takes
    bool showFreeText = false, showAdIcon = false, showTicket = false;
    int ticketCount = 0;
    int diamondPrice = 0;
};

class ShopScreenRules {
public:
    /// The rows of a product section: pinned items first (a row of their own when `Stick` pins
    /// any), then the rest in threes, in the category's order. `shown` filters the items.
    static std::vector<std::vector<int>> ProductRows(const ShopCategoryData& category,
                                                     const std::vector<int>& shownItems);
    /// The vertical scroll value (1 top, 0 bottom) that centres a card at height `y` from the
    /// content's bottom, with content height `content` and viewport height `view`.
    static float ScrollTarget(float content, float view, float y);
    /// The button look of the item for a way of taking it; `freeText` is the localised free word
    /// and `unusableWord` the text of an item without any allowance.
    static BuyButtonLook Look(const DataShop& shop, const DataPlayer& player, const ShopItemData& item,
                              PayOrUseType way, const std::string& freeText, const std::string& unusableWord);
    /// The background (1 to 11) of a pack card by pack id.
    static int GiftBackground(int packageId);
    /// Whether the shop lists a pack now (never starting its window).
    static bool IsPackListed(DataPlayer& player, const DataShop& shop, const PackageData& pack);
    /// The shop's listing test of an activation rule: "-1" always holds.
    static bool ListingConditionMet(const DataPlayer& player, const std::string& condition);

    /// The gem-tip pop-up's way to its item: a shop that is not open yet opens at the item (an
    /// event fired now would arrive before the new shop listens); an open shop is told to scroll.
    static void JumpToShopItem(IShopScreens& screens, engine::EventService* events, int shopType, int shopItemId,
                               int categoryId);

    /// The opening screen's summary: cards merged by (entry kind, entry id, real id) with summed
    /// counts, sorted by ascending kind, then by real id for kinds 4 and 10 and by entry id else.
    static std::vector<BoxCard> MergeSummary(const std::vector<BoxReward>& boxes);
    /// Every card of every box, in draw order.
    static std::vector<BoxCard> DrawOrder(const std::vector<BoxReward>& boxes);

    /// One line of a box's odds: its grade (-1 none), its chance text and its rarity label key.
    struct OddsLine {
        int grade = 0;
        std::string ratio;
        std::string rarityKey;
    };
    /// The odds line of a box entry; `cardGrade` is a manager-card entry's grade, or for a random
    /// manager the grade of the first card of its catalogue.
    static OddsLine Odds(const RandomBoxRatioData& entry, int cardGrade);
    /// The card frames of a box card by quality (atlas "community"): back and icon plate.
    static std::pair<std::string, std::string> BoxCardFrames(int quality);
    /// The reward cell's frame pair (atlas "Shop") by quality; empty for a quality outside 0-3.
    static std::pair<std::string, std::string> RewardFrames(int quality);
};

}  // namespace Varnok
