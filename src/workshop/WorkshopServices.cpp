#include "workshop/WorkshopServices.h"

#include "framework/DataComponent.h"
#include "framework/GameEntry.h"
#include "player/DataWorkshop.h"
#include "scene/LevelControl.h"

namespace Varnok::Workshop {

namespace {

/// The restaurant before its controller is installed: no seat, no chef.
class EmptyRestaurant final : public IRestaurant {
public:
    int GetGuKeCircle() override { return -1; }
    int ChefCount() const override { return 0; }
    void ClearTable(int) override {}
    void DishArrived(int) override {}
};

EmptyRestaurant emptyRestaurant;
IRestaurant* installed = nullptr;

}  // namespace

engine::EventService* Events() {
    if (engine::EventService* events = LevelControl::Services().events) return events;
    return GameEntry::Event();
}

const DataWorkshop* Data() {
    DataComponent* data = GameEntry::Data();
    return data && data->Has<DataWorkshop>() ? &data->Get<DataWorkshop>() : nullptr;
}

IRestaurant& Restaurant() {
    return installed ? *installed : emptyRestaurant;
}

void SetRestaurant(IRestaurant* restaurant) {
    installed = restaurant;
}

}  // namespace Varnok::Workshop
