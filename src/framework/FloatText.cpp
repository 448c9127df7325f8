#include "framework/FloatText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <system_error>

#include "framework/Decimal.h"

namespace Varnok {

std::string FloatText(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0) return "0";
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    if (error != std::errc()) return "NaN";
    // The shortest digits come as "-d.dddde±xx": split them into sign, digits and exponent.
    std::string_view text(buffer, std::size_t(end - buffer));
    std::size_t e = text.find('e');
    std::string_view mantissa = text.substr(0, e);
    int exponent = std::atoi(std::string(text.substr(e + 1)).c_str());
    std::string sign;
    if (mantissa.front() == '-') {
        sign = "-";
        mantissa.remove_prefix(1);
    }
    std::string digits;
    for (char c : mantissa)
        if (c != '.') digits += c;
    if (exponent < -4 || exponent >= 7) {
        std::string result = sign + digits.substr(0, 1);
        if (digits.size() > 1) result += "." + digits.substr(1);
        std::string power = std::to_string(std::abs(exponent));
        if (power.size() < 2) power.insert(0, "0");
        return result + (exponent < 0 ? "E-" : "E+") + power;
    }
    if (exponent < 0) return sign + "0." + std::string(std::size_t(-exponent - 1), '0') + digits;
    auto whole = std::size_t(exponent) + 1;
    if (digits.size() <= whole) return sign + digits + std::string(whole - digits.size(), '0');
    return sign + digits.substr(0, whole) + "." + digits.substr(whole);
}

std::string FloatTextUpTo(float value, int maxDecimals) {
    if (!std::isfinite(value)) return FloatText(value);
    return Decimal::FromFloat(value).RoundToPlaces(maxDecimals).ToString();
}

}  // namespace Varnok
