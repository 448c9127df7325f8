#pragma once
// The box contents pop-up (form 121): what a box can give and the chance of each, opened from a
// box card's odds button in the shop.

#include <any>

#include "screenkit/ScreenForm.h"

namespace Varnok {

class ShopItemData;

class UIBoxInfoPopupForm : public ScreenForm {
public:
    void OnOpen(const std::any& userData) override;

private:
    void Show(const ShopItemData& item);
};

}  // namespace Varnok
