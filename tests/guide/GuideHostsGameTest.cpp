// The tutorial's hosts in a whole game: every screen that hosts steps carries its host kind from
// its first opening, and the guiding state is what the scene reads.

#include <gtest/gtest.h>

#include <string>

#include "app/LevelGameTest.h"
#include "config/ProductionData.h"
#include "framework/DataComponent.h"
#include "framework/GameEntry.h"
#include "framework/forms/GuiForm.h"
#include "framework/forms/UIExtension.h"
#include "guide/GuideArguments.h"
#include "guide/GuideForms.h"
#include "guide/UIGuideBase.h"
#include "scene/ScenePointer.h"
#include "screenkit/FormSamples.h"
#include "screens/UIMainForm.h"

using namespace Varnok;

namespace {

using GuideHostsInGame = gametest::LevelGameTest;

/// The tour's argument of a screen, or one made here for the panels the tour leaves out.
std::any Argument(EnumUIForm form, LevelControl* level) {
    if (auto sample = FormSamples::All().find(int(form)); sample != FormSamples::All().end())
        return sample->second.argument(level);
    if (form == EnumUIForm::UIMachineForm) {
        const MachineData* machine = GameEntry::Data()->Get<DataMachine>().GetMachineData(101);
        return std::any(
            static_cast<UIFormArgument*>(UIMachineFormParm::Create(const_cast<MachineData*>(machine), level)));
    }
    if (form == EnumUIForm::UICarInfoForm)
        return std::any(static_cast<UIFormArgument*>(UIBuildParam::Create(level, -1)));
    return {};
}

TEST_F(GuideHostsInGame, EveryHostScreenCarriesItsHostKind) {
    RunFor(1);
    engine::FormManager& ui = *GameEntry::UI();
    auto* main = dynamic_cast<UIMainForm*>(UIExtension::GetUIForm(ui, EnumUIForm::UIMainForm));
    ASSERT_TRUE(main);
    auto* mainHost = main->GetNode().Get<UIGuideBase>();
    ASSERT_TRUE(mainHost);
    EXPECT_EQ(mainHost->ClassName(), "UIGuideMainForm");
    EXPECT_EQ(mainHost->TriggerGroups, (std::vector<int>{201, 202, 203, 204, 205, 206}));

    const std::vector<std::pair<EnumUIForm, std::string>> hosts = {
        {EnumUIForm::UIMachineForm, "UIGuideMachineForm"},
        {EnumUIForm::UIManagerForm, "UIGuideManagerForm"},
        {EnumUIForm::UICarInfoForm, "UIGuideCarInfoForm"},
        {EnumUIForm::UIManagerInfoForm, "UIGuideManagerInfoForm"},
        {EnumUIForm::UIProductOrderForm, "UIGuideProductOrderForm"},
        {EnumUIForm::UIMissionForm, "UIGuideMissionForm"},
        {EnumUIForm::UIPiggyBankForm, "UIGuidePiggyBankForm"},
        {EnumUIForm::UIFishFarmForm, "UIGuideFishFarmForm"},
        {EnumUIForm::UIStageForm, "UIGuideStageForm"},
    };
    for (const auto& [form, kind] : hosts) {
        UIExtension::OpenUIForm(ui, form, Argument(form, main->Level()));
        RunFor(1);
        GuiForm* screen = UIExtension::GetUIForm(ui, form);
        ASSERT_TRUE(screen) << int(form);
        auto* host = screen->GetNode().Get<UIGuideBase>();
        ASSERT_TRUE(host) << int(form);
        EXPECT_EQ(host->ClassName(), kind);
        UIExtension::CloseAllForm(ui);
        RunFor(0.5);
    }
    // With the tutorial off nothing runs, and the scene reads that.
    EXPECT_FALSE(UIGuideBase::IsGuiding);
    EXPECT_FALSE(SceneGuide::IsGuiding());
    EXPECT_EQ(UIGuideBase::GroupId, 0);
}

// Every screen the tutorial's steps open by id opens: the charts share one class under five
// layouts, so a screen's class is not its row's name.
TEST_F(GuideHostsInGame, EveryTutorialScreenOpens) {
    RunFor(1);
    engine::FormManager& ui = *GameEntry::UI();
    for (EnumUIForm form :
         {EnumUIForm::UIGuideFlowChart1Form, EnumUIForm::UIGuideFlowChart2Form, EnumUIForm::UIGuideFlowChart3Form,
          EnumUIForm::UIGuideFlowChart4Form, EnumUIForm::UIGuideFlowChart5Form, EnumUIForm::UIFreeAdGiftForm}) {
        bool closed = false;
        UIFormArgument* argument = nullptr;
        if (form != EnumUIForm::UIFreeAdGiftForm)
            argument = UIGuideParam::Create(
                nullptr, nullptr, [&closed] { closed = true; }, std::function<void()>{});
        ASSERT_TRUE(GuideForms::Open(form, argument)) << int(form);
        RunFor(0.5);
        EXPECT_TRUE(UIExtension::HasUIForm(ui, form)) << int(form);
        UIExtension::CloseAllForm(ui);
        RunFor(0.5);
        EXPECT_EQ(closed, argument != nullptr) << int(form);
    }
}

}  // namespace
