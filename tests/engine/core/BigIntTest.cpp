/*
 * Tests an integer of unlimited size against built-in arithmetic where that suffices, and against
 * decimal text beyond it. Parse and ToString are the way in and out for huge values, so the later
 * tests rest on them. Much of the rest sits at edges: the limits of int64, rounding ties of float
 * and double, and signs.
 */
#include "engine/core/BigInt.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <unordered_set>

using namespace engine;

namespace {

// EXPECT_TRUE reports a bad literal without stopping, and the zero returned then lets the calling
// test carry on.
BigInt Big(const char* text) {
    auto value = BigInt::Parse(text);
    EXPECT_TRUE(value) << text;
    return value.value_or(BigInt());
}

constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

}  // namespace

TEST(BigInt, ParseAndPrint) {
    struct Case {
        const char* text;
        const char* printed;  // null when the text must be rejected
    };
    // Signs and leading zeros are accepted but not kept: "-0" prints as "0", so there is no
    // negative zero. Spaces, a lone sign, fractions and hex prefixes are rejected whole, not read
    // up to the first bad character.
    const Case cases[] = {
        {"0", "0"},
        {"-0", "0"},
        {"+17", "17"},
        {"0007", "7"},
        {"-42", "-42"},
        {"9223372036854775808", "9223372036854775808"},
        {"-123456789012345678901234567890123456789", "-123456789012345678901234567890123456789"},
        {"", nullptr},
        {"-", nullptr},
        {"+", nullptr},
        {" 1", nullptr},
        {"1 2", nullptr},
        {"12a", nullptr},
        {"1.5", nullptr},
        {"--1", nullptr},
        {"0x10", nullptr},
    };
    for (const Case& c : cases) {
        auto value = BigInt::Parse(c.text);
        if (!c.printed) {
            EXPECT_FALSE(value) << '"' << c.text << '"';
        } else {
            ASSERT_TRUE(value) << c.text;
            EXPECT_EQ(value->ToString(), c.printed);
        }
    }
    // Parse reads only the view it is given, not up to a terminator.
    std::string_view part = std::string_view("12345").substr(0, 3);
    // Reading on past the view would give 12345.
    EXPECT_EQ(BigInt::Parse(part)->ToString(), "123");
}

TEST(BigInt, ArithmeticTruncatesLikeBuiltInIntegers) {
    struct Case {
        std::int64_t a, b;
    };
    // The built-in operators supply the expected results: -7 / 2 is -3 with remainder -1, the
    // remainder taking the sign of the dividend.
    const Case cases[] = {{7, 2}, {-7, 2}, {7, -2}, {-7, -2}, {0, 5}, {kMax, 3}, {kMin + 1, -7}, {1, kMax}};
    for (const Case& c : cases) {
        BigInt a = c.a, b = c.b;
        EXPECT_EQ(a / b, c.a / c.b) << c.a << " / " << c.b;
        EXPECT_EQ(a % b, c.a % c.b) << c.a << " % " << c.b;
        // The int64 operand goes in directly here, on the right and then on the left, to cover the
        // mixed forms too.
        EXPECT_EQ(a / c.b, c.a / c.b);
        EXPECT_EQ(c.a % b, c.a % c.b);
    }
    EXPECT_THROW(BigInt(5) / BigInt(0), std::domain_error);
    EXPECT_THROW(BigInt(5) % 0, std::domain_error);
}

TEST(BigInt, HugeValues) {
    struct Case {
        const char* a;
        char op;
        const char* b;
        const char* expected;
    };
    // The expected values can be checked by hand: (n + 1)(n - 1) = n^2 - 1 gives a row of nines
    // for a power of ten, and dividing by 10^21 splits off the last 21 digits. The remainder loses
    // its leading zero in print.
    const Case cases[] = {
        {"99999999999999999999999999999999", '+', "1", "100000000000000000000000000000000"},
        {"-100000000000000000000000000000000", '+', "1", "-99999999999999999999999999999999"},
        {"10000000000000000000000000000000000000001", '-', "10000000000000000000000000000000000000002", "-1"},
        {"10000000000000000000000000000000000000001", '*', "9999999999999999999999999999999999999999",
         "99999999999999999999999999999999999999999999999999999999999999999999999999999999"},
        {"-123456789012345678901234567890", '*', "-1000000000000000000000",
         "123456789012345678901234567890"
         "000000000000000000000"},
        {"-123456789012345678901234567890", '/', "1000000000000000000000", "-123456789"},
        {"-123456789012345678901234567890", '%', "1000000000000000000000", "-12345678901234567890"},
        {"123456789012345678901234567890", '/', "-123456789012345678901234567891", "0"},
    };
    for (const Case& c : cases) {
        BigInt a = Big(c.a), b = Big(c.b), r;
        switch (c.op) {
            case '+':
                r = a + b;
                break;
            case '-':
                r = a - b;
                break;
            case '*':
                r = a * b;
                break;
            case '/':
                r = a / b;
                break;
            default:
                r = a % b;
                break;
        }
        EXPECT_EQ(r.ToString(), c.expected) << c.a << ' ' << c.op << ' ' << c.b;
        // Compares values and not text, so a result must equal the same number built by Parse,
        // whatever operation made it.
        EXPECT_EQ(Big(c.expected), r) << "parse and print agree";
    }
    std::string many(5000, '7');
    EXPECT_EQ(Big(many.c_str()).ToString(), many);
    EXPECT_EQ(Big(many.c_str()).DigitCount(), 5000u);
}

TEST(BigInt, MixedOperationsDoNotOverflowAtTheInt64Edges) {
    BigInt max = kMax, min = kMin;
    EXPECT_EQ((max + 1).ToString(), "9223372036854775808");
    EXPECT_EQ((min - 1).ToString(), "-9223372036854775809");
    EXPECT_EQ((min + kMin).ToString(), "-18446744073709551616");
    // The negative of kMin does not fit in int64, so this subtraction cannot be done by negating
    // the operand first.
    EXPECT_EQ((BigInt(0) - kMin).ToString(), "9223372036854775808");
    EXPECT_EQ((max * kMin).ToString(), "-85070591730234615856620279821087277056");
    EXPECT_EQ((-min).ToString(), "9223372036854775808");
    EXPECT_EQ(min.Abs().ToString(), "9223372036854775808");
    // The one int64 quotient that overflows: -2^63 / -1 is 2^63, one above kMax.
    EXPECT_EQ((kMin / BigInt(-1)).ToString(), "9223372036854775808");
    EXPECT_EQ((5 - BigInt(8)), -3);
    EXPECT_EQ(BigInt::FromUint64(std::numeric_limits<std::uint64_t>::max()).ToString(), "18446744073709551615");

    BigInt x = 10;
    x += kMin;
    x -= 3;
    x *= -2;
    // 10 - 2^63 - 3 = 7 - 2^63, and times -2 that is 2^64 - 14.
    EXPECT_EQ(x.ToString(), "18446744073709551602");
}

TEST(BigInt, ComparisonsAndInt64Conversion) {
    BigInt huge = Big("100000000000000000000");
    EXPECT_TRUE(huge > kMax);
    EXPECT_TRUE(-huge < kMin);
    EXPECT_TRUE(BigInt(-3) < 2);
    EXPECT_TRUE(2 > BigInt(-3));
    EXPECT_TRUE(BigInt(kMin) == kMin);
    // With two negatives the larger magnitude is the smaller number.
    EXPECT_TRUE(Big("-5") < Big("-4"));
    EXPECT_EQ(Big("12") <=> Big("12"), std::strong_ordering::equal);

    EXPECT_EQ(BigInt(kMax).ToInt64(), kMax);
    EXPECT_EQ(BigInt(kMin).ToInt64(), kMin);
    // One step past either edge gives an empty result, not a wrapped or clamped number.
    EXPECT_FALSE((BigInt(kMax) + 1).ToInt64());
    EXPECT_FALSE((BigInt(kMin) - 1).FitsInt64());
    EXPECT_EQ(BigInt(-1).Sign(), -1);
    EXPECT_EQ(BigInt(0).Sign(), 0);
    EXPECT_EQ(huge.Sign(), 1);
}

TEST(BigInt, FloatingConversionsRoundOnce) {
    // Truncates toward zero on both sides; rounding down would give -3.
    EXPECT_EQ(BigInt::FromDouble(-2.9)->ToString(), "-2");
    EXPECT_EQ(BigInt::FromDouble(2.9)->ToString(), "2");
    EXPECT_EQ(BigInt::FromDouble(1e20)->ToString(), "100000000000000000000");
    // The float nearest to 3e38 is converted exactly, so its binary value shows in the digits
    // instead of a 3 and zeros.
    EXPECT_EQ(BigInt::FromDouble(3.0e38f)->ToString(), "300000000549775575777803994281145270272");
    EXPECT_FALSE(BigInt::FromDouble(std::numeric_limits<double>::infinity()));
    EXPECT_FALSE(BigInt::FromDouble(std::nan("")));

    BigInt two53 = BigInt(2).Pow(53);
    // Doubles from 2^53 on are 2 apart. 2^53 + 1 lies midway and goes to the even neighbour 2^53,
    // while 2^53 + 3 goes up to 2^53 + 4.
    EXPECT_EQ((two53 + 1).ToDouble(), 9007199254740992.0) << "a tie rounds to even";
    EXPECT_EQ((two53 + 3).ToDouble(), 9007199254740996.0);
    EXPECT_EQ((-(two53 + 3)).ToDouble(), -9007199254740996.0);

    // 2^60 + 2^36 + 1 lies just above a float tie; rounding through a double would lose the +1.
    BigInt two60 = BigInt(2).Pow(60);
    // Floats at 2^60 are 2^37 apart, so 2^36 is exactly half a step and the +1 decides for the
    // upper one. Doubles there are 256 apart and would drop it, leaving a tie that rounds down.
    EXPECT_EQ((two60 + BigInt(2).Pow(36) + 1).ToFloat(), std::ldexp(1.0f, 60) + std::ldexp(1.0f, 37));
    EXPECT_EQ((two60 + BigInt(2).Pow(36)).ToFloat(), std::ldexp(1.0f, 60));
    // The same just above ties beyond 64 bits, where only part of the value is converted directly.
    BigInt two100 = BigInt(2).Pow(100);
    // At 2^100 the step is 2^77 for a float and 2^48 for a double, so the ties lie at 2^76 and
    // 2^47. The low bits must still count as "more than half".
    EXPECT_EQ((two100 + BigInt(2).Pow(76) + 1).ToFloat(), std::ldexp(1.0f, 100) + std::ldexp(1.0f, 77));
    EXPECT_EQ((two100 + BigInt(2).Pow(76)).ToFloat(), std::ldexp(1.0f, 100));
    EXPECT_EQ((two100 + BigInt(2).Pow(47) + 1).ToDouble(), std::ldexp(1.0, 100) + std::ldexp(1.0, 48));
    EXPECT_EQ((two100 + BigInt(2).Pow(47)).ToDouble(), std::ldexp(1.0, 100));

    EXPECT_EQ(BigInt(2).Pow(1024).ToDouble(), std::numeric_limits<double>::infinity());
    EXPECT_EQ((-BigInt(2).Pow(1023)).ToDouble(), -std::ldexp(1.0, 1023));
    EXPECT_EQ(BigInt(2).Pow(128).ToFloat(), std::numeric_limits<float>::infinity());
    // One below the midpoint between the largest float and 2^128 in magnitude, so it still rounds
    // to the largest float and not to infinity.
    EXPECT_EQ(Big("-340282356779733661637539395458142568447").ToFloat(), -std::numeric_limits<float>::max());
    EXPECT_EQ(BigInt(0).ToFloat(), 0.0f);
}

TEST(BigInt, PowerDigitsAndHash) {
    EXPECT_EQ(BigInt(10).Pow(30).ToString(), "1000000000000000000000000000000");
    EXPECT_EQ(BigInt(-3).Pow(3), -27);
    EXPECT_EQ(BigInt(7).Pow(0), 1);
    // The limit is on the size of the result, not the exponent: a power of -1 stays small, while
    // 10 to a similar exponent throws.
    EXPECT_EQ(BigInt(-1).Pow(4000000001u), -1);
    EXPECT_THROW(BigInt(10).Pow(4000000000u), std::length_error);

    struct Case {
        BigInt value;
        std::size_t digits;
    };
    // The sign is not counted and zero has one digit. 10^50 and 10^50 - 1 differ by one but have
    // 51 and 50 digits, which an estimate from the bit length could confuse.
    const Case cases[] = {
        {0, 1}, {9, 1}, {10, 2}, {-999, 3}, {-1000, 4}, {BigInt(10).Pow(50), 51}, {BigInt(10).Pow(50) - 1, 50}};
    for (const Case& c : cases) EXPECT_EQ(c.value.DigitCount(), c.digits) << c.value;

    std::unordered_set<BigInt> set{Big("123456789012345678901234567890"), BigInt(-5), BigInt(5)};
    EXPECT_TRUE(set.contains(Big("123456789012345678901234567890")));
    EXPECT_TRUE(set.contains(BigInt(-5)));
    EXPECT_FALSE(set.contains(BigInt(6)));
    // The sign takes part in the hash, so opposite numbers do not collide here.
    EXPECT_NE(std::hash<BigInt>{}(BigInt(5)), std::hash<BigInt>{}(BigInt(-5)));
}

TEST(BigInt, CopiesAreIndependentAndMovesLeaveAValue) {
    BigInt a = Big("1000000000000000000000");
    BigInt b = a;
    b += 1;
    EXPECT_EQ(a.ToString(), "1000000000000000000000");
    BigInt c = std::move(b);
    EXPECT_EQ(c.ToString(), "1000000000000000000001");
    b = 3;  // a moved-from value can be assigned and used again
    EXPECT_EQ(b * b, 9);
    // The width covers the sign as well: three spaces and "-42" make six characters.
    EXPECT_EQ(fmt::format("[{:>6}]", BigInt(-42)), "[   -42]");
    EXPECT_EQ(a.ToString(), "1000000000000000000000");
}
