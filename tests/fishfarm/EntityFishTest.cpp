// A pond cell on its real skeletons: growth by the wall clock on a level-time tick, the redraw of
// its pair of fish, and the end of a catch or a feed with its coins, goods and events.
#include "fishfarm/EntityFish.h"

#include "fishfarm/FishFarmWorld.h"
#include "framework/events/FishFarmEvents.h"
#include "framework/events/GuideEvents.h"
#include "framework/events/MissionEvents.h"
#include "player/PlayerTime.h"

using namespace Varnok;

namespace {

// The tests set a cell's record and the clock by hand, then call one step of the cell and read the
// record back. A slot's state is 0 when empty, 1 for a fry, 2 when half grown, 3 for an adult and
// 4 for a caught fish still waiting for room in the storage.
class EntityFishTest : public fishfarm_kit::FishFarmWorld {
protected:
    /// A cell of pond 1 whose slot 0 holds a fry of `fishId` born now and whose slot 1 is empty.
    EntityFish& FryCell(int fishId) {
        // The record is prepared before the cell is shown, so the cell starts out with the fry.
        // Clearing both slots first makes the new fish land in slot 0.
        FishEntityLocalData& record = CellRecord(1, 1, 0);
        record.RemoveFish(0);
        record.RemoveFish(1);
        record.AddFish(fishId, clock->seconds);
        return ShowCell(1, 1, 0);
    }
    /// The state of slot 0 after the clock moved `seconds` on and one growth step ran.
    int StateAfter(EntityFish& cell, std::int64_t seconds) {
        std::int64_t born = cell.Cell()->birth[0];
        // The state goes back to fry and the clock is set from the birth time, so cases do not
        // build on one another and the clock may move backwards between them.
        cell.Cell()->state[0] = 1;
        clock->seconds = born + seconds;
        cell.GrowHandle();
        return cell.Cell()->state[0];
    }
    std::size_t Goods(int storage) { return Stage().dicCommodity.at(storage).size(); }
    void FillStorage(int storage) {
        // The loop ends when the player reports no more room, so the storage must have a limit.
        while (player->GetIsCanCommdity(storage)) {
            auto good = std::make_unique<FishCommodityData>();
            // The id comes from the stage's own list of used ids, so the filler goods do not clash
            // with one another.
            good->id = UniqueIDManager::GetNextID(Stage().usedIDs);
            good->fishId = 1;
            good->state = FishCommodityState::Freeze;
            player->AddCommodity(1, storage, std::move(good));
        }
    }
    std::string Track(engine::SkeletonRenderer* skeleton, int track) {
        engine::TrackEntry* entry = skeleton->State().Current(track);
        // An empty track gives an empty string, so a missing animation fails the comparison
        // instead of reading through null.
        return entry ? entry->Name() : "";
    }
};

}  // namespace

TEST_F(EntityFishTest, AFishGrowsAfterHalfAndAfterAllOfItsGrowTimeStrictly) {
    EntityFish& cell = FryCell(9);  // grow time 60 s
    struct Case {
        // Both limits are strict: at exactly 30 of 60 s the fish is still a fry, and at exactly 60
        // it is not yet adult.
        std::int64_t seconds;
        int state;
    } plain[] = {{30, 1}, {31, 2}, {60, 2}, {61, 3}};
    for (const Case& c : plain) EXPECT_EQ(StateAfter(cell, c.seconds), c.state) << c.seconds;

    // A growth card of power 20 shortens both times by a fifth, the speed-up booster halves them again.
    ManagerCardInfo& card = player->userData().dicManagerCards[9001];
    SkillInfo skill;
    skill.skillId = 15;
    skill.skilltarget = -1;
    skill.skillPower = BIorF(20);
    card.skill.insert_or_assign(15, skill);
    // 60 s less 20% is 48, and half of that is 24; the changes come one second after each.
    Case skilled[] = {{24, 1}, {25, 2}, {48, 2}, {49, 3}};
    for (const Case& c : skilled) EXPECT_EQ(StateAfter(cell, c.seconds), c.state) << c.seconds;
    // The booster divides what the card has left: 48 / 2 = 24 for the whole time and 12 for the
    // first half.
    player->userData().speedUpValueByAdBooster = 2;
    Case faster[] = {{12, 1}, {13, 2}, {24, 2}, {25, 3}};
    for (const Case& c : faster) EXPECT_EQ(StateAfter(cell, c.seconds), c.state) << c.seconds;
}

TEST_F(EntityFishTest, AFryLeftAloneLongerThanItsGrowTimeBecomesAdultInOneStepOnTheLevelTick) {
    EntityFish& cell = FryCell(1);  // grow time 20 s
    clock->seconds += 3600;
    // The pause holds back the growth step, not the wall clock, so the hour away still counts once
    // the cell resumes.
    cell.Pause();
    Run(2);
    EXPECT_EQ(cell.Cell()->state[0], 1) << "no growth step while paused";
    cell.Resume();
    Run(0.1f);
    // The step goes from fry straight to adult, without a stop at half grown.
    EXPECT_EQ(cell.Cell()->state[0], 3);
    // The adult stamp is the moment the step ran, not birth plus 20 s. Catching cats compare these
    // stamps to choose a slot.
    EXPECT_EQ(cell.Cell()->adult[0], clock->seconds);
    EXPECT_EQ(Track(cell.fishSkeleton, 1), "fish_08");
}

TEST_F(EntityFishTest, TheRedrawShowsThePairOfSizesAndAJumpingAdultOnlyInAnOpenPond) {
    // The order of the pair matters: (2, 1) and (1, 2) are different pictures. A waiting fish,
    // state 4, in either slot gives no animation, so its neighbour is not drawn either.
    struct Case {
        int a, b;
        const char* animation;
    } pairs[] = {{1, 0, "fish_01"}, {1, 1, "fish_02"}, {2, 1, "fish_03"}, {3, 1, "fish_04"},
                 {0, 2, "fish_05"}, {2, 2, "fish_06"}, {2, 3, "fish_07"}, {3, 0, "fish_08"},
                 {3, 3, "fish_09"}, {0, 0, ""},        {4, 1, ""},        {3, 4, ""}};
    for (const Case& c : pairs) EXPECT_STREQ(EntityFish::PairAnimation(c.a, c.b), c.animation) << c.a << c.b;

    fishfarm_kit::Count adults;
    Listen(adults, FishAdultEventArgs::EventId());
    EntityFish& open = ShowCell(1, 2, 0);
    EntityFish& closed = ShowCell(2, 2, 0);  // pond 2 is not bought yet
    // Slot 0 already holds an adult, so adding a fry gives the pair (3, 1). Writing the record
    // draws nothing by itself; ChangeStatus does.
    open.Cell()->state[1] = 1;
    open.ChangeStatus();
    EXPECT_EQ(Track(open.fishSkeleton, 1), "fish_04");
    EXPECT_TRUE(open.fishJumpSkeleton->GetNode().ActiveSelf());
    EXPECT_EQ(Track(open.fishJumpSkeleton, 0), "swim_fish_1");
    EXPECT_FALSE(closed.fishJumpSkeleton->GetNode().ActiveSelf());
    services.events.Update();
    // Two cells shown with adults and one explicit redraw make the three.
    EXPECT_GE(adults.count, 3) << "every redraw that finds an adult wakes the catching cats";
}

TEST_F(EntityFishTest, EachFishOfACellWearsTheArtOfItsKind) {
    // Size and part come from the first name, the kind and any ending after the size from the
    // second: medium and tail from the clownfish, goldfish and gold from the other. A second name
    // without a size leaves the first unchanged.
    EXPECT_EQ(EntityFish::KindSprite("fish_clown_medium/tail", "fish_goldfish_small_gold/body"),
              "fish_goldfish_medium_gold/tail");
    EXPECT_EQ(EntityFish::KindSprite("fish_mackerel_adult/body", "fish_salmon_small/body"), "fish_salmon_adult/body");
    EXPECT_EQ(EntityFish::KindSprite("fish_clown_small/body", "no_size/body"), "fish_clown_small/body");

    // The cell's animations draw a mackerel in slot a and a clownfish in slot b whatever the kinds.
    EntityFish& cell = ShowCell(1, 1, 0);
    cell.Cell()->id[0] = 2;
    cell.Cell()->id[1] = 1;
    // State 2 asks for the medium art and state 3 for the adult art, so the two slots must differ
    // in size as well as in kind.
    cell.Cell()->state[0] = 2;
    cell.Cell()->state[1] = 3;
    cell.ChangeStatus();
    engine::Skeleton& skeleton = cell.fishSkeleton->GetSkeleton();
    // Applying the animation by hand poses the skeleton at once, so the attachments can be read
    // without running a frame.
    cell.fishSkeleton->State().Apply(skeleton);
    auto shown = [&](const char* slot) {
        const engine::Attachment* a = skeleton.Slots()[std::size_t(skeleton.Data().FindSlot(slot))].attachment;
        // A slot with nothing attached gives an empty name, which fails the comparison.
        return a ? a->sprite : std::string();
    };
    EXPECT_EQ(shown("body_a"), "fish_salmon_medium/body");
    EXPECT_EQ(shown("tail_a"), "fish_salmon_medium/tail");
    EXPECT_EQ(shown("body_b"), "fish_mackerel_adult/body");
}

TEST_F(EntityFishTest, ACatchIntoAFullStorageWaitsInTheCellAndTheGrowthStepDeliversItLater) {
    EntityFish& cell = ShowCell(1, 1, 0);
    cell.Cell()->state[1] = 1;  // a fry beside the adult
    // The storage is filled before the catch, so the good has nowhere to go and the fish stays in
    // its slot with state 4.
    FillStorage(1);
    engine::BigInt before = player->userData().coin;
    fishfarm_kit::Count harvests, checks;
    Listen(harvests, MissionHarvestEventArgs::EventId());
    Listen(checks, CheckFeedFishEventArgs::EventId());
    cell.OnCatchEnd(0);
    EXPECT_EQ(cell.Cell()->state[0], 4);
    EXPECT_EQ(cell.Cell()->id[0], 1);
    EXPECT_FALSE(cell.fishSkeleton->GetNode().ActiveSelf()) << "a waiting fish hides the cell's fish, the fry too";
    EXPECT_GT(player->userData().coin, before) << "the coins are paid at once";
    services.events.Update();
    EXPECT_EQ(harvests.count, 1);
    // No slot has been freed yet, so the feeding cats are not called.
    EXPECT_EQ(checks.count, 0);

    std::size_t stocked = Goods(1);
    cell.GrowHandle();
    EXPECT_EQ(Goods(1), stocked) << "still no room";
    // One good leaves, which makes room for exactly one.
    auto taken = player->RemoveCommodity(1, FishCommodityState::None, 1);
    cell.GrowHandle();
    // The count is back where it was: one good out and the waiting fish in. The last good in the
    // list is the new one.
    EXPECT_EQ(Goods(1), stocked);
    EXPECT_EQ(cell.Cell()->id[0], 0);
    EXPECT_EQ(Stage().dicCommodity.at(1).back()->fishId, 1);
    services.events.Update();
    // The delivery frees the slot, and that is what asks for a new feed.
    EXPECT_EQ(checks.count, 1);
}

TEST_F(EntityFishTest, ACatchPaysTheLevelIncomeTimesTheKindsMultipleAndStocksAFrozenGood) {
    EntityFish& cell = ShowCell(1, 1, 0);
    engine::BigInt before = player->userData().coin;
    cell.OnCatchEnd(0);
    const auto* levels = FishFarm::Table<DataFishcatUpgrade>();
    const auto* kind = FishFarm::Table<DataFish>()->GetFishData(1);
    engine::BigInt income = *engine::BigInt::Parse(levels->GetFishcatUpgradeData(1)->FishIncome());
    // The kind's multiple is a percentage: an income of 50 and a multiple of 150 pay 75.
    EXPECT_EQ(player->userData().coin - before, income * kind->FishRevenueMultiple() / 100);
    ASSERT_EQ(Goods(1), 1u);
    EXPECT_EQ(Stage().dicCommodity.at(1)[0]->state, FishCommodityState::Freeze);
    EXPECT_EQ(cell.Cell()->id[0], 0);
    EXPECT_EQ(cell.Cell()->state[0], 0);

    // The campaign's double buff doubles it.
    player->userData().userAdCampaignBuffEndTicks.insert_or_assign(
        player->userData().modeType, PlayerTime::NowTicks() + PlayerTime::kTicksPerMinute);
    before = player->userData().coin;
    // Slot 0 was emptied above, so the second catch takes the fish in slot 1. In the example it
    // pays 75 * 2 = 150.
    cell.OnCatchEnd(1);
    EXPECT_EQ(player->userData().coin - before, income * kind->FishRevenueMultiple() / 100 * 2);
    EXPECT_EQ(player->GetStarPassMissionLocationData(2)->exp, 2);  // each catch feeds the catch-fish pass mission
}

TEST_F(EntityFishTest, AFeedOnAFullCellAddsNoFishButStillPaysAndCounts) {
    EntityFish& full = ShowCell(1, 1, 0);
    EntityFish& empty = ShowCell(1, 1, 1);
    empty.Cell()->RemoveFish(0);
    empty.Cell()->RemoveFish(1);
    // Kind 3 differs from the fish already in the full cell, so a wrongly added fish would show in
    // its id.
    player->FishpondSelectFish(1, 3);
    EntityCatFisher& cat = ShowFeeder(CellPoint(map->GetMinGridPosition(1)));
    fishfarm_kit::Count sows;
    Listen(sows, MissionSowEventArgs::EventId());
    engine::BigInt before = player->userData().coin;
    full.OnFeed(cat);
    // The same cat is entered twice on purpose: if FeedEnd dropped a single entry, the cell would
    // still count as being fed.
    full.OnFeed(cat);
    EXPECT_TRUE(full.isBeFeed);
    full.FeedEnd(cat);
    EXPECT_FALSE(full.isBeFeed) << "every entry of the cat goes";
    EXPECT_TRUE(full.feeCat.empty());
    EXPECT_EQ(full.Cell()->id[0], 1);
    EXPECT_GT(player->userData().coin, before);
    empty.OnFeed(cat);
    empty.FeedEnd(cat);
    EXPECT_EQ(empty.Cell()->id[0], 3) << "the pond's stocked kind";
    EXPECT_EQ(empty.Cell()->state[0], 1);
    EXPECT_EQ(empty.Cell()->birth[0], clock->seconds);
    // One feed adds one fish; the second slot stays free for a later feed.
    EXPECT_EQ(empty.Cell()->id[1], 0);
    services.events.Update();
    // The feed on the full cell counts as a sowing as well, although it added nothing.
    EXPECT_EQ(sows.count, 2);
}

TEST_F(EntityFishTest, TheTwentiethDeliveryBeforeTheCatchTutorialEndsTriggersItUntilItIsDone) {
    EntityFish& cell = ShowCell(1, 1, 0);
    fishfarm_kit::Count triggers;
    Listen(triggers, TriggerGuideEventArgs::EventId());
    // From 18, the first delivery makes 19 and stays silent; the next two make 20 and 21 and both
    // trigger.
    player->userData().catchFishNum = 18;
    cell.PutToWarehouse(0);
    services.events.Update();
    EXPECT_EQ(triggers.count, 0);
    cell.PutToWarehouse(0);
    cell.PutToWarehouse(0);
    services.events.Update();
    EXPECT_EQ(triggers.count, 2) << "the twentieth and again the twenty-first";
    player->AddGuideGroupFinish(201);
    cell.PutToWarehouse(0);
    // Once the tutorial group is finished the counter stands still, so the fourth delivery leaves
    // it at 21.
    EXPECT_EQ(player->userData().catchFishNum, 21);
}
