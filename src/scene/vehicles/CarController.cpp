/*
 * Turns the scene's vehicle point nodes into routes and hands out targets along them. InitPos
 * reads the points and builds the circles, so it has to run before the lookups give anything
 * useful. GetIndex then picks and reserves a target number, and GetPos turns that number into a
 * position, advancing a cursor along a pond's circle for a take. Reserved targets and occupied
 * sleeping spots are shared by all vehicles, which is what keeps two of them apart.
 */
#include "scene/vehicles/CarController.h"

#include <algorithm>

#include "engine/world/Node.h"
#include "player/DataPlayer.h"
#include "player/StageData.h"
#include "scene/vehicles/VehicleServices.h"

namespace Varnok {
namespace {

// These are the child positions under a vehicle's node, so the order of the lists in the scene
// matters.
constexpr int kTakeList = 0, kLaneList = 1, kPutList = 2, kSleepList = 3;
constexpr int kCarPondCount = 5;
// Written with L (the size of list 1) where the circle calls at its take point.
constexpr int L = -1000;
// One circle per pond, from pond 1 on. Plain entries index the lane, and L + n stands for take
// point n, as the lane's length is known only once the scene is read.
const std::vector<int> kCircles[] = {
    {0, L, 16, 17, 18},
    {0, 1, L + 1, 14, 15, 16, 17, 18},
    {0, 1, 2, 3, 4, L + 2, 12, 13, 14, 15, 16, 17, 18},
    {0, 1, 2, 3, 4, 5, L + 3, 10, 11, 12, 13, 14, 15, 16, 17, 18},
    {0, 1, 2, 3, 4, 5, 6, 7, L + 4, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18},
};
const std::vector<int> kAdFish = {0, 1, 2, L, 3, 1, 0};
const std::vector<int> kAdMoney = {0, 1, 2, L + 1, 4, 1, 0};

const std::vector<engine::Vec3> kNoPoints;

/// The indices with every L entry made concrete for a lane of `laneSize` points.
std::vector<int> WithLane(const std::vector<int>& indices, int laneSize) {
    std::vector<int> out;
    out.reserve(indices.size());
    // Real indices are not negative, so anything up to L + 100 must be a marked entry. With a lane
    // of 19 points L + 2 becomes 21, the third take point.
    for (int entry : indices) out.push_back(entry <= L + 100 ? entry - L + laneSize : entry);
    return out;
}

int Size(int vehicleId, int list) {
    return int(CarController::Points(vehicleId, list).size());
}

}  // namespace

bool CarController::SamePoint(engine::Vec3 a, engine::Vec3 b) {
    engine::Vec3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z < kSamePoint;
}

const std::vector<engine::Vec3>& CarController::Points(int vehicleId, int list) {
    auto it = dicAllCarPos.find(vehicleId);
    // An unknown vehicle or list yields the shared empty vector, so callers can loop over it or
    // take its size without a check.
    if (it == dicAllCarPos.end() || list < 0 || std::size_t(list) >= it->second.size()) return kNoPoints;
    return it->second[std::size_t(list)];
}

std::vector<int> CarController::RouteIds() {
    std::vector<int> ids;
    ids.reserve(dicAllCarPos.size());
    for (const auto& entry : dicAllCarPos) ids.push_back(entry.first);
    return ids;
}

void CarController::InitPos(const engine::Node& carPoint) {
    // Reservations and occupied spots go together with the points, since they refer to the old
    // layout.
    dicAllCarPos.clear();
    shipSleeping.clear();
    shipMoving.clear();
    for (auto* circle : {&shipOneCircle, &shipTwoCircle, &shipThreeCircle, &shipFourCircle, &shipFiveCircle,
                         &shipAdfishCircle, &shipAdmoneyCircle})
        circle->clear();
    for (std::size_t i = 0; i < carPoint.ChildCount(); ++i) {
        auto& lists = dicAllCarPos[kCargoShip + int(i)];
        const engine::Node& vehicle = carPoint.Child(i);
        for (std::size_t j = 0; j < vehicle.ChildCount(); ++j) {
            auto& points = lists.emplace_back();
            const engine::Node& list = vehicle.Child(j);
            for (std::size_t k = 0; k < list.ChildCount(); ++k) points.push_back(list.Child(k).WorldPosition());
        }
    }
    std::vector<engine::Vec3>* cargo[] = {&shipOneCircle, &shipTwoCircle, &shipThreeCircle, &shipFourCircle,
                                          &shipFiveCircle};
    // Runs after all points are read, because the marked entries need the final lane length.
    for (int n = 0; n < kCarPondCount; ++n)
        InitializeCirclePath(*cargo[n], WithLane(kCircles[n], Size(kCargoShip, kLaneList)), kCargoShip);
    InitializeCirclePath(shipAdfishCircle, WithLane(kAdFish, Size(kAdShip, kLaneList)), kAdShip);
    InitializeCirclePath(shipAdmoneyCircle, WithLane(kAdMoney, Size(kAdShip, kLaneList)), kAdShip);
}

void CarController::InitializeCirclePath(std::vector<engine::Vec3>& circlePath, const std::vector<int>& indices,
                                         int vehicleId) {
    const auto& lane = Points(vehicleId, kLaneList);
    const auto& take = Points(vehicleId, kTakeList);
    const auto& put = Points(vehicleId, kPutList);
    int l1 = int(lane.size()), l0 = int(take.size()), l2 = int(put.size());
    // Indices run through lane, take and put points as if they were one list. With 19 lane and 5
    // take points, 18 is the last lane point, 19 the first take point and 24 the first put point.
    // Entries outside all three are dropped, which shortens the circle. Points are appended, so
    // the caller clears the circle first.
    for (int e : indices) {
        if (e < 0) continue;
        if (e < l1)
            circlePath.push_back(lane[std::size_t(e)]);
        else if (e < l1 + l0)
            circlePath.push_back(take[std::size_t(e - l1)]);
        else if (e < l1 + l0 + l2)
            circlePath.push_back(put[std::size_t(e - l1 - l0)]);
    }
}

void CarController::RemoveShipMoingPos(int target) {
    auto it = std::find(shipMoving.begin(), shipMoving.end(), target);
    if (it != shipMoving.end()) shipMoving.erase(it);
}

void CarController::InsertSorted(std::vector<int>& numList, std::vector<int>& indexList, int num, int index) {
    for (std::size_t i = 0; i < numList.size(); ++i) {
        // Keeps the counts in descending order with the ids in step. The strict comparison puts an
        // equal count behind those already there, so the earlier one keeps precedence.
        if (numList[i] < num) {
            numList.insert(numList.begin() + std::ptrdiff_t(i), num);
            indexList.insert(indexList.begin() + std::ptrdiff_t(i), index);
            return;
        }
    }
    numList.push_back(num);
    indexList.push_back(index);
}

int CarController::GetIndex(ShipState shipState, int index, int vehicleId) {
    auto reserved = [](int target) {
        return std::find(shipMoving.begin(), shipMoving.end(), target) != shipMoving.end();
    };
    if (shipState == ShipState::none) {
        if (index != -1 && reserved(index)) RemoveShipMoingPos(index);
        return -1;
    }
    // The old target is released before the search, so the same vehicle may be given it again.
    if (index != -1) RemoveShipMoingPos(index);
    if (shipState == ShipState::put) {
        int l0 = Size(vehicleId, kTakeList), l2 = Size(vehicleId, kPutList);
        // Put targets are numbered after the take points: with 5 take and 3 put points they are 6
        // to 8. GetPos undoes this numbering.
        for (int p = l0 + 1; p <= l0 + l2; ++p) {
            if (reserved(p)) continue;
            shipMoving.push_back(p);
            return p;
        }
        return -1;
    }
    // Only the pond warehouses are take targets, whatever else the stage's storage list holds.
    std::vector<int> counts, ids;
    if (StageData* stage = Vehicles::Stage()) {
        for (const auto& [id, goods] : stage->dicCommodity)
            if (id >= 1 && id <= kCarPondCount) InsertSorted(counts, ids, int(goods.size()), id);
    }
    // The fullest unreserved pond wins. With 9 goods in pond 2 and 4 in pond 1, pond 2 is chosen,
    // or pond 1 while 2 is reserved.
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (counts[i] > 0 && !reserved(ids[i])) {
            shipMoving.push_back(ids[i]);
            return ids[i];
        }
    }
    // When every stocked pond is reserved, the fullest is shared without a second reservation. The
    // counts are sorted, so a first count of 0 means that all are empty.
    return !counts.empty() && counts[0] != 0 ? ids[0] : -1;
}

CarPosInfo CarController::GetPos(int vehicleId, ShipState state, int index, const CarPosInfo* carPosInfo) {
    CarPosInfo cursor;
    if (carPosInfo)
        cursor = *carPosInfo;
    else
        cursor.index = -1;
    switch (state) {
        case ShipState::none:
            cursor.index = 0;
            // This also occupies the spot; it stays taken until GetWakeUpPos frees it or InitPos
            // runs again.
            cursor.pos = GetAvailableSleepPos(vehicleId);
            return cursor;
        case ShipState::put: {
            cursor.index = 0;
            const auto& put = Points(vehicleId, kPutList);
            int slot = index - Size(vehicleId, kTakeList) - 1;
            // A target outside the put list leaves the position the cursor came with.
            if (slot >= 0 && slot < int(put.size())) cursor.pos = put[std::size_t(slot)];
            return cursor;
        }
        case ShipState::take:
            // Here the index argument is the pond, while the cursor's own index counts the points
            // passed; each call moves one point on.
            ++cursor.index;
            return ShipPos(index, cursor);
    }
    return cursor;
}

const std::vector<engine::Vec3>* CarController::CircleOf(int pond) {
    switch (pond) {
        case 1:
            return &shipOneCircle;
        case 2:
            return &shipTwoCircle;
        case 3:
            return &shipThreeCircle;
        case 4:
            return &shipFourCircle;
        case 5:
            return &shipFiveCircle;
        default:
            return nullptr;
    }
}

CarPosInfo CarController::ShipPos(int pond, CarPosInfo carPosInfo) {
    const auto* circle = CircleOf(pond);
    if (!circle || carPosInfo.index < 0 || carPosInfo.index >= int(circle->size())) {
        // Past the last point the index becomes -1 and the position stays. Passing that cursor to
        // another take starts the circle over.
        carPosInfo.index = -1;
        return carPosInfo;
    }
    carPosInfo.pos = (*circle)[std::size_t(carPosInfo.index)];
    return carPosInfo;
}

bool CarController::IsPositionOccupied(engine::Vec3 position) {
    return std::any_of(shipSleeping.begin(), shipSleeping.end(),
                       [&](engine::Vec3 spot) { return SamePoint(spot, position); });
}

engine::Vec3 CarController::GetAvailableSleepPos(int vehicleId) {
    for (engine::Vec3 spot : Points(vehicleId, kSleepList)) {
        if (IsPositionOccupied(spot)) continue;
        shipSleeping.push_back(spot);
        return spot;
    }
    // With no free spot the result is the zero vector, and nothing is marked as occupied.
    return {};
}

engine::Vec3 CarController::GetWakeUpPos(const CarPosInfo& carPosInfo, bool isBack, int vehicleId) {
    const auto& spots = Points(vehicleId, kSleepList);
    const auto& lane = Points(vehicleId, kLaneList);
    for (std::size_t s = 0; s < spots.size(); ++s) {
        if (!SamePoint(spots[s], carPosInfo.pos)) continue;
        // Only a departing vehicle frees its spot; with isBack set the spot stays occupied.
        if (!isBack) {
            auto it = std::find_if(shipSleeping.begin(), shipSleeping.end(),
                                   [&](engine::Vec3 spot) { return SamePoint(spot, spots[s]); });
            if (it != shipSleeping.end()) shipSleeping.erase(it);
        }
        // Spots at even positions use the last but one lane point, odd ones the last: with 19 lane
        // points, spot 0 gives point 17 and spot 1 gives 18. A lane too short for that gives the
        // zero vector.
        std::size_t back = s % 2 == 0 ? 2 : 1;
        return lane.size() >= back ? lane[lane.size() - back] : engine::Vec3{};
    }
    return {};
}

}  // namespace Varnok
