#pragma once
// What the pass, booster, campaign and delivery screens share: the player module, opening a
// screen with any argument, the reward descriptors and a reward's fly-in to its counter.

#include <any>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "framework/forms/EnumUIForm.h"
#include "services/ItemResourceData.h"

namespace Varnok {

class DataPlayer;

namespace OfferPresent {

DataPlayer* Player();
/// Opens a screen by id with an argument of any kind; false when the game has no screens.
bool Open(EnumUIForm form, std::any argument = {});
/// The descriptor of one reward text ("type_id_count"), or none.
std::optional<ItemResourceData> Reward(const std::string& text);
ItemResourceData Reward(int itemType, int id, const engine::BigInt& count);
/// Shows the temporary counter of a currency reward and flies it from `start` to `end` (world
/// positions on the overlay), or from the screen's centre.
void FlyReward(const ItemResourceData& reward, engine::Vec3 start, engine::Vec3 end, bool fromCentre);

}  // namespace OfferPresent

}  // namespace Varnok
