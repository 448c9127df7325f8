// The product orders: boards, acceptance, the queue of accepted orders, deliveries and claims.

#include <algorithm>

#include "config/ConfigKeys.h"
#include "config/ManagerData.h"
#include "config/OrderData.h"
#include "engine/core/Log.h"
#include "framework/FindData.h"
#include "framework/events/CurrencyEvents.h"
#include "framework/events/OrderEvents.h"
#include "framework/events/ScreenEvents.h"
#include "framework/events/VehicleEvents.h"
#include "player/DataPlayer.h"
#include "player/PlayerScene.h"
#include "player/PlayerServices.h"
#include "player/orders/OrderFactory.h"

namespace Varnok {

namespace {

using PlayerServices::Fire;

using PlayerServices::Config;

// A reward entry holds item type, id and count. Coins are told apart because only they are doubled
// by an ad and compared by IsBestProfitOrder.
bool IsCoin(const RewardEntry& reward) {
    return std::get<0>(reward) == EnumItemType::Currency && std::get<1>(reward) == int(EnumCurrencyType::Coin);
}

const ManagerCardInfo* Card(const UserData& record, int id) {
    return record.dicManagerCards.Get(id);
}

}  // namespace

// The three list accessors follow orderStage_ without a test, so callers must make sure it is set.
// They hand out the live list of the stage record, not a copy.
DataPlayer::OrderList& DataPlayer::NormalBoard() const {
    return orderStage_->noticeBoardNormalOrders;
}
DataPlayer::OrderList& DataPlayer::WorkshopBoard() const {
    return orderStage_->noticeBoardWorkshopOrders;
}
DataPlayer::OrderList& DataPlayer::OpenedOrders() const {
    return orderStage_->openedProductOrders;
}

// Finds the order by address, not by content, and passes its ownership to the caller. Null means
// the list no longer holds it, which is how callers notice an order that was already handled. The
// reference stays valid only while the returned pointer lives.
std::unique_ptr<ProductOrder> DataPlayer::Take(OrderList& list, const ProductOrder& order) {
    auto it = std::find_if(list.begin(), list.end(), [&order](const auto& o) { return o.get() == &order; });
    if (it == list.end()) return nullptr;
    auto taken = std::move(*it);
    list.erase(it);
    return taken;
}

// Normal and manager orders share one vehicle, and workshop orders have their own.
int DataPlayer::VehicleOf(ProductOrderType productOrderType) {
    return productOrderType == ProductOrderType::Workshop ? 1007 : 1006;
}

// Picks up the orders of a level start: the stage record first, then the events, then the
// cool-downs, and last the queue. Nearly every order method does nothing until orderStage_ is set
// here.
void DataPlayer::InitOrder(IPlayerScene* scene) {
    orderScene_ = scene;
    dataOrder_ = FindData<DataOrder>();
    if (dataOrder_) {
        // Players without ads pay the short price for a skip.
        dataOrder_->SetNoAdsSource([this] { return NoAds(); });
    }
    // The pointer stays on the stage that was current at this call; a later change of currentStage
    // does not move it.
    orderStage_ = userData().dicStageData.Get(userData().currentStage);
    if (!orderStage_) {
        engine::Log::Error("找不到StageData!!");
        return;
    }
    SubscribeOrderEvent();
    for (auto type : {ProductOrderType::Normal, ProductOrderType::Mananger, ProductOrderType::Workshop})
        if (IsOrderFuntionUnlock(type)) InitCoolingProductOrders(type);
    // Saved orders may all be waiting with none under way, so one is started before the
    // announcement below looks for it.
    TrySetGoingOrderFromWaitQueue();
    if (orderTimers_) {
        // The delay is optional. If the vehicle does not exist when GoingOrderStart runs, the
        // announcement is stored until the vehicle asks for it.
        orderTimers_->DelayedCall(
            0.5f, [this] { GoingOrderStart(); }, this);
    } else {
        GoingOrderStart();
    }
}

void DataPlayer::SubscribeOrderEvent() {
    UnSubscribeOrderEvent();  // a second level start keeps one subscription each
    // Each pair of id and handler is recorded, because unsubscribing needs the same pair again.
    auto add = [this](std::int32_t id, const engine::EventHandler& handler) {
        Subscribe(id, handler);
        orderSubscriptions_.emplace_back(id, handler);
    };
    add(WorkshopUnlockEventArgs::EventId(), {this, &DataPlayer::OnWorkshopUnlock});
    add(AddCommodityEventArgs::EventId(), {this, &DataPlayer::OnStorageAddFish});
    add(RemoveCommodityEventArgs::EventId(), {this, &DataPlayer::OnStorageRemoveFish});
    add(ManagerAotuStateChangedEventArgs::EventId(), {this, &DataPlayer::OnManagerStateChanged});
    add(MissionBuildWorkshopEventArgs::EventId(), {this, &DataPlayer::OnWorkshopStepCompleted});
}

// Clearing the list makes a second call do nothing, so this may run before anything was
// subscribed.
void DataPlayer::UnSubscribeOrderEvent() {
    for (const auto& [id, handler] : orderSubscriptions_) UnSubscribe(id, handler);
    orderSubscriptions_.clear();
}

void DataPlayer::OnWorkshopUnlock(engine::EventSender, WorkshopUnlockEventArgs&) {
    CreateNoticeBoardProductOrders(ProductOrderType::Workshop);
}

// Every arrival of goods asks for orders of each unlocked type. That makes no duplicates, since
// the creation methods stop at a cool-down, an open order or a board that still has an offer.
void DataPlayer::OnStorageAddFish(engine::EventSender, AddCommodityEventArgs& e) {
    if (e.storageId != orderStorageId) return;
    for (auto type : {ProductOrderType::Normal, ProductOrderType::Mananger, ProductOrderType::Workshop})
        if (IsOrderFuntionUnlock(type)) CreateNoticeBoardProductOrders(type);
}

void DataPlayer::OnStorageRemoveFish(engine::EventSender, RemoveCommodityEventArgs&) {}

// Switching the manager to automatic asks for an order at once. Switching it off cancels only the
// order under way.
void DataPlayer::OnManagerStateChanged(engine::EventSender, ManagerAotuStateChangedEventArgs& e) {
    if (e.managerId != orderManangerId) return;
    if (IsOrderManangerAutoStateOn()) {
        CreateNoticeBoardProductOrders(ProductOrderType::Mananger);
        return;
    }
    // A queued manager order stays queued and is delivered later.
    ProductOrder* going = GetCurrentGoingProductOrder();
    if (going && going->productOrderType == ProductOrderType::Mananger) CancelProductOrder(*going);
}

void DataPlayer::OnWorkshopStepCompleted(engine::EventSender, MissionBuildWorkshopEventArgs& e) {
    if (e.StepId <= WorkshopMaxInstallStep) CreateNoticeBoardProductOrders(ProductOrderType::Workshop);
}

// Announces an order that was already under way when the level started, with only what is still
// missing: 8 of 20 delivered gives a count of 12.
void DataPlayer::GoingOrderStart() {
    ProductOrder* going = GetCurrentGoingProductOrder();
    if (!going) return;
    Fire(this, ProductOrderOpenEventArgs::Create(going->productOrderType));
    HaveProductOrderInfo info{VehicleOf(going->productOrderType), going->needProductCount - going->finishedProductCount,
                              going->needFishCommodityState};
    if (orderScene_ && orderScene_->HasVehicleEntity(info.vehicleId)) {
        Fire(this, HaveProductOrderEventArgs::Create(info.vehicleId, info.count, info.state));
    } else {
        // Kept until the vehicle fetches it through TryGetHaveProductOrderEventArgs. There is one
        // slot, so a newer announcement replaces an older one.
        haveProductOrderEventArgs_ = info;
    }
}

std::optional<DataPlayer::HaveProductOrderInfo> DataPlayer::TryGetHaveProductOrderEventArgs(int vehicleId) {
    // Only the car that serves the order takes the announcement; the other one must not drop it.
    if (!haveProductOrderEventArgs_ || haveProductOrderEventArgs_->vehicleId != vehicleId) return std::nullopt;
    // Copied before the reset, so the announcement is handed out once and a second request gets
    // nothing.
    auto info = haveProductOrderEventArgs_;
    haveProductOrderEventArgs_.reset();
    return info;
}

// Common gate for all three types: an empty storage is dealt with first, then the cool-down, and
// only then does the method of the type run. That method may still decide to make nothing.
void DataPlayer::CreateNoticeBoardProductOrders(ProductOrderType type) {
    if (!orderStage_) return;
    if (IsOrderStorageEmpty()) {
        engine::Log::Warning("鱼材存储区空的，一般来说不能创建订单");
        switch (type) {
            case ProductOrderType::Normal:
                // Only the event is fired here; no cool-down is started, so the next goods to
                // arrive can create orders at once.
                Fire(this, ProductOrderEnterCoolingEventArgs::Create(type));
                return;
            case ProductOrderType::Mananger:
                // At least a second, or the cool-down and this request would call each other without end.
                if (!IsProductOrderInCoolingState(type)) EnterCooling(type, 1);
                return;
            case ProductOrderType::Workshop:
                // While the workshop is not open, or no check for it has been set, the order
                // wanted is the construction one, and the code goes on below.
                if (OrderFactory::workshop.IsWorkshopOpened && OrderFactory::workshop.IsWorkshopOpened()) {
                    Fire(this, ProductOrderEnterCoolingEventArgs::Create(type));
                    return;
                }
                break;  // the construction order is made whatever the storage holds
        }
    }
    if (IsProductOrderInCoolingState(type)) return;
    switch (type) {
        case ProductOrderType::Normal:
            CreateNomalNoticeBoardProductOrders();
            break;
        case ProductOrderType::Mananger:
            CreateManagerNoticeBoardProductOrders();
            break;
        case ProductOrderType::Workshop:
            CreateWorkshopNoticeBoardProductOrders();
            break;
    }
}

// A new set is made only when no normal order is open and no offer on the board is still
// unanswered. Up to three offers are made; one the factory cannot make is left out, so the board
// may hold fewer.
void DataPlayer::CreateNomalNoticeBoardProductOrders() {
    if (GetOpenedProductOrderByType(ProductOrderType::Normal)) return;
    auto& board = NormalBoard();
    if (std::any_of(board.begin(), board.end(),
                    [](const auto& o) { return o && o->productOrderState == ProductOrderState::NoticeBoard; }))
        return;
    board.clear();
    OrderFactory::CreateRandomIds();
    for (int i = 0; i < 3; ++i)
        if (auto order = OrderFactory::CreateProductOrder(ProductOrderType::Normal)) board.push_back(std::move(order));
    Fire(this, ProductOrderCreateEventArgs::Create(ProductOrderType::Normal));
}

// A manager order never stands on a board: it is opened as soon as it is made, and without the ad
// double. The automatic state is checked here because goods arriving also lead to this method
// while the manager is off.
void DataPlayer::CreateManagerNoticeBoardProductOrders() {
    if (GetOpenedProductOrderByType(ProductOrderType::Mananger) || !IsOrderManangerAutoStateOn()) return;
    engine::Log::Info("【订单】创建经理订单");
    auto order = OrderFactory::CreateProductOrder(ProductOrderType::Mananger);
    if (!order) {
        engine::Log::Error("error");
        return;
    }
    OpenProductOrder(std::move(order), false);
}

void DataPlayer::CreateWorkshopNoticeBoardProductOrders() {
    auto& waiting = WorkshopBoard();
    // A construction order still on the board follows what the line brings now: once the order
    // storage holds none of its goods but holds others, it is made again for those.
    bool building =
        IsWorkshopUnlock() && !(OrderFactory::workshop.IsWorkshopOpened && OrderFactory::workshop.IsWorkshopOpened());
    // All three conditions are needed: goods still in stock keep the order, and so does a factory
    // that would ask for the same goods again. The list cleared is the workshop board itself, so
    // the test below then lets a new order through.
    if (building && waiting.size() == 1 && waiting.front() &&
        GetCommdityFishNum(orderStorageId, waiting.front()->needFishCommodityState) == 0 &&
        OrderFactory::ConstructionNeedProductState() != waiting.front()->needFishCommodityState)
        waiting.clear();
    if (!WorkshopBoard().empty() || GetOpenedProductOrderByType(ProductOrderType::Workshop)) {
        engine::Log::Info("workshop board already holds an order, or one is open");
        return;
    }
    auto order = OrderFactory::CreateProductOrder(ProductOrderType::Workshop);
    if (!order) {
        engine::Log::Info("no workshop order can be made now");
        return;
    }
    WorkshopBoard().push_back(std::move(order));
    Fire(this, ProductOrderCreateEventArgs::Create(ProductOrderType::Workshop));
}

// Manager orders have no board, so for them this does nothing.
void DataPlayer::ClearNoticeBoardProductOrders(ProductOrderType type) {
    if (type == ProductOrderType::Normal) NormalBoard().clear();
    if (type == ProductOrderType::Workshop) WorkshopBoard().clear();
}

void DataPlayer::OpenProductOrder(ProductOrder& order, bool withAdAddition) {
    // The screens pass the order of their last refresh; one already accepted is not accepted again.
    if (!orderStage_ || order.productOrderState != ProductOrderState::NoticeBoard) return;
    // The order is looked for on both boards, and one that is on neither is not opened. Taking it
    // off the board first keeps it alive when the other overload clears that board.
    auto taken = Take(NormalBoard(), order);
    if (!taken) taken = Take(WorkshopBoard(), order);
    if (!taken) return;
    OpenProductOrder(std::move(taken), withAdAddition);
}

// Takes ownership of an order that must not be null. Both ways in meet here: offers accepted from
// a board and manager orders that were never on one.
void DataPlayer::OpenProductOrder(std::unique_ptr<ProductOrder> order, bool withAdAddition) {
    if (withAdAddition) order->adAddition = 2;
    order->productOrderState = ProductOrderState::WaitQueue;
    // Both types are read now because the order is moved into the list below and the pointer is
    // empty afterwards.
    ProductOrderType type = order->productOrderType;
    ProductOrderChildType child = order->productOrderChildType;
    OpenedOrders().push_back(std::move(order));
    // Accepting one offer drops the others of its type: of three normal offers, the two not chosen
    // disappear.
    ClearNoticeBoardProductOrders(type);
    // Starts the new order at once if none is under way; otherwise it stays in the queue behind
    // the earlier ones. It runs before the open event, so the state is already settled when that
    // event is fired.
    TrySetGoingOrderFromWaitQueue();
    Fire(this, ProductOrderOpenEventArgs::Create(type));
    auto* tracking = PlayerServices::Track();
    if (!tracking) return;
    int stage = userData().stageId;
    if (type == ProductOrderType::Normal) {
        tracking->OrderAcceptRegularEvent(stage);
        if (child == ProductOrderChildType::Normal) tracking->OrderAcceptGoldEvent(stage);
        if (child == ProductOrderChildType::Vip) tracking->OrderAcceptCrateEvent(stage);
        if (child == ProductOrderChildType::Material) tracking->OrderAcceptMaterialEvent(stage);
    } else if (type == ProductOrderType::Workshop) {
        tracking->OrderAcceptWorkshopEvent(stage);
    }
}

// Keeps the rule that at most one order is under way. New orders are added at the end of the list,
// so the first one waiting is the one accepted earliest. Call it whenever an order stops being
// under way, or the queue stands still.
void DataPlayer::TrySetGoingOrderFromWaitQueue() {
    if (!orderStage_ || GetCurrentGoingProductOrder()) return;
    for (auto& order : OpenedOrders()) {
        if (!order || order->productOrderState != ProductOrderState::WaitQueue) continue;
        order->productOrderState = ProductOrderState::Going;
        Fire(this, ProductOrderOpenEventArgs::Create(order->productOrderType));
        // The full count is announced, as a waiting order has had no deliveries yet.
        Fire(this, HaveProductOrderEventArgs::Create(VehicleOf(order->productOrderType), order->needProductCount,
                                                     order->needFishCommodityState));
        return;
    }
}

void DataPlayer::GoingProductOrder(ProductOrder& order, int value) {
    // Deliveries arriving after the order was completed or cancelled are not counted.
    if (order.productOrderState != ProductOrderState::Going) return;
    // Surplus goods are cut off: at 18 of 20, a delivery of 5 gives 20.
    order.finishedProductCount = std::min(order.finishedProductCount + value, order.needProductCount);
    Fire(this, ProductOrderGoingEventArgs::Create(order.productOrderType));
    // This must stay the last use of the order, because finishing a manager or workshop order also
    // claims it, which destroys it.
    if (order.finishedProductCount >= order.needProductCount) FinishProductOrder(order);
}

void DataPlayer::FinishProductOrder(ProductOrder& order) {
    // The state changes before the queue is tried, because an order still marked as going would
    // keep the next one from starting.
    order.productOrderState = ProductOrderState::RequireFinished;
    // Fired before the next order is started: that one may use the same vehicle, and a later stop
    // would hit the new job.
    Fire(this, StopProductOrderEventArgs::Create(VehicleOf(order.productOrderType)));
    Fire(this, ProductOrderFinishRequireEventArgs::Create(order.productOrderType));
    TrySetGoingOrderFromWaitQueue();
    // Normal orders stay in the list until the player claims them; the other types are paid at
    // once. The claim destroys the order, so nothing may use it after this line.
    if (order.productOrderType != ProductOrderType::Normal) ClaimProductOrder(order, nullptr);
}

void DataPlayer::ClaimProductOrder(ProductOrder& order, const void* trans) {
    // The order leaves its list below; it lives here until the claim is done.
    auto claimed = Take(OpenedOrders(), order);
    // An order that has already left the list pays nothing, so a repeated claim has no effect.
    if (!claimed) return;
    ProductOrderType type = claimed->productOrderType;
    // Only normal orders give pass experience. The amount is read once, so the number shown
    // matches the number granted at the end.
    int passExp = type == ProductOrderType::Normal ? ConfigKeys::kLumberpassExpOrder.Get(Config()) : 0;
    std::vector<ShownReward> shown;
    if (type == ProductOrderType::Normal)
        shown.push_back({EnumItemType::Currency, int(EnumCurrencyType::PassExp), passExp});
    bool screenOpen = orderScene_ && orderScene_->IsFormOpen(EnumUIForm::UIProductOrderForm);
    for (const auto& reward : claimed->rewards) {
        const auto& [itemType, id, count] = reward;
        // Shown as granted: an order accepted with the ad double shows its doubled coins.
        engine::BigInt amount = IsCoin(reward) ? count * claimed->adAddition : count;
        // An order for 500 coins accepted with the ad double pays 1000, while its other rewards
        // keep their count.
        AddReward(int(itemType), id, amount, 1);
        // A box is not put in the list of shown rewards; it fires the pop-up event instead.
        if (itemType == EnumItemType::Box) {
            Fire(this, ShowPopUIEventArgs::Create());
        } else if (type != ProductOrderType::Workshop && screenOpen) {
            shown.push_back({itemType, id, amount});
        }
    }
    // A normal order always has its pass experience in this list, so something is shown for it
    // even when the order screen is closed.
    if (!shown.empty() && orderScene_) orderScene_->ShowRewards(shown, false, trans);
    claimed->productOrderState = ProductOrderState::AllCompleted;
    ProductOrderEnterCoolingState(type);
    Fire(this, ProductOrderClaimEventArgs::Create(type));
    SavePiggyBankDiamond(ConfigKeys::kPiggiyBankDepositOrder.Get(Config()));
    // The steps below, from the mission and the order total to the pass experience, are for normal
    // orders alone.
    if (type != ProductOrderType::Normal) return;
    Fire(this, MissionNormalOrderCompleteEventArgs::Create());
    // Raised before the manager count event, so whoever handles that event reads the new total.
    ++userData().totalProductNormalOrderCount;
    Fire(this, ManagerConutUpdateEventArgs::Create());
    AddReward(int(EnumItemType::Currency), int(EnumCurrencyType::PassExp), passExp, 1);
    AddStarPassMissionExp(EnumStarPassMissionType::CompleteLumbermillOrder, 1);
}

// Only the order under way can be cancelled; queued ones are left alone. It pays nothing and
// starts the cool-down of its type, as a claim does.
void DataPlayer::CancelProductOrder(ProductOrder& order) {
    // An order that completed since the screen's last refresh keeps its reward.
    if (order.productOrderState != ProductOrderState::Going) return;
    auto cancelled = Take(OpenedOrders(), order);
    if (!cancelled) return;
    cancelled->productOrderState = ProductOrderState::Cancel;
    ProductOrderType type = cancelled->productOrderType;
    ProductOrderEnterCoolingState(type);
    Fire(this, ProductOrderCancelEventArgs::Create(type));
    Fire(this, StopProductOrderEventArgs::Create(VehicleOf(type)));
    // Comes last, when the cancelled order is out of the list and its vehicle has been told to
    // stop, so the next order can take over that vehicle.
    TrySetGoingOrderFromWaitQueue();
}

// A rejected offer stays on the board, marked, until every offer there is rejected. Only then is
// the board emptied and the cool-down started, so refusing one of three does not bring a
// replacement.
void DataPlayer::RejectProductOrder(ProductOrder& order) {
    order.productOrderState = ProductOrderState::Rejected;
    if (order.productOrderType != ProductOrderType::Normal) {
        engine::Log::Error("这个订单类型没有拒绝选项{0}", int(order.productOrderType));
        return;
    }
    if (auto* tracking = PlayerServices::Track()) {
        int stage = userData().stageId;
        if (order.productOrderChildType == ProductOrderChildType::Normal) tracking->OrderRefuseGoldEvent(stage);
        if (order.productOrderChildType == ProductOrderChildType::Vip) tracking->OrderRefuseCrateEvent(stage);
        if (order.productOrderChildType == ProductOrderChildType::Material) tracking->OrderRefuseMaterialEvent(stage);
    }
    auto& board = NormalBoard();
    if (std::all_of(board.begin(), board.end(),
                    [](const auto& o) { return !o || o->productOrderState == ProductOrderState::Rejected; })) {
        // This destroys the order passed in, so it must not be used from here on, neither below
        // nor by the caller.
        board.clear();
        ProductOrderEnterCoolingState(ProductOrderType::Normal);
    }
}

// The car id comes from the manager card table through GetCarId, not from the fixed ids of
// VehicleOf.
void DataPlayer::WakeupCar(ProductOrderType productOrderType) {
    int carId = GetCarId(productOrderType);
    Fire(this, WakeUpCarEventArgs::Create(carId));
    Fire(this, GiftPop_WakeUpCarEventArgs::Create(carId));
}

// Owning the manager card is enough, even with its automatic state off; IsOrderManangerAutoStateOn
// is the stricter test that creation uses.
bool DataPlayer::IsOrderFuntionUnlock(ProductOrderType type) const {
    switch (type) {
        case ProductOrderType::Normal:
            return true;
        case ProductOrderType::Mananger: {
            const auto* card = Card(userData(), orderManangerId);
            return card && card->autoState != AutoState::unowned;
        }
        case ProductOrderType::Workshop:
            return userData().isWorkshopBuildingUnlock;
    }
    engine::Log::Error("xxx");
    return false;
}

bool DataPlayer::IsOrderManangerAutoStateOn() const {
    const auto* card = Card(userData(), orderManangerId);
    return card && card->autoState == AutoState::on;
}

bool DataPlayer::IsOrderStorageEmpty() const {
    return GetCommdityFishNum(orderStorageId, FishCommodityState::None) == 0;
}

// TrySetGoingOrderFromWaitQueue lets only one order be under way, so the first match is the only
// one expected.
ProductOrder* DataPlayer::GetCurrentGoingProductOrder() const {
    if (!orderStage_) return nullptr;
    for (const auto& order : OpenedOrders())
        if (order && order->productOrderState == ProductOrderState::Going) return order.get();
    return nullptr;
}

// Finds an order of the type in whatever state it is, so one that is finished but not claimed
// still blocks a new one. It also removes empty entries from the list, so do not call it while
// looping over the opened orders.
ProductOrder* DataPlayer::GetOpenedProductOrderByType(ProductOrderType type) {
    if (!orderStage_) return nullptr;
    auto& opened = OpenedOrders();
    std::erase_if(opened, [](const auto& o) { return !o; });
    for (const auto& order : opened)
        if (order->productOrderType == type) return order.get();
    return nullptr;
}

// Returns the live board, which changes as orders are accepted or made. Null means no stage is
// set, or the type has no board, as with manager orders.
std::vector<std::unique_ptr<ProductOrder>>* DataPlayer::GetNoticeBoardProductOrders(ProductOrderType type) {
    if (!orderStage_) return nullptr;
    if (type == ProductOrderType::Normal) return &NormalBoard();
    if (type == ProductOrderType::Workshop) return &WorkshopBoard();
    return nullptr;
}

// Looks only at the front of the list. Orders start in list order and the finished one stays in
// place, so the earliest unclaimed order is found there.
ProductOrder* DataPlayer::GetWaitClaimProductOrder() const {
    if (!orderStage_ || OpenedOrders().empty()) return nullptr;
    ProductOrder* first = OpenedOrders().front().get();
    return first && first->productOrderState == ProductOrderState::RequireFinished ? first : nullptr;
}

// The pointers are borrowed and in order of acceptance. Each is valid only until its order leaves
// the opened list, so fetch them again after a claim or a cancel.
std::vector<ProductOrder*> DataPlayer::GetQueueProductOrders() const {
    std::vector<ProductOrder*> queue;
    if (!orderStage_) return queue;
    for (const auto& order : OpenedOrders())
        if (order && order->productOrderState == ProductOrderState::WaitQueue) queue.push_back(order.get());
    return queue;
}

// Rejected offers stay on the board for a while but are not counted.
int DataPlayer::GetNoticeBoardOrderCount() const {
    if (!orderStage_) return 0;
    int count = 0;
    for (const auto* board : {&NormalBoard(), &WorkshopBoard()})
        for (const auto& order : *board)
            if (order && order->productOrderState == ProductOrderState::NoticeBoard) ++count;
    return count;
}

// Compares the basic coin rewards on the normal board, leaving out the ad double. Offers of other
// child types never count as best, and rejected ones still on the board take part in the
// comparison.
bool DataPlayer::IsBestProfitOrder(const ProductOrder& productOrder) const {
    if (productOrder.productOrderChildType != ProductOrderChildType::Normal || !orderStage_) return false;
    const ProductOrder* best = nullptr;
    engine::BigInt bestCoins;
    for (const auto& order : NormalBoard()) {
        if (!order || order->productOrderChildType != ProductOrderChildType::Normal) continue;
        for (const auto& reward : order->rewards) {
            if (!IsCoin(reward)) continue;
            // The first coin reward is taken whatever its size; after that only a larger one wins.
            // Of 300, 500 and 500 coins, the second offer is the best and the third is not.
            if (!best || std::get<2>(reward) > bestCoins) {
                best = order.get();
                bestCoins = std::get<2>(reward);
            }
        }
    }
    return best == &productOrder;
}

// Finds the manager card that belongs to the order type and returns its target id. The result is 0
// if the table or the card is missing.
int DataPlayer::GetCarId(ProductOrderType type) const {
    int cardId = -1;
    if (type == ProductOrderType::Normal || type == ProductOrderType::Mananger) {
        cardId = 13;
    } else if (type == ProductOrderType::Workshop) {
        cardId = 15;
    } else {
        engine::Log::Error("xxx");
    }
    const auto* cards = PlayerServices::Module<DataManagerCard>();
    const auto* card = cards ? cards->GetManagerCardData(cardId) : nullptr;
    return card ? card->Row().TargetId : 0;
}

std::string DataPlayer::GetDoubleRewardAdId() const {
    return ConfigKeys::kOrderDoubleRewardPlacement.Get(Config());
}

// Multiplies the powers of one skill over all cards with a level above 0, so 1.5 and 2 give 3.
// Only skills with a target of -1 count, and without a match the result is 1, which changes
// nothing.
float DataPlayer::GetManagerAddition(int skillId) const {
    float addition = 1;
    for (const auto& [id, card] : userData().dicManagerCards) {
        if (card.level == 0) continue;
        const SkillInfo* skill = card.skill.Get(skillId);
        if (skill && skill->skilltarget == -1) addition *= skill->skillPower.f;
    }
    return addition;
}

// The skill power is a share on top of the normal amount: 0.25 gives a factor of 1.25.
float DataPlayer::GetFishWoodAddition() const {
    return 1 + GetFishSkillPower(21);
}

}  // namespace Varnok
