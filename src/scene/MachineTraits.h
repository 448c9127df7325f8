#pragma once
// The fixed facts of each production machine id: colour, drawing order, fish powers, product state and storages.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/GameTypes.h"

namespace Varnok {

struct DRStorage;

/// The state a machine's animation is in; clip names start with its name.
enum class MachineStateEnum { None = 0, sleep = 1, work = 2, worksleep = 3, over = 4 };
/// The colour a machine's clips are named after.
enum class MachineColorEnum { yellow = 1, blue = 2, red = 3 };

std::string_view MachineStateName(MachineStateEnum state);
/// The state named by the text before the first "-" of a clip name; None when it names none.
MachineStateEnum MachineStateOfClip(std::string_view clip);
std::string_view MachineColorName(int color);

/// What a machine id fixes. Fields left unset keep the entity's own values.
struct MachineTraits {
    int color = 1;
    std::optional<int> sortingOrder;
    std::optional<int> fishId1, fishId2;
    /// The state a good reaches at the machine's "chengpin"; unset leaves it unchanged.
    std::optional<FishCommodityState> product;

    static MachineTraits Of(int machineId);
};

/// A machine's two storages from the storage rows attached to it.
struct MachineStorages {
    int input = 0, output = 0;
    /// The output is the attached row of a Type other than 0, the input the attached row of Type 0,
    /// used as it is below 18 and less 5 from 18 up; the last matching row wins.
    static MachineStorages Of(int machineId, const std::vector<const DRStorage*>& rows);
};

/// Whether the machine waits for room in its output before it starts a pass (the cutting and sanding lines).
constexpr bool MachineChecksOutputFirst(int machineId) {
    return machineId >= 300 && machineId <= 499;
}

}  // namespace Varnok
