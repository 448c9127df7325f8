// The mission list, its rows and the main screen's mission shortcut: what a row shows, the claim
// that rebuilds the list, the shortcut's tutorial gate, its claim mask and its tutorial host.

#include <gtest/gtest.h>

#include "GameScreens.h"
#include "engine/ui/Image.h"
#include "engine/ui/NameIndex.h"
#include "engine/ui/Text.h"
#include "framework/events/MissionEvents.h"
#include "framework/events/ScreenEvents.h"
#include "framework/forms/FormArguments.h"
#include "framework/forms/UIGuideMainForm.h"
#include "player/missions/DataMission.h"
#include "screens/UIMissionForm.h"
#include "screens/UIMissionItem.h"
#include "screens/UIMissionShortcut.h"
#include "services/ItemResourceData.h"

namespace Varnok::test {
namespace {

TEST(MissionRow, RewardsProgressAndIconsReadAsTheyShould) {
    // The first two arguments, the reward's type and id, select the format: 1 and 1 is the coin,
    // while type 1 with id 2 is written as a plain count.
    EXPECT_EQ(UIMissionItem::RewardCountText(1, 1, 1234), "1.2a") << "coins in the unit format";
    EXPECT_EQ(UIMissionItem::RewardCountText(1, 2, 1500), "1.5K") << "other rewards as counts";
    EXPECT_EQ(UIMissionItem::RewardCountText(3, 12, 2), "2");

    MissionRecordUnit record;
    record.missionType = int(MissionType::Produce);
    record.targetValue = 20;
    record.progressValue = 5;
    EXPECT_EQ(UIMissionItem::ProgressText(record), "5/20");
    // 5 of 20 is a quarter. At 30 of 20 the share would be 1.5, so it is capped at 1 for the bar.
    EXPECT_FLOAT_EQ(UIMissionItem::ProgressShare(record), 0.25f);
    record.progressValue = 30;
    EXPECT_FLOAT_EQ(UIMissionItem::ProgressShare(record), 1.0f) << "past the target the bar stays full";
    // Missions about earned cash write both numbers in the coin's unit format, which keeps a zero
    // decimal: 5000 reads "5.0a".
    record.missionType = int(MissionType::EarnCash);
    record.targetValue = 5000;
    record.progressValue = 1234;
    EXPECT_EQ(UIMissionItem::ProgressText(record), "1.2a/5.0a");

    EXPECT_EQ(UIMissionItem::MissionIcon(int(MissionType::TreeHarvest)), "icom_mission_catchfish");
    EXPECT_EQ(UIMissionItem::MissionIcon(int(MissionType::Promotion)), "icon_mission_lvup") << "borrowed";
    // A type without a picture gives an empty name, so callers must be ready for one.
    EXPECT_EQ(UIMissionItem::MissionIcon(99), "");
}

class MissionScreens : public GameScreens {
protected:
    DataMission& Missions() { return GameEntry::Data()->Get<DataMission>(); }
    // The list is fetched anew on each call, so after a claim First() means the next mission. It
    // needs at least one running mission.
    MissionRecordUnit& First() { return *Missions().GetGoingMissionList().front(); }
    // Completes a mission without playing it: the stored record is set to its target, and the
    // refresh event with its id tells the open screens to read it again. Two frames at 60 per
    // second then let the event arrive and the widgets update. The argument has to be the live
    // record, since a change to a copy would not reach the screens.
    void Reach(MissionRecordUnit& record) {
        record.progressValue = record.targetValue;
        GameEntry::Event()->Fire(this, MissionRefreshEventArgs::Create(record.missionId));
        Run(2.0 / 60);
    }
    // The lookup goes through the row's own name index, so names that repeat in each row, such as
    // btnClaim, resolve to the one inside this row.
    static engine::Node* Child(UIMissionItem& item, const char* name) {
        return item.GetNode().Get<engine::ui::NameIndex>()->Find(name);
    }
};

TEST_F(MissionScreens, TheListShowsTheRunningMissionsAndAClaimRebuildsIt) {
    auto* form = dynamic_cast<UIMissionForm*>(OpenForm(EnumUIForm::UIMissionForm));
    ASSERT_NE(form, nullptr);
    Run(1.2);  // the fade-in
    const auto going = Missions().GetGoingMissionList();
    ASSERT_FALSE(going.empty());
    ASSERT_EQ(form->Items().size(), going.size());
    // The flag is raised while the list is open and must be down again once it has closed, which
    // is checked at the end.
    EXPECT_TRUE(Player().HoldPlayPiggyBankDiamondAnim()) << "deposits wait while the list is open";
    // An id that has no row gives null, which callers use to tell that a mission is not listed.
    EXPECT_EQ(form->GetMissionItem(-5), nullptr);

    MissionRecordUnit& first = *going.front();
    // The id is kept by value because the claim takes this mission off the running list, and the
    // later checks still ask about it.
    const int firstId = first.missionId;
    UIMissionItem* row = form->GetMissionItem(firstId);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->State(), MissionState::Going);
    EXPECT_TRUE(Child(*row, "rewardArea")->ActiveSelf());
    EXPECT_FALSE(Child(*row, "btnClaim")->ActiveSelf());
    EXPECT_EQ(Child(*row, "missionName")->Get<engine::ui::Text>()->GetText(), Missions().GetMissionDesc(firstId));

    Reach(first);
    // The row is looked up again after the refresh, so the test does not rely on the earlier
    // pointer outliving a rebuild of the list.
    row = form->GetMissionItem(firstId);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->State(), MissionState::RequireFinished);
    EXPECT_FALSE(Child(*row, "rewardArea")->ActiveSelf());
    EXPECT_TRUE(Child(*row, "btnClaim")->ActiveSelf());
    EXPECT_EQ(Child(*row, "Fill")->Get<engine::ui::Image>()->spriteName, "community/ui_jindu_lv");

    // Watching starts before both the claim and the close, so the final check asks for at least
    // one event rather than an exact number.
    auto& refreshed = Watch<FreshMainUIEventArgs>();
    Run(0.5);
    TapNode(Child(*row, "btnClaim"));
    Run(2.0 / 60);
    EXPECT_TRUE(Missions().IsMissionRewardReceived(firstId));
    EXPECT_EQ(form->GetMissionItem(firstId), nullptr) << "the claimed mission leaves the list";
    // The rows are compared with a freshly fetched list; the copy taken at the start still
    // contains the claimed mission.
    EXPECT_EQ(form->Items().size(), Missions().GetGoingMissionList().size());

    Tap("btnClose");
    Run(1);
    EXPECT_EQ(Form(EnumUIForm::UIMissionForm), nullptr);
    EXPECT_FALSE(Player().HoldPlayPiggyBankDiamondAnim());
    EXPECT_GE(refreshed.size(), 1u) << "closing asks the main screen to refresh";
}

TEST_F(MissionScreens, TheShortcutFollowsTheFirstMissionAndItsClaimButton) {
    // The test does not open this form itself: it is already there with the main screen.
    auto* shortcut = FormAs<UIMissionShortcut>(EnumUIForm::UIMissionShortcut);
    ASSERT_NE(shortcut, nullptr) << "the main screen keeps the shortcut open";
    ASSERT_NE(shortcut->Item(), nullptr);
    EXPECT_TRUE(Visible("uiMissionShortItem")) << "with the tutorial off a running mission shows";
    // The addresses are compared, not the contents: the row shows the live record, so progress
    // written to it is seen at the next refresh.
    EXPECT_EQ(shortcut->Item()->Record(), &First());
    // ActiveInHierarchy also counts hidden parents, so it tells whether the player can see the
    // widget and not just whether its own switch is on.
    auto shown = [&](const char* name) { return shortcut->Find(name)->ActiveInHierarchy(); };
    EXPECT_TRUE(shown("infoArea"));
    EXPECT_FALSE(shown("btnClaim"));
    EXPECT_FALSE(shown("ClaimGuideMask"));

    Reach(First());
    EXPECT_TRUE(shown("btnClaim"));
    EXPECT_TRUE(shown("ClaimGuideMask")) << "the mask follows the claim button";
    EXPECT_FALSE(shown("infoArea"));
    // The id must be read before the tap, because First() returns the following mission once this
    // one is claimed.
    const int claimed = First().missionId;
    TapNode(shortcut->Find("btnClaim"));
    Run(2.0 / 60);
    EXPECT_TRUE(Missions().IsMissionRewardReceived(claimed));
    EXPECT_NE(shortcut->Item()->Record()->missionId, claimed) << "the row moves on to the next mission";
    EXPECT_FALSE(shown("ClaimGuideMask"));
}

TEST_F(MissionScreens, TheShortcutWaitsForItsTutorialGroupAndSkipsAMissingHost) {
    // The tutorial on, over a record that has not been through it (the world was loaded with the
    // tutorial off, which stores every group as finished).
    Player().openGuide = true;
    // Emptying the finished groups makes the gate closed for the shortcut; the event after it is
    // needed because the shortcut decides on its visibility when it refreshes.
    Player().userData().GuideFinishGroup.clear();
    GameEntry::Event()->Fire(this, FreshMainUIEventArgs::Create());
    Run(2.0 / 60);
    EXPECT_FALSE(Visible("uiMissionShortItem")) << "group 106 is not finished";
    // Finishing the group does not show the row by itself here; the refresh that follows does.
    Player().AddGuideGroupFinish(UIMissionShortcut::kShowGroup);
    GameEntry::Event()->Fire(this, FreshMainUIEventArgs::Create());
    Run(2.0 / 60);
    EXPECT_TRUE(Visible("uiMissionShortItem"));

    // Opened with the main screen's tutorial host, the shortcut hands it its widgets; without
    // one (the main screen had none) it opens all the same.
    CloseForm(EnumUIForm::UIMissionShortcut);
    // The shortcut is given this object's address and writes into it. The host therefore has to
    // outlive that opening, which is closed again before the test ends.
    UIGuideMainForm host;
    // std::any returns its value only for the exact type stored, so the argument is turned into a
    // shared_ptr to UIMissionShortcutParam before it is wrapped.
    OpenForm(EnumUIForm::UIMissionShortcut,
             std::any(std::shared_ptr<UIMissionShortcutParam>(UIMissionShortcutParam::Create(&host))));
    auto* shortcut = FormAs<UIMissionShortcut>(EnumUIForm::UIMissionShortcut);
    ASSERT_NE(shortcut, nullptr);
    EXPECT_NE(host.uiMissionShortItem_uIbehavior, nullptr);
    // The host receives the shortcut's own name index, through which the tutorial can find widgets
    // by name.
    EXPECT_EQ(host.uiMissionShortItem_uIbehavior, shortcut->GetNode().Get<engine::ui::NameIndex>());
    CloseForm(EnumUIForm::UIMissionShortcut);
    host.uiMissionShortItem_uIbehavior = nullptr;
    OpenForm(EnumUIForm::UIMissionShortcut,
             std::any(std::shared_ptr<UIMissionShortcutParam>(UIMissionShortcutParam::Create(nullptr))));
    // Without a host there is nothing to hand over, but the row must still appear as usual.
    Run(0.2);
    EXPECT_TRUE(Visible("uiMissionShortItem"));
}

TEST_F(MissionScreens, EveryKindOfRewardShowsItsPicture) {
    auto* form = dynamic_cast<UIMissionForm*>(OpenForm(EnumUIForm::UIMissionForm));
    ASSERT_NE(form, nullptr);
    Run(1.2);
    UIMissionItem* row = form->GetMissionItem(First().missionId);
    ASSERT_NE(row, nullptr);
    // Missions 1, 2 and 4 reward a currency without a coin, diamonds and two copies of the first
    // manager card; a card used to leave a blank tile where its picture belongs.
    const struct {
        int missionId;
        // The prefix that the sprite name has to begin with.
        const char* atlas;
    } cases[] = {{1, "Icon/"}, {2, "Icon/"}, {4, "Manager/"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.missionId);
        MissionRecordUnit record;
        record.missionId = c.missionId;
        // The type is read from the mission table so that the handmade record agrees with the
        // mission whose reward is shown.
        record.missionType = Missions().GetMissionData(c.missionId)->Type();
        record.targetValue = 10;
        row->SetData(record);
        // The reward is pictured twice, in the row and on the claim button, and both pictures have
        // to follow the record.
        for (const char* name : {"rewardIcon", "btnIcon"}) {
            engine::Node* icon = Child(*row, name);
            ASSERT_NE(icon, nullptr);
            EXPECT_TRUE(icon->ActiveSelf()) << name;
            const std::string& sprite = icon->Get<engine::ui::Image>()->spriteName;
            // rfind with position 0 can match only at the start of the string, so this tests for a
            // prefix.
            EXPECT_EQ(sprite.rfind(c.atlas, 0), 0u) << name << ": " << sprite;
            // The default icon could lie under the right prefix and pass the check above, so it is
            // ruled out separately.
            EXPECT_EQ(sprite.find(ItemResourceData::kDefaultIcon), std::string::npos) << name << ": " << sprite;
        }
    }
}
}  // namespace
}  // namespace Varnok::test
