/*
 * Gives each good of a machine's storage a slot in a pile, from a cursor that counts columns and
 * layers. A show reads the pile's shape and facing from the storage row before any good is added.
 * Adds and removes share the cursor and the map of goods by id; LayOut rewinds the cursor and
 * leaves it at the first free slot.
 */
#include "scene/EntityMachineCommodity.h"

#include "engine/world/Node.h"
#include "engine/world/SpriteRenderer.h"
#include "framework/events/GoodsEvents.h"
#include "scene/GoodsLayout.h"

namespace Varnok {
namespace {

bool EntityMachineCommodityRegistered = RegisterEntityLogic<EntityMachineCommodity>();

}  // namespace

void EntityMachineCommodity::OnInit(const std::any& userData) {
    GoodsStore::OnInit(userData);
    (void)EntityMachineCommodityRegistered;
    engine::Node* outline = GetNode().Find("xuxian_cunchu");
    xuxian_cunchu = outline ? outline->Get<engine::SpriteRenderer>() : nullptr;
    dicentities.clear();
}

int EntityMachineCommodity::StorageId() const {
    return entityDataMachineCommodity ? entityDataMachineCommodity->storageId : 0;
}

void EntityMachineCommodity::OnShow(const std::any& userData) {
    GoodsStore::OnShow(userData);
    entityDataMachineCommodity = dynamic_cast<EntityDataMachineCommodity*>(m_EntityData);
    if (!entityDataMachineCommodity) {
        engine::Log::Error("entityDataMachineCommodity is nil");
        return;
    }
    isFlip = false;
    entitySorting = entityDataMachineCommodity->sorting;
    FindStorage();
    x = 0;
    // Without a storage row, Y falls back to 1 and the machine id below to 0, which leaves the
    // pile unmirrored.
    y = storageData ? storageData->Row().Y : 1;
    z = 0;
    // The piles of the first line's machines face the other way.
    int machine = storageData ? storageData->Row().AttachIds : 0;
    isFlip = machine >= 100 && machine <= 199;
    if (xuxian_cunchu) xuxian_cunchu->flipX = isFlip;

    if (engine::EventService* events = Services().events) {
        auto* removed = RemoveCommodityEventArgs::Create();
        removed->storageId = StorageId();
        events->Fire(this, removed);
    }
    AddStoredGoods();
    SubscribeGoods();
}

void EntityMachineCommodity::OnHide(bool isShutdown, const std::any& userData) {
    GoodsStore::OnHide(isShutdown, userData);
    entityDataMachineCommodity = nullptr;
}

void EntityMachineCommodity::Step() {
    ++x;
    // With X = 3 the column runs 0, 1, 2, then returns to 0 one layer up. Without a storage row it
    // never wraps.
    if (storageData && x >= storageData->Row().X) {
        x = 0;
        ++z;
    }
}

void EntityMachineCommodity::LayOut(float h) {
    x = 0;
    z = 0;
    for (const auto& [id, sprite] : dicentities) {
        int c = x, l = z;
        Step();
        if (sprite) GoodsLayout::PlaceIn(sprite->GetNode(), GetNode(), GoodsLayout::PileSlot(c, l, y, isFlip, h));
    }
}

void EntityMachineCommodity::AddCommodity(const FishCommodityData& good) {
    // Name, height and id are copied for the callback, so it does not depend on `good` outliving
    // this call.
    std::string iconName = GoodsLayout::IconName(good.fishId, good.state);
    float nexth = GoodsLayout::Height(good.state);
    int goodsId = good.id;
    ShowGood([this, iconName, nexth, goodsId](engine::EntityLogic& shown) {
        engine::Node& frame = xuxian_cunchu ? xuxian_cunchu->GetNode() : GetNode();
        // The new good is not in the map yet: this places the older ones and stops at its slot.
        // With X = 3 and four goods shown, that is column 1 of layer 1.
        LayOut(nexth);
        GoodsLayout::PlaceIn(shown.GetNode(), frame, GoodsLayout::PileSlot(x, z, y, isFlip, nexth));
        GoodsLayout::Dress(shown.GetNode(), iconName, entitySorting + 1);
        if (!dicentities.contains(goodsId))
            dicentities.insert_or_assign(goodsId, engine::Ref<engine::EntityLogic>(&shown));
    });
}

void EntityMachineCommodity::RemoveCommodity(const FishCommodityData& good) {
    auto it = dicentities.find(good.id);
    if (it == dicentities.end()) return;
    if (it->second) HideEntity(it->second.Get());
    dicentities.erase(good.id);
    // After a good in state None the others keep their places until a later add or remove.
    if (good.state == FishCommodityState::None) return;
    LayOut(GoodsLayout::Height(good.state));
}

}  // namespace Varnok
