#pragma once
// Events of the workshop: construction, orders, kitchen and tables.

#include <cstdint>
#include <string>

#include "engine/services/Events.h"

namespace Varnok {

/// The workshop building was unlocked.
struct WorkshopUnlockEventArgs : engine::Event<WorkshopUnlockEventArgs> {};

/// A construction step began, was skipped or completed.
struct WorkshopBuildingRefreshEventArgs : engine::Event<WorkshopBuildingRefreshEventArgs> {};

/// Construction material was just added.
struct WorkshopAddMaterialEventArgs : engine::Event<WorkshopAddMaterialEventArgs> {
    std::int32_t MaterialId = 0;
    std::int32_t MaterialCount = 0;
};

/// Workshop orders were generated.
struct WorkshopOrderCreateEventArgs : engine::Event<WorkshopOrderCreateEventArgs> {};

/// A workshop order was accepted.
struct WorkshopOrderAcceptEventArgs : engine::Event<WorkshopOrderAcceptEventArgs> {};

/// A cooking step started.
struct WorkshopOrderBuildingRefreshEventArgs : engine::Event<WorkshopOrderBuildingRefreshEventArgs> {};

/// A cooking step ended or the order was stopped.
struct WorkshopOrderBuildingEndEventArgs : engine::Event<WorkshopOrderBuildingEndEventArgs> {};

/// A blueprint was unlocked.
struct WorkshopBlueprintUnlockEventArgs : engine::Event<WorkshopBlueprintUnlockEventArgs> {};

/// The cool-down of refreshing workshop orders by ad ended; the ad placement key.
struct WorkshopAdCdEndEventArgs : engine::Event<WorkshopAdCdEndEventArgs> {
    std::string adId;
};

/// A chef started (true) or stopped cooking.
struct CookieEventArgs : engine::Event<CookieEventArgs> {
    std::int32_t index = 0;
    bool isCookie = false;
};

/// A table was served.
struct PutFoodEventArgs : engine::Event<PutFoodEventArgs> {
    std::int32_t inedx = 0;
};

/// A customer finished eating at a table.
struct ClearTableEventArgs : engine::Event<ClearTableEventArgs> {
    std::int32_t tableIndex = 0;
};

/// A customer sat down.
struct GuKeInToTableEventArgs : engine::Event<GuKeInToTableEventArgs> {};

}  // namespace Varnok
