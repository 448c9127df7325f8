// The shared templates built from the real files, with the helpers that fill them.

#include <gtest/gtest.h>

#include <filesystem>

#include "TestPaths.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutFile.h"
#include "engine/ui/NameIndex.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "screenkit/ScreenWidgets.h"
#include "services/ItemResourceData.h"

using namespace Varnok;

namespace {

// Fixture that builds node trees from the real template files and reads the result back by widget
// name. Each test gets its own LayoutLibrary, turns an XML fragment into a tree with Build, lets a
// helper such as PriceButton or Countdown change it, then looks the widgets up through the root's
// NameIndex. The helpers find their widgets by name, so a template that renames a part fails here.
struct Templates : ::testing::Test {
    engine::ui::LayoutLibrary layouts;
    Templates() { layouts.LoadTemplates(varnok::test::SourceDir() / "assets/layouts/templates"); }
    // The caller owns the returned tree. Pointers from Find point into it and are valid only while
    // that unique_ptr lives.
    std::unique_ptr<engine::Node> Build(const std::string& body) {
        return layouts.Build("<form name=\"Probe\">" + body + "</form>", "Probe.xml");
    }
    template <class T = engine::Node>
    static T* Find(engine::Node& root, std::string_view name) {
        // The index is used without a check, so root has to be a node that carries a NameIndex,
        // not an arbitrary child of the tree.
        auto* index = root.Get<engine::ui::NameIndex>();
        // The branch is chosen at compile time: a plain Node is looked up by name alone, any other
        // T asks the index for that component on the named node.
        if constexpr (std::is_same_v<T, engine::Node>)
            return index->Find(name);
        else
            return index->Find<T>(name);
    }
};

TEST_F(Templates, APopupAndAPageNameTheirTitleCloseAndBackdropAsAsked) {
    auto popup =
        Build(R"(<use template="popup" title="UI_probe" panel-size="600 500" title-name="title_Tex" close="close_Btn" )"
              R"(backdrop="otherClose_Btn"><text name="body" value="hello"/></use>)");
    EXPECT_NE(Find<engine::ui::Text>(*popup, "title_Tex"), nullptr);
    EXPECT_NE(Find<engine::ui::Button>(*popup, "close_Btn"), nullptr);
    EXPECT_NE(Find<engine::ui::Button>(*popup, "otherClose_Btn"), nullptr);
    engine::Node* body = Find(*popup, "body");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->Parent()->Name(), "content") << "the slot's children go into the panel's content";

    // No close name is passed here, so close_btn is the page's own default, with a small b unlike
    // the name the popup was given.
    auto page = Build(R"(<use template="page" title="UI_probe"><node name="rows"/></use>)");
    EXPECT_NE(Find<engine::ui::Button>(*page, "close_btn"), nullptr);
    EXPECT_EQ(Find(*page, "rows")->Parent()->Name(), "content");
}

TEST_F(Templates, APriceButtonTurnsGreyAndInertWhenThePriceCannotBePaid) {
    auto root = Build(R"(<use template="price_button" id="buy" label="UI_probe" price="10"/>)");
    PriceButton::Set(*root, "buy", "1.2a", false, "Icon/icon_zuanshi");
    // The pointer is reused after the second Set below, which therefore has to update this same
    // button in place.
    auto* button = Find<engine::ui::Button>(*root, "buy");
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->interactable);
    EXPECT_EQ(button->GetNode().Get<engine::ui::Image>()->spriteName, PriceButton::kUnaffordable);
    // The inner parts take their names from the id: buy gives buy_price and buy_icon.
    EXPECT_EQ(Find<engine::ui::Text>(*root, "buy_price")->GetText(), "1.2a");
    EXPECT_EQ(Find<engine::ui::Image>(*root, "buy_icon")->spriteName, "Icon/icon_zuanshi");

    PriceButton::Set(*root, "buy", "9", true);
    EXPECT_TRUE(button->interactable);
    EXPECT_EQ(button->GetNode().Get<engine::ui::Image>()->spriteName, PriceButton::kAffordable);
    EXPECT_EQ(Find<engine::ui::Image>(*root, "buy_icon")->spriteName, "Icon/icon_zuanshi") << "an empty icon keeps it";

    // The flag alone marks the shortage: with false only the first amount is wrapped in red, and
    // the amount after the slash stays plain.
    EXPECT_EQ(PriceButton::CostText("3", "5", false), "<color=red>3</color>/5");
    EXPECT_EQ(PriceButton::CostText("5", "5", true), "5/5");
}

TEST_F(Templates, ARewardCellShowsCoinsCompactAndOtherAmountsAsCounts) {
    auto cell = layouts.Instantiate("reward_cell");
    ItemResourceData coins;
    coins.ItemType = 1, coins.Id = 1, coins.Number = engine::BigInt(12345), coins.Atlas = "Icon",
    coins.Icon = "icon_jinbi";
    RewardCell::Fill(*cell, coins);
    // 12345 is 12.345 thousands, shown with one decimal and the suffix a, behind an x.
    EXPECT_EQ(Find<engine::ui::Text>(*cell, "count")->GetText(), "x12.3a");
    // The sprite name is the atlas and the icon joined by a slash.
    EXPECT_EQ(Find<engine::ui::Image>(*cell, "icon")->spriteName, "Icon/icon_jinbi");

    ItemResourceData gems = coins;
    // The copy keeps ItemType 1, so the change of Id from 1 to 2 is what switches the suffix from
    // a to K: 1500 becomes 1.5K.
    gems.Id = 2, gems.Number = engine::BigInt(1500);
    EXPECT_EQ(RewardCell::AmountText(gems), "1.5K");
}

TEST_F(Templates, ACountdownShowsTheTimeLeftAndHidesWhenNoneIsLeft) {
    auto root = Build(R"(<use template="countdown" id="offer_time"/>)");
    // 3725 seconds are 1 * 3600 + 2 * 60 + 5, hence 01:02:05.
    Countdown::Set(*root, "offer_time", 3725);
    EXPECT_EQ(Find<engine::ui::Text>(*root, "offer_time_time")->GetText(), "01:02:05");
    EXPECT_TRUE(Find(*root, "offer_time")->ActiveSelf());
    Countdown::Set(*root, "offer_time", 0);
    // Hiding only switches the node off. It stays in the index, so Find still returns it.
    EXPECT_FALSE(Find(*root, "offer_time")->ActiveSelf());
}

TEST_F(Templates, ATabBarKeepsOneTabOn) {
    auto root = Build(R"(<use template="tab_bar">)"
                      R"(<use template="tab" name="tab_a" label="UI_a" icon="Icon/icon_shop" on="true"/>)"
                      R"(<use template="tab" name="tab_b" label="UI_b" icon="Icon/icon_pass"/></use>)");
    ASSERT_EQ(TabBar::Tabs(*root).size(), 2u);
    EXPECT_EQ(TabBar::Selected(*root), 0);
    // Selecting the second tab also has to switch off tab_a, which the layout started as on.
    TabBar::Select(*root, 1);
    EXPECT_EQ(TabBar::Selected(*root), 1);
    EXPECT_FALSE(Find<engine::ui::Toggle>(*root, "tab_a")->IsOn());
    TabBar::Select(*root, 7);  // out of range: nothing changes
    EXPECT_EQ(TabBar::Selected(*root), 1);
}

}  // namespace
