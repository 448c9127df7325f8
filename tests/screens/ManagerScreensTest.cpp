// The rules behind the manager screens on the baked tables: tabs and their badges, the card
// looks and lines, the detail's level-up, icons and browsing, and the price of missing cards.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "TestPaths.h"
#include "config/ManagerData.h"
#include "engine/anim/Tween.h"
#include "engine/ui/LayoutFile.h"
#include "engine/ui/NameIndex.h"
#include "engine/ui/Toggle.h"
#include "engine/world/Node.h"
#include "framework/forms/GuiForm.h"
#include "player/UserData.h"
#include "screenkit/ScreenServices.h"
#include "screens/ScreenFixture.h"
#include "screens/UIManagerCards.h"
#include "screens/UIManagerForm.h"
#include "screens/UIManagerInfoForm.h"
#include "screens/UIManagerUpgradeNeedForm.h"

using namespace Varnok;

namespace {

class ManagerScreensTest : public test::ScreenFixture {
protected:
    // try_emplace builds the card from its id only when the user has none, so repeated calls
    // return the same stored record. A test that assigns the result to a plain ManagerCardInfo
    // edits a copy and leaves the user's record alone; one that writes through Card(id) changes
    // what the screens read from the user.
    ManagerCardInfo& Card(int id) { return User().dicManagerCards.try_emplace(id, id).first->second; }
    // The result is dereferenced unchecked, so the id has to be one the baked table holds.
    const ManagerCardData& Row(int id) { return *Module<DataManagerCard>().GetManagerCardData(id); }
};

TEST(ManagerList, TheModeSetsTheTabsAndTheirGroups) {
    // Mode 0 is the only one of the three tested here with a third tab; modes 1 and 2 yield two
    // entries, so code that indexes tabs[2] has to check the size first.
    auto tabs = UIManagerForm::TabsOf(0);
    ASSERT_EQ(tabs.size(), 3u);
    EXPECT_EQ(tabs[2].tabDescId, 19);
    EXPECT_EQ(tabs[2].groupType, 2);
    for (int mode : {1, 2}) EXPECT_EQ(UIManagerForm::TabsOf(mode).size(), 2u) << "the third tab is hidden";
    EXPECT_EQ(UIManagerForm::TabsOf(1)[0].groupType, 4);
    EXPECT_EQ(UIManagerForm::TabsOf(2)[1].tabDescId, 14);
}

TEST(ManagerList, TabBadgesFollowTheCardIdAlone) {
    // The ids sit on both sides of each range's edge: 14 lights the first tab, 15 nothing and 16
    // the second. The third tab takes 21 and then 26 to 38, with a gap whose ends, 22 and 25,
    // light nothing. A range that is one id too wide or too short fails here.
    const std::pair<int, std::array<bool, 3>> cases[] = {
        {1, {true, false, false}},   {14, {true, false, false}},  {15, {false, false, false}},
        {16, {false, true, false}},  {20, {false, true, false}},  {21, {false, false, true}},
        {22, {false, false, false}}, {25, {false, false, false}}, {26, {false, false, true}},
        {38, {false, false, true}},  {39, {false, false, false}}};
    for (const auto& [id, lit] : cases) EXPECT_EQ(UIManagerForm::TabRedPoints({id}), lit) << id;
    // The badges add up over the list: 3 lights the first tab, 17 the second and 30 the third.
    EXPECT_EQ(UIManagerForm::TabRedPoints({3, 17, 30}), (std::array<bool, 3>{true, true, true}));
}

TEST_F(ManagerScreensTest, AGradeThreeCardNeedsACopyAndOthersNeedToBeObtained) {
    using Look = UIManagerCardItem::Look;
    ManagerCardInfo legend = Card(21);
    legend.unlock = ManagerCardUnLock::get;
    // Level 0 means not hired, and haveCard 0 means no copy is held. For grade 3, passed as the
    // second argument below, the obtained state alone does not make the card hireable.
    legend.level = legend.haveCard = 0;
    EXPECT_EQ(UIManagerCardItem::LookOf(legend, 3), Look::Locked) << "obtained but no copy";
    legend.haveCard = 1;
    EXPECT_EQ(UIManagerCardItem::LookOf(legend, 3), Look::ReadyToHire);
    ManagerCardInfo plain = Card(2);
    plain.unlock = ManagerCardUnLock::haveTarget;
    // Five copies do not help a grade 1 card while its state is still haveTarget; only the move to
    // get makes it ready.
    plain.haveCard = 5;
    EXPECT_EQ(UIManagerCardItem::LookOf(plain, 1), Look::Locked);
    plain.unlock = ManagerCardUnLock::get;
    EXPECT_EQ(UIManagerCardItem::LookOf(plain, 1), Look::ReadyToHire);
    // A level above 0 takes precedence over the unlock state and the copies.
    plain.level = 3;
    EXPECT_EQ(UIManagerCardItem::LookOf(plain, 1), Look::Hired);
}

TEST_F(ManagerScreensTest, TheRedDotAndTheCardBarFollowCopiesAndYarn) {
    ManagerCardInfo card = Card(1);
    card.haveCard = 4;
    card.needCard = 4;
    // A needBiz of -1 marks a level that costs no yarn, so a balance of 0 is enough.
    card.needBiz = -1;
    EXPECT_TRUE(UIManagerCardItem::HasRedDot(card, 0)) << "no yarn needed";
    card.needBiz = 100;
    // The second argument is the yarn held: 99 is one short of 100, so the dot goes out although
    // the copies suffice.
    EXPECT_FALSE(UIManagerCardItem::HasRedDot(card, 99));
    EXPECT_EQ(UIManagerCardItem::CardBarText(card), "4/4");
    card.haveCard = 3;
    // Only the owned count is coloured, and only while it falls short of the need.
    EXPECT_EQ(UIManagerCardItem::CardBarText(card), "<color=#E96045>3</color>/4");
    // A needCard of 9999 stands for the top level. It is treated as a marker and not as a count,
    // so the bar shows a fixed text in place of "3/9999", and no amount of yarn lights the dot.
    card.needCard = 9999;
    EXPECT_FALSE(UIManagerCardItem::HasRedDot(card, 1000000)) << "the top level has no dot";
    EXPECT_EQ(UIManagerCardItem::CardBarText(card), ScreenText::Get("needCard_Tex"));
}

TEST_F(ManagerScreensTest, TheSkillLineFillsPowerStateAndPeriod) {
    ManagerCardInfo card = Card(12);
    // The line is filled from an entry of the card's skill map, so the map is emptied first to
    // make the entry below the only one.
    card.skill.clear();
    SkillInfo& first = card.skill[3];
    first.skillPower = BIorF(1.5f);
    first.skillTime = 6;
    card.autoState = AutoState::on;
    // {0} takes the skill's time, {1} its power and {state} the automation text. {coin} is
    // replaced by nothing for this card, which is why the expected line ends with the state.
    EXPECT_EQ(UIManagerCardItem::SkillText("x{1} every {0}h {state}{coin}", card),
              "x1.5 every 6h " + ScreenText::Get("autoStateString_2"));
    card.autoState = AutoState::off;
    EXPECT_EQ(UIManagerCardItem::SkillText("{state}", card), ScreenText::Get("autoStateString_1"));
}

TEST_F(ManagerScreensTest, ALockedCardSaysHowFarItIsFromItsUnlock) {
    ManagerCardInfo card = Card(12);  // unlocks by the fish caught
    card.unlock = ManagerCardUnLock::haveTarget;
    // The progress comes from the user's running total and the goal from the table row, so the
    // text follows the total without the card itself being changed.
    User().allGetFish = 7;
    EXPECT_EQ(UIManagerCardItem::LockedText(card, Row(12), User()),
              ScreenText::Format("managerCard_UnlockType_2", {"7", std::to_string(Row(12).Row().UnlockValue)}));
    card.unlock = ManagerCardUnLock::unlock;
    EXPECT_EQ(UIManagerCardItem::LockedText(card, Row(12), User()), "???");
    ManagerCardInfo legend = Card(21);
    // This grade 3 card is already obtained, yet without a copy it gets the same hidden text as a
    // card in the unlock state.
    legend.unlock = ManagerCardUnLock::get;
    EXPECT_EQ(UIManagerCardItem::LockedText(legend, Row(21), User()), "???") << "a grade 3 card without a copy";
}

TEST_F(ManagerScreensTest, GradesPickFramesAndPacks) {
    EXPECT_EQ(ManagerCardLooks::CardFrames(3),
              (std::pair<std::string, std::string>{"icon_gongpai_cheng", "icon_gongpai_qiancheng"}));
    EXPECT_EQ(ManagerCardLooks::CardFrames(1).first, "icon_gongpai_lan");
    // A grade without a frame gives an empty name, not the frame of a neighbouring grade.
    EXPECT_EQ(ManagerCardLooks::CardFrames(0).first, "");
    EXPECT_EQ(ManagerCardLooks::CardPack(2), "icon_kaixiang_zika");
    EXPECT_EQ(ManagerCardLooks::CardPack(3), "icon_kaixiang_chengka");
}

TEST_F(ManagerScreensTest, SkillIconsTakeTheMachineLookAndLine) {
    // The character before the last underscore becomes the second argument and the one after it
    // the third: "1_1" at the end turns into "2_3". Both are single characters, and the text after
    // them is dropped, which is how "_old" disappears in the next check.
    EXPECT_EQ(UIManagerInfoForm::ModifyString("skill_machine_1_1_1", 2, 3), "skill_machine_1_2_3");
    EXPECT_EQ(UIManagerInfoForm::ModifyString("skill_machine_1_1_1_old", 3, 1), "skill_machine_1_1_3_1")
        << "only the characters around the last underscore, and nothing after";
    // Card 1 targets machine 101: without a site on the stage the look is 1.
    EXPECT_EQ(UIManagerInfoForm::SkillIcon(Row(1), false), "skill_machine_1_1_1");
    EXPECT_EQ(UIManagerInfoForm::SkillIcon(Row(14), false), Row(14).Row().SkillIcon) << "no target";
    EXPECT_EQ(UIManagerInfoForm::SkillIcon(Row(12), false), Row(12).Row().SkillIcon) << "a vehicle keeps its icon";
}

TEST_F(ManagerScreensTest, TheTopLevelIsTheLastUpgradeRowOfTheCard) {
    EXPECT_EQ(UIManagerInfoForm::HighestLevel(1), 20);
    EXPECT_EQ(UIManagerInfoForm::HighestLevel(21), 10);
    // An id without upgrade rows gives 0, so callers can ask about an unknown card.
    EXPECT_EQ(UIManagerInfoForm::HighestLevel(999), 0);
}

TEST_F(ManagerScreensTest, TheClaimPanelShowsTheLastTimedSkillOfTheCard) {
    ManagerCardInfo card;
    // Indexing the map is enough to add a default entry; the panel decides by the skill's key. Key
    // 1 is not a timed skill, so on its own it gives no result.
    card.skill[1];
    EXPECT_FALSE(UIManagerInfoForm::TimedSkill(card));
    card.skill[23];
    card.skill[5];
    card.skill[22];
    // The keys were added as 23, 5, 22, and 22 is the answer although 23 is greater, so the choice
    // is not simply the highest key.
    EXPECT_EQ(UIManagerInfoForm::TimedSkill(card), 22);
}

TEST_F(ManagerScreensTest, ALevelUpNeedsTheCopiesAndTheYarnUnlessNoneIsNeeded) {
    ManagerCardInfo card;
    card.haveCard = card.needCard = 2;
    card.needBiz = -1;
    EXPECT_TRUE(UIManagerInfoForm::CanLevelUp(card, 0));
    card.needBiz = 50;
    EXPECT_FALSE(UIManagerInfoForm::CanLevelUp(card, 49));
    // Holding exactly the needed amount is enough: 50 of 50 passes where 49 failed just above.
    EXPECT_TRUE(UIManagerInfoForm::CanLevelUp(card, 50));
    // The yarn still suffices here, so the missing copy alone blocks the level-up.
    card.haveCard = 1;
    EXPECT_FALSE(UIManagerInfoForm::CanLevelUp(card, 50));
}

TEST_F(ManagerScreensTest, BrowsingStepsToTheNextHiredCardOfTheSwitchGroup) {
    // The groups are gathered from the table rather than written down, so the test holds for
    // whichever group is large enough. Within a group the ids keep the table's order, which is the
    // order browsing is expected to follow.
    std::map<int, std::vector<int>> groups;
    for (const ManagerCardData* row : Module<DataManagerCard>().GetAllManagerCardData())
        groups[row->Row().SwitchGroup].push_back(row->Id());
    // Three cards are the least that can put an unhired one between two hired ones.
    auto big = std::find_if(groups.begin(), groups.end(), [](const auto& g) { return g.second.size() >= 3; });
    ASSERT_NE(big, groups.end());
    const int group = big->first;
    const std::vector<int>& same = big->second;
    // Each card of the group is set to level 0 first, since one hired by the fixture would change
    // where the steps land.
    for (int id : same) Card(id).level = 0;
    Card(same[0]).level = Card(same[2]).level = 1;
    // From the first card the step passes over the second, whose level is 0, and stops at the
    // third.
    EXPECT_EQ(UIManagerInfoForm::Browse(same[0], group, true), same[2]) << "an unhired card is skipped";
    EXPECT_EQ(UIManagerInfoForm::Browse(same[2], group, false), same[0]);
    EXPECT_EQ(UIManagerInfoForm::Browse(same[2], group, true), same[2]) << "none further: it stays";
}

TEST_F(ManagerScreensTest, ASecondTapOnCloseWhileTheDetailClosesIsIgnored) {
    engine::TweenManager tweens;
    // The form services are shared by the forms, so a copy is kept to put back at the end.
    const FormServices saved = GuiForm::Services();
    FormServices services = saved;
    services.tweens = &tweens;
    GuiForm::SetServices(services);
    {
        // The form lives in its own block so that it is destroyed while the replaced services and
        // the local tween manager still exist.
        engine::Node node("UIManagerInfoForm");
        auto& form = node.Add<UIManagerInfoForm>();
        form.OnCloseBtnClick();
        // The count after the first tap is the reference, rather than a fixed number, so the test
        // does not depend on how many tweens one close starts.
        const std::size_t pending = tweens.ActiveCount();
        EXPECT_GT(pending, 0u) << "the close waits 0.2 s";
        form.OnCloseBtnClick();
        EXPECT_EQ(tweens.ActiveCount(), pending) << "no second close is started";
    }
    // The saved services go back before tweens leaves scope; otherwise the shared services would
    // keep a pointer to a destroyed manager. The checks in the block are EXPECTs, which carry on
    // after a failure, so this line is still reached.
    GuiForm::SetServices(saved);
}

// The screens find rows and pages by their place among their siblings.
TEST(ManagerLayouts, RowsAndPagesSitWhereTheCodeCountsThem) {
    engine::ui::LayoutLibrary layouts;
    const std::filesystem::path assets = varnok::test::SourceDir() / "assets/layouts";
    layouts.LoadTemplates(assets / "templates");
    auto detail = layouts.Load(assets / "UIManagerInfoForm.xml");
    const engine::Node* skills = detail->Get<engine::ui::NameIndex>()->Find("skillTypeAll");
    ASSERT_NE(skills, nullptr);
    // The loop reads children 2 to 5, so at least six must exist before it starts.
    ASSERT_GE(skills->ChildCount(), 6u);
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(skills->Child(i + 2).Name(), "skillType" + std::to_string(i + 1)) << "generic row " << i + 1;
    auto list = layouts.Load(assets / "UIManagerForm.xml");
    const auto* index = list->Get<engine::ui::NameIndex>();
    // Pages are found by their child index, so a child already in the layout would shift each page
    // away from its tab.
    EXPECT_EQ(index->Find("toggleCtronl")->ChildCount(), 0u) << "the pages arrive in tab order";
    const engine::Node* toggles = index->Find("managerToggleGroup");
    ASSERT_EQ(toggles->ChildCount(), 3u);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_NE(toggles->Child(i).Get<engine::ui::Toggle>(), nullptr) << i;
}

TEST(MissingCards, ThePriceCountsEachShortfallThatIsShown) {
    ManagerCardInfo card;
    card.haveCard = 3;
    card.needCard = 10;
    card.needBiz = 500;
    // The arguments after the card are the price of one copy, the yarn held and the price of one
    // yarn. Three of 10 copies leave 7 missing, which is 140 diamonds; 200 of 500 yarn leave 300
    // missing, which is 600; the total is 740.
    auto both = UIManagerUpgradeNeedForm::NeedOf(card, 20, 200, 2);
    EXPECT_EQ(both.cards, 7);
    EXPECT_EQ(both.fishCoin, 300);
    EXPECT_EQ(both.diamonds, 7 * 20 + 300 * 2);
    // With all copies present their part of the price falls to 0 and the yarn part stays at 600.
    card.haveCard = 10;
    auto yarn = UIManagerUpgradeNeedForm::NeedOf(card, 20, 200, 2);
    EXPECT_EQ(yarn.cards, 0);
    EXPECT_EQ(yarn.diamonds, 600) << "short only of yarn";
    card.needBiz = -1;
    // The marker -1 with an empty balance must give a shortfall of 0, not a negative one that
    // lowers the price.
    EXPECT_EQ(UIManagerUpgradeNeedForm::NeedOf(card, 20, 0, 2).diamonds, 0) << "no yarn needed";
}

}  // namespace
