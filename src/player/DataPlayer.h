#pragma once
// The player-state module: owns the live player record and every rule that changes it.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/Tween.h"
#include "engine/core/BigInt.h"
#include "engine/core/Math.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Ref.h"
#include "framework/BIorF.h"
#include "framework/DataBase.h"
#include "framework/GameTypes.h"
#include "framework/RedPointData.h"
#include "framework/events/AdEvents.h"
#include "framework/events/GoodsEvents.h"
#include "framework/events/MissionEvents.h"
#include "framework/events/SceneEvents.h"
#include "framework/events/WorkshopEvents.h"
#include "player/RewardRecords.h"
#include "player/StarPassTypes.h"
#include "player/UserData.h"
#include "player/WorkshopOrder.h"
#include "player/WorkshopStepState.h"
#include "player/shop/AdBooster.h"

namespace engine {
class SaveStore;
class Tween;
class TweenManager;
}  // namespace engine

namespace Varnok {

class DataOrder;
class DataShop;
class PackageData;
class DataPiggyBank;
class IOfferScreens;
class IPlayerScene;
class IStageRuntime;
class DataWorkshop;
class IWorkshopScene;
class ItemResourceData;
class LevelData;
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

    /// Calls into rules of other groups and of the scene, screens and tutorial. Each owner sets
    /// its entry when its rules exist; an entry left empty does nothing, answers false or 0.
    struct Links {
        /// True while a tutorial group runs.
        std::function<bool()> isGuiding;
    };
    Links links;
    /// The tutorial switch; off makes every tutorial group read as finished.
    bool openGuide = true;

    /// Where the record is saved; without a store nothing is read or written.
    void SetSaveStore(std::shared_ptr<engine::SaveStore> store) { saveStore_ = std::move(store); }
    engine::SaveStore* GetSaveStore() const { return saveStore_.get(); }

    /// Replaces the live record by the stored one; a missing save keeps the live record, and a
    /// stored record that cannot be read is kept aside in a file of its own.
    void LoadData();
    /// Hands the whole record to the save store, which writes it off the main thread.
    void SaveData();
    /// The rolling daily reset: 24 hours after the previous one.
    void NewDayResetData();
    void SaveUserDataEventTicks(const std::string& eventKey, std::int64_t ticks);
    std::int64_t GetUserDataEventTicks(const std::string& eventKey, std::int64_t defaultValue) const;
    bool GuideGroupIsFinish(int groupId) const;
    void AddGuideGroupFinish(int groupId);
    void GuideLog(int groupId, int guideId);
    int GetGuideLogId(int groupId) const;
    void SetLastActiveTime(std::int64_t unixSeconds);
    void UpdateUserActualVisitTimeStamp();
    /// Notes the clock's reading; when it lies behind the last one noted, every deadline moves
    /// back with it and keeps the time it had left (DataPlayerClock.cpp).
    void FollowClock();
    /// The current stage record, or null before the first one exists.
    Varnok::StageData* StageData();
    const Varnok::StageData* StageData() const;

    /// Seconds left until the next autosave; the level loop counts it down.
    float saveDownTime = 10;

    UserData& userData() { return *userData_; }
    const UserData& userData() const { return *userData_; }

    // ---- Currencies (DataPlayerCurrency.cpp) ----

    void AddCoin(const engine::BigInt& value, bool isEventFire);
    void AddDiamond(int value);
    void AddFishCoin(int value);
    void AddCatCoin(int value);
    void AddNail(int value);
    void AddPaint(int value);
    void AddAdTicket(int value);
    void AddVillageCoin(const engine::BigInt& value);
    void AddPaseExp(int value);
    void TryCostDiamond(int costCount, const std::string& position, const std::function<void()>& successCallback,
                        const std::function<void()>& failCallback);
    /// A coin gain raised by the ad campaign's double-revenue buff.
    BIorF AddAdCampaignAddition(const BIorF& value) const;

    // ---- Goods storages and stage change (DataPlayerStorage.cpp) ----

    int GetCommodityAllNum(int storageId) const;
    int GetCommdity(int storageId, FishCommodityState state) const;
    bool GetIsCanCommdity(int storageId) const;
    int GetCanCommdityFishNum(int storageId) const;
    int GetCommdityFishNum(int storageId, FishCommodityState state) const;
    /// Puts the good into the storage `value` times (callers pass 1; further times are copies).
    void AddCommodity(int value, int StorageId, std::unique_ptr<FishCommodityData> fishCommodityData);
    /// Takes up to `num` goods out, newest first; the caller owns what it takes.
    std::vector<std::unique_ptr<FishCommodityData>> RemoveCommodity(int StorageId, FishCommodityState state, int num);
    void OpenNextStage();
    /// The running scene's side of a stage change; null outside the game.
    IStageRuntime* stageRuntime = nullptr;

    // ---- Rewards (DataPlayerReward.cpp) ----

    void AddReward(const std::string& itemStr);
    void AddReward(int itemType, int id, const engine::BigInt& num, int quality);
    void AddCurrenyReward(int id, const engine::BigInt& num, int qulity = 1);
    /// The boxes of the last box reward, for the box screen that its pop-up request opens.
    std::shared_ptr<const std::vector<BoxReward>> LastBoxDraw() const { return lastBoxDraw_; }

    // ---- Rewarded-ad requests (DataPlayerAd.cpp) ----

    void WatchAd(const std::string& adId, const std::string& position,
                 const std::function<void(EnumWatchAdType)>& successCallback, const std::function<void()>& failCallback,
                 const std::string& tip);

    // ---- Offline profit (DataPlayerOffline.cpp) ----

    void OnlineUpdate();
    void SetOfflineReward(int partternId, bool isExist);
    double GetOfflineMinutes(int patternId) const;
    int GetOfflineProfitBeginMinutes() const;
    int GetOfflineProfitMaxAddMinutes() const;
    engine::BigInt GetAllMachineOneMinuteRevenue() const;
    engine::BigInt GetAllCatRevenue() const;
    int AddStageAddition() const;
    float GetAllProfitAddition() const;
    float GetOfflineConfigMultiple() const;
    engine::BigInt GetBaseOfflineProfit(int patternId, double offlineMinutes) const;
    void EndOffline();
    void GetProfitDirectly(int patternId, double offlineMinutes);
    void GetProfitWithAd(int patternId, double offlineMinutes, const std::function<void()>& callback);
    void GetProfitWithDiamond(int patternId, double offlineMinutes, const std::function<void()>& callback);
    int GetOfflineProfitCostDiamondWithNoad() const;
    int GetOfflineProfitCostDiamondWithoutNoad() const;
    std::string GetOfflineAdId(int patternId) const;

    // ---- Red-point trees (DataPlayerRedPoint.cpp) ----

    /// The running level's manager card ids that show a badge, or nothing without a running level.
    std::function<std::optional<std::vector<int>>()> getManagerRedPoints;

    void InitShopRedPoints();
    void InitSpecialDeliveryRedPoints();
    void InitWorkshopRedPoints();
    RedPointData* GetShopRedPointData(int shopItemId) const;
    RedPointData* GetShopBtnRedPointData(int shopType) const;
    RedPointData* GetSDButtonRedPointData(int index) const;
    RedPointData* GetSDMainRedPointData() const { return sdRedPointMainData_.get(); }
    RedPointData* GetBlueprintRedPointData(int wsOrderId) const;
    RedPointData* GetBlueprintPageRedPointData() const { return blueprintPageRedPointData_; }
    RedPointData* GetWorkshopStorageRedPointData() const { return workshopStorageRedPointData_; }
    RedPointData* GetWorkshopPageRedPointData() const { return workshopPageRedPointData_; }
    RedPointData* GetWorkshopMainRedPointData() const { return workshopMainRedPointData_.get(); }
    RedPointData* GetWorkshopManagerRedPointData() const { return workshopManagerRedPointData_; }

    // ---- Stage record (DataPlayerStage.cpp) ----

    Fishpond* GetFishpondData(int id);
    int GetFishPondAdultFishNum(int id) const;
    int GetFishPondBabyFishNum(int id) const;
    void BuyFishPond(int id);
    void FishpondSelectFish(int fishpondId, int fishId);
    engine::BigInt FishingCatRevenue() const;
    engine::BigInt FeedCatRevenue() const;
    void SetFishingCatPosition(int index, const engine::Vec3& position);
    void SetFeedCatPosition(int index, const engine::Vec3& position);
    /// Lets the fish-farm red points of the table modules read this player's coins, cats and ponds.
    void ShareFishFarmStanding();

    // ---- Manager cards, fish kinds and skill powers (DataPlayerCard.cpp) ----

    void AddManagerCard(int value, int Id);
    void AddRandomManagerCard(int value, int Id);
    /// A random obtained card of the catalogue, or nothing when none is obtained.
    std::optional<int> GetRandomManagerCardId(int typeId) const;
    BIorF GetManagerSkillPower(int skllType, int id) const;
    void AddFish(int fishId, int num);
    void FishUpgrade(int fishId);
    Fish* GetFishData(int fishId);
    float GetFishSkillPower(int FishId) const;
    int GetRandomFishId(int grade) const;
    int GetRealWorkshopMatCount(int id, int count) const;

    // ---- Product orders (DataPlayerOrder.cpp, cool-downs in DataPlayerOrderCooling.cpp) ----

    /// A delivery announcement for an order vehicle that was not shown yet.
    struct HaveProductOrderInfo {
        int vehicleId = 0;
        int count = 0;
        FishCommodityState state = FishCommodityState::None;
    };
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

    /// A privilege of that type is held and switched on (privileges are never switched off).
    bool IsPrivilegeActive(EnumPrivilegeType privilegeType) const;
    /// The no-ads privilege: ads are skipped and no-ads offers hidden.
    bool NoAds() const { return IsPrivilegeActive(EnumPrivilegeType::Noad); }
    /// Whether a pack is active now; its time window starts at the first check that finds its rule met.
    bool CheckActiveCondition(const PackageData& packageData);
    /// An activation rule "kind_value" holds; `forShopList` is the shop list's reading of kind 6
    /// (tutorial group 203 in place of the unlocked workshop building).
    bool IsActiveRuleMet(const std::string& condition, bool forShopList) const;
    /// The pack has not been taken, or it is the starter pack with claim steps left.
    bool CanShowPackage(int packageId) const;
    /// The no-ads shop item to offer now: 709 or 710 inside their windows, else 701.
    int GetNoadShopItemId() const;
    /// Opens the no-ads offer windows when stage 2 or 6 is entered for the first time.
    void RefreshPackageOnOpenStage();
    bool AddTimeLimitPack(int packId);
    bool RemoveTimeLimitPack(int packId);
    void AddSpecialOfferPackBuyed(int packId);

    // ---- Ad boosters (DataPlayerBooster.cpp) ----

    /// Level start: the live-event state the level needs (the ad boosters' restored speed).
    void InitActivity();
    /// The booster scan order; drops a gold offer that never reached the screen; restores double speed.
    void InitAdBooster();
    EnumAdBoosterState GetAdBoosterState(EnumAdBooster kind);
    bool IsAdBoosterInCooling(EnumAdBooster kind) const;
    bool IsAdBoosterRefreshConditionMet(EnumAdBooster kind);
    bool IsAdBoosterVIPGoldRefreshConditionMet() const;
    bool IsAdBoosterWoodRefreshConditionMet() const;
    bool IsAdBoosterMaterialRefreshConditionMet();
    bool IsAdBoosterFlashOrderRefreshConditionMet() const;
    bool IsAdBoosterUnlock() const;
    /// One scan, once a second: offers every kind whose state is None.
    void CheckAdBooster();
    std::shared_ptr<AdBooster> CreateAdBooster(EnumAdBooster kind);
    int GetAdBoosterTimeLimit(EnumAdBooster kind) const;
    engine::BigInt RandomAdBoosterRewardCount(EnumAdBooster kind) const;
    std::string GetAdBoosterAdId(EnumAdBooster kind) const;
    int GetAdBoosterCooltime(EnumAdBooster kind) const;
    int GetAdBoosterKeepBuffTime(EnumAdBooster kind) const;
    /// Asks for a rewarded ad; on success runs `callback` (may be empty) and grants the offer.
    void ClaimAdBooster(AdBooster& adBooster, const std::function<void()>& callback);
    void GetAdBooster(AdBooster& adBooster);
    void RejectAdBooster(AdBooster& adBooster);
    void TimeOverAdBooster(AdBooster& adBooster);
    void RemoveTriggerAdBooster(EnumAdBooster kind);
    /// Shows the running buffs again as active offers.
    void RestoreAdBooster();
    /// The offer of a kind on screen or active, or null.
    AdBooster* GetTriggeredAdBooster(EnumAdBooster kind) const;
    bool IsSpeedUpBuffActive() const;
    std::int64_t GetSpeedUpBuffEndTicks() const;
    /// While true, normal product orders never cool.
    bool IsFlashOrderBuffActive() const;
    std::int64_t GetFlashOrderBuffEndTicks() const;
    /// The frame clock's timers, which end the double speed; the game hands them over at start.
    void SetBoosterTimers(engine::TweenManager* timers) { boosterTimers_ = timers; }

    // ---- Star pass (DataPlayerPass.cpp) ----

    /// Pass exp bought with diamonds at a time.
    static constexpr int StarPassBoughtExp = 500;

    /// Adds progress to every pass mission of the kind; each call clears a mission at most once.
    void AddStarPassMissionExp(int missionType, int value);
    void AddStarPassMissionExp(EnumStarPassMissionType missionType, int value) {
        AddStarPassMissionExp(static_cast<int>(missionType), value);
    }
    /// An empty claim record for a level reached, unless it has one.
    void AddStarPassLocationData(int cid);
    /// A new season at level 1, without the premium pass, its packages takeable again.
    void ResetStarPass();
    /// Every pass mission of the table back to no progress and no clears.
    void ResetStarPassMission();
    StarPassLocationData* GetStarPassLocationData(int cid);
    /// Marks a claim as taken; the caller grants the reward.
    void ReceiveStarPassReward(int cid, bool isPremium);
    /// Whether a reached level holds a reward that can be claimed.
    bool StarPassRedpoint() const;
    StarPassMissionLocationData* GetStarPassMissionLocationData(int cid);
    /// The diamond price of the next bought pass exp; it grows with each purchase of the season.
    int GetStarPassAddExpCost() const;
    /// Buys the pass exp for diamonds; the not-enough-diamonds offer opens when they are lacking.
    void AddStarPassExpByDiamond(const std::function<void()>& successCallback);

    // ---- Piggy bank (DataPlayerPiggyBank.cpp) ----

    /// The screens that show the fly-in and the special delivery's rewards; may stay null.
    IOfferScreens* offerScreens = nullptr;

    /// Level start: binds the piggy-bank table.
    void InitPiggyBank();
    int GetPiggyBankLv() const;
    int GetStorageDiamondCount() const;
    /// The capacity of level `lv` (the current level when `lv` < 0), larger with the no-ads privilege.
    int GetStorageMaxDiamondCount(int lv = -1) const;
    bool IsMaxLv() const;
    int GetMinOpenBankDiamondCount() const;
    bool IsEnoughToOpenBank() const;
    bool IsPiggyBankFull() const;
    /// Drops up to `count` diamonds into the bank, as far as its capacity allows.
    void SavePiggyBankDiamond(int count);
    /// Screens that hide the piggy button hold the fly-in back while open (true) and release it (false).
    void HoldPlayPiggyBankDiamondAnim(bool hold);
    bool HoldPlayPiggyBankDiamondAnim() const { return holdPlayPiggyBankDiamondAnim_; }
    /// The bank's screen: the one with the level-up offer when full.
    void OpenPiggyBankForm();
    /// Breaks the bank open into the diamond balance once the minimum has gathered.
    void OpenPiggyBanK(const std::function<void()>& successCallback);
    void UpgradeBankLv(const std::function<void()>& successCallback);
    /// The explanatory text of both bank screens.
    std::string GetPiggyBankDesc() const;

    // ---- Watch-ads campaign (DataPlayerAdCampaign.cpp) ----

    /// Patterns (game modes) of the campaign: 0 main stage, 1 event, 2 village.
    bool IsInAdCampaignDoubleBuff(int mode) const;
    std::int64_t GetBuffEndTicks(int pattern) const;
    /// One campaign ad: the buff grows and today's count rises.
    void WatchAdCampaignAd(int pattern);
    std::string GetAdCampainAdId(int pattern) const;
    int GetWatchAdCount(int pattern) const;
    void AddWatchAdCount(int pattern);
    int GetClaimNeedWatchAdCount() const;
    bool IsWatchAdRewardClaimed(int pattern) const;
    void RecordWatchAdRewawrdClaimed(int pattern);
    /// Today's reward once enough ads were watched; the screen offers it once a day.
    void ClaimWatchAdReward(int pattern);
    std::string GetAdCampainRewardConfig(int pattern) const;
    void AddBuffEndTicks(int pattern);
    int GetAdCampainIncreaseMinutes() const;
    int GetAdCampainLimitMinutes() const;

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
    static engine::BigInt StageInitialGold(int stageId);
    std::shared_ptr<engine::SaveStore> saveStore_;
    const LevelData* levelData_ = nullptr;  // the Level row of the player's level, cached at load
    std::unique_ptr<UserData> userData_;

    // ---- Currencies fields ----
    /// The stage-1 cue of the stage-expansion tutorial, after a coin or cat-coin gain.
    void CheckStageExpansionGuide();

    // ---- Storage fields ----
    /// The goods list of a storage of the current stage; an id without a list raises.
    const std::vector<std::unique_ptr<FishCommodityData>>& Goods(int storageId) const;

    // ---- Reward fields ----
    void AddBoxReward(int boxId, int count);
    void AddPackageReward(int packageId);
    std::shared_ptr<const std::vector<BoxReward>> lastBoxDraw_;

    // ---- Ad fields ----

    // ---- Offline fields ----
    /// The claim with a multiple: coins added, the waiting flag cleared, the stamp renewed.
    void GetOfflineProfit(int multiple, int patternId, double offlineMinutes);

    // ---- Red-point fields ----
    std::map<int, RedPointData*> dicShopItemData2RedPointData_;  // shop item id to its leaf, owned by its tab
    std::map<int, std::unique_ptr<RedPointData>> dicShopModeType2RedPointData_;
    std::map<int, RedPointData*> dicSDRedPoints_;
    std::unique_ptr<RedPointData> sdRedPointMainData_;
    std::map<int, RedPointData*> dicBlueprintRedPoints_;
    RedPointData* blueprintPageRedPointData_ = nullptr;
    RedPointData* workshopStorageRedPointData_ = nullptr;
    RedPointData* workshopPageRedPointData_ = nullptr;
    RedPointData* workshopManagerRedPointData_ = nullptr;
    std::unique_ptr<RedPointData> workshopMainRedPointData_;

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
    DataShop& Shop() const;

    // ---- Ad-booster fields ----
    /// Free whole-good slots of the wood booster's storage.
    int WoodBoosterFreeSlots() const;
    /// Material indexes 1 nail and 2 paint whose stock is below the material booster's threshold.
    std::vector<int> ShortWorkshopMaterials() const;
    void StartSpeedUpBuff(int seconds);
    std::vector<EnumAdBooster> enumAdBoosters_;
    std::map<EnumAdBooster, std::shared_ptr<AdBooster>> triggeredAdBooster_;
    /// Offers that ended, with the scan they ended at; freed two scans later.
    std::vector<std::pair<std::shared_ptr<AdBooster>, std::int64_t>> retiredAdBoosters_;
    std::int64_t scans_ = 0;
    engine::TweenManager* boosterTimers_ = nullptr;
    engine::Ref<engine::Tween> speedUpTimer_;

    // ---- Star-pass fields ----

    // ---- Piggy-bank fields ----
    /// The bank's table: the one bound at level start, else the loaded module, else null.
    const DataPiggyBank* FindPiggyBank() const;
    const DataPiggyBank& PiggyBank() const;
    /// The saved (level, stored diamonds) pair, (1, 0) until the bank is first used.
    std::pair<int, int>& PiggyBankInfo();
    std::pair<int, int> PiggyBankInfo() const;
    void FlyPiggyBankDiamonds(int count);
    const DataPiggyBank* dataPiggyBank_ = nullptr;
    int holdUIFormCount_ = 0;
    int piggyBankAddDiamondCount_ = 0;
    bool holdPlayPiggyBankDiamondAnim_ = false;

    // ---- Campaign fields ----
    /// Today's (ads watched, reward claimed) of the pattern, or null.
    const std::pair<int, bool>* TodayAdCampaign(int pattern) const;
    std::pair<int, bool>& TodayAdCampaign(int pattern);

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
