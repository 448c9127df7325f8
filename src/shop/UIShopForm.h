#pragma once
// The shop (form 104): every category of one shop mode as a section, scrolled as one list, kept
// current once a second and after every take; it can scroll to a given item.

#include <any>
#include <memory>
#include <vector>

#include "screenkit/ScreenForm.h"
#include "shop/UIShopPackage.h"

namespace Varnok {

struct MarkShopItemEventArgs;
struct ShopEndPayOrUseItemEventArgs;
struct StarterGiftClaimEndEventArgs;
struct UITempCurrencyRefreshEventArgs;

class UIShopForm : public ScreenForm {
public:
    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void ChangeAlpha(float alpha) override;

    /// Scrolls so that the item's card is in view; false (and logged) when no card shows it.
    bool MarkShopItem(int shopItemId);
    const std::vector<std::unique_ptr<UIShopPackage>>& Sections() const { return packages_; }
    int ShopType() const { return shopType_; }

private:
    void OnMarkShopItem(engine::EventSender sender, MarkShopItemEventArgs& e);
    void OnPayOrUseEnd(engine::EventSender sender, ShopEndPayOrUseItemEventArgs& e);
    void OnStarterGiftClaimEnd(engine::EventSender sender, StarterGiftClaimEndEventArgs& e);
    void OnTempCurrency(engine::EventSender sender, UITempCurrencyRefreshEventArgs& e);
    void OnCloseClick();

    std::vector<std::unique_ptr<UIShopPackage>> packages_;
    int shopType_ = 0;
    float secondTimer_ = 0;
};

}  // namespace Varnok
