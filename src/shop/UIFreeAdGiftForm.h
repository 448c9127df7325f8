#pragma once
// The no-ads offer: the no-ads pack in the player's language, its discount and the window of the
// discount, and its price.

#include <any>
#include <optional>
#include <string>
#include <vector>

#include "screenkit/ScreenForm.h"
#include "shop/OfferRules.h"

namespace Varnok {

struct ShopEndPayOrUseItemEventArgs;

/// Form 122, opened without argument. It closes itself after a take and when the discount
/// window runs out while it is open.
class UIFreeAdGiftForm : public ScreenForm {
public:
    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

    int ShopItemId() const { return shopItemId_; }

private:
    void ShowLanguage();
    void WriteTimeLeft(std::int64_t seconds);
    void OnBuy();
    void OnShopEndPayOrUseItem(engine::EventSender, ShopEndPayOrUseItemEventArgs& e);

    std::vector<engine::Node*> enTexts_, cnTexts_;
    int shopItemId_ = 0;
    std::optional<std::string> deadlineKey_;
    // Not reset on opening: the second carries over between openings of this screen.
    SecondTicker ticker_;
};

}  // namespace Varnok
