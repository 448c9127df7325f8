#pragma once
// The restaurant's way-points, the walking circles built from them, the free seats and which
// tables wait for food. Shared by every chef, customer and dining table of the running level.

#include <deque>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/OrderedMap.h"

namespace engine {
class Node;
}  // namespace engine

namespace Varnok {

/// The static restaurant controller: rebuilt from the level's way-point node at every level start.
/// Chef way-points: group 0 the chefs' home points (one per chef), group 1 the kitchen path (entry 0
/// the kitchen door), group 2 the serving points (entry t - 1 beside table t). Customer way-points:
/// group 0 the walkway (entry 0 the entrance), group 1 the seats (entry k - 1 is seat k).
class WorkShopController {
public:
    using Path = std::vector<engine::Vec3>;

    static constexpr int kTableCount = 7;
    static constexpr int kSeatsPerTable = 4;
    static constexpr int kSeatCount = kTableCount * kSeatsPerTable;
    /// What the circles need of the scene: homes are one per chef, at least one.
    static constexpr int kKitchenPathPoints = 7, kServingPoints = 7, kWalkwayPoints = 25;
    /// Two points are one when their squared distance is below this.
    static constexpr float kSamePoint = 1e-10f;

    static inline engine::OrderedMap<int, Path> dicAllChuShiPos;
    static inline engine::OrderedMap<int, Path> dicAllGuKePos;
    static inline engine::OrderedMap<int, Path> dicAllChuShiCircle;  // table 1..7
    static inline engine::OrderedMap<int, Path> dicAllGuKeCircle;    // seat 1..28
    static inline std::vector<int> numbers;                          // free seats
    static inline std::vector<int> gukeEating;
    static inline std::deque<int> gukeWaiting;
    static inline std::vector<int> needFood;

    /// Reads the way-point node: child 0 holds the chef groups, child 1 the customer groups, each
    /// group's points in child order as world positions; further children are ignored.
    static void InitPos(const engine::Node& wayPoints);

    /// A free seat drawn at random and taken, or -1 when every seat is taken.
    static int GetGuKeCircle();
    static void AddNumbers(int seat);
    /// The first customer seated at a table registers it: eating, waiting for a chef, needing food.
    static void IntoTable(int table);
    /// The next table waiting for a chef, or 0.
    static int GetTable();
    static void ClearTable(int table);
    /// The dish reached the table.
    static void RemoveNeedFood(int table);
    static bool NeedsFood(int table);
    /// No table eating or waiting, all seats free.
    static void Clear();
    /// Forgets every way-point and circle.
    static void StageClear();

    /// Appends to `path` the chef way-point of each index of the combined numbering (kitchen path,
    /// then serving points, then homes); indexes beyond all groups are skipped.
    static void InitializeChuShiCirclePath(Path& path, const std::vector<int>& indexes);
    /// The same over the customer numbering (walkway, then seats).
    static void InitializeGuKeCirclePath(Path& path, const std::vector<int>& indexes);

    /// A configured list of milliseconds ("3000|3500") as seconds; a piece that is no number counts 0.
    static std::vector<float> SecondsList(const std::string& milliseconds);

    static int TableOfSeat(int seat) { return (seat + kSeatsPerTable - 1) / kSeatsPerTable; }
    static bool SamePoint(engine::Vec3 a, engine::Vec3 b);

    /// Points by role; the zero point when the scene lacks it.
    static engine::Vec3 ChefHome(int chef) { return PointOf(dicAllChuShiPos, 0, chef); }
    static engine::Vec3 KitchenDoor() { return PointOf(dicAllChuShiPos, 1, 0); }
    static engine::Vec3 ServingPoint(int table) { return PointOf(dicAllChuShiPos, 2, table - 1); }
    static engine::Vec3 Entrance() { return PointOf(dicAllGuKePos, 0, 0); }
    static engine::Vec3 SeatPoint(int seat) { return PointOf(dicAllGuKePos, 1, seat - 1); }
    static int ChefCount() { return GroupSize(dicAllChuShiPos, 0); }
    /// The circle of a table or seat; empty when there is none.
    static const Path& ChefCircle(int table) { return CircleOf(dicAllChuShiCircle, table); }
    static const Path& GuKeCircle(int seat) { return CircleOf(dicAllGuKeCircle, seat); }

    /// The index lists of the circles, kitchen path size `k` (serving point of table t is k + t - 1)
    /// and walkway size `w` (seat k is w + k - 1).
    static std::vector<int> ChefCircleIndexes(int table, int k);
    static std::vector<int> GuKeCircleIndexes(int seat, int w);

private:
    static int GroupSize(const engine::OrderedMap<int, Path>& groups, int group);
    static engine::Vec3 PointOf(const engine::OrderedMap<int, Path>& groups, int group, int index);
    static const Path& CircleOf(const engine::OrderedMap<int, Path>& circles, int key);
};

}  // namespace Varnok
