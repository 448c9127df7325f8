// Every row of the build panel ends in something the player can read or tap: the buy or upgrade
// button, the maximum mark, the lock, or the vehicle's driver (won, or greyed under a lock).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameScreens.h"
#include "framework/forms/FormArguments.h"
#include "screens/UICarItem.h"

namespace Varnok::test {
namespace {

class BuildPanelRows : public GameScreens {
protected:
    /// The shown rows of the open build panel.
    static std::vector<UICarItem*> Rows(GuiForm& panel) {
        std::vector<UICarItem*> rows;
        panel.GetNode().GetInChildren(rows);
        return rows;
    }
    static bool Shown(engine::Node& row, const char* name) {
        engine::Node* node = row.FindDeep(name);
        return node && node->ActiveInHierarchy();
    }
};

TEST_F(BuildPanelRows, EveryVehicleRowEndsInAButtonAMarkOrItsDriver) {
    // Stage 1 has the cargo boat's driver still to win: its row shows the driver's place locked.
    GuiForm* panel = OpenForm(EnumUIForm::UICarInfoForm,
                              std::any(static_cast<UIFormArgument*>(UIBuildParam::Create(nullptr, 1001))));
    ASSERT_NE(panel, nullptr);
    Run(1);
    std::vector<UICarItem*> rows = Rows(*panel);
    ASSERT_FALSE(rows.empty());
    int driverRows = 0;
    for (UICarItem* item : rows) {
        engine::Node* row = &item->GetNode();
        const bool driver = Shown(*row, "manager_Btn");
        const bool locked = Shown(*row, "manager_Locked");
        const bool won = Shown(*row, "manager_BG");
        EXPECT_TRUE(Shown(*row, "buy_Btn") || Shown(*row, "max_Img") || Shown(*row, "lock") || locked || won)
            << "a row with nothing on its right, vehicle " << item->Param().itemId << " " << item->Param().type;
        if (driver) {
            ++driverRows;
            EXPECT_NE(locked, won) << "the driver's place shows either the won card or the lock";
        }
    }
    EXPECT_GT(driverRows, 0) << "the cargo boat's and the order car's rows show their drivers";
}

}  // namespace
}  // namespace Varnok::test
