/*
 * Keeps a goods container in step with one storage of the stage record. The stored goods and later
 * additions both go through AddCommodity, and removals through RemoveCommodity, so a derived class
 * decides the placing while the filtering by storage id stays here. FindStorage has to run before
 * goods events arrive, because the wake-up of a machine reads the row it finds.
 */
#include "scene/GoodsStore.h"

#include "framework/DataComponent.h"
#include "framework/GameEntry.h"
#include "framework/events/GoodsEvents.h"
#include "framework/events/SceneEvents.h"
#include "player/DataPlayer.h"
#include "player/GoodsCopy.h"
#include "player/StageData.h"
#include "scene/EntityFishCommodity.h"

namespace Varnok {

void GoodsStore::FindStorage() {
    DataComponent* data = GameEntry::Data();
    storageData = data && data->Has<DataStorage>() ? data->Get<DataStorage>().GetStorageData(StorageId()) : nullptr;
    if (!storageData) engine::Log::Error("The goods of storage {} have no storage row.", StorageId());
}

void GoodsStore::AddStoredGoods() {
    DataPlayer* player = Player();
    StageData* stage = player ? player->StageData() : nullptr;
    if (!stage) return;
    auto goods = stage->dicCommodity.find(StorageId());
    if (goods == stage->dicCommodity.end()) return;
    for (const auto& good : goods->second)
        if (good) AddCommodity(*good);
}

void GoodsStore::SubscribeGoods() {
    Subscribe(this, &GoodsStore::AddCommodityFun);
    Subscribe(this, &GoodsStore::RemoveCommodityFun);
}

void GoodsStore::ShowGood(std::function<void(engine::EntityLogic&)> shown) {
    // The sprite may appear after the store is gone, so the callback holds a Ref and does nothing
    // once that is empty.
    engine::Ref<GoodsStore> self(this);
    ShowEntity<EntityFishCommodity>(
        EnumEntity::fishCommodity,
        [self, shown = std::move(shown)](engine::EntityLogic& sprite) {
            if (self) shown(sprite);
        },
        EntityDataFishCommodity::Create(StorageId(), nullptr, isFlip));
}

void GoodsStore::OnHide(bool isShutdown, const std::any& userData) {
    EntityLogicEx::OnHide(isShutdown, userData);
    // Goods ids from this showing must not be found in the map by the next one.
    dicentities.clear();
}

void GoodsStore::AddCommodityFun(engine::EventSender, AddCommodityEventArgs& e) {
    if (!HasRecord() || e.storageId != StorageId()) return;
    AddCommodity(FromCopy(e.fishCommodityData));
    // Storages of another type, or without a row, take the good but wake no machine.
    if (storageData && storageData->Row().Type == 0)
        if (engine::EventService* events = Services().events)
            events->Fire(this, MachineWakeUpEventArgs::Create(StorageId()));
}

void GoodsStore::RemoveCommodityFun(engine::EventSender, RemoveCommodityEventArgs& e) {
    if (!HasRecord() || e.storageId != StorageId()) return;
    for (const CommodityCopy& good : e.fishCommodityData) {
        // The delayed call captures its own copy by value, since the event's list need not last
        // until it runs.
        FishCommodityData copy = FromCopy(good);
        // The goods leave the screen a moment after the storage.
        DelayedCall(0.1f, [this, copy] { RemoveCommodity(copy); });
    }
}

}  // namespace Varnok
