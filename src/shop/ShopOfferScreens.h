#pragma once
// The screens' side of the player module's offers: the piggy-bank fly-in and the reveal of a
// reward granted by the rules.

#include <string>

#include "player/shop/OfferScreens.h"

namespace Varnok {

/// The game hands the one instance to the player module when its modules have started.
class ShopOfferScreens final : public IOfferScreens {
public:
    static ShopOfferScreens& Instance();

    /// Opens the fly-in of diamonds into the main screen's piggy-bank button.
    void FlyPiggyBankDiamonds(int count) override;
    /// Opens the reward reveal for the first part of the reward text.
    void ShowGrantedReward(const std::string& reward) override;
};

}  // namespace Varnok
