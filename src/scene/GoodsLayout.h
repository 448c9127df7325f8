#pragma once
// How goods stand in the scene: their heights by processing state, their icons, and placing a
// goods sprite in the frame of a pile's outline or an area's floor.

#include <string>

#include "engine/core/Math.h"
#include "framework/GameTypes.h"

namespace engine {
class Node;
}  // namespace engine

namespace Varnok {

class FishCommodityData;

namespace GoodsLayout {

/// A good of states 1 to 3 stands two height units (0.32) high, one of states 4 and 5 one (0.16),
/// as the storages weigh them.
inline constexpr float nextTwoh = 0.32f, nextOneh = 0.16f;
inline constexpr float nextx = 0.6f;  // step per column
inline constexpr float nexty = 0.3f;  // slope per column
inline constexpr float nextz = 2;     // depth per layer

/// The height of one good of `state`; 0 for a state outside 1..5.
float Height(FishCommodityState state);
/// The goods icon of a good: its fish row's material icon for the state, in atlas "FishIcon".
/// Empty when the fish has no row or no icon for that state.
std::string IconName(int fishId, FishCommodityState state);
/// The pile slot of column `c` and layer `l` for goods of height `h`, local to the outline. Rows
/// run diagonally: each column one step right and one slope up (down when mirrored).
engine::Vec3 PileSlot(int c, int l, int rowY, bool isFlip, float h);
/// Moves `sprite` to `local` in the frame of `frame`, keeping its own parent.
void PlaceIn(engine::Node& sprite, engine::Node& frame, engine::Vec3 local);
/// Shows `iconName` from "FishIcon" on the goods sprite's child "sprite" and sorts it at `order`.
void Dress(engine::Node& goodsSprite, const std::string& iconName, int order);

}  // namespace GoodsLayout
}  // namespace Varnok
