#pragma once
// What the workshop's scene objects work through: the game's events and the workshop tables.

namespace engine {
class EventService;
}  // namespace engine

namespace Varnok {

class DataPlayer;
class DataWorkshop;

namespace Workshop {

/// The level's event service, else the game's; null outside a game.
engine::EventService* Events();
/// The workshop tables, or null before the data modules load.
const DataWorkshop* Data();

}  // namespace Workshop
}  // namespace Varnok
