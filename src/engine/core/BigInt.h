#pragma once
// An arbitrary-precision signed integer with value semantics, for currency balances and prices.

#include <fmt/format.h>
#include <gmp.h>

#include <compare>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// A signed integer of any size. Division truncates toward zero and the remainder takes the sign
/// of the dividend, as with built-in integers; dividing by zero throws std::domain_error.
class BigInt {
public:
    BigInt() noexcept { mpz_init(value_); }
    template <std::signed_integral T>
    BigInt(T value) : BigInt() {  // implicit on purpose: balances mix with plain counts
        SetInt64(value);
    }
    static BigInt FromUint64(std::uint64_t value);
    /// Truncates toward zero; nothing for infinities and NaN.
    static std::optional<BigInt> FromDouble(double value);
    /// Decimal digits with an optional leading '+' or '-'; nothing for anything else.
    static std::optional<BigInt> Parse(std::string_view text);

    BigInt(const BigInt& other) { mpz_init_set(value_, other.value_); }
    BigInt(BigInt&& other) noexcept : BigInt() { mpz_swap(value_, other.value_); }
    BigInt& operator=(const BigInt& other) {
        mpz_set(value_, other.value_);
        return *this;
    }
    BigInt& operator=(BigInt&& other) noexcept {
        mpz_swap(value_, other.value_);
        return *this;
    }
    ~BigInt() { mpz_clear(value_); }

    /// -1, 0 or 1.
    int Sign() const { return mpz_sgn(value_); }
    bool IsZero() const { return Sign() == 0; }
    /// Number of decimal digits of the magnitude; zero has one.
    std::size_t DigitCount() const;
    bool FitsInt64() const;
    std::optional<std::int64_t> ToInt64() const;
    /// The nearest double (ties to even); beyond the double range, an infinity of the same sign.
    double ToDouble() const;
    /// The nearest float, rounded once from the exact value (not through a double).
    float ToFloat() const;
    std::string ToString() const;

    BigInt Abs() const;
    /// This value raised to `exponent`. Throws std::length_error when the result would exceed
    /// kMaxBits, rather than exhausting memory.
    BigInt Pow(std::uint32_t exponent) const;
    static constexpr std::size_t kMaxBits = std::size_t(1) << 26;

    BigInt operator-() const;
    BigInt& operator+=(const BigInt& o);
    BigInt& operator-=(const BigInt& o);
    BigInt& operator*=(const BigInt& o);
    BigInt& operator/=(const BigInt& o);
    BigInt& operator%=(const BigInt& o);
    BigInt& operator+=(std::int64_t o);
    BigInt& operator-=(std::int64_t o);
    BigInt& operator*=(std::int64_t o);
    BigInt& operator/=(std::int64_t o) { return *this /= BigInt(o); }
    BigInt& operator%=(std::int64_t o) { return *this %= BigInt(o); }

    friend BigInt operator+(BigInt a, const BigInt& b) {
        a += b;
        return a;
    }
    friend BigInt operator-(BigInt a, const BigInt& b) {
        a -= b;
        return a;
    }
    friend BigInt operator*(BigInt a, const BigInt& b) {
        a *= b;
        return a;
    }
    friend BigInt operator/(BigInt a, const BigInt& b) {
        a /= b;
        return a;
    }
    friend BigInt operator%(BigInt a, const BigInt& b) {
        a %= b;
        return a;
    }
    // Templates so that an exact match beats the converting constructor, and unsigned operands
    // (which could wrap in a conversion) do not compile.
    template <std::signed_integral T>
    friend BigInt operator+(BigInt a, T b) {
        a += std::int64_t(b);
        return a;
    }
    template <std::signed_integral T>
    friend BigInt operator-(BigInt a, T b) {
        a -= std::int64_t(b);
        return a;
    }
    template <std::signed_integral T>
    friend BigInt operator*(BigInt a, T b) {
        a *= std::int64_t(b);
        return a;
    }
    template <std::signed_integral T>
    friend BigInt operator/(BigInt a, T b) {
        a /= std::int64_t(b);
        return a;
    }
    template <std::signed_integral T>
    friend BigInt operator%(BigInt a, T b) {
        a %= std::int64_t(b);
        return a;
    }
    template <std::signed_integral T>
    friend BigInt operator+(T a, BigInt b) {
        b += std::int64_t(a);
        return b;
    }
    template <std::signed_integral T>
    friend BigInt operator-(T a, const BigInt& b) {
        BigInt r(a);
        r -= b;
        return r;
    }
    template <std::signed_integral T>
    friend BigInt operator*(T a, BigInt b) {
        b *= std::int64_t(a);
        return b;
    }
    template <std::signed_integral T>
    friend BigInt operator/(T a, const BigInt& b) {
        BigInt r(a);
        r /= b;
        return r;
    }
    template <std::signed_integral T>
    friend BigInt operator%(T a, const BigInt& b) {
        BigInt r(a);
        r %= b;
        return r;
    }

    friend bool operator==(const BigInt& a, const BigInt& b) { return mpz_cmp(a.value_, b.value_) == 0; }
    friend std::strong_ordering operator<=>(const BigInt& a, const BigInt& b) {
        return mpz_cmp(a.value_, b.value_) <=> 0;
    }
    template <std::signed_integral T>
    friend bool operator==(const BigInt& a, T b) {
        return a.Compare(std::int64_t(b)) == 0;
    }
    template <std::signed_integral T>
    friend std::strong_ordering operator<=>(const BigInt& a, T b) {
        return a.Compare(std::int64_t(b)) <=> 0;
    }

    std::size_t Hash() const;
    /// The underlying value, for code that needs an operation this class does not offer.
    mpz_srcptr Raw() const { return value_; }

private:
    void SetInt64(std::int64_t value);
    int Compare(std::int64_t other) const;

    mpz_t value_;
};

std::ostream& operator<<(std::ostream& out, const BigInt& value);

}  // namespace engine

template <>
struct std::hash<engine::BigInt> {
    std::size_t operator()(const engine::BigInt& value) const { return value.Hash(); }
};

/// Lets log lines and messages format a BigInt as its decimal text.
template <>
struct fmt::formatter<engine::BigInt> : fmt::formatter<std::string> {
    template <class Context>
    auto format(const engine::BigInt& value, Context& context) const {
        return fmt::formatter<std::string>::format(value.ToString(), context);
    }
};
