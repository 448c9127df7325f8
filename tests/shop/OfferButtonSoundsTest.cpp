// Offer buttons answer a tap with the button sound, as every button of the game does: the starter
// pack's claim, a star-pass reward and the no-ads offer's tip.

#include <gtest/gtest.h>

#include "config/ShopData.h"
#include "framework/forms/FormArguments.h"
#include "player/shop/DataShop.h"
#include "screens/GameScreens.h"

using namespace Varnok;

namespace {

constexpr int kStarterPackage = 9;

class OfferButtonSounds : public test::GameScreens {
protected:
    /// The button sounds a tap on that widget started.
    std::size_t SoundsOfTap(const std::string& name) {
        const std::size_t before = audio->Count("ui_button");
        Tap(name);
        Run(0.1);
        return audio->Count("ui_button") - before;
    }
};

TEST_F(OfferButtonSounds, ClaimsRewardsAndTipsPlayTheButtonSound) {
    const DataShop& shop = GameEntry::Data()->Get<DataShop>();
    const ShopItemData* starter = shop.GetPackageShopItem(kStarterPackage);
    ASSERT_NE(starter, nullptr);
    UserData& user = Player().userData();
    user.userPackagePurchased.push_back(kStarterPackage);
    OpenForm(EnumUIForm::UIPackageStarterPopupForm,
             std::any(static_cast<UIFormArgument*>(UIPackageParam::Create(
                 starter, &shop.GetPackageData(kStarterPackage), std::function<void()>()))));
    ASSERT_TRUE(RunUntilVisible("btnClaim", 3));
    EXPECT_EQ(SoundsOfTap("btnClaim"), 1u) << "the starter pack's claim";
    EXPECT_EQ(user.userStarterGiftClaimSteps, std::vector<int>{1}) << "the first coast's step was claimed";
    Run(4);
    UIExtension::CloseAllForm(*GameEntry::UI());
    Run(1);

    OpenForm(EnumUIForm::UIStarPassForm);
    ASSERT_TRUE(RunUntilVisible("cell_btn", 3));
    EXPECT_EQ(SoundsOfTap("cell_btn"), 1u) << "a star-pass reward";
    CloseForm(EnumUIForm::UIStarPassForm);
    Run(1);

    OpenForm(EnumUIForm::UIFreeAdGiftForm);
    ASSERT_TRUE(RunUntilVisible("btnTip", 3));
    EXPECT_EQ(SoundsOfTap("btnTip"), 1u) << "the no-ads offer's tip";
    ASSERT_TRUE(RunUntilVisible("btnCloseTip", 1));
    EXPECT_EQ(SoundsOfTap("btnCloseTip"), 1u) << "the tip's close";
}

}  // namespace
