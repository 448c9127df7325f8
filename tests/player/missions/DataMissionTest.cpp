// Missions on hand-made tables: the records of a new player, progress by kind, the claim, the
// rating prompt, the descriptions and the shortcut jumps.

#include "player/missions/DataMission.h"

#include "player/orders/OrderWorld.h"
#include "player/shop/DataPiggyBank.h"

using namespace Varnok;

namespace {

// Each test gets six small missions, set up in SetUp before any module loads, and drives them as
// the game would: it fires an event, then reads the mission's record or what the scene was asked
// to show. The targets are small enough that one or two events finish a mission.
class DataMissionTest : public test::HandTables {
protected:
    void SetUp() override {
        HandTables::SetUp();
        // After the empty first cell a row holds the mission id, its kind, what it targets, the
        // amount to reach and the reward. Mission 3 is therefore kind 4, goods state 3, 4 pieces.
        // The last number of a reward is its amount: "1_1_100" pays 100 coins, while "5_2_30" pays
        // 30 minutes of income.
        Table("Mission", test::Row("", 1, 1, 101, 5, "1_2_5") + test::Row("", 2, 8, 1, 10, "1_1_100") +
                             test::Row("", 3, 4, 3, 4, "5_2_30") + test::Row("", 4, 7, 2, 10, "1_2_1") +
                             test::Row("", 5, 11, -1, 2, "1_2_1") + test::Row("", 6, 17, 301, 2, "1_2_1"));
        std::string types;
        for (int type = 1; type <= 19; ++type) {
            // The flag decides whether a mission counts before it is among the three shown. Of the
            // six missions, 1, 4 and 6 (kinds 1, 7 and 17) are cumulative; 2, 3 and 5 are not.
            bool cumulative = type == 1 || type == 2 || type == 3 || type == 7 || type == 13 || type >= 15;
            types += test::Row("", type, "mission_desc_" + std::to_string(type), cumulative ? 1 : 0);
        }
        Table("MissionType", types);
        Table("PiggyBank", test::Row("piggy 1", 1, 100, 150, ""));
        Start();
    }
    // The tables must be filled before this runs, because the modules load from them. A test that
    // swaps tables calls it again to begin with fresh records.
    void Start() {
        Load<DataMission, DataPiggyBank>();
        services->config.Add("fish_material_name", "fish_material_name");
        // With the mission deposit on and the gem deposit off, the diamond found in the piggy bank
        // after a claim can only come from the mission.
        services->config.Add("piggiy_bank_deposit_mission", "1");
        services->config.Add("piggiy_bank_deposit_usegem", "0");
        services->dictionary.Add("fish_material_name", "Fresh|Scraped|Washed|Filleted|Smoked");
        services->dictionary.Add("mission_desc_4", "Make {1} {0} goods");
        services->dictionary.Add("mission_desc_8", "Earn {0} coins");
        // This income is what a reward paid in minutes is worked out from: 30 minutes give 30 *
        // 1200 = 36000 coins.
        Record().dicStageData[1].allMachineRevenue = BIorF(1200);
        Missions().InitAfterLoadDataPlayer(&scene);
    }
    DataMission& Missions() { return Module<DataMission>(); }
    std::vector<int> Going() {
        std::vector<int> ids;
        for (const auto* record : Missions().GetGoingMissionList()) ids.push_back(record->missionId);
        return ids;
    }
    // The pointer is dereferenced unchecked, so the id must have a record.
    const MissionRecordUnit& Mission(int id) { return *Missions().GetMissionRecordUnit(id); }
    template <class E, class... A>
    void Fire(A... payload) {
        // Update delivers the fired event before the helper returns, so the next line of a test
        // can already read the new progress.
        services->events.Fire(nullptr, E::Create(payload...));
        services->events.Update();
    }
    test::RecordingScene scene;
};

}  // namespace

TEST_F(DataMissionTest, ANewPlayerGetsEveryMissionInIdOrderAndSeesTheFirstThree) {
    const auto& all = Record().allMissions;
    ASSERT_EQ(all.size(), 6u);
    // Id order also means that mission n sits at index n - 1, which the test of the changed kinds
    // uses to reach its records.
    for (std::size_t i = 0; i < all.size(); ++i) EXPECT_EQ(all[i]->missionId, int(i) + 1);
    EXPECT_EQ(Mission(1).progressValue, engine::BigInt(1));  // a machine starts at level 1
    EXPECT_EQ(Mission(2).progressValue, engine::BigInt(0));
    EXPECT_EQ(Mission(3).targetValue, engine::BigInt(4));
    EXPECT_EQ(Going(), (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(Missions().IsMissionRewardReceived(25));  // no such record: not claimed
}

TEST_F(DataMissionTest, ProgressIsCappedAtTheTargetAndAnOverrideCanLowerIt) {
    Fire<MissionEarnCoinEventArgs>(engine::BigInt(8));
    // 8 + 5 would be 13; the record stops at its target of 10.
    Fire<MissionEarnCoinEventArgs>(engine::BigInt(5));
    EXPECT_EQ(Mission(2).progressValue, engine::BigInt(10));
    Fire<MissionMachineLvUpEventArgs>(101, 4);
    EXPECT_EQ(Mission(1).progressValue, engine::BigInt(4));
    Fire<MissionMachineLvUpEventArgs>(101, 2);  // a later, smaller report replaces it
    EXPECT_EQ(Mission(1).progressValue, engine::BigInt(2));
    Fire<MissionMachineLvUpEventArgs>(102, 5);  // another machine
    EXPECT_EQ(Mission(1).progressValue, engine::BigInt(2));
    Fire<MissionProduceEventArgs>(4, 3);  // goods of another state
    EXPECT_EQ(Mission(3).progressValue, engine::BigInt(0));
    Fire<MissionProduceEventArgs>(3, 3);
    EXPECT_EQ(Mission(3).progressValue, engine::BigInt(3));
    // Only mission 2 is at its target, 10 of 10; missions 1 and 3 stand at 2 of 5 and 3 of 4. A
    // finished mission counts here without being claimed.
    EXPECT_EQ(Missions().GetFinishedMissionCount(), 1);
}

TEST_F(DataMissionTest, OnlyCumulativeMissionsCountWhileNotShown) {
    // Missions 4 and 5 are both outside the first three, so the cumulative flag alone makes the
    // difference between them.
    Fire<MissionCollectEventArgs>(2, engine::BigInt(6));  // diamonds: mission 4, cumulative
    Fire<MissionNormalOrderCompleteEventArgs>();          // mission 5, not cumulative
    EXPECT_EQ(Mission(4).progressValue, engine::BigInt(6));
    EXPECT_EQ(Mission(5).progressValue, engine::BigInt(0));
    Fire<MissionCollectEventArgs>(2, engine::BigInt(-3));  // a spend
    EXPECT_EQ(Mission(4).progressValue, engine::BigInt(6));
}

TEST_F(DataMissionTest, AClaimPaysOnceRefillsTheListAndTheThirdClaimAsksForARating) {
    Missions().CompleteMission(2);  // 0 of 10: nothing
    EXPECT_EQ(Record().coin, engine::BigInt(0));
    EXPECT_FALSE(Mission(2).isRewardReceived);

    Fire<MissionEarnCoinEventArgs>(engine::BigInt(10));
    Missions().CompleteMission(2);
    Missions().CompleteMission(2);  // a second click before the list is rebuilt
    EXPECT_EQ(Record().coin, engine::BigInt(100));
    EXPECT_TRUE(Mission(2).isRewardReceived);
    // Mission 4 moves up into the place of the claimed one.
    EXPECT_EQ(Going(), (std::vector<int>{1, 3, 4}));
    EXPECT_EQ(player->GetStorageDiamondCount(), 1);  // the mission's deposit into the piggy bank
    ASSERT_EQ(scene.shown.size(), 1u);
    EXPECT_EQ(scene.shown[0], (std::vector<ShownReward>{{EnumItemType::Currency, 1, 100}}));
    EXPECT_TRUE(scene.shownFromCentre);

    Fire<MissionProduceEventArgs>(3, 4);
    Missions().CompleteMission(3);  // 30 minutes of 1200 a minute
    EXPECT_EQ(scene.shown.back(), (std::vector<ShownReward>{{EnumItemType::Currency, 1, 36000}}));
    EXPECT_TRUE(scene.opened.empty());

    // Claims are counted in the order they are made, not by id: after 2 and 3, mission 1 is the
    // third.
    Fire<MissionMachineLvUpEventArgs>(101, 5);
    Missions().CompleteMission(1);
    EXPECT_EQ(scene.opened, (std::vector<std::pair<EnumUIForm, int>>{{EnumUIForm::UIGiveMarkForm, 0}}));
    Fire<MissionCollectEventArgs>(2, engine::BigInt(10));
    Missions().CompleteMission(4);
    EXPECT_EQ(scene.opened.size(), 1u);  // not at the fourth
}

TEST_F(DataMissionTest, ALevelStartAgainKeepsTheSameMissionsOnceEach) {
    Missions().UnSubscribeAllMissionEvent();
    Missions().InitAfterLoadDataPlayer(&scene);
    // If this second call subscribed again, the 3 coins below would be counted as 6.
    Missions().InitAfterLoadDataPlayer(&scene);  // without a release in between
    EXPECT_EQ(Going(), (std::vector<int>{1, 2, 3}));
    Fire<MissionEarnCoinEventArgs>(engine::BigInt(3));
    EXPECT_EQ(Mission(2).progressValue, engine::BigInt(3));  // counted once
}

TEST_F(DataMissionTest, APromotionJumpWithoutAMachineSiteOpensTheBuildPanel) {
    auto jumpTo = [this](int id) {
        // Only these two lists are emptied before a jump. Retargeted panels and camera moves add
        // up over the whole test, which is why each is expected to hold a single entry.
        scene.opened.clear();
        scene.machinePanels.clear();
        Missions().JumpToMissionTarget(id);
    };
    jumpTo(6);
    EXPECT_EQ(scene.opened, (std::vector<std::pair<EnumUIForm, int>>{{EnumUIForm::UICarInfoForm, 0}}));
    scene.sites = {301, 101};
    jumpTo(6);
    EXPECT_EQ(scene.machinePanels, std::vector<int>{301});
    scene.openForms = {EnumUIForm::UIMachineForm};
    jumpTo(6);  // a promotion opens the panel even when one is open
    EXPECT_EQ(scene.machinePanels, std::vector<int>{301});
    // Mission 1 is no promotion, so with a machine form already open the jump points that form at
    // machine 101 instead of opening another.
    jumpTo(1);
    EXPECT_EQ(scene.retargeted, std::vector<int>{101});
    jumpTo(3);
    ASSERT_EQ(scene.cameraMoves.size(), 1u);
    EXPECT_EQ(scene.cameraMoves[0], (std::array<float, 2>{7, 28}));
    jumpTo(5);
    EXPECT_EQ(scene.opened, (std::vector<std::pair<EnumUIForm, int>>{{EnumUIForm::UIProductOrderForm, 0}}));
}

TEST_F(DataMissionTest, AnOpenMissionWhoseRowChangedKindStartsOverAsThatKind) {
    // A save from when missions 1 and 3 asked for coins: 1 is claimed, 3 has counted 7 coins.
    auto& all = Record().allMissions;
    for (int id : {1, 3}) {
        all[std::size_t(id - 1)]->missionType = 8;
        all[std::size_t(id - 1)]->progressValue = 7;
    }
    all[0]->isRewardReceived = true;
    Missions().UnSubscribeAllMissionEvent();
    Missions().InitAfterLoadDataPlayer(&scene);
    // The claimed record still takes over the row's kind; only its progress is left alone, even at
    // 7 with a target of 5.
    EXPECT_EQ(Mission(1).missionType, 1);
    EXPECT_EQ(Mission(1).progressValue, engine::BigInt(7));  // a claimed one keeps what it showed
    EXPECT_EQ(Mission(3).missionType, 4);
    EXPECT_EQ(Mission(3).targetId, 3);
    EXPECT_EQ(Mission(3).progressValue, engine::BigInt(0));  // not the coins it had counted
    Fire<MissionEarnCoinEventArgs>(engine::BigInt(9));
    EXPECT_EQ(Mission(3).progressValue, engine::BigInt(0));
    Fire<MissionProduceEventArgs>(3, 2);
    EXPECT_EQ(Mission(3).progressValue, engine::BigInt(2));
    EXPECT_EQ(Mission(2).progressValue, engine::BigInt(9));  // unchanged rows count on as before
}

TEST_F(DataMissionTest, AProduceMissionNamesItsGoodsState) {
    // The goods names are split at the bars and counted from 1, so state 3 is "Washed". It fills
    // {0} and the amount fills {1}; in a coin mission {0} is the amount.
    EXPECT_EQ(Missions().GetMissionDesc(3), "Make 4 Washed goods");
    EXPECT_EQ(Missions().GetMissionDesc(2), "Earn 10 coins");
}

TEST_F(DataMissionTest, TheHireManagerRepairCountsCardsAtTheTargetLevel) {
    Table("Mission", test::Row("", 1, 9, 2, 3, "1_2_1"));
    std::string types;
    for (int type = 1; type <= 19; ++type) types += test::Row("", type, "d", 0);
    Table("MissionType", types);
    Start();
    // Each card's level equals its id. The cards are added after Start and no event is fired, so
    // the count of 2 has to come from the cards themselves, with level 3 also meeting a target
    // level of 2.
    for (int id : {1, 2, 3}) Record().dicManagerCards.try_emplace(id, id).first->second.level = id;
    EXPECT_EQ(Going(), std::vector<int>{1});
    EXPECT_EQ(Mission(1).progressValue, engine::BigInt(2));  // cards 2 and 3
}
