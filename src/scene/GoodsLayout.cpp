/*
 * Works out where goods stand and what they look like. Height and IconName turn a processing state
 * into numbers and names, PileSlot turns a column and layer into a local position, and PlaceIn and
 * Dress apply such results to a scene node. Nothing is remembered between calls.
 */
#include "scene/GoodsLayout.h"

#include "config/FishFarmData.h"
#include "engine/core/Log.h"
#include "engine/world/Node.h"
#include "engine/world/SortingGroup.h"
#include "engine/world/SpriteRenderer.h"
#include "framework/DataComponent.h"
#include "framework/GameEntry.h"
#include "scene/LevelControl.h"

namespace Varnok::GoodsLayout {

float Height(FishCommodityState state) {
    int s = int(state);
    if (s >= 1 && s <= 3) return nextTwoh;
    if (s == 4 || s == 5) return nextOneh;
    return 0;
}

std::string IconName(int fishId, FishCommodityState state) {
    DataComponent* data = GameEntry::Data();
    const FishData* fish = data && data->Has<DataFish>() ? data->Get<DataFish>().GetFishData(fishId) : nullptr;
    // States count from 1 and icons from 0, so state 1 takes the first icon; state 0 gives -1 and
    // ends in the empty name.
    int index = int(state) - 1;
    if (!fish || index < 0 || index >= int(fish->MaterialIcon().size())) return {};
    return fish->MaterialIcon()[std::size_t(index)];
}

// With c = 3, l = 1, rowY = 2 and h = 0.32 the slot is (1.2, 0.78, 2). Mirrored, the slope term
// turns from 0.3 to -0.3 and y becomes 0.18.
engine::Vec3 PileSlot(int c, int l, int rowY, bool isFlip, float h) {
    int d = isFlip ? rowY - c : c - rowY;
    return {nextx * float(c - 1), h * 0.5f + nexty * float(d) + h * float(l), nextz * float(l)};
}

// The sprite hangs under the frame just long enough for `local` to be read in the frame's
// coordinates. A sprite that had no parent stays under the frame.
void PlaceIn(engine::Node& sprite, engine::Node& frame, engine::Vec3 local) {
    engine::Node* previous = sprite.Parent();
    sprite.SetParent(frame, true);
    sprite.SetPosition(local);
    if (previous) sprite.SetParent(*previous, true);
}

void Dress(engine::Node& goodsSprite, const std::string& iconName, int order) {
    if (engine::Node* child = goodsSprite.Find("sprite"))
        if (auto* renderer = child->Get<engine::SpriteRenderer>()) {
            const auto& lookup = LevelControl::Services().sprite;
            const engine::Sprite* sprite = lookup ? lookup("FishIcon/" + iconName) : nullptr;
            if (sprite)
                renderer->sprite = *sprite;
            else if (lookup)
                engine::Log::Error("The goods icon FishIcon/{} is missing.", iconName);
        }
    if (auto* group = goodsSprite.Get<engine::SortingGroup>()) group->order = order;
}

}  // namespace Varnok::GoodsLayout
