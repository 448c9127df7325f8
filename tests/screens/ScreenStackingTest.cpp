// A screen opened from a pop-up that stays open shows in front of it: the player sees what the
// button promised, not a screen hidden beneath the one that asked for it.

#include <gtest/gtest.h>

#include <algorithm>

#include "GameScreens.h"
#include "framework/forms/FormArguments.h"
#include "player/ManagerCardInfo.h"
#include "player/UserData.h"

namespace Varnok::test {
namespace {

class ScreenStacking : public GameScreens {
protected:
    bool Takes(GuiForm& form, const char* button) {
        engine::Node* node = form.GetNode().FindDeep(button);
        return node && game_->Ui().TapPoint(*node).has_value();
    }
};

// The diamonds that a manager's missing cards cost are short: the tip's way to the shop shows the
// shop, closing the level-up need and the manager detail that lay over it.
TEST_F(ScreenStacking, TheShopReachedFromTheDiamondTipOfAPopUpComesToTheFront) {
    Player().userData().diamond = 0;
    ManagerCardInfo& card = Player().userData().dicManagerCards.try_emplace(2, 2).first->second;
    card.haveCard = 3;
    card.needCard = 10;
    ASSERT_NE(OpenForm(EnumUIForm::UIManagerInfoForm,
                       std::any(static_cast<UIFormArgument*>(UIManagerInfoFormParm::Create(2, "UIManagerCardItem")))),
              nullptr);
    GuiForm* need = OpenForm(EnumUIForm::UIManagerUpgradeNeedForm, std::any(&card));
    ASSERT_NE(need, nullptr);
    Run(0.5);
    Tap("buy_Btn");
    Run(0.5);
    GuiForm* tip = Form(EnumUIForm::UIGemTipPopupForm);
    ASSERT_NE(tip, nullptr) << "too few diamonds offer the best diamond item";
    ASSERT_NE(Form(EnumUIForm::UIManagerUpgradeNeedForm), nullptr) << "the need stays open under the tip";
    TapNode(tip->GetNode().FindDeep("btnJump"));  // the mission shortcut has a button of that name too
    Run(1.5);
    GuiForm* shop = Form(EnumUIForm::UIShopForm);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(Form(EnumUIForm::UIGemTipPopupForm), nullptr);
    EXPECT_EQ(Form(EnumUIForm::UIManagerUpgradeNeedForm), nullptr);
    EXPECT_EQ(Form(EnumUIForm::UIManagerInfoForm), nullptr);
    EXPECT_TRUE(Takes(*shop, "btnClose")) << "a pop-up covers the shop";
    EXPECT_NE(Form(EnumUIForm::UIMainForm), nullptr) << "the main screen stays";
}

}  // namespace
}  // namespace Varnok::test
