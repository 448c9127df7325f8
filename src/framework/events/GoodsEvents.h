#pragma once
// Events about goods entering and leaving storages.

#include <cstdint>
#include <vector>

#include "engine/services/Events.h"
#include "framework/GameTypes.h"

namespace Varnok {

/// What a goods event tells of one good: a copy of it as it entered or left a storage, so that
/// whoever hears of it a frame later never reads a good that was destroyed or moved meanwhile.
struct CommodityCopy {
    std::int32_t id = 0;
    std::int32_t fishId = 0;
    FishCommodityState state = FishCommodityState::None;

    bool operator==(const CommodityCopy&) const = default;
};

/// One good just put into a storage (one record per good), as it was put in.
struct AddCommodityEventArgs : engine::Event<AddCommodityEventArgs> {
    std::int32_t storageId = 0;
    CommodityCopy fishCommodityData;
};

/// The goods just taken from a storage, as they were taken. The goods themselves have gone on
/// (to a vehicle, a machine, or nowhere) by the time the event is delivered.
struct RemoveCommodityEventArgs : engine::Event<RemoveCommodityEventArgs> {
    std::int32_t storageId = 0;
    std::vector<CommodityCopy> fishCommodityData;
};

}  // namespace Varnok
