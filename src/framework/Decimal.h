#pragma once
// A decimal number holding a float rounded to seven significant digits, the precision a float
// carries, so that factors such as 0.0007 are read as the designer wrote them.

#include <cstdint>
#include <string>

#include "engine/core/BigInt.h"

namespace Varnok {

/// mantissa × 10^exponent with at most seven significant digits and no trailing zeros in the
/// mantissa (zero is 0 × 10^0). Conversions are exact: no locale, no rounding mode, no double.
class Decimal {
public:
    Decimal() = default;
    /// The float rounded to seven significant digits, ties to the even digit. Infinities and NaN
    /// have no decimal form and give zero.
    static Decimal FromFloat(float value);

    std::int32_t Mantissa() const { return mantissa_; }
    int Exponent() const { return exponent_; }
    bool IsZero() const { return mantissa_ == 0; }

    /// This value times 10^power, exactly.
    Decimal ScaledByPowerOfTen(int power) const;
    /// The integer part, cut toward zero.
    engine::BigInt Truncate() const;
    /// Rounded to `decimals` places after the point, halves away from zero.
    Decimal RoundToPlaces(int decimals) const;
    /// Plain positional text without exponent or trailing zeros: "0.0007", "-12.5", "3000".
    std::string ToString() const;

    friend bool operator==(const Decimal&, const Decimal&) = default;

private:
    Decimal(std::int64_t mantissa, int exponent);

    std::int32_t mantissa_ = 0;
    int exponent_ = 0;
};

}  // namespace Varnok
