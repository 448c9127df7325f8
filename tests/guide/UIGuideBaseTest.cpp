// The tutorial engine on hand-made steps: choosing and resuming groups on host screens, waiting for
// the host of a step, delays, skips, triggers, early finishes and the master switch.

#include "guide/UIGuideBase.h"

#include <memory>
#include <string>
#include <vector>

#include "config/GuideData.h"
#include "player/HandTables.h"
#include "player/UserData.h"

using namespace Varnok;

namespace {

/// A host kind that records the steps it runs instead of opening forms; function 99 has no step.
class RecordingHost : public UIGuideBase {
public:
    explicit RecordingHost(std::string name) : name_(std::move(name)) {}
    std::string_view ClassName() const override { return name_; }
    std::vector<int> ran;

protected:
    bool Dispatch(int funcId, bool run) override {
        if (funcId == 99) return false;
        if (run) ran.push_back(funcId);
        return true;
    }

private:
    std::string name_;
};

struct StepRow {
    int id, group, prev;
    std::string form;
    int funcId;
    int toNext = 0, finishMark = 0;
    std::string delay = "0";
};

std::string Rows(const std::vector<StepRow>& rows) {
    std::string text;
    for (const StepRow& r : rows)
        text += test::Row("", r.id, "", r.group, r.prev, 2, r.toNext, r.finishMark, 0, "1", "", "", 0, "", 0, 0, 0,
                          r.form, "", r.funcId, r.delay, 0, 0, 0);
    return text;
}

class UIGuideBaseTest : public test::HandTables {
protected:
    void SetUp() override {
        HandTables::SetUp();
        UIGuideBase::ResetShared();
    }
    void TearDown() override {
        UIGuideBase::ResetShared();
        HandTables::TearDown();
    }
    void LoadSteps(const std::vector<StepRow>& rows) {
        Table("Guide", Rows(rows));
        Load<DataGuide>();
        Record().stageId = 1;
    }
    /// A screen carrying one host that may start `groups` and take `triggers`.
    RecordingHost& Screen(const std::string& kind, std::vector<int> groups, std::vector<int> triggers = {}) {
        auto& node = screens.emplace_back(std::make_unique<engine::Node>(kind));
        auto& host = node->Add<RecordingHost>(kind);
        host.GuideGroups = std::move(groups);
        host.TriggerGroups = std::move(triggers);
        host.InitData();
        return host;
    }
    bool Finished(int group) { return player->GuideGroupIsFinish(group); }

    std::vector<std::unique_ptr<engine::Node>> screens;
};

TEST_F(UIGuideBaseTest, RunsAGroupInStepOrderAndStartsTheNextGroupOnTheSameHost) {
    LoadSteps({{3, 101, 0, "Main", 30}, {1, 101, 0, "Main", 10}, {2, 101, 0, "Main", 20}, {5, 102, 101, "Main", 50}});
    RecordingHost& main = Screen("Main", {102, 101});
    main.CheckGuideGroup();  // 102 waits for 101, so 101 goes first
    EXPECT_EQ(UIGuideBase::GroupId, 101);
    EXPECT_TRUE(UIGuideBase::IsGuiding);
    EXPECT_TRUE(Module<DataGuide>().showMask);
    main.NextGuide();
    main.NextGuide();
    EXPECT_FALSE(Finished(101));
    EXPECT_EQ(Record().DicGuideLog.Get(101) ? *Record().DicGuideLog.Get(101) : 0, 2);
    main.NextGuide();  // the last step: 101 is finished and 102 starts at once
    EXPECT_TRUE(Finished(101));
    EXPECT_EQ(UIGuideBase::GroupId, 102);
    EXPECT_EQ(main.ran, (std::vector<int>{10, 20, 30, 50}));
    main.NextGuide();
    EXPECT_TRUE(Finished(102));
    EXPECT_EQ(UIGuideBase::GroupId, 0);
    EXPECT_FALSE(Module<DataGuide>().showMask);
    EXPECT_FALSE(UIGuideBase::IsGuiding);
}

TEST_F(UIGuideBaseTest, AStepWaitsForItsHostAndThatHostResumesTheGroup) {
    LoadSteps({{1, 101, 0, "Main", 4}, {2, 101, 0, "Panel", 5}, {3, 101, 0, "Main", 6}});
    RecordingHost& main = Screen("Main", {101});
    main.CheckGuideGroup();
    main.NextGuide();  // step 2 belongs to the panel, which is not open
    EXPECT_FALSE(UIGuideBase::IsGuiding);
    EXPECT_EQ(UIGuideBase::GroupId, 101);

    RecordingHost& other = Screen("Other", {});
    other.CheckGuideGroup();  // lists neither the group nor the step
    EXPECT_TRUE(other.ran.empty());

    RecordingHost& panel = Screen("Panel", {101});
    panel.CheckGuideGroup();
    EXPECT_EQ(panel.ran, std::vector<int>{5});
    panel.NextGuide();  // the main screen is still open under the panel and takes step 3 at once
    EXPECT_EQ(main.ran, (std::vector<int>{4, 6}));
    main.NextGuide();
    EXPECT_TRUE(Finished(101));
}

TEST_F(UIGuideBaseTest, AScreenThatOpenedBeforeTheStepEndedTakesTheNextStepWhenItEnds) {
    LoadSteps({{1, 102, 0, "Main", 4}, {2, 102, 0, "Panel", 5}, {3, 102, 0, "Main", 6}, {4, 102, 0, "Panel", 7}});
    RecordingHost& main = Screen("Main", {102});
    main.CheckGuideGroup();
    // The tap on the pointed button opens the panel, whose check still sees step 1 running.
    RecordingHost& panel = Screen("Panel", {102});
    panel.CheckGuideGroup();
    EXPECT_TRUE(panel.ran.empty());
    main.NextGuide();  // the pointer closes after the click
    EXPECT_EQ(panel.ran, std::vector<int>{5});
    panel.NextGuide();
    EXPECT_EQ(main.ran, (std::vector<int>{4, 6}));
    screens.back()->SetActive(false);  // the panel closes: step 4 waits for it to open again
    main.NextGuide();
    EXPECT_EQ(panel.ran, std::vector<int>{5});
    EXPECT_FALSE(Finished(102));
}

TEST_F(UIGuideBaseTest, AGroupThatEndsOnAPanelLetsTheScreenBelowStartTheNextGroup) {
    LoadSteps({{1, 109, 0, "Main", 29}, {2, 109, 0, "Panel", 30, 0, 1}, {3, 110, 109, "Main", 31}});
    RecordingHost& main = Screen("Main", {109, 110});
    main.CheckGuideGroup();
    RecordingHost& panel = Screen("Panel", {109});
    main.NextGuide();
    EXPECT_EQ(panel.ran, std::vector<int>{30});
    // The panel's close button makes the main screen check before the step is done.
    main.CheckGuideGroup();
    panel.NextGuide();
    EXPECT_TRUE(Finished(109));
    EXPECT_EQ(main.ran, (std::vector<int>{29, 31}));
    EXPECT_EQ(UIGuideBase::GroupId, 110);
}

TEST_F(UIGuideBaseTest, StepsOfAbsentHostsMarkedToNextArePassedOver) {
    LoadSteps({{1, 101, 0, "Panel", 5, 1}, {2, 101, 0, "Main", 6}, {3, 101, 0, "Panel", 7, 1}});
    RecordingHost& main = Screen("Main", {101});
    main.CheckGuideGroup();
    EXPECT_EQ(main.ran, std::vector<int>{6});
    main.NextGuide();  // only a passed-over step is left: the group stays current, unfinished
    EXPECT_FALSE(Finished(101));
    EXPECT_EQ(UIGuideBase::GroupId, 101);
}

TEST_F(UIGuideBaseTest, ADelayedStepRunsOnceItsTimeHasPassedOnTheHostsFrames) {
    LoadSteps({{1, 101, 0, "Main", 4, 0, 0, "0.5"}});
    RecordingHost& main = Screen("Main", {101});
    main.CheckGuideGroup();
    EXPECT_TRUE(UIGuideBase::IsGuiding);
    EXPECT_TRUE(main.ran.empty());
    screens.back()->UpdateTree(0.3f);
    EXPECT_TRUE(main.ran.empty());
    screens.back()->UpdateTree(0.3f);
    EXPECT_EQ(main.ran, std::vector<int>{4});
    screens.back()->UpdateTree(1.0f);
    EXPECT_EQ(main.ran, std::vector<int>{4});
}

TEST_F(UIGuideBaseTest, AFinishMarkEndsTheGroupForOtherHostsAndASkipEndsItAtOnce) {
    LoadSteps({{1, 101, 0, "Main", 4, 0, 1}, {2, 101, 0, "Panel", 5}, {3, 102, 0, "Panel", 8}});
    RecordingHost& main = Screen("Main", {101});
    main.CheckGuideGroup();
    main.NextGuide();
    EXPECT_TRUE(Finished(101));  // saved at the marked step although step 2 waits
    RecordingHost& panel = Screen("Panel", {101, 102});
    panel.CheckGuideGroup();  // 101 counts as finished: its step 2 is dropped, 102 starts
    EXPECT_EQ(panel.ran, std::vector<int>{8});
    Module<DataGuide>().showMask = false;
    panel.SkipGuide();
    EXPECT_TRUE(Finished(102));
    EXPECT_FALSE(UIGuideBase::IsGuiding);
    EXPECT_FALSE(Module<DataGuide>().showMask);  // a skip leaves the blocker request alone
}

TEST_F(UIGuideBaseTest, TriggersNeedTheListAnUnfinishedGroupAndItsPreviousGroup) {
    LoadSteps({{1, 101, 0, "Main", 4}, {2, 101, 0, "Main", 5}, {10, 201, 101, "Main", 40}, {20, 203, 0, "Main", 41}});
    RecordingHost& main = Screen("Main", {101}, {201, 203});
    main.TriggerGuideGroup(201);  // 101 is not finished yet
    EXPECT_TRUE(main.ran.empty());
    main.TriggerGuideGroup(202);  // not in the list
    EXPECT_TRUE(main.ran.empty());
    main.CheckGuideGroup();
    main.NextGuide();             // 101 logged at its first step
    main.TriggerGuideGroup(203);  // replaces 101
    EXPECT_EQ(UIGuideBase::GroupId, 203);
    main.NextGuide();
    EXPECT_TRUE(Finished(203));
    // 101 is chosen again and resumes after its logged step.
    EXPECT_EQ(UIGuideBase::GroupId, 101);
    EXPECT_EQ(main.ran, (std::vector<int>{4, 5, 41, 5}));
}

TEST_F(UIGuideBaseTest, LaterStagesChooseNothingButTriggersStillStart) {
    LoadSteps({{1, 101, 0, "Main", 4}, {10, 202, 0, "Main", 38}});
    Record().stageId = 2;
    RecordingHost& main = Screen("Main", {101}, {202});
    main.CheckGuideGroup();
    EXPECT_TRUE(main.ran.empty());
    main.TriggerGuideGroup(202);
    EXPECT_EQ(main.ran, std::vector<int>{38});
}

TEST_F(UIGuideBaseTest, OnLaterStagesATriggeredGroupGoesOnOnItsOtherScreensButTheFirstLineDoesNot) {
    LoadSteps({{1, 101, 0, "Main", 4},
               {2, 101, 0, "Panel", 5},
               {10, 203, 0, "Main", 41},
               {11, 203, 0, "Orders", 42},
               {12, 203, 0, "Main", 43}});
    RecordingHost& main = Screen("Main", {101}, {203});
    main.CheckGuideGroup();
    main.NextGuide();  // the first line's group now waits for the panel
    Record().stageId = 2;
    RecordingHost& panel = Screen("Panel", {101});
    panel.CheckGuideGroup();
    EXPECT_TRUE(panel.ran.empty()) << "the first line is not resumed past the first coast";

    main.TriggerGuideGroup(203);
    main.NextGuide();  // the next step belongs to the order screen
    RecordingHost& orders = Screen("Orders", {}, {203});
    orders.CheckGuideGroup();
    EXPECT_EQ(orders.ran, std::vector<int>{42});
    orders.NextGuide();  // back on the main screen below it
    EXPECT_EQ(main.ran, (std::vector<int>{4, 41, 43}));
    main.NextGuide();
    EXPECT_TRUE(Finished(203));
    EXPECT_FALSE(Finished(101));
    panel.CheckGuideGroup();
    EXPECT_TRUE(panel.ran.empty());
}

TEST_F(UIGuideBaseTest, WithTheSwitchOffNothingRunsAndEveryGroupCountsAsFinished) {
    LoadSteps({{1, 101, 0, "Main", 4}, {10, 201, 0, "Main", 40}});
    player->openGuide = false;
    RecordingHost& main = Screen("Main", {101}, {201});
    main.CheckGuideGroup();
    main.TriggerGuideGroup(201);
    EXPECT_TRUE(main.ran.empty());
    EXPECT_TRUE(Finished(101));
    EXPECT_TRUE(Finished(999));
}

TEST_F(UIGuideBaseTest, ARestartRunsAnUnfinishedGroupFromItsFirstStep) {
    LoadSteps({{1, 101, 0, "Main", 4}, {2, 101, 0, "Main", 5}});
    RecordingHost& main = Screen("Main", {101});
    main.CheckGuideGroup();
    main.NextGuide();
    ASSERT_NE(Record().DicGuideLog.Get(101), nullptr);  // the saved log says step 1 is done
    UIGuideBase::ResetShared();                         // as a new start of the game
    RecordingHost& again = Screen("Main", {101});
    again.CheckGuideGroup();
    EXPECT_EQ(again.ran, std::vector<int>{4});
}

TEST_F(UIGuideBaseTest, AStepWithoutAnOperationOrARowLeavesTheGroupWhereItIs) {
    LoadSteps({{1, 101, 0, "Main", 99}});
    RecordingHost& main = Screen("Main", {101});
    main.CheckGuideGroup();
    EXPECT_TRUE(UIGuideBase::IsGuiding);  // stays on until a host opens
    EXPECT_FALSE(Finished(101));
    main.InitData();
    EXPECT_FALSE(UIGuideBase::IsGuiding);
}

}  // namespace
