/*
 * Opens the piggy bank's fly-in and the reward reveal through OfferPresent, each with its argument
 * wrapped in std::any. A reward text for which OfferPresent::Reward yields nothing opens no
 * screen.
 */
#include "shop/OfferScreenViews.h"

#include "framework/forms/FormArguments.h"
#include "shop/OfferPresent.h"

namespace Varnok {

OfferScreenViews& OfferScreenViews::Instance() {
    static OfferScreenViews views;
    return views;
}

void OfferScreenViews::FlyPiggyBankDiamonds(int count) {
    OfferPresent::Open(EnumUIForm::UIItemsFlyForm, std::any(UIItemsFlyParam::CreateType3(count)));
}

void OfferScreenViews::ShowGrantedReward(const std::string& reward) {
    if (auto shown = OfferPresent::Reward(reward))
        OfferPresent::Open(EnumUIForm::UIStarPassGetRewardForm, std::any(std::make_shared<ItemResourceData>(*shown)));
}

}  // namespace Varnok
