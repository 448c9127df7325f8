/*
 * Pins the arithmetic of amounts that carry a float and a big integer side by side. Decimal reads
 * a float as its short decimal text, and the operators of BIorF use such readings to scale
 * integers once the float result is no longer finite; otherwise the float result leads and the
 * integer is cut from it. The tests go from Decimal through construction, the four operations and
 * the texts to the BigMath helpers. Expected integers are built exactly from powers of ten, since
 * float literals of that size would already be rounded.
 */
#include "framework/BIorF.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <variant>

#include "engine/core/Log.h"
#include "framework/Decimal.h"

namespace Varnok {
namespace {

using engine::BigInt;

// The parse result is dereferenced without a check, so the text must be a valid integer.
BigInt BIorFBig(const std::string& text) {
    return *BigInt::Parse(text);
}
// The power must not be negative, because the cast would turn it into an enormous exponent.
BigInt TenTo(int power) {
    return BigInt(10).Pow(std::uint32_t(power));
}
// Passes the integer alone, so the float is derived from it. From 10^39 upwards that float is
// infinite, which is what pushes the operators onto their integer paths.
BIorF Huge(const BigInt& value) {
    return BIorF(value);
}

constexpr float kInf = std::numeric_limits<float>::infinity();
// The floats 3e38, 1e38 and 2e19 as the integers they stand for exactly.
const char* const k3e38 = "300000000549775575777803994281145270272";
const char* const k1e38 = "99999996802856924650656260769173209088";
const char* const k2e19 = "19999999961012895744";

// A value with more than seven digits is rounded at the seventh, ties going to the even digit:
// 12345675 becomes 1234568 times ten, while 12345665 stays at 1234566 times ten. Infinity and NaN
// read as zero, and negative zero loses its sign.
TEST(DecimalTest, ReadsAFloatWithSevenSignificantDigits) {
    struct Case {
        float value;
        const char* text;
    } cases[] = {
        {0.0007f, "0.0007"},        // the float is 0.000699999975...
        {1.2345678f, "1.234568"},   // rounded, not cut
        {12345675.0f, "12345680"},  // a tie goes to the even digit
        {12345665.0f, "12345660"},
        {16777216.0f, "16777220"},
        {-0.1f, "-0.1"},
        {2.5f, "2.5"},
        {0.0f, "0"},
        {-0.0f, "0"},
        {kInf, "0"},
        {std::nanf(""), "0"},
    };
    for (const Case& c : cases) EXPECT_EQ(Decimal::FromFloat(c.value).ToString(), c.text) << c.value;
    // The mantissa keeps no trailing zeros: 3 with exponent 38, not 3000000 with exponent 32.
    Decimal big = Decimal::FromFloat(3e38f);
    EXPECT_EQ(big.Mantissa(), 3);
    EXPECT_EQ(big.Exponent(), 38);
    // The exponent belongs to the last mantissa digit, so 1401298 * 10^-51 is 1.401298e-45.
    Decimal tiny = Decimal::FromFloat(std::numeric_limits<float>::denorm_min());  // 1.4012984...e-45
    EXPECT_EQ(tiny.Mantissa(), 1401298);
    EXPECT_EQ(tiny.Exponent(), -51);
}

TEST(DecimalTest, ScalesTruncatesAndRounds) {
    // Scaling moves the decimal point of 0.0007 and gives exactly 7. The float's own digits,
    // 0.000699999975, would be cut to 6.
    EXPECT_EQ(Decimal::FromFloat(0.0007f).ScaledByPowerOfTen(4).Truncate(), 7);
    EXPECT_EQ(Decimal::FromFloat(-2.75f).Truncate(), -2);
    EXPECT_EQ(Decimal::FromFloat(0.5f).Truncate(), 0);
    // The result is 3 * 10^38 and not the integer the float stands for exactly, because the
    // seven-digit reading comes first.
    EXPECT_EQ(Decimal::FromFloat(3e38f).Truncate(), 3 * TenTo(38));
    EXPECT_EQ(Decimal::FromFloat(1.235f).RoundToPlaces(2).ToString(), "1.24");  // the float is 1.23500001
    // A tie here goes away from zero, unlike the tie to even in FromFloat.
    EXPECT_EQ(Decimal::FromFloat(-0.125f).RoundToPlaces(2).ToString(), "-0.13");
    EXPECT_EQ(Decimal::FromFloat(999.999f).RoundToPlaces(2).ToString(), "1000");
    EXPECT_EQ(Decimal::FromFloat(0.004f).RoundToPlaces(2).ToString(), "0");
}

// A float gives its integer by cutting towards zero, so -2.75 gives -2. An integer gives the
// nearest float, or an infinity of the same sign when it is out of range.
TEST(BIorFTest, ConstructionDerivesTheOtherForm) {
    BIorF fromFloat(-2.75f);
    EXPECT_EQ(fromFloat.bi, -2);
    EXPECT_EQ(fromFloat.f, -2.75f);
    BIorF fromLong(std::int64_t(1) << 40);
    EXPECT_EQ(fromLong.bi, std::int64_t(1) << 40);
    EXPECT_EQ(fromLong.f, 1099511627776.0f);
    BIorF beyond = Huge(TenTo(40));
    EXPECT_EQ(beyond.f, kInf);
    EXPECT_TRUE(beyond.Overflowed());
    EXPECT_EQ(Huge(-TenTo(40)).f, -kInf);
    BIorF given(BigInt(7), 1.5f);  // nothing derived
    EXPECT_EQ(given.bi, 7);
    EXPECT_EQ(given.f, 1.5f);
    BIorF negated = -BIorF(2.5f);
    EXPECT_EQ(negated.bi, -2);
    EXPECT_EQ(negated.f, -2.5f);
    EXPECT_EQ(std::int32_t(BIorF(-123)), -123);
    // 2^31 is one above the largest 32-bit value, so the conversion throws instead of wrapping.
    EXPECT_THROW((void)std::int32_t(BIorF(std::int64_t(1) << 31)), std::overflow_error);
}

TEST(BIorFTest, AdditionAndSubtractionUseTheIntegerOnlyOnOverflow) {
    BIorF ints = BIorF(5) + BIorF(7);
    EXPECT_EQ(ints.f, 12.0f);
    EXPECT_EQ(ints.bi, 12);
    // The integer is cut from the sum 3.2. Adding the operands' own integers, 2 and 0, would give
    // 2.
    BIorF floats = BIorF(2.5f) + BIorF(0.7f);
    EXPECT_EQ(floats.f, 3.2f);
    EXPECT_EQ(floats.bi, 3);
    // Below overflow the integer is re-derived from the float, so it is no more exact than it.
    BIorF rounded = BIorF(16777216) + BIorF(1);
    // 2^24 + 1 has no float of its own, so the sum falls back to 2^24 and the integer follows it.
    EXPECT_EQ(rounded.bi, 16777216);

    // The float sum is infinite, so the two exact integers are added instead.
    BIorF doubled = BIorF(3e38f) + BIorF(3e38f);
    EXPECT_EQ(doubled.bi, BIorFBig(k3e38) * 2);
    EXPECT_EQ(doubled.f, kInf);

    // inf - inf is NaN, so the integers give the exact difference, which fits a float again.
    BIorF difference = Huge(TenTo(39) + 5) - Huge(TenTo(39));
    EXPECT_EQ(difference.bi, 5);
    EXPECT_EQ(difference.f, 5.0f);
    BIorF stillHuge = Huge(TenTo(40)) - BIorF(1);
    EXPECT_EQ(stillHuge.bi, TenTo(40) - 1);
}

// When the float product is not finite, the smaller operand is read as a decimal, multiplied by
// 10^4 and cut to an integer k, and the result is amount * k / 10^4. For 1.2345678 the reading is
// 1.234568 and k is 12345, so 10^40 becomes 12345 * 10^36. With two operands beyond float range
// the integers are multiplied directly.
TEST(BIorFTest, MultiplicationScalesTheSmallFactor) {
    struct Case {
        BIorF a, b;
        BigInt bi;
    } cases[] = {
        {Huge(TenTo(40)), BIorF(1.5f), 15 * TenTo(39)},
        {BIorF(1.5f), Huge(TenTo(40)), 15 * TenTo(39)},
        {Huge(TenTo(40)), BIorF(0.00001f), 0},             // below four decimal places
        {Huge(TenTo(40)), BIorF(0.0007f), 7 * TenTo(36)},  // read as 0.0007, not 0.000699999975
        {Huge(TenTo(40)), BIorF(1.2345678f), 12345 * TenTo(36)},
        {Huge(TenTo(40)), BIorF(300000.5f), 3000005 * TenTo(39)},  // k beyond 32 bits
        {Huge(TenTo(40)), BIorF(-2), -2 * TenTo(40)},
        {Huge(TenTo(40)), Huge(TenTo(40)), TenTo(80)},
        // Finite operands whose float product overflows: the larger float is the amount.
        {BIorF(1e38f), BIorF(10), BIorFBig(k1e38) * 10},
        {BIorF(10), BIorF(1e38f), BIorFBig(k1e38) * 10},
        {BIorF(2e19f), BIorF(2e19f), BIorFBig(k2e19) * 2 * TenTo(19)},
        // By signed comparison 10 is the larger, so -1e38 becomes the factor (read as -10^38).
        {BIorF(-1e38f), BIorF(10), -TenTo(39)},
    };
    for (const Case& c : cases) {
        BIorF product = c.a * c.b;
        EXPECT_EQ(product.bi, c.bi) << c.a.ToString() << " * " << c.b.ToString();
        // On these paths the float is derived from the integer product, so it is infinite whenever
        // that product is out of range.
        EXPECT_EQ(product.f, c.bi.ToFloat());
    }
    BIorF plain = BIorF(2.5f) * BIorF(1.25f);
    EXPECT_EQ(plain.f, 3.125f);
    EXPECT_EQ(plain.bi, 3);
}

// A quotient of two huge amounts is worked out to four decimals and cut: 10^40 / (3 * 10^40) gives
// 0.3333, and 10^40 / 10^45 gives 0. A divisor such as 2.5 counts as its integer 2, but one
// between -1 and 1 is scaled by 10^4 first: 0.8 becomes 8000, and 10^40 * 10^4 / 8000 is 125 *
// 10^38.
TEST(BIorFTest, DivisionScalesTheQuotient) {
    struct Case {
        BIorF a, b;
        BigInt bi;
        float f;
    } cases[] = {
        {BIorF(7), BIorF(2), 3, 3.5f},
        {Huge(TenTo(40)), BIorF(3.0f), BIorFBig(std::string(40, '3')), BIorFBig(std::string(40, '3')).ToFloat()},
        {Huge(TenTo(40)), Huge(4 * TenTo(40)), 0, 0.25f},
        {Huge(TenTo(40)), Huge(3 * TenTo(40)), 0, 0.3333f},
        {Huge(TenTo(40)), Huge(TenTo(45)), 0, 0.0f},
        {Huge(TenTo(40)), BIorF(2.5f), 5 * TenTo(39), kInf},  // the divisor's fraction is lost
        {BIorF(5), Huge(TenTo(40)), 0, 0.0f},
        {Huge(2000 * TenTo(40)), Huge(TenTo(40)), 2000, 2000.0f},
        {Huge(2000 * TenTo(40)), Huge(-TenTo(40)), -2000, -2000.0f},
        // Divisors between -1 and 1, and finite operands whose float quotient overflows.
        {Huge(TenTo(40)), BIorF(0.8f), 125 * TenTo(38), kInf},
        {Huge(TenTo(40)), BIorF(-0.5f), -2 * TenTo(40), -kInf},
        {BIorF(3e38f), BIorF(0.8f), BIorFBig(k3e38) * 5 / 4, kInf},
    };
    for (const Case& c : cases) {
        BIorF quotient = c.a / c.b;
        EXPECT_EQ(quotient.bi, c.bi) << c.a.ToString() << " / " << c.b.ToString();
        EXPECT_EQ(quotient.f, c.f) << c.a.ToString() << " / " << c.b.ToString();
    }
}

// A divisor counts as zero on the scaled path when its first four decimals are zero: 0.00001 *
// 10^4 is 0.1, which is cut to 0. The last pair gets there because 3e38 / 1e-30 overflows the
// float.
TEST(BIorFTest, DivisionByAZeroFactorLogsAndGivesZero) {
    struct Case {
        BIorF a, b;
    } cases[] = {
        {BIorF(5), BIorF(0)},          {BIorF(0), BIorF(0.0f)},
        {Huge(TenTo(40)), BIorF(0)},   {Huge(TenTo(40)), BIorF(0.00001f)},
        {BIorF(3e38f), BIorF(1e-30f)},
    };
    for (const Case& c : cases) {
        // The error count is shared by the whole process, so each case compares it with the value
        // just before the division.
        std::uint64_t errors = engine::Log::ErrorCount();
        BIorF quotient = c.a / c.b;
        EXPECT_EQ(quotient.bi, 0) << c.a.ToString() << " / " << c.b.ToString();
        EXPECT_EQ(quotient.f, 0.0f);
        EXPECT_EQ(engine::Log::ErrorCount(), errors + 1);
    }
}

// FormatFloat rounds to one decimal with ties to even, so 0.25 gives 0.2 and 0.75 gives 0.8;
// CustomFormatFloat cuts, so 2.96 gives 2.9. Both drop a closing .0 and the sign of a result that
// becomes zero. 0.05 counts as a tie although the float lies slightly above it.
TEST(BIorFTest, TextsOfTheAmount) {
    EXPECT_EQ(BIorF(1000001).ToString(), "1000001");
    EXPECT_EQ(BIorF(-2000000).ToString(), "-2000000");
    EXPECT_EQ(BIorF(1000000).ToString(), "1000000");
    EXPECT_EQ(BIorF(2.5f).ToString(), "2.5");
    EXPECT_EQ(Huge(TenTo(40)).ToString(), "1" + std::string(40, '0'));

    struct Case {
        float num;
        const char* format;
        const char* custom;
    } cases[] = {
        {3.0f, "3", "3"},      {2.96f, "3", "2.9"},    {1.99f, "2", "1.9"},      {1.04f, "1", "1"},
        {0.25f, "0.2", "0.2"}, {0.75f, "0.8", "0.7"},  {2.25f, "2.2", "2.2"},    {1.5f, "1.5", "1.5"},
        {0.05f, "0", "0"},     {-2.96f, "-3", "-2.9"}, {-1.25f, "-1.2", "-1.2"}, {-0.04f, "0", "0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BIorF::FormatFloat(c.num), c.format) << c.num;
        EXPECT_EQ(BIorF::CustomFormatFloat(c.num), c.custom) << c.num;
    }
}

// MultiplyFloat stays in integers and cuts the fraction at the end, so 123 * 0.5 is 61.
TEST(BigMathTest, MixesIntegersWithFloats) {
    struct Case {
        BigInt bigInteger;
        float num;
        BigInt product;
    } cases[] = {
        {1500, 1.25f, 1875},  // two decimals, two trailing zeros: 1500 * 125 / 100
        {1000, 1.5f, 1500},   // three zeros exceed one decimal: (1000 / 1000) * 1500
        {7, 2.0f, 14},       {123, 0.5f, 61},
        {0, 1.5f, 0},        {TenTo(40), 1.5f, 15 * TenTo(39)},  // 1.5 * 10^40 overflows the float but not the integer
        {-300, 2.5f, -750},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BigMath::MultiplyFloat(c.bigInteger, c.num), c.product) << c.bigInteger << " * " << c.num;

    // AddFloat answers with an integer when the sum is beyond float range, losing the fraction of
    // 2.7, and with a float otherwise. Callers have to ask which one they hold.
    BigIntOrFloat beyond = BigMath::AddFloat(TenTo(39), 2.7f);
    ASSERT_TRUE(std::holds_alternative<BigInt>(beyond));
    EXPECT_EQ(std::get<BigInt>(beyond), TenTo(39) + 2);
    BigIntOrFloat within = BigMath::AddFloat(1000, 0.5f);
    ASSERT_TRUE(std::holds_alternative<float>(within));
    EXPECT_EQ(std::get<float>(within), 1000.5f);
    // The float is cut towards zero before the addition: 5 + (-2) is 3, where cutting the sum 2.3
    // would give 2.
    EXPECT_EQ(BigMath::AddFloatRBI(5, -2.7f), 3);
}

}  // namespace
}  // namespace Varnok
