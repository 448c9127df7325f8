#pragma once
// One good of a stage, and the allocator of the goods ids.

#include "engine/core/OrderedMap.h"
#include "framework/GameTypes.h"
#include "player/SavedRecord.h"

namespace Varnok {

/// One good: its id within the stage, its fish kind and how far it is processed.
class FishCommodityData : public SavedRecord<FishCommodityData> {
public:
    int id = 0;
    int fishId = 0;
    FishCommodityState state = FishCommodityState::None;

    static constexpr auto Fields() {
        using S = FishCommodityData;
        return MakeFields(Field("id", &S::id), Field("fishId", &S::fishId), Field("state", &S::state));
    }
};

/// Hands out the goods ids of a stage, smallest free id first; the ids in use are saved with the stage.
class UniqueIDManager {
public:
    static constexpr int maxID = 100000;

    /// Marks the smallest free id of `usedIDs` used and returns it; throws std::logic_error when
    /// every id is taken, marking nothing.
    static int GetNextID(engine::OrderedSet<int>& usedIDs);
    /// Frees a used id; an id that is not used is left alone.
    static void ReleaseID(engine::OrderedSet<int>& usedIDs, int id);
};

}  // namespace Varnok
