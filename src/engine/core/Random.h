#pragma once
// A seeded, deterministic random source: the same seed gives the same sequence on every machine.

#include <cmath>
#include <cstdint>

namespace engine {

/// xoshiro256** seeded through splitmix64. Every result is computed with integer operations and
/// one correctly rounded float division, so no library or platform detail changes the sequence.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) { Seed(seed); }

    void Seed(std::uint64_t seed) {
        for (auto& word : state_) {
            seed += 0x9E3779B97F4A7C15ull;
            std::uint64_t z = seed;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            word = z ^ (z >> 31);
        }
    }

    std::uint64_t NextUint64() {
        std::uint64_t result = RotateLeft(state_[1] * 5, 7) * 9;
        std::uint64_t t = state_[1] << 17;
        state_[2] ^= state_[0];
        state_[3] ^= state_[1];
        state_[1] ^= state_[2];
        state_[0] ^= state_[3];
        state_[2] ^= t;
        state_[3] = RotateLeft(state_[3], 45);
        return result;
    }

    /// An integer from `min` up to but excluding `max`; `min` when max <= min. Unbiased.
    int Range(int min, int max) {
        if (max <= min) return min;
        std::uint64_t span = std::uint64_t(std::int64_t(max) - std::int64_t(min));
        std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;  // whole multiples of span only
        std::uint64_t x;
        do x = NextUint64();
        while (x >= limit);
        return int(std::int64_t(min) + std::int64_t(x % span));
    }

    /// A float from `min` to `max`, both ends included.
    float Range(float min, float max) {
        if (std::isnan(min) || std::isnan(max)) return min;
        float t = Value();
        // This form gives exactly min at t = 0 and max at t = 1, and cannot overflow in max - min.
        float v = min * (1 - t) + max * t;
        float lo = min < max ? min : max, hi = min < max ? max : min;
        return v < lo ? lo : v > hi ? hi : v;
    }

    /// A float in [0, 1], both ends included, in steps of 1 / (2^24 - 1).
    float Value() { return float(NextUint64() >> 40) / 16777215.0f; }

private:
    static std::uint64_t RotateLeft(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

    std::uint64_t state_[4];
};

}  // namespace engine
