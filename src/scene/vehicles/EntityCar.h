#pragma once
// The base of every car: the goods sprites it stacks on its load bed and its sorting order.

#include <cmath>
#include <map>
#include <string>

#include "player/Goods.h"
#include "scene/vehicles/EntityVehicle.h"

namespace engine {
class SortingGroup;
}  // namespace engine

namespace Varnok {

/// A car shows each good on board as a goods sprite entity stacked on its load bed
/// ("commodityPoint"). A good joins the shown stack when its sprite has been shown, so the stack
/// may lag the saved load by the goods whose sprites are still on their way.
class EntityCar : public EntityVehicle {
public:
    static constexpr float nextTwoh = 0.32f;  // height of a good in processing states 1..3
    static constexpr float nextOneh = 0.16f;  // height of a good in states 4..5
    static constexpr float nexty = 0.3f;
    static constexpr float nextz = 2;  // depth step per good
    int z = 0;                         // goods sprites placed
    /// Good id to its sprite entity's serial id.
    std::map<int, int> dicentities;
    engine::SortingGroup* sortingGroup = nullptr;

    /// A good's height by its processing state; 0 for none.
    static float SwitchH(FishCommodityState state);
    /// A good's load in half-units: 2 for states 1..3, 1 for states 4..5.
    static int HalfUnits(FishCommodityState state) { return int(std::lround(SwitchH(state) / nextOneh)); }
    void SetSorting(int order);
    int Sorting() const;

    void OnInit(const std::any& userData) override;
    void OnHide(bool isShutdown, const std::any& userData) override;

protected:
    const char* SkeletonFile() const override { return "car"; }
    /// Whether a sprite shown for a good is mirrored: `restored` for the saved load shown again.
    virtual bool GoodsFlipX(bool restored) const {
        (void)restored;
        return false;
    }
    /// A good's sprite has been shown and it joined the stack.
    virtual void OnGoodShown(FishCommodityData& good, bool restored, engine::EntityLogic& sprite) {
        (void)good;
        (void)restored;
        (void)sprite;
    }
    void ShowGood(FishCommodityData& good, bool restored) override;
    void HideGood(FishCommodityData& good) override;
    void OnFacing(float scaleX) override;
    void OnPlay(const std::string& clip) override;

    engine::Node* commodityPoint_ = nullptr;

private:
    void PlaceGood(FishCommodityData& good, bool restored, engine::EntityLogic& sprite);
};

}  // namespace Varnok
