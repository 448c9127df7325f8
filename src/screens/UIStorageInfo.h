#pragma once
// The order screen's storage panel: the finished goods waiting for orders, what they would earn
// and how full the order storage is.

#include <array>
#include <string>

#include "engine/world/Component.h"

namespace engine {
class Node;
}
namespace engine::ui {
class Image;
class Slider;
class Text;
}  // namespace engine::ui

namespace Varnok {

class DataPlayer;
class StageData;
enum class FishCommodityState : std::int32_t;

/// The panel's component, on the order screen's "storageInfo" child. Refresh recomputes everything.
class UIStorageInfo : public engine::Component {
public:
    /// The goods states shown, in line order.
    static const std::array<FishCommodityState, 3>& FishStates();

    /// The fill sprite (atlas "community") for a used share; empty outside 0..1.
    static std::string GetSprite(float share);
    /// How full the storage is: a Sawmill good takes two slots, a Cutting or Sanding good one.
    static float UsedShare(int sawmill, int cutting, int sanding, int capacity);
    /// "{0:P0}": a whole-number percentage.
    static std::string PercentText(float share);
    /// Whether some production line of the stage ends with goods of `state`.
    static bool IsFishMaterialCanProduce(const StageData* stage, FishCommodityState state);
    bool IsFishMaterialCanProduce(FishCommodityState state) const;

    void Refresh();

    std::unique_ptr<Component> Clone() const override { return nullptr; }

private:
    struct ProductItem {
        engine::Node* node = nullptr;
        engine::ui::Image* productIcon = nullptr;
        engine::ui::Text* productCount = nullptr;
    };
    void Bind();
    DataPlayer* Player() const;

    bool bound_ = false;
    std::array<ProductItem, 3> products_{};
};

}  // namespace Varnok
