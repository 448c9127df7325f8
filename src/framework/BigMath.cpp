#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "framework/BIorF.h"
#include "framework/FloatText.h"

namespace Varnok {

namespace {

// num × 10^power cut toward zero, from the float's exact value when the float product overflows.
engine::BigInt TruncateTimesPowerOfTen(float num, int power) {
    float scale = engine::BigInt(10).Pow(std::uint32_t(power)).ToFloat();  // nearest float, no library pow
    float product = num * scale;
    if (std::isfinite(product)) return TruncateFloat(product);
    int exponent = 0;
    float fraction = std::frexp(num, &exponent);
    engine::BigInt mantissa(std::int64_t(std::ldexp(fraction, 24)));
    engine::BigInt exact = mantissa * engine::BigInt(10).Pow(std::uint32_t(power));
    exponent -= 24;
    if (exponent >= 0) return exact * engine::BigInt(2).Pow(std::uint32_t(exponent));
    return exact / engine::BigInt(2).Pow(std::uint32_t(-exponent));
}

std::size_t TrailingZeros(const std::string& digits) {
    std::size_t count = 0;
    for (auto it = digits.rbegin(); it != digits.rend() && *it == '0'; ++it) ++count;
    return count;
}

}  // namespace

engine::BigInt BigMath::MultiplyFloat(const engine::BigInt& bigInteger, float num) {
    if (!std::isfinite(num)) {
        engine::Log::Error("BigMath: cannot multiply {} by {}; using 0", bigInteger, FloatText(num));
        return {};
    }
    std::string text = FloatText(num);
    std::size_t point = text.find('.');
    if (point == std::string::npos) return bigInteger * TruncateFloat(num);
    auto decimals = int(text.size() - point - 1);
    auto zeros = int(TrailingZeros(bigInteger.ToString()));
    if (zeros > decimals) {
        engine::BigInt shifted = bigInteger / engine::BigInt(10).Pow(std::uint32_t(zeros));
        return shifted * TruncateTimesPowerOfTen(num, zeros);
    }
    return bigInteger * TruncateTimesPowerOfTen(num, decimals) / engine::BigInt(10).Pow(std::uint32_t(decimals));
}

}  // namespace Varnok
