/*
 * Puts the order rules into a small, repeatable world: fixed tables, a seeded random source, and
 * time that passes only when a test calls Advance. SetUp writes the tables and Start loads them
 * into a fresh or saved game; the boards are built only when Enter hands the scene to the player.
 * Tests then act through the player and read the result from the record, the scene's lists or a
 * Counter. Events are queued, so a reaction to one shows only after the event service is updated,
 * which Advance does last.
 */
#pragma once
// A stage with an order storage, the order tables and cards, a clock and timers that a test moves,
// and a scene that records what the rules ask of it.

#include <algorithm>
#include <array>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "config/ManagerData.h"
#include "config/OrderData.h"
#include "config/ProductionData.h"
#include "engine/anim/Tween.h"
#include "framework/RandomUtility.h"
#include "framework/TimeUtility.h"
#include "framework/events/OrderEvents.h"
#include "player/HandTables.h"
#include "player/PlayerScene.h"
#include "player/SaveForm.h"
#include "player/orders/OrderFactory.h"

namespace Varnok::test {

// Stands still until Advance or a test changes nowMs. The zero offset makes local time equal UTC
// on every machine.
class MovableClock final : public engine::IClock {
public:
    std::int64_t NowUnixMs() const override { return nowMs; }
    std::int32_t UtcOffsetSeconds() const override { return 0; }
    std::int64_t nowMs = 1'800'000'000'000;
};

/// Records the screens opened, the rewards shown and the camera moves.
class RecordingScene final : public IPlayerScene {
public:
    // The three queries answer from lists that the test fills; they start empty, so every answer
    // is false until then.
    bool HasMachineSite(int machineId) const override {
        return std::find(sites.begin(), sites.end(), machineId) != sites.end();
    }
    bool HasVehicleEntity(int vehicleId) const override {
        return std::find(vehicles.begin(), vehicles.end(), vehicleId) != vehicles.end();
    }
    bool IsFormOpen(EnumUIForm form) const override {
        return std::find(openForms.begin(), openForms.end(), form) != openForms.end();
    }
    void OpenForm(EnumUIForm form, int page) override { opened.emplace_back(form, page); }
    void OpenMachinePanel(int machineId) override { machinePanels.push_back(machineId); }
    void RetargetMachinePanel(int machineId) override { retargeted.push_back(machineId); }
    void MoveCamera(float x, float y) override { cameraMoves.push_back({x, y}); }
    void ShowRewards(const std::vector<ShownReward>& rewards, bool fromCentre, const void* from) override {
        // Every call adds to the list, but the origin below is kept for the latest call only.
        shown.push_back(rewards);
        shownFromCentre = fromCentre;
        shownFrom = from;
    }

    std::vector<int> sites, vehicles;
    std::vector<EnumUIForm> openForms;
    std::vector<std::pair<EnumUIForm, int>> opened;
    std::vector<int> machinePanels, retargeted;
    std::vector<std::array<float, 2>> cameraMoves;
    std::vector<std::vector<ShownReward>> shown;
    bool shownFromCentre = false;
    // Kept only to compare addresses; the scene does not own it and never reads through it.
    const void* shownFrom = nullptr;
};

/// Counts the events of one class delivered since the last Take().
template <class E>
class Counter {
public:
    // The handler captures this, so a Counter must stay where it was built, and the event service
    // must outlive it.
    explicit Counter(engine::EventService& events) : events_(&events) {
        handler_ = engine::EventHandler::From([this](engine::EventSender, engine::EventArgs& e) {
            // The id is checked before the cast, and the event is copied, so seen stays valid
            // after delivery. The list grows until the test clears it.
            if (e.Id() == E::EventId()) seen.push_back(static_cast<E&>(e));
        });
        events.Subscribe(E::EventId(), handler_);
    }
    ~Counter() { events_->Unsubscribe(E::EventId(), handler_); }
    std::vector<E> seen;

private:
    engine::EventService* events_;
    engine::EventHandler handler_;
};

/// The hand-made tables of the order rules, with a stage whose storage 30 holds 40 half-units.
class OrderWorld : public HandTables {
protected:
    // The stage's revenue, which prices the coin orders: 3 goods pay 3600.
    static constexpr int kPerMinute = 1200;

    void SetUp() override {
        HandTables::SetUp();
        TimeUtility::SetClock(clock);
        // The fixed seed gives every run the same draws, so tests of odds and ranges cannot fail
        // by chance on some runs only.
        RandomUtility::SetRandom(std::make_shared<engine::Random>(11));
        // Each row holds an upper limit in seconds and its price in diamonds: 120 seconds are past
        // the 60 of row 1, so row 2 asks 3.
        Table("OrderGem", Row("", 1, 60, 1) + Row("", 2, 300, 3) + Row("", 3, 900, 6));
        // Each row covers a range of fill percentages and gives the fish coins, nails and paint
        // for it.
        Table("OrderReward",
              Row("", 1, 1, 30, 10, 4, 5) + Row("", 2, 31, 80, 20, 8, 9) + Row("", 3, 81, 100, 30, 12, 13));
        Table("ManagerCard", Card(13, 1006) + Card(14, -1) + Card(15, 1007));
        Table("Vehicle",
              Row("supply", 1007, "v", 15, 5, 100, 1.0f, 8, 4, "2", 0, 10, 1150, 1, "0", "30", "-2", "i", "a", "c"));
        Table("Stage", Row("s", 1, "n", "", "d", 1, "0", 0, "1_2_3", "0", "0", 0, 1, "i", "b"));
        Start();
    }
    void TearDown() override {
        // The hooks are static and may hold lambdas that refer to the test's locals or to the
        // fixture, so they must be gone before the next test runs.
        OrderFactory::workshop = {};
        RandomUtility::SetRandom(nullptr);
        TimeUtility::SetClock(nullptr);
        HandTables::TearDown();
    }

    static std::string Card(int id, int target) {
        return Row("card", id, "n", "d", "s", "i", 0, 1, 1, 0, 0, target, 0, -1, 0, 0, "si", "st", "su", "8_-1");
    }

    /// A new game on the tables, with `json` as its saved record (a fresh record when empty).
    void Start(const std::string& json = {}) {
        Load<DataOrder, DataManagerCard, DataVehicle, DataStageTable>();
        // The minimum and maximum factors are equal, which takes chance out of the prices: n goods
        // pay exactly n x 1200.
        for (auto [key, value] : std::vector<std::pair<std::string, std::string>>{{"order_cooltime", "300"},
                                                                                  {"order_subscribe_cooltime", "60"},
                                                                                  {"order_workspace_cooltime", "0"},
                                                                                  {"lumberpass_exp_order", "10"},
                                                                                  {"piggiy_bank_deposit_order", "2"},
                                                                                  {"order_cash_min", "1"},
                                                                                  {"order_cash_max", "1"},
                                                                                  {"order_regular_min", "1"},
                                                                                  {"order_regular_max", "1"},
                                                                                  {"piggiy_bank_deposit_usegem", "0"}})
            services->config.Add(key, value);
        // A new manager carries no timers over, so a cool-down that was running has to be set up
        // again from the saved end time.
        timers = std::make_unique<engine::TweenManager>();
        player->SetOrderTimers(timers.get());
        if (!json.empty()) {
            FromSaveJson(json, Record());
        } else {
            // Indexing creates the empty storage entry. A loaded game skips this block and takes
            // its storage from the save.
            Stage().dicCommodity[30];
            Stage().allMachineRevenue = BIorF(kPerMinute);
            Record().dicCommodityNum[30] = 40;
        }
    }
    /// Saves the record, starts a new game from the save and enters the level again.
    void Restart() {
        std::string json = ToSaveJson(Record());
        Start(json);
        Enter();
    }
    void Enter() { player->InitOrder(&scene); }

    /// Lays `count` goods of `state` into the order storage, as the goods areas do.
    void AddGoods(int count, FishCommodityState state) {
        for (int i = 0; i < count; ++i) {
            auto good = std::make_unique<FishCommodityData>();
            good->id = UniqueIDManager::GetNextID(Stage().usedIDs);
            good->state = state;
            // Goes through the player, unlike a direct write to the stage, so that the boards can
            // react to the arrival.
            player->AddCommodity(1, 30, std::move(good));
        }
    }
    /// Moves the clock and the timers, then delivers the events.
    void Advance(float seconds) {
        // The clock moves first, so that a timer that fires sees the new time and finds its
        // cool-down over. Events come last, so that those raised by the timers are delivered in
        // the same call.
        clock->nowMs += std::int64_t(double(seconds) * 1000.0);
        timers->Update(seconds);
        services->events.Update();
    }
    std::vector<std::unique_ptr<ProductOrder>>& Board() { return Stage().noticeBoardNormalOrders; }
    std::vector<std::unique_ptr<ProductOrder>>& Opened() { return Stage().openedProductOrders; }
    // Sets the card without firing an event. Call it before Enter, or fire
    // ManagerAotuStateChangedEventArgs afterwards, for the player to notice the state.
    ManagerCardInfo& OrderManager(AutoState state) {
        auto [it, added] = Record().dicManagerCards.try_emplace(14, 14);
        it->second.level = 1;
        it->second.autoState = state;
        return it->second;
    }

    std::shared_ptr<MovableClock> clock = std::make_shared<MovableClock>();
    std::unique_ptr<engine::TweenManager> timers;
    RecordingScene scene;
};

}  // namespace Varnok::test
