#pragma once
// The analytics event catalogue: one method per player action worth counting.

#include <concepts>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include <fmt/core.h>

#include "services/Analytics.h"
#include "services/SceneService.h"

namespace engine {
class Settings;
}

namespace Varnok {

/// Sends one analytics event per call, at once, and never fails towards its caller. Every event
/// carries "action_name" (the event name with the call's identifiers) and "action_type" (a text,
/// or an integer such as the stage id), so that reports group by name and split by the finer text.
class Tracking final : public SceneService<Tracking> {
public:
    using Id = std::int64_t;

    /// A `{0}` of an action name: numbers are written in decimal, texts stand as they are.
    struct Part {
        std::string text;
        Part(std::string_view t) : text(t) {}
        Part(const char* t) : text(t) {}
        Part(const std::string& t) : text(t) {}
        template <std::integral I>
        Part(I n) : text(std::to_string(n)) {}
    };

    /// When the scene runs: starts the service's start-up check and marks the first session.
    void Start();
    /// The handle the start-up check left, null before it succeeded.
    std::shared_ptr<const AnalyticsApp> App() const;

    // Currencies: "action_name" is the event and the caller's position; a gain sends the amount as
    // an integer, a spending as the text "-" and the amount.
    void GetDiamondEvent(std::string_view position, Id num) { Gain("Get_Diamond", "Get_Diamond_{0}", position, num); }
    void GetAdTicketEvent(std::string_view position, Id num) {
        Gain("Get_AdTicket", "Get_AdTicket_{0}", position, num);
    }
    void UseDiamondEvent(std::string_view position, Id num) { Spend("Use_Diamond", "Use_Diamond_{0}", position, num); }
    void UseAdTicketEvent(std::string_view position, Id num) {
        Spend("Use_AdTicket", "Use_AdTicket_{0}", position, num);
    }

    // Ads, star pass, campaign, orders, piggy bank, offline profit and stages: "action_type" is
    // the event name as text.
    void AdClickEvent(const Part& adId) { Text("Ad_Click", adId); }
    void AdSuccessEvent(const Part& adId) { Text("Ad_Success", adId); }
    void AdFailEvent(const Part& adId) { Text("Ad_Fail", adId); }
    void AdRewardEvent(const Part& adId) { Text("Ad_Reward", adId); }
    void PassMissionEvent(const Part& missionId) { Text("PassMission", missionId); }
    void PassRewardPremiumEvent(const Part& level) { Text("Pass_Reward_Premium", level); }
    void PassRewardNormalEvent(const Part& level) { Text("Pass_Reward_Normal", level); }
    void PassBuyStarEvent(const Part& level) { Text("Pass_BuyStar", level); }
    /// Only while the number of campaign ads watched is 3 or less.
    void AdcampCrateNEvent(const Part& adsWatched) {
        Text("Adcamp_Crate_N", "Adcamp_Crate_{0}", adsWatched, "Adcamp_Crate");
    }
    void WorkshopRefreshEvent(const Part& stageId) { Text("Workshop_Refresh", stageId); }
    void OrderAcceptRegularEvent(const Part& stageId) { Text("Order_Accept_Regular", stageId); }
    void OrderAcceptWorkshopEvent(const Part& stageId) { Text("Order_Accept_Workshop", stageId); }
    void OrderAcceptGoldEvent(const Part& stageId) { Text("Order_Accept_Gold", stageId); }
    void OrderAcceptCrateEvent(const Part& stageId) { Text("Order_Accept_Crate", stageId); }
    void OrderAcceptMaterialEvent(const Part& stageId) { Text("Order_Accept_Material", stageId); }
    void OrderRefuseGoldEvent(const Part& stageId) { Text("Order_Refuse_Gold", stageId); }
    void OrderRefuseCrateEvent(const Part& stageId) { Text("Order_Refuse_Crate", stageId); }
    void OrderRefuseMaterialEvent(const Part& stageId) { Text("Order_Refuse_Material", stageId); }
    void OrderCDDiamondEvent(const Part& stageId) { Text("Order_CD_Diamond", stageId); }
    void OrderCDAdEvent(const Part& stageId) { Text("Order_CD_Ad", stageId); }
    void PiggybankBreakOpenEvent(const Part& bankLevel) { Text("Piggybank_BreakOpen", bankLevel); }
    void PiggybankSuccessEvent(const Part& bankLevel) { Text("Piggybank_Success", bankLevel); }
    /// The piggy bank's new level (the machine's tier event takes three arguments).
    void MachinePromoteEvent(const Part& bankLevel) { Text("Piggybank", bankLevel); }
    void OffLineOpenOnStageEvent(const Part& stageId) { Text("Open_Offline", stageId); }
    void OffLineNoadEvent(const Part& stageId) { Text("Offline_Noad", stageId); }
    void OffLineDoubleEvent(const Part& stageId) { Text("Offline_Double", stageId); }
    void OffLineTripleEvent(const Part& stageId) { Text("Offline_Triple", stageId); }
    void ToStageEvent(const Part& stageId) { Text("Stage_Reach", stageId); }
    void ClickStageExpandBtnEvent(const Part& stageId) { Text("Stage_Expand", stageId); }
    void OpenStageFormEvent(const Part& stageId) { Text("Open_Stage", stageId); }

    // Ad boosters, by action (Show, React, Accept, Refuse) and kind (Gold, Fish, Material,
    // Accelerate, Flashsale for VIP_Gold, Wood, Material, SpeedUp, FlashOrder), with the stage id.
    void BoosterShowGoldEvent(const Part& stageId) { Text("Booster_Show_Gold", stageId); }
    void BoosterShowFishEvent(const Part& stageId) { Text("Booster_Show_Fish", stageId); }
    void BoosterShowMaterialEvent(const Part& stageId) { Text("Booster_Show_Material", stageId); }
    void BoosterShowAccelerateEvent(const Part& stageId) { Text("Booster_Show_Accelerate", stageId); }
    void BoosterShowFlashsaleEvent(const Part& stageId) { Text("Booster_Show_Flashsale", stageId); }
    void BoosterReactGoldEvent(const Part& stageId) { Text("Booster_React_Gold", stageId); }
    void BoosterReactFishEvent(const Part& stageId) { Text("Booster_React_Fish", stageId); }
    void BoosterReactMaterialEvent(const Part& stageId) { Text("Booster_React_Material", stageId); }
    void BoosterReactAccelerateEvent(const Part& stageId) { Text("Booster_React_Accelerate", stageId); }
    void BoosterReactFlashsaleEvent(const Part& stageId) { Text("Booster_React_Flashsale", stageId); }
    void BoosterAcceptGoldEvent(const Part& stageId) { Text("Booster_Accept_Gold", stageId); }
    void BoosterAcceptFishEvent(const Part& stageId) { Text("Booster_Accept_Fish", stageId); }
    void BoosterAcceptMaterialEvent(const Part& stageId) { Text("Booster_Accept_Material", stageId); }
    void BoosterAcceptAccelerateEvent(const Part& stageId) { Text("Booster_Accept_Accelerate", stageId); }
    void BoosterAcceptFlashsaleEvent(const Part& stageId) { Text("Booster_Accept_Flashsale", stageId); }
    void BoosterRefuseGoldEvent(const Part& stageId) { Text("Booster_Refuse_Gold", stageId); }
    void BoosterRefuseFishEvent(const Part& stageId) { Text("Booster_Refuse_Fish", stageId); }
    void BoosterRefuseMaterialEvent(const Part& stageId) { Text("Booster_Refuse_Material", stageId); }
    void BoosterRefuseAccelerateEvent(const Part& stageId) { Text("Booster_Refuse_Accelerate", stageId); }
    void BoosterRefuseFlashsaleEvent(const Part& stageId) { Text("Booster_Refuse_Flashsale", stageId); }

    // Shop, boxes, fish farm, workshop, vehicles, machines and managers: "action_type" is an
    // integer, the stage id unless said otherwise.
    void ShopDiamondEvent(const Part& shopItemId, Id stageId) {
        Number("Shop_Diamond", "Shop_Diamond_{0}", shopItemId, stageId);
    }
    void ShopAdEvent(const Part& shopItemId, Id stageId) { Number("Shop_Ad", "Shop_Ad_{0}", shopItemId, stageId); }
    void ShopFreeEvent(const Part& shopItemId, Id stageId) {
        Number("Shop_Free", "Shop_Free_{0}", shopItemId, stageId);
    }
    void CrateBreakEvent(const Part& boxId, Id stageId) { Number("Crate_Break", "Crate_Break_{0}", boxId, stageId); }
    void FishUnlockEvent(const Part& fishId, Id stageId) { Number("Fish_Unlock", "Fish_Unlock_{0}", fishId, stageId); }
    void FishUpgradeEvent(const Part& fishId, const Part& level, Id stageId) {
        Number("Fish_Upgrade", "Fish_Upgrade_{0}_{1}", fishId, level, stageId);
    }
    void FishpondChangeEvent(const Part& fishId, const Part& pondId, Id stageId) {
        Number("Fishpond_Change", "Fishpond_Change_{0}_{1}", fishId, pondId, stageId);
    }
    void FishpondBuyEvent(const Part& pondId, Id stageId) {
        Number("Fishpond_Buy", "Fishpond_Buy_{0}", pondId, stageId);
    }
    /// `pondNumber` counts the stage's ponds from 1 to 5.
    void FishpondTapEvent(const Part& pondNumber, Id stageId) {
        Number("Fishpond_Tap", "Fishpond_Tap_{0}", pondNumber, stageId);
    }
    void FishingCatHireEvent(const Part& catCount, Id stageId) {
        Number("FishingCat_Hire", "FishingCat_Hire_{0}", catCount, stageId);
    }
    void FeedCatHireEvent(const Part& catCount, Id stageId) {
        Number("FeedCat_Hire", "FeedCat_Hire_{0}", catCount, stageId);
    }
    void FishingCatTrainEvent(const Part& level, Id stageId) {
        Number("FishingCat_Train", "FishingCat_Train_{0}", level, stageId);
    }
    void FeedCatTrainEvent(const Part& level, Id stageId) {
        Number("FeedCat_Train", "FeedCat_Train_{0}", level, stageId);
    }
    void WorkshopAcceptVIPEvent(const Part& orderId, Id stageId) {
        Number("Workshop_Accept_VIP", "Workshop_Accept_VIP_{0}", orderId, stageId);
    }
    void WorkshopAcceptNormalEvent(const Part& orderId, Id stageId) {
        Number("Workshop_Accept_Normal", "Workshop_Accept_Normal_{0}", orderId, stageId);
    }
    void WorkshopMaterialEvent(const Part& orderId, const Part& completedSteps, Id stageId) {
        Number("Workshop_Material", "Workshop_Material_{0}_{1}", orderId, completedSteps, stageId);
    }
    void WorkshopDiamondEvent(const Part& orderId, const Part& step, Id stageId) {
        Number("Workshop_Diamond", "Workshop_Diamond_{0}_{1}", orderId, step, stageId);
    }
    void WorkshopAdEvent(const Part& orderId, const Part& step, Id stageId) {
        Number("Workshop_Ad", "Workshop_Ad_{0}_{1}", orderId, step, stageId);
    }
    void WorkshopCancelEvent(const Part& orderId, const Part& step, Id stageId) {
        Number("Workshop_Cancel", "Workshop_Cancel_{0}_{1}", orderId, step, stageId);
    }
    void VehicleBuyEvent(const Part& vehicleId, const Part& owned, Id stageId) {
        Number("Vehicle_Buy", "Vehicle_Buy_{0}_{1}", vehicleId, owned, stageId);
    }
    void VehicleUpgradeEvent(const Part& vehicleId, const Part& level, Id stageId) {
        Number("Vehicle_Upgrade", "Vehicle_Upgrade_{0}_{1}", vehicleId, level, stageId);
    }
    void MachineUnlockEvent(const Part& machineId, Id stageId) {
        Number("Machine_Unlock", "Machine_Unlock_{0}", machineId, stageId);
    }
    void MachinePromoteEvent(const Part& machineId, const Part& tier, Id stageId) {
        Number("Machine_Promote", "Machine_Promote_{0}_{1}", machineId, tier, stageId);
    }
    void MachinUpgradeEvent(const Part& multipleId, Id stageId) {
        Number("Machine_Upgrade", "Machine_Upgrade_{0}", multipleId, stageId);
    }
    void ManagerUnlockEvent(const Part& managerId, Id stageId) {
        Number("Manager_Unlock", "Manager_Unlock_{0}", managerId, stageId);
    }
    void ManagerUpgradeEvent(const Part& managerId, const Part& level, Id stageId) {
        Number("Manager_Upgrade", "Manager_Upgrade_{0}_{1}", managerId, level, stageId);
    }
    void ManagerDiamondUpgradeEvent(const Part& managerId, const Part& level, Id stageId) {
        Number("Manager_DiamondUpgrade", "Manager_DiamondUpgrade_{0}_{1}", managerId, level, stageId);
    }
    void ManagerLackCardEvent(const Part& managerId, const Part& level, Id stageId) {
        Number("Manager_LackCard", "Manager_LackCard_{0}_{1}", managerId, level, stageId);
    }
    void ManagerLackYarnEvent(const Part& managerId, const Part& level, Id stageId) {
        Number("Manager_LackYarn", "Manager_LackYarn_{0}_{1}", managerId, level, stageId);
    }
    /// "action_type" is the index of the draw button pressed.
    void ClickSpecialDeliveryBtnEvent(const Part& level, Id buttonIndex) {
        Number("SpecialDelivery_Collect", "SpecialDelivery_Collect_{0}", level, buttonIndex);
    }

    // Buttons and scene moments without an argument: name, action name and type are one text.
    void PassRefreshForceEvent() { Plain("Pass_Refresh_Force"); }
    void PassRefreshTimeoutEvent() { Plain("Pass_Refresh_Timeout"); }
    void PassButtonPremiumEvent() { Plain("Pass_Button_Premium"); }
    void PassPackagePremiumEvent() { Plain("Pass_Package_Premium"); }
    void PassBuysuccessPremiumEvent() { Plain("Pass_Buysuccess_Premium"); }
    void AdcampNoadEvent() { Plain("Adcamp_Noad"); }
    void AdcampCrateEvent() { Plain("Adcamp_Crate"); }
    void AdcampAdEvent() { Plain("Adcamp_Ad"); }
    void OpenNoadEvent() { Plain("Open_Noad"); }
    void BuyTapNoadEvent() { Plain("Buy_Tap_Noad"); }
    void BuySuccessNoadEvent() { Plain("Buy_Success_Noad"); }
    void SceneCargoshipWakeEvent() { Plain("Scene_Cargoship_Wake"); }
    void SceneOrderVehicleWakeEvent() { Plain("Scene_OrderVehicle_Wake"); }
    void SceneWorkshopVehicleWakeEvent() { Plain("Scene_WorkshopVehicle_Wake"); }
    void SceneCargoshipSleepEvent() { Plain("Scene_Cargoship_Sleep"); }
    void SceneOrderVehicleSleepEvent() { Plain("Scene_OrderVehicle_Sleep"); }
    void SceneWorkshopVehicleSleepEvent() { Plain("Scene_WorkshopVehicle_Sleep"); }
    void MainButtonMachinryEvent() { Plain("MainButton_Machinry"); }
    void MainButtonMissionEvent() { Plain("MainButton_Mission"); }
    void MainButtonPassEvent() { Plain("MainButton_Pass"); }
    void MainButtonOrderEvent() { Plain("MainButton_Order"); }
    void MainButtonWorkshopEvent() { Plain("MainButton_Workshop"); }
    void MainButtonShopEvent() { Plain("MainButton_Shop"); }
    void MainButtonAdcampEvent() { Plain("MainButton_Adcamp"); }
    void MainButtonWakeEvent() { Plain("MainButton_Wake"); }
    void MainButtonManagerEvent() { Plain("MainButton_Manager"); }
    void ClickMainSpecialDeliveryBtnEvent() { Plain("MainButton_SpecialDelivery"); }
    void OnStageBtnClickEvent() { Plain("MainButton_Stage"); }
    void MainButtonPiggybanknotfullEvent() { Plain("MainButton_Piggybank_notfull"); }
    void MainButtonPiggybankfullEvent() { Plain("MainButton_Piggybank_full"); }

private:
    friend class SceneService<Tracking>;
    Tracking(std::shared_ptr<IAnalytics> analytics, engine::Settings& settings);

    // The four ways an event is built; each names its "action_name" in full, with {0} and {1}
    // for the call's identifiers.
    using OneText = fmt::format_string<std::string_view>;
    using OnePart = fmt::format_string<const std::string&>;
    using TwoParts = fmt::format_string<const std::string&, const std::string&>;
    void Gain(std::string_view name, OneText actionName, std::string_view position, Id num);
    void Spend(std::string_view name, OneText actionName, std::string_view position, Id num);
    /// "action_name" the event name, "_" and the part; "action_type" the event name.
    void Text(std::string_view name, const Part& part);
    void Text(std::string_view name, OnePart actionName, const Part& part, std::string_view actionType);
    void Number(std::string_view name, OnePart actionName, const Part& first, Id type);
    void Number(std::string_view name, TwoParts actionName, const Part& first, const Part& second, Id type);
    void Plain(std::string_view name);
    void Send(std::string_view name, std::string actionName, std::variant<std::string, std::int64_t> actionType);

    std::shared_ptr<IAnalytics> analytics_;
    engine::Settings& settings_;
    /// Where the start-up check leaves the handle; shared with the check, which may finish on
    /// another thread and after this object is gone.
    struct AppSlot {
        std::mutex mutex;
        std::shared_ptr<const AnalyticsApp> app;
    };
    std::shared_ptr<AppSlot> app_ = std::make_shared<AppSlot>();
};

}  // namespace Varnok
