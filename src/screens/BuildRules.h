#pragma once
// The purchases of the build panel and the machine panel: building a machine, upgrading a vehicle
// kind and buying one more copy of it, with the checks that decide whether each is offered.

#include <string>
#include <vector>

#include "engine/core/BigInt.h"
#include "framework/BIorF.h"

namespace Varnok {

class CarBaseData;
class DataMachine;
class DataPlayer;
class MachineData;
class StageData;
class UserData;
class VehicleData;

/// The group of a tab section and of a build row.
enum class GroupTypeEnum : int {
    None = -1,
    production = 0,
    sales = 1,
    super = 2,
    workshop = 3,
    production_activity = 4,
    sales_activity = 5,
    real_Estate = 6,
    facilities = 7,
    machinery = 8,
    vehicle = 9,
    machinery_activity = 10,
};

/// Why a machine cannot be built yet: the stage is short, or its prerequisite machine is missing
/// or below the level it needs. `needMachine` is -2 when the machine has no prerequisite.
struct MachineLock {
    bool locked = false;
    bool stageShort = false;
    int needStage = 0;
    int needMachine = -2;
    int needLevel = 0;
};

/// The purchase rules behind the build rows and the machine panel, over the live player record.
class BuildRules {
public:
    static bool IsBuilt(const StageData& stage, int machineId);
    static MachineLock LockOf(const MachineData& machine, const UserData& user, const StageData& stage);
    /// The machines of one section (`eventId`) in the order the section lists them: built ones,
    /// then buildable ones, then those coming within two stages; each pass in table order.
    static std::vector<int> ListedMachines(const DataMachine& machines, int eventId, const UserData& user,
                                           const StageData& stage);
    /// The price of the next copy of a vehicle kind, one per entry of its "|" list.
    static std::vector<BIorF> PriceList(const VehicleData& vehicle);
    /// The parsed build price; an unreadable text counts as a price nobody can pay.
    static engine::BigInt BuildCost(const MachineData& machine);

    /// Pays for and records a new machine at speed and revenue level 1, refreshes its manager's
    /// card and announces it. False, and nothing changes, when it is built already or the coins
    /// are short.
    static bool BuildMachine(DataPlayer& player, const MachineData& machine);
    /// One level more for a vehicle kind offered an upgrade (level up to MaxLevel); false when the
    /// coins are short or the kind is past its last upgrade.
    static bool UpgradeVehicle(DataPlayer& player, const VehicleData& vehicle, CarBaseData& record);
    /// One more copy of a vehicle kind at the price of its index; false at the maximum or when the
    /// coins are short.
    static bool BuyVehicle(DataPlayer& player, const VehicleData& vehicle, CarBaseData& record,
                           const std::vector<BIorF>& prices);
    /// The price of the next copy, or none at the maximum or past the end of the price list.
    static const BIorF* NextCopyPrice(const VehicleData& vehicle, const CarBaseData& record,
                                      const std::vector<BIorF>& prices);
};

}  // namespace Varnok
