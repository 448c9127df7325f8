#pragma once
// The player-state module: owns the live player record and every rule that changes it.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Ref.h"
#include "framework/DataBase.h"
#include "framework/events/AdEvents.h"
#include "player/UserData.h"
#include "player/WorkshopOrder.h"
#include "player/WorkshopStepState.h"

namespace engine {
class Tween;
class TweenManager;
}  // namespace engine

namespace Varnok {

class DataWorkshop;
class IWorkshopScene;
class ItemResourceData;
class WorkshopOrderData;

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

    // ---- Product orders (DataPlayerOrder.cpp) ----

    // ---- Shop, offers and live events (DataPlayerShop.cpp) ----

    // ---- Star pass (DataPlayerPass.cpp) ----

    // ---- Workshop (DataPlayerWorkshop.cpp) ----

    // Orders: a board of three, one going order cooked step by step, claim, stop and refresh by ad.
    // Deadlines are kept in the order and applied whenever the going order is read.

    /// The going order, after ending a step whose end has passed and dropping an expired VIP order;
    /// null when none. Raises before the level's workshop set-up.
    WorkshopOrder* GetGoingWorkshopOrder();
    /// Level start: reads the going order once so that its deadlines apply.
    void InitBulidingWorkshopOrder();
    /// The board, created when nothing is going and it is empty; expired VIP offers are replaced in place.
    const std::vector<std::unique_ptr<WorkshopOrder>>& GetNoticeBoardWorkshopOrders();
    /// A new board of three orders, unless an order is going.
    void CreateNoticeBoardWorkshopOrders();
    /// One new offer: publisher, blueprint, coin minutes, VIP terms and extra rewards drawn.
    std::unique_ptr<WorkshopOrder> CreateWorkshopOrder();
    /// Fixes the board order's times, materials and rewards and makes it the going order.
    void AcceptWorkshopOrder(WorkshopOrder& order);
    /// Starts the next cooking step and takes its materials from the stock.
    void BuildWorkshopOrder(WorkshopOrder& order);
    void EndWorkshopOrderBuilding(WorkshopOrder& order);
    bool IsOrderInBuilding(const WorkshopOrder& order) const;
    /// Progress in percent, 0 to 100.
    float GetWorkshopOrderPercent(const WorkshopOrder& order) const;
    /// The share of the whole order done once the next step ends, 0 to 1.
    float GetWorkshopOrderNextStepPercent(const WorkshopOrder& order) const;
    /// Shortens the cooking step by one rewarded ad, outside the step's skip cool-down.
    void SkipWorkshopOrderBuildingTimeByAd(WorkshopOrder& order);
    int GetSkipBuildingNeedDiamond(const WorkshopOrder& order) const;
    void SkipWorkshopOrderBuildingTimeByDiamond(WorkshopOrder& order);
    /// Drops the going order without paying and posts a new board.
    void StopWorkshopOrder(WorkshopOrder& order);
    /// Pays a completed order, flies its rewards in from `position` and posts a new board.
    void CompleteWorkshopOrder(WorkshopOrder& order, engine::Vec3 position);
    /// A new board for a rewarded ad, then the refresh cool-down.
    void RefreshWorkshopOrdersByAd();
    bool IsInCreateCd() const;
    /// Whole seconds left of the refresh cool-down, rounded up; 0 when over.
    int GetAdCreateOrderCountDownTime() const;
    std::int64_t GetAdCreateOrderCoolingEndTicks() const;
    void EnterCreateCd();
    void ResetCreateCd();
    /// Runs the camera move that the first cooking step armed, once.
    void InvokeMoveCameraAction();
    /// The frame clock's timers, which run the refresh cool-down; the game hands them over at start.
    void SetWorkshopTimers(engine::TweenManager* timers) { workshopTimers_ = timers; }

    // Construction, stock and blueprints (DataPlayerWorkshopSite.cpp).

    static constexpr int WorkshopStorageBaseCapacity = 80;
    static constexpr int WorkshopBuildingSkipSeconds = 400;

    /// Level start: binds the workshop to the level, unlocks the site when machine 202 stands, shows
    /// the building, brings the blueprints up to date and reads the going order.
    void InitWorkshop(IWorkshopScene* scene);
    /// The level is left: the workshop forgets it.
    void ReleaseWorkshop();
    bool IsWorkshopUnlock() const;
    bool IsWorkshopOpened() const;
    void OnMachineBuilding(int machineId);
    void UnlockWorkshopBuilding();
    int GetWorkshopBuildingStep() const;
    /// The construction step under way and the wood it holds; (0, 0) without one.
    std::pair<int, int> GetNewestStepInfo() const;
    /// The wood delivered to a step and the wood it needs.
    std::pair<int, int> GetStepInfo(int step) const;
    int GetConfigNeedWoodCount(int step) const;
    int GetBuildingNeedWoodCount() const;
    int GetConfigBuildStepTime(int step) const;
    int GetConfigBuildingSkipTime() const { return WorkshopBuildingSkipSeconds; }
    int GetConfigBuildingSkipCD() const;
    int GetMaxInstallStep() const { return WorkshopMaxInstallStep; }
    WorkshopStepState GetWorkshopBuildStepState(int step) const;
    bool GetWorkshopBuildStepUnlockState(int step) const;
    std::string GetWorkshopBuildStepUnlockDesc(int step) const;
    void AddBuildWorkshopStepMaterials(int value);
    void BeginBuildWorkshopStep(int step);
    std::string GetBuildEndEventKey(int step) const;
    void SkipBuildingTime(int step);
    std::string GetBuildAdCoolEndEventKey() const { return "workshop_build_ad_coolend_ticks_key"; }
    void CompleteWorkshopStep();
    void OnWorkshopBtnClick();
    int GetWorkshopStorageMatCount(int index) const;
    int GetWorkshopStorageCapacity() const;
    int GetWorkshopStorageBaseCapacity() const { return WorkshopStorageBaseCapacity; }
    bool IsWorkshopStorageMatFull(int currencyId) const;
    bool IsWorkshopStorageAllFull() const;
    void CostWorkshopStorageMat(int index, int count);
    void AddWorkshopSandingFish(int units);
    /// Material index to the count the order's next cooking step takes.
    engine::OrderedMap<int, int> GetWorkshopOrderNowStepNeedCount(const WorkshopOrder& order) const;
    bool IsBluePrintItemUnlock(int blueprintId) const;
    int GetBlueprintBuildCount(int blueprintId) const;
    bool CanUnlockBlueprint(int blueprintId) const;
    void UnlockBlueprint(int blueprintId);
    /// Gives every blueprint an entry and unlocks those whose prerequisite was completed often enough.
    void InitWorkshopBlueprintInfo();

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

    // ---- Shop and live-event fields ----

    // ---- Star-pass fields ----

    // ---- Workshop fields ----
    const DataWorkshop& Workshop() const;
    const WorkshopOrderData& Blueprint(int id) const;
    void ArmMoveCameraToWorkshop();
    void OnWorkshopSkipAdWatched(const engine::Ref<WorkshopOrder>& noted, int notedStep, std::int64_t requestTicks,
                                 EnumWatchAdType watchAdType);
    void DropGoingWorkshopOrder();
    std::pair<int, bool>& BlueprintInfo(int blueprintId);
    const std::pair<int, bool>* FindBlueprintInfo(int blueprintId) const;

    engine::Ref<DataWorkshop> dataWorkshop_;
    IWorkshopScene* workshopScene_ = nullptr;  // the running level, set at its start and cleared when it ends
    bool workshopBound_ = false;
    std::vector<int> publishIds_;
    engine::TweenManager* workshopTimers_ = nullptr;
    engine::Ref<engine::Tween> workshopRefreshOrderAdCdTweener_;
    std::function<void()> moveCamera2Workhshop_;
    std::vector<std::shared_ptr<ItemResourceData>> workshopClaimRewards_;  // what the last claim's events point at
};

}  // namespace Varnok
