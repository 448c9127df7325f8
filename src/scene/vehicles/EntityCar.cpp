/*
 * Stacks a car's goods as sprite entities on its load bed. ShowGood asks for a sprite and
 * PlaceGood puts it on the stack once it exists, so between the two the saved load holds a good
 * that haveFishCommodityData and dicentities do not. HideGood takes a sprite away again, and
 * OnFacing and OnPlay keep the stack in line with the car's direction and pose.
 */
#include "scene/vehicles/EntityCar.h"

#include "engine/anim/SkeletonRenderer.h"
#include "engine/world/Node.h"
#include "engine/world/SortingGroup.h"
#include "engine/world/SpriteRenderer.h"
#include "scene/EntityFishCommodity.h"
#include "scene/LevelControl.h"
#include "scene/vehicles/VehicleServices.h"

namespace Varnok {
namespace {

constexpr float kPixelsPerUnit = 100;

engine::SpriteRenderer* GoodsSprite(engine::EntityLogic& sprite) {
    engine::Node* child = sprite.GetNode().FindDeep("sprite");
    return child ? child->Get<engine::SpriteRenderer>() : nullptr;
}

}  // namespace

float EntityCar::SwitchH(FishCommodityState state) {
    switch (state) {
        case FishCommodityState::Freeze:
        case FishCommodityState::Debarker:
        case FishCommodityState::Sawmill:
            return nextTwoh;
        case FishCommodityState::Cutting:
        case FishCommodityState::Sanding:
            return nextOneh;
        default:
            return 0;
    }
}

void EntityCar::OnInit(const std::any& userData) {
    EntityVehicle::OnInit(userData);
    sortingGroup = GetNode().Get<engine::SortingGroup>();
    if (!sortingGroup) sortingGroup = &GetNode().Add<engine::SortingGroup>();
    commodityPoint_ = GetNode().FindDeep("commodityPoint");
}

void EntityCar::OnHide(bool isShutdown, const std::any& userData) {
    EntityVehicle::OnHide(isShutdown, userData);
    dicentities.clear();
    z = 0;
}

void EntityCar::SetSorting(int order) {
    if (sortingGroup) sortingGroup->order = order;
}

int EntityCar::Sorting() const {
    return sortingGroup ? sortingGroup->order : 0;
}

void EntityCar::ShowGood(FishCommodityData& good, bool restored) {
    FishCommodityData* shown = &good;
    ShowEntity<EntityFishCommodity>(
        EnumEntity::fishCommodity,
        Guard(std::function<void(engine::EntityLogic&)>(
            [this, shown, restored](engine::EntityLogic& sprite) { PlaceGood(*shown, restored, sprite); })),
        EntityDataFishCommodity::Create(-1, &good, GoodsFlipX(restored)));
}

void EntityCar::PlaceGood(FishCommodityData& good, bool restored, engine::EntityLogic& sprite) {
    // The good may have left the load while its sprite was on the way (the car was emptied).
    auto* load = SavedLoad();
    bool aboard = false;
    if (load)
        for (const auto& held : *load) aboard = aboard || held.get() == &good;
    // The search above compares addresses only and is tested first, so the id is not read from a
    // good that has left the load. An id already in dicentities means the good has its sprite, and
    // the extra one is hidden.
    if (!aboard || dicentities.contains(good.id)) {
        HideEntity(&sprite);
        return;
    }
    float below = 0;
    for (const FishCommodityData* carried : haveFishCommodityData) below += SwitchH(carried->state);
    if (commodityPoint_) sprite.GetNode().SetParent(*commodityPoint_, false);
    // The good's middle sits half its own height above the stack. Over goods of 0.32 and 0.16, a
    // third of 0.32 lands at 0.16 + 0.48 = 0.64 and, with z at 2, at depth 4.
    sprite.GetNode().SetPosition(engine::Vec3{0, SwitchH(good.state) / 2 + below, nextz * float(z)});
    if (engine::SpriteRenderer* renderer = GoodsSprite(sprite)) {
        // Icons are numbered one below the state, so a good in state 1 asks for icon 0.
        std::string icon = Vehicles::MaterialIcon(good.fishId, int(good.state) - 1);
        const auto& lookup = LevelControl::Services().sprite;
        if (const engine::Sprite* picture = lookup && !icon.empty() ? lookup(icon) : nullptr)
            renderer->sprite = *picture;
        renderer->order = Sorting();
    }
    haveFishCommodityData.push_back(&good);
    dicentities[good.id] = sprite.Id();
    ++z;
    OnGoodShown(good, restored, sprite);
}

void EntityCar::HideGood(FishCommodityData& good) {
    auto it = dicentities.find(good.id);
    // A good whose sprite has not been placed has no entry, and nothing changes.
    if (it == dicentities.end()) return;
    HideEntity(it->second);
    dicentities.erase(it);
    --z;
}

void EntityCar::OnFacing(float scaleX) {
    for (const auto& [id, serial] : dicentities) {
        engine::EntityLogic* sprite = GetEntity(serial);
        if (engine::SpriteRenderer* renderer = sprite ? GoodsSprite(*sprite) : nullptr) renderer->flipX = scaleX > 0;
    }
}

void EntityCar::OnPlay(const std::string&) {
    // The load bed follows the skeleton's "load" bone, which the back views move.
    if (!skeleton_ || !commodityPoint_) return;
    engine::Skeleton& skeleton = skeleton_->GetSkeleton();
    if (skeleton.FindBone("load") < 0) return;
    // The new clip is applied at once; without this the bone would still be where the last pose
    // left it.
    skeleton_->State().Apply(skeleton);
    skeleton.UpdateWorldTransforms();
    // Bone positions are in skeleton pixels, so a tx of 150 becomes 1.5 units.
    if (const engine::Bone* bone = skeleton.GetBone("load"))
        commodityPoint_->SetPosition(engine::Vec2{bone->world.tx / kPixelsPerUnit, bone->world.ty / kPixelsPerUnit});
}

}  // namespace Varnok
