#pragma once
// Random draws for shop draws and reward fly-ins, all from the game's shared random source.

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Random.h"

namespace Varnok {

/// Uniform draws on the random source the game hands over at start (so a seed replays a game).
class RandomUtility {
public:
    static void SetRandom(std::shared_ptr<engine::Random> random);
    /// The shared source; until one is handed over, a fixed-seed source (and an error logged once).
    static engine::Random& Source();

    /// A float from `a` to `b`, both ends included.
    static float RandomFloat(float a, float b);
    /// An int from `min` up to but excluding `max`; `min` when max <= min.
    static int RandomInt(int min, int max);
    /// Fisher-Yates: for i from the length down to 2, swaps element i - 1 with one drawn below i.
    template <class T>
    static void ShuffleList(std::vector<T>& list) {
        for (auto i = int(list.size()); i > 1;) {
            int k = RandomInt(0, i);
            --i;
            std::swap(list[std::size_t(k)], list[std::size_t(i)]);
        }
    }
    /// `m` counts summing to `n`: n / m in each, the remainder as single units on random slots.
    /// Empty when either is 0 or less.
    static std::vector<int> DistributeN2M(int n, int m);

private:
    static inline std::shared_ptr<engine::Random> random_;
};

}  // namespace Varnok
