/*
 * Turns the level's way-point nodes into ready-made walking routes and keeps the books on seats
 * and tables. InitPos wipes the static state, reads the points, then builds a there-and-back route
 * per table and per seat. A seat drawn from numbers stays taken until AddNumbers returns it.
 * GetTable hands a registered table on once, while gukeEating and needFood keep it until
 * ClearTable and RemoveNeedFood.
 */
#include "workshop/WorkShopController.h"

#include <algorithm>
#include <cstdlib>

#include "config/TableData.h"
#include "engine/world/Node.h"
#include "framework/RandomUtility.h"

namespace Varnok {

namespace {

// Groups are keyed by child position and points keep child order, because the index lists address
// both by number.
void ReadGroups(const engine::Node& node, engine::OrderedMap<int, WorkShopController::Path>& groups) {
    for (std::size_t k = 0; k < node.ChildCount(); ++k) {
        WorkShopController::Path& points = groups[int(k)];
        for (const auto& point : node.Child(k).Children()) points.push_back(point->WorldPosition());
    }
}

void Erase(std::vector<int>& list, int value) {
    list.erase(std::remove(list.begin(), list.end(), value), list.end());
}

bool Contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

void WorkShopController::InitPos(const engine::Node& wayPoints) {
    // Both clears must come first: the readers and path builders append, so leftovers from an
    // earlier level would lengthen the routes.
    Clear();
    StageClear();
    if (wayPoints.ChildCount() > 0) ReadGroups(wayPoints.Child(0), dicAllChuShiPos);
    if (wayPoints.ChildCount() > 1) ReadGroups(wayPoints.Child(1), dicAllGuKePos);
    int k = GroupSize(dicAllChuShiPos, 1);
    for (int table = 1; table <= kTableCount; ++table)
        InitializeChuShiCirclePath(dicAllChuShiCircle[table], ChefCircleIndexes(table, k));
    int w = GroupSize(dicAllGuKePos, 0);
    for (int seat = 1; seat <= kSeatCount; ++seat)
        InitializeGuKeCirclePath(dicAllGuKeCircle[seat], GuKeCircleIndexes(seat, w));
}

// The literals are kitchen path points, so that group needs seven; with six, a 6 would land among
// the serving points. With k = 7, table 6 gives s = 12 and the route 0, 1, 3, 5, 12, 5, 3, 1, 0.
std::vector<int> WorkShopController::ChefCircleIndexes(int table, int k) {
    int s = k + table - 1;  // the serving point of the table
    switch (table) {
        case 1:
            return {0, s, 0};
        case 2:
        case 4:
            return {0, 4, s, 4, 0};
        case 3:
        case 5:
            return {0, 2, s, 2, 0};
        case 6:
            return {0, 1, 3, 5, s, 5, 3, 1, 0};
        case 7:
            return {0, 1, 3, 6, s, 6, 3, 1, 0};
        default:
            return {};
    }
}

std::vector<int> WorkShopController::GuKeCircleIndexes(int seat, int w) {
    // The walkway points between the entrance (0, then 1) and each seat; the way out mirrors the way in.
    static const std::vector<int> kApproach[kSeatCount + 1] = {
        {},      {3},         {2, 4}, {2, 10},     {11},    {2, 10}, {5, 7},  {5, 12}, {},      {5, 12},
        {5, 7},  {6, 14},     {13},   {5, 21, 22}, {5, 18}, {5, 8},  {5, 17}, {5, 8},  {5, 18}, {6, 15},
        {5, 17}, {5, 23, 24}, {5, 9}, {5, 20},     {5, 19}, {5, 20}, {5, 9},  {6, 16}, {5, 19}};
    if (seat < 1 || seat > kSeatCount) return {};
    const std::vector<int>& approach = kApproach[seat];
    // Seat 2 with w = 25 gives 0, 1, 2, 4, 26, 4, 2, 1, 0. Seat 8 has an empty approach and goes
    // from point 1 straight to 32 and back.
    std::vector<int> indexes{0, 1};
    indexes.insert(indexes.end(), approach.begin(), approach.end());
    indexes.push_back(w + seat - 1);
    indexes.insert(indexes.end(), approach.rbegin(), approach.rend());
    indexes.push_back(1);
    indexes.push_back(0);
    return indexes;
}

// Each failed comparison moves on by one group: with 7 path points, 7 serving points and 2 homes,
// index 3 is path entry 3, 12 is serving entry 5, 15 is home entry 1 and 16 is dropped.
void WorkShopController::InitializeChuShiCirclePath(Path& path, const std::vector<int>& indexes) {
    int h = GroupSize(dicAllChuShiPos, 0), k = GroupSize(dicAllChuShiPos, 1), s = GroupSize(dicAllChuShiPos, 2);
    for (int i : indexes) {
        if (i < 0) continue;
        if (i < k)
            path.push_back(PointOf(dicAllChuShiPos, 1, i));
        else if (i - k < s)
            path.push_back(PointOf(dicAllChuShiPos, 2, i - k));
        else if (i - k - s < h)
            path.push_back(PointOf(dicAllChuShiPos, 0, i - k - s));
    }
}

void WorkShopController::InitializeGuKeCirclePath(Path& path, const std::vector<int>& indexes) {
    int w = GroupSize(dicAllGuKePos, 0), t = GroupSize(dicAllGuKePos, 1);
    for (int i : indexes) {
        if (i < 0) continue;
        if (i < w)
            path.push_back(PointOf(dicAllGuKePos, 0, i));
        else if (i - w < t)
            path.push_back(PointOf(dicAllGuKePos, 1, i - w));
    }
}

int WorkShopController::GetGuKeCircle() {
    if (numbers.empty()) return -1;
    int index = RandomUtility::RandomInt(0, int(numbers.size()));
    int seat = numbers[std::size_t(index)];
    numbers.erase(numbers.begin() + index);
    return seat;
}

// There is no duplicate check, so return a drawn seat once; returned twice, it could be drawn for
// two customers.
void WorkShopController::AddNumbers(int seat) {
    numbers.push_back(seat);
}

void WorkShopController::IntoTable(int table) {
    // gukeEating is the guard: more customers joining the same table change nothing until
    // ClearTable removes it.
    if (Contains(gukeEating, table)) return;
    gukeEating.push_back(table);
    gukeWaiting.push_back(table);
    needFood.push_back(table);
}

int WorkShopController::GetTable() {
    if (gukeWaiting.empty()) return 0;
    int table = gukeWaiting.front();
    gukeWaiting.pop_front();
    return table;
}

void WorkShopController::ClearTable(int table) {
    Erase(gukeEating, table);
}

void WorkShopController::RemoveNeedFood(int table) {
    Erase(needFood, table);
}

bool WorkShopController::NeedsFood(int table) {
    return Contains(needFood, table);
}

void WorkShopController::Clear() {
    gukeEating.clear();
    gukeWaiting.clear();
    needFood.clear();
    numbers.clear();
    for (int seat = 1; seat <= kSeatCount; ++seat) numbers.push_back(seat);
}

void WorkShopController::StageClear() {
    dicAllChuShiPos.clear();
    dicAllGuKePos.clear();
    dicAllChuShiCircle.clear();
    dicAllGuKeCircle.clear();
}

std::vector<float> WorkShopController::SecondsList(const std::string& milliseconds) {
    std::vector<float> seconds;
    for (const std::string& piece : SplitBars(milliseconds)) {
        char* end = nullptr;
        float value = std::strtof(piece.c_str(), &end);
        // A piece without a number still takes its place, so positions in the list hold:
        // "500|x|3500" becomes 0.5, 0, 3.5.
        seconds.push_back(end == piece.c_str() ? 0.0f : value / 1000.0f);
    }
    return seconds;
}

bool WorkShopController::SamePoint(engine::Vec3 a, engine::Vec3 b) {
    float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    // Comparing squares avoids a root; the limit amounts to a distance of 0.00001 units.
    return dx * dx + dy * dy + dz * dz < kSamePoint;
}

int WorkShopController::GroupSize(const engine::OrderedMap<int, Path>& groups, int group) {
    const Path* points = groups.Get(group);
    return points ? int(points->size()) : 0;
}

engine::Vec3 WorkShopController::PointOf(const engine::OrderedMap<int, Path>& groups, int group, int index) {
    const Path* points = groups.Get(group);
    if (!points || index < 0 || index >= int(points->size())) return {};
    return (*points)[std::size_t(index)];
}

const WorkShopController::Path& WorkShopController::CircleOf(const engine::OrderedMap<int, Path>& circles, int key) {
    // The result is a reference, so the empty path has to be static to outlive the call.
    static const Path kNone;
    const Path* path = circles.Get(key);
    return path ? *path : kNone;
}

}  // namespace Varnok
