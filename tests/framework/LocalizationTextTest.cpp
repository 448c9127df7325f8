/*
 * Checks the table that pairs each English font and material with its Chinese counterpart, and the
 * swapping of texts through it. A text's font and material names are joined into a key, the key
 * finds the group's pairs by language number, and the pair for the wanted language is written back
 * to the text. Single texts are tried first, then a whole node tree.
 */
#include "framework/LocalizationText.h"

#include <gtest/gtest.h>

#include "services/ServiceTestSupport.h"

using namespace Varnok;
using engine::Language;

namespace {

engine::ui::Text& Label(engine::Node& node, std::string font, std::string material) {
    auto& text = node.Add<engine::ui::Text>();
    text.SetFont(std::move(font)).SetMaterial(std::move(material));
    return text;
}

}  // namespace

// The list holds 27 groups twice: indexes 0 to 26 are English (language 10) and 27 to 53 Chinese
// (language 40). Entry i and entry i + 27 belong to the same group, i + 1, so index 16 is group
// 17.
TEST(LocalizationText, ListsEveryGroupOnceInEachLanguage) {
    const auto& list = LocalizationText::LocalFontList();
    ASSERT_EQ(list.size(), 54u);
    EXPECT_EQ(list[0].fontName, "Heavy-EN SDF");
    EXPECT_EQ(list[0].MaterialName, "Heavy-EN Atlas Material");
    EXPECT_EQ(list[16].MaterialName, "Heavy-EN_Outline_Black");
    EXPECT_EQ(list[16].Group, 17);
    EXPECT_EQ(list[26].MaterialName, "Heavy-EN_Outline_White");
    EXPECT_EQ(list[27].fontName, "Heavy-CN-Min SDF");
    EXPECT_EQ(list[27].MaterialName, "Heavy-CN-Min Atlas Material");
    EXPECT_EQ(list[53].MaterialName, "Heavy-CN-Min_Outline_White");
    for (std::size_t i = 0; i < 27; ++i) {
        EXPECT_EQ(list[i].Group, int(i) + 1);
        EXPECT_EQ(list[i + 27].Group, int(i) + 1);
        EXPECT_EQ(list[i].language, std::vector<int>{10});
        EXPECT_EQ(list[i + 27].language, std::vector<int>{40});
    }
    LocalizationText::SetLocalFontMap();
    const auto& map = LocalizationText::LocalFontMap();
    ASSERT_EQ(map.size(), 54u);
    const auto& english = map.at("Heavy-EN SDF-Heavy-EN_Outline_3C4AA5");
    // Both keys of a group lead to equal pairs, so a swap can start from either language and also
    // find its own language, which makes repeating it harmless.
    EXPECT_EQ(english, map.at("Heavy-CN-Min SDF-Heavy-CN-Min_Outline_3C4AA5"));
    EXPECT_EQ(english.at(40), (LocalizationText::FontPair{"Heavy-CN-Min SDF", "Heavy-CN-Min_Outline_3C4AA5"}));
    EXPECT_EQ(english.at(10), (LocalizationText::FontPair{"Heavy-EN SDF", "Heavy-EN_Outline_3C4AA5"}));
}

TEST(LocalizationText, SwapsToTheSameLookInTheCurrentLanguageAndBack) {
    engine::Node node("coin_tmp");
    // The " (Instance)" ending of a material name is left out of the key; with it the lookup would
    // miss the table.
    auto& text = Label(node, "Heavy-EN SDF", "Heavy-EN_Outline_White (Instance)");
    EXPECT_EQ(LocalizationText::FontKey(text), "Heavy-EN SDF-Heavy-EN_Outline_White");
    EXPECT_TRUE(LocalizationText::UpdateLocalTextUI(&text, Language::ChineseSimplified));
    EXPECT_EQ(text.FontKey(), "Heavy-CN-Min SDF");
    EXPECT_EQ(text.MaterialKey(), "Heavy-CN-Min_Outline_White");
    EXPECT_TRUE(LocalizationText::UpdateLocalTextUI(&text, Language::ChineseSimplified));  // idempotent
    EXPECT_EQ(text.FontKey(), "Heavy-CN-Min SDF");
    EXPECT_EQ(text.MaterialKey(), "Heavy-CN-Min_Outline_White");
    EXPECT_TRUE(LocalizationText::UpdateLocalText(&text, Language::English));
    EXPECT_EQ(text.FontKey(), "Heavy-EN SDF");
    EXPECT_EQ(text.MaterialKey(), "Heavy-EN_Outline_White");
}

TEST(LocalizationText, TextsOutsideThePairsAreReportedAndKeepTheirFont) {
    engine::Node node("title_tmp");
    auto& text = Label(node, "main", "white");
    Varnok::testing::LogCapture log;
    // The error counter is shared by the whole process, so the test compares against its value at
    // the start instead of expecting an absolute number.
    auto errors = engine::Log::ErrorCount();
    EXPECT_FALSE(LocalizationText::UpdateLocalTextUI(&text, Language::ChineseSimplified));
    EXPECT_FALSE(LocalizationText::UpdateLocalTextUI(nullptr, Language::English));
    const std::string& out = log.Stop();
    // One error for the unknown pair and one for the null text; both calls also return false.
    EXPECT_EQ(engine::Log::ErrorCount() - errors, 2u);
    EXPECT_NE(out.find("font key invalid. font_key:main-white"), std::string::npos) << out;
    EXPECT_EQ(text.FontKey(), "main");
    EXPECT_EQ(text.MaterialKey(), "white");
}

TEST(LocalizationText, ALanguageChangeReappliesEveryKnownTextOfATree) {
    engine::Node root("UIMainForm");
    auto& title = Label(root, "Heavy-EN SDF", "Heavy-EN Atlas Material");
    auto& panel = root.AddChild("panel");
    // The panel is inactive to show that the walk reaches hidden nodes as well; otherwise they
    // would appear in the old language when opened later.
    panel.SetActive(false);
    auto& price = Label(panel.AddChild("price_tmp"), "Heavy-EN SDF", "Heavy-EN_Outline_008f17");
    auto& other = Label(panel.AddChild("debug_tmp"), "main", "white");
    auto errors = engine::Log::ErrorCount();
    LocalizationText::UpdateTree(root, Language::ChineseSimplified);
    // Unlike a direct call, the tree walk passes over a text outside the table without logging an
    // error, and leaves its font alone.
    EXPECT_EQ(engine::Log::ErrorCount(), errors);
    EXPECT_EQ(title.FontKey(), "Heavy-CN-Min SDF");
    EXPECT_EQ(title.MaterialKey(), "Heavy-CN-Min Atlas Material");
    EXPECT_EQ(price.FontKey(), "Heavy-CN-Min SDF");
    EXPECT_EQ(price.MaterialKey(), "Heavy-CN-Min_Outline_008f17");
    EXPECT_EQ(other.FontKey(), "main");
    LocalizationText::UpdateTree(root, Language::English);
    EXPECT_EQ(price.MaterialKey(), "Heavy-EN_Outline_008f17");
}
