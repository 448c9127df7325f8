#pragma once
// The logic class names the level shows its entities with.

namespace Varnok::LevelLogic {

// Each is the registered name of the class (engine::TypeName), so a typed show and a show by
// name reach the same class. A class that is not registered yet makes its show fail with a log.
inline constexpr const char* EntityBigArea = "Varnok::EntityBigArea";
inline constexpr const char* EntityCatManager = "Varnok::EntityCatManager";
inline constexpr const char* EntityAdCatManager = "Varnok::EntityAdCatManager";
inline constexpr const char* Entityship = "Varnok::Entityship";
inline constexpr const char* EntityAdship = "Varnok::EntityAdship";
inline constexpr const char* EntityWuRenJi = "Varnok::EntityWuRenJi";
inline constexpr const char* EntityMachineUnLock = "Varnok::EntityMachineUnLock";
inline constexpr const char* EntityDroppedCoins = "Varnok::EntityDroppedCoins";
inline constexpr const char* EntityMachine = "Varnok::EntityMachine";
inline constexpr const char* EntityMachineArea = "Varnok::EntityMachineArea";
inline constexpr const char* EntityMachineCommodity = "Varnok::EntityMachineCommodity";
inline constexpr const char* EntityCreatMachine = "Varnok::EntityCreatMachine";
inline constexpr const char* EntityMachineUp = "Varnok::EntityMachineUp";

/// The car logic of a vehicle id 1002 to 1007 ("Varnok::Entityqiche1002" ...).
inline const char* CarLogic(int vehicleId) {
    static const char* const names[] = {"Varnok::Entityqiche1002", "Varnok::Entityqiche1003",
                                        "Varnok::Entityqiche1004", "Varnok::Entityqiche1005",
                                        "Varnok::Entityqiche1006", "Varnok::Entityqiche1007"};
    return vehicleId >= 1002 && vehicleId <= 1007 ? names[vehicleId - 1002] : "";
}

}  // namespace Varnok::LevelLogic
