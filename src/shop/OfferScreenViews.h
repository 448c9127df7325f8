#pragma once
// The screens' side of the piggy bank and the special delivery, which the player rules call.

#include "player/shop/OfferScreens.h"

namespace Varnok {

/// Opens the fly-in and reveal screens by id; the game hands one to the player module at start.
class OfferScreenViews final : public IOfferScreens {
public:
    static OfferScreenViews& Instance();
    void FlyPiggyBankDiamonds(int count) override;
    void ShowGrantedReward(const std::string& reward) override;
};

}  // namespace Varnok
