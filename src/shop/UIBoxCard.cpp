/*
 * Fills the card for one reward drawn from a box, and wires the buy button of a box's list card.
 * SetData resolves the reward into a name, icon and quality through ShopCardKit, writes the count,
 * then lets the quality choose the two frame sprites. Both classes hold a reference to their node
 * and test it before use.
 */
#include "shop/UIBoxCard.h"

#include "engine/ui/Button.h"
#include "framework/IntStringUtility.h"
#include "player/DataPlayer.h"
#include "services/ItemResourceData.h"
#include "shop/ShopCardKit.h"
#include "shop/ShopScreenRules.h"

namespace Varnok {

void UIBoxCard::SetData(const BoxCard& boxCard) {
    engine::Node* root = root_.Get();
    if (!root) return;
    // A non-zero realType replaces the reward pair as the source of name, icon and quality, while
    // the way the count is written still follows the pair.
    const bool real = boxCard.realType != 0;
    const ItemResourceData reward = ShopCardKit::Reward(real ? boxCard.realType : boxCard.reward[0],
                                                        real ? boxCard.realId : boxCard.reward[1], boxCard.rewardCount);
    std::string count;
    // Here rewardCount is in minutes: 30 at 200 coins a minute gives 6000, and without a player
    // the card shows 0.
    if (boxCard.reward[0] == int(EnumItemType::RevenueByTime)) {
        const DataPlayer* player = ShopCardKit::Player();
        const engine::BigInt perMinute = player ? player->GetAllMachineOneMinuteRevenue() : engine::BigInt(0);
        count = IntStringUtility::BigIntegerToString(boxCard.rewardCount * perMinute);
    } else {
        count = IntStringUtility::IntToString(boxCard.rewardCount.ToInt64().value_or(0));
    }
    ShopCardKit::SetText(*root, "cardRewardCount", "x" + count);
    ShopCardKit::SetText(*root, "cardName", reward.Name);
    ShopCardKit::SetSprite(*root, "cardIcon", reward.Atlas, reward.Icon);
    auto [back, plate] = ShopScreenRules::BoxCardFrames(reward.Quality);
    ShopCardKit::SetSprite(*root, "cardBg", "community", back);
    ShopCardKit::SetSprite(*root, "iconBg", "community", plate);
}

UIShopBox::UIShopBox(engine::Node& root) : root_(&root) {
    // The press is accepted and does nothing: boxes are bought through the product cards.
    if (auto* buy = ShopCardKit::Find<engine::ui::Button>(root, "btnBuy")) click_ = buy->onClick.Add([] {});
}

UIShopBox::~UIShopBox() {
    engine::Node* root = root_.Get();
    if (auto* buy = root ? ShopCardKit::Find<engine::ui::Button>(*root, "btnBuy") : nullptr)
        buy->onClick.Remove(click_);
}

}  // namespace Varnok
