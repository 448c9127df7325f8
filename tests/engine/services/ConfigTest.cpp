/*
 * Feeds literal tab-separated text to ConfigComponent::Parse and checks what the getters, the
 * entry count and the error texts show afterwards. The key is the second cell of a line and the
 * value the fourth. Each test, and each case of a bad line, starts with a new component, so no
 * entries carry over.
 */
#include "engine/services/Config.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Turns a thrown std::exception into its message so that lookup errors compare as plain text. A
// call that throws nothing gives "no error", which matches none of the expected texts.
std::string ErrorOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "no error";
}

}  // namespace

TEST(ConfigComponent, ValuesKeepAllTheirForms) {
    ConfigComponent config;
    std::string error;
    // The lines end in \n, \r\n, a lone \r or nothing at all; the comment and the blank line add
    // no entry, which leaves six.
    ASSERT_TRUE(
        config.Parse("# designer\tkey\tnote\tvalue\n"
                     "\tThree\tn\t3\r\n"
                     "\r\n"
                     "a\tHalf\t\t2.5\r"
                     "a\tEmpty\t\t\n"
                     "a\tSpaced\t\t7 \n"
                     "a\tFlag\t\ttRUE\n"
                     "a\tNegative\t\t-12",
                     error))
        << error;
    EXPECT_EQ(config.Count(), 6u);
    struct Case {
        const char* key;
        int i;
        float f;
        const char* text;
        bool b;
    };
    // The whole value must form the number: 2.5 gives the int 0 and is not cut to 2. The string
    // form keeps the trailing space of "7 " that the number forms ignore.
    const Case cases[] = {
        {"Three", 3, 3.0f, "3", false},   {"Half", 0, 2.5f, "2.5", false}, {"Empty", 0, 0.0f, "", false},
        {"Spaced", 7, 7.0f, "7 ", false}, {"Flag", 0, 0.0f, "tRUE", true}, {"Negative", -12, -12.0f, "-12", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(config.GetInt(c.key), c.i) << c.key;
        EXPECT_EQ(config.GetFloat(c.key), c.f) << c.key;
        EXPECT_EQ(config.GetString(c.key), c.text) << c.key;
        EXPECT_EQ(config.GetBool(c.key), c.b) << c.key;
    }
    EXPECT_EQ(config.GetInt("Empty", 9), 0);  // present, even as 0, beats the default
    EXPECT_EQ(config.GetInt("Absent", 9), 9);
    EXPECT_EQ(config.GetFloat("Absent", 1.5f), 1.5f);
    EXPECT_EQ(config.GetString("Absent", "d"), "d");
}

TEST(ConfigComponent, LookupErrorsUseTheirTexts) {
    ConfigComponent config;
    EXPECT_EQ(ErrorOf([&] { config.GetInt("Missing"); }), "Config name 'Missing' is not exist.");
    EXPECT_EQ(ErrorOf([&] { config.GetFloat("Missing"); }), "Config name 'Missing' is not exist.");
    EXPECT_EQ(ErrorOf([&] { config.GetString("Missing"); }), "Config name 'Missing' is not exist.");
    EXPECT_EQ(ErrorOf([&] { config.GetInt("", 1); }), "Config name is invalid.");
    EXPECT_EQ(ErrorOf([&] { config.GetString(""); }), "Config name is invalid.");
}

TEST(ConfigComponent, BadLinesStopTheRead) {
    struct Case {
        const char* text;
        const char* error;
        std::size_t kept;
    };
    // Entries read before the bad line stay. In the third case One is kept, the second One stops
    // the read and Three is not reached, so the count is 1. Three cells and five cells are both
    // refused.
    const Case cases[] = {
        {"a\tOne\t\t1\na\tTwo\t2\n", "Can not parse config line string 'a\tTwo\t2' which column count is invalid.", 1},
        {"a\tOne\t\t1\t\n", "Can not parse config line string 'a\tOne\t\t1\t' which column count is invalid.", 0},
        {"a\tOne\t\t1\na\tOne\t\t2\na\tThree\t\t3\n",
         "Can not add config with config name 'One' which may be invalid or duplicate.", 1},
        {"a\t\t\t1\n", "Can not parse config string with exception 'Config name is invalid.'.", 0},
    };
    for (const auto& c : cases) {
        ConfigComponent config;
        std::string error;
        EXPECT_FALSE(config.Parse(c.text, error));
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(config.Count(), c.kept);
    }
}
