// The two help bubbles hold their whole text: a long description makes the bubble taller
// instead of running out of its bottom edge.

#include <gtest/gtest.h>

#include "GameScreens.h"
#include "engine/ui/RectTransform.h"
#include "framework/forms/FormArguments.h"

namespace Varnok::test {
namespace {

class HelpBubbles : public GameScreens {
protected:
    engine::Rect CanvasRectOf(GuiForm& form, const char* name) {
        const auto* rect = InForm<engine::ui::RectTransform>(form, name);
        EXPECT_NE(rect, nullptr) << name;
        return rect ? rect->CanvasRect() : engine::Rect{};
    }
};

TEST_F(HelpBubbles, GrowWithTheirText) {
    std::string longText;
    for (int i = 0; i < 12; ++i) longText += "Fish in this pond grow faster while the boost lasts. ";
    for (EnumUIForm id : {EnumUIForm::UIHelpForm, EnumUIForm::UIHelpTipsForm}) {
        SCOPED_TRACE(int(id));
        GuiForm* form = OpenForm(id, std::any(static_cast<UIFormArgument*>(UIHelpTipsParam::Create(
                                         engine::Vec3{375, 800, 0}, std::string("Growth Boost"), longText))));
        ASSERT_NE(form, nullptr);
        Run(1);
        game_->Draw();  // lays the screen out
        const engine::Rect bubble = CanvasRectOf(*form, "tips_bg");
        const engine::Rect text = CanvasRectOf(*form, "des_text");
        EXPECT_GT(text.h, 200) << "twelve sentences take many lines";
        EXPECT_GE(text.y, bubble.y) << "the text runs out of the bubble's bottom";
        EXPECT_LE(text.Top(), bubble.Top());
        CloseForm(id);
        Run(0.5);
    }
}

}  // namespace
}  // namespace Varnok::test
