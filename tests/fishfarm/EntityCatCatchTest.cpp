// A catching cat on its real dive clips: the search order of ponds and cells, the slot it takes,
// a whole round of catching, the catch timer's end and the way back to a sleeping spot.
#include "fishfarm/EntityCatCatch.h"

#include <cmath>

#include "fishfarm/FishFarmWorld.h"
#include "scene/LevelManager.h"

using namespace Varnok;

namespace {

// The tests show ponds and a cat, then either call one of the cat's methods directly and read its
// fields, or let RunUntil drive its state machine. Every pond in the stage data starts open here,
// so a test that needs a closed one has to shut it itself.
class EntityCatCatchTest : public fishfarm_kit::FishFarmWorld {
protected:
    void SetUp() override {
        // The base set-up comes first, since the loop below needs the stage data in place.
        FishFarmWorld::SetUp();
        for (auto& [id, pond] : Stage().dicFishpond) pond.isOpend = true;
    }
    /// Empties every cell of a pond.
    void Empty(int pond) {
        // at() throws for a pond without an entry, so a wrong id fails the test instead of quietly
        // adding an empty pond.
        for (auto& [group, cells] : Stage().fishpondFishes.at(pond))
            for (auto& cell : cells) {
                cell->RemoveFish(0);
                cell->RemoveFish(1);
            }
    }
    engine::Vec3 PondCorner(int pond) { return CellPoint(map->GetMinGridPosition(pond)); }
    template <class S>
    bool In(EntityCatCatch& cat) {
        // The cast also accepts a state derived from S, and a machine with no current state gives
        // false.
        return dynamic_cast<S*>(cat.Machine()->CurrentState()) != nullptr;
    }
    /// Runs until the cat is in state S, at most `seconds`; false when it never got there.
    template <class S>
    bool RunUntil(EntityCatCatch& cat, float seconds) {
        // The state is tested before each step of 1/30 s, so a cat already in S uses up no time. A
        // state entered and left inside one step goes unseen.
        for (float t = 0; t < seconds; t += 1.0f / 30) {
            if (In<S>(cat)) return true;
            Run(1.0f / 30);
        }
        return In<S>(cat);
    }
};

}  // namespace

TEST_F(EntityCatCatchTest, TheSearchGoesOutwardFromTheCatsPondAndTakesTheNearestFreeCell) {
    for (int pond = 1; pond <= 5; ++pond) ShowPond(pond);
    // The cat's own pond 3 and its neighbour 2 hold no adult in any case below, so the search has
    // to pass them. With 1, 4 and 5 full it takes 4, one pond away; with 1 and 5 full, both two
    // away, the lower id wins.
    for (int pond : {2, 3}) Empty(pond);
    EntityCatCatch& cat = ShowCatcher(PondCorner(3));
    ASSERT_EQ(cat.fishpondId, 3);
    struct Case {
        std::vector<int> full;
        int chosen;
    } cases[] = {{{1, 4, 5}, 4}, {{1, 5}, 1}, {{5}, 5}, {{}, 0}};
    for (const Case& c : cases) {
        for (auto& [pond, groups] : level->entityFishes)
            for (auto& [group, cells] : groups)
                for (auto& ref : cells) {
                    auto* cell = dynamic_cast<EntityFish*>(ref.Get());
                    bool full = std::find(c.full.begin(), c.full.end(), pond) != c.full.end();
                    // The previous case left its chosen cell claimed. Without this reset that cell
                    // would be skipped and the nearest-cell check below would compare against the
                    // wrong set.
                    cell->isCatch = false;
                    // A full cell gets one adult in slot 0 and nothing in slot 1, which is enough
                    // for the search to pick it.
                    cell->Cell()->state = {full ? 3 : 0, 0};
                    cell->Cell()->id = {full ? 1 : 0, 0};
                }
        bool found = cat.CheckFish();
        EXPECT_EQ(found, c.chosen != 0);
        // 0 stands for no pond found, as in the last case, where no cell holds a fish.
        EXPECT_EQ(found ? cat.FishTarget->FishpondId() : 0, c.chosen);
        EXPECT_EQ(cat.isHasFish, found);
        if (found) {
            EXPECT_TRUE(cat.FishTarget->isCatch) << "the cell is claimed";
            // The nearest cell of that pond: no unclaimed adult lies nearer.
            float best = 1e9f;
            engine::Vec3 at = cat.GetNode().WorldPosition();
            for (auto& [group, cells] : level->entityFishes[c.chosen])
                for (auto& ref : cells) {
                    engine::Vec3 d = dynamic_cast<EntityFish*>(ref.Get())->GetFishPosition() - at;
                    // Distance is measured in x and y; depth is left out. Comparing distances
                    // rather than cells lets two equally near cells both pass.
                    best = std::min(best, std::sqrt(d.x * d.x + d.y * d.y));
                }
            engine::Vec3 d = cat.FishTarget->GetFishPosition() - at;
            EXPECT_FLOAT_EQ(std::sqrt(d.x * d.x + d.y * d.y), best);
        }
    }
}

TEST_F(EntityCatCatchTest, ClosedPondsFullStoragesAndClaimedCellsAreSkipped) {
    ShowPond(1);
    ShowPond(2);
    EntityCatCatch& cat = ShowCatcher(PondCorner(1));
    // With pond 2 shut, pond 1 is the one shown pond left to search, so each refusal below comes
    // from pond 1.
    Stage().dicFishpond.Get(2)->isOpend = false;
    player->userData().dicCommodityNum[1] = 0;  // pond 1's storage has no room
    EXPECT_FALSE(cat.CheckFish());
    player->userData().dicCommodityNum.erase(1);  // nor has a storage whose capacity is not known yet
    EXPECT_FALSE(cat.CheckFish());
    // Room is back, so the claims made next are what turns the search down.
    player->userData().dicCommodityNum[1] = 20;
    for (auto& [group, cells] : level->entityFishes[1])
        for (auto& ref : cells) dynamic_cast<EntityFish*>(ref.Get())->OnCatch();
    EXPECT_FALSE(cat.CheckFish());
}

TEST_F(EntityCatCatchTest, TheEarlierAdultOfACellIsCaughtFirstAndEqualStampsTakeSlotZero) {
    EntityFish& cell = ShowCell(1, 1, 0);
    EntityCatCatch& cat = ShowCatcher(PondCorner(1));
    // The target is set by hand because the slot choice works on the current target; no search
    // runs in this test.
    cat.FishTarget = &cell;
    struct Case {
        std::array<int, 2> state;
        std::array<std::int64_t, 2> adult;
        int slot;
    } cases[] = {{{3, 3}, {120, 100}, 1}, {{3, 3}, {100, 100}, 0}, {{3, 3}, {100, 120}, 0},
                 {{1, 3}, {0, 50}, 1},    {{3, 2}, {50, 0}, 0},    {{2, 1}, {0, 0}, -1}};
    for (const Case& c : cases) {
        cell.Cell()->state = c.state;
        cell.Cell()->adult = c.adult;
        EXPECT_EQ(cat.CatchFishHandle(), c.slot != -1);
        EXPECT_EQ(cat.catchFishIndex, c.slot);
    }
}

TEST_F(EntityCatCatchTest, ACatDivesToACellCatchesBothAdultsThenGoesBackToASpotAndSleeps) {
    ShowPond(1);
    Empty(1);
    EntityFish& cell = *dynamic_cast<EntityFish*>(level->entityFishes[1][3][1].Get());
    cell.Cell()->id = {1, 1};
    cell.Cell()->state = {3, 3};
    // The stamps run against the slot order, 100 in slot 1 and 200 in slot 0, so taking slot 0
    // first out of habit would show.
    cell.Cell()->adult = {200, 100};
    EntityCatCatch& cat = ShowCatcher(PondCorner(1), 2);
    engine::BigInt before = player->userData().coin;

    ASSERT_TRUE(RunUntil<CatCatchWorkState>(cat, 5));
    EXPECT_EQ(cat.FishTarget.Get(), &cell);
    engine::Vec3 d = cat.GetNode().WorldPosition() - cell.GetFishPosition();
    // The limit is on the squared distance: 1e-6 means within 0.001 units.
    EXPECT_LT(d.x * d.x + d.y * d.y, 1e-6f) << "it surfaced at the cell";
    EXPECT_TRUE(Stage().fishingCatPosition.Get(2)) << "the new place is saved";
    EXPECT_EQ(cat.catchFishIndex, 1) << "slot 1 became adult first";

    // The long limit covers two catches in a row, as the cat stays at the cell until both slots
    // are empty.
    ASSERT_TRUE(RunUntil<CatCatchBackState>(cat, 40));
    EXPECT_EQ(cell.Cell()->id, (std::array<int, 2>{0, 0})) << "both adults caught without leaving the cell";
    EXPECT_FALSE(cell.isCatch);
    EXPECT_EQ(Stage().dicCommodity.at(1).size(), 2u);
    EXPECT_GT(player->userData().coin, before);

    ASSERT_TRUE(RunUntil<CatCatchIdleState>(cat, 5));
    GridCell min = map->GetMinGridPosition(1);
    d = cat.GetNode().WorldPosition() - CellPoint({min.x + 8, min.y});
    EXPECT_LT(d.x * d.x + d.y * d.y, 1e-6f) << "spot 0 of pond 1";
    // A spot stores the index of the cat that holds it, here the 2 given to ShowCatcher.
    EXPECT_EQ(*Stage().fishpondSleepPos.at(1).Get(0), 2);
    EXPECT_TRUE(RunUntil<CatCatchSleepState>(cat, 3.2f));

    // A good leaving a storage wakes the search; a new adult sends the cat out and frees its spot.
    cell.Cell()->id[0] = 1;
    // The record is written directly, with no redraw of the cell to announce the adult; the good
    // removed next is what makes the cat look again.
    cell.Cell()->state[0] = 3;
    auto taken = player->RemoveCommodity(1, FishCommodityState::None, 1);
    ASSERT_TRUE(RunUntil<CatCatchMoveState>(cat, 1));
    // A freed spot keeps its entry with the value 0 rather than being erased, so 0 means free.
    EXPECT_EQ(*Stage().fishpondSleepPos.at(1).Get(0), 0);
}

TEST_F(EntityCatCatchTest, ACatchTimerThatLandsOnExactlyZeroEndsTheDive) {
    ShowPond(1);
    EntityCatCatch& cat = ShowCatcher(PondCorner(1));
    ASSERT_TRUE(RunUntil<CatCatchWorkState>(cat, 5));
    auto* work = cat.Machine()->GetState<CatCatchWorkState>();
    // GetState hands back the machine's own state object, so these writes change the running dive.
    // The flag is cleared too, so that the next step has to set it.
    work->catchTime = 0;
    work->divingEnd = false;
    Run(1.0f / 30);
    EXPECT_TRUE(work->divingEnd);
}

TEST_F(EntityCatCatchTest, TheCatchTimerCountsLevelTimeTimesTheSpeedMultiplier) {
    ShowPond(1);
    // The multiplier is in place before the cat appears, so the whole dive runs at double speed.
    player->userData().speedUpValueByAdBooster = 2;
    EntityCatCatch& cat = ShowCatcher(PondCorner(1));
    ASSERT_TRUE(RunUntil<CatCatchWorkState>(cat, 5));
    auto* work = cat.Machine()->GetState<CatCatchWorkState>();
    const auto* row = FishFarm::Table<DataFishcatUpgrade>()->GetFishcatUpgradeData(1);
    // The table gives milliseconds; the timer counts seconds.
    float full = float(row->FishTime()) / 1000;
    // The timer starts at the unscaled time. The tolerance covers a step already counted: 1/30 s
    // at double speed takes off about 0.07.
    EXPECT_NEAR(work->catchTime, full, 0.1f);
    // For a full time of 10 s this runs 4.9 s and uses up 9.8 s of the timer, so the cat is still
    // diving. The 0.2 s after it use up another 0.4 and pass zero.
    Run(full / 2 - 0.1f);
    EXPECT_FALSE(work->divingEnd);
    Run(0.2f);
    EXPECT_TRUE(work->divingEnd);
}

TEST(EntityCatCatchSpots, SleepingCatsKeepClearOfOneAnotherInsideTheirPond) {
    // Pond 1 of every stage spans cells (3, 43) to (11, 61); a sleeping cat in its ring is
    // about 1.9 world units wide, so two spots closer than 2.2 units show the cats overlapping.
    const GridCell min{3, 43}, max{11, 61};
    EXPECT_EQ(EntityCatCatch::SleepingSpotCell(min, 0), (GridCell{11, 43}));
    // One cell along an axis is (1, 0.5) in world units, about 1.12 long. Two cells along one axis
    // give 2.24 and pass the 2.2 limit, while diagonal neighbours lie 1 or 2 apart and fail.
    auto world = [](GridCell c) { return engine::Vec2{float(c.x - c.y), 0.5f * float(c.x + c.y)}; };
    for (int a = 0; a < 18; ++a) {
        GridCell cell = EntityCatCatch::SleepingSpotCell(min, a);
        EXPECT_TRUE(cell.x >= min.x && cell.x <= max.x && cell.y >= min.y && cell.y <= max.y) << "spot " << a;
        // Comparing with the earlier spots alone covers each pair once.
        for (int b = 0; b < a; ++b) {
            engine::Vec2 d = world(cell) - world(EntityCatCatch::SleepingSpotCell(min, b));
            EXPECT_GE(std::sqrt(d.x * d.x + d.y * d.y), 2.2f) << "spots " << b << " and " << a;
        }
    }
}

TEST_F(EntityCatCatchTest, ACatWithAllSpotsTakenStaysAtItsLastFish) {
    ShowPond(1);
    Empty(1);
    EntityFish& cell = *dynamic_cast<EntityFish*>(level->entityFishes[1][2][0].Get());
    cell.Cell()->id = {1, 0};
    cell.Cell()->state = {3, 0};
    auto& spots = Stage().fishpondSleepPos[1];
    // The stored values 100 to 117 differ from this cat's index 19, so a spot it took over would
    // show in the last check.
    for (int k = 0; k < 18; ++k) spots.insert_or_assign(k, 100 + k);
    EntityCatCatch& cat = ShowCatcher(PondCorner(1), 19);
    ASSERT_TRUE(RunUntil<CatCatchBackState>(cat, 20));
    ASSERT_TRUE(RunUntil<CatCatchIdleState>(cat, 5));
    // With no spot free the return trip leaves the cat where it surfaced, yet it still reaches the
    // idle state.
    engine::Vec3 d = cat.GetNode().WorldPosition() - cell.GetFishPosition();
    EXPECT_LT(d.x * d.x + d.y * d.y, 1e-6f);
    for (int k = 0; k < 18; ++k) EXPECT_EQ(*spots.Get(k), 100 + k);
}
