#include "framework/BIorF.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <system_error>

#include "engine/core/Log.h"
#include "framework/Decimal.h"
#include "framework/FloatText.h"

namespace Varnok {

namespace {

constexpr std::int32_t kScale = 10'000;

// Only the exact patterns +inf and -inf count: a NaN is not infinite.
bool IsInfinite(float value) {
    return std::isinf(value);
}

// A factor honoured to four decimal places, read through its seven significant digits.
engine::BigInt ScaledFactor(float factor) {
    return Decimal::FromFloat(factor).ScaledByPowerOfTen(4).Truncate();
}

BIorF MultiplyScaled(const BIorF& big, const BIorF& small) {
    return BIorF(big.bi * ScaledFactor(small.f) / kScale);
}

// Division whose float quotient has no finite value, or whose integer divisor is 0 while the
// float divisor is not: the divisor is scaled like a factor instead.
BIorF DivideScaled(const BIorF& a, const BIorF& b) {
    engine::BigInt k = ScaledFactor(b.f);
    if (k.IsZero()) {
        engine::Log::Error("BIorF: {} divided by {} has no value; using 0", a.ToString(), FloatText(b.f));
        return BIorF(0);
    }
    return BIorF(a.bi * kScale / k);
}

float RoundHalfEven(float value) {
    float rounded = std::round(value);  // halves away from zero
    if (std::fabs(rounded - value) == 0.5f && std::fmod(rounded, 2.0f) != 0) rounded -= std::copysign(1.0f, value);
    return rounded;
}

}  // namespace

engine::BigInt TruncateFloat(float value) {
    auto integer = engine::BigInt::FromDouble(double(value));
    if (!integer) {
        engine::Log::Error("BIorF: the float {} has no integer form; using 0", FloatText(value));
        return {};
    }
    return *integer;
}

BIorF::BIorF(float value) : bi(std::isfinite(value) ? TruncateFloat(value) : engine::BigInt()), f(value) {}

BIorF::operator std::int32_t() const {
    auto value = bi.ToInt64();
    if (!value || *value < std::numeric_limits<std::int32_t>::min() ||
        *value > std::numeric_limits<std::int32_t>::max())
        throw std::overflow_error("BIorF: " + bi.ToString() + " does not fit 32 bits");
    return std::int32_t(*value);
}

bool BIorF::Overflowed() const {
    return IsInfinite(f);
}

BIorF operator+(const BIorF& a, const BIorF& b) {
    float sum = a.f + b.f;
    if (!std::isfinite(sum)) return BIorF(a.bi + b.bi);
    return BIorF(sum);
}

BIorF operator-(const BIorF& a, const BIorF& b) {
    float difference = a.f - b.f;
    if (!std::isfinite(difference)) return BIorF(a.bi - b.bi);
    return BIorF(difference);
}

BIorF operator*(const BIorF& a, const BIorF& b) {
    bool aInfinite = IsInfinite(a.f), bInfinite = IsInfinite(b.f);
    if (aInfinite && bInfinite) return BIorF(a.bi * b.bi);
    if (aInfinite) return MultiplyScaled(a, b);
    if (bInfinite) return MultiplyScaled(b, a);
    float product = a.f * b.f;
    if (std::isfinite(product)) return BIorF(product);
    // The larger float is the amount and the other the factor; on a tie the left one leads.
    return b.f > a.f ? MultiplyScaled(b, a) : MultiplyScaled(a, b);
}

BIorF operator/(const BIorF& a, const BIorF& b) {
    if (!IsInfinite(a.f) && !IsInfinite(b.f)) {
        float quotient = a.f / b.f;
        if (std::isfinite(quotient)) return BIorF(quotient);
        return DivideScaled(a, b);
    }
    if (b.bi.IsZero()) return DivideScaled(a, b);
    engine::BigInt q = a.bi * kScale / b.bi;
    engine::BigInt magnitude = q.Abs();
    if (magnitude > 10'000'000) return BIorF(a.bi / b.bi);
    if (magnitude < 1) return BIorF(0);
    float scaled = q.ToFloat();
    float result = scaled / float(kScale);
    return BIorF(result);
}

std::string BIorF::ToString() const {
    if (bi > 1'000'000 || bi < -1'000'000) return bi.ToString();
    return FloatText(f);
}

std::string BIorF::FormatFloat(float num) {
    float tenths = RoundHalfEven(num * 10.0f);
    float a = tenths / 10.0f;
    float whole = RoundHalfEven(a);
    float gap = std::fabs(a - whole);
    if (gap < 0.001f) return FloatText(whole);
    if (!std::isfinite(a)) return FloatText(a);
    char buffer[64];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, a, std::chars_format::fixed, 1);
    if (error != std::errc()) return FloatText(a);
    return std::string(buffer, end);
}

std::string BIorF::CustomFormatFloat(float num) {
    // Cut in the float itself, so tenths beyond the 32-bit range need no integer.
    float tenths = std::trunc(num * 10.0f);
    float cut = tenths / 10.0f;
    return FormatFloat(cut);
}

BigIntOrFloat BigMath::AddFloat(const engine::BigInt& bigInteger, float num) {
    static const engine::BigInt largestFloat = TruncateFloat(std::numeric_limits<float>::max());
    if (bigInteger > largestFloat) return bigInteger + TruncateFloat(num);
    float sum = bigInteger.ToFloat() + num;
    return sum;
}

engine::BigInt BigMath::AddFloatRBI(const engine::BigInt& bigInteger, float num) {
    return bigInteger + TruncateFloat(num);
}

}  // namespace Varnok
