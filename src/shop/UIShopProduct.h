#pragma once
// A product card of the shop: the item's picture, amount and buy button, its badge, and for boxes
// the button that lists the box's odds. The gem-tip pop-up shows one too.

#include <memory>

#include "engine/core/Ref.h"
#include "engine/services/ConnectionList.h"
#include "engine/world/Node.h"
#include "framework/GameTypes.h"
#include "shop/UICommonButton.h"

namespace Varnok {

class RedPointData;
class ShopItemData;
class UIRedPoint;

class UIShopProduct {
public:
    explicit UIShopProduct(engine::Node& root);
    ~UIShopProduct();
    UIShopProduct(const UIShopProduct&) = delete;
    UIShopProduct& operator=(const UIShopProduct&) = delete;

    void OnOpen(const ShopItemData& item);
    void Refresh();
    /// Each second: a revenue item of id 1 recomputes its coins.
    void UpdateSecond();
    /// Every frame: the buy button's own second.
    void Update(float elapsed) { button_.UpdateSecond(elapsed); }
    /// After any take: the button is set up again for its own item or a free or ad take.
    void OnPayOrUseEnd(int shopItemId, PayOrUseType way);
    void OnClose();

    const ShopItemData* Item() const { return item_; }
    engine::Node* Root() const { return root_.Get(); }

private:
    void ShowRevenue();

    engine::Ref<engine::Node> root_;
    engine::ConnectionList connections_;
    UICommonButton button_;
    const ShopItemData* item_ = nullptr;
    engine::Ref<RedPointData> badge_;  // the shop's badge tree is rebuilt at every stage entry
    UIRedPoint* badgeView_ = nullptr;
};

}  // namespace Varnok
