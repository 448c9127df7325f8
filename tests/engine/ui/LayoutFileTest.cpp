/*
 * Builds node trees from XML form and template strings, then checks the names, components, sizes
 * and error messages that come out. A fixture supplies the sprite and text lookups from memory and
 * loads two common templates, so a test can refer to popup and switch_row straight away. Built
 * nodes are found through the NameIndex on the root. Where laid-out sizes matter, the form is
 * first handed to a UiScreen and RebuildLayout is run before anything is read. The fixture owns
 * the sprites its lookup hands out as pointers, so it is declared before the forms built from it.
 */
#include "engine/ui/LayoutFile.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/NameIndex.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiTestKit.h"

namespace engine::ui {
namespace {

// A param without a default must be given by the use, as title and label are; icon may be left out
// and then becomes Icon/none. The children of a use land where the slot element stands. The four
// inset numbers start with the top, so "100 0 0 0" leaves 100 free above the content node, and
// that 100 returns in the row position checked below.
const char* kPopup = R"(<templates>
  <template name="popup">
    <param name="title"/>
    <image name="panel" sprite="Common/panel" anchor="center" size="600 400">
      <image name="title_bg" sprite="Common/ribbon" anchor="top" size="440 90" pos="0 40">
        <text name="title_text" key="${title}" font-size="46" material="white" align="center" valign="middle"/>
      </image>
      <button name="close_btn" sprite="Common/close" anchor="top-right" size="64 64"/>
      <node name="content" inset="100 0 0 0">
        <slot/>
      </node>
    </image>
  </template>
  <template name="switch_row">
    <param name="label"/>
    <param name="icon" default="Icon/none"/>
    <row name="row" pref-size="-1 100" gap="12" align="left">
      <image name="icon" sprite="${icon}" pref-size="88 88"/>
      <text name="label" key="${label}" pref-size="300 60"/>
      <toggle name="switch" sprite="Common/switch" pref-size="120 60"/>
    </row>
  </template>
</templates>)";

// On a use, title, label and icon fill the template's parameters, while name and size go to the
// template's outermost node. The second row names a text key and a sprite that the fixture doesn't
// have, so this one form covers both the resolved and the unresolved path.
const char* kForm = R"(<form name="UISettingForm">
  <use template="popup" title="UI_setting_title" size="620 560">
    <column gap="24" padding="40">
      <use template="switch_row" name="music" label="UI_setting_music" icon="Icon/music"/>
      <use template="switch_row" name="sound" label="UI_setting_sound" icon="Icon/sound"/>
    </column>
  </use>
</form>)";

// The sprites stand before the library, so they are built first and destroyed last, and the lookup
// can always reach them. The lookup captures this, which ties it to the fixture's address: a
// copied or moved Library would still search the old one's map.
struct Library {
    std::map<std::string, Sprite> sprites;
    LayoutLibrary library;
    Library()
        : library({[this](std::string_view name) -> const Sprite* {
                       // Pointers into a std::map stay valid when more entries are added, so a
                       // sprite handed out here isn't disturbed by later inserts. Using find
                       // rather than operator[] keeps an unknown name from creating an empty
                       // sprite.
                       auto it = sprites.find(std::string(name));
                       return it == sprites.end() ? nullptr : &it->second;
                   },
                   [](std::string_view key) -> std::string {
                       // Other keys, UI_setting_sound among them, give an empty string, and the
                       // test below then expects the key itself as the shown text.
                       if (key == "UI_setting_title") return "Settings";
                       if (key == "UI_setting_music") return "Music";
                       return {};
                   }}) {
        // Icon/sound is left out of this list, so the lookup returns null for it and the second
        // row's image ends up without a sprite.
        for (const char* name : {"Common/panel", "Common/ribbon", "Common/close", "Common/switch", "Icon/music"}) {
            Sprite& sprite = sprites[name];
            sprite.name = name;
            sprite.texture = 7;
            sprite.region = {0, 0, 64, 64};
            sprite.textureSize = {256, 256};
            sprite.size = {64, 64};
        }
        // This is the one sprite with slice borders. The template names no image type, yet the
        // first test expects the panel to be Sliced.
        sprites["Common/panel"].slice = {40, 40, 40, 40};
        library.AddTemplates(kPopup, "common.xml");
    }
};

TEST(LayoutFile, BuildsAFormFromTemplatesWithParametersAndASlot) {
    Library lib;
    std::unique_ptr<Node> form = lib.library.Build(kForm, "UISettingForm.xml");
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->Name(), "UISettingForm");
    auto* index = form->Get<NameIndex>();
    ASSERT_NE(index, nullptr);

    Node* panel = index->Find("panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(Rt(*panel).SizeDelta(), (Vec2{620, 560}));  // the use's size wins over the template's
    EXPECT_EQ(panel->Get<Image>()->type, Image::Type::Sliced);
    EXPECT_EQ(index->Find<Text>("title_text")->GetText(), "Settings");
    EXPECT_EQ(index->Find<Text>("title_text")->MaterialKey(), "white");
    EXPECT_NE(index->Find<Button>("close_btn"), nullptr);

    // The rows went into the content slot, in order, named by their uses.
    Node* content = index->Find("content");
    ASSERT_EQ(content->ChildCount(), 1u);
    // The reference stays usable after the form is moved onto the canvas below, because the move
    // passes on ownership of the nodes and not the nodes themselves.
    Node& column = content->Child(0);
    ASSERT_EQ(column.ChildCount(), 2u);
    EXPECT_EQ(column.Child(0).Name(), "music");
    EXPECT_EQ(column.Child(1).Name(), "sound");
    // Names inside both rows repeat: the first wins.
    EXPECT_EQ(index->Find("label")->Parent(), &column.Child(0));
    EXPECT_EQ(column.Child(0).Find("label")->Get<Text>()->GetText(), "Music");
    EXPECT_EQ(column.Child(0).Find("icon")->Get<Image>()->sprite->name, "Icon/music");
    // A key without a text stays as it is, marked for the audit; a sprite without a match too.
    Text* sound = column.Child(1).Find("label")->Get<Text>();
    EXPECT_EQ(sound->GetText(), "UI_setting_sound");
    EXPECT_EQ(sound->key, "UI_setting_sound");
    EXPECT_EQ(column.Child(1).Find("icon")->Get<Image>()->sprite, nullptr);
    EXPECT_EQ(column.Child(1).Find("icon")->Get<Image>()->spriteName, "Icon/sound");

    // Placed on a canvas, the column lays the rows out inside the panel.
    test::UiScreen s;
    Node& placed = s.root.AddChild(std::move(form));
    RebuildLayout(s.root);
    Rect panelRect = Rt(*placed.Get<NameIndex>()->Find("panel")).CanvasRect();
    // The panel is centred on a 750 x 1560 canvas: x = (750 - 620) / 2 = 65 and y = (1560 - 560) /
    // 2 = 500, which puts its top at 1060.
    EXPECT_EQ(panelRect, (Rect{65, 500, 620, 560}));
    Rect row = Rt(column.Child(0)).CanvasRect();
    // Counted down from the panel's top at 1060: the content inset of 100, the column padding of
    // 40 and the row's own height of 100 give y = 820. The padding on both sides leaves a width of
    // 540.
    EXPECT_EQ(row, (Rect{65 + 40, 1060 - 100 - 40 - 100, 620 - 80, 100}));
    // The canvas has y up, so the next row's top lies one gap of 24 below the first row's bottom
    // edge, at 820 - 24 = 796.
    EXPECT_EQ(Rt(column.Child(1)).CanvasRect().Top(), row.y - 24);
}

TEST(LayoutFile, ErrorsNameTheFileAndLine) {
    struct Case {
        const char* xml;
        const char* message;
    };
    const Case cases[] = {
        {"<form name=\"f\">\n  <node>\n    <widget/>\n  </node>\n</form>", "bad.xml:3: unknown element <widget>"},
        {"<form name=\"f\">\n\n  <text colour=\"#FFFFFF\"/>\n</form>", "bad.xml:3: unknown attribute colour on <text>"},
        {"<form name=\"f\">\n  <use template=\"nothing\"/>\n</form>", "bad.xml:2: no template \"nothing\""},
        {"<form name=\"f\">\n  <use template=\"switch_row\" label=\"a\" colour=\"b\"/>\n</form>",
         "bad.xml:2: template \"switch_row\" has no parameter colour"},
        {"<form name=\"f\">\n  <use template=\"switch_row\"/>\n</form>",
         "bad.xml:2: template \"switch_row\" needs parameter label"},
        {"<form name=\"f\">\n  <image anchor=\"1 2 3\"/>\n</form>",
         "bad.xml:2: attribute anchor=\"1 2 3\" wants 2 or 4 numbers"},
        {"<form name=\"f\">\n  <text align=\"middle\"/>\n</form>",
         "bad.xml:2: attribute align=\"middle\" wants one of"},
        {"<form name=\"f\">\n  <node>\n</form>", "bad.xml:3: "},
        {"<screen/>", "bad.xml:1: unknown element <screen>"},
    };
    Library lib;
    for (const Case& c : cases) {
        try {
            lib.library.Build(c.xml, "bad.xml");
            // Reached only when Build returns normally; without it a case that raises no error
            // would pass unnoticed.
            ADD_FAILURE() << "no error for " << c.xml;
        } catch (const LayoutError& e) {
            // Searching backwards from position 0 can match only at the very start, so this is a
            // "starts with" test. It returns 0 on a match and npos otherwise.
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
        }
    }
    // An error inside a template names the template's file.
    lib.library.AddTemplates("<template name=\"broken\">\n  <row>\n    <spacer/>\n  </row>\n</template>", "broken.xml");
    try {
        lib.library.Build("<form name=\"f\"><use template=\"broken\"/></form>", "f.xml");
        ADD_FAILURE();
    } catch (const LayoutError& e) {
        EXPECT_STREQ(e.what(), "broken.xml:3: unknown element <spacer>");
    }
}

TEST(LayoutFile, TogglesJoinTheirGroupAndListsTakeACellTemplate) {
    Library lib;
    lib.library.AddTemplates(
        R"(<template name="shop_cell"><image name="cell_bg" sprite="Common/panel"><text name="price" value="10"/></image></template>)",
        "cells.xml");
    auto form = lib.library.Build(R"(<form name="f">
      <toggles name="tabs">
        <row>
          <toggle name="tab_a" on="true"><image name="on_a" sprite="Common/switch"/></toggle>
          <toggle name="tab_b" check="on_b"><image name="on_b" sprite="Common/switch"/></toggle>
        </row>
      </toggles>
      <list name="goods" cell="shop_cell" cell-size="0 120" gap="0 8" anchor="stretch"/>
      <node name="layer" canvas="5" anchor="top" size="100 50"/>
    </form>)",
                                  "f.xml");
    auto* index = form->Get<NameIndex>();
    auto* group = index->Find<ToggleGroup>("tabs");
    ASSERT_NE(group, nullptr);
    // The toggles sit inside a row and not directly under the group's node, so joining has to work
    // through nodes in between.
    EXPECT_EQ(group->Toggles().size(), 2u);
    EXPECT_EQ(group->ActiveToggle(), index->Find<Toggle>("tab_a"));
    EXPECT_FALSE(index->Find("on_b")->ActiveSelf());
    // Switching tab_b on has two effects: its check node on_b becomes active, and the group
    // switches tab_a off, since both belong to tabs.
    index->Find<Toggle>("tab_b")->SetIsOn(true);
    EXPECT_TRUE(index->Find("on_b")->ActiveSelf());
    EXPECT_FALSE(index->Find<Toggle>("tab_a")->IsOn());
    auto* list = index->Find<ListView>("goods");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->cellSize, (Vec2{0, 120}));
    auto* layer = index->Find<Canvas>("layer");
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->sortingOrder, 5);
    // The anchor word "top" becomes the point halfway across the parent's upper edge, (0.5, 1)
    // with y up.
    EXPECT_EQ(Rt(layer->GetNode()).AnchorMin(), (Vec2{0.5f, 1}));
    EXPECT_EQ(Rt(layer->GetNode()).SizeDelta(), (Vec2{100, 50}));
}

TEST(LayoutFile, BuildsScrollsSlidersAndInputs) {
    Library lib;
    auto form = lib.library.Build(R"(<form name="f">
      <scroll name="rules" anchor="center" size="400 300" gap="10" padding="5">
        <node pref-size="-1 200"/><node pref-size="-1 200"/>
      </scroll>
      <slider name="volume" anchor="bottom" size="400 40" max="10" value="5" fill-node="bar">
        <node name="bar" anchor="left-stretch"/>
      </slider>
      <input name="nick" anchor="top" size="300 80" max-length="8">
        <text name="text"/><text name="placeholder" value="Name"/><image name="caret" size="3 40"/>
      </input>
    </form>)",
                                  "f.xml");
    test::UiScreen s;
    Node& placed = s.root.AddChild(std::move(form));
    // The content height and width read below are results of layout, so the form must be on a
    // canvas and rebuilt first.
    RebuildLayout(s.root);
    auto* index = placed.Get<NameIndex>();
    auto* scroll = index->Find<ScrollView>("rules");
    ASSERT_NE(scroll, nullptr);
    ASSERT_NE(scroll->content.Get(), nullptr);
    EXPECT_NE(index->Find<RectMask>("rules"), nullptr);
    // Padding, two children of 200 with one gap between them, and padding again make 420, more
    // than the 300 of the scroll's own height. The width stays at the full 400, as the children's
    // -1 asks for none.
    EXPECT_FLOAT_EQ(Rt(*scroll->content).Size().y, 5 + 200 + 10 + 200 + 5);
    EXPECT_FLOAT_EQ(Rt(*scroll->content).Size().x, 400);
    auto* slider = index->Find<Slider>("volume");
    EXPECT_FLOAT_EQ(slider->Value(), 5);
    // The slider moves the right anchor of its fill node: a value of 5 with a maximum of 10 puts
    // it at half the width.
    EXPECT_FLOAT_EQ(Rt(*index->Find("bar")).AnchorMax().x, 0.5f);
    // A slider without art of its own still takes taps.
    EXPECT_NE(index->Find<HitArea>("volume"), nullptr);
    auto* input = index->Find<TextInput>("nick");
    EXPECT_EQ(input->maxLength, 8u);
    // The input finds its parts by the names of its child nodes, so renaming text or placeholder
    // in the XML would break the link.
    EXPECT_EQ(input->text.Get(), index->Find<Text>("text"));
    EXPECT_EQ(input->placeholder.Get(), index->Find("placeholder"));
    EXPECT_FALSE(index->Find("caret")->ActiveSelf());
}

TEST(LayoutFile, InstantiatesATemplateOnItsOwn) {
    Library lib;
    lib.library.AddTemplates(R"(<template name="badge"><image name="badge_bg" sprite="Common/close"/></template>)",
                             "b.xml");
    auto badge = lib.library.Instantiate("badge");
    ASSERT_NE(badge, nullptr);
    // The template's outermost element becomes the root and keeps its own name; the template's
    // name badge isn't used for the node.
    EXPECT_EQ(badge->Name(), "badge_bg");
    EXPECT_NE(badge->Get<NameIndex>(), nullptr);
    EXPECT_THROW(lib.library.Instantiate("popup"), LayoutError);  // its title is required
    EXPECT_THROW(lib.library.Instantiate("missing"), LayoutError);
}

}  // namespace
}  // namespace engine::ui
