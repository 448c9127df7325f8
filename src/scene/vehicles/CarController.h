#pragma once
// The route table of the running stage: every vehicle's point lists, the ships' circle paths, and
// the reservations that keep ships and cars out of each other's way.

#include <map>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Node;
}  // namespace engine

namespace Varnok {

/// A vehicle's trip state, shared by every vehicle: parked or homebound, bound for (or at) a
/// loading point, bound for (or at) an unloading point.
enum class ShipState { none = 0, take = 1, put = 2 };

/// A vehicle's route cursor: the point it drives to next, and its place on a circle (-1: none).
class CarPosInfo {
public:
    engine::Vec3 pos;
    int index = 0;
};

/// The one route table of the running stage, rebuilt at every stage build from the scene's vehicle
/// points. It hands cargo ships their ponds and unloading slots so that two ships do not work the
/// same place while another is free, and hands every vehicle a parking spot no other one holds.
/// It keeps nothing saved.
class CarController {
public:
    static constexpr float kSamePoint = 9.9999994e-11f;  // squared distance below which two points are one
    static constexpr int kCargoShip = 1001, kAdShip = 1008;

    /// Vehicle id to its point lists (take points, lane, put points, sleep spots).
    static inline std::map<int, std::vector<std::vector<engine::Vec3>>> dicAllCarPos;
    /// Pond storage ids and put indexes the cargo ships currently hold.
    static inline std::vector<int> shipMoving;
    /// Sleep spots taken by parked or parking vehicles of any kind.
    static inline std::vector<engine::Vec3> shipSleeping;
    /// The cargo ship's trips to the take point of pond 1..5 and back, and the ad ship's two trips.
    static inline std::vector<engine::Vec3> shipOneCircle, shipTwoCircle, shipThreeCircle, shipFourCircle,
        shipFiveCircle, shipAdfishCircle, shipAdmoneyCircle;

    static bool SamePoint(engine::Vec3 a, engine::Vec3 b);

    /// Rebuilds everything from the vehicle-point node: child i is vehicle 1001 + i, each grandchild
    /// one point list, each great-grandchild one point (its world position).
    static void InitPos(const engine::Node& carPoint);
    /// Appends, for each entry, the point a combined index over lists 1, 0 and 2 names; entries
    /// beyond the three lists are skipped.
    static void InitializeCirclePath(std::vector<engine::Vec3>& circlePath, const std::vector<int>& indices,
                                     int vehicleId);
    /// Releases the caller's previous target `index` (-1: none) and returns a new reserved one for
    /// the state, or -1. Take targets are pond storage ids 1..5, put targets put indexes.
    static int GetIndex(ShipState shipState, int index, int vehicleId);
    static void RemoveShipMoingPos(int target);
    /// Inserts `num` before the first smaller element, and `index` at the same place.
    static void InsertSorted(std::vector<int>& numList, std::vector<int>& indexList, int num, int index);
    /// Advances a cargo ship's cursor for the state (see the route rules); a null cursor starts fresh.
    static CarPosInfo GetPos(int vehicleId, ShipState state, int index, const CarPosInfo* carPosInfo);
    /// Point `index` of the pond's circle, or index -1 when the circle is done or the pond unknown.
    static CarPosInfo ShipPos(int pond, CarPosInfo carPosInfo);
    /// The first free sleep spot of the vehicle, now taken; (0, 0, 0) when all are taken.
    static engine::Vec3 GetAvailableSleepPos(int vehicleId);
    static bool IsPositionOccupied(engine::Vec3 position);
    /// The lane point a vehicle parked on `carPosInfo.pos` leaves and returns through: the one but
    /// last lane point for an even spot, the last for an odd one. Unless `isBack`, the spot is freed.
    static engine::Vec3 GetWakeUpPos(const CarPosInfo& carPosInfo, bool isBack, int vehicleId);

    /// List `list` of the vehicle's points; empty when the scene has none.
    static const std::vector<engine::Vec3>& Points(int vehicleId, int list);
    /// Vehicle ids with points, in order.
    static std::vector<int> RouteIds();

private:
    static const std::vector<engine::Vec3>* CircleOf(int pond);
};

}  // namespace Varnok
