#pragma once
// A machine's goods pile: the goods of one machine storage laid out in rows and layers.

#include <any>

#include "scene/GoodsStore.h"

namespace engine {
class SpriteRenderer;
}  // namespace engine

namespace Varnok {

/// The pile of a machine's input (storage type 0) or output (type 1). Slot k stands at column
/// k mod X and layer k div X; the whole pile is laid out again at every add and remove with the
/// height of that good. The piles of machines 100 to 199 are mirrored.
class EntityMachineCommodity : public GoodsStore {
public:
    EntityDataMachineCommodity* entityDataMachineCommodity = nullptr;
    engine::SpriteRenderer* xuxian_cunchu = nullptr;  // the dashed outline, unscaled at the pile's origin
    int x = 0, z = 0;                                 // the layout cursor: column and layer
    int y = 1;                                        // the storage row's Y

    void OnInit(const std::any& userData) override;
    void OnShow(const std::any& userData) override;
    void OnHide(bool isShutdown, const std::any& userData) override;

    void AddCommodity(const FishCommodityData& fishCommodityData) override;
    void RemoveCommodity(const FishCommodityData& fishCommodityData) override;
    int StorageId() const override;

protected:
    bool HasRecord() const override { return entityDataMachineCommodity != nullptr; }

private:
    /// Lays the shown goods out from the first slot with goods height `h`.
    void LayOut(float h);
    /// Steps the cursor one slot on.
    void Step();
};

}  // namespace Varnok
