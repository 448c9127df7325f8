#pragma once
// The diamond-shortage pop-up (form 123): the one shop item that best covers the missing diamonds,
// with its own buy button, and a shortcut to that item in the shop.

#include <any>
#include <memory>

#include "screenkit/ScreenForm.h"
#include "shop/UIShopProduct.h"

namespace Varnok {

struct ShopEndPayOrUseItemEventArgs;

class UIGemTipPopupForm : public ScreenForm {
public:
    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;
    /// Lets the offered item's card go while the buttons it listens to still exist.
    void OnRecycle() override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

    /// To the shop at the offered item: opens the shop there when it is not open, else scrolls it.
    void OnJumpClick();
    int ShopItemId() const { return shopItemId_; }

private:
    void OnPayOrUseEnd(engine::EventSender sender, ShopEndPayOrUseItemEventArgs& e);

    std::unique_ptr<UIShopProduct> product_;
    int shopItemId_ = -1;
    int categoryId_ = -1;
};

}  // namespace Varnok
