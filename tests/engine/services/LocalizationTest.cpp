/*
 * Checks two sources of translated text. Dictionary keeps the strings of one language out of JSON
 * blocks and stops with an error text on bad input. TextTable reads tab-separated rows of id, key,
 * English and Chinese, can switch language afterwards, and collects faulty rows for Check()
 * instead of failing. In both, looking up an unknown key gives the key itself.
 */
#include "engine/services/Localization.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "TestPaths.h"
#include "engine/core/Files.h"

using namespace engine;

TEST(Dictionary, TakesOnlyTheCurrentLanguage) {
    const std::string data = R"([
        {"language": "English", "dic": {"UpdateResource.Tips": "{0}/{1} files", "Hello": "Hello"}},
        {"language": "ChineseSimplified", "dic": {"Hello": "\u4f60\u597d", "Only.Chinese": "x"}},
        {"language": "English", "dic": {"Bye": "Bye"}}
    ])";
    Dictionary english(Language::English);
    std::string error;
    ASSERT_TRUE(english.ParseData(data, error)) << error;
    // Two strings from the first block and one from the third: blocks of the same language add up,
    // and the Chinese one is skipped.
    EXPECT_EQ(english.Count(), 3u);
    EXPECT_EQ(english.Get("Hello"), "Hello");
    EXPECT_EQ(english.Get("Bye"), "Bye");
    EXPECT_EQ(english.Get("Only.Chinese"), "Only.Chinese");  // a missing key reads as itself

    Dictionary chinese(Language::ChineseSimplified);
    ASSERT_TRUE(chinese.ParseData(data, error));
    EXPECT_EQ(chinese.Get("Hello"), "\u4f60\u597d");
    EXPECT_EQ(chinese.Count(), 2u);
}

TEST(Dictionary, FailuresUseTheirTexts) {
    Dictionary dictionary;
    std::string error;
    EXPECT_FALSE(dictionary.ParseData(
        R"([{"language": "English", "dic": {"A": "1", "B": "2"}}, {"language": "English", "dic": {"B": "3", "C": "4"}}])",
        error));
    // Parsing stops at the repeated B. What came before it stays, so B still reads "2", and C
    // after it is not added.
    EXPECT_EQ(error, "Can not add raw string with key 'B' which may be invalid or duplicate.");
    EXPECT_EQ(dictionary.Get("B"), "2");
    EXPECT_FALSE(dictionary.Has("C"));

    EXPECT_FALSE(dictionary.ParseData("[{\"language\": ", error));
    // The middle of the message is the JSON parser's own wording, so just the frame around it is
    // checked.
    EXPECT_TRUE(error.starts_with("Can not parse dictionary data with exception '")) << error;
    EXPECT_TRUE(error.ends_with("'.")) << error;
}

TEST(TextTable, GivesTheCurrentLanguageAndFormats) {
    TextTable texts(Language::English);
    // The sample mixes in a heading that starts with "#", a blank line and a Windows line ending,
    // none of which may count as a problem.
    texts.Parse(
        "# id\tkey\tEnglish\tChinese\n"
        "1\tUI_coins\t{0} coins\t{0}\u91d1\u5e01\r\n"
        "\n"
        "2\tUI_order\tOrder {1} of {0}\t\u7b2c{1}/{0}\u5355\n",
        "shop.txt");
    EXPECT_TRUE(texts.Check().empty());
    EXPECT_EQ(texts.Text("UI_coins"), "{0} coins");
    EXPECT_EQ(texts.Format("UI_coins", 25), "25 coins");
    // Placeholders go by number and not by position: {1} takes "b" and {0} takes 3.
    EXPECT_EQ(texts.Format("UI_order", 3, std::string("b")), "Order b of 3");
    EXPECT_EQ(texts.Text("UI_none"), "UI_none");
    texts.SetLanguage(Language::ChineseSimplified);
    EXPECT_EQ(texts.Format("UI_order", 3, 2.5), "\u7b2c2.5/3\u5355");
    // Too few arguments: the text is shown as it stands rather than throwing.
    EXPECT_EQ(texts.Format("UI_order", 3), "\u7b2c{1}/{0}\u5355");
}

TEST(TextTable, ReportsMissingTextsAndDifferentPlaceholders) {
    TextTable texts;
    // Row 3 has no fourth cell at all, while row 8 ends in a tab and so has an empty one; they
    // give different messages. Row 7 is correct, since {{0}} is an escaped brace pair and both
    // languages then use just {0}.
    texts.Parse(
        "1\tA\tone\t\u4e00\n"
        "2\tB\t\t\u4e8c\n"
        "3\tC\tthree\n"
        "4\tD\t{0} and {1}\t{0}\n"
        "x\tE\te\te\n"
        "6\tA\tagain\t\u518d\n"
        "7\tF\t{{0}} {0}\t{0}\n"
        "8\tG\tg {1}\t\n",
        "feature.txt");
    std::vector<std::string> found;
    for (auto& p : texts.Check()) found.push_back(p.file + ":" + std::to_string(p.line) + ": " + p.message);
    const std::vector<std::string> expected = {
        "feature.txt:2: Text 'B' has no English.",
        "feature.txt:3: A text row has id, key, English and Chinese; this one has 3 cells.",
        "feature.txt:4: Text 'D' has other placeholders in English than in Chinese.",
        "feature.txt:5: The id 'x' is not an int.",
        "feature.txt:6: Text 'A' is defined twice.",
        "feature.txt:8: Text 'G' has no Chinese.",
    };
    EXPECT_EQ(found, expected);
    // The second definition in row 6 is reported but does not replace the first.
    EXPECT_EQ(texts.Text("A"), "one");
    // The numbers come back sorted and without repeats. A format such as {2:d} counts as 2, and
    // the escaped {{9}} does not count.
    EXPECT_EQ(TextTable::Placeholders("{2} {0} {2:d} {{9}}"), (std::vector<int>{0, 2}));
}

TEST(TextTable, ReadsEveryFileOfAFolder) {
    namespace fs = std::filesystem;
    // The process id keeps test runs that go on at the same time out of each other's folder.
    fs::path folder = varnok::test::BinaryDir() / "test-texts" / std::to_string(::getpid());
    fs::remove_all(folder);
    fs::create_directories(folder);
    Files::WriteAtomic(folder / "b_shop.tsv", "1\tShop\tShop\t\u5546\u5e97\n");
    // The {0} is missing from the Chinese text, which makes the single problem expected below.
    Files::WriteAtomic(folder / "a_main.tsv", "1\tMain\tMain {0}\t\u4e3b\n");
    // Must be skipped because of its extension: read as a table, its one cell would be reported as
    // a second problem.
    Files::WriteAtomic(folder / "notes.md", "not a text table");
    TextTable texts(Language::ChineseSimplified);
    texts.ParseFolder(folder);
    EXPECT_EQ(texts.Count(), 2u);
    EXPECT_EQ(texts.Text("Shop"), "\u5546\u5e97");
    ASSERT_EQ(texts.Check().size(), 1u);
    EXPECT_EQ(texts.Check()[0].file, "a_main.tsv");
    fs::remove_all(folder);
}
