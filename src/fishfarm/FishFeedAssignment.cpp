// The feeding assignment: which pond, which row group and which cell a free feeding cat is sent to.

#include <climits>
#include <cmath>
#include <cstdlib>

#include "config/ConfigKeys.h"
#include "fishfarm/EntityCatFisher.h"
#include "fishfarm/EntityFish.h"
#include "fishfarm/FishFarmContext.h"
#include "fishfarm/FishFarmLevel.h"
#include "framework/RandomUtility.h"
#include "player/FishFarmRecords.h"
#include "scene/LevelControl.h"
#include "scene/LevelManager.h"

namespace Varnok::FishFarmLevel {

namespace {

constexpr int kGroups = 6;
// The six groups are three rows high each, which makes the 18 rows; BusyCats divides by the same
// 3.
constexpr int kGridWidth = 9, kGridHeight = 18;
constexpr int kPondBound = 100;  // a pond this full is never chosen

using Groups = std::map<int, std::vector<engine::Ref<engine::EntityLogic>>>;

// `n` shapes the draw of a row group, `k1` and `m1` the worth of free slots in a cell, `k2` and
// `m2` that of places left for feeders. Without a config all stay 1.
struct Keys {
    float n = 1, k1 = 1, m1 = 1, k2 = 1, m2 = 1;
};

Keys ReadKeys() {
    Keys keys;
    if (const engine::ConfigComponent* config = GameEntry::Config()) {
        keys.n = ConfigKeys::kFishpondFishTaskWeightN.Get(*config);
        keys.k1 = ConfigKeys::kFishpondFishXK1.Get(*config);
        keys.m1 = ConfigKeys::kFishpondFishXM1.Get(*config);
        keys.k2 = ConfigKeys::kFishpondFishXK2.Get(*config);
        keys.m2 = ConfigKeys::kFishpondFishXM2.Get(*config);
    }
    return keys;
}

// Passes over empty references, entities of another class and cells without data, so the callbacks
// may use Cell() without a test.
template <class F>
void ForCells(const std::vector<engine::Ref<engine::EntityLogic>>& list, F&& f) {
    for (const auto& ref : list)
        if (auto* cell = dynamic_cast<EntityFish*>(ref.Get()); cell && cell->Cell()) f(*cell);
}

int FilledSlots(const EntityFish& cell) {
    const FishEntityLocalData& data = *cell.Cell();
    return (data.state[0] != 0 ? 1 : 0) + (data.state[1] != 0 ? 1 : 0);
}

/// Draws an entry by running sums: the first whose sum exceeds a draw from 0 to sum - 1; -1 when none does.
int Draw(const std::vector<std::pair<int, int>>& running) {
    // The last running sum is the total. Sums 1, 4, 9 and a draw of 3 give the second entry, as 4
    // is the first above 3; an entry of weight 0 repeats the sum before it and cannot be drawn.
    int sum = running.empty() ? 0 : running.back().second;
    int r = sum > 0 ? RandomUtility::RandomInt(0, sum) : 0;
    for (const auto& [key, total] : running)
        if (total > r) return key;
    return -1;
}

struct PondChoice {
    int pond = 1;
    std::array<int, kGroups> occupancy{};
    int rowMax = 0;
};

// Picks the pond with the fewest filled slots and cats on their way. The comparison is strict, so
// on a tie the pond met first stays. With no ponds shown the default pond 1 comes back, and
// AssignOne stops when it finds no cells for it.
PondChoice ChoosePond(const LevelControl& level) {
    PondChoice best;
    int bound = kPondBound;
    for (const auto& [pond, groups] : level.entityFishes) {
        PondChoice here;
        here.pond = pond;
        int total = 0;
        for (int g = 1; g <= kGroups; ++g) {
            auto list = groups.find(g);
            if (list == groups.end()) continue;
            int occ = 0;
            ForCells(list->second, [&](EntityFish& cell) {
                // Cats already sent count like fish: one filled slot and one cat on its way make
                // 2.
                occ += FilledSlots(cell) + (cell.isBeFeed ? int(cell.feeCat.size()) : 0);
            });
            here.occupancy[std::size_t(g - 1)] = occ;
            here.rowMax = std::max(here.rowMax, occ);
            total += occ;
        }
        if (total < bound) {
            bound = total;
            best = here;
        }
    }
    return best;
}

// Counts the cats at work by the row group they stand in now; patrolling cats and cats outside the
// pond's bounds are left out.
std::array<int, kGroups> BusyCats(const LevelControl& level, int pond) {
    std::array<int, kGroups> busy{};
    if (!level.levelManager) return busy;
    GridCell min = level.levelManager->GetMinGridPosition(pond), max = level.levelManager->GetMaxGridPosition(pond);
    for (const auto& ref : level.entityCatFishers) {
        auto* cat = dynamic_cast<EntityCatFisher*>(ref.Get());
        if (!cat || cat->isPatrol) continue;
        GridCell c = cat->Cell();
        if (c.x < min.x || c.x > max.x || c.y < min.y || c.y > max.y) continue;
        // Rows 0 to 2 above the pond's lowest are group 1, so row 7 gives 7 / 3 + 1 = 3.
        int group = (c.y - min.y) / 3 + 1;
        // A cat above the six groups is left uncounted.
        if (group <= kGroups) busy[std::size_t(group - 1)] += 1;
    }
    return busy;
}

/// How crowded the cells near each pond-relative cell are.
using Crowding = std::array<std::array<int, kGridHeight>, kGridWidth>;

// Covers the groups of the whole pond, not just the drawn one, because a cell's neighbours may lie
// across a group border.
Crowding CrowdingMap(const Groups& groups) {
    Crowding grid{};
    for (const auto& [group, list] : groups)
        ForCells(list, [&](EntityFish& cell) {
            int value = FilledSlots(cell) + (cell.isBeFeed ? 1 : 0);
            const Vector2Int& pos = cell.Cell()->pos;
            // A cell adds its value to the 5 by 5 square around it, cut off at the pond's edge;
            // from the corner (0, 0) it reaches x and y 0 to 2.
            for (int dx = -2; dx <= 2; ++dx)
                for (int dy = -2; dy <= 2; ++dy) {
                    int x = pos.x + dx, y = pos.y + dy;
                    if (x >= 0 && x < kGridWidth && y >= 0 && y < kGridHeight)
                        grid[std::size_t(x)][std::size_t(y)] += value;
                }
        });
    return grid;
}

// Scores a cell higher the less crowded its column is. With weights 3 and 1, a crowding of 2 one
// row away and of 1 two rows away gives 1 + 2 * 3 + 1 * 1 = 8, and 1000 / 8 = 125.
int CellBase(const Crowding& grid, const Vector2Int& pos, const std::vector<int>& weights) {
    int base = 1;
    if (pos.x >= 0 && pos.x < kGridWidth)
        for (int j = 0; j < kGridHeight; ++j) {
            int d = std::abs(pos.y - j);
            // The cell's own row is left out, which also keeps the index d - 1 from going below 0;
            // rows farther off than there are weights do not count.
            if (j == pos.y || d > int(weights.size())) continue;
            base += grid[std::size_t(pos.x)][std::size_t(j)] * weights[std::size_t(d - 1)];
        }
    return 1000 / base;
}

EntityFish* ChooseCell(const LevelControl& level, const Groups& groups, int group, const Keys& keys) {
    auto list = groups.find(group);
    if (list == groups.end()) return nullptr;
    Crowding grid = CrowdingMap(groups);
    std::vector<EntityFish*> cells;
    std::vector<std::pair<int, int>> running;
    int sum = 0;
    ForCells(list->second, [&](EntityFish& cell) {
        int index = int(cells.size());
        // Stored before the test for a full cell, so that `index` in the running sums matches the
        // place in `cells` even when some cells are passed over.
        cells.push_back(&cell);
        const FishEntityLocalData& data = *cell.Cell();
        // Occupancy is taken from the ids here, whereas FilledSlots goes by the states.
        int occupied = (data.id[0] > 0 ? 1 : 0) + (data.id[1] > 0 ? 1 : 0);
        int feeders = int(cell.feeCat.size());
        if (occupied == 2 || feeders >= 2) return;
        int base = CellBase(grid, data.pos, level.fishpondFishXWeight);
        float free = float(2 - occupied);
        // With the keys at 1, a cell with one free slot, no feeders and a base of 500 weighs 1 *
        // 500 * 2 = 1000.
        sum +=
            ToWeight(std::pow(free * keys.k1, keys.m1) * float(base) * std::pow(keys.k2 * float(2 - feeders), keys.m2));
        running.emplace_back(index, sum);
    });
    // The drawn group has no cell open to another cat; the pass then gives no job.
    if (running.empty()) return nullptr;
    int chosen = Draw(running);
    return cells[std::size_t(chosen < 0 ? 0 : chosen)];
}

/// One pass: one free cat to one cell; false when the pass gives no job.
bool AssignOne(LevelControl& level, const Keys& keys) {
    PondChoice pond = ChoosePond(level);
    std::array<int, kGroups> busy = BusyCats(level, pond.pond);
    std::vector<std::pair<int, int>> groupWeights = GroupWeights(pond.occupancy, busy, keys.n);
    if (groupWeights.empty()) return false;
    int group = Draw(groupWeights);
    if (group < 0) group = 1;
    auto groups = level.entityFishes.find(pond.pond);
    if (groups == level.entityFishes.end()) return false;
    EntityFish* cell = ChooseCell(level, groups->second, group, keys);
    if (!cell) return false;
    // The first patrolling cat in the list takes the job, and cat and cell are both told of it.
    // The next pass reads pond, cats and cells afresh, so it sees this assignment.
    for (const auto& ref : level.entityCatFishers) {
        auto* cat = dynamic_cast<EntityCatFisher*>(ref.Get());
        if (!cat || !cat->isPatrol) continue;
        cat->OnFeed(*cell);
        cell->OnFeed(*cat);
        return true;
    }
    return false;
}

}  // namespace

int ToWeight(float value) {
    // The range is tested before the cast, because converting a float that int cannot hold is
    // undefined. The upper bound is 2^31 itself, since a float cannot represent 2147483647.
    if (!std::isfinite(value) || value >= 2147483648.0f || value < -2147483648.0f) return INT_MIN;
    return int(value);
}

std::vector<std::pair<int, int>> GroupWeights(const std::array<int, 6>& occupancy, const std::array<int, 6>& busy,
                                              float exponent) {
    int rowMax = 0;
    for (int occ : occupancy) rowMax = std::max(rowMax, occ);
    std::vector<std::pair<int, int>> running;
    int sum = 0;
    for (int g = 1; g <= kGroups; ++g) {
        if (busy[std::size_t(g - 1)] > 2) continue;
        // Emptier groups weigh more, and the + 1 leaves the fullest a weight of 1. Occupancies 4,
        // 2, 0, 4, 4, 4 with exponent 1 weigh 1, 3, 5, 1, 1, 1, stored as the sums 1, 4, 9, 10,
        // 11, 12.
        sum += ToWeight(std::pow(float(rowMax + 1 - occupancy[std::size_t(g - 1)]), exponent));
        running.emplace_back(g, sum);
    }
    return running;
}

void CheckFeedFish(LevelControl& level) {
    // Read once, so that the passes of one run share the same keys.
    Keys keys = ReadKeys();
    // Every pass takes one cat out of the free set, so the passes end.
    while (AssignOne(level, keys)) {
    }
}

}  // namespace Varnok::FishFarmLevel
