/*
 * Checks the layout arithmetic against rectangles worked out by hand, from single anchored nodes
 * up to rows, columns, grids and nested fitters. Most tests put nodes on a small fixture screen,
 * run RebuildLayout and compare canvas rectangles, where y points up and a rectangle's origin is
 * its lower left corner. The canvas keeps a dirty flag that changes set and RebuildLayout clears;
 * two tests follow that flag, and they rebuild between steps so that each change is seen on its
 * own.
 */
#include "engine/ui/Layout.h"

#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Node.h"

namespace engine::ui {
namespace {

// A root canvas at the reference size with one 400 x 300 panel in the middle.
struct Screen {
    // The order of these members matters: canvas and panel are references obtained from root in
    // their initialisers, so root has to be constructed first.
    Node root{"root"};
    Canvas& canvas = root.Add<Canvas>();
    Node& panel = root.AddChild("panel");
    Screen() {
        canvas.SetOutput({750, 1560});
        Rt(panel).SetSizeDelta({400, 300});
    }
    // The size delta equals the real size only while the anchors form a single point, as they do
    // on a new node. A layout group with control switched on may still replace it.
    Node& Child(Node& parent, Vec2 size) {
        Node& n = parent.AddChild();
        Rt(n).SetSizeDelta(size);
        return n;
    }
};

// Needs a node that already has a RectTransform, since the pointer is used without a check. The
// tolerance leaves room for float rounding in the divisions.
void ExpectRect(const Node& n, Rect expected) {
    Rect r = n.Get<RectTransform>()->CanvasRect();
    EXPECT_NEAR(r.x, expected.x, 0.01f) << n.Path();
    EXPECT_NEAR(r.y, expected.y, 0.01f) << n.Path();
    EXPECT_NEAR(r.w, expected.w, 0.01f) << n.Path();
    EXPECT_NEAR(r.h, expected.h, 0.01f) << n.Path();
}

TEST(RectTransform, AnchorsPlaceTheRectangleInItsParent) {
    // The panel spans 175..575 x 630..930 on the canvas.
    struct Case {
        Vec2 min, max, pivot, position, delta;
        Rect expected;
    };
    const Case cases[] = {
        {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}, {325, 755, 100, 50}},  // centred
        {{0, 1}, {0, 1}, {0, 1}, {10, -20}, {100, 50}, {185, 860, 100, 50}},           // top left, moved in
        {{1, 0}, {1, 0}, {1, 0}, {0, 0}, {80, 40}, {495, 630, 80, 40}},                // bottom right
        {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-40, -20}, {195, 640, 360, 280}},        // stretched with margins
        {{0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 60}, {175, 870, 400, 60}},              // top strip
        {{.25f, 0}, {.75f, 1}, {0, 0}, {5, 0}, {0, 0}, {280, 630, 200, 300}},          // half width
    };
    // One node serves all the cases. Every case sets all five values, so nothing carries over from
    // the one before.
    Screen s;
    Node& n = s.panel.AddChild("n");
    for (const Case& c : cases) {
        // The size is the anchor span times the parent's size plus the delta, and the pivot is the
        // point that gets placed. In the last case the span is 0.5 x 400 = 200 wide, starting at
        // 175 + 100, and the position adds 5, which gives x = 280. In the second case the pivot is
        // the top left corner, so y = 930 - 20 - 50 = 860.
        Rt(n).SetAnchors(c.min, c.max).SetPivot(c.pivot).SetAnchoredPosition(c.position).SetSizeDelta(c.delta);
        RebuildLayout(s.root);
        ExpectRect(n, c.expected);
    }
}

TEST(RectTransform, StretchInsetsAndSizeReadRightAway) {
    Screen s;
    Node& n = s.panel.AddChild("n");
    Rt(n).Stretch({10, 20, 30, 40});
    RebuildLayout(s.root);
    // Insets run top, right, bottom, left: the left 40 moves x, the bottom 30 moves y, and the
    // width loses 20 + 40 while the height loses 10 + 30.
    ExpectRect(n, {175 + 40, 630 + 30, 400 - 60, 300 - 40});
    Rt(n).SetAnchor({0.5f, 0.5f}).SetSize({64, 32});
    // No rebuild comes between the setter and this read, so Size has to work from the new values
    // at once.
    EXPECT_EQ(Rt(n).Size(), (Vec2{64, 32}));
}

TEST(Canvas, ScalesByTheSmallerRatioAndCoversTheOutput) {
    struct Case {
        Vec2 output;
        float scale;
        Vec2 canvasSize;
    };
    // With a reference of 750 x 1560, an output of 375 x 1000 gives ratios of 0.5 and about 0.64.
    // The smaller one is the scale, and dividing the output by it gives a canvas of 750 x 2000:
    // the width matches the reference and the height grows. At 1125 x 1560 it is the width that
    // grows.
    for (Case c : {Case{{750, 1560}, 1, {750, 1560}}, Case{{1500, 3120}, 2, {750, 1560}},
                   Case{{1125, 1560}, 1, {1125, 1560}}, Case{{375, 1000}, 0.5f, {750, 2000}}}) {
        Node root;
        auto& canvas = root.Add<Canvas>();
        canvas.SetOutput(c.output);
        EXPECT_FLOAT_EQ(canvas.Scale(), c.scale);
        EXPECT_EQ(Rt(root).Size(), c.canvasSize);
        // Output pixels are y down, the canvas y up.
        EXPECT_EQ(canvas.OutputToCanvas({0, c.output.y}), (Vec2{0, 0}));
        EXPECT_EQ(canvas.CanvasToOutput({c.canvasSize.x, c.canvasSize.y}), (Vec2{c.output.x, 0}));
    }
}

TEST(Canvas, OnlyAChangedOutputUnsettlesTheLayout) {
    // The game hands over the output every frame; the layout is rebuilt only when it changes.
    Screen s;
    RebuildLayout(s.root);
    ASSERT_FALSE(s.canvas.LayoutDirty());
    s.canvas.SetOutput({750, 1560});
    s.canvas.SetOutput({750, 1560}, {0, 0, 750, 1560});  // the whole output, said outright
    EXPECT_FALSE(s.canvas.LayoutDirty());
    // The height ratio is still 1, so the scale stays and the canvas simply becomes 1500 wide.
    s.canvas.SetOutput({1500, 1560});
    EXPECT_TRUE(s.canvas.LayoutDirty());
    EXPECT_EQ(Rt(s.root).Size(), (Vec2{1500, 1560}));
    RebuildLayout(s.root);
    // The output is the same as before; the new safe area alone must mark the layout.
    s.canvas.SetOutput({1500, 1560}, {0, 60, 1500, 1500});
    EXPECT_TRUE(s.canvas.LayoutDirty());
    // The safe area was given with y down, so its 60 at the top turns into a canvas rectangle that
    // starts at 0 and ends 60 below the upper edge.
    EXPECT_EQ(s.canvas.SafeArea(), (Rect{0, 0, 1500, 1500}));
}

TEST(SafeAreaFitter, KeepsTheTopBelowTheCutOut) {
    Node root;
    auto& canvas = root.Add<Canvas>();
    canvas.SetOutput({750, 1560}, {0, 60, 750, 1500});  // 60 px cut-out at the top
    Node& fit = root.AddChild("fit_node");
    Rt(fit).Stretch();
    fit.Add<SafeAreaFitter>();
    RebuildLayout(root);
    ExpectRect(fit, {0, 0, 750, 1500});
}

TEST(LinearLayout, ColumnsAndRowsPlaceTheirChildren) {
    struct Case {
        const char* what;
        bool vertical;
        // The order is top, right, bottom, left. In the first case, 10 at the top and 20 at the
        // left put the first child at x = 175 + 20 and y = 930 - 10 - 40 = 880.
        Insets padding;
        float gap;
        // Given as fractions with y up, so {0, 1} is top left and {1, 0} bottom right. In the last
        // case the padding ends the row at 575 - 4 = 571, so the children start at 491 and 441,
        // and both rest on y = 636.
        Vec2 align;
        // With both on, the group sets the children's sizes itself: in the stretched column each
        // child gets half of 300 in height and 400 - 20 in width, whatever size it had.
        bool control, expand;
        Rect first, second;  // canvas rects of the two children (50 x 40 and 80 x 60)
    };
    // Panel: x 175..575, y 630..930.
    const Case cases[] = {
        {"column, top left", true, {10, 0, 0, 20}, 5, {0, 1}, false, false, {195, 880, 50, 40}, {195, 815, 80, 60}},
        {"column, centred", true, {}, 0, {.5f, .5f}, false, false, {350, 790, 50, 40}, {335, 730, 80, 60}},
        {"column, stretched across",
         true,
         {0, 10, 0, 10},
         0,
         {0, 1},
         true,
         true,
         {185, 780, 380, 150},
         {185, 630, 380, 150}},
        {"row, left", false, {0, 0, 0, 0}, 10, {0, 1}, false, false, {175, 890, 50, 40}, {235, 870, 80, 60}},
        {"row, right bottom", false, {0, 4, 6, 0}, 0, {1, 0}, false, false, {441, 636, 50, 40}, {491, 636, 80, 60}},
    };
    for (const Case& c : cases) {
        // A new screen for each case keeps the layout groups of earlier cases off the panel.
        Screen s;
        // The two branches have unrelated pointer types, so one is cast to the common base to give
        // the conditional a single type.
        LinearLayout* group =
            c.vertical ? static_cast<LinearLayout*>(&s.panel.Add<VerticalLayout>()) : &s.panel.Add<HorizontalLayout>();
        group->padding = c.padding;
        group->spacing = {c.gap, c.gap};
        group->childAlignment = c.align;
        group->controlWidth = group->controlHeight = c.control;
        group->expandWidth = group->expandHeight = c.expand;
        Node& a = s.Child(s.panel, {50, 40});
        Node& b = s.Child(s.panel, {80, 60});
        RebuildLayout(s.root);
        SCOPED_TRACE(c.what);
        ExpectRect(a, c.first);
        ExpectRect(b, c.second);
    }
}

TEST(LinearLayout, SharesSpareRoomByFlexibleSizeAndSkipsIgnoredChildren) {
    Screen s;
    auto& row = s.panel.Add<HorizontalLayout>();
    row.controlWidth = true;
    row.controlHeight = false;
    Node& fixed = s.Child(s.panel, {0, 40});
    fixed.Add<LayoutElement>().preferredSize = {100, -1};
    Node& one = s.Child(s.panel, {0, 40});
    one.Add<LayoutElement>().flexibleSize = {1, -1};
    Node& two = s.Child(s.panel, {0, 40});
    two.Add<LayoutElement>().flexibleSize = {3, -1};
    Node& ignored = s.Child(s.panel, {10, 10});
    ignored.Add<LayoutElement>().ignoreLayout = true;
    Node& hidden = s.Child(s.panel, {10, 10});
    hidden.SetActive(false);
    RebuildLayout(s.root);
    // The row is 400 wide. The fixed child takes its preferred 100, and the spare 300 is split 1
    // to 3 into 75 and 225. The ignored and the hidden child take no share, or these widths would
    // be smaller.
    EXPECT_FLOAT_EQ(Rt(fixed).Size().x, 100);
    EXPECT_FLOAT_EQ(Rt(one).Size().x, 75);
    EXPECT_FLOAT_EQ(Rt(two).Size().x, 225);
    ExpectRect(two, {175 + 175, 890, 225, 40});
    ExpectRect(ignored, {370, 775, 10, 10});  // left where its anchors put it
}

TEST(LinearLayout, ShrinksFromPreferredTowardsMinimum) {
    Screen s;
    auto& row = s.panel.Add<HorizontalLayout>();
    row.controlHeight = false;
    for (float min : {100.0f, 200.0f}) {
        auto& e = s.Child(s.panel, {0, 10}).Add<LayoutElement>();
        e.minSize = {min, -1};
        e.preferredSize = {300, -1};
    }
    RebuildLayout(s.root);  // wants 600, has 400: the 300 of shrink room gives up 200
    // The children can give up 300 - 100 = 200 and 300 - 200 = 100. The missing 200 is shared in
    // that proportion, so they lose about 133.3 and 66.7 and end at 166.7 and 233.3, which fills
    // the 400 exactly.
    EXPECT_NEAR(Rt(s.panel.Child(0)).Size().x, 300 - 200 * 200.0f / 300, 0.01f);
    EXPECT_NEAR(Rt(s.panel.Child(1)).Size().x, 300 - 100 * 200.0f / 300, 0.01f);
}

TEST(GridLayout, FillsRowsFromTheTopLeft) {
    struct Case {
        int columns;
        int count;
        Rect last;
        Vec2 preferred;
    };
    // With columns at 0 the count follows from the width: three cells and two gaps take 320, a
    // fourth would need 430. Five cells then make two rows, 210 high, and the last is second in
    // its row. With two columns there are three rows, 320 high, and the last cell stands alone at
    // the left.
    for (Case c : {Case{0, 5, {175 + 110, 930 - 210, 100, 100}, {100 * 3 + 20, 210}},  // 3 fit 400 wide
                   Case{2, 5, {175, 930 - 320, 100, 100}, {210, 320}}}) {
        Screen s;
        auto& grid = s.panel.Add<GridLayout>();
        grid.cellSize = {100, 100};
        grid.spacing = {10, 10};
        grid.columns = c.columns;
        for (int i = 0; i < c.count; ++i) s.Child(s.panel, {1, 1});
        RebuildLayout(s.root);
        ExpectRect(s.panel.Child(std::size_t(c.count - 1)), c.last);
        // The second argument picks the axis, 0 for width and 1 for height.
        EXPECT_FLOAT_EQ(GetLayoutSizes(s.panel, 1).preferred, c.preferred.y);
        if (c.columns > 0) {
            EXPECT_FLOAT_EQ(GetLayoutSizes(s.panel, 0).preferred, c.preferred.x);
        }
    }
}

TEST(ContentSizeFitter, SizesANestedColumnToItsContentAtOnce) {
    Screen s;
    Node& box = s.panel.AddChild("box");
    // Pinned by its top left corner to the panel's, so the box grows to the right and down and its
    // corner stays at (175, 930).
    Rt(box).SetAnchor({0, 1}).SetPivot({0, 1});
    auto& column = box.Add<VerticalLayout>();
    column.padding = {8, 8, 8, 8};
    column.spacing = {0, 4};
    column.controlWidth = column.controlHeight = false;
    auto& fit = box.Add<ContentSizeFitter>();
    fit.horizontal = fit.vertical = ContentSizeFitter::Fit::Preferred;
    s.Child(box, {120, 30});
    Node& second = s.Child(box, {60, 30});
    RebuildLayout(box);
    // The widest child and the padding give 8 + 120 + 8 = 136; the heights give 8 + 30 + 4 + 30 +
    // 8 = 80.
    EXPECT_EQ(Rt(box).Size(), (Vec2{136, 80}));
    // Growing a child and rebuilding only the box shows the new size right away.
    Rt(second).SetSizeDelta({200, 50});
    RebuildLayout(box);
    EXPECT_EQ(Rt(box).Size(), (Vec2{216, 100}));
    ExpectRect(second, {175 + 8, 930 - 8 - 30 - 4 - 50, 200, 50});
}

TEST(RectTransform, ChangesMarkTheCanvasForARebuild) {
    Screen s;
    RebuildLayout(s.root);
    EXPECT_FALSE(s.canvas.LayoutDirty());
    Rt(s.panel).SetSizeDelta({10, 10});
    EXPECT_TRUE(s.canvas.LayoutDirty());
    // Attaching a built branch, or hiding a node, changes the layout too.
    auto form = std::make_unique<Node>("form");
    Rt(*form).Stretch();
    // Clears the mark left by the resized panel, so the next check can only be answering to the
    // attached form.
    RebuildLayout(s.root);
    s.root.AddChild(std::move(form));
    EXPECT_TRUE(s.canvas.LayoutDirty());
    RebuildLayout(s.root);
    s.panel.SetActive(false);
    EXPECT_TRUE(s.canvas.LayoutDirty());
    // Moving content (scrolling) does not.
    RebuildLayout(s.root);
    Rt(*s.root.Find("form")).MoveTo({0, 50});
    EXPECT_FALSE(s.canvas.LayoutDirty());
}

}  // namespace
}  // namespace engine::ui
