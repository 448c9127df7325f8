// The small screens that show one thing and go away: the reward reveal and the tip dialog.

#include <gtest/gtest.h>

#include "GameScreens.h"
#include "engine/ui/Text.h"
#include "framework/forms/FormArguments.h"
#include "screenkit/SampleRewards.h"
#include "services/ItemResourceData.h"

namespace Varnok::test {
namespace {

// Opens each pop-up through the running game, reads its texts by node name and steps time to see
// when sounds play and when the form goes away. The reward reveal closes by itself on a timer,
// while the tip dialog waits for a tap on one of its buttons.
class SmallPopups : public GameScreens {
protected:
    std::string TextOf(GuiForm& form, const char* name) {
        const auto* text = InForm<engine::ui::Text>(form, name);
        return text ? text->GetText() : std::string("<none>");
    }
};

TEST_F(SmallPopups, TheRewardRevealShowsTheAmountPlaysTheSoundOfItsKindAndClosesItself) {
    struct Case {
        int itemType, id;
        std::int64_t amount;
        const char* text;
        const char* sound;
    };
    // The same 1234 is written "+1.2a" for id 1 but "+1.2K" for id 2, so the format depends on the
    // currency. The sound depends on both type and id: id 1 sounds like a coin as type 1 and meows
    // as type 3.
    const Case cases[] = {{1, 1, 1234, "+1.2a", "effect_getcoin"},
                          {1, 2, 1234, "+1.2K", "effect_getcoin"},
                          {1, 3, 5, "+5", "effect_getitem"},
                          {3, 1, 2, "+2", "effect_meow"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto reward = SampleCurrency(c.id, c.amount, "icon_jinbi");
        // The sample is built as a currency; overwriting the type turns the last row into another
        // kind of reward.
        reward->ItemType = c.itemType;
        // Cleared for each row, so the counts below are absolute and not differences.
        audio->started.clear();
        GuiForm* form = OpenForm(EnumUIForm::UIStarPassGetRewardForm, std::any(reward));
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(TextOf(*form, "number_text"), c.text);
        EXPECT_EQ(audio->Count("effect_droppingbag"), 1u) << "the bag drops at once";
        EXPECT_EQ(audio->Count(c.sound), 0u) << "the reward's sound waits for the bag to open";
        Run(1.3);
        EXPECT_EQ(audio->Count(c.sound), 1u);
        // 1.3 + 1.4 = 2.7 s, just before the close; the next 0.2 s reaches 2.9 s, just after it.
        Run(1.4);
        EXPECT_NE(Form(EnumUIForm::UIStarPassGetRewardForm), nullptr) << "still up 2.7 s after opening";
        Run(0.2);
        EXPECT_EQ(Form(EnumUIForm::UIStarPassGetRewardForm), nullptr) << "gone after 2.8 s";
    }
}

TEST_F(SmallPopups, TheTipDialogOpensSilentlyAndItsConfirmRunsTheActionOnce) {
    for (bool noButton : {false, true}) {
        SCOPED_TRACE(noButton);
        // The action holds a reference to this local, so the dialog must be gone before the
        // iteration ends, as the last check confirms.
        int confirmed = 0;
        audio->started.clear();
        GuiForm* form = OpenForm(EnumUIForm::UITipsForm,
                                 std::any(static_cast<UIFormArgument*>(UITipsParam::Create(
                                     "Stop this order?", [&confirmed] { ++confirmed; }, "Notice", noButton))));
        ASSERT_NE(form, nullptr);
        Run(0.5);
        EXPECT_EQ(audio->Count("ui_popup"), 0u);
        EXPECT_EQ(Visible("btnNo") != nullptr, noButton);
        EXPECT_EQ(TextOf(*form, "titleText"), "Notice");
        EXPECT_EQ(TextOf(*form, "tipsText"), "Stop this order?");
        // The refusing button closes the dialog without running the action, so the count stays 0;
        // confirming raises it to exactly 1.
        Tap(noButton ? "btnNo" : "btnConfirm");
        Run(0.5);
        EXPECT_EQ(confirmed, noButton ? 0 : 1);
        EXPECT_EQ(Form(EnumUIForm::UITipsForm), nullptr);
    }
}

}  // namespace
}  // namespace Varnok::test
