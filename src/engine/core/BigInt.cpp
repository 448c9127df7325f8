/*
 * Implements big integer arithmetic, comparison, hashing and conversion to and from text and
 * machine numbers on top of GMP. Compound operators work in place, while the other operations
 * build a fresh BigInt. Where `long` has 64 bits, small operands go straight to GMP's `long`
 * functions. Conversions without an answer return nullopt, whereas a zero divisor or an oversized
 * power throws. Conversions to double and float share one rounding path.
 */
#include "engine/core/BigInt.h"

#include <cmath>
#include <limits>
#include <ostream>
#include <stdexcept>

namespace engine {
namespace {

// GMP's fast paths take a C `long`; where that is narrower than 64 bits the slow path goes
// through a temporary.
constexpr bool kLong64 = sizeof(long) >= sizeof(std::int64_t);

// Negates in unsigned arithmetic, so the lowest int64 gives 2^63 where a signed negation would
// overflow.
std::uint64_t Magnitude(std::int64_t value) {
    return value < 0 ? 0 - std::uint64_t(value) : std::uint64_t(value);
}

void SetUint64(mpz_ptr target, std::uint64_t value) {
    if constexpr (sizeof(unsigned long) >= sizeof(std::uint64_t)) {
        mpz_set_ui(target, static_cast<unsigned long>(value));
    } else {
        // One 8-byte word in native byte order; mpz_set_ui would drop the upper half here.
        mpz_import(target, 1, 1, sizeof(value), 0, 0, &value);
    }
}

void CheckDivisor(const BigInt& divisor) {
    if (divisor.IsZero()) throw std::domain_error("BigInt division by zero");
}

// The magnitude of a value below 2^64.
std::uint64_t Low64(mpz_srcptr value) {
    // Stays 0 for a zero value, for which mpz_export writes nothing. Larger values than the stated
    // bound would need more than this one word.
    std::uint64_t word = 0;
    mpz_export(&word, nullptr, 1, sizeof(word), 0, 0, value);
    return word;
}

// Rounds |value| (at least one bit) to the nearest F once: the top 63 bits plus a sticky bit
// for everything below fit a uint64 whose conversion to F rounds correctly.
template <class F>
F RoundMagnitude(mpz_srcptr magnitude) {
    std::size_t bits = mpz_sizeinbase(magnitude, 2);
    if (bits <= 63) return F(Low64(magnitude));
    // A value with more bits than max_exponent is at least 2^max_exponent, above the largest
    // finite F: 129 bits for float, 1025 for double.
    if (bits > std::size_t(std::numeric_limits<F>::max_exponent)) return std::numeric_limits<F>::infinity();
    std::size_t shift = bits - 63;
    mpz_t top;
    mpz_init(top);
    mpz_tdiv_q_2exp(top, magnitude, shift);
    std::uint64_t head = Low64(top);
    mpz_clear(top);
    // True when a dropped bit was set, which keeps a near tie from looking exact. For 2^64 + 2^11
    // + 1 as a double, shift is 2 and the final 1 is dropped. The sticky bit puts the value just
    // above halfway, so it rounds up to 2^64 + 2^12; without it the tie would go to even, 2^64.
    bool sticky = mpz_scan1(magnitude, 0) < shift;
    F rounded = F((head << 1) | (sticky ? 1 : 0));
    // Making room for the sticky bit doubled the head, so the scale is one power less than shift.
    return std::ldexp(rounded, int(shift) - 1);  // overflows to infinity, which is defined
}

template <class F>
F RoundToFloating(mpz_srcptr value) {
    if (mpz_sgn(value) == 0) return F(0);
    mpz_t magnitude;
    mpz_init(magnitude);
    // Rounds the magnitude and restores the sign afterwards, so a value and its negation round
    // alike.
    mpz_abs(magnitude, value);
    F result = RoundMagnitude<F>(magnitude);
    mpz_clear(magnitude);
    return mpz_sgn(value) < 0 ? -result : result;
}

}  // namespace

void BigInt::SetInt64(std::int64_t value) {
    if constexpr (kLong64) {
        mpz_set_si(value_, static_cast<long>(value));
    } else {
        SetUint64(value_, Magnitude(value));
        if (value < 0) mpz_neg(value_, value_);
    }
}

BigInt BigInt::FromUint64(std::uint64_t value) {
    BigInt result;
    SetUint64(result.value_, value);
    return result;
}

std::optional<BigInt> BigInt::FromDouble(double value) {
    // mpz_set_d has no meaningful result for NaN or infinity, so they are turned away first.
    if (!std::isfinite(value)) return std::nullopt;
    BigInt result;
    mpz_set_d(result.value_, value);  // truncates toward zero
    return result;
}

std::optional<BigInt> BigInt::Parse(std::string_view text) {
    std::size_t start = (!text.empty() && (text[0] == '-' || text[0] == '+')) ? 1 : 0;
    // Catches empty text (0 == 0) and a lone sign (1 == 1), which also makes text[0] valid below.
    if (start == text.size()) return std::nullopt;
    for (std::size_t i = start; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
    // GMP would also accept blanks between digits, so it only sees text already checked.
    std::string digits(text.substr(start));
    BigInt result;
    mpz_set_str(result.value_, digits.c_str(), 10);
    if (text[0] == '-') mpz_neg(result.value_, result.value_);
    return result;
}

std::size_t BigInt::DigitCount() const {
    std::size_t estimate = mpz_sizeinbase(value_, 10);  // exact or one too many
    if (estimate <= 1) return 1;
    mpz_t power;
    mpz_init(power);
    // Compares with the smallest number of `estimate` digits. If 999 is estimated at 4, it is
    // below 10^3 and the answer is 3; 1000 is not below, so it stays 4. The sign is not counted.
    mpz_ui_pow_ui(power, 10, estimate - 1);
    bool below = mpz_cmpabs(value_, power) < 0;
    mpz_clear(power);
    return below ? estimate - 1 : estimate;
}

bool BigInt::FitsInt64() const {
    if constexpr (kLong64) {
        return mpz_fits_slong_p(value_) != 0;
    } else {
        // Up to 63 bits fits with either sign. The only 64-bit magnitude that fits is that of
        // -2^63, tested next.
        if (mpz_sizeinbase(value_, 2) <= 63) return true;
        return *this == BigInt(std::numeric_limits<std::int64_t>::min());
    }
}

std::optional<std::int64_t> BigInt::ToInt64() const {
    if (!FitsInt64()) return std::nullopt;
    if constexpr (kLong64) {
        return std::int64_t(mpz_get_si(value_));
    } else {
        std::uint64_t magnitude = Low64(value_);
        // Subtracting in unsigned arithmetic lets a magnitude of 2^63 become the lowest int64.
        return Sign() < 0 ? std::int64_t(0 - magnitude) : std::int64_t(magnitude);
    }
}

double BigInt::ToDouble() const {
    return RoundToFloating<double>(value_);
}

float BigInt::ToFloat() const {
    return RoundToFloating<float>(value_);
}

std::string BigInt::ToString() const {
    // Two extra characters for a minus sign and the terminating null. The digit estimate can be
    // one too many, so the text is cut at the null afterwards.
    std::string text(mpz_sizeinbase(value_, 10) + 2, '\0');
    mpz_get_str(text.data(), 10, value_);
    text.resize(std::char_traits<char>::length(text.c_str()));
    return text;
}

BigInt BigInt::Abs() const {
    BigInt result;
    mpz_abs(result.value_, value_);
    return result;
}

BigInt BigInt::Pow(std::uint32_t exponent) const {
    BigInt result;
    if (mpz_cmpabs_ui(value_, 1) <= 0 || exponent <= 1) {
        // 0, 1 and -1 stay small for any exponent.
        mpz_pow_ui(result.value_, value_, exponent);
        return result;
    }
    // The result has more than (bits - 1) * exponent bits.
    std::size_t bits = mpz_sizeinbase(value_, 2);
    // Tested before computing, because GMP aborts the process when memory runs out. The bound is a
    // low one: 10 has 4 bits, so 10^100 counts as 300 although it needs 333. A power that stays
    // within kMaxBits is therefore not refused.
    if ((bits - 1) * std::uint64_t(exponent) > kMaxBits) throw std::length_error("BigInt power too large");
    mpz_pow_ui(result.value_, value_, exponent);
    return result;
}

BigInt BigInt::operator-() const {
    BigInt result;
    mpz_neg(result.value_, value_);
    return result;
}

BigInt& BigInt::operator+=(const BigInt& o) {
    mpz_add(value_, value_, o.value_);
    return *this;
}

BigInt& BigInt::operator-=(const BigInt& o) {
    mpz_sub(value_, value_, o.value_);
    return *this;
}

BigInt& BigInt::operator*=(const BigInt& o) {
    mpz_mul(value_, value_, o.value_);
    return *this;
}

BigInt& BigInt::operator/=(const BigInt& o) {
    // GMP raises a fatal arithmetic signal on a zero divisor, so this must come before the call.
    CheckDivisor(o);
    // Truncates toward zero as C++ integers do: -7 / 2 is -3.
    mpz_tdiv_q(value_, value_, o.value_);
    return *this;
}

BigInt& BigInt::operator%=(const BigInt& o) {
    CheckDivisor(o);
    // The remainder takes the dividend's sign, so -7 % 2 is -1 and matches the quotient from /=.
    mpz_tdiv_r(value_, value_, o.value_);
    return *this;
}

BigInt& BigInt::operator+=(std::int64_t o) {
    if constexpr (!kLong64) return *this += BigInt(o);
    std::uint64_t magnitude = Magnitude(o);
    // The GMP calls take unsigned operands, so the sign picks the operation: adding -5 subtracts
    // 5.
    if (o >= 0) {
        mpz_add_ui(value_, value_, static_cast<unsigned long>(magnitude));
    } else {
        mpz_sub_ui(value_, value_, static_cast<unsigned long>(magnitude));
    }
    return *this;
}

BigInt& BigInt::operator-=(std::int64_t o) {
    if constexpr (!kLong64) return *this -= BigInt(o);
    std::uint64_t magnitude = Magnitude(o);
    if (o >= 0) {
        mpz_sub_ui(value_, value_, static_cast<unsigned long>(magnitude));
    } else {
        mpz_add_ui(value_, value_, static_cast<unsigned long>(magnitude));
    }
    return *this;
}

BigInt& BigInt::operator*=(std::int64_t o) {
    if constexpr (!kLong64) return *this *= BigInt(o);
    mpz_mul_si(value_, value_, static_cast<long>(o));
    return *this;
}

int BigInt::Compare(std::int64_t other) const {
    if constexpr (kLong64) {
        int c = mpz_cmp_si(value_, static_cast<long>(other));
        // GMP promises only the sign of its result, so it is reduced to -1, 0 or 1.
        return (c > 0) - (c < 0);
    } else {
        int c = mpz_cmp(value_, BigInt(other).value_);
        return (c > 0) - (c < 0);
    }
}

std::size_t BigInt::Hash() const {
    // FNV-style mixing of the limbs and the sign, so equal values hash alike on one machine.
    std::uint64_t hash = 1469598103934665603ull ^ std::uint64_t(Sign() + 1);
    // Limbs hold just the magnitude, so the sign in the seed is what separates 5 from -5. Limb
    // width varies by platform, so hashes should not be stored or shared between machines.
    std::size_t limbs = mpz_size(value_);
    for (std::size_t i = 0; i < limbs; ++i) {
        hash ^= std::uint64_t(mpz_getlimbn(value_, mp_size_t(i)));
        hash *= 1099511628211ull;
    }
    return std::size_t(hash);
}

// Prints through decimal text, so number flags such as std::hex have no effect.
std::ostream& operator<<(std::ostream& out, const BigInt& value) {
    return out << value.ToString();
}

}  // namespace engine
