#include "framework/Decimal.h"

#include <cmath>
#include <cstdlib>

namespace Varnok {

namespace {

constexpr int kSignificantDigits = 7;

engine::BigInt PowerOfTen(int power) {
    return engine::BigInt(10).Pow(std::uint32_t(power));
}

}  // namespace

Decimal::Decimal(std::int64_t mantissa, int exponent) {
    // Trailing zeros move into the exponent so that equal values compare equal.
    while (mantissa != 0 && mantissa % 10 == 0) {
        mantissa /= 10;
        ++exponent;
    }
    mantissa_ = std::int32_t(mantissa);
    exponent_ = mantissa == 0 ? 0 : exponent;
}

Decimal Decimal::FromFloat(float value) {
    if (!std::isfinite(value) || value == 0) return {};
    // A float is m × 2^e with an integer m below 2^24; m × 5^-e is then its exact decimal digits
    // with -e places after the point.
    int binaryExponent = 0;
    float fraction = std::frexp(std::fabs(value), &binaryExponent);
    auto mantissaBits = std::int64_t(std::ldexp(fraction, 24));  // exact: 24 bits of precision
    binaryExponent -= 24;
    engine::BigInt digits(mantissaBits);
    int scale = 0;  // places after the point
    if (binaryExponent >= 0) {
        digits *= engine::BigInt(2).Pow(std::uint32_t(binaryExponent));
    } else {
        digits *= engine::BigInt(5).Pow(std::uint32_t(-binaryExponent));
        scale = -binaryExponent;
    }
    int drop = int(digits.DigitCount()) - kSignificantDigits;
    if (drop > 0) {
        engine::BigInt unit = PowerOfTen(drop);
        engine::BigInt kept = digits / unit;
        engine::BigInt twiceRest = (digits % unit) * 2;
        if (twiceRest > unit || (twiceRest == unit && kept % 2 != 0)) kept += 1;
        digits = kept;
        scale -= drop;
    }
    std::int64_t mantissa = *digits.ToInt64();  // at most 10^7 after rounding
    return Decimal(value < 0 ? -mantissa : mantissa, -scale);
}

Decimal Decimal::ScaledByPowerOfTen(int power) const {
    return IsZero() ? Decimal() : Decimal(mantissa_, exponent_ + power);
}

engine::BigInt Decimal::Truncate() const {
    if (exponent_ >= 0) return engine::BigInt(mantissa_) * PowerOfTen(exponent_);
    if (-exponent_ >= kSignificantDigits + 1) return {};
    return engine::BigInt(mantissa_) / PowerOfTen(-exponent_);  // BigInt division cuts toward zero
}

Decimal Decimal::RoundToPlaces(int decimals) const {
    int drop = -decimals - exponent_;
    if (drop <= 0) return *this;
    if (drop > kSignificantDigits + 1) return {};
    std::int64_t unit = 1;
    for (int i = 0; i < drop; ++i) unit *= 10;
    std::int64_t magnitude = std::llabs(mantissa_);
    std::int64_t kept = magnitude / unit;
    if ((magnitude % unit) * 2 >= unit) ++kept;
    return Decimal(mantissa_ < 0 ? -kept : kept, -decimals);
}

std::string Decimal::ToString() const {
    std::string digits = std::to_string(std::llabs(mantissa_));
    std::string sign = mantissa_ < 0 ? "-" : "";
    if (exponent_ >= 0) return sign + digits + std::string(std::size_t(exponent_), '0');
    auto places = std::size_t(-exponent_);
    if (digits.size() <= places) digits.insert(0, places - digits.size() + 1, '0');
    digits.insert(digits.size() - places, ".");
    return sign + digits;
}

}  // namespace Varnok
