#pragma once
// Events about goods entering and leaving storages.

#include <cstdint>
#include <memory>

#include "engine/services/Events.h"
#include "framework/GameTypes.h"

namespace Varnok {

/// One good just put into a storage (one record per good).
struct AddCommodityEventArgs : engine::Event<AddCommodityEventArgs> {
    std::int32_t storageId = 0;
    FishCommodityData* fishCommodityData = nullptr;  // the firer's good
};

/// The goods just taken from a storage. The list is the firer's, which also hands it to its own
/// caller: it is read in the same frame and emptied in place once the event has been delivered.
struct RemoveCommodityEventArgs : engine::Event<RemoveCommodityEventArgs> {
    std::int32_t storageId = 0;
    std::shared_ptr<FishCommodityList> fishCommodityData = std::make_shared<FishCommodityList>();

    // Keeps the list it refers to, so the firer's copy is the one emptied.
    void Clear() {
        storageId = 0;
        if (fishCommodityData) fishCommodityData->clear();
    }
};

}  // namespace Varnok
