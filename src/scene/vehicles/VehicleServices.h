#pragma once
// What every vehicle reaches of the game: the player module, the stage record and the tables.

#include <string>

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

}  // namespace Vehicles
}  // namespace Varnok
