#pragma once
// What the workshop's scene objects work through: the game's events, the workshop tables and the
// restaurant's bookkeeping of seats and tables.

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

/// The restaurant's way-points and its bookkeeping of seats and tables, as the building and the
/// dining tables ask for them. The restaurant controller answers once it is installed; until then
/// the restaurant has no seat and no chef, so the building spawns nobody.
class IRestaurant {
public:
    virtual ~IRestaurant() = default;
    /// A free seat (1..28), taken from the free ones; -1 when every seat is taken.
    virtual int GetGuKeCircle() = 0;
    /// The chefs' home points: one chef per point.
    virtual int ChefCount() const = 0;
    /// The table's eating is over: it no longer counts as eating.
    virtual void ClearTable(int table) = 0;
    /// The table's dish arrived: it no longer waits for food.
    virtual void DishArrived(int table) = 0;
};

IRestaurant& Restaurant();
/// Installs the restaurant controller's answers; null goes back to the empty restaurant.
void SetRestaurant(IRestaurant* restaurant);

}  // namespace Workshop
}  // namespace Varnok
