#pragma once
// Readers that turn the anchor nodes of a stage scene into position tables.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/OrderedMap.h"

namespace engine {
class Node;
}  // namespace engine

namespace Varnok {

/// Machine, pile and storage-area positions, keyed by the number in each grandchild's name of the
/// machine node: "cunchu_MachineCommodity_pos_101_2" gives "1012", "cunchu_Machine_pos_201" and
/// "cunchu_BigArea_pos_30" give their digits. The first node of a key wins.
class MachinePositionData {
public:
    static engine::OrderedMap<std::string, engine::Vec3> dicAllCunChuPos;

    static void InitPos(const engine::Node& node);
    /// The position under `areaId`, or zero when there is none.
    static engine::Vec3 GetPosition(const std::string& areaId);
    /// The key a grandchild's name gives; empty when it names no anchor.
    static std::string KeyOf(std::string_view name);
};

/// Manager-cat points: child "xxx_N" of the manager node lists the points of manager key N.
class ManagerPointData {
public:
    static engine::OrderedMap<int, std::vector<engine::Vec3>> dicAllManagerPos;

    static void InitPos(const engine::Node& node);
};

/// Guide-arrow points: the k-th child of the arrow node lists the points of key k.
class JianTouPointData {
public:
    static engine::OrderedMap<int, std::vector<engine::Vec3>> dicJianTouPos;

    static void InitPos(const engine::Node& node);
};

}  // namespace Varnok
