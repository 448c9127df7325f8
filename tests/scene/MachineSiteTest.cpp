// Machine sites, models and effects as the level shows them on the game's tables and prefabs.

#include "StageWorld.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/world/SpriteRenderer.h"
#include "framework/events/CurrencyEvents.h"
#include "framework/events/SceneEvents.h"
#include "scene/EntityMachineArea.h"
#include "scene/EntityMachineEffects.h"
#include "scene/SceneTapTargets.h"

using namespace Varnok;

namespace {

// The helpers look sites up by machine id in the entered level, so each test calls Enter before
// using them. All but Site itself dereference what Site returns, so a test must know that the site
// exists before it asks about buttons or arrows.
struct MachineSiteTest : stage_world::StageWorld {
    // Gives null both for an id without an entry and for an entry whose entity is of another
    // class.
    EntityMachineArea* Site(int machineId) {
        auto it = level->dicMachinePointEntities.find(machineId);
        return it == level->dicMachinePointEntities.end() ? nullptr
                                                          : dynamic_cast<EntityMachineArea*>(it->second.Get());
    }
    bool InstallShown(int machineId) { return Site(machineId)->machine_Install->ActiveSelf(); }
    // True only with both arrows active, so a false result also covers a site that shows just one
    // of them.
    bool ArrowsShown(int machineId) {
        EntityMachineArea& site = *Site(machineId);
        return site.hd_shengji1->GetNode().ActiveSelf() && site.hd_shengji2->GetNode().ActiveSelf();
    }
    // Writes the purse directly, which tells nobody, so the coin event is fired by hand and a
    // tenth of a second is run for the sites to react before the caller checks them.
    void CoinsTo(std::int64_t coins) {
        player->userData().coin = engine::BigInt(coins);
        services.events.Fire(nullptr, PlayerCoinChangeEventArgs::Create());
        Run(0.1f);
    }
    /// The live entities of one logic class.
    template <class T>
    int Count() {
        int n = 0;
        // The cast also matches classes derived from T, and every entity the loader lists is
        // tried, whichever machine it belongs to.
        for (engine::EntityLogic* entity : level->entityLoader->GetAllEntities())
            n += dynamic_cast<T*>(entity) != nullptr;
        return n;
    }
    const MachineData& Row(int machineId) { return *services.data->Get<DataMachine>().GetMachineData(machineId); }
};

TEST(MachineControllerRules, EvolutionStagesModelKindsAndPileOrders) {
    DRMachine row;
    row.ProgressEvolve = {10, 20};
    MachineData data(row);
    // A threshold is the last level of its stage: 10 is still stage 1 and 11 is stage 2. Two
    // thresholds therefore make three stages, and 21 lands in the third.
    for (auto [level, stage] : {std::pair{1, 1}, {10, 1}, {11, 2}, {20, 2}, {21, 3}})
        EXPECT_EQ(MachineController::EvolutionStage(data, level), stage) << level;
    using E = EnumEntity;
    // Several ids share a model: 203 and 10201 both use the 201 family, and 10102 the 101 family,
    // with the stage as the last number. An offset of 10000 keeps the family, while 20101, 103 and
    // 501 have no model.
    for (auto [id, stage, kind] : {std::tuple{101, 1, E::Machine_101_1},
                                   {10102, 3, E::Machine_101_3},
                                   {203, 2, E::Machine_201_2},
                                   {10201, 1, E::Machine_201_1},
                                   {302, 3, E::Machine_301_3},
                                   {403, 1, E::Machine_401_1},
                                   {10403, 2, E::Machine_401_2},
                                   {103, 1, E::None},
                                   {501, 1, E::None},
                                   {20101, 1, E::None}})
        EXPECT_EQ(MachineController::ModelKind(id, stage), kind) << id;
    // The order goes by the single machine, not its family: 201, 202 and 203 give 140, 130 and
    // 120. The unlisted id 999 gives 120.
    for (auto [id, order] : {std::pair{101, 120},
                             {102, 130},
                             {201, 140},
                             {202, 130},
                             {203, 120},
                             {301, 140},
                             {10302, 130},
                             {403, 120},
                             {999, 120}})
        EXPECT_EQ(MachineController::PileSorting(id), order) << id;
    // In both names the last digit equals the hundreds digit of the id, 3 for 301 and 1 for 101.
    EXPECT_EQ(EntityMachineArea::SignSprite(301, 6), "Signage/sign1_3");
    EXPECT_EQ(EntityMachineArea::SignSprite(101, 4), "Signage/sign2_1");
    EXPECT_EQ(EntityMachineArea::SignSprite(501, 1), "");
}

TEST_F(MachineSiteTest, AFirstStageShowsTheBuiltScraperAndTheReachableSitesWithTheirButtonsAfterTheCoins) {
    Enter();
    ASSERT_TRUE(Model(101)) << "machine 101 is granted at entry";
    EXPECT_EQ(player->StageData()->dicMachine.Get(101)->level, 1);
    ASSERT_TRUE(Site(201));
    EXPECT_FALSE(Site(301)) << "the cutter waits for the washer at level 10";
    EXPECT_FALSE(InstallShown(201)) << "the tutorial's first machines keep the button hidden at show";
    EXPECT_FALSE(ArrowsShown(201));
    // The two signs exclude each other here: the unbuilt 201 shows sign2_2, the built 101 shows
    // sign2_1.
    EXPECT_TRUE(Site(201)->sign2_2->GetNode().ActiveSelf());
    EXPECT_FALSE(Site(201)->sign2_1->GetNode().ActiveSelf());
    EXPECT_TRUE(Site(101)->sign2_1->GetNode().ActiveSelf());
    // 2399 and 2400 stand on either side of the build cost, which shows that a purse equal to the
    // cost is enough.
    CoinsTo(2399);
    EXPECT_FALSE(InstallShown(201));
    CoinsTo(2400);
    EXPECT_TRUE(InstallShown(201)) << "the build cost is reached";
    EXPECT_FALSE(InstallShown(101)) << "built";
}

TEST_F(MachineSiteTest, ArrowsShowAnAffordableUpgradeAndNeverAtBothTopLevels) {
    Enter();
    MachineBaseData& scraper = *player->StageData()->dicMachine.Get(101);
    CoinsTo(0);
    EXPECT_FALSE(ArrowsShown(101));
    // The cast drops the fraction and the added coin lifts the purse above the cost: a cost of
    // 12.5 would give 13.
    CoinsTo(std::int64_t(scraper.revenueCost.f) + 1);
    EXPECT_TRUE(ArrowsShown(101));
    // Both levels go to the maxima of the machine's own row. The billion coins then rule out a
    // lack of money as the reason for hidden arrows.
    scraper.level = Row(101).Row().RevenueMaxLevel;
    scraper.subNowLevel = Row(101).Row().ProgressMaxLevel;
    CoinsTo(1'000'000'000);
    EXPECT_FALSE(ArrowsShown(101));
}

TEST_F(MachineSiteTest, ATapOpensTheMachineOnlyWhereItCanBeBuiltAndSwitchesAnOpenPanel) {
    Enter();
    std::vector<int> opened;
    // Replaces the level's panel callback with a recorder, so a tap shows up as the id of the row
    // handed over.
    level->MachineRefreshUI = [&](MachineData* row) { opened.push_back(row->Id()); };
    Site(201)->siteTap->OnPress();
    Site(201)->siteTap->OnRelease();
    EXPECT_EQ(opened, std::vector<int>{201});
    // A site whose prerequisite is missing takes no tap, even when shown.
    MachineController::CreateDiTan(102, *level);
    Run(0.2f);
    EXPECT_FALSE(Site(102)) << "102 needs the scraper at level 10";
    player->StageData()->dicMachine.Get(101)->level = 10;
    MachineController::CreateDiTan(102, *level);
    // Asked for twice before any frame runs, the site must still appear once; a second one would
    // make the count below 4.
    MachineController::CreateDiTan(102, *level);
    Run(0.3f);
    ASSERT_TRUE(Site(102));
    EXPECT_EQ(Count<EntityMachineArea>(), 3) << "101, 201 and one site of 102";
    // Takes the prerequisite away under a site that is already standing. The event makes the site
    // work out isGet again; the record alone does not announce its change.
    player->StageData()->dicMachine.Get(101)->level = 1;
    services.events.Fire(nullptr, UpdateIsGetEventArgs::Create());
    Run(0.1f);
    EXPECT_FALSE(Site(102)->isGet);
    Site(102)->siteTap->OnPress();
    Site(102)->siteTap->OnRelease();
    EXPECT_EQ(opened, std::vector<int>{201}) << "a locked site opens nothing";
}

TEST_F(MachineSiteTest, BuildingAMachineBurstsAndAnEvolutionReplacesTheModelAndPaysThePiggyBankOnce) {
    Enter();
    EXPECT_EQ(Count<EntityCreatMachine>(), 1) << "the scraper granted on the new stage appears with its burst";
    // Lets the entry burst finish, so that the single burst counted further down can only be the
    // washer's.
    Run(5);
    // The starting count is captured when the lambda is made, so each call gives the diamonds
    // gained since this point.
    auto piggy = [&, start = player->GetStorageDiamondCount()] { return player->GetStorageDiamondCount() - start; };
    StageData& stage = *player->StageData();
    // Builds the washer by hand: the record, an empty slot for its held good, then its progress
    // and revenue values. All of it is in place before the event that brings the model up.
    MachineBaseData& washer = stage.dicMachine.try_emplace(201, MachineBaseData(0, 201)).first->second;
    stage.dicMachineHaveFish.try_emplace(201, nullptr);
    MachineTool::UpdateMachineProgress(Row(201), washer);
    MachineTool::UpdateMachineRevenue(Row(201), washer);
    services.events.Fire(nullptr, CreatMachineTipEventArgs::Create(201));
    Run(0.3f);
    ASSERT_TRUE(Model(201));
    EXPECT_EQ(Count<EntityCreatMachine>(), 1) << "the appearance burst";
    EXPECT_EQ(piggy(), 0);
    Run(5);
    EXPECT_EQ(Count<EntityCreatMachine>(), 0) << "gone 3 seconds after its animation";

    std::vector<int> refreshed;
    level->MachineRefreshUI = [&](MachineData* row) { refreshed.push_back(row->Id()); };
    // Kept only to compare addresses; the old model is not dereferenced once it has been replaced.
    engine::EntityLogic* before = Model(201);
    int evolve = washer.ProgressEvolve;
    // The level has to lie past the first evolution threshold of the washer's row, or no new model
    // would come.
    washer.subNowLevel = 11;
    services.events.Fire(nullptr, UpdateMachineSpeedEventArgs::Create(201, true));
    Run(0.3f);
    EXPECT_NE(Model(201), before) << "the stage-2 model replaced the first";
    // A count of 2 shows that the old washer has left; with both washer models standing it would
    // be 3.
    EXPECT_EQ(Count<EntityMachine>(), 2) << "the scraper and the new washer";
    EXPECT_EQ(washer.ProgressEvolve, evolve + 1);
    EXPECT_EQ(refreshed, std::vector<int>{201});
    EXPECT_EQ(piggy(), 1) << "piggiy_bank_deposit_machinary, once";
}

TEST_F(MachineSiteTest, TheLevelUpEffectStandsOnTheMachineAndHidesAfterItsAnimation) {
    Enter();
    level->ShowEntity(EnumEntity::EntityMachineUp, "Varnok::EntityMachineUp", {},
                      EntityDataMachineUp::Create(level, 101, false));
    Run(0.2f);
    ASSERT_EQ(Count<EntityMachineUp>(), 1);
    EntityMachineUp* effect = nullptr;
    // The count above is exactly one, so the loop cannot pick the wrong effect.
    for (engine::EntityLogic* entity : level->entityLoader->GetAllEntities())
        if (auto* up = dynamic_cast<EntityMachineUp*>(entity)) effect = up;
    EXPECT_EQ(effect->GetNode().WorldPosition().x, Model(101)->GetNode().WorldPosition().x);
    // The two layers enclose the order 120 that PileSorting gives machine 101: the back lies below
    // it and the front one above.
    EXPECT_EQ(effect->back->order, 100);
    EXPECT_EQ(effect->front->order, 121);
    Run(5);
    EXPECT_EQ(Count<EntityMachineUp>(), 0);
}

}  // namespace
