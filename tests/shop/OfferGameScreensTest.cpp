// The offer screens in the running game: their buttons answer a tap with the button sound, as
// every button of the game does, and the shop's ticket counter is where flying tickets land.

#include <gtest/gtest.h>

#include "config/ShopData.h"
#include "engine/ui/Button.h"
#include "framework/events/ShopEvents.h"
#include "framework/forms/FormArguments.h"
#include "player/shop/DataShop.h"
#include "screens/GameScreens.h"
#include "shop/ShopCardKit.h"

using namespace Varnok;

namespace {

constexpr int kStarterPackage = 9;

/// Every node under `node` that carries the tag, depth first.
void OfferGameScreensTagged(engine::Node& node, const std::string& tag, std::vector<engine::Node*>& found) {
    if (node.Tag() == tag) found.push_back(&node);
    for (const auto& child : node.Children()) OfferGameScreensTagged(*child, tag, found);
}

/// Whether the node lies inside the named node.
bool OfferGameScreensInside(const engine::Node* node, const std::string& name) {
    for (; node; node = node->Parent())
        if (node->Name() == name) return true;
    return false;
}

class OfferGameScreens : public test::GameScreens {
protected:
    /// The button sounds a tap on that widget started.
    std::size_t SoundsOfTap(const std::string& name) {
        const std::size_t before = audio->Count("ui_button");
        Tap(name);
        Run(0.1);
        return audio->Count("ui_button") - before;
    }
    /// The button sounds a click of that button started; for a button that lies under its own
    /// content, where a tap at its centre finds the content.
    std::size_t SoundsOfClick(const std::string& name) {
        engine::Node* node = Visible(name);
        auto* button = node ? node->Get<engine::ui::Button>() : nullptr;
        if (!button) {
            ADD_FAILURE() << name << " is no shown button";
            return 0;
        }
        const std::size_t before = audio->Count("ui_button");
        button->Click();
        Run(0.1);
        return audio->Count("ui_button") - before;
    }
};

TEST_F(OfferGameScreens, ClaimsRewardsAndTipsPlayTheButtonSound) {
    const DataShop& shop = GameEntry::Data()->Get<DataShop>();
    const ShopItemData* starter = shop.GetPackageShopItem(kStarterPackage);
    ASSERT_NE(starter, nullptr);
    UserData& user = Player().userData();
    user.userPackagePurchased.push_back(kStarterPackage);
    OpenForm(EnumUIForm::UIPackageStarterPopupForm,
             std::any(static_cast<UIFormArgument*>(
                 UIPackageParam::Create(starter, &shop.GetPackageData(kStarterPackage), std::function<void()>()))));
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
    EXPECT_EQ(SoundsOfClick("btnCloseTip"), 1u) << "the tip's close";
}

TEST_F(OfferGameScreens, TicketsFlyToTheShopsTicketCounterAndToNoOtherCounter) {
    ASSERT_NE(OpenForm(EnumUIForm::UIShopForm), nullptr);
    Run(1.5);
    engine::Node& shop = Form(EnumUIForm::UIShopForm)->GetNode();
    std::vector<engine::Node*> tagged;
    OfferGameScreensTagged(shop, "Ad Ticket", tagged);
    ASSERT_EQ(tagged.size(), 2u) << "the ticket counter and the one shown while tickets fly";
    for (const engine::Node* node : tagged)
        EXPECT_TRUE(OfferGameScreensInside(node, "section_1003")) << node->Name() << " lies in another section";
    auto shown = [&tagged]() -> std::string {
        for (const engine::Node* node : tagged)
            if (node->ActiveInHierarchy()) return node->Name();
        return {};
    };
    EXPECT_EQ(shown(), "currencyInfo");

    // While bought tickets fly, the count before them stands in for the counter and is their aim.
    ItemResourceData tickets =
        ShopCardKit::Reward(int(EnumItemType::Currency), int(EnumCurrencyType::AdTicket), engine::BigInt(5));
    GameEntry::Event()->Fire(nullptr, UITempCurrencyRefreshEventArgs::Create(&tickets, true));
    Run(0.1);
    EXPECT_EQ(shown(), "temp_currencyInfo");
    GameEntry::Event()->Fire(nullptr, UITempCurrencyRefreshEventArgs::Create(&tickets, false));
    Run(0.1);
    EXPECT_EQ(shown(), "currencyInfo");
}

}  // namespace
