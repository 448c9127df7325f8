/*
 * Gives vehicles shared access to the player, the stage, skeleton data and icon names. Missing
 * data travels on as null or an empty string, so callers have to check what they get. The skeleton
 * lookup is the one piece of state kept here, and it is empty until SetSkeletons fills it.
 */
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
    // Being local to the function, the lookup is built on first use, whatever order static objects
    // start in.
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
    // The icons are the cell's pieces between bars (a bar at the very end starts none); an index
    // out of their range takes the first. The pieces are only looked at, not copied out.
    std::string_view rest = row->MaterialIcon, first, chosen;
    std::size_t count = 0;
    // Kept apart from the text because a piece may be empty: for "a||c", index 1 gives just the
    // folder, while index 5 or -1 falls back to "a".
    bool found = false;
    while (!rest.empty()) {
        std::size_t bar = rest.find('|');
        std::string_view piece = rest.substr(0, bar);
        if (count == 0) first = piece;
        if (index >= 0 && std::size_t(index) == count) {
            chosen = piece;
            found = true;
        }
        ++count;
        rest = bar == std::string_view::npos ? std::string_view() : rest.substr(bar + 1);
    }
    if (count == 0) return {};
    constexpr std::string_view kFolder = "FishIcon/";
    std::string_view icon = found ? chosen : first;
    std::string name;
    name.reserve(kFolder.size() + icon.size());
    name.append(kFolder).append(icon);
    return name;
}

}  // namespace Varnok::Vehicles
