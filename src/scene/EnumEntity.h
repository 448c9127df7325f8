#pragma once
// The kinds of scene entity, numbered as the entity table's rows.

#include <cstdint>

namespace Varnok {

/// A row of the entity table: which asset an entity is built from and which pool group it uses.
enum class EnumEntity : std::int32_t {
    None = 0,
    Fish = 101,
    Cat_catch = 102,
    Cat_fisher = 103,
    fishpond_warehouse = 104,
    cunchu_BigArea = 105,
    cunchu_MachineCommodity = 106,
    cunchu_Machine = 107,
    Machine_101_1 = 108,
    Machine_101_2 = 109,
    Machine_101_3 = 110,
    Machine_201_1 = 111,
    Machine_201_2 = 112,
    Machine_201_3 = 113,
    Machine_301_1 = 114,
    Machine_301_2 = 115,
    Machine_301_3 = 116,
    Machine_401_1 = 117,
    Machine_401_2 = 118,
    Machine_401_3 = 119,
    fishCommodity = 120,
    car_ship = 121,
    workshopInstallBubble = 122,
    car_qiche = 123,
    machine_ditan = 124,
    xuxian_che = 125,
    Cat_JingLi = 126,
    car_wurenji = 127,
    workshop = 128,
    EntityMachineUp = 129,
    droppedCoins = 130,
    EntityCreatMachine = 131,
    ui_ditu_jiantou = 132,
    Cat_chushi = 133,
    Cat_guke = 134,
};

/// The model kind of a machine family (101, 201, 301, 401) at model stage 1 to 3; None otherwise.
constexpr EnumEntity MachineModelKind(int family, int modelStage) {
    int index = family / 100 - 1;
    if (family % 100 != 1 || index < 0 || index > 3 || modelStage < 1 || modelStage > 3) return EnumEntity::None;
    return EnumEntity(int(EnumEntity::Machine_101_1) + index * 3 + modelStage - 1);
}

}  // namespace Varnok
