// A screen opened from a pop-up that stays open shows in front of it: the player sees what the
// button promised, not a screen hidden beneath the one that asked for it.

#include <gtest/gtest.h>

#include <algorithm>

#include "GameScreens.h"
#include "engine/ui/RectTransform.h"
#include "framework/forms/FormArguments.h"
#include "player/ManagerCardInfo.h"
#include "player/PlayerTime.h"
#include "player/UserData.h"

namespace Varnok::test {
namespace {

class ScreenStacking : public GameScreens {
protected:
    /// Where the frame draws the node's last graphic, counted from the bottom; -1 when it draws none.
    int DrawnAt(const engine::Node& node) {
        const auto& items = game_->Ui().Items();
        int at = -1;
        for (int i = 0; i < int(items.size()); ++i) {
            const engine::Node& owner = items[i].graphic->GetNode();
            if (&owner == &node || owner.IsDescendantOf(node)) at = i;
        }
        return at;
    }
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

// The same from the offline earnings, which have no close button: they go, and wait unclaimed for
// the next time the stage opens, their absence still counted from when the player left.
TEST_F(ScreenStacking, TheShopReachedFromTheOfflineEarningsDiamondTipLeavesThemWaiting) {
    Player().userData().diamond = 0;
    const int mode = Player().userData().modeType;
    GuiForm* offline = OpenForm(EnumUIForm::UIOfflineProfitForm,
                                std::any(static_cast<UIFormArgument*>(UIOfflineProfitParam::Create(mode, 90.0))));
    ASSERT_NE(offline, nullptr);
    const std::int64_t leftAt = PlayerTime::NowTicks() - 90 * PlayerTime::kTicksPerMinute;
    Player().userData().userOfflineTicks.insert_or_assign(mode, leftAt);
    Run(0.5);
    TapNode(offline->GetNode().FindDeep("btnDiamondProfit"));
    Run(0.5);
    GuiForm* tip = Form(EnumUIForm::UIGemTipPopupForm);
    ASSERT_NE(tip, nullptr);
    TapNode(tip->GetNode().FindDeep("btnJump"));
    Run(1.5);
    GuiForm* shop = Form(EnumUIForm::UIShopForm);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(Form(EnumUIForm::UIOfflineProfitForm), nullptr);
    EXPECT_TRUE(Takes(*shop, "btnClose")) << "the offline earnings cover the shop";
    const bool* waiting = Player().userData().userOfflineRewardExist.Get(mode);
    EXPECT_TRUE(waiting && *waiting) << "the earnings were given up";
    Run(11);  // past a save and the online stamps
    const std::int64_t* left = Player().userData().userOfflineTicks.Get(mode);
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(*left, leftAt) << "the waiting earnings lose the time away";
}

// The fish choice's help button shows its bubble over the choice, wholly on the screen.
TEST_F(ScreenStacking, TheFishChoicesHelpBubbleShowsOverTheChoiceAndOnTheScreen) {
    GuiForm* choice =
        OpenForm(EnumUIForm::UIFishSelectForm, std::any(static_cast<UIFormArgument*>(UIFishSelectParam::Create(1))));
    ASSERT_NE(choice, nullptr);
    Run(0.5);
    Tap("help_btn");
    Run(0.5);
    GuiForm* help = Form(EnumUIForm::UIHelpForm);
    ASSERT_NE(help, nullptr);
    EXPECT_NE(Form(EnumUIForm::UIFishSelectForm), nullptr) << "the choice stays open under its help";
    game_->Draw();
    engine::Node* text = help->GetNode().FindDeep("des_text");
    ASSERT_NE(text, nullptr);
    EXPECT_GT(DrawnAt(*text), DrawnAt(choice->GetNode())) << "the bubble is drawn under the choice";
    const auto* bubble = InForm<engine::ui::RectTransform>(*help, "tips_bg");
    const auto* screen = help->GetNode().Get<engine::ui::RectTransform>();
    ASSERT_TRUE(bubble && screen);
    const engine::Rect r = bubble->CanvasRect();
    const engine::Rect s = screen->CanvasRect();
    EXPECT_GE(r.y, s.y);
    EXPECT_LE(r.Top(), s.Top()) << "the bubble runs off the top of the screen";
}

}  // namespace
}  // namespace Varnok::test
