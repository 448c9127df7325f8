/*
 * Opens the piggy-bank fly-in and the reward reveal directly through the form service, and opens
 * nothing while that service is null. The reveal receives a shared descriptor made by
 * OfferScreenParts.
 */
#include "shop/ShopOfferScreens.h"

#include "config/TableData.h"
#include "engine/core/Log.h"
#include "framework/GameEntry.h"
#include "framework/forms/FormArguments.h"
#include "framework/forms/UIExtension.h"
#include "shop/OfferScreenParts.h"

namespace Varnok {

ShopOfferScreens& ShopOfferScreens::Instance() {
    static ShopOfferScreens screens;
    return screens;
}

void ShopOfferScreens::FlyPiggyBankDiamonds(int count) {
    if (engine::FormManager* ui = GameEntry::UI())
        UIExtension::OpenUIForm(*ui, EnumUIForm::UIItemsFlyForm, std::any(UIItemsFlyParam::CreateType3(count)));
}

void ShopOfferScreens::ShowGrantedReward(const std::string& reward) {
    std::vector<std::string> parts = SplitBars(reward);
    // Only the first part is parsed and shown. A text without parts, or one whose first part does
    // not parse, is logged and opens nothing.
    auto part = parts.empty() ? std::nullopt : RewardPart::Parse(parts.front());
    if (!part) {
        engine::Log::Error("The reward {0} cannot be shown.", reward);
        return;
    }
    if (engine::FormManager* ui = GameEntry::UI())
        UIExtension::OpenUIForm(*ui, EnumUIForm::UIStarPassGetRewardForm, std::any(OfferScreenParts::Describe(*part)));
}

}  // namespace Varnok
