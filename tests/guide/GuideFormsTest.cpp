// The tutorial's forms and task rows in a running game: where the pointer's hole lets presses
// through, how each form ends its step (tap, task, skip, goal, timer, last line, confirm) and
// what the overlay's mesh looks like.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "config/GuideData.h"
#include "engine/services/EntityManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/Camera.h"
#include "framework/events/GuideEvents.h"
#include "framework/events/SceneEvents.h"
#include "framework/events/ShopEvents.h"
#include "guide/GuideArguments.h"
#include "guide/GuideHollowOut.h"
#include "guide/GuideScreen.h"
#include "guide/UIDialogueForm.h"
#include "guide/UIGuideForm.h"
#include "guide/UIGuideHintForm.h"
#include "guide/UIGuideMaskForm.h"
#include "guide/UIGuideTipsForm.h"
#include "guide/UIItemGuideCells.h"
#include "player/Goods.h"
#include "player/PlayerServices.h"
#include "player/StageData.h"
#include "player/missions/DataMission.h"
#include "scene/LevelControl.h"
#include "screenkit/ScreenServices.h"
#include "screens/GameScreens.h"
#include "screens/UIMainForm.h"

namespace Varnok::test {
namespace {

// The second argument works as a divisor of the width: 100 / 10 gives a radius of 10, while 100 /
// 1 would give 100 and is held at half the width, 50. Zero and negative divisors must give that
// same half, and a zero width gives a zero radius.
TEST(HollowOutMesh, CornerRadiusIsAShareOfTheWidthAtMostHalfOfIt) {
    struct Case {
        float width, radius, expected;
    };
    const Case cases[] = {{100, 10, 10}, {100, 1, 50}, {100, 0, 50}, {100, -3, 50}, {0, 10, 0}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(HollowOutMesh::CornerRadius(c.width, c.radius), c.expected) << c.width << " / " << c.radius;
}

TEST(HollowOutMesh, TheFrameSurroundsTheHoleAndEachCornerIsAQuarterCircle) {
    HollowOutMesh mesh;
    // The hole is 100 wide and the divisor is 10, so the corner radius used in the checks below is
    // 10. The last argument is the number of slices per corner.
    mesh.Build({0, 0}, {750, 1560}, {300, 600}, {400, 700}, true, 10, 6);
    // Eight corners, eight frame triangles, then per corner a hub, a start point and six slices.
    ASSERT_EQ(mesh.points.size(), 8u + 4u * 8u);
    // With six slices this comes to 40 points and 96 indices. A change to the slice count or to
    // the point layout also moves the fixed indices used below.
    ASSERT_EQ(mesh.triangles.size(), 3u * (8u + 4u * 6u));
    // Bottom-left corner: from straight above the corner round to straight right of it.
    const engine::Vec2 centre{310, 610};
    // Points 0 to 7 are the frame's corners and 8 is the first corner's hub, so 9 is the arc's
    // start point and 15 the end of its sixth slice.
    EXPECT_NEAR(mesh.points[9].x, 300, 1e-3);
    EXPECT_NEAR(mesh.points[9].y, 610, 1e-3);
    EXPECT_NEAR(mesh.points[15].x, 310, 1e-3);
    EXPECT_NEAR(mesh.points[15].y, 600, 1e-3);
    for (std::size_t i = 9; i <= 15; ++i) {
        const engine::Vec2 d = mesh.points[i] - centre;
        EXPECT_NEAR(std::sqrt(d.x * d.x + d.y * d.y), 10, 1e-3);
    }
    // Every triangle stays outside the hole's rounded interior: none has all three points inside
    // the hole rectangle shrunk by the radius.
    for (std::size_t t = 0; t < mesh.triangles.size(); t += 3) {
        int inside = 0;
        for (std::size_t k = 0; k < 3; ++k) {
            const engine::Vec2 p = mesh.points[mesh.triangles[t + k]];
            // The extra half unit beyond the radius (300 + 10 + 0.5, and 700 - 10 - 0.5) keeps
            // points that lie on the edge of the shrunk rectangle from counting as inside through
            // rounding.
            inside += p.x > 310.5f && p.x < 389.5f && p.y > 610.5f && p.y < 689.5f;
        }
        EXPECT_LT(inside, 3);
    }

    // The same mesh object is built a second time on purpose: the exact index list shows that
    // Build replaces the earlier triangles and does not append to them.
    mesh.Build({0, 0}, {750, 1560}, {300, 600}, {400, 700}, false, 10, 6);
    EXPECT_EQ(mesh.triangles, (std::vector<std::uint32_t>{0, 1, 2, 2, 3, 0})) << "no hole: the whole rectangle";
}

TEST(GuideFormTexts, SixQuotesMarkAnEmptyBubble) {
    EXPECT_TRUE(UIGuideForm::IsBlankText(""));
    EXPECT_TRUE(UIGuideForm::IsBlankText("\"\"\"\"\"\""));
    // The marker must still be recognised with a carriage return left at its end, while five
    // quotes are ordinary text.
    EXPECT_TRUE(UIGuideForm::IsBlankText("\"\"\"\"\"\"\r"));
    EXPECT_FALSE(UIGuideForm::IsBlankText("\"\"\"\"\""));
    EXPECT_FALSE(UIGuideForm::IsBlankText("Tap here"));
}

/// A step row that lives as long as the test.
struct Step {
    DRGuide row;
    std::unique_ptr<GuideData> data;
    // The parameter `target` becomes the only entry of TypeParameter, which the tests use as a
    // machine level, a cat count or a chart's text set. The width and height are the hole's size
    // when a form has no target node. GuideData is made last, once every field of the row is
    // filled in. Forms receive it as a raw pointer, so a Step must stay in scope while a form
    // opened on it is in use.
    Step(int funcId, int item = 0, std::string itemType = {}, int target = 0, int skip = 0) {
        row.Id = 1;
        row.Group = 101;
        row.FuncId = funcId;
        row.GuideDes = "UIGuideForm_sample_des";
        row.Item = item;
        row.ItemType = std::move(itemType);
        row.TypeParameter = {target};
        row.RectWidth = 160;
        row.RectHeight = 120;
        row.Skip = skip;
        data = std::make_unique<GuideData>(row);
    }
};

// Runs the tutorial forms over the main screen. The open helpers hand each form callbacks that
// raise `closed` and `skipped`, and the tests then advance time or press and compare the counters
// with which forms are still open. Completing a step and skipping it are counted apart, so a form
// that ends the wrong way shows up even though it has closed.
class GuideForms : public GameScreens {
protected:
    void TearDown() override {
        // The mask request is set through a static call and not through a form of this test, so it
        // is cleared here before the base class takes the game down; otherwise one test's request
        // could reach the next.
        GuideScreen::RequestMask(false);
        GameScreens::TearDown();
    }

    /// Opens the pointer form on `target` and counts its two callbacks.
    UIGuideForm* OpenPointer(const Step& step, engine::Node* target) {
        // A null target is allowed: the form then places its hole by the step's own size. The
        // callbacks capture the fixture, so the form must not outlive it.
        auto* param = UIGuideParam::Create();
        param->GuideData = step.data.get();
        param->Target = target;
        param->CloseCallBack = [this] { ++closed; };
        param->SkipCallBack = [this] { ++skipped; };
        OpenForm(EnumUIForm::UIGuideForm, std::any(param));
        Frame();
        return FormAs<UIGuideForm>(EnumUIForm::UIGuideForm);
    }
    UIGuideTipsForm* OpenTip(const Step& step, engine::Node* target = nullptr) {
        auto* param = UIGuideTipsParam::Create();
        param->GuideData = step.data.get();
        param->Target = target;
        param->CloseCallBack = [this] { ++closed; };
        OpenForm(EnumUIForm::UIGuideTipsForm, std::any(param));
        // Only a draw and no Run, so this helper adds no time of its own to the seconds that the
        // tip tests measure.
        game_->Draw();
        return FormAs<UIGuideTipsForm>(EnumUIForm::UIGuideTipsForm);
    }

    /// One frame drawn, as the window draws every frame, so that the camera knows the output.
    void Frame() {
        game_->Draw();
        Run(1.0 / 60);
        game_->Draw();
    }

    /// A press at one canvas point and its release at another, then one frame.
    void Press(engine::Vec2 down, engine::Vec2 up) {
        // Events carry output positions while the tests think in canvas units, so both points are
        // converted through the main form's root canvas. The main form must therefore be open. No
        // frame runs between the press and the release.
        const engine::ui::Canvas* canvas = GuideScreen::RootCanvas(Form(EnumUIForm::UIMainForm)->GetNode());
        ASSERT_TRUE(canvas);
        engine::InputEvent event;
        event.kind = engine::InputEvent::Kind::Pointer;
        event.phase = engine::PointerPhase::Down;
        event.position = canvas->CanvasToOutput(down);
        game_->HandleInput(event);
        event.phase = engine::PointerPhase::Up;
        event.position = canvas->CanvasToOutput(up);
        game_->HandleInput(event);
        game_->Update(1.0 / 60);
    }

    engine::Node* MainWidget(const char* name) {
        // Looks the widget up in the main form's name index and gives null when the form has no
        // index. Callers check the result before they use it.
        auto* index = Form(EnumUIForm::UIMainForm)->GetNode().Get<engine::ui::NameIndex>();
        return index ? index->Find(name) : nullptr;
    }
    StageData& Stage() { return *Player().StageData(); }

    // Tests that open several forms in a loop set these back to zero on each pass.
    int closed = 0, skipped = 0;
};

TEST_F(GuideForms, OnlyAPressBegunAndEndedOverTheTargetCompletesTheStepAndReachesTheTarget) {
    engine::Node* button = MainWidget("build_btn");
    ASSERT_TRUE(button && button->ActiveInHierarchy());
    // No item type is given, so the step has no task row and a tap can end it.
    Step step(4);
    UIGuideForm* form = OpenPointer(step, button);
    ASSERT_TRUE(form);
    EXPECT_FALSE(GuideScreen::MaskRequested()) << "the pointer clears the blocker's request";
    const engine::Rect target = button->Get<engine::ui::RectTransform>()->CanvasRect();
    const engine::Vec2 inside = target.Center();
    // Inside the visible hole (which is 10 wider on each side) but outside the tap area.
    const engine::Vec2 rim{target.x - 5, target.Center().y};
    const engine::Vec2 far{375, 1200};

    GuideHollowOut* mask = form->Mask();
    ASSERT_TRUE(mask);
    // The hole reaches 10 units past the target on the left and right but only 5 above and below,
    // hence plus 20 and plus 10. The rim point, 5 units left of the target, falls within that side
    // margin.
    EXPECT_NEAR(mask->inner_rt.x - mask->inner_lb.x, target.w + 20, 0.01);
    EXPECT_NEAR(mask->inner_rt.y - mask->inner_lb.y, target.h + 10, 0.01);
    // Filter answers true where the mask keeps the press for itself and false where it lets the
    // press through to what lies below.
    EXPECT_TRUE(mask->Filter(rim)) << "the grown rim of the hole still takes presses";
    EXPECT_FALSE(mask->Filter(inside));

    // The third pair is released over the target but begins outside it, so it fails if the form
    // looks only at where the press ends.
    for (auto [down, up] : {std::pair{far, far}, std::pair{rim, rim}, std::pair{far, inside}}) {
        Press(down, up);
        EXPECT_EQ(Form(EnumUIForm::UIGuideForm), form) << "a press that did not begin inside the hole";
    }
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(Form(EnumUIForm::UICarInfoForm), nullptr) << "presses outside the hole reach nothing below";

    Press(inside, inside);
    Run(2.0 / 60);
    EXPECT_EQ(Form(EnumUIForm::UIGuideForm), nullptr);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(skipped, 0);
    EXPECT_TRUE(GuideScreen::MaskRequested()) << "the blocker covers the gap to the next step";
    // A following pointer would clear the blocker's request as it opens. No step follows here, so
    // the test clears it before giving the button's own screen half a second to appear.
    GuideScreen::RequestMask(false);
    Run(0.5);
    EXPECT_NE(Form(EnumUIForm::UICarInfoForm), nullptr) << "the tap inside the hole pressed the button";
}

TEST_F(GuideForms, TheRingLiesRoundTheHoleAndCoversNoneOfTheTarget) {
    engine::Node* button = MainWidget("build_btn");
    ASSERT_TRUE(button && button->ActiveInHierarchy());
    Step step(4);
    ASSERT_TRUE(OpenPointer(step, button));
    Frame();
    engine::Node* frame = Visible("hole_frame");
    ASSERT_TRUE(frame);
    frame->SetScale(1);  // the ring breathes outwards from its resting size
    const engine::Rect ring = frame->Get<engine::ui::RectTransform>()->CanvasRect();
    const engine::Rect target = button->Get<engine::ui::RectTransform>()->CanvasRect();
    // The ring's band is the outer 18 units of its picture; its inside edge is the hole's edge,
    // 10 units beside the target and 5 above and below it.
    constexpr float kBand = 18;
    // The ring's rectangle thus reaches 18 + 10 = 28 units past the target at the sides and 18 + 5
    // = 23 units past it above and below.
    EXPECT_NEAR(ring.x + kBand, target.x - 10, 0.5);
    EXPECT_NEAR(ring.Right() - kBand, target.Right() + 10, 0.5);
    EXPECT_NEAR(ring.y + kBand, target.y - 5, 0.5);
    EXPECT_NEAR(ring.Top() - kBand, target.Top() + 5, 0.5);
}

TEST_F(GuideForms, TheSkipButtonShowsAfterTenSecondsOnlyOnStepsThatMaySkip) {
    for (int skip : {0, 1}) {
        SCOPED_TRACE(skip);
        closed = skipped = 0;
        Step step(1, 0, {}, 0, skip);
        UIGuideForm* form = OpenPointer(step, nullptr);
        ASSERT_TRUE(form);
        auto& speeds = Watch<LevelSpeedChangeEventArgs>();
        // The checks at about 9.8 and 10.2 seconds bracket the ten-second mark, with slack for the
        // frame that opening the form has already used.
        Run(9.8);
        EXPECT_FALSE(form->SkipShown());
        Run(0.4);
        EXPECT_EQ(form->SkipShown(), skip == 1);
        // Five more seconds show that the button neither turns up late on a step that may not skip
        // nor goes away again on one that may.
        Run(5);
        EXPECT_EQ(form->SkipShown(), skip == 1);
        if (skip == 1) {
            Tap("skipBtn");
            EXPECT_EQ(Form(EnumUIForm::UIGuideForm), nullptr);
            EXPECT_EQ(skipped, 1);
            EXPECT_EQ(closed, 0);
            // The form and the counters are checked straight after the tap, but the speed event is
            // read only after two more frames.
            Run(2.0 / 60);
            ASSERT_FALSE(speeds.events.empty());
            EXPECT_FLOAT_EQ(speeds.events.back().Speed, 1.0f) << "the level speed is announced back on close";
        } else {
            // Nothing ends this step by itself, so the form is closed by hand to let the next pass
            // open a new one.
            CloseForm(EnumUIForm::UIGuideForm);
        }
        GuideScreen::RequestMask(false);
    }
}

TEST_F(GuideForms, WithoutATargetTheHoleSitsMidScreenAtTheStepsSize) {
    Step step(1);
    UIGuideForm* form = OpenPointer(step, nullptr);
    ASSERT_TRUE(form && form->TargetRect());
    // The expected 160 by 120 are the RectWidth and RectHeight that Step writes into its row.
    const engine::Rect hole = form->TargetRect()->Get<engine::ui::RectTransform>()->CanvasRect();
    EXPECT_NEAR(hole.w, 160, 0.01);
    EXPECT_NEAR(hole.h, 120, 0.01);
    const engine::ui::Canvas* canvas = GuideScreen::RootCanvas(form->GetNode());
    // The middle is taken in output units and converted, because the hole's rectangle is measured
    // in canvas units.
    const engine::Vec2 middle = canvas->OutputToCanvas(canvas->OutputSize() / 2);
    EXPECT_NEAR(hole.Center().x, middle.x, 1);
    EXPECT_NEAR(hole.Center().y, middle.y, 1);
    // The finger points at the hole.
    const engine::Vec2 fingertip = GuideScreen::PivotPoint(*form->Finger());
    EXPECT_NEAR(fingertip.x, middle.x, 1);
    EXPECT_NEAR(fingertip.y, middle.y, 1);
}

TEST_F(GuideForms, AStepWithATaskRowIgnoresTapsAndEndsWithTheTask) {
    // Kept as a reference so that the level can be changed while the form is open; the task row
    // has to notice the change by itself.
    MachineBaseData& machine = Stage().dicMachine[UIItemGuideMachine::kMachineId];
    machine.id = UIItemGuideMachine::kMachineId;
    machine.level = 2;
    // The row is named twice, by its number and by its type name, and 5 is the level to reach.
    Step step(10, int(EnumItem::UIItemGuideMachine), "UIItemGuideMachine", 5);
    UIGuideForm* form = OpenPointer(step, nullptr);
    ASSERT_TRUE(form);
    Run(0.2);
    ASSERT_TRUE(Visible("count_text"));
    EXPECT_EQ(game_->Ui().Tree().find("2/5") != std::string::npos, true);
    const engine::Vec2 inside = form->TargetRect()->Get<engine::ui::RectTransform>()->CanvasRect().Center();
    // The same kind of tap ends a step without a task row, so only the row makes the difference
    // here.
    Press(inside, inside);
    Run(0.2);
    EXPECT_EQ(Form(EnumUIForm::UIGuideForm), form) << "a tap does not end a step that shows a task";
    EXPECT_EQ(closed, 0);

    // The level jumps past the target in one change: the row still announces.
    machine.level = 7;
    // Going from 2 to 7 never passes through 5, so the row has to test for at least the target and
    // not for equality.
    Run(0.2);
    EXPECT_EQ(Form(EnumUIForm::UIGuideForm), nullptr);
    EXPECT_EQ(closed, 1);
}

TEST_F(GuideForms, AMachineRowShownAtOrAboveItsTargetEndsTheStepAtOnce) {
    MachineBaseData& machine = Stage().dicMachine[UIItemGuideMachine::kMachineId];
    machine.id = UIItemGuideMachine::kMachineId;
    // One level equals the target and one lies above it. Both hold before the form opens, so the
    // row cannot rely on seeing a change.
    for (int level : {5, 9}) {
        SCOPED_TRACE(level);
        closed = 0;
        machine.level = level;
        Step step(10, int(EnumItem::UIItemGuideMachine), "UIItemGuideMachine", 5);
        OpenPointer(step, nullptr);
        Run(0.3);
        EXPECT_EQ(Form(EnumUIForm::UIGuideForm), nullptr) << "a replayed group never waits for a level left behind";
        EXPECT_EQ(closed, 1);
        GuideScreen::RequestMask(false);
    }
}

TEST_F(GuideForms, TheCatRowAnnouncesOnlyWhenTheCountBecomesTheTarget) {
    auto& finished = Watch<GuideItemFinishEventArgs>();
    StageData& stage = Stage();
    // The count starts away from the target of 2, so that reaching 2 is a change the row can see.
    stage.fishingCatAmount = 0;
    Step step(2, int(EnumItem::UIItemGuideCatCatch), "UIItemGuideCatCatch", 2);
    OpenPointer(step, nullptr);
    Run(0.2);
    stage.fishingCatAmount = 3;  // past the target in one change
    Run(0.2);
    EXPECT_EQ(finished.size(), 0u);
    EXPECT_NE(Form(EnumUIForm::UIGuideForm), nullptr);
    // Unlike the machine row, this one needs the exact number: 3 against a target of 2 left the
    // form open, and only coming back to 2 announces and ends the step.
    stage.fishingCatAmount = 2;
    Run(0.2);
    EXPECT_EQ(finished.size(), 1u);
    EXPECT_EQ(Form(EnumUIForm::UIGuideForm), nullptr);
}

TEST_F(GuideForms, TheMissionRowAnnouncesOnceWhenTheFirstMissionIsClaimed) {
    auto& finished = Watch<GuideItemFinishEventArgs>();
    auto* missions = PlayerServices::Module<DataMission>();
    MissionRecordUnit* record = missions ? missions->GetMissionRecordUnit(UIItemGuideMission::kMissionId) : nullptr;
    ASSERT_TRUE(record);
    // The mission must be unclaimed when the row appears, otherwise the later change to true would
    // be no change at all.
    record->isRewardReceived = false;
    // The parameter 4 differs from the shown goal on purpose: the row reads its own fixed mission
    // and shows 0/1, not 0/4.
    Step step(27, int(EnumItem::UIItemGuideMission), "UIItemGuideMission", 4);
    OpenPointer(step, nullptr);
    Run(0.3);
    EXPECT_EQ(finished.size(), 0u);
    EXPECT_NE(game_->Ui().Tree().find("0/1"), std::string::npos) << "mission 1 whatever the step's parameter";
    record->isRewardReceived = true;
    // Half a second leaves time for many updates after the claim, so a single event shows that the
    // row does not repeat itself while the mission stays claimed.
    Run(0.5);
    EXPECT_EQ(finished.size(), 1u);
    EXPECT_EQ(closed, 1);
}

TEST_F(GuideForms, APointerWithoutAStepLogsClosesAndCompletesNothing) {
    OpenForm(EnumUIForm::UIGuideForm, std::any(UIGuideParam::Create()));
    Run(0.2);
    EXPECT_EQ(Form(EnumUIForm::UIGuideForm), nullptr);
    EXPECT_EQ(closed + skipped, 0);
}

TEST_F(GuideForms, ATipWhoseGoalHoldsClosesAtOnceAndGivesTheLevelSpeedBack) {
    auto& boosts = Watch<ActivityAdBoosterSpeedUpBuffActiveEventArgs>();
    auto good = std::make_unique<FishCommodityData>();
    // A frozen commodity is in stock before the tip opens, so the goal of step 7 is met from the
    // start.
    good->fishId = 1;
    good->state = FishCommodityState::Freeze;
    Player().AddCommodity(1, 6, std::move(good));
    Player().userData().speedUpValueByAdBooster = 2;  // an ad booster's speed-up running
    Step step(7);
    OpenTip(step);
    Run(2.0 / 60);
    EXPECT_EQ(Form(EnumUIForm::UIGuideTipsForm), nullptr);
    EXPECT_EQ(closed, 1);
    // The value was 2 before the tip opened and is 1 after it closed: closing sets the normal
    // speed and does not put back the value found at opening. The two events below are the
    // matching switch on and switch off.
    EXPECT_EQ(Player().userData().speedUpValueByAdBooster, 1);
    ASSERT_EQ(boosts.size(), 2u);
    EXPECT_TRUE(boosts.events[0].IsActive);
    EXPECT_FALSE(boosts.events[1].IsActive);
}

TEST_F(GuideForms, ATipWithAGoalThatNeverComesClosesAfterAMinute) {
    Step step(16);  // the order storage stays empty
    ASSERT_TRUE(OpenTip(step));
    EXPECT_EQ(Player().userData().speedUpValueByAdBooster, 2) << "tips run the level at double speed";
    // The minute is not shortened by the double speed: the tip is still open after 59.5 seconds
    // and gone after 60.5. The five seconds of a tip without a goal do run at the level's speed.
    Run(59.5);
    EXPECT_NE(Form(EnumUIForm::UIGuideTipsForm), nullptr);
    EXPECT_EQ(closed, 0);
    Run(1);
    EXPECT_EQ(Form(EnumUIForm::UIGuideTipsForm), nullptr);
    EXPECT_EQ(closed, 1);
}

TEST_F(GuideForms, ATipWithoutAGoalLastsFiveSecondsOfLevelTime) {
    Step step(13);
    ASSERT_TRUE(OpenTip(step));
    // Five seconds of level time pass in 2.5 at speed 2, and the checks at 2.3 and 2.7 seconds lie
    // on either side of that.
    Run(2.3);
    EXPECT_NE(Form(EnumUIForm::UIGuideTipsForm), nullptr);
    Run(0.4);
    EXPECT_EQ(Form(EnumUIForm::UIGuideTipsForm), nullptr) << "2.5 s at double speed";
    EXPECT_EQ(closed, 1);
}

TEST_F(GuideForms, TheTipLetsEveryTapThrough) {
    Step step(13);
    UIGuideTipsForm* tip = OpenTip(step);
    ASSERT_TRUE(tip);
    std::vector<engine::ui::Graphic*> graphics;
    tip->GetNode().GetInChildren(graphics, true);
    // Without this check an empty list would let the loop below pass without testing anything.
    ASSERT_FALSE(graphics.empty());
    for (const engine::ui::Graphic* graphic : graphics)
        EXPECT_FALSE(graphic->raycastTarget) << graphic->GetNode().Name() << " would catch taps";
    EXPECT_TRUE(game_->Ui().TapPoint(*MainWidget("build_btn"))) << "the main screen stays tappable";
}

TEST_F(GuideForms, ADialogueTakesOneTapPerLineFromHalfASecondOn) {
    constexpr int kDialogue = 110;
    const std::vector<int>* lines = PlayerServices::Module<DataDialogue>()->GetDialogByDialogId(kDialogue);
    // The tap counts below are worked out for exactly three lines, so a change to this dialogue's
    // rows stops the test here.
    ASSERT_TRUE(lines && lines->size() == 3u);
    OpenForm(
        EnumUIForm::UIDialogueForm,
        std::any(UIDialogueParam::Create(kDialogue, 0, std::string(), std::function<void()>([this] { ++closed; }))));
    auto* form = FormAs<UIDialogueForm>(EnumUIForm::UIDialogueForm);
    ASSERT_TRUE(form);
    EXPECT_EQ(form->ShownLines(), 1);
    EXPECT_FALSE(form->AcceptsTaps());
    EXPECT_EQ(audio->Count("effect_tutorial_appear"), 1u);
    Run(0.3);
    Tap("full_btn");
    EXPECT_EQ(form->ShownLines(), 1) << "too early";
    Run(0.3);
    ASSERT_TRUE(form->AcceptsTaps());
    Tap("full_btn");
    EXPECT_EQ(form->ShownLines(), 2);
    Tap("nextBtn");
    EXPECT_EQ(form->ShownLines(), 3) << "later lines do not lock the buttons again";
    EXPECT_EQ(closed, 0);
    // The third accepted tap finds no further line, so it closes the form and completes the step.
    // Either button moves the dialogue on.
    Tap("full_btn");
    Run(2.0 / 60);
    EXPECT_EQ(Form(EnumUIForm::UIDialogueForm), nullptr);
    EXPECT_EQ(closed, 1);
}

TEST_F(GuideForms, ADialogueWithoutLinesClosesAndCompletesItsStep) {
    OpenForm(EnumUIForm::UIDialogueForm,
             std::any(UIDialogueParam::Create(987, 0, std::string(), std::function<void()>([this] { ++closed; }))));
    // Dialogue 987 has no lines. The callback must still run, because the step is completed
    // through it.
    Run(0.2);
    EXPECT_EQ(Form(EnumUIForm::UIDialogueForm), nullptr);
    EXPECT_EQ(closed, 1);
}

TEST_F(GuideForms, OnlyTheTwoPointingDialoguesShowTheFinger) {
    engine::Vec2 at;
    EXPECT_TRUE(UIDialogueForm::FingerPosition(101, at));
    EXPECT_EQ(at.y, -200);
    EXPECT_TRUE(UIDialogueForm::FingerPosition(102, at));
    EXPECT_EQ(at.y, -100);
    EXPECT_FALSE(UIDialogueForm::FingerPosition(1, at));
    // Dialogue 110 is opened first to show the form without a finger, then 101 with it. Each form
    // is closed before the next pass.
    for (int dialogue : {110, 101}) {
        SCOPED_TRACE(dialogue);
        OpenForm(EnumUIForm::UIDialogueForm,
                 std::any(UIDialogueParam::Create(dialogue, 0, std::string(), std::function<void()>())));
        Frame();
        engine::Node* hand = Visible("finger_img");
        EXPECT_EQ(hand != nullptr, dialogue == 101);
        if (hand) {
            // The welcome talk points at its own arrow, the way on, and not at whatever of the
            // stage lies under the middle of the screen.
            const engine::Vec2 tip = GuideScreen::PivotPoint(*hand->Parent());
            engine::Node* next = Visible("nextBtn");
            ASSERT_NE(next, nullptr);
            const engine::Rect arrow = next->Get<engine::ui::RectTransform>()->CanvasRect();
            // The fingertip is read from the pivot of the hand's parent node and has to fall
            // within the arrow's rectangle on both axes.
            EXPECT_GE(tip.x, arrow.x);
            EXPECT_LE(tip.x, arrow.x + arrow.w);
            EXPECT_GE(tip.y, arrow.y);
            EXPECT_LE(tip.y, arrow.y + arrow.h);
        }
        CloseForm(EnumUIForm::UIDialogueForm);
    }
}

TEST_F(GuideForms, AChartShowsTheTextsOfItsSetAndConfirmCompletesTheStep) {
    struct Case {
        EnumUIForm form;
        int set;
        const char* title;
        const char* lastCaption;
    };
    // The second row opens the fourth layout with set 5 and expects the fifth chart's title: the
    // step's parameter chooses the texts, not the layout that was opened.
    const Case cases[] = {
        {EnumUIForm::UIGuideFlowChart1Form, 1, "UIGuideFlowChart1Form_title", "item_name_3"},
        {EnumUIForm::UIGuideFlowChart4Form, 5, "UIGuideFlowChart5Form_title", "mission_shortcut_btnClaim_Claim"},
        {EnumUIForm::UIGuideFlowChart3Form, 0, "UIGuideFlowChart3Form_title", "UIGuideFlowChart3Form_icon_6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        closed = 0;
        Step step(19, 0, {}, c.set);
        auto* param = UIGuideParam::Create();
        param->GuideData = step.data.get();
        param->CloseCallBack = [this] { ++closed; };
        OpenForm(c.form, std::any(param));
        Run(0.3);
        // A missing or hidden label gives a marker text, so a comparison fails with something
        // readable and an empty but visible label can be told apart from a hidden one.
        auto text = [this](const char* name) {
            engine::Node* node = Visible(name);
            auto* label = node ? node->Get<engine::ui::Text>() : nullptr;
            return label ? label->GetText() : std::string("<hidden>");
        };
        EXPECT_EQ(text("title_text"), ScreenText::Get(c.title));
        const std::string caption = ScreenText::Get(c.lastCaption);
        // Set 1 puts a colon after its captions; the other two sets show the caption as it is.
        EXPECT_EQ(text("icon_1_text_6"), c.set == 1 ? caption + ":" : caption);
        if (c.set == 5) {
            EXPECT_EQ(text("des_text"), "");
        }
        EXPECT_EQ(text("confirm_btn_text"), ScreenText::Get("Confirm"));
        Tap("confirm_btn");
        Run(0.5);
        EXPECT_EQ(Form(c.form), nullptr);
        EXPECT_EQ(closed, 1);
    }
}

TEST_F(GuideForms, TheBlockerShowsAtMostFiveSecondsPerRequest) {
    auto* mask = FormAs<UIGuideMaskForm>(EnumUIForm::UIGuideMaskForm);
    ASSERT_TRUE(mask) << "the level opens the blocker with the main screen";
    // The form stays open all the time and blocks only while a request is pending, so its being
    // open says nothing about whether touches get through.
    EXPECT_FALSE(mask->Blocking());
    GuideScreen::RequestMask(true);
    Run(2.0 / 60);
    EXPECT_TRUE(mask->Blocking());
    EXPECT_FALSE(game_->Ui().TapPoint(*MainWidget("build_btn"))) << "the blocker takes every touch";
    // Together with the two frames above this makes about 4.83 seconds, and the next step brings
    // it to about 5.23, on either side of the limit of five.
    Run(4.8);
    EXPECT_TRUE(mask->Blocking());
    Run(0.4);
    // Running out also withdraws the request itself, so the request made next counts as a new one
    // with its own time.
    EXPECT_FALSE(GuideScreen::MaskRequested());
    EXPECT_FALSE(mask->Blocking());
    GuideScreen::RequestMask(true);
    Run(2.0 / 60);
    EXPECT_TRUE(mask->Blocking()) << "a new request shows it again";
}

// A hint over a widget dims round a rounded hole; over a thing on the stage the square room dim
// takes its place, cut round the thing's collider.
TEST_F(GuideForms, AHintOverAStageThingUsesTheRoomDimRoundItsCollider) {
    auto* main = dynamic_cast<UIMainForm*>(Form(EnumUIForm::UIMainForm));
    ASSERT_TRUE(main && main->Level());
    LevelControl& level = *main->Level();
    auto site = level.dicMachinePointEntities.find(101);
    ASSERT_NE(site, level.dicMachinePointEntities.end());
    ASSERT_TRUE(site->second.Get());
    engine::Node& point = site->second.Get()->GetNode();
    // The camera is moved onto the site so that the thing lies in view when the hint works out its
    // hole.
    if (level.mainCamera) level.mainCamera->position = point.WorldPosition().xy();
    Step step(4);
    for (engine::Node* target : {MainWidget("build_btn"), &point}) {
        auto* param = UIGuideParam::Create();
        param->GuideData = step.data.get();
        param->Target = target;
        param->CloseCallBack = [this] { ++closed; };
        OpenForm(EnumUIForm::UIGuideHintForm, std::any(param));
        Frame();
        Frame();
        auto* hint = FormAs<UIGuideHintForm>(EnumUIForm::UIGuideHintForm);
        ASSERT_TRUE(hint && hint->Room() && hint->Mask());
        const bool inScene = target == &point;
        EXPECT_EQ(hint->Room()->GetNode().ActiveInHierarchy(), inScene);
        EXPECT_EQ(hint->Mask()->GetNode().ActiveInHierarchy(), !inScene);
        if (inScene) {
            // A plain rectangle without a hole is two triangles, which makes six indices, so more
            // than six means that a hole was cut.
            EXPECT_GT(hint->Room()->Mesh().triangles.size(), 6u) << "the room dim has a hole";
            EXPECT_LT(hint->Room()->inner_lb.x, hint->Room()->inner_rt.x);
        }
        // Closing with true has to run the callback, which gives one count per target and two at
        // the end. The short run lets this hint go before the next one opens.
        hint->Close(true);
        Run(0.2);
    }
    EXPECT_EQ(closed, 2);
}

}  // namespace
}  // namespace Varnok::test
