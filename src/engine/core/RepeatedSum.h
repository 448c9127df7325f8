#pragma once
// Adding one amount over and over, as a loop of additions would, in a few steps.

#include <cfloat>
#include <cmath>
#include <cstdint>

namespace engine {

/// What `count` additions of `step` to `start`, one after the other in double arithmetic (round to
/// nearest, ties to even), give, bit for bit, in a handful of steps however large the count. While
/// the sum stays within one binade every addition rounds to the same multiple of the binade's unit,
/// so a stretch of them is one multiplication in whole units; near the edges of a binade, at ties,
/// at zero and for steps as large as the sum itself, additions are made one at a time.
inline double RepeatedSum(double start, double step, std::int64_t count) {
    constexpr double kUnits = 4503599627370496.0;  // 2^52: the units of the binade's unit in its lowest value
    double x = start;
    // Past the first addition an infinite or undefined sum stays as it is.
    if (count > 0 && (!std::isfinite(x) || !std::isfinite(step))) return x + step;
    while (count > 0) {
        const double size = std::fabs(x);
        if (!(size >= DBL_MIN) || step == 0) {
            x += step;
            --count;
            continue;
        }
        // Towards zero or away from it, in the units of x's binade.
        int exponent = 0;
        std::frexp(size, &exponent);
        const double unit = std::ldexp(1.0, exponent - 53);
        const double q = (x < 0 ? -step : step) / unit;  // exact: a division by a power of two
        const double whole = std::floor(q), part = q - whole;
        if (!(std::fabs(q) < kUnits) || part == 0.5) {  // larger than x itself, or a tie
            x += step;
            --count;
            continue;
        }
        const double k = part < 0.5 ? whole : whole + 1;  // units that each addition adds
        if (k == 0) return x;                             // every addition rounds back to x
        const double units = size / unit;                 // a whole number in [2^52, 2^53)
        // Additions whose exact sums stay at least half a unit inside the binade.
        const double room = k > 0 ? (2 * kUnits - 2 - units) / k : (units - kUnits - 1) / -k;
        const std::int64_t n = room >= 1 ? (room < double(count) ? std::int64_t(room) : count) : 0;
        if (n == 0) {
            x += step;
            --count;
            continue;
        }
        const double sum = (units + double(n) * k) * unit;  // whole units below 2^53, then a power of two
        x = x < 0 ? -sum : sum;
        count -= n;
    }
    return x;
}

}  // namespace engine
