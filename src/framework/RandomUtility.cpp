/*
 * Draws numbers, shuffles and split counts from one shared source, which is created on the first
 * draw when none was handed over.
 */
#include "framework/RandomUtility.h"

#include "engine/core/Log.h"

namespace Varnok {

void RandomUtility::SetRandom(std::shared_ptr<engine::Random> random) {
    random_ = std::move(random);
}

engine::Random& RandomUtility::Source() {
    if (!random_) {
        engine::Log::Error("RandomUtility: no random source has been handed over; using a fixed seed");
        random_ = std::make_shared<engine::Random>();
    }
    return *random_;
}

float RandomUtility::RandomFloat(float a, float b) {
    return Source().Range(a, b);
}

int RandomUtility::RandomInt(int min, int max) {
    return Source().Range(min, max);
}

std::vector<int> RandomUtility::DistributeN2M(int n, int m) {
    if (n <= 0 || m <= 0) return {};
    std::vector<int> counts(std::size_t(m), 0);
    // With n = 7 and m = 3 each slot gets 2 and n becomes 1, the single unit handed out below.
    if (n > m) {
        for (int& count : counts) count = n / m;
        n %= m;
    }
    for (int i = 0; i < n; ++i) ++counts[std::size_t(i)];
    ShuffleList(counts);
    return counts;
}

}  // namespace Varnok
