/*
 * Readies a goods sprite and picks its mirroring from the show record; `OnInit` finds the child
 * once, and `OnShow` decides the flip again for each record.
 */
#include "scene/EntityFishCommodity.h"

#include "engine/world/Node.h"
#include "engine/world/SortingGroup.h"
#include "engine/world/SpriteRenderer.h"

namespace Varnok {
namespace {

bool EntityFishCommodityRegistered = RegisterEntityLogic<EntityFishCommodity>();

}  // namespace

void EntityFishCommodity::OnInit(const std::any& userData) {
    EntityLogicEx::OnInit(userData);
    (void)EntityFishCommodityRegistered;
    engine::Node* child = GetNode().Find("sprite");
    sprite = child ? child->Get<engine::SpriteRenderer>() : nullptr;
    // The owner sorts each good by its pile; the group keeps the good's parts together.
    if (!GetNode().Get<engine::SortingGroup>()) GetNode().Add<engine::SortingGroup>();
}

void EntityFishCommodity::OnShow(const std::any& userData) {
    EntityLogicEx::OnShow(userData);
    // Null for a missing record as well as for one of another class; the sprite then keeps its
    // previous flip.
    entityDataMachineCommodity = dynamic_cast<EntityDataFishCommodity*>(m_EntityData);
    if (!entityDataMachineCommodity) {
        engine::Log::Error("entityDataMachineCommodity is nil");
        return;
    }
    if (!sprite) return;
    int storage = entityDataMachineCommodity->storageId;
    // Either reason is enough: storage 7 mirrors even with `FlipX` false, while storage 11 or a
    // car's -1 follows `FlipX`. Assigning both outcomes clears the flip of an earlier showing.
    sprite->flipX = entityDataMachineCommodity->FlipX || (storage >= 6 && storage <= 10);
}

}  // namespace Varnok
