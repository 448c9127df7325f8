/*
 * Answers what a machine id fixes by taking the number apart, so no table has to be kept per
 * machine. The last digit gives the colour, the hundreds the family and the last two digits the
 * member, after 10000 is taken off larger ids. Clip names go through the state names in both
 * directions, and storages come from the rows attached to the id.
 */
#include "scene/MachineTraits.h"

#include <array>

#include "config/ProductionRows.h"

namespace Varnok {

std::string_view MachineStateName(MachineStateEnum state) {
    static constexpr std::array<std::string_view, 5> names{"None", "sleep", "work", "worksleep", "over"};
    // A negative value becomes a huge index here, so one bounds test turns values off either end
    // into "None".
    auto index = std::size_t(state);
    return index < names.size() ? names[index] : "None";
}

MachineStateEnum MachineStateOfClip(std::string_view clip) {
    // With no "-" in the name the whole clip is compared. The match is on the full head, so
    // "worksleep-1" cannot be taken for "work".
    std::string_view head = clip.substr(0, clip.find('-'));
    for (int i = 1; i <= 4; ++i)
        if (MachineStateName(MachineStateEnum(i)) == head) return MachineStateEnum(i);
    return MachineStateEnum::None;
}

std::string_view MachineColorName(int color) {
    switch (color) {
        case 1:
            return "yellow";
        case 2:
            return "blue";
        case 3:
            return "red";
        default:
            return "";
    }
}

MachineTraits MachineTraits::Of(int machineId) {
    MachineTraits traits;
    traits.color = machineId % 10;
    // These two end in 2 and would come out blue by the digit rule.
    if (machineId == 102 || machineId == 10102) traits.color = int(MachineColorEnum::red);
    int base = machineId >= 10000 ? machineId - 10000 : machineId;
    int family = base / 100, member = base % 100;
    if (family == 1 && (member == 1 || member == 2)) {
        traits.sortingOrder = member == 1 ? 121 : 131;
    } else if (family >= 2 && family <= 4 && member >= 1 && member <= 3) {
        // Members 1, 2 and 3 get 141, 131 and 121, so a higher member has a lower order.
        traits.sortingOrder = 151 - 10 * member;
    }
    // Ids from 10000 up stop here with colour and order set, and their fish ids and product stay
    // unset.
    if (machineId >= 10000) return traits;
    // The fish kinds whose upgrades raise each machine's pay, and what its pass makes of a good.
    if (family == 1 && (member == 1 || member == 2)) {
        traits.fishId1 = 3 + member;
        traits.fishId2 = 0;
        traits.product = FishCommodityState::Debarker;
    } else if (family >= 2 && family <= 4 && member >= 1 && member <= 3) {
        // Machine 302 is family 3, member 2: fishId1 is 6 + 3 + 1 = 10, fishId2 is 16 and the
        // product is state 4.
        traits.fishId1 = 6 + 3 * (family - 2) + member - 1;
        traits.fishId2 = 14 + member;
        traits.product = FishCommodityState(family + 1);
    }
    return traits;
}

MachineStorages MachineStorages::Of(int machineId, const std::vector<const DRStorage*>& rows) {
    MachineStorages storages;
    for (const DRStorage* row : rows) {
        if (!row || row->AttachIds != machineId) continue;
        if (row->Type != 0)
            storages.output = row->Id;
        else
            storages.input = row->Id < 18 ? row->Id : row->Id - 5;
    }
    return storages;
}

}  // namespace Varnok
