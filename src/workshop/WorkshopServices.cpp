/*
 * Looks up the event service and the workshop tables afresh on each call, preferring the level's
 * events to the game's.
 */
#include "workshop/WorkshopServices.h"

#include "framework/FindData.h"
#include "framework/GameEntry.h"
#include "player/DataWorkshop.h"
#include "scene/LevelControl.h"

namespace Varnok::Workshop {

engine::EventService* Events() {
    if (engine::EventService* events = LevelControl::Services().events) return events;
    return GameEntry::Event();
}

const DataWorkshop* Data() {
    return FindData<DataWorkshop>();
}

}  // namespace Varnok::Workshop
