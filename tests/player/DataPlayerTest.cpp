// The player-state module on the game's baked tables, a set clock and a save folder of its own.

#include "player/DataPlayer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "TestPaths.h"
#include "app/DataModules.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/services/SaveStore.h"
#include "framework/DataServices.h"
#include "framework/RandomUtility.h"
#include "framework/TimeUtility.h"
#include "framework/events/GameEvents.h"
#include "player/PlayerQuery.h"
#include "player/PlayerSave.h"
#include "player/PlayerTime.h"
#include "player/StageRuntime.h"
#include "player/missions/DataMission.h"
#include "player/shop/DataShop.h"

using namespace Varnok;
namespace fs = std::filesystem;

namespace {

/// The coins a new record starts stage 1 with in the baked stage table.
constexpr int kStageOneCoins = 2600;

/// A clock the test sets by hand.
struct DataPlayerSetClock : engine::IClock {
    std::int64_t ms = 1'800'000'000'000;  // 2027-01-15 08:00 UTC
    std::int32_t offset = 3600;
    std::int64_t NowUnixMs() const override { return ms; }
    std::int32_t UtcOffsetSeconds() const override { return offset; }
};

/// Counts the deliveries of one event class.
template <class E>
struct DataPlayerCounter {
    int count = 0;
    std::vector<E> seen;
    engine::EventHandler handler = engine::EventHandler::From([this](engine::EventSender, engine::EventArgs& args) {
        ++count;
        seen.push_back(static_cast<E&>(args));
    });
};

class DataPlayerTest : public ::testing::Test {
protected:
    fs::path folder = varnok::test::BinaryDir() / "test-player" / std::to_string(::getpid());
    std::shared_ptr<DataPlayerSetClock> clock = std::make_shared<DataPlayerSetClock>();
    std::unique_ptr<test::DataServices> services;

    void SetUp() override {
        fs::remove_all(folder);
        fs::create_directories(folder);
        TimeUtility::SetClock(clock);
        RandomUtility::SetRandom(std::make_shared<engine::Random>(7));
    }
    void TearDown() override {
        services.reset();
        TimeUtility::SetClock(nullptr);
        fs::remove_all(folder);
    }

    /// Starts the data modules over a save store on the folder, like a start-up of the game.
    DataPlayer& Start(const std::map<std::string, std::string>& config = {}) {
        services.reset();
        services = std::make_unique<test::DataServices>(test::BakedData());
        std::map<std::string, std::string> keys = {{"piggiy_bank_deposit_usegem", "0.5"},
                                                   {"offline_reward_on_time_min", "5"},
                                                   {"offline_reward_on_time_max", "120"},
                                                   {"offline_reward_multiple", "1"},
                                                   {"offline_reward_diamond_cost", "20"},
                                                   {"offline_reward_diamond_cost_no_ads", "10"},
                                                   {"offline_double_reward_main_placement", "offline_main"},
                                                   {"adcamp_revenue_multiple", "200"},
                                                   {"lumberpass_schedule", "28"},
                                                   {"fish_farm_start_time", "60000"},
                                                   {"double_diamonds", "1_2_5"}};
        for (const auto& [key, value] : config) keys[key] = value;
        for (auto& [key, value] : keys) services->config.Add(key, value);
        EXPECT_TRUE(services->data->Start(DataModuleOrder()));
        auto& player = services->data->Get<DataPlayer>();
        store = std::make_shared<engine::SaveStore>(folder, PlayerSave::kFormatVersion);
        EXPECT_EQ(store->Open().exitCode, 0);
        player.SetSaveStore(store);
        EXPECT_TRUE(services->PreloadAndLoad());
        return player;
    }
    /// Saves, waits for the file and lets the store go, as a quit does.
    void Quit(DataPlayer& player) {
        player.SaveData();
        store->Flush();
        player.SetSaveStore(nullptr);
        store.reset();
        services.reset();
    }
    template <class E>
    DataPlayerCounter<E>& Count() {
        auto counter = std::make_shared<DataPlayerCounter<E>>();
        services->events.Subscribe(E::EventId(), counter->handler);
        counters.push_back(counter);
        return *counter;
    }

    std::shared_ptr<engine::SaveStore> store;
    std::vector<std::shared_ptr<void>> counters;
};

}  // namespace

TEST_F(DataPlayerTest, AFirstStartGetsStageOneItsCoinsADailyResetAndTheDefaultFish) {
    DataPlayer& player = Start();
    const UserData& user = player.userData();
    EXPECT_EQ(user.stageId, 1);
    EXPECT_EQ(user.coin, engine::BigInt(kStageOneCoins));  // stage 1's starting coins
    ASSERT_NE(player.StageData(), nullptr);
    EXPECT_EQ(player.StageData()->fishingCatAmount, 0);
    EXPECT_EQ(player.StageData()->feedCatAmount, 0);
    EXPECT_EQ(user.nextDayUpdateTs, 1'800'000'000 + 86'400);
    // A 28-day season began, and the day's attendance mission cleared once for its 100 pass exp.
    EXPECT_EQ(user.StarPassLevel, 1);
    EXPECT_EQ(user.StarPassEndTime, 1'800'000'000 + 28 * 86'400);
    EXPECT_EQ(player.GetStarPassMissionLocationData(1)->finishTimes, 1);
    EXPECT_EQ(user.passExp, 100);
    ASSERT_TRUE(user.dicFish.contains(1));  // the only fish of grade -1
    EXPECT_EQ(user.dicFish.size(), 1u);
    EXPECT_EQ(user.dicFish.at(1).level, 1);

    // The new stage record: five ponds, only the first open, 21 cells of two adult fish of kind 1.
    EXPECT_EQ(player.StageData()->dicFishpond.size(), 5u);
    EXPECT_TRUE(player.GetFishpondData(1)->isOpend);
    EXPECT_FALSE(player.GetFishpondData(2)->isOpend);
    EXPECT_EQ(player.GetFishPondAdultFishNum(2), 42);
    EXPECT_EQ(player.GetFishPondBabyFishNum(2), 0);
    EXPECT_EQ(player.GetFishPondAdultFishNum(99), 0);
    EXPECT_EQ(player.StageData()->fishpondFishes.at(1).at(2).front()->pos.x, 1);  // row y = 4 starts at x = 1

    // Two checks in the same second reset once; a day later the next reset comes.
    player.NewDayResetData();
    EXPECT_EQ(player.userData().passExp, 100);
    clock->ms += 86'400'000 - 1000;
    player.NewDayResetData();
    EXPECT_EQ(player.userData().passExp, 100);
    clock->ms += 1000;
    player.NewDayResetData();
    EXPECT_EQ(player.userData().passExp, 200);
    EXPECT_EQ(player.GetStarPassMissionLocationData(1)->finishTimes, 1);
    EXPECT_EQ(player.userData().nextDayUpdateTs, 1'800'000'000 + 2 * 86'400);
}

TEST_F(DataPlayerTest, AStoredRecordKeepsItsCoinsAndAMissingStageRecordGetsTheStartingCoins) {
    DataPlayer& first = Start();
    first.AddCoin(engine::BigInt(12'345), true);
    first.userData().StarPassEndTime = 1;
    Quit(first);

    DataPlayer& second = Start();
    EXPECT_EQ(second.userData().coin, engine::BigInt(kStageOneCoins + 12'345));
    EXPECT_EQ(second.userData().StarPassEndTime, 1);  // the stored season goes on, although its end has passed
    second.userData().dicStageData.clear();
    Quit(second);

    EXPECT_EQ(Start().userData().coin, engine::BigInt(kStageOneCoins));
}

TEST_F(DataPlayerTest, ACutOrForeignSaveIsKeptAsideWhileTheBackupLoadsAndAFullDiskKeepsTheOldSave) {
    DataPlayer& first = Start();
    first.AddCoin(engine::BigInt(900), true);  // 1000
    Quit(first);
    DataPlayer& second = Start();
    second.AddCoin(engine::BigInt(1000), true);  // 2000, and the 1000 save becomes the backup
    Quit(second);

    fs::path save = folder / engine::SaveStore::kFileName;
    std::string text = engine::Files::ReadText(save);
    engine::Files::WriteAtomic(save, text.substr(0, text.size() / 2));
    EXPECT_EQ(Start().userData().coin, engine::BigInt(kStageOneCoins + 900));
    EXPECT_TRUE(fs::exists(folder / "save.json.unreadable-1"));

    // A save file whose player record is not a record: the record is kept aside, play starts afresh.
    store->Set(PlayerSave::kKey, "[1, 2]");
    store->Save();
    store->Flush();
    services.reset();
    store.reset();
    DataPlayer& fresh = Start();
    EXPECT_EQ(fresh.userData().coin, engine::BigInt(kStageOneCoins));
    ASSERT_TRUE(fs::exists(folder / "save.json.userData.unreadable-1"));
    EXPECT_EQ(engine::Files::ReadText(folder / "save.json.userData.unreadable-1"), "[1,2]");

    // A write that fails, as on a full disk, is logged and the previous save stays.
    fresh.AddCoin(engine::BigInt(5), true);
    Quit(fresh);  // 105 saved
    DataPlayer& again = Start();
    fs::create_directory(folder / "save.json.tmp");  // the temporary file cannot be written
    again.AddCoin(engine::BigInt(1000), true);
    again.SaveData();
    store->Flush();
    EXPECT_EQ(store->WriteFailures(), 1);
    fs::remove(folder / "save.json.tmp");
    services.reset();
    store.reset();
    EXPECT_EQ(Start().userData().coin, engine::BigInt(kStageOneCoins + 5));
}

TEST_F(DataPlayerTest, EntriesOfRecordListsThatADamagedSaveLeftEmptyAreDropped) {
    Quit(Start());
    std::size_t cellCount = 0;
    {
        engine::SaveStore damaged(folder, PlayerSave::kFormatVersion);
        ASSERT_EQ(damaged.Open().exitCode, 0);
        auto record = nlohmann::json::parse(damaged.Get(PlayerSave::kKey).value_or("{}"));
        auto& cells = record["dicStageData"]["1"]["fishpondFishes"]["1"]["1"];
        ASSERT_GE(cells.size(), 3u);
        cellCount = cells.size();
        cells[0] = 1e300;  // a value of another kind: unreadable, so at first an empty entry
        cells[1] = nullptr;
        record["allMissions"] = {"text", nullptr};
        damaged.Set(PlayerSave::kKey, record.dump());
        damaged.Save();
        damaged.Flush();
    }

    const UserData& loaded = Start().userData();
    const auto& stage = loaded.dicStageData.at(1);
    const auto& kept = stage.fishpondFishes.at(1).at(1);
    EXPECT_EQ(kept.size(), cellCount - 2);
    for (const auto& cell : kept) EXPECT_NE(cell, nullptr);
    EXPECT_TRUE(loaded.allMissions.empty());
}

TEST_F(DataPlayerTest, TutorialProgressAndNamedDeadlines) {
    DataPlayer& player = Start();
    player.GuideLog(3, 7);
    player.GuideLog(3, 5);
    EXPECT_EQ(player.GetGuideLogId(3), 7);
    player.AddGuideGroupFinish(3);
    player.AddGuideGroupFinish(3);
    EXPECT_EQ(player.userData().GuideFinishGroup, std::vector<int>{3});
    player.GuideLog(3, 9);
    EXPECT_EQ(player.GetGuideLogId(3), 7);
    player.openGuide = false;
    EXPECT_TRUE(player.GuideGroupIsFinish(4));
    player.GuideLog(4, 1);
    EXPECT_EQ(player.GetGuideLogId(4), 0);

    EXPECT_EQ(player.GetUserDataEventTicks("workshop_build_ad_coolend_ticks_key", 0), 0);
    player.SaveUserDataEventTicks("workshop_build_ad_coolend_ticks_key", 42);
    player.SaveUserDataEventTicks("workshop_build_ad_coolend_ticks_key", 43);
    EXPECT_EQ(player.GetUserDataEventTicks("workshop_build_ad_coolend_ticks_key", 0), 43);
    // 2027-01-15 08:00 UTC is 09:00 local, 63'935'600'400 seconds after year 1.
    EXPECT_EQ(PlayerTime::NowTicks(), 639'356'004'000'000'000);
}

TEST_F(DataPlayerTest, CurrenciesFireTheirEventsAndSpendsFeedThePiggyBankAndThePass) {
    // The missions name the processing states of their descriptions after this key.
    DataPlayer& player = Start({{"fish_material_name", "fish_material_name"}});
    auto& coins = Count<PlayerCoinChangeEventArgs>();
    auto& earned = Count<MissionEarnCoinEventArgs>();
    player.AddCoin(engine::BigInt(-40), true);
    player.AddCoin(engine::BigInt(0), true);
    services->events.Update();
    EXPECT_EQ(coins.count, 1);
    EXPECT_EQ(earned.count, 0);
    EXPECT_EQ(coins.seen[0].CurrentCoin, engine::BigInt(kStageOneCoins - 40));

    player.userData().diamond = 20;
    player.AddDiamond(-10);
    EXPECT_EQ(player.GetStorageDiamondCount(), 5);                 // 10 x 0.5 into the piggy bank
    EXPECT_EQ(player.GetStarPassMissionLocationData(6)->exp, 10);  // UseGem
    bool paid = false;
    player.TryCostDiamond(10, "test", [&] { paid = true; }, {});
    EXPECT_TRUE(paid);
    EXPECT_EQ(player.userData().diamond, 0);
    bool failed = false;
    player.TryCostDiamond(
        1, "test", [&] { paid = false; }, [&] { failed = true; });
    EXPECT_TRUE(failed && paid);
    player.TryCostDiamond(0, "test", [&] { paid = false; }, {});
    EXPECT_TRUE(paid);

    // From level 1, 500 experience crosses level 2 (240) and level 3 (260) with none left.
    player.userData().StarPassLevel = 1;
    player.userData().passExp = 0;
    auto& levelUps = Count<StarPassLevelUpEventArgs>();
    player.AddPaseExp(500);
    services->events.Update();
    EXPECT_EQ(player.userData().StarPassLevel, 3);
    EXPECT_EQ(player.userData().passExp, 0);
    EXPECT_EQ(levelUps.count, 1);
    EXPECT_TRUE(player.userData().dicStarPassRecived.contains(2));
    EXPECT_TRUE(player.userData().dicStarPassRecived.contains(3));

    // The stage-expansion cue on stage 1 needs 15 cat coins, 120000 coins and mission 25 claimed.
    auto& missions = services->data->Get<DataMission>();
    missions.InitAfterLoadDataPlayer(nullptr);
    MissionRecordUnit* mission25 = missions.GetMissionRecordUnit(25);
    ASSERT_NE(mission25, nullptr);
    auto& cues = Count<TriggerGuideEventArgs>();
    player.userData().catCoin = 15;
    player.AddCoin(engine::BigInt(119'940), true);
    mission25->isRewardReceived = true;
    player.AddCatCoin(1);
    player.userData().stageId = 2;
    player.AddCoin(engine::BigInt(1), true);
    services->events.Update();
    ASSERT_EQ(cues.count, 1);
    EXPECT_EQ(cues.seen[0].GuideGroupId, 205);
}

TEST_F(DataPlayerTest, EachRewardTypeGrantsWhatItNames) {
    DataPlayer& player = Start();
    services->events.Update();  // what the start fired, the attendance reward among it
    auto& changes = Count<PlayerCurrencyChangeEventArgs>();
    auto& collects = Count<MissionCollectEventArgs>();
    player.AddReward("1_1_100|1_2_5");
    services->events.Update();
    EXPECT_EQ(player.userData().coin, engine::BigInt(kStageOneCoins + 100));
    EXPECT_EQ(player.userData().diamond, 5);
    EXPECT_EQ(changes.count, 2);
    EXPECT_EQ(collects.count, 2);

    // A configured key, an empty part and an unknown key: only the key's reward is granted.
    auto errors = engine::Log::ErrorCount();
    player.AddReward("double_diamonds|1_4_3||no_such_key");
    EXPECT_EQ(player.userData().diamond, 10);
    EXPECT_EQ(player.userData().nail, 3);
    EXPECT_EQ(engine::Log::ErrorCount(), errors + 2);
    player.AddReward("");
    EXPECT_EQ(engine::Log::ErrorCount(), errors + 3);

    // Packages are granted once: pack 8 gives 60 nails, 60 paint and 40 cat coins; pack 9 is only recorded.
    player.AddReward(7, 8, engine::BigInt(1), 1);
    player.AddReward(7, 8, engine::BigInt(1), 1);
    player.AddReward(7, 9, engine::BigInt(1), 1);
    EXPECT_EQ(player.userData().nail, 3 + 60);
    EXPECT_EQ(player.userData().paint, 60);
    EXPECT_EQ(player.userData().catCoin, 40);
    EXPECT_EQ(player.userData().userPackagePurchased, (std::vector<int>{8, 9}));

    player.AddReward("8_4_1|8_4_2");
    const Privilege& offline = player.userData().userPrivilegeInfo.at(4);
    EXPECT_TRUE(offline.isActive);
    EXPECT_EQ(offline.value.f, 3.0f);

    // Thirty minutes of 1200 coins a minute; with the campaign buff, 200 percent of it.
    player.StageData()->allMachineRevenue = BIorF(1200);
    player.AddReward(5, 2, engine::BigInt(30), 1);
    EXPECT_EQ(player.userData().coin, engine::BigInt(kStageOneCoins + 100 + 36'000));
    player.userData().userAdCampaignBuffEndTicks.insert_or_assign(0, PlayerTime::NowTicks() + 1);
    player.AddReward(5, 1, engine::BigInt(30), 1);
    EXPECT_EQ(player.userData().coin, engine::BigInt(kStageOneCoins + 100 + 36'000 + 72'000));
    player.AddReward(5, 3, engine::BigInt(1), 1);
    EXPECT_EQ(player.userData().villageCoin, engine::BigInt(1200));
    // Without the campaign the minutes pay their exact amount, also beyond the float's 24 bits.
    player.userData().userAdCampaignBuffEndTicks.insert_or_assign(0, PlayerTime::NowTicks() - 1);
    player.StageData()->allMachineRevenue = BIorF(16'777'215);
    engine::BigInt before = player.userData().coin;
    player.AddReward(5, 1, engine::BigInt(3), 1);
    EXPECT_EQ(player.userData().coin - before, engine::BigInt(50'331'645));

    player.AddReward(6, 2, engine::BigInt(3), 1);
    player.AddReward(6, 2, engine::BigInt(2), 1);
    EXPECT_EQ(player.userData().dicFish.at(2).exp, 5);
    EXPECT_EQ(player.userData().dicFish.at(2).level, 1);
    player.AddReward(10, 77, engine::BigInt(4), 1);  // no fish of that grade: fish 1
    EXPECT_EQ(player.userData().dicFish.at(1).exp, 1 + 4);

    player.userData().dicManagerCards.insert_or_assign(12, ManagerCardInfo(12));
    player.AddReward(3, 12, engine::BigInt(2), 1);
    EXPECT_EQ(player.userData().dicManagerCards.at(12).haveCard, 2);
    EXPECT_THROW(player.AddReward(1, 2, engine::BigInt(1) * engine::BigInt(3'000'000'000LL), 1), std::overflow_error);

    // Box 6 twice with every draw at its lowest: three cards of its first entry, 10 nails each, per
    // box; one box screen queued, one crate event of 2, pass mission 11 cleared.
    auto& shop = services->data->Get<DataShop>();
    shop.SetRandomInt([](int min, int) { return min; });
    auto& crates = Count<MissionOpenCrateEventArgs>();
    auto& pops = Count<PopUIEventArgs>();
    int nails = player.userData().nail;
    player.AddReward(2, 6, engine::BigInt(2), 1);
    services->events.Update();
    EXPECT_EQ(player.userData().nail, nails + 60);
    ASSERT_NE(player.LastBoxDraw(), nullptr);
    EXPECT_EQ(player.LastBoxDraw()->size(), 2u);
    EXPECT_EQ(pops.count, 1);
    ASSERT_EQ(crates.count, 1);
    EXPECT_EQ(crates.seen[0].OpenCount, 2);
    // Mission 11 (one kitchen box a clear, one clear a day) clears and its bar stays full.
    EXPECT_EQ(player.GetStarPassMissionLocationData(11)->finishTimes, 1);
    EXPECT_EQ(player.GetStarPassMissionLocationData(11)->exp, 1);
    // Box 7 draws a card of catalogue 2, of which the player has none: skipped, nothing granted.
    ASSERT_FALSE(shop.CanOpenBox(7));
    int diamonds = player.userData().diamond;
    player.AddReward(2, 7, engine::BigInt(1), 1);
    services->events.Update();
    EXPECT_EQ(player.userData().diamond, diamonds);
    EXPECT_EQ(pops.count, 1);
}

TEST_F(DataPlayerTest, StoragesWeighGoodsAndHandOutTheNewestFirst) {
    DataPlayer& player = Start();
    auto good = [](int id, FishCommodityState state) {
        auto g = std::make_unique<FishCommodityData>();
        g->id = id;
        g->state = state;
        return g;
    };
    for (int storage : {5, 20}) {
        player.userData().dicCommodityNum.insert_or_assign(storage, 10);
        player.AddCommodity(1, storage, good(1, FishCommodityState::Freeze));
        player.AddCommodity(1, storage, good(2, FishCommodityState::Freeze));
    }
    EXPECT_EQ(player.GetCanCommdityFishNum(5), 3);  // (10 - 4) / 2
    EXPECT_EQ(player.GetCanCommdityFishNum(20), 6);
    player.userData().dicCommodityNum.insert_or_assign(6, 1);
    player.AddCommodity(1, 6, good(3, FishCommodityState::Cutting));
    EXPECT_FALSE(player.GetIsCanCommdity(6));
    EXPECT_EQ(player.GetCanCommdityFishNum(6), 0);
    services->events.Update();  // deliver what the start and the put above fired

    auto& added = Count<AddCommodityEventArgs>();
    auto& removed = Count<RemoveCommodityEventArgs>();
    player.AddCommodity(1, 7, good(10, FishCommodityState::Sawmill));
    player.AddCommodity(1, 7, good(11, FishCommodityState::Cutting));
    player.AddCommodity(2, 7, good(12, FishCommodityState::Sawmill));
    EXPECT_EQ(player.GetCommdityFishNum(7, FishCommodityState::Sawmill), 3);
    EXPECT_EQ(player.GetCommdity(7, FishCommodityState::None), 7);
    auto taken = player.RemoveCommodity(7, FishCommodityState::Sawmill, 2);
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(taken[0]->id, 12);
    EXPECT_EQ(taken[1]->id, 12);  // the copy of the good put in twice
    auto rest = player.RemoveCommodity(7, FishCommodityState::None, 3);
    ASSERT_EQ(rest.size(), 2u);
    EXPECT_EQ(rest[0]->id, 11);
    EXPECT_EQ(rest[1]->id, 10);
    EXPECT_TRUE(player.RemoveCommodity(7, FishCommodityState::None, 1).empty());
    // Asked for more than the storage holds in a state: every match, newest first, and the others keep
    // their places.
    for (int id : {20, 21, 22, 23})
        player.AddCommodity(1, 7, good(id, id % 2 ? FishCommodityState::Cutting : FishCommodityState::Sawmill));
    auto sawn = player.RemoveCommodity(7, FishCommodityState::Sawmill, 5);
    ASSERT_EQ(sawn.size(), 2u);
    EXPECT_EQ(sawn[0]->id, 22);
    EXPECT_EQ(sawn[1]->id, 20);
    auto cut = player.RemoveCommodity(7, FishCommodityState::None, 5);
    ASSERT_EQ(cut.size(), 2u);
    EXPECT_EQ(cut[0]->id, 23);
    EXPECT_EQ(cut[1]->id, 21);
    services->events.Update();
    EXPECT_EQ(added.count, 8);
    EXPECT_EQ(removed.count, 5);
    EXPECT_THROW(player.GetCommodityAllNum(999), std::out_of_range);
}

TEST_F(DataPlayerTest, TheNextStageGetsItsOwnRecordAndStartingCoins) {
    DataPlayer& player = Start();
    struct CountingRuntime final : IStageRuntime {
        int cleared = 0;
        void ClearStageRuntime() override { ++cleared; }
    } runtime;
    player.stageRuntime = &runtime;
    // A card that had no automation yet gets it on the new stage, which asks level 1 of card 12.
    ManagerCardInfo& card = player.userData().dicManagerCards.try_emplace(12, 12).first->second;
    card.level = 1;
    card.autoState = card.lastStageAutoState = AutoState::unowned;
    player.AddCoin(engine::BigInt(5000), true);
    player.OpenNextStage();
    EXPECT_EQ(card.autoState, AutoState::on);
    EXPECT_EQ(player.userData().stageId, 2);
    EXPECT_EQ(player.userData().currentStage, 2);
    EXPECT_EQ(player.userData().coin, engine::BigInt(2000));
    EXPECT_EQ(player.StageData()->fishingCatAmount, 1);
    EXPECT_EQ(runtime.cleared, 1);
    player.stageRuntime = nullptr;
    EXPECT_EQ(player.userData().dicStageData.size(), 2u);
}

TEST_F(DataPlayerTest, OfflineProfitCountsTheMinutesAwayWithinItsBounds) {
    DataPlayer& player = Start();
    player.StageData()->allMachineRevenue = BIorF(100);
    ManagerCardInfo card(17);
    SkillInfo skill;
    skill.skillId = 17;
    skill.skilltarget = -1;
    skill.skillPower = BIorF(2.0f);
    card.skill.insert_or_assign(17, skill);

    player.OnlineUpdate();
    clock->ms += 5 * 60'000;  // exactly the minutes that do not count
    EXPECT_EQ(player.GetOfflineMinutes(0), 0.0);
    auto& next = Count<ShowPopUIEventArgs>();
    player.EndOffline();
    services->events.Update();
    EXPECT_EQ(next.count, 1);

    clock->ms += 60 * 60'000;
    EXPECT_EQ(player.GetOfflineMinutes(0), 60.0);
    // No card with skill 17 at all targets: the claim pays 0 but ends the offer.
    player.SetOfflineReward(0, true);
    player.GetProfitDirectly(0, 60.0);
    EXPECT_EQ(player.userData().coin, engine::BigInt(kStageOneCoins));
    EXPECT_FALSE(player.userData().userOfflineRewardExist.at(0));
    EXPECT_EQ(player.GetOfflineMinutes(0), 0.0);

    // 100 coins a minute x (stage 1) x (manager 2) x 1 x 60 minutes = 12000; the diamond claim triples it.
    player.userData().dicManagerCards.insert_or_assign(17, card);
    clock->ms += 65 * 60'000;
    EXPECT_EQ(player.GetBaseOfflineProfit(0, player.GetOfflineMinutes(0)), engine::BigInt(12'000));
    player.userData().diamond = 20;
    player.SetOfflineReward(0, true);
    player.GetProfitWithDiamond(0, 60.0, {});
    EXPECT_EQ(player.userData().coin, engine::BigInt(kStageOneCoins + 36'000));
    EXPECT_EQ(player.userData().diamond, 0);

    // The double claim after an ad ticket; then a ticket answer after the reward was taken pays nothing.
    player.userData().adTicket = 2;
    player.SetOfflineReward(0, true);
    int calls = 0;
    player.GetProfitWithAd(0, 60.0, [&] { ++calls; });
    EXPECT_EQ(player.userData().coin, engine::BigInt(kStageOneCoins + 36'000 + 24'000));
    player.GetProfitWithAd(0, 60.0, [&] { ++calls; });
    EXPECT_EQ(player.userData().coin, engine::BigInt(kStageOneCoins + 36'000 + 24'000));
    EXPECT_EQ(calls, 1);

    // Beyond the maximum counts the maximum; the offline privilege of value 2 adds 120 minutes.
    clock->ms += 1000 * 60'000;
    EXPECT_EQ(player.GetOfflineMinutes(0), 120.0);
    player.AddReward("8_4_2");
    EXPECT_EQ(player.GetOfflineMinutes(0), 240.0);
    // The campaign buff doubles the addition.
    EXPECT_EQ(player.GetAllProfitAddition(), 2.0f);
    player.userData().userAdCampaignBuffEndTicks.insert_or_assign(0, PlayerTime::NowTicks() + 1);
    EXPECT_EQ(player.GetAllProfitAddition(), 4.0f);
    // A running tutorial holds the offer back entirely.
    player.links.isGuiding = [] { return true; };
    player.EndOffline();
    services->events.Update();
    EXPECT_EQ(next.count, 1) << "neither the screen nor the next pop-up";
    const bool* pending = player.userData().userOfflineRewardExist.Get(0);
    EXPECT_TRUE(!pending || !*pending) << "the reward is not marked pending";
}

TEST_F(DataPlayerTest, AdRequestsTakeThePrivilegeThenATicket) {
    DataPlayer& player = Start();
    services->events.Update();
    std::vector<EnumWatchAdType> ways;
    auto success = [&](EnumWatchAdType way) { ways.push_back(way); };
    player.userData().adTicket = 1;
    auto& changes = Count<PlayerCurrencyChangeEventArgs>();
    player.WatchAd("placement", "test", success, {}, "");
    services->events.Update();
    EXPECT_EQ(player.userData().adTicket, 0);
    ASSERT_EQ(changes.count, 1);
    EXPECT_EQ(changes.seen[0].changedValue, engine::BigInt(-1));
    player.userData().adTicket = 3;
    player.AddReward("8_1_1");
    player.WatchAd("placement", "test", success, {}, "");
    EXPECT_EQ(player.userData().adTicket, 3);
    EXPECT_EQ(ways, (std::vector<EnumWatchAdType>{EnumWatchAdType::AdTicketSkip, EnumWatchAdType::Noad}));
    EXPECT_EQ(player.GetStarPassMissionLocationData(13)->exp, 2);  // WatchAd, once each
}

TEST_F(DataPlayerTest, CardsFishAndSkillPowers) {
    DataPlayer& player = Start();
    auto withSkill = [](int id, int type, int target, float power) {
        ManagerCardInfo card(id);
        SkillInfo skill;
        skill.skillId = type;
        skill.skilltarget = target;
        skill.skillPower = BIorF(power);
        card.skill.insert_or_assign(type, skill);
        return card;
    };
    auto& cards = player.userData().dicManagerCards;
    cards.insert_or_assign(30, withSkill(30, 17, -1, 1.5f));
    cards.insert_or_assign(31, withSkill(31, 17, -1, 9.0f));
    cards.insert_or_assign(32, withSkill(32, 19, -1, 50.0f));
    EXPECT_EQ(player.GetManagerSkillPower(17, -1).f, 1.5f);
    EXPECT_EQ(player.GetManagerSkillPower(17, 3).f, 0.0f);

    // Nails: 10 + 50% of 10 + fish 20's card multiple x 10.
    player.AddFish(20, 0);
    float multiple = player.GetFishSkillPower(20);
    EXPECT_EQ(player.GetRealWorkshopMatCount(4, 10), 10 + 5 + int(multiple * 10.0f));
    EXPECT_EQ(player.GetRealWorkshopMatCount(7, 10), 10);

    EXPECT_EQ(player.GetRandomFishId(77), 1);
    EXPECT_EQ(player.GetRandomManagerCardId(1), std::nullopt);
    auto coins = player.userData().catCoin;
    player.AddRandomManagerCard(3, 1);  // no obtained card: nothing
    EXPECT_EQ(player.userData().catCoin, coins);
}

TEST_F(DataPlayerTest, TheRecordAnswersByPointerAsTheDriverAsks) {
    DataPlayer& player = Start();
    player.AddReward("1_2_7|1_1_123456789012345678901234567890");
    const UserData& user = player.userData();
    EXPECT_EQ(PlayerQuery::Get(user, "/diamond"), "7");
    EXPECT_EQ(PlayerQuery::Get(user, "coin"), "\"123456789012345678901234570490\"");
    EXPECT_EQ(PlayerQuery::Expect(user, "coin", ">=", "123456789012345678901234570490"), std::nullopt);
    EXPECT_EQ(PlayerQuery::Expect(user, "coin", "<", "123456789012345678901234570491"), std::nullopt);
    EXPECT_EQ(PlayerQuery::Expect(user, "/dicStageData/1/fishingCatAmount", "==", "0"), std::nullopt);
    EXPECT_EQ(PlayerQuery::Expect(user, "/diamond", "<", "7"), "expected /diamond < 7, but it is 7");
    EXPECT_TRUE(PlayerQuery::Expect(user, "/nothing", "==", "1").has_value());
    EXPECT_TRUE(PlayerQuery::Expect(user, "/diamond", "=~", "1").has_value());
    EXPECT_EQ(PlayerQuery::Get(user, "/nothing"), std::nullopt);
}

TEST_F(DataPlayerTest, TheShippedPassClimbsThirtyLevelsAndTheDailyMissionsPayPassExp) {
    DataPlayer& player = Start();
    UserData& user = player.userData();
    // The first start's attendance (100 exp) counts; levels 2 to 29 need 240, 260, ... 780: 14280 in all.
    player.AddPaseExp(14'280 - 100 + 799);
    EXPECT_EQ(user.StarPassLevel, 29);
    EXPECT_EQ(user.passExp, 799);
    player.AddPaseExp(1);  // level 30 needs 800
    EXPECT_EQ(user.StarPassLevel, 30);
    EXPECT_EQ(user.passExp, 0);
    EXPECT_EQ(user.dicStarPassRecived.size(), 30u);
    player.AddPaseExp(500);  // the top: dropped
    EXPECT_EQ(user.passExp, 0);

    // A new season; then 50 caught fish clear mission 2 once for 60 exp, and 3 ads clear mission 13.
    player.ResetStarPass();
    for (int fish = 0; fish < 50; ++fish) player.AddStarPassMissionExp(EnumStarPassMissionType::CatchFish, 1);
    EXPECT_EQ(player.GetStarPassMissionLocationData(2)->finishTimes, 1);
    EXPECT_EQ(player.GetStarPassMissionLocationData(2)->exp, 0);
    player.AddReward("8_1_1");  // the no-ads privilege answers the ads at once
    for (int ad = 0; ad < 3; ++ad) player.WatchAd("placement", "test", {}, {}, "");
    EXPECT_EQ(player.GetStarPassMissionLocationData(13)->finishTimes, 1);
    EXPECT_EQ(user.passExp, 60 + 60);
    EXPECT_EQ(user.StarPassLevel, 1);  // level 2 needs 240
}

TEST_F(DataPlayerTest, AClockMovedBackLeavesEveryDeadlineTheTimeItHadLeft) {
    constexpr std::int64_t kMinute = 60 * PlayerTime::kTicksPerSecond;
    struct Case {
        const char* what;
        std::int64_t backMs;
        std::int32_t zoneShift;
        bool restart;
    };
    for (const Case& c : {Case{"a year back, between two runs", 31'536'000'000, 0, true},
                          Case{"a year back while playing", 31'536'000'000, 0, false},
                          Case{"eleven time zones west while playing", 0, -11 * 3600, false},
                          Case{"a year forward", -31'536'000'000, 0, false}}) {
        SCOPED_TRACE(c.what);
        DataPlayer* player = &Start();
        const std::int64_t now = PlayerTime::NowTicks();
        player->SaveUserDataEventTicks("package_715_timelimit_endticks", now + 90 * kMinute);
        player->SaveUserDataEventTicks("shopitem_cool", now - kMinute);  // ended a minute ago
        player->userData().dicOrderCoolEndTicks[ProductOrderType::Normal] = now + 5 * kMinute;
        player->FollowClock();
        if (c.restart) Quit(*player);
        clock->ms -= c.backMs;
        clock->offset += c.zoneShift;
        if (c.restart) player = &Start();
        player->FollowClock();

        const std::int64_t later = PlayerTime::NowTicks();
        const bool forward = c.backMs < 0;
        const std::int64_t packLeft = player->GetUserDataEventTicks("package_715_timelimit_endticks", 0) - later;
        EXPECT_EQ(packLeft, forward ? now + 90 * kMinute - later : 90 * kMinute);
        EXPECT_LE(player->GetUserDataEventTicks("shopitem_cool", 0), later) << "what had ended stays ended";
        EXPECT_EQ(player->GetCoolingCountDownSecond(ProductOrderType::Normal), forward ? 0 : 300);
        clock->ms += c.backMs;
        clock->offset -= c.zoneShift;
        Quit(*player);
    }
}
