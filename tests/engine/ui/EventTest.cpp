/*
 * Checks how touches and typed text find their widget: the topmost hit under a point, the pairing
 * of a press with its release, a drag taken over by a scroll view, and text sent to the focused
 * field. Tests place buttons on a UiScreen, send events at canvas points, and compare a log of
 * clicked names with the expected order. HandleInput returns whether the interface used the event.
 * The interface remembers the press and the focus between events, so their order matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/UiTestKit.h"

namespace engine::ui {
namespace {

using test::UiScreen;

// A button with an image, reporting its clicks into a log.
Button& MakeButton(UiScreen& s, Node& parent, const char* name, Vec2 centre, Vec2 size, std::vector<std::string>& log) {
    Node& n = s.Box(parent, name, centre, size);
    n.Add<Image>();
    Button& b = n.Add<Button>();
    // Holds log by reference and name as a bare pointer, so log has to outlive the taps and name
    // should be a literal.
    b.onClick.Add([&log, name] { log.push_back(name); });
    return b;
}

TEST(HitTest, TopmostByCanvasOrderThenSiblingOrder) {
    UiScreen s;
    std::vector<std::string> log;
    MakeButton(s, s.root, "under", {375, 780}, {200, 200}, log);
    MakeButton(s, s.root, "over", {375, 780}, {200, 200}, log);
    s.Tap({375, 780});
    EXPECT_EQ(log, (std::vector<std::string>{"over"}));  // the later sibling draws on top

    // A nested canvas with a higher sorting order wins although it comes first in the tree.
    Node& popup = s.root.AddChild("popup");
    // First in the tree, so sibling order alone would put the popup below both buttons.
    popup.SetSiblingIndex(0);
    Rt(popup).Stretch();
    auto& canvas = popup.Add<Canvas>();
    canvas.overrideSorting = true;
    canvas.sortingOrder = 100;
    MakeButton(s, popup, "popup_btn", {375, 780}, {100, 100}, log);
    s.Tap({375, 780});
    EXPECT_EQ(log.back(), "popup_btn");
    // Below the root canvas now. The new order counts from the next tap, with no call to refresh
    // it.
    canvas.sortingOrder = -1;
    s.Tap({375, 780});
    EXPECT_EQ(log.back(), "over");
}

TEST(HitTest, CanvasGroupsBlockOrPassAndSwitchOff) {
    UiScreen s;
    std::vector<std::string> log;
    MakeButton(s, s.root, "back", {375, 780}, {300, 300}, log);
    Node& layer = s.Box("layer", {375, 780}, {300, 300});
    MakeButton(s, layer, "front", {375, 780}, {300, 300}, log);
    auto& group = layer.Add<CanvasGroup>();

    group.blocksRaycasts = false;  // touches pass through the whole branch
    s.Tap({375, 780});
    group.blocksRaycasts = true;
    group.interactable = false;  // still covers, but nothing inside answers
    s.Tap({375, 780});
    group.interactable = true;
    s.Tap({375, 780});
    // Three taps but two entries: the middle one was caught by the front button without a click
    // and did not fall through to the back.
    EXPECT_EQ(log, (std::vector<std::string>{"back", "front"}));
}

TEST(HitTest, SmallArtGetsA88PixelTapAreaAndHitInsetsGrowIt) {
    UiScreen s;
    std::vector<std::string> log;
    MakeButton(s, s.root, "small", {200, 200}, {40, 40}, log);
    // The tap area reaches 44 from the centre although the art reaches only 20, so 43 hits and 45
    // misses.
    s.Tap({200 + 43, 200});  // outside the art, inside 88 x 88
    s.Tap({200 + 45, 200});  // outside both
    EXPECT_EQ(log, (std::vector<std::string>{"small"}));
    Node& plain = s.Box("plain", {500, 500}, {40, 40});
    auto& image = plain.Add<Image>();
    EXPECT_EQ(s.ui.Raycast(s.canvas.CanvasToOutput({500 + 30, 500})), nullptr);  // no handler, no growth
    // Grows the right side by 20, so it reaches 40 from the centre and takes in the point at 30,
    // even without a handler.
    image.hitInsets = {0, 20, 0, 0};
    EXPECT_EQ(s.ui.Raycast(s.canvas.CanvasToOutput({500 + 30, 500})), &image);
}

TEST(HitTest, PerPointFilterLetsTouchesThroughTransparentParts) {
    UiScreen s;
    std::vector<std::string> log;
    MakeButton(s, s.root, "back", {375, 780}, {200, 200}, log);
    Button& front = MakeButton(s, s.root, "front", {375, 780}, {200, 200}, log);
    // Opaque only on the left half.
    auto alpha = std::make_shared<std::vector<std::uint8_t>>(std::vector<std::uint8_t>{255, 0, 255, 0});
    front.GetNode().Get<Image>()->hitFilter = AlphaHitFilter(alpha, 2, 2);
    // A quarter of the way into the left half, so front answers. The next tap is in the clear
    // right half and reaches back.
    s.Tap({300, 780});
    s.Tap({450, 780});
    // The filter gets the point as a share of the box with y up: (850 - 680) / 200 = 0.85.
    front.GetNode().Get<Image>()->hitFilter = [](Vec2 p) { return p.y > 0.5f; };  // any predicate
    s.Tap({450, 850});
    EXPECT_EQ(log, (std::vector<std::string>{"front", "back", "front"}));
}

TEST(HitTest, TapPointFindsAVisibleUncoveredSpot) {
    UiScreen s;
    std::vector<std::string> log;
    Button& b = MakeButton(s, s.root, "btn", {375, 780}, {200, 100}, log);
    auto point = s.ui.TapPoint(b.GetNode());
    ASSERT_TRUE(point.has_value());
    EXPECT_EQ(*point, s.canvas.CanvasToOutput({375, 780}));
    Node& cover = s.Box("cover", {375, 780}, {400, 400});
    cover.Add<Image>();
    EXPECT_FALSE(s.ui.TapPoint(b.GetNode()).has_value());  // covered
    // Uncovers the button first, so that being hidden is the only reason left for finding no
    // point.
    cover.SetActive(false);
    b.GetNode().SetActive(false);
    EXPECT_FALSE(s.ui.TapPoint(b.GetNode()).has_value());  // hidden
}

TEST(HitTest, MasksClipTouches) {
    UiScreen s;
    std::vector<std::string> log;
    Node& view = s.Box("view", {375, 780}, {200, 200});
    view.Add<RectMask>();
    MakeButton(s, view, "inside", {375, 900}, {200, 200}, log);  // half out of the mask
    s.Tap({375, 860});
    // Inside the button, which reaches up to 1000, but above the mask's edge at 880.
    s.Tap({375, 960});
    EXPECT_EQ(log, (std::vector<std::string>{"inside"}));
}

TEST(PointerRouting, ReleaseGoesToThePressedWidgetAndClicksOnlyOverIt) {
    UiScreen s;
    std::vector<std::string> log;
    Button& a = MakeButton(s, s.root, "a", {200, 780}, {120, 120}, log);
    MakeButton(s, s.root, "b", {500, 780}, {120, 120}, log);
    int downs = 0, ups = 0;
    a.onPointerDown.Add([&](const PointerEvent&) { ++downs; });
    a.onPointerUp.Add([&](const PointerEvent&) { ++ups; });
    s.ui.HandleInput(s.Pointer(PointerPhase::Down, {200, 780}));
    // The release reaches a, where the press began, yet neither button clicks: a was left and b
    // was not pressed.
    s.ui.HandleInput(s.Pointer(PointerPhase::Up, {500, 780}));  // released over b
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);
    EXPECT_TRUE(log.empty());
    // Moving off and back within the press still clicks.
    s.ui.HandleInput(s.Pointer(PointerPhase::Down, {200, 780}));
    s.ui.HandleInput(s.Pointer(PointerPhase::Move, {204, 782}));
    s.ui.HandleInput(s.Pointer(PointerPhase::Up, {204, 782}));
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    // A handler that throws is logged and the next one still runs.
    a.onClick.Add([] { throw std::runtime_error("boom"); });
    a.onClick.Add([&] { log.push_back("after"); });
    s.Tap({200, 780});
    EXPECT_EQ(log.back(), "after");
}

TEST(PointerRouting, APressOnNoWidgetLeavesItsReleaseToTheScene) {
    UiScreen s;
    std::vector<std::string> log;
    MakeButton(s, s.root, "a", {200, 780}, {120, 120}, log);
    // The game hands a release that the interface did not use to the scene's colliders.
    EXPECT_FALSE(s.ui.HandleInput(s.Pointer(PointerPhase::Down, {600, 300})));
    // The press decides for the whole gesture: a release is used only if its press was, wherever
    // it ends.
    EXPECT_FALSE(s.ui.HandleInput(s.Pointer(PointerPhase::Up, {600, 300})));
    EXPECT_FALSE(s.ui.HandleInput(s.Pointer(PointerPhase::Down, {600, 300})));
    EXPECT_FALSE(s.ui.HandleInput(s.Pointer(PointerPhase::Up, {200, 780})));  // ended over the button
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(s.ui.HandleInput(s.Pointer(PointerPhase::Down, {200, 780})));
    EXPECT_TRUE(s.ui.HandleInput(s.Pointer(PointerPhase::Up, {600, 300})));  // began on the button
    EXPECT_TRUE(log.empty());
}

TEST(PointerRouting, ADragInsideAListGoesToTheScrollViewNotTheButton) {
    UiScreen s;
    std::vector<std::string> log;
    Node& view = s.Box("view", {375, 780}, {400, 400});
    view.Add<HitArea>();
    view.Add<RectMask>();
    auto& scroll = view.Add<ScrollView>();
    Node& content = view.AddChild("content");
    // Hangs from the view's top edge at 980 and is 1000 high in a 400 high view, so there is room
    // to scroll.
    Rt(content).SetAnchors({0, 1}, {1, 1}).SetPivot({0, 1}).SetSizeDelta({0, 1000});
    scroll.content = &content;
    Button& b = MakeButton(s, content, "cell_btn", {375, 880}, {200, 100}, log);
    s.Drag({375, 880}, {375, 980});
    EXPECT_TRUE(log.empty());
    // Once the scroll view takes the drag, the button also drops its pressed state.
    EXPECT_FALSE(b.Pressed());
    EXPECT_GT(Rt(content).AnchoredPosition().y, 50);       // the content followed the finger
    // The scrolled distance is added to 840, near the button's lower edge, rather than to its
    // centre at 880: after a full 100 of scrolling the centre would lie on the view's edge at 980,
    // while 940 is well inside.
    s.Tap({375, 840 + Rt(content).AnchoredPosition().y});  // the button moved up with the content
    EXPECT_EQ(log, (std::vector<std::string>{"cell_btn"}));
}

TEST(PointerRouting, TypedTextGoesToTheFocusedField) {
    UiScreen s;
    Node& field = s.Box("field", {375, 780}, {300, 80});
    field.Add<Image>();
    auto& input = field.Add<TextInput>();
    Node& label = field.AddChild("text");
    Rt(label).Stretch();
    input.text = &label.Add<Text>();
    input.maxLength = 5;
    std::vector<std::string> values;
    input.onValueChanged.Add([&](const std::string& v) { values.push_back(v); });
    InputEvent typed;
    typed.kind = InputEvent::Kind::Text;
    typed.text = "ab";
    EXPECT_FALSE(s.ui.HandleInput(typed));  // nothing focused yet
    s.Tap({375, 780});
    EXPECT_TRUE(input.Focused());
    s.ui.HandleInput(typed);
    // Only three of the four fit the limit of 5 after ab. The limit counts characters, not bytes,
    // and Backspace removes one whole character.
    typed.text = "猫猫猫猫";
    s.ui.HandleInput(typed);
    InputEvent key;
    key.kind = InputEvent::Kind::Key;
    key.text = "Backspace";
    key.pressed = true;
    s.ui.HandleInput(key);
    EXPECT_EQ(input.Value(), "ab猫猫");
    EXPECT_EQ(input.text->GetText(), "ab猫猫");
    // One report for each change, carrying the text after it was cut to the limit.
    EXPECT_EQ(values, (std::vector<std::string>{"ab", "ab猫猫猫", "ab猫猫"}));
    s.Tap({100, 100});  // tapping elsewhere ends the focus
    EXPECT_FALSE(input.Focused());
}

}  // namespace
}  // namespace engine::ui
