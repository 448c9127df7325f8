#pragma once
// Events about the cars, ships and the drone.

#include <cstdint>

#include "engine/services/Events.h"
#include "framework/GameTypes.h"

namespace Varnok {

/// A vehicle was just bought.
struct CreatShipEventArgs : engine::Event<CreatShipEventArgs> {
    std::int32_t vehicleId = 0;
    CarBaseData* carBaseData = nullptr;  // the player's vehicle record
};

/// A vehicle was just upgraded.
struct CarInfoUpdateEventArgs : engine::Event<CarInfoUpdateEventArgs> {
    std::int32_t vehicleId = 0;
    CarBaseData* carBaseData = nullptr;  // the player's vehicle record
};

/// A vehicle fell asleep or woke up.
struct CarStateChangedEventArgs : engine::Event<CarStateChangedEventArgs> {
    std::int32_t carId = 0;
};

/// The vehicle to wake.
struct WakeUpCarEventArgs : engine::Event<WakeUpCarEventArgs> {
    std::int32_t carId = 0;
};

/// The same wake, for the shop's pack pop-up conditions.
struct GiftPop_WakeUpCarEventArgs : engine::Event<GiftPop_WakeUpCarEventArgs> {
    std::int32_t CarId = 0;
};

/// The order car unloaded while the running order still needs goods.
struct StartWuRenJiEventArgs : engine::Event<StartWuRenJiEventArgs> {};

}  // namespace Varnok
