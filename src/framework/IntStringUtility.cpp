/*
 * Shortens amounts in two separate ways. Big integers are cut as decimal text, so their digits
 * stay exact, while 64-bit counts go through BandOf, which divides them in float and leaves each
 * caller to round or floor the result.
 */
#include "framework/IntStringUtility.h"

#include <cmath>

#include "engine/core/Log.h"
#include "framework/FloatText.h"

namespace Varnok {

namespace {

struct Band {
    float divided = 0;      // the count over the band's unit, in float
    std::int64_t unit = 1;  // 1 below 1000
    const char* suffix = "";
};

Band BandOf(std::int64_t number) {
    auto value = float(number);
    // The band is chosen from the exact integer, not from its float. Negative counts fall through
    // to the last case and are therefore written in full.
    if (number >= 1'000'000'000) return {value / 1e9f, 1'000'000'000, "B"};
    if (number >= 1'000'000) return {value / 1e6f, 1'000'000, "M"};
    if (number >= 1000) return {value / 1e3f, 1000, "K"};
    return {value, 1, ""};
}

}  // namespace

std::string IntStringUtility::UnitSymbol(std::size_t index) {
    // Letters count in bijective base 26: a is 1 and z is 26, so "aa" follows "z".
    std::string unit;
    while (index > 0) {
        // Stepping down first makes the remainder zero-based. For 28: 27 % 26 = 1 gives 'b', 27 /
        // 26 = 1 goes round again and gives 'a' in front, so "ab".
        --index;
        unit.insert(unit.begin(), char('a' + index % 26));
        index /= 26;
    }
    return unit;
}

std::string IntStringUtility::BigIntegerToString(const engine::BigInt& number) {
    return BigIntegerToString01(number);
}

std::string IntStringUtility::BigIntegerToString(std::string_view text) {
    auto number = engine::BigInt::Parse(text);
    if (!number) {
        engine::Log::Warning("IntStringUtility: '{}' is no integer", text);
        return BigIntegerToString01(0);
    }
    return BigIntegerToString01(*number);
}

std::string IntStringUtility::BigIntegerToString01(const engine::BigInt& number) {
    // The sign is taken off first because the length of the text is used as the count of digits
    // below.
    if (number.Sign() < 0) return "-" + BigIntegerToString01(number.Abs());
    std::string digits = number.ToString();
    std::size_t n = digits.size();
    // 12345 has n = 5: the unit is 4 / 3 = 1, "a", and the lead is 4 % 3 + 1 = 2 digits, giving
    // "12.3a".
    std::string unit = UnitSymbol((n - 1) / 3);
    if (n <= 3) return digits + unit;
    std::size_t lead = (n - 1) % 3 + 1;
    return fmt::format("{0}.{1}{2}", digits.substr(0, lead), digits.substr(lead, 1), unit);
}

std::string IntStringUtility::IntToString(std::int64_t number) {
    Band band = BandOf(number);
    if (band.unit == 1) return std::to_string(number);
    // Two decimals at most, without trailing zeros: the pattern "0.##".
    return FloatTextUpTo(band.divided, 2) + band.suffix;
}

std::string IntStringUtility::IntToString2(std::int64_t number) {
    Band band = BandOf(number);
    if (band.unit == 1) return std::to_string(number);
    return FloatTextUpTo(band.divided, 1) + band.suffix;
}

std::string IntStringUtility::IntToString3(std::int64_t number) {
    Band band = BandOf(number);
    if (band.unit == 1) return std::to_string(number);
    return std::to_string(std::int64_t(std::floor(band.divided))) + band.suffix;
}

std::int64_t IntStringUtility::longToUniform(std::int64_t number) {
    Band band = BandOf(number);
    if (band.unit == 1) return number;
    // Wraps like a 64-bit product rather than overflowing: float(INT64_MAX) rounds up.
    auto whole = std::uint64_t(std::int64_t(std::floor(band.divided)));
    return std::int64_t(whole * std::uint64_t(band.unit));
}

}  // namespace Varnok
