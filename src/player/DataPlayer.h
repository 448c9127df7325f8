#pragma once
// The player-state module: owns the live player record and every rule that changes it.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/Tween.h"
#include "framework/DataBase.h"
#include "framework/events/GoodsEvents.h"
#include "framework/events/MissionEvents.h"
#include "framework/events/SceneEvents.h"
#include "framework/events/WorkshopEvents.h"
#include "player/UserData.h"

namespace Varnok {

class DataOrder;
class IPlayerScene;

/// Owns the player record: creates it, loads it while the data modules load, writes it back when
/// asked, runs the rolling daily reset and keeps the small bookkeeping that many features share.
/// Its operations come in groups, each in its own source file (DataPlayer<Group>.cpp) and its own
/// section below; a group's fields sit in its section too.
class DataPlayer final : public DataBase {
public:
    static constexpr int orderStorageId = 30;
    static constexpr int orderManangerId = 14;
    static constexpr int orderFuntionUnlockLv = 2;
    static constexpr int WorkshopMaxInstallStep = 2;
    static constexpr int MachineSawmill2Id = 202;
    static constexpr int WorkshopStorageManangerSkillTypeId = 24;

    DataPlayer();
    ~DataPlayer() override;

    // ---- Life cycle, saving, daily reset, deadlines and tutorial progress (DataPlayer.cpp) ----

    UserData& userData() { return *userData_; }
    const UserData& userData() const { return *userData_; }

    // ---- Currencies (DataPlayerCurrency.cpp) ----

    // ---- Goods storages and stage change (DataPlayerStorage.cpp) ----

    // ---- Rewards (DataPlayerReward.cpp) ----

    // ---- Rewarded-ad requests (DataPlayerAd.cpp) ----

    // ---- Offline profit (DataPlayerOffline.cpp) ----

    // ---- Red-point trees (DataPlayerRedPoint.cpp) ----

    // ---- Stage record (DataPlayerStage.cpp) ----

    // ---- Manager cards, fish kinds and skill powers (DataPlayerCard.cpp) ----

    // ---- Product orders (DataPlayerOrder.cpp, cool-downs in DataPlayerOrderCooling.cpp) ----

    /// A delivery announcement for an order vehicle that was not shown yet.
    struct HaveProductOrderInfo {
        int vehicleId = 0;
        int count = 0;
        FishCommodityState state = FishCommodityState::None;
    };
    /// What the orders ask of other groups; an empty entry answers false.
    struct OrderLinks {
        std::function<bool()> isFlashOrderBuffActive;
    };
    OrderLinks orderLinks;

    /// The timers of the cool-downs and of the going order's re-announcement; the game sets them.
    void SetOrderTimers(engine::TweenManager* timers) { orderTimers_ = timers; }
    /// Level start, once the stage record is current; `scene` may be null.
    void InitOrder(IPlayerScene* scene = nullptr);
    void SubscribeOrderEvent();
    void UnSubscribeOrderEvent();

    /// Accepts an order of a board (ignored unless it is still NoticeBoard).
    void OpenProductOrder(ProductOrder& order, bool withAdAddition);
    void RejectProductOrder(ProductOrder& order);
    /// Pays a completed order; `trans` is the screen object its rewards fly from, or null.
    void ClaimProductOrder(ProductOrder& order, const void* trans);
    /// Stops the going order (ignored unless it is Going).
    void CancelProductOrder(ProductOrder& order);
    void GoingProductOrder(ProductOrder& order, int value);
    void FinishProductOrder(ProductOrder& order);
    void WakeupCar(ProductOrderType productOrderType);
    /// The kept announcement when it is for `vehicleId`, forgotten once handed over.
    std::optional<HaveProductOrderInfo> TryGetHaveProductOrderEventArgs(int vehicleId);

    void CreateNoticeBoardProductOrders(ProductOrderType productOrderType);
    void CreateNomalNoticeBoardProductOrders();
    void CreateManagerNoticeBoardProductOrders();
    void CreateWorkshopNoticeBoardProductOrders();
    void ClearNoticeBoardProductOrders(ProductOrderType productOrderType);
    void TrySetGoingOrderFromWaitQueue();
    void GoingOrderStart();

    bool IsOrderFuntionUnlock(ProductOrderType productOrderType) const;
    bool IsOrderManangerAutoStateOn() const;
    bool IsOrderStorageEmpty() const;
    ProductOrder* GetCurrentGoingProductOrder() const;
    ProductOrder* GetOpenedProductOrderByType(ProductOrderType productOrderType);
    /// The normal or the workshop board, null for manager orders.
    std::vector<std::unique_ptr<ProductOrder>>* GetNoticeBoardProductOrders(ProductOrderType productOrderType);
    ProductOrder* GetWaitClaimProductOrder() const;
    std::vector<ProductOrder*> GetQueueProductOrders() const;
    int GetNoticeBoardOrderCount() const;
    bool IsBestProfitOrder(const ProductOrder& productOrder) const;
    int GetCarId(ProductOrderType productOrderType) const;
    std::string GetDoubleRewardAdId() const;

    /// The product of the powers of the hired cards' skill `skillId` aimed at everything.
    float GetManagerAddition(int skillId) const;
    float GetOrderManagerProfitAddition() const { return GetManagerAddition(8); }
    float GetOrderManagerFishCoinAddition() const { return GetManagerAddition(10); }
    float GetOrderManagerCoinAddition() const { return GetManagerAddition(11); }
    float GetOrderManagerWoodAddition() const { return GetManagerAddition(18); }
    float GetFishWoodAddition() const;

    bool IsProductOrderInCoolingState(ProductOrderType productOrderType) const;
    int GetProductOrderCoolingDuration(ProductOrderType productOrderType) const;
    void ProductOrderEnterCoolingState(ProductOrderType productOrderType);
    void ProductOrderExitCoolingState(ProductOrderType productOrderType);
    void InitCoolingProductOrders(ProductOrderType productOrderType);
    void SetProductOrderExitCoolingTimer(ProductOrderType productOrderType, float delay);
    float GetLeftCoolingTime(ProductOrderType productOrderType) const;
    std::int64_t GetCoolingCountDownTicks(ProductOrderType productOrderType) const;
    int GetCoolingCountDownSecond(ProductOrderType productOrderType) const;
    int GetDiamondCount2EndCooling(int seconds) const;
    void JumpCoolingtimeByDiamond(ProductOrderType productOrderType);
    void JumpCoolingtimeByAd(ProductOrderType productOrderType);
    std::string GetRefreshOrderAdId() const;

    // ---- Shop, offers and live events (DataPlayerShop.cpp) ----

    // ---- Star pass (DataPlayerPass.cpp) ----

    // ---- Workshop (DataPlayerWorkshop.cpp) ----

protected:
    void OnInit() override;
    void OnLoad() override;

private:
    // ---- Life cycle fields ----
    std::unique_ptr<UserData> userData_;

    // ---- Currencies fields ----

    // ---- Storage fields ----

    // ---- Reward fields ----

    // ---- Ad fields ----

    // ---- Offline fields ----

    // ---- Red-point fields ----

    // ---- Stage fields ----

    // ---- Card fields ----

    // ---- Product-order fields ----
    using OrderList = std::vector<std::unique_ptr<ProductOrder>>;
    OrderList& NormalBoard() const;
    OrderList& WorkshopBoard() const;
    OrderList& OpenedOrders() const;
    /// Takes an order out of its list; it lives on in the returned pointer.
    static std::unique_ptr<ProductOrder> Take(OrderList& list, const ProductOrder& order);
    void OpenProductOrder(std::unique_ptr<ProductOrder> order, bool withAdAddition);
    /// The vehicle that serves orders of a type: the supply car for the workshop, else the order car.
    static int VehicleOf(ProductOrderType productOrderType);
    bool IsFlashOrderBuffActive() const {
        return orderLinks.isFlashOrderBuffActive && orderLinks.isFlashOrderBuffActive();
    }
    /// A cool-down of at least `minSeconds`.
    void EnterCooling(ProductOrderType productOrderType, int minSeconds);
    void OnWorkshopUnlock(engine::EventSender sender, WorkshopUnlockEventArgs& e);
    void OnStorageAddFish(engine::EventSender sender, AddCommodityEventArgs& e);
    void OnStorageRemoveFish(engine::EventSender sender, RemoveCommodityEventArgs& e);
    void OnManagerStateChanged(engine::EventSender sender, ManagerAotuStateChangedEventArgs& e);
    void OnWorkshopStepCompleted(engine::EventSender sender, MissionBuildWorkshopEventArgs& e);

    DataOrder* dataOrder_ = nullptr;
    Varnok::StageData* orderStage_ = nullptr;  // the stage record whose lists the orders are bound to
    IPlayerScene* orderScene_ = nullptr;
    engine::TweenManager* orderTimers_ = nullptr;
    std::map<ProductOrderType, engine::Ref<engine::Tween>> dicOrderStateTweener_;
    std::optional<HaveProductOrderInfo> haveProductOrderEventArgs_;
    std::vector<std::pair<std::int32_t, engine::EventHandler>> orderSubscriptions_;

    // ---- Shop and live-event fields ----

    // ---- Star-pass fields ----

    // ---- Workshop fields ----
};

}  // namespace Varnok
