// The star pass's cells and times over the real tables: a season past its end shows no negative
// time, a mission without a record shows no progress, a card draw with nothing to draw stays to
// be claimed, and how rewards are shown.

#include <gtest/gtest.h>

#include "config/PassData.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/NameIndex.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "screens/ScreenFixture.h"
#include "shop/OfferPresent.h"
#include "shop/UIStarPassCells.h"
#include "shop/UIStarPassForms.h"

using namespace Varnok;

namespace {

/// A cell's root with the named children of the given kinds, indexed by name.
engine::Node& StarPassScreensCell(engine::Node& root, std::initializer_list<std::pair<const char*, int>> parts) {
    // The kinds are 0 for a bare node, 1 for a text, 2 for a slider, 3 for an image that can be
    // clicked and 4 for a plain image.
    for (const auto& [name, kind] : parts) {
        engine::Node& node = root.AddChild(name);
        switch (kind) {
            case 0:
                break;
            case 1:
                node.Add<engine::ui::Text>();
                break;
            case 2:
                node.Add<engine::ui::Slider>();
                break;
            case 3:
                node.Add<engine::ui::Image>();
                node.Add<engine::ui::Button>();
                break;
            case 4:
                node.Add<engine::ui::Image>();
                break;
        }
    }
    // Rebuilt last, when every child has its name, and before a cell is added to the root and
    // shown.
    root.Add<engine::ui::NameIndex>().Rebuild();
    return root;
}

// Adds nothing to the fixture; it only gives these tests a suite name of their own.
class StarPassScreens : public test::ScreenFixture {};

// The end comes first and the present second: 1000 - 400 leaves 600, and 1000 - 90000 would be
// negative and is held at 0.
TEST(StarPassTimes, ASeasonPastItsEndShowsNoTimeLeft) {
    EXPECT_EQ(UIStarPassForm::SecondsLeft(1'000, 400), 600);
    EXPECT_EQ(UIStarPassForm::SecondsLeft(1'000, 1'000), 0);
    EXPECT_EQ(UIStarPassForm::SecondsLeft(1'000, 90'000), 0) << "a season ends only when the next starts";
}

// Positions count downwards as negative numbers, and the value runs from 1 at the top to 0 at the
// bottom, the reverse of the shop's ScrollTarget. The cell at -2500 wants the view to start 2000
// down, half of the 4000 that can be scrolled, which gives 1 - 0.5 = 0.5.
TEST(StarPassTimes, TheCurrentLevelScrollsToTheMiddleOfTheView) {
    // A 1000-high view over 5000 of content: a cell 500 down sits in the view at the top.
    EXPECT_FLOAT_EQ(UIStarPassForm::ScrollValue(-500, 1000, 5000), 1.0f);
    EXPECT_FLOAT_EQ(UIStarPassForm::ScrollValue(-4500, 1000, 5000), 0.0f);
    EXPECT_FLOAT_EQ(UIStarPassForm::ScrollValue(-2500, 1000, 5000), 0.5f);
    // Nothing can be scrolled here, so the list rests at the top and the negative range of 800 -
    // 1000 is not divided by.
    EXPECT_FLOAT_EQ(UIStarPassForm::ScrollValue(-300, 1000, 800), 1.0f) << "content shorter than the view";
}

TEST_F(StarPassScreens, RewardsShowTheirAmountAndTheSpecialOnes) {
    // Dereferences the parsed reward unchecked, so each text passed in must be a well-formed
    // reward.
    auto reward = [](const char* text) { return *OfferPresent::Reward(text); };
    EXPECT_EQ(UIStarPassItem::AmountText(reward("5_1_30")), "x1") << "the minutes show apart";
    EXPECT_EQ(UIStarPassItem::AmountText(reward("1_6_20")), "x20");
    // The kind alone does not make a reward special, the id counts too: 4_3 is special and 4_1 is
    // not, 2_10 is and 2_2 is not.
    EXPECT_TRUE(UIStarPassItem::IsSpecialReward(reward("4_3_1")));
    EXPECT_FALSE(UIStarPassItem::IsSpecialReward(reward("4_1_2")));
    EXPECT_TRUE(UIStarPassItem::IsSpecialReward(reward("2_10_1")));
    EXPECT_FALSE(UIStarPassItem::IsSpecialReward(reward("2_2_1")));
}

TEST_F(StarPassScreens, AMissionWithoutARecordShowsNoProgressAndNoClears) {
    const auto& missions = Module<DataLumberPassMission>();
    const LumberPassMissionData* row = missions.GetLumberPassMissionData(2);
    ASSERT_TRUE(row);
    // Makes sure that the record is missing, whatever the fixture's player began with.
    User().dicStarPassMission.erase(2);
    engine::Node root("UIStarPassMissionCell");
    // The names must be those the cell looks up, and the children must exist before OnShow fills
    // them.
    StarPassScreensCell(root, {{"value_text", 1},
                               {"des_text", 1},
                               {"finish_number_text", 1},
                               {"slider_text", 1},
                               {"exp_slider", 2},
                               {"unfinish_flag", 0},
                               {"finish_flag", 0}});
    auto& cell = root.Add<UIStarPassMissionCell>();
    cell.OnShow(UIStarPassMissionCellParam::Create(0, row));
    // The goal is taken from the row itself, so a change of the table's numbers does not break the
    // test; only the leading 0 is fixed.
    EXPECT_EQ(root.Find("slider_text")->Get<engine::ui::Text>()->GetText(), "0/" + std::to_string(row->Value()));
    EXPECT_EQ(root.Find("finish_number_text")->Get<engine::ui::Text>()->GetText(),
              "0/" + std::to_string(row->ClearCount()));
    EXPECT_TRUE(root.Find("unfinish_flag")->ActiveSelf());
    EXPECT_FALSE(root.Find("finish_flag")->ActiveSelf());
}

TEST_F(StarPassScreens, ACardDrawWithNoCardOfItsCatalogueStaysToBeClaimed) {
    // Premium is switched on and checked first, so that a missing privilege cannot be the reason
    // why the claim below does not happen.
    player->AddReward(int(EnumItemType::Privilege), int(EnumPrivilegeType::StarPassPremium), engine::BigInt(1), 1);
    ASSERT_TRUE(player->IsPrivilegeActive(EnumPrivilegeType::StarPassPremium));
    // The level and the level's record both match the level 2 that the item is shown for, so these
    // do not stand in the way either.
    User().StarPassLevel = 2;
    player->AddStarPassLocationData(2);
    // The precondition of the test: the reward 4_1_2 draws from catalogue 1. If the player could
    // already draw a card from it, the click would have something to give.
    ASSERT_EQ(player->GetRandomManagerCardId(1), std::nullopt) << "a fresh record has no card yet";
    engine::Node root("UIStarPassItemPremium");
    StarPassScreensCell(root, {{"cell_btn", 3},
                               {"item_bg", 4},
                               {"item_icon", 4},
                               {"special_img", 4},
                               {"lock_img", 0},
                               {"duigou_img", 0},
                               {"name_or_num_text", 1},
                               {"time_text", 1}});
    auto& item = root.Add<UIStarPassItem>();
    item.OnShow(UIStarPassItemParam::Create(*OfferPresent::Reward("4_1_2"), 2, false, false));
    // Calls the handler directly, without a press of the button.
    item.OnClick();
    // The claim must not be written down when nothing was given, or the reward would be lost for
    // good.
    EXPECT_FALSE(player->GetStarPassLocationData(2)->premiumRecive) << "it can be claimed once a card is obtained";
    EXPECT_FALSE(root.Find("duigou_img")->ActiveSelf());
}

}  // namespace
