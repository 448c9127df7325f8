#pragma once
// A small workshop world for the workshop's rules: two hand-made blueprints, the workshop's
// configuration, a settable clock, a seeded random source and a counter of the events fired.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "config/PassData.h"
#include "config/RowClass.h"
#include "engine/anim/Tween.h"
#include "engine/core/Files.h"
#include "engine/core/Random.h"
#include "framework/DataServices.h"
#include "framework/RandomUtility.h"
#include "framework/TimeUtility.h"
#include "framework/events/AdEvents.h"
#include "framework/events/CurrencyEvents.h"
#include "framework/events/GuideEvents.h"
#include "framework/events/MissionEvents.h"
#include "framework/events/ShopEvents.h"
#include "framework/events/WorkshopEvents.h"
#include "player/DataPlayer.h"
#include "player/DataWorkshop.h"
#include "player/HandWorld.h"
#include "player/PlayerTime.h"
#include "player/SaveForm.h"
#include "player/WorkshopScene.h"
#include "player/shop/DataPiggyBank.h"
#include "services/ItemResourceData.h"
#include "services/LocalAdProvider.h"
#include "services/RewardedAdService.h"

namespace Varnok::test {

/// The level's side of the workshop, writing down what it was asked.
class RecordingWorkshopScene final : public IWorkshopScene {
public:
    void ShowWorkshop(engine::Vec3 position, bool withBubble) override {
        shownAt = position;
        bubble = withBubble;
        ++shows;
    }
    void MoveCamera(float x, float y, float seconds) override { moves.push_back({x, y, seconds}); }
    void FlyRewards(const std::vector<std::shared_ptr<ItemResourceData>>& rewards, engine::Vec3 start) override {
        flown = rewards;
        flyStart = start;
    }

    int shows = 0;
    bool bubble = false;
    engine::Vec3 shownAt;
    std::vector<engine::Vec3> moves;
    std::vector<std::shared_ptr<ItemResourceData>> flown;
    engine::Vec3 flyStart;
};

// Blueprint 1 cooks in three steps and is open from the start; blueprint 2 is a one-step VIP dish
// that needs two orders of blueprint 1; blueprint 3 needs three of blueprint 2. The coin draw is
// 100 hundredths on each, so every order is worth "workshop_reward_gold_multiple" minutes.
inline const char* kWorkshopOrders =
    "one\t1\tdish_1\ticon_1\t3\t-1\t-1\t0\t25\t5\t3\t300\t20\t100\t101\t1_2_5|1_2|1_3_50\t101,0\t0\t60\t600\t2\t10\ta\n"
    "two\t2\tdish_2\ticon_2\t1\t1\t2\t50\t4\t0\t0\t100\t10\t100\t101\t\t0\t101\t60\t600\t2\t10\tb\n"
    "three\t3\tdish_3\ticon_3\t1\t2\t3\t0\t4\t0\t0\t100\t10\t100\t101\t\t0\t0\t60\t600\t2\t10\tc\n";
inline const char* kWorkshopSteps =
    "1.1\t1\t1\t1\t8\t2\t1\t100\t30\tf\ts\n"
    "1.2\t2\t1\t2\t8\t2\t1\t100\t60\tf\ts\n"
    "1.3\t3\t1\t3\t8\t1\t1\t100\t100\tf\ts\n"
    "2.1\t4\t2\t1\t4\t0\t0\t100\t100\tf\ts\n"
    "3.1\t5\t3\t1\t4\t0\t0\t100\t100\tf\ts\n";

/// The world, its game started on demand and restarted from its own save.
class WorkshopWorld : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(folder / "tables");
        Table("WorkshopOrder", kWorkshopOrders);
        Table("WorkshopStep", kWorkshopSteps);
        // The piggy bank holds 100 diamonds; pass mission 7 clears on each completed workshop order.
        Table("PiggyBank", "piggy 1\t1\t100\t150\t\n");
        Table("LumberPassMission", "serve\t7\t7\tpassmission_desc_7\t1\t3\t1_8_1\n");
        TimeUtility::SetClock(clock);
        RandomUtility::SetRandom(std::make_shared<engine::Random>(7));
    }
    void TearDown() override {
        if (services) services->events.Update();
        game.reset();
        services.reset();
        TimeUtility::SetClock(nullptr);
        std::filesystem::remove_all(folder);
    }

    void Table(const std::string& name, const std::string& text) { WriteHandTable(folder, name, text); }

    /// Starts a game on the tables; with a saved record it continues from there, as after a restart.
    void Start(const std::string& savedRecord = {}) {
        game.reset();
        services.reset();
        services = std::make_unique<test::DataServices>(folder);
        services->data->Manager().AddData<DataWorkshop>();
        services->data->Manager().AddData<DataLumberPassMission>();
        services->data->Manager().AddData<DataPlayer>();
        services->data->Manager().AddData<DataPiggyBank>();
        services->data->Manager().InitAllData();
        // Before the load, which starts the first pass season.
        for (const auto& [key, value] : config) services->config.Add(key, value);
        ASSERT_TRUE(services->PreloadAndLoad());
        for (auto id :
             {WorkshopOrderCreateEventArgs::EventId(), WorkshopOrderAcceptEventArgs::EventId(),
              WorkshopOrderBuildingRefreshEventArgs::EventId(), WorkshopOrderBuildingEndEventArgs::EventId(),
              MissionWorkshopOrderCompleteEventArgs::EventId(), UITempCurrencyRefreshEventArgs::EventId(),
              WatchAdEndEventArgs::EventId(), WorkshopAdCdEndEventArgs::EventId(), WorkshopUnlockEventArgs::EventId(),
              TriggerGuideEventArgs::EventId(), WorkshopAddMaterialEventArgs::EventId(),
              WorkshopBuildingRefreshEventArgs::EventId(), MissionBuildWorkshopEventArgs::EventId(),
              WorkshopBlueprintUnlockEventArgs::EventId(), PlayerWorkshopSandingFishChangeEventArgs::EventId()}) {
            services->events.Subscribe(
                id, engine::EventHandler::From([this, id](engine::EventSender, engine::EventArgs&) { ++fired[id]; }));
        }
        if (!savedRecord.empty()) {
            UserData loaded;
            ASSERT_TRUE(FromSaveJson(savedRecord, loaded).parsed);
            Player().userData() = std::move(loaded);
        }
        game = std::make_unique<Game>();
        Player().SetWorkshopTimers(&game->timers);
    }

    /// A restart: the record is saved, the game ends and a new one loads the save.
    void Restart() {
        std::string saved = ToSaveJson(Player().userData());
        Start(saved);
    }

    DataPlayer& Player() { return services->data->Get<DataPlayer>(); }
    const DataWorkshop& Workshop() { return services->data->Get<DataWorkshop>(); }
    UserData& User() { return Player().userData(); }

    /// A record of a player whose workshop is open, on stage 2 with machine 202, with the stock full
    /// and the manager skills that give a storage of 80 and cooking at the table's times.
    void OpenWorkshopPlayer() {
        auto& user = User();
        user.stageId = 2;
        user.dicStageData[2].dicMachine[202];
        user.isWorkshopBuildingUnlock = true;
        user.workshopBuildInfo = {{1, 7}, {2, 50}, {3, 0}};
        user.workshopSandingFish = 80;
        user.nail = 20;
        user.paint = 20;
        Card(25, 24, 80);
        Card(22, 21, 1);
    }
    /// A hired manager card with one skill aimed at every target.
    void Card(int id, int skillId, float power) {
        auto& card = User().dicManagerCards[id];
        card.id = id;
        card.level = 1;
        auto& skill = card.skill[skillId];
        skill.skillId = skillId;
        skill.skilltarget = -1;
        skill.skillPower = BIorF(power);
    }
    /// Level start of the workshop.
    void EnterLevel() { Player().InitWorkshop(&scene); }

    void Advance(double seconds) { clock->ms += std::int64_t(seconds * 1000); }
    /// Delivers the queued events and returns how many of the class were fired since the last call.
    template <class E>
    int Fired() {
        services->events.Update();
        int count = fired[E::EventId()];
        fired[E::EventId()] = 0;
        return count;
    }
    void ClearFired() {
        services->events.Update();
        fired.clear();
    }

    static constexpr std::int64_t kSecond = PlayerTime::kTicksPerSecond;

    /// Starts the game's own rewarded videos and waits until one is loaded.
    void StartAds() { game->StartAds(services->events); }
    void RunFrames(float seconds) { game->RunFrames(services->events, seconds); }

    using Game = AdRig;

    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("varnok-workshop-" + std::to_string(getpid()));
    std::shared_ptr<HandClock> clock = std::make_shared<HandClock>();
    std::map<std::string, std::string> config = {
        {"workshop_reward_gold_multiple", "10"},
        {"workshop_order_refresh_time", "1800"},
        {"workshop_order_skip_time", "300"},
        {"workshop_order_skip_cooltime", "600"},
        {"workshop_order_dia_second", "60"},
        {"workshop_time_skip_placement", "workshop_skip"},
        {"workshop_refresh_order_placement", "workshop_refresh"},
        {"lumberpass_exp_workshop", "30"},
        {"piggiy_bank_deposit_workshop", "3"},
        {"piggiy_bank_deposit_usegem", "2"},
        {"workshop_construction_wood_01", "30"},
        {"workshop_construction_wood_02", "200"},
        {"workshop_construction_time_01", "600"},
        {"workshop_construction_time_02", "900"},
        {"lumberpass_schedule", "28"},
    };
    std::unique_ptr<test::DataServices> services;
    std::unique_ptr<Game> game;
    RecordingWorkshopScene scene;
    std::map<std::int32_t, int> fired;
};

}  // namespace Varnok::test
