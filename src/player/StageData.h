#pragma once
// The saved record of one stage.

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/OrderedMap.h"
#include "framework/BIorF.h"
#include "player/CarBaseData.h"
#include "player/FishFarmRecords.h"
#include "player/Goods.h"
#include "player/MachineBaseData.h"
#include "player/ProductOrder.h"
#include "player/SavedRecord.h"

namespace Varnok {

/// What belongs to one stage: cats, ponds and their cells, machines, storages with their goods, the
/// goods ids in use, product orders and vehicles. Goods, cells and orders are owned one by one, so
/// that moving them between lists keeps the addresses that events and screens hold.
class StageData : public SavedRecord<StageData> {
public:
    template <class T>
    using Owned = std::vector<std::unique_ptr<T>>;

    int fishingCatAmount = 0;
    engine::OrderedMap<int, engine::Vec3> fishingCatPosition;
    int fishingCatLevel = 1;
    int feedCatAmount = 0;
    engine::OrderedMap<int, engine::Vec3> feedCatPosition;
    int feedCatLevel = 1;
    engine::OrderedMap<int, Fishpond> dicFishpond;
    engine::OrderedMap<int, engine::OrderedMap<int, Owned<FishEntityLocalData>>> fishpondFishes;
    engine::OrderedMap<int, engine::OrderedMap<int, int>> fishpondSleepPos;
    engine::OrderedMap<int, MachineBaseData> dicMachine;
    BIorF allMachineRevenue;
    /// Machine id to the good it is processing; null when it holds none.
    engine::OrderedMap<int, std::unique_ptr<FishCommodityData>> dicMachineHaveFish;
    engine::OrderedMap<int, Owned<FishCommodityData>> dicCommodity;
    engine::OrderedSet<int> usedIDs;
    Owned<ProductOrder> noticeBoardNormalOrders;
    Owned<ProductOrder> noticeBoardWorkshopOrders;
    Owned<ProductOrder> openedProductOrders;
    engine::OrderedMap<int, CarBaseData> dicCars;

    /// A new stage record seeded from the Fishpond and Storage tables: one pond record per pond
    /// (open when it needs no other pond), each pond's 21 cells of adult fish, an empty goods
    /// list per storage, and the two cat amounts.
    static StageData Create(int fishingCatAmount, int feedCatAmount);

    static constexpr auto Fields() {
        using S = StageData;
        return MakeFields(Field("fishingCatAmount", &S::fishingCatAmount),
                          Field("fishingCatPosition", &S::fishingCatPosition),
                          Field("fishingCatLevel", &S::fishingCatLevel), Field("feedCatAmount", &S::feedCatAmount),
                          Field("feedCatPosition", &S::feedCatPosition), Field("feedCatLevel", &S::feedCatLevel),
                          Field("dicFishpond", &S::dicFishpond), Field("fishpondFishes", &S::fishpondFishes),
                          Field("fishpondSleepPos", &S::fishpondSleepPos), Field("dicMachine", &S::dicMachine),
                          Field("allMachineRevenue", &S::allMachineRevenue),
                          Field("dicMachineHaveFish", &S::dicMachineHaveFish), Field("dicCommodity", &S::dicCommodity),
                          Field("usedIDs", &S::usedIDs), Field("noticeBoardNormalOrders", &S::noticeBoardNormalOrders),
                          Field("noticeBoardWorkshopOrders", &S::noticeBoardWorkshopOrders),
                          Field("openedProductOrders", &S::openedProductOrders), Field("dicCars", &S::dicCars));
    }
};

}  // namespace Varnok
