#pragma once
// A pack card of the shop: the pack's background and title, its price, discount, time left and
// rewards, and the button that opens the pack's own screen.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/services/ConnectionList.h"
#include "engine/world/Node.h"
#include "shop/UIShopGiftRewardItem.h"

namespace Varnok {

class PackageData;
class ShopItemData;

/// One of a pack card's backgrounds: its title text "giftDesc" and, where it has one, the skeletal
/// animation on its child "skeleton".
class UIGiftBgCell {
public:
    explicit UIGiftBgCell(engine::Node& root) : root_(&root) {}
    void SetTitle(const std::string& key);
    /// Fades the background's animation with its form.
    void SetAlpha(float alpha);

private:
    engine::Ref<engine::Node> root_;
};

class UIShopGiftItem {
public:
    explicit UIShopGiftItem(engine::Node& root) : root_(&root) {}
    ~UIShopGiftItem() { connections_.ReleaseAll(); }
    UIShopGiftItem(const UIShopGiftItem&) = delete;
    UIShopGiftItem& operator=(const UIShopGiftItem&) = delete;

    void Init();
    void SetData(const ShopItemData& shopItemData, const PackageData& packageData);
    /// Shows the time left of a pack with a window; hides the card when the pack is over.
    void RefreshCountDownTime();
    void UpdateSecond() { RefreshCountDownTime(); }
    /// The card fades with its form, through its background's skeleton colour.
    void ChangeAlpha(float alpha);

    const PackageData* Package() const { return package_; }
    bool Visible() const;
    void Hide();
    engine::Node* Root() const { return root_.Get(); }

private:
    void OnJump();

    engine::Ref<engine::Node> root_;
    engine::ConnectionList connections_;
    const ShopItemData* item_ = nullptr;
    const PackageData* package_ = nullptr;
    std::vector<UIShopGiftRewardItem> rewards_;
};

}  // namespace Varnok
