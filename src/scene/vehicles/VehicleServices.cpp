#include "scene/vehicles/VehicleServices.h"

#include <string_view>
#include <vector>
#include "framework/FindData.h"
#include "framework/GameEntry.h"

#include "config/FishFarmRows.h"
#include "engine/services/DataTable.h"
#include "player/DataPlayer.h"

namespace Varnok::Vehicles {

DataPlayer* Player() {
    return FindData<DataPlayer>();
}

StageData* Stage() {
    DataPlayer* player = Player();
    return player ? player->StageData() : nullptr;
}

namespace {
SkeletonLookup& SkeletonSource() {
    static SkeletonLookup lookup;
    return lookup;
}
}  // namespace

void SetSkeletons(SkeletonLookup lookup) {
    SkeletonSource() = std::move(lookup);
}

const SkeletonLookup& Skeletons() {
    return SkeletonSource();
}

std::string MaterialIcon(int fishId, int index) {
    const engine::DataTables* tables = GameEntry::DataTable();
    const engine::DataTable<DRFish>* fish = nullptr;
    if (tables) {
        fish = tables->Get<DRFish>("Varnok.DRFish");
        if (!fish) fish = tables->Get<DRFish>("Varnok.DRFish", "Fish");
    }
    const DRFish* row = fish ? fish->Get(fishId) : nullptr;
    if (!row) return {};
    std::vector<std::string> icons;
    std::string_view rest = row->MaterialIcon;
    while (!rest.empty()) {
        std::size_t bar = rest.find('|');
        icons.emplace_back(rest.substr(0, bar));
        rest = bar == std::string_view::npos ? std::string_view() : rest.substr(bar + 1);
    }
    if (icons.empty()) return {};
    std::size_t at = index >= 0 && std::size_t(index) < icons.size() ? std::size_t(index) : 0;
    return "FishIcon/" + icons[at];
}

}  // namespace Varnok::Vehicles
