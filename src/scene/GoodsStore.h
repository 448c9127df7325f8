#pragma once
// What the goods piles and the storage areas share: following one storage of the stage record.

#include <any>
#include <functional>

#include "config/ProductionData.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Ref.h"
#include "player/Goods.h"
#include "scene/EntityLogic.h"

namespace Varnok {

struct AddCommodityEventArgs;
struct RemoveCommodityEventArgs;

/// The base of the scene's goods containers. It shows the stored goods at show, follows the goods
/// events of its storage (a removal shows 0.1 s after the storage changed) and wakes the machine
/// of an input storage when a good arrives.
class GoodsStore : public EntityLogicEx, public IPause {
public:
    const StorageData* storageData = nullptr;
    int entitySorting = 0;
    engine::OrderedMap<int, engine::Ref<engine::EntityLogic>> dicentities;  // goods id -> goods sprite
    bool isFlip = false;
    bool IsPause = false;

    virtual int StorageId() const = 0;
    virtual void AddCommodity(const FishCommodityData& fishCommodityData) = 0;
    /// Takes a copy: the good itself may be gone by the time the delayed removal runs.
    virtual void RemoveCommodity(const FishCommodityData& fishCommodityData) = 0;
    void AddCommodityFun(engine::EventSender sender, AddCommodityEventArgs& e);
    void RemoveCommodityFun(engine::EventSender sender, RemoveCommodityEventArgs& e);

    void OnHide(bool isShutdown, const std::any& userData) override;
    void Pause() override { IsPause = true; }
    void Resume() override { IsPause = false; }
    void SpeedUp() override {}

protected:
    /// Finds the storage row of StorageId(), logging when there is none.
    void FindStorage();
    /// AddCommodity for every good of the storage in the stage record, in order.
    void AddStoredGoods();
    void SubscribeGoods();
    /// Shows a goods sprite; `shown` places it once it is there.
    void ShowGood(std::function<void(engine::EntityLogic&)> shown);
    /// Whether the store is shown with a record of its own class.
    virtual bool HasRecord() const = 0;
};

}  // namespace Varnok
