/*
 * Checks the number texts with tables of inputs and expected strings. Big integers are shortened
 * to a leading group, one digit and a letter unit, while ordinary counts go through three
 * formatters and one numeric reducer that share the K, M and B bands. Each failure message carries
 * the input, so a broken row can be found directly.
 */
#include "framework/IntStringUtility.h"

#include <gtest/gtest.h>

#include <string>

namespace Varnok {
namespace {

using engine::BigInt;

// A number of `digits` digits starting 1234567891234...
BigInt Digits(std::size_t digits) {
    // The digits cycle through 1 to 9 and never give 0, so there is no leading zero and the parsed
    // number has exactly the requested length.
    std::string text;
    for (std::size_t i = 0; i < digits; ++i) text += char('1' + i % 9);
    return *BigInt::Parse(text);
}

// The letters count without a zero digit: 26 is z, 27 is 1*26+1 and so aa, 52 is 1*26+26 and so
// az, and 702 is 26*26+26 and so zz.
TEST(IntStringUtilityTest, UnitLettersCountOnPastTwoLetters) {
    struct Case {
        std::size_t index;
        const char* unit;
    } cases[] = {{0, ""},    {1, "a"},   {26, "z"},  {27, "aa"},  {52, "az"},  {53, "ba"},
                 {54, "bb"}, {78, "bz"}, {79, "ca"}, {702, "zz"}, {703, "aaa"}};
    for (const Case& c : cases) EXPECT_EQ(IntStringUtility::UnitSymbol(c.index), c.unit) << c.index;
}

// The unit index is (digits - 1) / 3: 78 digits give 25 and y with three leading digits, 79 give
// 26 and z with one, and 2110 give 703 and aaa.
TEST(IntStringUtilityTest, BigIntegersGetALeadingGroupOneDigitAndAUnit) {
    struct Case {
        BigInt number;
        std::string text;
    } cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1.0a"},
        {1234, "1.2a"},
        {1999, "1.9a"},  // cut, never rounded
        {12345, "12.3a"},
        {123456, "123.4a"},
        {1234567, "1.2b"},
        {-123, "-123"},
        {-1234, "-1.2a"},
        {Digits(78), "123.4y"},
        {Digits(79), "1.2z"},
        {Digits(82), "1.2aa"},
        {Digits(157), "1.2az"},
        {Digits(159), "123.4az"},
        {Digits(160), "1.2ba"},
        {Digits(2110), "1.2aaa"},
    };
    for (const Case& c : cases) EXPECT_EQ(IntStringUtility::BigIntegerToString(c.number), c.text) << c.number;
    EXPECT_EQ(IntStringUtility::BigIntegerToString(std::string_view("1234")), "1.2a");
    EXPECT_EQ(IntStringUtility::BigIntegerToString(std::string_view("-5000")), "-5.0a");
}

// The first two texts round and drop trailing zeros, so 1999 gives 2K, while the whole text and
// the uniform number cut down to 1K and 1000. Negative numbers stay unshortened.
TEST(IntStringUtilityTest, CountsInBands) {
    struct Case {
        std::int64_t number;
        const char* twoDecimals;
        const char* oneDecimal;
        const char* whole;
        std::int64_t uniform;
    } cases[] = {
        {999, "999", "999", "999", 999},
        {1000, "1K", "1K", "1K", 1000},
        {1234, "1.23K", "1.2K", "1K", 1000},
        {1999, "2K", "2K", "1K", 1000},
        {999999, "1000K", "1000K", "999K", 999000},  // the band is chosen before rounding
        {1500000, "1.5M", "1.5M", "1M", 1000000},
        {2500000, "2.5M", "2.5M", "2M", 2000000},
        {2000000000, "2B", "2B", "2B", 2000000000},
        {3500000000, "3.5B", "3.5B", "3B", 3000000000},
        {-5000, "-5000", "-5000", "-5000", -5000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IntStringUtility::IntToString(c.number), c.twoDecimals) << c.number;
        EXPECT_EQ(IntStringUtility::IntToString2(c.number), c.oneDecimal) << c.number;
        EXPECT_EQ(IntStringUtility::IntToString3(c.number), c.whole) << c.number;
        EXPECT_EQ(IntStringUtility::longToUniform(c.number), c.uniform) << c.number;
    }
}

}  // namespace
}  // namespace Varnok
