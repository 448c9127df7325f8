#pragma once
// The buy button of a product card: one look per way of taking the item, kept current once a
// second, and the take itself with what follows a successful one.

#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/services/ConnectionList.h"
#include "engine/world/Node.h"
#include "framework/GameTypes.h"
#include "shop/ShopScreenRules.h"

namespace Varnok {

class ShopItemData;

class UICommonButton {
public:
    /// The button's state objects, in the order of `EnumButtonState` from 1.
    static constexpr const char* kStates[] = {"state_Unusable", "state_Cooling",      "state_DailyFree",
                                              "state_GetByAd",  "state_GetByDiamond", "state_GetDirect",
                                              "state_Jump"};

    explicit UICommonButton(engine::Node& root);
    ~UICommonButton();

    void SetShopItemData(const ShopItemData& shopItemData);
    /// The cool-down text, while its end is ahead.
    void RefreshCD();
    void SetAdCountInfo(const BuyButtonLook& look);
    /// Runs every frame: once a second the way is asked again.
    void UpdateSecond(float elapsed);
    void OnClickButton();
    PayOrUseType ShownWay() const { return lastWay_; }
    /// What follows a successful take of the item, by its reward: the fly-in of currencies, the
    /// release of the box-opening screen for boxes, a sound for the rest.
    static void Present(const ShopItemData& item);

private:
    void OnTaken(const ShopItemData& item);

    engine::Ref<engine::Node> root_;
    engine::ConnectionList connections_;
    const ShopItemData* item_ = nullptr;
    PayOrUseType lastWay_ = PayOrUseType::Unusable;
    std::int64_t coolEndTicks_ = 0;
    float timer_ = 0;
};

}  // namespace Varnok
