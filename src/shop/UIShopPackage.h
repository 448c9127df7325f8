#pragma once
// One section of the shop: a category's title, its currency counter and its cards, pack cards for
// a pack category and product cards in rows of three otherwise.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/world/Node.h"
#include "framework/GameTypes.h"
#include "shop/UIShopGiftItem.h"
#include "shop/UIShopProduct.h"

namespace Varnok {

class ShopCategoryData;
class ItemResourceData;

class UIShopPackage {
public:
    /// The pieces a section copies: the pack card and the two product cards.
    struct Templates {
        engine::Ref<engine::Node> giftItem, productBox, productProp;
    };

    UIShopPackage(engine::Node& root, Templates templates) : root_(&root), templates_(std::move(templates)) {}

    void Init();
    void OnOpen(const ShopCategoryData& category);
    /// While the no-ads privilege is on: the ad-ticket section and the no-ads pack cards go.
    void RefreshNoad();
    /// Pack cards whose pack can no longer be shown go, and the section with the last of them.
    void RefreshGift();
    /// Once a second: the pack countdowns and the revenue texts.
    void UpdateSecond();
    /// Every frame: the buy buttons' seconds.
    void Update(float elapsed);
    void ChangeAlpha(float alpha);
    void OnClose();
    void OnPayOrUseEnd(int shopItemId, PayOrUseType way);
    /// The temporary counter while tickets fly to it.
    void OnTempCurrency(const ItemResourceData* reward, bool isTempActive);
    /// The card that shows the item, when this section has one.
    engine::Node* TryFindShopItem(int shopItemId) const;
    /// The shop's listing test of a pack's activation rule.
    static bool CheckActiveCondition(const std::string& condition);

    engine::Node* Root() const { return root_.Get(); }

private:
    void OpenGifts();
    void OpenProducts();
    void HideWhenEmpty();

    engine::Ref<engine::Node> root_;
    Templates templates_;
    const ShopCategoryData* category_ = nullptr;
    bool isGift_ = false;
    std::vector<engine::Ref<engine::Node>> productGroups_;
    std::vector<std::unique_ptr<UIShopProduct>> shopItems_;
    std::vector<std::unique_ptr<UIShopGiftItem>> giftItems_;
};

}  // namespace Varnok
