// Storage capacities and the badge lists of a running level, on the game's tables.

#include <algorithm>

#include "StageWorld.h"
#include "framework/events/CurrencyEvents.h"
#include "framework/events/SceneEvents.h"

using namespace Varnok;

namespace {

// Each test edits the player's records directly, then enters the level or fires an event and reads
// back what the level made of it. Entering, leaving and running frames come from the base fixture.
struct LevelBookkeepingTest : stage_world::StageWorld {
    bool Listed(const std::vector<int>& list, int id) { return std::find(list.begin(), list.end(), id) != list.end(); }
    // Needs an existing entry for the storage, because the result of Get is dereferenced
    // unchecked; the tests call it only after an entry has filled the table.
    int Capacity(int storageId) { return *player->userData().dicCommodityNum.Get(storageId); }
    /// A hired card with a storage skill aimed at `target`.
    void StorageManager(int cardId, int target, float oldPower, float power) {
        ManagerCardInfo& card = player->userData().dicManagerCards.try_emplace(cardId, cardId).first->second;
        card.level = 1;
        SkillInfo& skill = card.skill[5];
        skill.skillId = 5;
        skill.skilltarget = target;
        // The old power marks how far the skill has already been paid out in capacity; the gap up
        // to skillPower is what the next entry or event still has to add.
        skill.oldLevelPower = BIorF(oldPower);
        skill.skillPower = BIorF(power);
    }
    // The balance is set before the event is fired because the badges are judged by the stored
    // coins, and the short run gives the event time to be delivered.
    void CoinsTo(std::int64_t coins) {
        player->userData().coin = engine::BigInt(coins);
        services.events.Fire(nullptr, PlayerCoinChangeEventArgs::Create());
        Run(0.1f);
    }
};

TEST_F(LevelBookkeepingTest, CapacitiesAreMadeOnceFromTheGridAndARaisedOneIsKeptAtTheNextEntry) {
    Enter();
    for (const StorageData* storage : services.data->Get<DataStorage>().GetAllStorageData()) {
        const DRStorage& row = storage->Row();
        EXPECT_EQ(Capacity(row.Id), row.X * row.Y * row.Z * 2) << row.Id;
    }
    // A value the grid formula did not give, so a recalculation at the second entry would show.
    player->userData().dicCommodityNum.insert_or_assign(7, 99);
    Leave();
    Enter();
    EXPECT_EQ(Capacity(7), 99);
}

TEST_F(LevelBookkeepingTest, AStorageManagersLevelCountsOnceWhateverTheEntriesAndEvents) {
    Enter();
    int single = Capacity(12), first = Capacity(1), beyond = Capacity(-1);
    // Quotients lose their fraction: 9 / 4 is 2.25 and counts as 2. The target -1 below addresses
    // all storages instead of one.
    StorageManager(3, 12, 12, 21);        // (21 - 12) / 4 = 2
    StorageManager(4, -1, 10.5f, 18.9f);  // (18 - 10) / 4 = 2
    auto skill = [&](int cardId) -> SkillInfo& { return player->userData().dicManagerCards.Get(cardId)->skill[5]; };
    Leave();
    Enter();
    EXPECT_EQ(Capacity(12), single + 2 + 2) << "its own bonus and the all-storages bonus";
    EXPECT_EQ(Capacity(1), first + 2);
    EXPECT_EQ(Capacity(-1), beyond) << "the keys past the count less three get nothing";
    // The entry has moved the old power up to the current one. This closed gap is what keeps later
    // entries and events from adding the bonus again.
    EXPECT_EQ(skill(3).oldLevelPower.f, skill(3).skillPower.f);
    EXPECT_EQ(skill(4).oldLevelPower.f, skill(4).skillPower.f);

    // Another entry and a skill-5 event add nothing more; a level-up adds its own step once.
    Leave();
    Enter();
    services.events.Fire(nullptr, ManagerUpdateEventArgs::Create(5, 12));
    Run(0.1f);
    EXPECT_EQ(Capacity(12), single + 4);
    // From 21 to 29 is a gap of 8, and 8 / 4 adds 2 to the 4 already granted. The first event
    // closes the gap, so the second finds nothing to add.
    skill(3).skillPower = BIorF(29.0f);
    services.events.Fire(nullptr, ManagerUpdateEventArgs::Create(5, 12));
    services.events.Fire(nullptr, ManagerUpdateEventArgs::Create(5, 12));
    Run(0.1f);
    EXPECT_EQ(Capacity(12), single + 6);
}

TEST_F(LevelBookkeepingTest, BuildBadgesFollowTheCoinsOncePerIdAndNeverForTheFixedVehicles) {
    Enter();
    StageData& stage = *player->StageData();
    const DRVehicle& row = services.data->Get<DataVehicle>().GetVehicleData(1004)->Row();
    ASSERT_GE(row.MaxAmount, 3);
    CarBaseData& car = stage.dicCars[1004];
    // With two copies owned, the next one to buy is the third, whose price is read from BuyCost
    // below.
    car.Amount = 2;
    car.level = row.MaxLevel;
    car.UpgradeCost = BIorF(engine::BigInt(300));
    // Takes the text after the last '|'. Without a separator, rfind returns npos and npos + 1
    // wraps to 0, so the whole string would be parsed.
    engine::BigInt third = *engine::BigInt::Parse(row.BuyCost.substr(row.BuyCost.rfind('|') + 1));
    // A reference to the level's own list, so each check sees the state after the latest coin
    // event.
    const auto& badges = level->buildRedPoint;

    CoinsTo(299);
    EXPECT_FALSE(Listed(badges, 1004));
    CoinsTo(300);
    EXPECT_TRUE(Listed(badges, 1004)) << "at the cost and at the top level";
    car.level = row.MaxLevel + 1;
    CoinsTo(300);
    EXPECT_FALSE(Listed(badges, 1004)) << "past the top level";
    EXPECT_FALSE(Listed(badges, 201));
    CoinsTo(2400);
    EXPECT_TRUE(Listed(badges, 201)) << "the washer costs 2400 and needs nothing";

    player->userData().coin = third - engine::BigInt(1);
    CoinsTo(std::int64_t((third - engine::BigInt(1)).ToFloat()));
    // Badge 1014 stands for buying another copy of car 1004, while badge 1004 stands for its
    // upgrade. One coin below the price is not enough.
    EXPECT_FALSE(Listed(badges, 1014));
    // Three events at the same balance would leave three entries if the id were added without
    // looking for it first.
    for (int i = 0; i < 3; ++i) CoinsTo(std::int64_t(third.ToFloat()));
    EXPECT_EQ(std::count(badges.begin(), badges.end(), 1014), 1) << "the third copy's price";
    EXPECT_EQ(std::count(badges.begin(), badges.end(), 201), 1);
    car.Amount = 3;
    // Ten times the price rules out a lack of coins as the reason for the missing badge.
    CoinsTo(std::int64_t(third.ToFloat()) * 10);
    EXPECT_FALSE(Listed(badges, 1014)) << "all copies bought";
    for (int fixed : {1001, 1006, 1007, 1011, 1016, 1017}) EXPECT_FALSE(Listed(badges, fixed)) << fixed;

    CoinsTo(2399);
    EXPECT_FALSE(Listed(badges, 201)) << "spent below the build cost";
    stage.dicMachine.try_emplace(201, MachineBaseData(1, 201));
    CoinsTo(100000);
    EXPECT_FALSE(Listed(badges, 201)) << "built";
}

TEST_F(LevelBookkeepingTest, ManagerBadgesNeedTheCopiesAndTheFishCoinsAndAreReannounced) {
    ManagerCardInfo& card = player->userData().dicManagerCards.try_emplace(2, 2).first->second;
    // Copies and fish coins both sit exactly on their requirement, so the badge at entry shows
    // that equality is enough.
    card.haveCard = card.needCard = 3;
    card.needBiz = 50;
    player->userData().fishCoin = 50;
    int announced = 0;
    engine::EventHandler heard =
        engine::EventHandler::From([&](engine::EventSender, engine::EventArgs&) { ++announced; });
    // Subscribed before the entry, so that an announcement made by the entry itself would be
    // counted.
    services.events.Subscribe(ManagerRedPointChangedTipsEventArgs::EventId(), heard);
    Enter();
    EXPECT_TRUE(Listed(level->managerRedPoint, 2));
    EXPECT_EQ(announced, 0) << "the entry fires nothing; screens read the list";
    player->userData().fishCoin = 49;
    services.events.Fire(nullptr, PlayerFishCoinChangeEventArgs::Create(50, 49));
    Run(0.1f);
    EXPECT_FALSE(Listed(level->managerRedPoint, 2));
    services.events.Fire(nullptr, PlayerFishCoinChangeEventArgs::Create(49, 49));
    Run(0.1f);
    EXPECT_EQ(announced, 2) << "an unchanged balance only re-announces";
    player->userData().fishCoin = 80;
    card.haveCard = 2;
    services.events.Fire(nullptr, PlayerFishCoinChangeEventArgs::Create(49, 80));
    Run(0.1f);
    EXPECT_FALSE(Listed(level->managerRedPoint, 2)) << "a copy short";
    card.haveCard = 4;
    // The balance stays at 80, so this card event alone has to bring the badge back now that 4
    // copies cover the 3 needed.
    services.events.Fire(nullptr, OnManagerCardTipsEventArgs::Create(2, 2));
    Run(0.1f);
    EXPECT_TRUE(Listed(level->managerRedPoint, 2));
    // The handler captures a local counter by reference and must be gone before the test returns.
    services.events.Unsubscribe(ManagerRedPointChangedTipsEventArgs::EventId(), heard);
}

}  // namespace
