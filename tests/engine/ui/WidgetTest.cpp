/*
 * Builds small node trees in memory, feeds them pointer and wheel events or direct calls, steps
 * time by hand and compares the outcome with numbers worked out from the geometry. Canvas y grows
 * upwards and the boxes are centred on {375, 780}, so a 400 x 400 view spans 175 to 575 across and
 * 580 to 980 up. Input enters through the screen's ui, while animation, holds and gliding move on
 * when the root is updated, so those tests alternate the two. The scroll fixture and the fitted
 * label call RebuildLayout before rects are read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/NameIndex.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiTestKit.h"

namespace engine::ui {
namespace {

using test::UiScreen;

// Runs whole frames of dt until the asked time is covered. The 1e-4 margin keeps rounding in the
// summed t from adding a frame: 0.03 s at 0.01 s gives steps at 0, 0.01 and 0.02 and stops there,
// even if the sum lands just below 0.03.
void Advance(Node& root, float seconds, float dt = 1.0f / 60) {
    for (float t = 0; t < seconds - 1e-4f; t += dt) root.UpdateTree(dt);
}

// One log is shared by three toggles, and each entry carries the toggle's index and a sign, so the
// order of calls between toggles is checked along with their number.
TEST(Toggle, CodeSetFiresOnChangeOnlyAndAGroupKeepsOneOn) {
    Node root;
    auto& group = root.Add<ToggleGroup>();
    std::vector<std::string> log;
    Toggle* toggles[3];
    for (int i = 0; i < 3; ++i) {
        Node& n = root.AddChild("t" + std::to_string(i));
        toggles[i] = &n.Add<Toggle>();
        toggles[i]->onValueChanged.Add([&log, i](bool on) { log.push_back(std::to_string(i) + (on ? "+" : "-")); });
        toggles[i]->SetGroup(&group);
    }
    toggles[0]->SetIsOn(true);
    toggles[0]->SetIsOn(true);  // no change, no call
    toggles[2]->SetIsOn(true);
    // Switching toggle 2 on makes the group switch toggle 0 off first, hence 0- before 2+. The
    // repeated set on toggle 0 leaves no entry.
    EXPECT_EQ(log, (std::vector<std::string>{"0+", "0-", "2+"}));
    EXPECT_EQ(group.ActiveToggle(), toggles[2]);
    // A tap on the one that is on leaves it on, unless switching off is allowed.
    toggles[2]->OnClick({});
    EXPECT_TRUE(toggles[2]->IsOn());
    group.allowSwitchOff = true;
    toggles[2]->OnClick({});
    EXPECT_EQ(group.ActiveToggle(), nullptr);
    toggles[1]->SetIsOn(true, false);  // silent
    // The last entry still comes from the tap that switched toggle 2 off, although toggle 1 is now
    // on: a silent set skips the callback but still updates the group.
    EXPECT_EQ(log.back(), "2-");
    EXPECT_EQ(group.ActiveToggle(), toggles[1]);
    // A destroyed toggle leaves its group.
    root.Child(1).Destroy();
    // Child 1 carried the toggle that was on, so the group goes from three members to two and has
    // no active one. No walk is running, so Destroy acts at once and toggles[1] must not be used
    // after it.
    EXPECT_EQ(group.Toggles().size(), 2u);
    EXPECT_EQ(group.ActiveToggle(), nullptr);
}

TEST(Toggle, ShowsItsCheckWhileOn) {
    Node root;
    Node& check = root.AddChild("check");
    auto& t = root.Add<Toggle>();
    // The toggle shows and hides this node through its active state, so the test reads ActiveSelf
    // rather than anything drawn.
    t.checkmark = &check;
    t.SetIsOn(true);
    EXPECT_TRUE(check.ActiveSelf());
    t.SetIsOn(false);
    EXPECT_FALSE(check.ActiveSelf());
}

TEST(Button, PressesTo94PercentIn60MsAndGreysWhenDisabled) {
    UiScreen s;
    Node& n = s.Box("btn", {375, 780}, {200, 100});
    n.Add<Image>();
    auto& b = n.Add<Button>();
    s.ui.HandleInput(s.Pointer(PointerPhase::Down, {375, 780}));
    Advance(s.root, 0.03f, 0.01f);
    // Three steps of 0.01 s are half of the 60 ms, so the scale is halfway between 1 and 0.94.
    EXPECT_NEAR(n.Scale().x, 0.97f, 0.002f);
    Advance(s.root, 0.05f, 0.01f);
    // 0.08 s have passed, more than the press takes, and the scale must rest on its target instead
    // of shrinking further.
    EXPECT_FLOAT_EQ(n.Scale().x, 0.94f);
    s.ui.HandleInput(s.Pointer(PointerPhase::Up, {375, 780}));
    Advance(s.root, 0.1f, 0.01f);
    EXPECT_FLOAT_EQ(n.Scale().x, 1);
    b.SetInteractable(false);
    // The assert ends the test before an empty list could be indexed. The grey flag is read with
    // no update after SetInteractable, so it has to follow from the state alone.
    ASSERT_EQ(s.ui.Items().size(), 1u);
    EXPECT_TRUE(s.ui.Items()[0].grey);
}

TEST(Button, HoldRepeatsAfterADelayAndStopsWhenSwitchedOff) {
    UiScreen s;
    Node& n = s.Box("btn", {375, 780}, {200, 100});
    n.Add<Image>();
    auto& b = n.Add<Button>();
    b.holdInterval = 0.1f;
    int holds = 0, clicks = 0;
    b.onHold.Add([&] { ++holds; });
    b.onClick.Add([&] { ++clicks; });
    s.ui.HandleInput(s.Pointer(PointerPhase::Down, {375, 780}));
    // 27 frames here and 33 below make 60 frames, one second of holding, with the check for zero
    // placed well before the first repeat.
    Advance(s.root, 0.45f);
    EXPECT_EQ(holds, 0);
    Advance(s.root, 0.55f);  // 1 s in: first at 0.6 s, then every 0.1 s
    // The repeats fall at 0.6, 0.7, 0.8, 0.9 and 1.0 s, which makes five.
    EXPECT_EQ(holds, 5);
    b.SetInteractable(false);
    Advance(s.root, 0.5f);
    // The pointer is still down, so another half second would have brought about five more repeats
    // had the button stayed interactable.
    EXPECT_EQ(holds, 5);
    s.ui.HandleInput(s.Pointer(PointerPhase::Up, {375, 780}));
    EXPECT_EQ(clicks, 0);  // a press that repeated is no click
}

TEST(Slider, FollowsThePointerAndMovesItsFill) {
    UiScreen s;
    Node& n = s.Box("slider", {375, 780}, {400, 40});
    n.Add<Image>();
    auto& slider = n.Add<Slider>();
    Node& fill = n.AddChild("fill");
    // Both anchors start at the left edge and the size delta is zero, so the fill's width comes
    // purely from how far the slider moves its right anchor.
    Rt(fill).SetAnchors({0, 0}, {0, 1}).SetSizeDelta({0, 0});
    slider.fill = &fill;
    slider.maxValue = 10;
    slider.wholeNumbers = true;
    std::vector<float> values;
    slider.onValueChanged.Add([&](float v) { values.push_back(v); });
    // The slider's left edge is at 175, so the drag runs from 40 to 300 px along its 400 px.
    s.Drag({175 + 40, 780}, {175 + 300, 780}, 3);
    EXPECT_FLOAT_EQ(slider.Value(), 8);  // 300 / 400 of 10, rounded
    // The fill follows the rounded value, 8 of 10, and not the raw pointer position, which would
    // give 0.75.
    EXPECT_FLOAT_EQ(Rt(fill).AnchorMax().x, 0.8f);
    // The press itself sets a value before any movement: 40 / 400 of 10 is 1.
    EXPECT_EQ(values.front(), 1);
    slider.SetValue(8);  // unchanged: no call
    EXPECT_EQ(values.back(), 8);
    std::size_t calls = values.size();
    slider.SetValue(8);
    EXPECT_EQ(values.size(), calls);
}

// A 400 x 400 viewport over a column 2000 high.
struct ScrollFixture : UiScreen {
    // Members are initialised in the order they are declared, and the later ones use view, so it
    // has to stay first.
    Node& view = Box("view", {375, 780}, {400, 400});
    ScrollView& scroll = view.Add<ScrollView>();
    Node& content = view.AddChild("content");
    ScrollFixture() {
        view.Add<HitArea>();
        view.Add<RectMask>();
        // The content hangs from the top edge of the view and stretches across it. Its anchored y
        // is 0 at the top and grows as the column moves up, to 2000 - 400 = 1600 at the bottom;
        // the tests below count on that range.
        Rt(content).SetAnchors({0, 1}, {1, 1}).SetPivot({0, 1}).SetSizeDelta({0, 2000});
        scroll.content = &content;
        RebuildLayout(root);
    }
};

TEST(ScrollView, FlingGlidesSlowsDownAndSettles) {
    ScrollFixture s;
    s.ui.HandleInput(s.Pointer(PointerPhase::Down, {375, 700}));
    for (int i = 1; i <= 6; ++i) {
        s.ui.HandleInput(s.Pointer(PointerPhase::Move, {375, 700 + 20.0f * float(i)}));
        // A frame passes between moves so that the scroll view can measure speed: 20 px in 1/60 s
        // is 1200 px/s.
        s.root.UpdateTree(1.0f / 60);
    }
    s.ui.HandleInput(s.Pointer(PointerPhase::Up, {375, 820}));
    float released = Rt(s.content).AnchoredPosition().y;
    // Six moves of 20 px arrive in full, so the start of the drag swallows no distance.
    EXPECT_NEAR(released, 120, 0.01f);
    EXPECT_GT(s.scroll.Velocity().y, 300);
    Advance(s.root, 0.2f);
    float gliding = Rt(s.content).AnchoredPosition().y;
    EXPECT_GT(gliding, released + 20);
    Advance(s.root, 5);
    // Compared with exact zero: the glide has to end, not just become very slow, or the position
    // would still creep in the second that follows.
    EXPECT_EQ(s.scroll.Velocity().y, 0);
    float settled = Rt(s.content).AnchoredPosition().y;
    Advance(s.root, 1);
    EXPECT_EQ(Rt(s.content).AnchoredPosition().y, settled);
    // The normalized y is 1 at the top and 0 at the bottom, the reverse of the anchored position.
    EXPECT_NEAR(s.scroll.NormalizedPosition().y, 1 - settled / 1600, 1e-4f);
}

TEST(ScrollView, PulledPastTheEdgeResistsAndSpringsBack) {
    ScrollFixture s;
    s.Drag({375, 800}, {375, 600}, 10);  // pull down at the top: 200 px asked for
    float pulled = Rt(s.content).AnchoredPosition().y;
    EXPECT_LT(pulled, 0);
    // The content follows less than 60% of the pull beyond the edge, so 200 px asked for move it
    // by less than 120.
    EXPECT_GT(pulled, -200 * 0.6f);  // resistance
    Advance(s.root, 2);
    EXPECT_NEAR(Rt(s.content).AnchoredPosition().y, 0, 1e-3f);  // back at the edge
    EXPECT_NEAR(s.scroll.Overshoot().y, 0, 1e-3f);
    s.scroll.SetNormalizedPosition({0, 0});
    EXPECT_FLOAT_EQ(Rt(s.content).AnchoredPosition().y, 1600);
    InputEvent wheel;
    wheel.kind = InputEvent::Kind::Wheel;
    // Wheel events carry output coordinates, so the canvas point is converted first.
    wheel.position = s.canvas.CanvasToOutput({375, 780});
    wheel.wheel = 2;
    s.ui.HandleInput(wheel);
    // A positive wheel moves back towards the top, from 1600 by two steps.
    EXPECT_FLOAT_EQ(Rt(s.content).AnchoredPosition().y, 1600 - 2 * s.scroll.wheelStep);
}

TEST(ListView, KeepsOnlyVisibleCellsAndRecyclesThem) {
    ScrollFixture s;
    auto& list = s.view.Add<ListView>();
    auto cell = std::make_unique<Node>("cell");
    Rt(*cell);
    cell->Add<Text>();
    list.SetTemplate(std::move(cell));
    // A cell size of 0 across the scroll direction leaves the width to the view. Rows are 100 high
    // with 10 between them, so row i starts 110 * i below the top.
    list.cellSize = {0, 100};
    list.spacing = {0, 10};
    int fills = 0;
    list.onFillCell = [&](Node& n, int i) {
        ++fills;
        n.Get<Text>()->SetText("row " + std::to_string(i));
    };
    list.SetCount(1000);
    // Row 3 starts at 330 and is still inside the 400 px; row 4 would start at 440.
    EXPECT_EQ(list.VisibleCellCount(), 4u);  // rows 0..3 touch the 400 px view
    // A gap follows each row but the last, hence the 10 taken off.
    EXPECT_FLOAT_EQ(Rt(s.content).Size().y, 1000 * 110 - 10);
    ASSERT_NE(list.CellAt(3), nullptr);
    EXPECT_EQ(list.CellAt(3)->Get<Text>()->GetText(), "row 3");
    EXPECT_FLOAT_EQ(Rt(*list.CellAt(1)).CanvasRect().Top(), 980 - 110);

    list.ScrollTo(500);
    EXPECT_EQ(list.CellAt(3), nullptr);
    ASSERT_NE(list.CellAt(500), nullptr);
    EXPECT_EQ(list.CellAt(500)->Get<Text>()->GetText(), "row 500");
    EXPECT_FLOAT_EQ(Rt(*list.CellAt(500)).CanvasRect().Top(), 980);
    EXPECT_LE(list.CellNodeCount(), 5u);  // the same few nodes, refilled
    // Scrolling by dragging refills as rows come in.
    fills = 0;
    s.Drag({375, 700}, {375, 900}, 4);
    s.root.UpdateTree(1.0f / 60);
    // Moving up by 200 px shows 200 to 600 below the start of row 500, which rows 501 to 505
    // touch, so some nodes must be refilled.
    EXPECT_GT(fills, 0);
    EXPECT_LE(list.CellNodeCount(), 6u);
    // The content holds exactly the nodes the list counts, so no cell is left behind while
    // scrolling.
    EXPECT_EQ(s.content.ChildCount(), list.CellNodeCount());
}

TEST(ListView, CellsCopiedFromATemplateFindTheirOwnParts) {
    ScrollFixture s;
    auto& list = s.view.Add<ListView>();
    auto cell = std::make_unique<Node>("cell");
    Rt(*cell);
    Node& check = cell->AddChild("tick");
    Rt(check);
    // The mark is given by name because a pointer set on the template would lead each copy back to
    // the template's child.
    cell->Add<Toggle>().checkName = "tick";
    list.SetTemplate(std::move(cell));
    // Odd rows are switched on, so of the three cells just the middle one shows its tick.
    list.onFillCell = [](Node& n, int i) { n.Get<Toggle>()->SetIsOn(i % 2 == 1); };
    list.SetCount(3);
    for (int i = 0; i < 3; ++i) {
        Node* c = list.CellAt(i);
        ASSERT_NE(c, nullptr);
        Toggle* t = c->Get<Toggle>();
        EXPECT_EQ(t->checkmark.Get(), c->Find("tick"));
        EXPECT_EQ(c->Find("tick")->ActiveSelf(), i % 2 == 1);
    }
}

TEST(ListView, RunsAcrossWhenTheScrollIsHorizontal) {
    ScrollFixture s;
    s.scroll.horizontal = true;
    s.scroll.vertical = false;
    auto& list = s.view.Add<ListView>();
    auto cell = std::make_unique<Node>("cell");
    Rt(*cell);
    list.SetTemplate(std::move(cell));
    list.cellSize = {150, 0};  // full height
    list.SetCount(20);
    EXPECT_EQ(list.VisibleCellCount(), 3u);  // 0..2 touch 400 px
    EXPECT_FLOAT_EQ(Rt(s.content).Size().x, 20 * 150);
    // With no spacing set, cell 1 starts 150 px from the view's left edge at 175 and takes the
    // view's full height, from 580 to 980.
    EXPECT_EQ(Rt(*list.CellAt(1)).CanvasRect(), (Rect{175 + 150, 580, 150, 400}));
    s.Drag({500, 780}, {200, 780}, 6);  // swipe left: later cells come in
    s.root.UpdateTree(1.0f / 60);
    // After 300 px, cell 0 (0 to 150) is out of view and cell 3 (450 to 600) is in it.
    EXPECT_EQ(list.CellAt(0), nullptr);
    EXPECT_NE(list.CellAt(3), nullptr);
    // The range is 20 * 150 - 400 = 2600, and x counts from 0 at the left. The tolerance is 26 px.
    EXPECT_NEAR(s.scroll.NormalizedPosition().x, 300.0f / 2600, 0.01f);
}

TEST(GridView, FitsColumnsAndShowsVisibleRows) {
    ScrollFixture s;
    auto& grid = s.view.Add<GridView>();
    auto cell = std::make_unique<Node>("cell");
    Rt(*cell);
    grid.SetTemplate(std::move(cell));
    grid.cellSize = {120, 120};
    grid.spacing = {10, 10};
    grid.SetCount(100);
    // Three columns take 3 * 130 - 10 = 380 px and a fourth would need 510. The fourth row starts
    // at 390, just inside the view.
    EXPECT_EQ(grid.VisibleCellCount(), 12u);  // 3 columns x 4 rows touching 400 px
    // Cell 5 is in row 1, column 2, so it stands two steps of 130 to the right.
    EXPECT_FLOAT_EQ(Rt(*grid.CellAt(5)).CanvasRect().x, 175 + 260);
    // 100 cells in rows of three need 34 rows, the last holding a single cell.
    EXPECT_FLOAT_EQ(Rt(s.content).Size().y, 34 * 130 - 10);

    // Scrolling to a cell brings its whole row to the top, wherever the cell stands in the row.
    for (int index : {48, 50}) {
        grid.ScrollTo(index);
        ASSERT_NE(grid.CellAt(index), nullptr) << index;
        EXPECT_FLOAT_EQ(Rt(*grid.CellAt(index)).CanvasRect().Top(), 980) << index;
        EXPECT_FLOAT_EQ(Rt(*grid.CellAt(48)).CanvasRect().Top(), 980) << index;
    }
}

TEST(Text, AFittedLabelHasItsSizeRightAfterTheTextChanges) {
    UiScreen s;
    Node& badge = s.Box("badge", {375, 780}, {10, 10});
    auto& column = badge.Add<VerticalLayout>();
    column.padding = {6, 12, 6, 12};
    auto& fit = badge.Add<ContentSizeFitter>();
    fit.horizontal = fit.vertical = ContentSizeFitter::Fit::Preferred;
    Node& label = badge.AddChild("label");
    Rt(label);
    auto& text = label.Add<Text>();
    text.SetText("Lv. 17").SetSize(32);
    RebuildLayout(badge);
    float width = Rt(badge).Size().x;
    // The 24 is the padding of 12 on the left and on the right.
    EXPECT_NEAR(width, text.PreferredWidth() + 24, 0.01f);
    EXPECT_GT(text.PreferredWidth(), 40);
    text.SetText("Lv. 170");
    // The new text changes the preferred width; the badge takes it over when its layout is
    // rebuilt.
    RebuildLayout(badge);
    EXPECT_GT(Rt(badge).Size().x, width + 5);
    EXPECT_FALSE(text.Layout().overflows);
}

TEST(Text, WrapsToItsWidthAndShrinksInItsBox) {
    UiScreen s;
    Node& n = s.Box("desc", {375, 780}, {200, 300});
    auto& text = n.Add<Text>();
    text.SetText("Cats catch fish and the machines pay coins").SetSize(28);
    EXPECT_GE(text.Layout().lineCount, 3);
    // Axis 1 is the height: what the text asks of a layout has to match the height its wrapped
    // lines take up.
    EXPECT_NEAR(GetLayoutSizes(n, 1).preferred, text.Layout().extent.y, 0.01f);
    TextStyle style = text.Style();
    // With wrapping off, the sentence has to fit on one line, so the size must drop below 28 for
    // it to stay within 200 px.
    style.wrap = false;
    style.shrinkToFit = true;
    style.minSize = 10;
    text.SetStyle(style);
    EXPECT_LT(text.Layout().size, 28);
    EXPECT_LE(text.Layout().extent.x, 200.01f);
}

TEST(NameIndex, FirstOfEqualNamesWinsAndInactiveNodesCount) {
    Node root("form");
    Node& a = root.AddChild("panel");
    Node& first = a.AddChild("close_btn");
    first.SetActive(false);
    root.AddChild("close_btn");
    first.Add<Button>();
    auto& index = root.Add<NameIndex>();
    // The button inside the panel wins over the one directly under the root, so the search goes
    // depth first in child order and not level by level.
    EXPECT_EQ(index.Find("close_btn"), &first);
    EXPECT_EQ(index.Find("form"), &root);
    EXPECT_NE(index.Find<Button>("close_btn"), nullptr);
    // The name is found but its node has no Text, which gives null just as an unknown name does.
    EXPECT_EQ(index.Find<Text>("close_btn"), nullptr);
    EXPECT_EQ(index.Find("nothing"), nullptr);
    root.AddChild("late");
    EXPECT_EQ(index.Find("late"), nullptr);  // the index is built once
}

}  // namespace
}  // namespace engine::ui
