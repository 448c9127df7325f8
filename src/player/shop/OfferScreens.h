#pragma once
// What the piggy bank and the special delivery show on screens that the player rules cannot reach.

#include <string>

namespace Varnok {

/// The screens' side of the offers; the screens' owner hands one to the player module at start,
/// and without one nothing is shown.
class IOfferScreens {
public:
    virtual ~IOfferScreens() = default;
    /// Diamonds flying into the main screen's piggy-bank button.
    virtual void FlyPiggyBankDiamonds(int count) = 0;
    /// The reveal of a reward just granted, by its reward text.
    virtual void ShowGrantedReward(const std::string& reward) = 0;
};

}  // namespace Varnok
