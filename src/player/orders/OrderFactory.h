#pragma once
// The generator of new product orders from the stock of the order storage and the stage's earnings.

#include <deque>
#include <functional>
#include <memory>

#include "player/ProductOrder.h"

namespace Varnok {

/// What the generator asks of the workshop; set by the workshop's rules. An empty entry answers
/// false or 0, so no workshop order is made before the workshop can take one.
struct OrderWorkshopQueries {
    std::function<bool()> IsWorkshopOpened;
    std::function<int()> GetBuildingNeedWoodCount;
    std::function<int()> GetWorkshopStorageCapacity;
    /// Stock by index: 0 wood, 1 nails, 2 paint.
    std::function<int(int index)> GetWorkshopStorageMatCount;
};

/// Makes normal, manager and workshop orders. It reads the player state and never changes it; the
/// only state it keeps is the queue of customers for the normal board.
class OrderFactory {
public:
    static inline OrderWorkshopQueries workshop;

    /// A new order in state NoticeBoard, or null when none can be made now.
    static std::unique_ptr<ProductOrder> CreateProductOrder(ProductOrderType productOrderType);
    static bool IsFishPoolEmpty();
    /// One of the states lying in the order storage, each equally likely. When the storage holds
    /// none of the three states an order may ask for, it logs the error and answers None, and no
    /// order is made of those goods.
    static FishCommodityState RandomNeedProductState();
    static int GetNowStorageCount(FishCommodityState state);
    static int GetMaxStorageCount(FishCommodityState state);
    /// The goods a construction order asks for: of the three an order may ask for, the state the
    /// order storage holds most of (the lower state on a tie), Sawmill while it holds none. The line
    /// delivers washed goods to the order storage only while a washer has no cutter after it, so a
    /// construction that asked for them alone would stall once every line is longer.
    static FishCommodityState ConstructionNeedProductState();
    /// A count between the lower edge of the stock's 10-percent band and the whole stock.
    static int NeedProductCount(FishCommodityState state);
    static ProductOrderChildType GetRandomProductOrderChildType();
    static int GetNormalOrderMaterialPercent();
    static engine::BigInt GetAllMachineMiniProfit();
    /// Three distinct customers among 3 to 8, in random order.
    static void CreateRandomIds();
    static const std::deque<int>& publishIds() { return publishIds_; }

private:
    static std::unique_ptr<ProductOrder> CreateNormaoOrder();
    static std::unique_ptr<ProductOrder> CreateManangerOrder();
    static std::unique_ptr<ProductOrder> CreateWorkshopOrder();
    /// The coins of an order of `count` goods, with the cash factor drawn between the two keys.
    static engine::BigInt CoinReward(int count, float cashMin, float cashMax);
    /// The fill percentage of an order of `count` goods of `state`, at most 100.
    static int FillPercent(int count, FishCommodityState state);

    static inline std::deque<int> publishIds_;
};

}  // namespace Varnok
