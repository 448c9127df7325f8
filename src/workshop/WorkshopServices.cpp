#include "workshop/WorkshopServices.h"

#include "framework/DataComponent.h"
#include "framework/GameEntry.h"
#include "player/DataWorkshop.h"
#include "scene/LevelControl.h"

namespace Varnok::Workshop {

engine::EventService* Events() {
    if (engine::EventService* events = LevelControl::Services().events) return events;
    return GameEntry::Event();
}

const DataWorkshop* Data() {
    DataComponent* data = GameEntry::Data();
    return data && data->Has<DataWorkshop>() ? &data->Get<DataWorkshop>() : nullptr;
}

}  // namespace Varnok::Workshop
