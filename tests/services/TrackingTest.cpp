/*
 * Checks the event catalogue of the tracking object and how it behaves at start, on faults and
 * when created twice. A table pairs each tracking call with the event it must produce; the main
 * test makes the calls one by one and reads the journal file back after each. The other tests look
 * at the first-session setting, at an analytics service that fails or throws, and at the rule that
 * only one tracking object exists at a time. That rule shapes the tests too: the fixture already
 * owns an object, so it has to be released before another can be made.
 */
#include "services/Tracking.h"

#include <functional>
#include <set>
#include <variant>

#include "engine/services/Settings.h"
#include "services/ServiceTestSupport.h"

using namespace Varnok;
using Varnok::testing::FixedClock;
using Varnok::testing::ReadLines;
using Varnok::testing::ScratchFolder;

namespace {

// Members are built from top to bottom and destroyed in reverse, so their order matters. The
// journal needs the folder and the clock, and the tracking object needs the journal and the
// settings. Being last, it is also destroyed first, while the settings it was given still exist,
// and the folder is deleted at the very end.
struct TrackingTest : ::testing::Test {
    ScratchFolder folder{"tracking"};
    // Shared with the journal, so a test that moves the clock decides the time written in the next
    // line.
    std::shared_ptr<FixedClock> clock = std::make_shared<FixedClock>();
    std::shared_ptr<ServiceJournal> journal =
        std::make_shared<ServiceJournal>(folder.path / ServiceJournal::kFileName, clock);
    engine::Settings settings{folder.path / "settings.json"};
    // Creating it also makes it the single shared instance, so as long as it lives a further
    // Create returns null.
    std::unique_ptr<Tracking> tracking = Tracking::Create(std::make_shared<LocalAnalytics>(journal), settings);

    // Reads and parses the whole file at each call, so it shows what has reached the disk by then.
    // A journal file that does not exist yet gives an empty list, not an error.
    std::vector<nlohmann::json> Lines() const { return ReadLines(journal->Path()); }
};

/// One catalogue entry: the call, and the event it must send.
struct Expected {
    // Takes the object as an argument instead of capturing it, so the table can be built once and
    // used with the tracking object of any test.
    std::function<void(Tracking&)> call;
    std::string name;
    std::string actionName;
    // The alternative held here also sets the JSON type the test demands: text must arrive as a
    // string, a number as an integer.
    std::variant<std::string, std::int64_t> actionType;
};

using T = Tracking;
// Built at the first call and kept for the rest of the run, so each call returns the same table
// and the reference stays valid.
const std::vector<Expected>& Catalogue() {
    // Most action names are the event name followed by the arguments. With an integer type, the
    // last argument is left out of the name and sent as the number: FishUpgradeEvent(4, 9, 2)
    // gives Fish_Upgrade_4_9 with 2. Currency spent is sent as negative text, so 30 diamonds
    // become "-30", while currency gained stays a number. The strings are written out in full
    // because they cannot be derived from the method names: ToStageEvent sends Stage_Reach, and
    // AdcampCrateNEvent(3) sends Adcamp_Crate_N with the action name Adcamp_Crate_3.
    static const std::vector<Expected> rows = {
        // Currencies
        {[](T& t) { t.GetDiamondEvent("Manager_23_Skill", 50); }, "Get_Diamond", "Get_Diamond_Manager_23_Skill", 50},
        {[](T& t) { t.GetAdTicketEvent("Guide", 3); }, "Get_AdTicket", "Get_AdTicket_Guide", 3},
        {[](T& t) { t.UseDiamondEvent("productOrderCD", 30); }, "Use_Diamond", "Use_Diamond_productOrderCD", "-30"},
        {[](T& t) { t.UseAdTicketEvent("offline", 1); }, "Use_AdTicket", "Use_AdTicket_offline", "-1"},
        // Text type
        {[](T& t) { t.AdClickEvent("adcamp_main_placement"); }, "Ad_Click", "Ad_Click_adcamp_main_placement",
         "Ad_Click"},
        {[](T& t) { t.AdSuccessEvent("p1"); }, "Ad_Success", "Ad_Success_p1", "Ad_Success"},
        {[](T& t) { t.AdFailEvent("p2"); }, "Ad_Fail", "Ad_Fail_p2", "Ad_Fail"},
        {[](T& t) { t.AdRewardEvent("p3"); }, "Ad_Reward", "Ad_Reward_p3", "Ad_Reward"},
        {[](T& t) { t.PassMissionEvent(12); }, "PassMission", "PassMission_12", "PassMission"},
        {[](T& t) { t.PassRewardPremiumEvent(4); }, "Pass_Reward_Premium", "Pass_Reward_Premium_4",
         "Pass_Reward_Premium"},
        {[](T& t) { t.PassRewardNormalEvent(5); }, "Pass_Reward_Normal", "Pass_Reward_Normal_5", "Pass_Reward_Normal"},
        {[](T& t) { t.PassBuyStarEvent(6); }, "Pass_BuyStar", "Pass_BuyStar_6", "Pass_BuyStar"},
        {[](T& t) { t.AdcampCrateNEvent(3); }, "Adcamp_Crate_N", "Adcamp_Crate_3", "Adcamp_Crate"},
        {[](T& t) { t.WorkshopRefreshEvent(2); }, "Workshop_Refresh", "Workshop_Refresh_2", "Workshop_Refresh"},
        {[](T& t) { t.OrderAcceptRegularEvent(2); }, "Order_Accept_Regular", "Order_Accept_Regular_2",
         "Order_Accept_Regular"},
        {[](T& t) { t.OrderAcceptWorkshopEvent(2); }, "Order_Accept_Workshop", "Order_Accept_Workshop_2",
         "Order_Accept_Workshop"},
        {[](T& t) { t.OrderAcceptGoldEvent(1); }, "Order_Accept_Gold", "Order_Accept_Gold_1", "Order_Accept_Gold"},
        {[](T& t) { t.OrderAcceptCrateEvent(1); }, "Order_Accept_Crate", "Order_Accept_Crate_1", "Order_Accept_Crate"},
        {[](T& t) { t.OrderAcceptMaterialEvent(1); }, "Order_Accept_Material", "Order_Accept_Material_1",
         "Order_Accept_Material"},
        {[](T& t) { t.OrderRefuseGoldEvent(3); }, "Order_Refuse_Gold", "Order_Refuse_Gold_3", "Order_Refuse_Gold"},
        {[](T& t) { t.OrderRefuseCrateEvent(3); }, "Order_Refuse_Crate", "Order_Refuse_Crate_3", "Order_Refuse_Crate"},
        {[](T& t) { t.OrderRefuseMaterialEvent(3); }, "Order_Refuse_Material", "Order_Refuse_Material_3",
         "Order_Refuse_Material"},
        {[](T& t) { t.OrderCDDiamondEvent(4); }, "Order_CD_Diamond", "Order_CD_Diamond_4", "Order_CD_Diamond"},
        {[](T& t) { t.OrderCDAdEvent(4); }, "Order_CD_Ad", "Order_CD_Ad_4", "Order_CD_Ad"},
        {[](T& t) { t.PiggybankBreakOpenEvent(2); }, "Piggybank_BreakOpen", "Piggybank_BreakOpen_2",
         "Piggybank_BreakOpen"},
        {[](T& t) { t.PiggybankSuccessEvent(2); }, "Piggybank_Success", "Piggybank_Success_2", "Piggybank_Success"},
        {[](T& t) { t.MachinePromoteEvent(1); }, "Piggybank", "Piggybank_1", "Piggybank"},
        {[](T& t) { t.OffLineOpenOnStageEvent(5); }, "Open_Offline", "Open_Offline_5", "Open_Offline"},
        {[](T& t) { t.OffLineNoadEvent(5); }, "Offline_Noad", "Offline_Noad_5", "Offline_Noad"},
        {[](T& t) { t.OffLineDoubleEvent(5); }, "Offline_Double", "Offline_Double_5", "Offline_Double"},
        {[](T& t) { t.OffLineTripleEvent(5); }, "Offline_Triple", "Offline_Triple_5", "Offline_Triple"},
        {[](T& t) { t.ToStageEvent(2); }, "Stage_Reach", "Stage_Reach_2", "Stage_Reach"},
        {[](T& t) { t.ClickStageExpandBtnEvent(2); }, "Stage_Expand", "Stage_Expand_2", "Stage_Expand"},
        {[](T& t) { t.OpenStageFormEvent(2); }, "Open_Stage", "Open_Stage_2", "Open_Stage"},
        // Ad boosters
        {[](T& t) { t.BoosterShowGoldEvent(1); }, "Booster_Show_Gold", "Booster_Show_Gold_1", "Booster_Show_Gold"},
        {[](T& t) { t.BoosterShowFishEvent(1); }, "Booster_Show_Fish", "Booster_Show_Fish_1", "Booster_Show_Fish"},
        {[](T& t) { t.BoosterShowMaterialEvent(1); }, "Booster_Show_Material", "Booster_Show_Material_1",
         "Booster_Show_Material"},
        {[](T& t) { t.BoosterShowAccelerateEvent(1); }, "Booster_Show_Accelerate", "Booster_Show_Accelerate_1",
         "Booster_Show_Accelerate"},
        {[](T& t) { t.BoosterShowFlashsaleEvent(1); }, "Booster_Show_Flashsale", "Booster_Show_Flashsale_1",
         "Booster_Show_Flashsale"},
        {[](T& t) { t.BoosterReactGoldEvent(2); }, "Booster_React_Gold", "Booster_React_Gold_2", "Booster_React_Gold"},
        {[](T& t) { t.BoosterReactFishEvent(2); }, "Booster_React_Fish", "Booster_React_Fish_2", "Booster_React_Fish"},
        {[](T& t) { t.BoosterReactMaterialEvent(2); }, "Booster_React_Material", "Booster_React_Material_2",
         "Booster_React_Material"},
        {[](T& t) { t.BoosterReactAccelerateEvent(2); }, "Booster_React_Accelerate", "Booster_React_Accelerate_2",
         "Booster_React_Accelerate"},
        {[](T& t) { t.BoosterReactFlashsaleEvent(2); }, "Booster_React_Flashsale", "Booster_React_Flashsale_2",
         "Booster_React_Flashsale"},
        {[](T& t) { t.BoosterAcceptGoldEvent(3); }, "Booster_Accept_Gold", "Booster_Accept_Gold_3",
         "Booster_Accept_Gold"},
        {[](T& t) { t.BoosterAcceptFishEvent(3); }, "Booster_Accept_Fish", "Booster_Accept_Fish_3",
         "Booster_Accept_Fish"},
        {[](T& t) { t.BoosterAcceptMaterialEvent(3); }, "Booster_Accept_Material", "Booster_Accept_Material_3",
         "Booster_Accept_Material"},
        {[](T& t) { t.BoosterAcceptAccelerateEvent(3); }, "Booster_Accept_Accelerate", "Booster_Accept_Accelerate_3",
         "Booster_Accept_Accelerate"},
        {[](T& t) { t.BoosterAcceptFlashsaleEvent(3); }, "Booster_Accept_Flashsale", "Booster_Accept_Flashsale_3",
         "Booster_Accept_Flashsale"},
        {[](T& t) { t.BoosterRefuseGoldEvent(4); }, "Booster_Refuse_Gold", "Booster_Refuse_Gold_4",
         "Booster_Refuse_Gold"},
        {[](T& t) { t.BoosterRefuseFishEvent(4); }, "Booster_Refuse_Fish", "Booster_Refuse_Fish_4",
         "Booster_Refuse_Fish"},
        {[](T& t) { t.BoosterRefuseMaterialEvent(4); }, "Booster_Refuse_Material", "Booster_Refuse_Material_4",
         "Booster_Refuse_Material"},
        {[](T& t) { t.BoosterRefuseAccelerateEvent(4); }, "Booster_Refuse_Accelerate", "Booster_Refuse_Accelerate_4",
         "Booster_Refuse_Accelerate"},
        {[](T& t) { t.BoosterRefuseFlashsaleEvent(4); }, "Booster_Refuse_Flashsale", "Booster_Refuse_Flashsale_4",
         "Booster_Refuse_Flashsale"},
        // Integer type
        {[](T& t) { t.ShopDiamondEvent(101, 3); }, "Shop_Diamond", "Shop_Diamond_101", 3},
        {[](T& t) { t.ShopAdEvent(102, 3); }, "Shop_Ad", "Shop_Ad_102", 3},
        {[](T& t) { t.ShopFreeEvent(103, 3); }, "Shop_Free", "Shop_Free_103", 3},
        {[](T& t) { t.CrateBreakEvent(7, 2); }, "Crate_Break", "Crate_Break_7", 2},
        {[](T& t) { t.FishUnlockEvent(4, 2); }, "Fish_Unlock", "Fish_Unlock_4", 2},
        {[](T& t) { t.FishUpgradeEvent(4, 9, 2); }, "Fish_Upgrade", "Fish_Upgrade_4_9", 2},
        {[](T& t) { t.FishpondChangeEvent(4, 11, 2); }, "Fishpond_Change", "Fishpond_Change_4_11", 2},
        {[](T& t) { t.FishpondBuyEvent(11, 2); }, "Fishpond_Buy", "Fishpond_Buy_11", 2},
        {[](T& t) { t.FishpondTapEvent(5, 2); }, "Fishpond_Tap", "Fishpond_Tap_5", 2},
        {[](T& t) { t.FishingCatHireEvent(2, 1); }, "FishingCat_Hire", "FishingCat_Hire_2", 1},
        {[](T& t) { t.FeedCatHireEvent(3, 1); }, "FeedCat_Hire", "FeedCat_Hire_3", 1},
        {[](T& t) { t.FishingCatTrainEvent(6, 1); }, "FishingCat_Train", "FishingCat_Train_6", 1},
        {[](T& t) { t.FeedCatTrainEvent(7, 1); }, "FeedCat_Train", "FeedCat_Train_7", 1},
        {[](T& t) { t.WorkshopAcceptVIPEvent(31, 4); }, "Workshop_Accept_VIP", "Workshop_Accept_VIP_31", 4},
        {[](T& t) { t.WorkshopAcceptNormalEvent(32, 4); }, "Workshop_Accept_Normal", "Workshop_Accept_Normal_32", 4},
        {[](T& t) { t.WorkshopMaterialEvent(31, 2, 4); }, "Workshop_Material", "Workshop_Material_31_2", 4},
        {[](T& t) { t.WorkshopDiamondEvent(31, 3, 4); }, "Workshop_Diamond", "Workshop_Diamond_31_3", 4},
        {[](T& t) { t.WorkshopAdEvent(31, 3, 4); }, "Workshop_Ad", "Workshop_Ad_31_3", 4},
        {[](T& t) { t.WorkshopCancelEvent(31, 1, 4); }, "Workshop_Cancel", "Workshop_Cancel_31_1", 4},
        {[](T& t) { t.VehicleBuyEvent(1002, 2, 1); }, "Vehicle_Buy", "Vehicle_Buy_1002_2", 1},
        {[](T& t) { t.VehicleUpgradeEvent(1002, 8, 1); }, "Vehicle_Upgrade", "Vehicle_Upgrade_1002_8", 1},
        {[](T& t) { t.MachineUnlockEvent(204, 1); }, "Machine_Unlock", "Machine_Unlock_204", 1},
        {[](T& t) { t.MachinePromoteEvent(204, 2, 1); }, "Machine_Promote", "Machine_Promote_204_2", 1},
        {[](T& t) { t.MachinUpgradeEvent(17, 1); }, "Machine_Upgrade", "Machine_Upgrade_17", 1},
        {[](T& t) { t.ManagerUnlockEvent(23, 1); }, "Manager_Unlock", "Manager_Unlock_23", 1},
        {[](T& t) { t.ManagerUpgradeEvent(23, 5, 1); }, "Manager_Upgrade", "Manager_Upgrade_23_5", 1},
        {[](T& t) { t.ManagerDiamondUpgradeEvent(23, 5, 1); }, "Manager_DiamondUpgrade", "Manager_DiamondUpgrade_23_5",
         1},
        {[](T& t) { t.ManagerLackCardEvent(23, 5, 1); }, "Manager_LackCard", "Manager_LackCard_23_5", 1},
        {[](T& t) { t.ManagerLackYarnEvent(23, 5, 1); }, "Manager_LackYarn", "Manager_LackYarn_23_5", 1},
        {[](T& t) { t.ClickSpecialDeliveryBtnEvent(3, 2); }, "SpecialDelivery_Collect", "SpecialDelivery_Collect_3", 2},
        // No argument
        {[](T& t) { t.PassRefreshForceEvent(); }, "Pass_Refresh_Force", "Pass_Refresh_Force", "Pass_Refresh_Force"},
        {[](T& t) { t.PassRefreshTimeoutEvent(); }, "Pass_Refresh_Timeout", "Pass_Refresh_Timeout",
         "Pass_Refresh_Timeout"},
        {[](T& t) { t.PassButtonPremiumEvent(); }, "Pass_Button_Premium", "Pass_Button_Premium", "Pass_Button_Premium"},
        {[](T& t) { t.PassPackagePremiumEvent(); }, "Pass_Package_Premium", "Pass_Package_Premium",
         "Pass_Package_Premium"},
        {[](T& t) { t.PassBuysuccessPremiumEvent(); }, "Pass_Buysuccess_Premium", "Pass_Buysuccess_Premium",
         "Pass_Buysuccess_Premium"},
        {[](T& t) { t.AdcampNoadEvent(); }, "Adcamp_Noad", "Adcamp_Noad", "Adcamp_Noad"},
        {[](T& t) { t.AdcampCrateEvent(); }, "Adcamp_Crate", "Adcamp_Crate", "Adcamp_Crate"},
        {[](T& t) { t.AdcampAdEvent(); }, "Adcamp_Ad", "Adcamp_Ad", "Adcamp_Ad"},
        {[](T& t) { t.OpenNoadEvent(); }, "Open_Noad", "Open_Noad", "Open_Noad"},
        {[](T& t) { t.BuyTapNoadEvent(); }, "Buy_Tap_Noad", "Buy_Tap_Noad", "Buy_Tap_Noad"},
        {[](T& t) { t.BuySuccessNoadEvent(); }, "Buy_Success_Noad", "Buy_Success_Noad", "Buy_Success_Noad"},
        {[](T& t) { t.SceneCargoshipWakeEvent(); }, "Scene_Cargoship_Wake", "Scene_Cargoship_Wake",
         "Scene_Cargoship_Wake"},
        {[](T& t) { t.SceneOrderVehicleWakeEvent(); }, "Scene_OrderVehicle_Wake", "Scene_OrderVehicle_Wake",
         "Scene_OrderVehicle_Wake"},
        {[](T& t) { t.SceneWorkshopVehicleWakeEvent(); }, "Scene_WorkshopVehicle_Wake", "Scene_WorkshopVehicle_Wake",
         "Scene_WorkshopVehicle_Wake"},
        {[](T& t) { t.SceneCargoshipSleepEvent(); }, "Scene_Cargoship_Sleep", "Scene_Cargoship_Sleep",
         "Scene_Cargoship_Sleep"},
        {[](T& t) { t.SceneOrderVehicleSleepEvent(); }, "Scene_OrderVehicle_Sleep", "Scene_OrderVehicle_Sleep",
         "Scene_OrderVehicle_Sleep"},
        {[](T& t) { t.SceneWorkshopVehicleSleepEvent(); }, "Scene_WorkshopVehicle_Sleep", "Scene_WorkshopVehicle_Sleep",
         "Scene_WorkshopVehicle_Sleep"},
        {[](T& t) { t.MainButtonMachinryEvent(); }, "MainButton_Machinry", "MainButton_Machinry",
         "MainButton_Machinry"},
        {[](T& t) { t.MainButtonMissionEvent(); }, "MainButton_Mission", "MainButton_Mission", "MainButton_Mission"},
        {[](T& t) { t.MainButtonPassEvent(); }, "MainButton_Pass", "MainButton_Pass", "MainButton_Pass"},
        {[](T& t) { t.MainButtonOrderEvent(); }, "MainButton_Order", "MainButton_Order", "MainButton_Order"},
        {[](T& t) { t.MainButtonWorkshopEvent(); }, "MainButton_Workshop", "MainButton_Workshop",
         "MainButton_Workshop"},
        {[](T& t) { t.MainButtonShopEvent(); }, "MainButton_Shop", "MainButton_Shop", "MainButton_Shop"},
        {[](T& t) { t.MainButtonAdcampEvent(); }, "MainButton_Adcamp", "MainButton_Adcamp", "MainButton_Adcamp"},
        {[](T& t) { t.MainButtonWakeEvent(); }, "MainButton_Wake", "MainButton_Wake", "MainButton_Wake"},
        {[](T& t) { t.MainButtonManagerEvent(); }, "MainButton_Manager", "MainButton_Manager", "MainButton_Manager"},
        {[](T& t) { t.ClickMainSpecialDeliveryBtnEvent(); }, "MainButton_SpecialDelivery", "MainButton_SpecialDelivery",
         "MainButton_SpecialDelivery"},
        {[](T& t) { t.OnStageBtnClickEvent(); }, "MainButton_Stage", "MainButton_Stage", "MainButton_Stage"},
        {[](T& t) { t.MainButtonPiggybanknotfullEvent(); }, "MainButton_Piggybank_notfull",
         "MainButton_Piggybank_notfull", "MainButton_Piggybank_notfull"},
        {[](T& t) { t.MainButtonPiggybankfullEvent(); }, "MainButton_Piggybank_full", "MainButton_Piggybank_full",
         "MainButton_Piggybank_full"},
    };
    return rows;
}

}  // namespace

TEST_F(TrackingTest, EveryMethodWritesOneLineWithItsNameAndBothParameters) {
    // Create returns null while another tracking object is alive, so one left over from elsewhere
    // would show up here, before it is used.
    ASSERT_TRUE(tracking);
    // The table covers each live method once: 114 entries, no two sending the same event.
    std::set<std::pair<std::string, std::string>> distinct;
    // The set drops repeated pairs, so two rows that send the same event and action name make it
    // smaller than the table. Pairs are compared because Adcamp_Crate serves both as an event name
    // and as the action type of another event.
    for (const auto& row : Catalogue()) distinct.insert({row.name, row.actionName});
    // The number is fixed on purpose of the check: a row added or removed fails here until the
    // count is changed with it.
    EXPECT_EQ(Catalogue().size(), 114u);
    EXPECT_EQ(distinct.size(), Catalogue().size());

    // Lines expected in the journal so far. The file is not emptied between rows, so it grows by
    // one with each call.
    std::size_t count = 0;
    for (const auto& row : Catalogue()) {
        SCOPED_TRACE(row.name);
        // Moves on one second per row, so each event has a time of its own and a stale time from
        // the row before would be noticed. The first event is expected at 1'700'000'001'000.
        clock->now += 1000;
        row.call(*tracking);
        // Nothing is flushed or closed in between, so the line has to be readable in the file as
        // soon as the tracking call returns.
        auto lines = Lines();
        // Demands exactly one new line per call: none or two would both fail. It ends the test at
        // once, because back() on an empty list is undefined and the counts of the rows after it
        // would be off as well.
        ASSERT_EQ(lines.size(), ++count);
        const auto& line = lines.back();
        EXPECT_EQ(line["service"], "analytics");
        EXPECT_EQ(line["event"], row.name);
        EXPECT_EQ(line["time"], clock->now);
        EXPECT_EQ(line["action_name"], row.actionName);
        // Gives null when the row holds a number, which leads to the other branch.
        if (auto* text = std::get_if<std::string>(&row.actionType)) {
            EXPECT_TRUE(line["action_type"].is_string());
            EXPECT_EQ(line["action_type"], *text);
        } else {
            // Integers stay numbers, so a report can group by stage.
            EXPECT_TRUE(line["action_type"].is_number_integer());
            // The JSON library treats 2 and 2.0 as equal, so this comparison alone would let a
            // floating-point value through. The type check before it is what rules that out.
            EXPECT_EQ(line["action_type"], std::get<std::int64_t>(row.actionType));
        }
    }
}

// Uses the fixture's object, which is already created at this point. The first two checks
// therefore show that creating it neither writes the setting nor fetches the handle; both happen
// in Start.
TEST_F(TrackingTest, StartMarksTheFirstSessionOnceAndKeepsTheHandle) {
    EXPECT_FALSE(settings.Has("first_session"));
    EXPECT_EQ(tracking->App(), nullptr);
    tracking->Start();
    EXPECT_EQ(settings.GetInt("first_session"), 1);
    // The local analytics service answers its check during Start, so the handle is there without
    // waiting or updating anything.
    ASSERT_NE(tracking->App(), nullptr);

    // A stored value is left as it is on later starts.
    settings.SetInt("first_session", 5);
    tracking->Start();
    EXPECT_EQ(settings.GetInt("first_session"), 5);
    // Covers both starts, since the journal would have kept a line from either of them.
    EXPECT_TRUE(Lines().empty());  // starting sends no event
}

namespace {

/// An analytics service whose check fails, or which throws on every event.
class FaultyAnalytics final : public IAnalytics {
public:
    // Passed to the callback as the result of the check. The test below relies on 2 being taken as
    // a failure.
    int status = 2;
    // Off at first, so that one event can go through normally before the throwing starts.
    bool throwOnLog = false;
    // Counts attempts, not successes: it goes up before the throw, so an event that fails is
    // included.
    int logged = 0;
    // Calls back before returning, so the outcome of the check is already settled when Start comes
    // back.
    void CheckDependencies(std::function<void(int)> done) override { done(status); }
    // Returns a valid handle even when the check fails. If App() is null afterwards, it is because
    // the tracking object did not take the handle, not because there was none.
    std::shared_ptr<const AnalyticsApp> DefaultApp() override { return std::make_shared<AnalyticsApp>(); }
    void LogEvent(std::string_view, std::span<const AnalyticsParameter>) override {
        ++logged;
        // Stands for a service that breaks while sending; the exception must not get past the
        // tracking object into the game.
        if (throwOnLog) throw std::runtime_error("offline");
    }
};

}  // namespace

TEST_F(TrackingTest, AFailedCheckOrAThrowingServiceIsLoggedAndEventsGoOn) {
    // Frees the place of the single instance. With the fixture's object still alive, the Create
    // below would return null.
    tracking.reset();
    auto analytics = std::make_shared<FaultyAnalytics>();
    auto faulty = Tracking::Create(analytics, settings);
    ASSERT_TRUE(faulty);

    // The counter belongs to the log as a whole and may already stand above zero, so only the
    // difference from here on is checked.
    auto errors = engine::Log::ErrorCount();
    faulty->Start();
    // The failed check is reported as one error and does not throw.
    EXPECT_EQ(engine::Log::ErrorCount(), errors + 1);
    EXPECT_EQ(faulty->App(), nullptr);
    // The first session is marked even though analytics is not available.
    EXPECT_EQ(settings.GetInt("first_session"), 1);

    // Sent although the check failed and there is no handle: events are still passed on to the
    // service.
    faulty->AdClickEvent("x");
    analytics->throwOnLog = true;
    EXPECT_NO_THROW(faulty->MainButtonShopEvent());
    // Both events reached the service, the one that went through and the one that threw.
    EXPECT_EQ(analytics->logged, 2);
    // One error comes from the failed check and one from the exception. The event that went
    // through added none.
    EXPECT_EQ(engine::Log::ErrorCount(), errors + 2);
}

TEST_F(TrackingTest, ASecondObjectDestroysItselfAndTheFirstKeepsServing) {
    ASSERT_TRUE(tracking);
    EXPECT_EQ(Tracking::instance.Get(), tracking.get());
    // The refused object is already gone when Create returns null. Its destruction must not clear
    // the shared instance, which the next line checks.
    EXPECT_EQ(Tracking::Create(std::make_shared<LocalAnalytics>(journal), settings), nullptr);
    EXPECT_EQ(Tracking::instance.Get(), tracking.get());
    // Goes through the shared instance, the way game code without a pointer of its own would reach
    // it.
    Tracking::instance->OpenNoadEvent();
    // A single line shows that the first object still writes to its journal and that the refused
    // one left nothing there.
    EXPECT_EQ(Lines().size(), 1u);

    // Destroying the owner is what clears the shared instance, and only then can Create succeed
    // again.
    tracking.reset();  // a later game makes its own
    EXPECT_FALSE(Tracking::instance);
    // The new object is a temporary and dies at the end of this statement, so it does not occupy
    // the shared instance for a test that runs later.
    EXPECT_NE(Tracking::Create(std::make_shared<LocalAnalytics>(journal), settings), nullptr);
}
