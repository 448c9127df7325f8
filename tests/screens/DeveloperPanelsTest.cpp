// The developer panels and the pointer-driven scroll: the cheat panel's opening gesture and its
// goods operations, the developer form's fields, and the scroll position under the pointer.

#include <gtest/gtest.h>

#include <limits>

#include "GameScreens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextInput.h"
#include "screenkit/MouseScroll.h"
#include "screens/TempGM.h"

namespace Varnok::test {
namespace {

// Open counts a tap and Tick moves the panel's clock, so the test sets the timing by hand. The
// window runs from the first tap and the count is judged when it ends, not at the third tap.
TEST(CheatPanel, OpensOnThreeTapsWithinHalfASecondOfTheFirst) {
    engine::Node root("gm");
    engine::Node& page = root.AddChild(std::make_unique<engine::Node>("page"));
    // Starts the page hidden, so that finding it active later can come only from the gesture.
    page.SetActive(false);
    auto& gm = root.Add<TempGM>();
    gm.page = &page;

    gm.Open();
    gm.Tick(0.2f);
    gm.Open();
    gm.Tick(0.35f);  // 0.55 s after the first tap: the count is forgotten
    EXPECT_FALSE(page.ActiveSelf());
    EXPECT_EQ(gm.openIndex, 0);
    gm.Open();
    gm.Tick(0.1f);
    EXPECT_EQ(gm.openIndex, 1) << "the late third tap starts a new count";
    // Lets the stray tap's window run out (0.1 + 0.5 = 0.6 s), so the loop below starts from a
    // count of zero.
    gm.Tick(0.5f);

    // The taps fall at 0, 0.1 and 0.2 s, and the loop ends at 0.3 s: three taps are in, but the
    // window is still open.
    for (int i = 0; i < 3; ++i) {
        gm.Open();
        gm.Tick(0.1f);
    }
    EXPECT_FALSE(page.ActiveSelf()) << "it opens when the half second is over";
    // 0.3 + 0.3 = 0.6 s is past the window. The page opens and the count goes back to zero for the
    // next gesture.
    gm.Tick(0.3f);
    EXPECT_TRUE(page.ActiveSelf());
    EXPECT_EQ(gm.openIndex, 0);
    gm.Close();
    EXPECT_FALSE(page.ActiveSelf());
}

TEST(CheatPanel, ReadsOnlyWholeNumbers) {
    // Surrounding spaces and a sign are accepted, but text that is a number only in part is
    // refused whole. Zero is a value distinct from the empty result, and 99999999999 is refused
    // because it is above 2147483647, the largest 32-bit int.
    const std::pair<const char*, std::optional<int>> cases[] = {{"12", 12},
                                                                {" -5 ", -5},
                                                                {"+3", 3},
                                                                {"0", 0},
                                                                {"", std::nullopt},
                                                                {"abc", std::nullopt},
                                                                {"1.5", std::nullopt},
                                                                {"7x", std::nullopt},
                                                                {"99999999999", std::nullopt}};
    for (const auto& [text, value] : cases) EXPECT_EQ(TempGM::WholeNumber(text), value) << '"' << text << '"';
}

TEST(MouseScroll, ThePointerPlaceInTheViewGivesTheScrollPosition) {
    // The view spans 100 to 500 across and 200 to 800 up, which puts its middle at (300, 500).
    const engine::Rect view{100, 200, 400, 600};
    const engine::Vec2 centre{0.5f, 0.5f};
    using P = std::optional<engine::Vec2>;
    auto at = [&](engine::Vec2 pointer, float buffer, bool clamp, engine::Vec2 pivot) {
        return MouseScroll::PositionFor(view, pivot, pointer, buffer, buffer, clamp);
    };
    EXPECT_EQ(at({300, 500}, 0, true, centre), (P{{0.5f, 0.5f}}));
    EXPECT_EQ(at({100, 200}, 0, true, centre), (P{{0, 0}})) << "the lower-left corner";
    // (400 - 100) / 400 and (650 - 200) / 600 both give 0.75. The fraction is counted from the
    // lower-left corner here too, so the pivot must not shift it.
    EXPECT_EQ(at({400, 650}, 0, true, {0, 0}), (P{{0.75f, 0.75f}})) << "a corner pivot";
    // One unit left of the view's edge at 100. The result is empty even with the clamp on, so a
    // pointer outside is not pulled to the nearest end.
    EXPECT_EQ(at({99, 500}, 0, true, centre), P{}) << "outside: untouched";
    // A buffer of a tenth: the outer part of the edge band already reads as the end.
    EXPECT_EQ(at({105, 205}, 0.1f, true, centre), (P{{0, 0}}));
    // Five units in from the corner is 5/400 = 0.0125 of the width and about 0.0083 of the height.
    // Both lie inside the tenth taken by the buffer, so each axis comes out negative.
    P unclamped = at({105, 205}, 0.1f, false, centre);
    ASSERT_TRUE(unclamped);
    EXPECT_LT(unclamped->x, 0) << "without the clamp the buffer reads past the end";
    EXPECT_LT(unclamped->y, 0);
}

class DeveloperScreens : public GameScreens {
protected:
    // Replaces the base SetUp instead of calling it, so the game is started once, with developer
    // mode on.
    void SetUp() override { Start(true); }
    // Sets the text on the input component directly, without key events. The field must be
    // visible; a failed check here leaves this helper only, not the test that called it.
    void Type(const std::string& field, const std::string& text) {
        engine::Node* node = Visible(field);
        ASSERT_TRUE(node) << field;
        node->Get<engine::ui::TextInput>()->SetValue(text);
    }
    // Each tap steps one frame, so the three take about 0.05 s and fall well inside the gesture's
    // half second. The 0.6 s run then lets the window end, which is when the panel opens.
    void OpenCheats() {
        for (int i = 0; i < 3; ++i) Tap("gm_open_hit");
        Run(0.6);
        ASSERT_TRUE(Visible("gm_panel"));
    }
};

TEST_F(DeveloperScreens, TheCheatPanelOpensOnItsHiddenSpotAndAddsCurrencies) {
    ASSERT_TRUE(Visible("GM_btn"));
    EXPECT_FALSE(Visible("gm_panel"));
    OpenCheats();
    // The currency rows lie further down the panel's list.
    TempGM* gm = Form(EnumUIForm::UIMainForm)->GetNode().FindDeep("TempGM_root")->Get<TempGM>();
    ASSERT_NE(gm, nullptr);
    const int diamonds = Player().userData().diamond;
    gm->加钻石->SetValue("15");
    gm->用户加钻石();
    EXPECT_EQ(Player().userData().diamond, diamonds + 15);
    gm->加钻石->SetValue("lots");
    gm->用户加钻石();
    EXPECT_EQ(Player().userData().diamond, diamonds + 15) << "not a number: nothing changes";
    const engine::BigInt coins = Player().userData().coin;
    gm->加金币->SetValue("5000");
    gm->用户加金币();
    EXPECT_EQ(Player().userData().coin, coins + 5000);
    // A coin amount of any length is taken whole, not cut to the other fields' length.
    const std::string huge = "123456789012345678901234567890";
    gm->加金币->SetValue(huge);
    gm->用户加金币();
    // The 5000 from the step before is still in the balance, so it is part of the sum. Thirty
    // digits do not fit a 64-bit integer, so the expected value is parsed as a BigInt too.
    EXPECT_EQ(Player().userData().coin, coins + 5000 + *engine::BigInt::Parse(huge));
    Tap("gm_close_btn");
    EXPECT_FALSE(Visible("gm_panel"));
}

TEST_F(DeveloperScreens, TheCheatPanelsRowsSpanItsListAndItsButtonsLieClearOfTheMissionShortcut) {
    OpenCheats();
    game_->Draw();  // lays the panel out
    // A name that is not visible gives an empty rectangle instead of a null access.
    auto rectOf = [&](const char* name) {
        engine::Node* node = Visible(name);
        const auto* rect = node ? node->Get<engine::ui::RectTransform>() : nullptr;
        return rect ? rect->CanvasRect() : engine::Rect{};
    };
    const engine::Rect panel = rectOf("gm_panel");
    for (const auto& [field, button] :
         {std::pair{"inputField1", "AddFishMaterial1"}, std::pair{"wsInput1", "AddWorkshopMat"}}) {
        SCOPED_TRACE(field);
        const engine::Rect input = rectOf(field), press = rectOf(button);
        // With the two checks below this forms a chain from left to right: panel edge, field,
        // button, panel edge.
        EXPECT_GE(press.x, input.x + input.w) << "the button stands right of its field";
        EXPECT_LE(press.x + press.w, panel.x + panel.w);
        EXPECT_GE(input.x, panel.x);
    }
    // Both action buttons at the panel's foot take a tap: nothing lies over them.
    Tap("Paste");
    // Tap fails when no uncovered point of the target is left. The form that opens from this one
    // also proves that the tap reached the button.
    Tap("打开评分界面");
    Run(0.5);
    EXPECT_NE(Form(EnumUIForm::UIGiveMarkForm), nullptr);
}

// These tests need only the player's data, so they use the lighter fixture and a TempGM that
// stands outside any node tree.
class CheatGoods : public ScreenFixture {};

TEST_F(CheatGoods, AddsOrTakesOrderGoodsOfItsState) {
    ASSERT_NE(player->StageData(), nullptr);
    TempGM gm;
    gm.dataPlayer = player;
    auto count = [&](FishCommodityState state) {
        return player->GetCommdityFishNum(DataPlayer::orderStorageId, state);
    };
    gm.AddFishMaterial(FishCommodityState::Sawmill, 4);
    // A single item of another state serves as the control: the last check expects it untouched by
    // all the Sawmill changes.
    gm.AddFishMaterial(FishCommodityState::Cutting, 1);
    EXPECT_EQ(count(FishCommodityState::Sawmill), 4);
    gm.AddFishMaterial(FishCommodityState::Sawmill, -2);
    EXPECT_EQ(count(FishCommodityState::Sawmill), 2);
    gm.AddFishMaterial(FishCommodityState::Sawmill, 0);
    EXPECT_EQ(count(FishCommodityState::Sawmill), 2) << "zero takes none";
    gm.AddFishMaterial(FishCommodityState::Sawmill, -5);
    EXPECT_EQ(count(FishCommodityState::Sawmill), 0) << "no more than there are";
    gm.AddFishMaterial(FishCommodityState::Sawmill, 3);
    // The lowest int has no positive counterpart in int, so the amount to take cannot be had by
    // simply negating it. The three goods just added must go without an overflow.
    gm.AddFishMaterial(FishCommodityState::Sawmill, std::numeric_limits<int>::min());
    EXPECT_EQ(count(FishCommodityState::Sawmill), 0) << "the lowest count takes all there are";
    EXPECT_EQ(count(FishCommodityState::Cutting), 1) << "other states stay";
}

TEST_F(DeveloperScreens, TheDeveloperFormStoresWholeNumbersAndIgnoresTheRest) {
    Tap("GM_btn");
    Run(0.5);
    ASSERT_TRUE(Visible("Level_input"));
    Type("Level_input", "0");
    // The leading space belongs to the node's name. Visible compares names exactly, so Tap would
    // not find the button without it.
    Tap(" level_btn");
    EXPECT_EQ(Player().userData().level, 0);
    // Text that is no number must leave the stored level as it was.
    Type("Level_input", "level nine");
    Tap(" level_btn");
    EXPECT_EQ(Player().userData().level, 0);
    Type("diamond_input", "321");
    Tap("Diamond_btn");
    EXPECT_EQ(Player().userData().diamond, 321);
    Tap("close_btn");
    Run(0.5);
    EXPECT_EQ(Form(EnumUIForm::UIGMForm), nullptr);
}

// Uses the base fixture, whose SetUp starts the game with developer mode off.
TEST_F(GameScreens, WithoutDeveloperModeThereIsNoDeveloperButtonOrPanel) {
    EXPECT_FALSE(Visible("GM_btn"));
    EXPECT_FALSE(Visible("gm_open_hit"));
}

}  // namespace
}  // namespace Varnok::test
