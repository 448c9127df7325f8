#pragma once
// What every vehicle reaches of the game: the player module, the stage record and the tables.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class SkeletonData;
}  // namespace engine

namespace Varnok {

class DataPlayer;
class StageData;

namespace Vehicles {

/// The game's player module; null outside a game with data.
DataPlayer* Player();
/// The current stage record; null before one exists.
StageData* Stage();
/// Entry `index` of the fish kind's goods icons ("FishIcon/<name>"); the first entry when the list
/// is shorter, empty when the kind has no row.
std::string MaterialIcon(int fishId, int index);

/// Skeleton data by file name (assets/skeletons): the kinds that share a prefab dress it in their own.
using SkeletonLookup = std::function<std::shared_ptr<const engine::SkeletonData>(std::string_view)>;
void SetSkeletons(SkeletonLookup lookup);
const SkeletonLookup& Skeletons();

}  // namespace Vehicles
}  // namespace Varnok
