/*
 * Builds the three kinds of product order from the player's stock, progress and config, and hands
 * back either an owned order or null when none can be made. Normal and manager orders share one
 * path: check that the pool has goods, pick a material state that is in stock, size the request
 * from that stock, then attach rewards. Workshop orders carry no rewards and ask for goods either
 * for construction or for the opened workshop's storage. The workshop is reached only through
 * replaceable callbacks, while the queue of publisher ids is kept between normal orders.
 */
#include "player/orders/OrderFactory.h"

#include <algorithm>
#include <cmath>

#include "config/ConfigKeys.h"
#include "config/OrderData.h"
#include "config/ProductionData.h"
#include "engine/core/Log.h"
#include "framework/RandomUtility.h"
#include "player/DataPlayer.h"
#include "player/PlayerServices.h"

namespace Varnok {

namespace {

constexpr int kOrderStorage = DataPlayer::orderStorageId;
// The order matters: the weights in RandomNeedProductState line up with it by index, and
// ConstructionNeedProductState settles ties by it.
constexpr FishCommodityState kAskable[] = {FishCommodityState::Sawmill, FishCommodityState::Cutting,
                                           FishCommodityState::Sanding};

DataPlayer& OrderPlayer() {
    return GameEntry::Data()->Get<DataPlayer>();
}

using PlayerServices::Config;

// An unset callback counts as a closed workshop, which also switches off material orders.
bool WorkshopOpened() {
    return OrderFactory::workshop.IsWorkshopOpened && OrderFactory::workshop.IsWorkshopOpened();
}

// The workshop's site has been unlocked (machine 202 was built).
bool IsWorkshopUnlock() {
    return OrderPlayer().userData().isWorkshopBuildingUnlock;
}

// An unset query yields 0, which the workshop order treats as nothing needed or no room, so it
// ends in null.
int Ask(const std::function<int()>& query) {
    return query ? query() : 0;
}

// Fills in only the identity of the order; the needed state, count and rewards are left to the
// caller.
std::unique_ptr<ProductOrder> NewOrder(ProductOrderType type, ProductOrderChildType child, int publisher) {
    auto order = std::make_unique<ProductOrder>();
    order->productOrderType = type;
    order->productOrderChildType = child;
    order->publisherId = publisher;
    return order;
}

}  // namespace

std::unique_ptr<ProductOrder> OrderFactory::CreateProductOrder(ProductOrderType productOrderType) {
    switch (productOrderType) {
        case ProductOrderType::Normal:
            return CreateNormaoOrder();
        case ProductOrderType::Mananger:
            return CreateManangerOrder();
        case ProductOrderType::Workshop:
            return CreateWorkshopOrder();
    }
    return nullptr;
}

bool OrderFactory::IsFishPoolEmpty() {
    return OrderPlayer().GetCommdityFishNum(kOrderStorage, FishCommodityState::None) == 0;
}

int OrderFactory::GetNowStorageCount(FishCommodityState state) {
    return OrderPlayer().GetCommdityFishNum(kOrderStorage, state);
}

// Doubles the capacity and divides by what one good takes up: four for Sawmill, two for Cutting
// and Sanding. A capacity of 10 gives 5 and 10. The multiplication comes first, so 9 gives 18 / 4
// = 4 for Sawmill.
int OrderFactory::GetMaxStorageCount(FishCommodityState state) {
    int capacity = OrderPlayer().GetCommodityAllNum(kOrderStorage);
    switch (state) {
        case FishCommodityState::Sawmill:
            return 2 * capacity / 4;
        case FishCommodityState::Cutting:
        case FishCommodityState::Sanding:
            return 2 * capacity / 2;
        default:
            engine::Log::Error("xx");
            return 2 * capacity;
    }
}

// Picks evenly among the states in stock, however much of each there is. With no Sawmill goods the
// weights are 0, 100, 100; a draw of 130 goes to 130, 30, then -70, which selects Sanding. A state
// of weight 0 can't be chosen, because it leaves the draw unchanged.
FishCommodityState OrderFactory::RandomNeedProductState() {
    int weights[3];
    int sum = 0;
    for (int i = 0; i < 3; ++i) sum += weights[i] = GetNowStorageCount(kAskable[i]) > 0 ? 100 : 0;
    int r = RandomUtility::RandomInt(0, sum);
    for (int i = 0; i < 3; ++i) {
        r -= weights[i];
        if (r < 0) return kAskable[i];
    }
    engine::Log::Error("随机需要材料类型错误");
    return FishCommodityState::None;
}

// Takes the state with the largest stock; the strict comparison keeps the earlier one on a tie.
// With nothing in stock it still answers Sawmill, so a construction order can be made with an
// empty pool.
FishCommodityState OrderFactory::ConstructionNeedProductState() {
    FishCommodityState best = FishCommodityState::Sawmill;
    int most = 0;
    for (FishCommodityState state : kAskable)
        if (int n = GetNowStorageCount(state); n > most) {
            most = n;
            best = state;
        }
    return best;
}

// Draws a count between the bottom of the current ten-percent band and the whole stock. With 37 of
// 50 in stock, p is 74, d is 71 and lo is 35, so the request is 35 to 37.
int OrderFactory::NeedProductCount(FishCommodityState state) {
    int now = GetNowStorageCount(state);
    int max = GetMaxStorageCount(state);
    int p = int(std::floor(float(now) * 100.0f / float(max)));
    int b = p > 1 ? p : 1;
    // Subtracting one first puts full tens in the band below: 71 to 80 all give 71.
    int d = 10 * int(std::floor(float(b - 1) * 0.1f)) + 1;
    int lo = int(std::floor(float(d * max) * 0.01f));
    if (lo < 2) lo = 1;
    int count = RandomUtility::RandomInt(lo, now + 1);
    engine::Log::Info("【订单】创建订单，当前库存 = {0}, 最大库存 = {1}，百分比{2}% ~ {3}%,数量{4}~{5}, 随机值：{6}",
                      now, max, d, b, lo, now, count);
    return count;
}

int OrderFactory::GetNormalOrderMaterialPercent() {
    return WorkshopOpened() ? ConfigKeys::kOrderWorkshopMaterialPercent.Get(Config()) : 0;
}

ProductOrderChildType OrderFactory::GetRandomProductOrderChildType() {
    const auto& board =
        OrderPlayer().userData().dicStageData.at(OrderPlayer().userData().currentStage).noticeBoardNormalOrders;
    // Checked before the draw: a board of two entries with no Normal order forces one. Null
    // entries count as not Normal.
    if (board.size() == 2 && std::none_of(board.begin(), board.end(), [](const auto& order) {
            return order && order->productOrderChildType == ProductOrderChildType::Normal;
        })) {
        engine::Log::Info("【订单创建】特殊规则，触发normal类型订单保底");
        return ProductOrderChildType::Normal;
    }
    int a = ConfigKeys::kOrderBoxPercent.Get(Config());
    int m = GetNormalOrderMaterialPercent();
    engine::Log::Info("【订单创建】vip订单概率:{0},材料订单概率:{1},普通订单概率:{2}", a, m, 100 - a - m);
    // One draw is cut into consecutive ranges. With a = 10 and m = 20, 0 to 9 is Vip, 10 to 29
    // Material and the rest Normal.
    int r = RandomUtility::RandomInt(0, 100);
    if (r < a) return ProductOrderChildType::Vip;
    if (r < a + m) return ProductOrderChildType::Material;
    return ProductOrderChildType::Normal;
}

engine::BigInt OrderFactory::GetAllMachineMiniProfit() {
    return OrderPlayer().GetAllMachineOneMinuteRevenue();
}

// Multiplies the count by one minute of machine revenue, a random cash factor and the player's
// bonuses. The bonuses multiply each other, so a factor of 1 changes nothing. For example, 10
// goods at a revenue of 500, cash 0.5 and bonus 2 pay 5000.
engine::BigInt OrderFactory::CoinReward(int count, float cashMin, float cashMax) {
    DataPlayer& player = OrderPlayer();
    float cash = RandomUtility::RandomFloat(cashMin, cashMax);
    bool doubled = player.IsInAdCampaignDoubleBuff(player.userData().modeType);
    float bonus = player.GetOrderManagerProfitAddition() * player.GetOrderManagerCoinAddition() *
                  player.GetOrderManagerWoodAddition() * player.GetFishWoodAddition() * (doubled ? 2.0f : 1.0f) *
                  float(player.AddStageAddition());
    BIorF coins = BIorF(count) * BIorF(GetAllMachineMiniProfit()) * BIorF(cash) * BIorF(bonus);
    return coins.bi;
}

// Rounds up, so even a small request reaches at least 1 percent: 1 of 8 is 12.5 and becomes 13.
int OrderFactory::FillPercent(int count, FishCommodityState state) {
    // An odd capacity lets the storage hold one good beyond the maximum; the rows stop at 100.
    int q = int(std::ceil(float(count) / float(GetMaxStorageCount(state)) * 100.0f));
    return std::min(q, 100);
}

std::unique_ptr<ProductOrder> OrderFactory::CreateNormaoOrder() {
    if (IsFishPoolEmpty()) {
        engine::Log::Error("鱼池空的，不能创建订单");
        return nullptr;
    }
    DataPlayer& player = OrderPlayer();
    auto order = NewOrder(ProductOrderType::Normal, GetRandomProductOrderChildType(), 0);
    // Must run before the rewards are chosen, since it replaces the drawn child type and the
    // switch below pays by that type.
    if (player.userData().totalProductNormalOrderCount <= 0) {
        engine::Log::Info("【订单创建】特殊规则, 引导期间只有normal");
        order->productOrderChildType = ProductOrderChildType::Normal;
    }
    order->needFishCommodityState = RandomNeedProductState();
    // Stops here because the maximum storage is defined only for the three askable states.
    if (order->needFishCommodityState == FishCommodityState::None) return nullptr;
    int n = NeedProductCount(order->needFishCommodityState);
    const auto& orders = GameEntry::Data()->Get<DataOrder>();
    switch (order->productOrderChildType) {
        case ProductOrderChildType::Normal: {
            order->rewards.emplace_back(
                EnumItemType::Currency, int(EnumCurrencyType::Coin),
                CoinReward(n, ConfigKeys::kOrderCashMin.Get(Config()), ConfigKeys::kOrderCashMax.Get(Config())));
            const auto& row = orders.GetOrderRewardDataByOrderRange(FillPercent(n, order->needFishCommodityState));
            int fishCoins = int(player.GetOrderManagerFishCoinAddition() * float(row.RewardBiz()));
            order->rewards.emplace_back(EnumItemType::Currency, int(EnumCurrencyType::FishCoin), fishCoins);
            break;
        }
        case ProductOrderChildType::Vip:
            order->rewards.emplace_back(EnumItemType::Box, 1, 1);
            break;
        case ProductOrderChildType::Material: {
            const auto& row = orders.GetOrderRewardDataByOrderRange(FillPercent(n, order->needFishCommodityState));
            // An even split: 0 to 49 pays Nail, 50 to 99 pays Paint, both from the same reward
            // row.
            if (RandomUtility::RandomInt(0, 100) < 50) {
                order->rewards.emplace_back(EnumItemType::Currency, int(EnumCurrencyType::Nail),
                                            player.GetRealWorkshopMatCount(4, row.RewardNail()));
            } else {
                order->rewards.emplace_back(EnumItemType::Currency, int(EnumCurrencyType::Paint),
                                            player.GetRealWorkshopMatCount(5, row.RewardPaint()));
            }
            break;
        }
        default:
            engine::Log::Error("xxx");
            break;
    }
    order->needProductCount = n;
    // Vip orders have a fixed publisher and leave the queue untouched; the others take the next
    // id, refilling the queue only once it has run out.
    if (order->productOrderChildType == ProductOrderChildType::Vip) {
        order->publisherId = 2;
    } else {
        if (publishIds_.empty()) CreateRandomIds();
        order->publisherId = publishIds_.front();
        publishIds_.pop_front();
    }
    return order;
}

std::unique_ptr<ProductOrder> OrderFactory::CreateManangerOrder() {
    if (IsFishPoolEmpty()) {
        engine::Log::Error("鱼池空的，不能创建订单");
        return nullptr;
    }
    auto order = NewOrder(ProductOrderType::Mananger, ProductOrderChildType::None, 1);
    order->needFishCommodityState = RandomNeedProductState();
    if (order->needFishCommodityState == FishCommodityState::None) return nullptr;
    order->needProductCount = NeedProductCount(order->needFishCommodityState);
    order->rewards.emplace_back(EnumItemType::Currency, int(EnumCurrencyType::Coin),
                                CoinReward(order->needProductCount, ConfigKeys::kOrderRegularMin.Get(Config()),
                                           ConfigKeys::kOrderRegularMax.Get(Config())));
    return order;
}

// An unlocked workshop that is not yet open gets a construction order, even when the pool is
// empty. An open one gets a supply order limited by stock, free room and one trip's load.
std::unique_ptr<ProductOrder> OrderFactory::CreateWorkshopOrder() {
    bool opened = WorkshopOpened();
    if (IsFishPoolEmpty() && opened) {
        engine::Log::Warning("鱼池空的,且工坊已开启，不能创建订单");
        return nullptr;
    }
    auto order = NewOrder(ProductOrderType::Workshop, ProductOrderChildType::None, 0);
    const UserData& record = OrderPlayer().userData();
    if (IsWorkshopUnlock() && !opened) {
        order->needFishCommodityState = ConstructionNeedProductState();
        order->needProductCount = Ask(workshop.GetBuildingNeedWoodCount);
        if (order->needProductCount <= 0) return nullptr;
        return order;
    }
    if (opened) {
        FishCommodityState state = RandomNeedProductState();
        if (state == FishCommodityState::None) return nullptr;
        int n = NeedProductCount(state);
        int room = Ask(workshop.GetWorkshopStorageCapacity) -
                   (workshop.GetWorkshopStorageMatCount ? workshop.GetWorkshopStorageMatCount(0) : 0);
        if (room <= 0) return nullptr;
        // The supply car's card says how much one trip can carry.
        int driver = GameEntry::Data()->Get<DataVehicle>().GetVehicleData(1007)->Row().ManagerId;
        const auto& power = record.dicManagerCards.at(driver).skill.at(2).skillPower;
        // A power that doesn't convert to a 64-bit integer counts as 0, which brings the requested
        // count down to 0 as well.
        int k = int(power.bi.ToInt64().value_or(0));
        if (state == FishCommodityState::Sawmill) {
            // Room and load are in workshop units, the order in goods: a Sawmill good stands for
            // four units, the other two states for two. Room rounds up so the last partial space
            // can still be filled, while the load rounds down to stay within one trip. With both
            // at 10, Sawmill gives 3 and 2.
            room = int(std::ceil(float(room) * 0.25f));
            k = int(std::floor(float(k) * 0.25f));
        } else if (state == FishCommodityState::Cutting || state == FishCommodityState::Sanding) {
            room = int(std::ceil(float(room) * 0.5f));
            k = int(std::floor(float(k) * 0.5f));
        } else {
            engine::Log::Error("error");
        }
        order->needFishCommodityState = state;
        order->needProductCount = std::min({n, room, k});
        return order;
    }
    engine::Log::Error("error");
    return order;
}

// Queues three different ids from 3 to 8; ids 0, 1 and 2 are used by the workshop, manager and Vip
// orders. Each drawn id is erased, so it can't repeat within a batch, though the next batch may
// contain it again.
void OrderFactory::CreateRandomIds() {
    publishIds_.clear();
    std::vector<int> ids{3, 4, 5, 6, 7, 8};
    for (int i = 0; i < 3; ++i) {
        int index = RandomUtility::RandomInt(0, int(ids.size()));
        publishIds_.push_back(ids[std::size_t(index)]);
        ids.erase(ids.begin() + index);
    }
}

}  // namespace Varnok
