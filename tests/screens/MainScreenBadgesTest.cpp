// The main screen's badges in a running stage: the badge trees are rebuilt at every stage entry,
// and the screen may still be open when that happens.

#include <gtest/gtest.h>

#include "framework/RedPointData.h"
#include "framework/forms/FormArguments.h"
#include "scene/LevelControl.h"
#include "screens/GameScreens.h"
#include "screens/UIMainForm.h"

namespace Varnok::test {
namespace {

class MainScreenBadges : public GameScreens {};

TEST_F(MainScreenBadges, TreesRebuiltWhileTheScreenIsOpenAreLetGoOnCloseAndTheNextOpeningBindsTheNewOnes) {
    LevelControl* level = MainLevel();
    ASSERT_TRUE(level);
    const RedPointData* oldDelivery = Player().GetSDMainRedPointData();
    ASSERT_TRUE(oldDelivery);
    EXPECT_EQ(oldDelivery->BoundCount(), 1u);

    // What the next stage's entry does, while this screen stays open.
    Player().InitShopRedPoints();
    Player().InitSpecialDeliveryRedPoints();
    Player().InitWorkshopRedPoints();

    CloseForm(EnumUIForm::UIMainForm);  // unbinds from trees that are gone
    ASSERT_FALSE(Form(EnumUIForm::UIMainForm));
    ASSERT_TRUE(OpenForm(EnumUIForm::UIMainForm,
                         std::any(static_cast<UIFormArgument*>(UIMainParam::Create(level, level->levelManager)))));
    for (const RedPointData* tree : {Player().GetSDMainRedPointData(), Player().GetWorkshopMainRedPointData()}) {
        ASSERT_TRUE(tree);
        EXPECT_EQ(tree->BoundCount(), 1u) << "the reopened screen binds the new tree once";
    }
}

}  // namespace
}  // namespace Varnok::test
