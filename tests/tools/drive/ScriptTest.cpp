/*
 * Feeds script texts to ParseScript and checks the commands that come back, or the error with its
 * line. The parser checks names, quotes and argument counts; a number is read later, by NumberArg.
 */
#include "Script.h"

#include <gtest/gtest.h>

using drive::ParseScript;

TEST(DriverScript, ParsesCommandsQuotesAndComments) {
    std::string error;
    auto script = ParseScript("# warm up\nwait 2.5\n\ntap \"close btn\"\r\ndrag 1 2 3 4\n", error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->size(), 3u);
    EXPECT_EQ((*script)[0].name, "wait");
    EXPECT_EQ(drive::NumberArg((*script)[0], 0), 2.5);
    EXPECT_EQ((*script)[1].args, std::vector<std::string>{"close btn"});
    EXPECT_EQ((*script)[2].line, 5);
}

TEST(DriverScript, RejectsWithTheLineAndReason) {
    struct Case {
        const char* source;
        const char* error;
    };
    for (const Case& c : {Case{"wait 1\nfly away\n", "line 2: unknown command 'fly'"},
                          Case{"drag 1 2\n", "line 1: 'drag' takes 4 to 4 arguments, not 2"},
                          Case{"tap \"open\n", "line 1: unclosed quote"}}) {
        std::string error;
        EXPECT_FALSE(ParseScript(c.source, error)) << c.source;
        EXPECT_EQ(error, c.error);
    }
    std::string error;
    // One argument is the right count, so parsing succeeds; the word fails only when it is read as
    // a number.
    auto script = ParseScript("wait soon\n", error);
    ASSERT_TRUE(script);
    EXPECT_THROW(drive::NumberArg((*script)[0], 0), std::runtime_error);
}
