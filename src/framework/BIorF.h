#pragma once
// The economy's hybrid number: the same quantity as an exact integer and as a 32-bit float.

#include <cstdint>
#include <string>
#include <variant>

#include "engine/core/BigInt.h"

namespace Varnok {

/// An amount that computes in its float while results stay finite, so fractions keep their
/// precision, and redoes an operation on its integer once the float overflows, so late-game
/// figures stay exact. Factors and quotients on the integer path are scaled by 10,000.
class BIorF {
public:
    /// The integer form; exact once the float has overflowed.
    engine::BigInt bi;
    /// The float form; infinite once the amount is beyond the float range.
    float f = 0;

    BIorF() = default;
    BIorF(std::int32_t value) : bi(value), f(float(value)) {}  // NOLINT: plain counts mix freely
    BIorF(std::int64_t value) : bi(value), f(float(value)) {}  // NOLINT
    /// `bi` is the float cut toward zero (0 for infinities and NaN, which have no integer form).
    explicit BIorF(float value);
    explicit BIorF(const engine::BigInt& value) : bi(value), f(value.ToFloat()) {}
    /// Both forms as given; nothing is derived.
    BIorF(engine::BigInt integer, float value) : bi(std::move(integer)), f(value) {}

    /// Throws std::overflow_error when `bi` does not fit 32 bits.
    explicit operator std::int32_t() const;

    /// True when the float has overflowed and only `bi` holds the amount.
    bool Overflowed() const;

    BIorF operator+() const { return *this; }
    BIorF operator-() const { return BIorF(-bi, -f); }
    friend BIorF operator+(const BIorF& a, const BIorF& b);
    friend BIorF operator-(const BIorF& a, const BIorF& b);
    friend BIorF operator*(const BIorF& a, const BIorF& b);
    /// A zero divisor on the integer path logs an error and gives 0.
    friend BIorF operator/(const BIorF& a, const BIorF& b);

    /// The integer's decimal text beyond ±1,000,000, otherwise the float's default text.
    std::string ToString() const;
    /// At most one decimal: the tenths rounded to even, "3" when that is a whole number.
    static std::string FormatFloat(float num);
    /// FormatFloat of `num` cut toward zero to whole tenths.
    static std::string CustomFormatFloat(float num);
};

/// Either an exact integer or a float, whichever BigMath::AddFloat could keep.
using BigIntOrFloat = std::variant<engine::BigInt, float>;

/// Operations that mix an arbitrary-precision integer with a float.
class BigMath {
public:
    /// Beyond the largest finite float, the integer plus `num` cut toward zero; otherwise the
    /// float sum of the integer's float and `num`.
    static BigIntOrFloat AddFloat(const engine::BigInt& bigInteger, float num);
    /// The integer plus `num` cut toward zero.
    static engine::BigInt AddFloatRBI(const engine::BigInt& bigInteger, float num);
    /// The integer times `num`, keeping as many decimals of `num` as its default text shows.
    static engine::BigInt MultiplyFloat(const engine::BigInt& bigInteger, float num);
};

/// The float cut toward zero as an integer; infinities and NaN log an error and give 0.
engine::BigInt TruncateFloat(float value);

}  // namespace Varnok
