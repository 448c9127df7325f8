#pragma once
// The names of the work-cat prototypes' states, the machine steps and the carried-goods looks.
// No entity of the running game uses them; production is the machines' alone. They stay as the
// one place that ties these animation and attachment names to their numbers.

#include <string_view>

namespace Varnok {

/// A work cat's animation, by number.
enum class CatWorkStateEnum {
    beat_01_A = 1,
    beat_01_B,
    beat_02_A,
    beat_02_B,
    carry_01,
    carry_02,
    idle_01,
    idle_02,
    move_01,
    move_02,
    put_01,
    put_02,
    sleep_01,
    sleep_02,
    take_01,
    take_02,
};

/// The stun processing area's looks.
enum class StunProcessingAreaStateEnum { machine_101_bing = 1, machine_101_kong, machine_101_yu, machine_101_za };

/// The machines by id, named after their processing step.
enum class MachineEnum {
    Debarker_1 = 101,
    Debarker_2 = 102,
    Sawmill_1 = 201,
    Sawmill_2 = 202,
    Sawmill_3 = 203,
    Cutting_1 = 301,
    Cutting_2 = 302,
    Cutting_3 = 303,
    Sanding_1 = 401,
    Sanding_2 = 402,
    Sanding_3 = 403,
};

/// What a carrying cat holds.
enum class BanYunEnum { ban_yun_00 = 0, ban_yun_01 = 1, ban_yun_02 = 2 };

/// The animation name of a work state ("beat_01_A" ...); empty for a number without one.
constexpr std::string_view CatWorkStateName(CatWorkStateEnum state) {
    constexpr std::string_view names[] = {"beat_01_A", "beat_01_B", "beat_02_A", "beat_02_B", "carry_01", "carry_02",
                                          "idle_01",   "idle_02",   "move_01",   "move_02",   "put_01",   "put_02",
                                          "sleep_01",  "sleep_02",  "take_01",   "take_02"};
    int i = int(state) - 1;
    return i >= 0 && i < 16 ? names[i] : std::string_view();
}

/// The step name of a machine id ("Debarker_1" ...); empty for another id.
constexpr std::string_view MachineStepName(MachineEnum machine) {
    switch (machine) {
        case MachineEnum::Debarker_1:
            return "Debarker_1";
        case MachineEnum::Debarker_2:
            return "Debarker_2";
        case MachineEnum::Sawmill_1:
            return "Sawmill_1";
        case MachineEnum::Sawmill_2:
            return "Sawmill_2";
        case MachineEnum::Sawmill_3:
            return "Sawmill_3";
        case MachineEnum::Cutting_1:
            return "Cutting_1";
        case MachineEnum::Cutting_2:
            return "Cutting_2";
        case MachineEnum::Cutting_3:
            return "Cutting_3";
        case MachineEnum::Sanding_1:
            return "Sanding_1";
        case MachineEnum::Sanding_2:
            return "Sanding_2";
        case MachineEnum::Sanding_3:
            return "Sanding_3";
    }
    return {};
}

/// The attachment of a carried-goods look.
constexpr std::string_view BanYunName(BanYunEnum look) {
    switch (look) {
        case BanYunEnum::ban_yun_00:
            return "ban_yun_00";
        case BanYunEnum::ban_yun_01:
            return "ban_yun_01";
        case BanYunEnum::ban_yun_02:
            return "ban_yun_02";
    }
    return {};
}

}  // namespace Varnok
