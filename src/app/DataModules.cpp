#include "app/DataModules.h"

namespace Varnok {

const std::vector<std::string>& DataModuleOrder() {
    static const std::vector<std::string> order = {
        // Framework tables: asset paths and pool parameters first, for the joins of the others.
        "Varnok.Data.DataAssetsPath",
        "Varnok.Data.DataPoolParam",
        "Varnok.Data.DataScene",
        "Varnok.Data.DataSetting",
        "Varnok.Data.DataSound",
        "Varnok.Data.DataUI",
        "Varnok.Data.DataEntity",
        "Varnok.Data.DataItem",
        // Production and managers.
        "Varnok.Data.DataLevel",
        "Varnok.Data.DataMachine",
        "Varnok.Data.DataMachineManagerStage",
        "Varnok.Data.DataMachineMultiple",
        "Varnok.Data.DataStageTable",
        "Varnok.Data.DataStorage",
        "Varnok.Data.DataTabDesc",
        "Varnok.Data.DataUnlockFuntion",
        "Varnok.Data.DataVehicle",
        "Varnok.Data.DataManagerAuto",
        "Varnok.Data.DataManagerCard",
        "Varnok.Data.DataManagerSkillType",
        "Varnok.Data.DataManagerUpgrade",
        // Missions and orders.
        "Varnok.Data.DataOrder",
        "Varnok.Data.DataMission",
        // Fish farm.
        "Varnok.Data.DataFish",
        "Varnok.Data.DataFishcatHire",
        "Varnok.Data.DataFishcatUpgrade",
        "Varnok.Data.DataFishpond",
        "Varnok.Data.DataFishUpgrade",
        // Guide.
        "Varnok.Data.DataGuide",
        "Varnok.Data.DataDialogue",
        "Varnok.Data.DataAnimation",
        "Varnok.Data.DataAttribute",
        "Varnok.Data.DataEmoji",
        // Workshop.
        "Varnok.Data.DataWorkshop",
        // Shop, star pass and live events.
        "Varnok.Data.DataShop",
        "Varnok.Data.DataActivity",
        "Varnok.Data.DataLumberPass",
        "Varnok.Data.DataLumberPassMission",
        // The player module reads the tables above while it loads.
        "Varnok.Data.DataPlayer",
        // The piggy bank and the special delivery read the loaded player record.
        "Varnok.Data.DataPiggyBank",
        "Varnok.Data.DataSpecialDelivery",
    };
    return order;
}

}  // namespace Varnok
