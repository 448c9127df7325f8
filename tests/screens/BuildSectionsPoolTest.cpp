// The sections of the managers screen and the build panel and their rows come from pools: a cell
// shown again carries nothing of its last showing, neither a handler nor the storage tip, and the
// page scrolls only to the sections it shows now.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameScreens.h"
#include "engine/ui/Button.h"
#include "framework/forms/FormArguments.h"
#include "screens/UIBuildSections.h"

namespace Varnok::test {
namespace {

class BuildSectionsPool : public GameScreens {
protected:
    template <class T>
    static std::vector<T*> ShownIn(GuiForm& form) {
        std::vector<T*> all, shown;
        form.GetNode().GetInChildren(all);
        for (T* logic : all)
            if (logic->GetNode().ActiveInHierarchy()) shown.push_back(logic);
        return shown;
    }
    static int CountNamed(const engine::Node& root, const std::string& name) {
        int n = root.Name() == name ? 1 : 0;
        for (const auto& child : root.Children()) n += CountNamed(*child, name);
        return n;
    }
};

TEST_F(BuildSectionsPool, ASectionShownAgainKeepsNoneOfItsLastShowing) {
    for (int showing = 1; showing <= 3; ++showing) {
        SCOPED_TRACE("showing " + std::to_string(showing));
        Tap("manager_btn");
        Run(1.5);
        GuiForm* managers = Form(EnumUIForm::UIManagerForm);
        ASSERT_NE(managers, nullptr);
        UIXXXManagerCardItems* storage = nullptr;
        std::vector<UIXXXManagerCardItems*> sections = ShownIn<UIXXXManagerCardItems>(*managers);
        for (UIXXXManagerCardItems* section : sections)
            if (section->content == "manager" && section->id == 6) storage = section;
        ASSERT_NE(storage, nullptr) << "the production page lists the storage managers";

        // The tip button answers a tap once: a second handler would show the tip and hide it again.
        auto* tipButton = storage->GetNode().FindDeep("tip_Btn")->Get<engine::ui::Button>();
        ASSERT_NE(tipButton, nullptr);
        EXPECT_EQ(tipButton->onClick.Size(), 1u);
        tipButton->Click();
        Run(0.1);
        engine::Node* tip = storage->GetNode().FindDeep("storageTip_Img");
        ASSERT_NE(tip, nullptr);
        EXPECT_TRUE(tip->ActiveInHierarchy()) << "the storage tip opens on the tap";

        // Every section holds its own tip and nobody else's, and only the storage section's button is wired.
        for (UIXXXManagerCardItems* section : sections) {
            EXPECT_EQ(CountNamed(section->GetNode(), "storageTip_Img"), 1) << "section " << section->id;
            auto* button = section->GetNode().FindDeep("tip_Btn")->Get<engine::ui::Button>();
            EXPECT_EQ(button->onClick.Size(), section == storage ? 1u : 0u) << "section " << section->id;
        }
        CloseForm(EnumUIForm::UIManagerForm);
        Run(1.5);

        // The build panel's vehicle page scrolls only to the vehicle sections it shows now.
        GuiForm* panel = OpenForm(EnumUIForm::UICarInfoForm,
                                  std::any(static_cast<UIFormArgument*>(UIBuildParam::Create(nullptr, 1001))));
        ASSERT_NE(panel, nullptr);
        Run(1.5);
        const UIItemToggleControl* vehicles = nullptr;
        for (UIItemToggleControl* page : ShownIn<UIItemToggleControl>(*panel))
            if (page->Param().groupType == GroupTypeEnum::vehicle) vehicles = page;
        ASSERT_NE(vehicles, nullptr);
        EXPECT_EQ(vehicles->Packages().size(), 6u);
        for (const auto& [id, node] : vehicles->Packages()) {
            ASSERT_NE(node, nullptr);
            auto* section = node->Get<UIXXXManagerCardItems>();
            EXPECT_TRUE(node->ActiveInHierarchy()) << "vehicle " << id << " scrolls to a hidden cell";
            EXPECT_TRUE(section && section->id == id && section->content == "vehicle")
                << "vehicle " << id << " scrolls to another section";
        }
        CloseForm(EnumUIForm::UICarInfoForm);
        Run(1.5);
    }
}

}  // namespace
}  // namespace Varnok::test
