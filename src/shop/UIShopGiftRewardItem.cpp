/*
 * Fills one reward cell from a reward text or a parsed reward. The text form is looked up in the
 * shop's catalog and, when that gives a reward, goes on to the parsed form, which does the
 * drawing.
 */
#include "shop/UIShopGiftRewardItem.h"

#include "engine/core/Log.h"
#include "framework/IntStringUtility.h"
#include "screenkit/ScreenWidgets.h"
#include "services/ItemResourceData.h"
#include "shop/ShopCardKit.h"
#include "shop/ShopScreenRules.h"

namespace Varnok {

void UIShopGiftRewardItem::SetData(const std::string& rewardText) {
    if (auto reward = ItemResourceData::Create(rewardText, ShopCardKit::Catalog())) SetData(*reward);
}

void UIShopGiftRewardItem::SetData(const ItemResourceData& reward) {
    engine::Node* root = root_.Get();
    if (!root) return;
    ShopCardKit::SetSprite(*root, "rewardIcon", reward.Atlas, reward.Icon);
    auto [bg1, bg2] = ShopScreenRules::RewardFrames(reward.Quality);
    // A quality that has no frames is logged, and the rest of the cell is still filled.
    if (bg1.empty()) engine::Log::Error("【礼包奖励】 奖励稀有度没处理,value = {0}", reward.Quality);
    ShopCardKit::SetSprite(*root, "bg1", "Shop", bg1);
    ShopCardKit::SetSprite(*root, "bg2", "Shop", bg2);
    const std::string amount = "x" + RewardCell::AmountText(reward);
    // A manager shows its name on the first line and its amount on the second. Other types clear
    // the second line, which an earlier manager may have filled.
    if (reward.Type() == EnumItemType::Manager) {
        ShopCardKit::SetText(*root, "rewardCount", reward.Name);
        ShopCardKit::SetText(*root, "rewardCount2", amount);
    } else {
        ShopCardKit::SetText(*root, "rewardCount", amount);
        ShopCardKit::SetText(*root, "rewardCount2", "");
    }
}

void UIShopGiftRewardItem::SetTickVisible(bool visible) {
    if (engine::Node* root = root_.Get()) ShopCardKit::SetActive(*root, "tick", visible);
}

}  // namespace Varnok
