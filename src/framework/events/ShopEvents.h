#pragma once
// Events of the shop, the offers, the live events and the ad boosters.

#include <cstdint>
#include <string>

#include "engine/services/Events.h"
#include "framework/GameTypes.h"

namespace Varnok {

/// A booster offer now shown.
struct ActivityAdBoosterCreateEventArgs : engine::Event<ActivityAdBoosterCreateEventArgs> {
    AdBooster* adBooster = nullptr;  // the shop's booster
};

/// A booster offer was claimed (true), or rejected or timed out.
struct ActivityAdBoosterHandleEventArgs : engine::Event<ActivityAdBoosterHandleEventArgs> {
    AdBooster* adBooster = nullptr;  // the shop's booster
    bool IsClaim = false;
};

/// The speed-up booster's buff started or ended.
struct ActivityAdBoosterSpeedUpBuffActiveEventArgs : engine::Event<ActivityAdBoosterSpeedUpBuffActiveEventArgs> {
    bool IsActive = false;
};

/// A booster that arrives by ship.
struct AdBoosterShipEventArgs : engine::Event<AdBoosterShipEventArgs> {
    AdBooster* adBooster = nullptr;  // the shop's booster
};

/// The ad campaign changed.
struct ActivityAdCampRefreshEventArgs : engine::Event<ActivityAdCampRefreshEventArgs> {};

/// Diamonds just deposited in the piggy bank; 0 after it was opened or levelled.
struct ActivityPiggyBankRefreshEventArgs : engine::Event<ActivityPiggyBankRefreshEventArgs> {
    std::int32_t AddCount = 0;
};

/// Diamonds still flying to the piggy-bank counter; 0 when the fly-in ends.
struct ActivityPiggyBankAnimEventArgs : engine::Event<ActivityPiggyBankAnimEventArgs> {
    std::int32_t AddCount = 0;
};

/// The special delivery's reward text just drawn, empty when the day's draw was already opened.
struct ActivitySpeciallDeliveryRefreshEventArgs : engine::Event<ActivitySpeciallDeliveryRefreshEventArgs> {
    std::string Reward;
};

/// A pay-or-use of a shop item ended: the item, the way it was taken and whether it succeeded.
struct ShopEndPayOrUseItemEventArgs : engine::Event<ShopEndPayOrUseItemEventArgs> {
    std::int32_t ShopItemId = 0;
    Varnok::PayOrUseType PayOrUseType{};
    bool IsSuccess = false;
};

/// A shop item to highlight and its shop tab.
struct MarkShopItemEventArgs : engine::Event<MarkShopItemEventArgs> {
    std::int32_t ShopItemId = 0;
    std::int32_t ShopCategoryId = 0;
};

/// The starter gift was claimed.
struct StarterGiftClaimEndEventArgs : engine::Event<StarterGiftClaimEndEventArgs> {};

/// The star pass is to redraw.
struct StarPassFreshEventArgs : engine::Event<StarPassFreshEventArgs> {};

/// Show (true) or hide a temporary counter for a reward on its way to the HUD.
struct UITempCurrencyRefreshEventArgs : engine::Event<UITempCurrencyRefreshEventArgs> {
    ItemResourceData* itemResourceData = nullptr;  // the firer's reward descriptor
    bool IsTempActive = false;
};

// Moments at which the shop may offer a pack.
struct GiftPop_CloseStarPassFormEventArgs : engine::Event<GiftPop_CloseStarPassFormEventArgs> {};
struct GiftPop_LackMatOnCloseWorkshopFormEventArgs : engine::Event<GiftPop_LackMatOnCloseWorkshopFormEventArgs> {};
struct GiftPop_OnFirstEnterStageEventArgs : engine::Event<GiftPop_OnFirstEnterStageEventArgs> {};
struct GiftPop_OnWorkshopGuideEndEventArgs : engine::Event<GiftPop_OnWorkshopGuideEndEventArgs> {};
/// Declared; nothing fires it.
struct GiftPop_OnStarterGuideEndEventArgs : engine::Event<GiftPop_OnStarterGuideEndEventArgs> {};

/// A shop tip is to show (declared; nothing fires or handles it).
struct ShowShopTipEventArgs : engine::Event<ShowShopTipEventArgs> {};

}  // namespace Varnok
