#pragma once
// The texts the game writes for a float: its default text and patterns with a bounded count of
// decimals. Nothing here depends on the locale.

#include <string>

namespace Varnok {

/// The shortest text that reads back as the same float. Positional for magnitudes from 0.0001
/// up to but excluding 10^7 ("2.5", "0.0001", "1234567"), otherwise with an exponent of at
/// least two digits ("1E-05", "1.5E+07"). Negative zero is "0"; the others are "Infinity",
/// "-Infinity" and "NaN".
std::string FloatText(float value);

/// The float read with seven significant digits, then rounded to at most `maxDecimals` places,
/// halves away from zero, without trailing zeros or a bare point: 1.2345 with two gives "1.23",
/// 999.999 gives "1000".
std::string FloatTextUpTo(float value, int maxDecimals);

}  // namespace Varnok
