#pragma once
// The fish farm's part of a level entry: pond cells, cats and warehouse counters from the stage
// record, and the feeding assignment that sends free feeding cats to cells with room.

#include <array>
#include <vector>

namespace Varnok {

class FishEntityLocalData;
class LevelControl;

namespace FishFarmLevel {

/// Fills the level controller's fish-farm slots; the game calls it once at start.
void Install();

void InitFishpondWarehouse(LevelControl& level);
void InitFish(LevelControl& level);
/// Shows one pond cell at its grid cell: the pond's lower-left cell plus the cell's place.
void CreateFish(LevelControl& level, int fishpond, int group, FishEntityLocalData& cell);
void InitFishingCat(LevelControl& level);
void InitFeedCat(LevelControl& level);
void CreateFishingCat(LevelControl& level, int index);
void CreateFisherCat(LevelControl& level, int index);
void CreateFishpondWarehouse(LevelControl& level, int fishpondId);
/// Redraws the cells of a pond just bought, so its adults start jumping.
void OnOpenFishPond(LevelControl& level, int fishpondId);
void CheckFeedFish(LevelControl& level);
void HideFish(LevelControl& level, int entityId);

/// The weights of the six row groups of a pond (0: a group with 3 or more busy cats, which gets
/// no entry); `occupancy` and `busy` by group 1..6 at index 0..5.
std::vector<std::pair<int, int>> GroupWeights(const std::array<int, 6>& occupancy, const std::array<int, 6>& busy,
                                              float exponent);
/// A float weight cut to an integer; infinities and values out of range become the smallest int.
int ToWeight(float value);

}  // namespace FishFarmLevel
}  // namespace Varnok
