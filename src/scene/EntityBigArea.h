#pragma once
// A large storage area: goods stacked in columns on a floor; the order storage's opens the order screen.

#include <any>
#include <array>
#include <vector>

#include "engine/core/Math.h"
#include "scene/GoodsStore.h"

namespace engine {
class SpriteRenderer;
}  // namespace engine

namespace Varnok {

/// The area of a storage of type 3 (the quay 6, the washer yard 11, the order storage 30). Its
/// X x Y cells are stacks; a new good goes onto the lowest stack, and a good taken out lets the
/// ones above it down. Only the quay's area is mirrored.
class EntityBigArea : public GoodsStore {
public:
    static constexpr float nextHx = 0.71f, nextHy = 0.37f;    // row steps of a mirrored area
    static constexpr float nextVx = 0.705f, nextVy = 0.364f;  // row steps of a plain area
    static constexpr double kTapSeconds = 0.2;
    static constexpr int kOrderStorage = 30;

    EntityDataBigArea* entityDataBigArea = nullptr;
    engine::SpriteRenderer* chucun_3x4 = nullptr;  // the floor marking "caozuofanwei"
    int Maxy = 1;
    std::vector<std::vector<FishCommodityData>> indexPos;  // per stack, bottom first
    std::vector<int> posH;                                 // height units per stack
    bool isMouseDown = false;
    double mouseDownTime = 0;
    engine::Vec2 cameraPosition;

    void OnInit(const std::any& userData) override;
    void OnShow(const std::any& userData) override;
    void OnHide(bool isShutdown, const std::any& userData) override;

    void AddCommodity(const FishCommodityData& fishCommodityData) override;
    void RemoveCommodity(const FishCommodityData& fishCommodityData) override;
    /// Where a good of height `nexth` stands on stack `pos` (column, row) above `column`, local to
    /// the floor; it also counts the stack's height units anew.
    engine::Vec3 CalculatePos(std::array<int, 2> pos, float nexth, const std::vector<FishCommodityData>& column);
    static float SwitchH(FishCommodityState state);
    static bool IsPointerOverUIObject();
    /// The collider's press and release.
    void OnPress();
    void OnRelease();

    int StorageId() const override;

protected:
    bool HasRecord() const override { return entityDataBigArea != nullptr; }

private:
    int Columns() const;
};

}  // namespace Varnok
