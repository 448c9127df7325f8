// A feeding cat on its real clips: the lane paths to a job cell in its pond and in the ponds
// beside it, patrols, the feed time and a whole walk that ends in a new fry.
#include "fishfarm/EntityCatFisher.h"

#include "fishfarm/FishFarmWorld.h"
#include "framework/events/FishFarmEvents.h"

using namespace Varnok;

namespace {

// Job cells are built on records and nodes the fixture owns, so a job can sit at any place in a
// pond. Tests give places relative to the pond's lowest cell, and the helpers turn them into grid
// cells and back.
class EntityCatFisherTest : public fishfarm_kit::FishFarmWorld {
protected:
    /// A cell of `pond` at a pond-relative place, over a record of the test's own.
    EntityFish& JobCell(int pond, GridCell relative) {
        // Each record has its own allocation because its address is handed to the entity; growing
        // the vector moves the pointers, not the records.
        records.push_back(std::make_unique<FishEntityLocalData>());
        FishEntityLocalData& record = *records.back();
        // The record takes the pond-relative place, while the entity data below takes the absolute
        // grid cell.
        record.pos.x = relative.x;
        record.pos.y = relative.y;
        GridCell min = map->GetMinGridPosition(pond);
        GridCell at{min.x + relative.x, min.y + relative.y};
        nodesForCells.push_back(std::make_unique<engine::Node>("job"));
        engine::Node& node = *nodesForCells.back();
        node.SetPosition(CellPoint(at));
        auto& cell = node.Add<EntityFish>();
        cell.OnInit({});
        cell.OnShow(ShowRecord(EneityDataFish::Create(&record, pond, {at.x, at.y}, CellPoint(at), map, level)));
        return cell;
    }
    // The index is the key under which the cat's saved place is found later, so two cats in one
    // test need different ones.
    EntityCatFisher& FeederAt(int pond, GridCell relative, int index = 1) {
        GridCell min = map->GetMinGridPosition(pond);
        return ShowFeeder(CellPoint({min.x + relative.x, min.y + relative.y}), index);
    }
    std::vector<GridCell> Relative(const EntityCatFisher& cat, int pond) {
        GridCell min = map->GetMinGridPosition(pond);
        std::vector<GridCell> path;
        // Cells of another pond come out relative to the one asked for; the walk cell's third
        // value is dropped.
        for (const WalkCell& c : cat.movePath) path.push_back({c.x - min.x, c.y - min.y});
        return path;
    }
    template <class S>
    bool RunUntil(EntityCatFisher& cat, float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 30) {
            if (dynamic_cast<S*>(cat.Machine()->CurrentState())) return true;
            Run(1.0f / 30);
        }
        return dynamic_cast<S*>(cat.Machine()->CurrentState()) != nullptr;
    }

    // Members are destroyed in reverse order, so the nodes with their cells go before the records
    // those cells point to. Swapping the two declarations would break that.
    std::vector<std::unique_ptr<FishEntityLocalData>> records;
    std::vector<std::unique_ptr<engine::Node>> nodesForCells;
};

using Path = std::vector<GridCell>;

}  // namespace

TEST_F(EntityCatFisherTest, AWorkPathRunsLeftOnTheRowAboveAndRightOnTheCellRow) {
    GridCell max = map->GetMaxGridPosition(1), min = map->GetMinGridPosition(1);
    // The edges are pond-relative too: the lowest column is 0 and the highest is the pond's width
    // less one.
    int right = max.x - min.x, left = 0;
    struct Case {
        // Relative rows 4, 7, 10 and 13 are cell rows and the row above each is the leftward lane.
        // From column 5, a job at (2, 7) lies left, so the path uses row 8; one at (7, 7) lies
        // right and uses row 7. In the cat's own column the nearer row is expected: 8 when coming
        // down to row 7, 13 when going up to row 13.
        int pond;
        GridCell job;
        Path path;
    } cases[] = {
        {1, {2, 7}, {{5, 8}, {2, 8}}}, {1, {7, 7}, {{5, 7}, {7, 7}}},       {1, {5, 7}, {{5, 8}}},
        {1, {5, 13}, {{5, 13}}},       {2, {1, 4}, {{5, 10}, {right, 10}}},  // row 10 is a cell row: the cat starts on
                                                                             // its own cell
    };
    for (const Case& c : cases) {
        EntityCatFisher& cat = FeederAt(1, {5, 10});
        cat.OnFeed(JobCell(c.pond, c.job));
        // The path is ready as soon as OnFeed returns; no step of the state machine is needed. For
        // a job in another pond it ends at the edge of the cat's present pond.
        EXPECT_EQ(Relative(cat, 1), c.path) << c.job.x << "," << c.job.y;
        EXPECT_FALSE(cat.isPatrol);
        EXPECT_TRUE(cat.changePath);
    }
    // From pond 2 to a job in pond 1: up one row to the leftward lane, then to the pond's left edge.
    EntityCatFisher& cat = FeederAt(2, {5, 10});
    ASSERT_EQ(cat.fishpondId, 2);
    cat.OnFeed(JobCell(1, {2, 4}));
    EXPECT_EQ(Relative(cat, 2), (Path{{5, 11}, {left, 11}}));
}

TEST_F(EntityCatFisherTest, AJobInTheNextPondIsReachedByAJumpToItsCorner) {
    EntityCatFisher& cat = FeederAt(1, {5, 10});
    EntityFish& job = JobCell(2, {4, 7});
    cat.OnFeed(job);
    ASSERT_TRUE(RunUntil<CatFisherWorkState>(cat, 45));
    EXPECT_EQ(cat.fishpondId, 2);
    GridCell min = map->GetMinGridPosition(2);
    // The job lies right of the corner where the cat lands, so it walks on the cell row and stops
    // on the job cell itself.
    EXPECT_EQ(cat.CurCell, (WalkCell{min.x + 4, min.y + 7, 0})) << "at the cell from the right-hand lane";
    EXPECT_TRUE(cat.isFeeding);
    EXPECT_TRUE(Stage().feedCatPosition.Get(1)) << "the walk saves its place";
}

TEST_F(EntityCatFisherTest, APatrolDrawsAFarCellOnItsLaneWithinSixCells) {
    GridCell min = map->GetMinGridPosition(1), max = map->GetMaxGridPosition(1);
    EntityCatFisher& cat = FeederAt(1, {1, 4});
    // The target is drawn at random, so one draw would prove little; fifty make a wrong range or
    // lane likely to show.
    for (int run = 0; run < 50; ++run) {
        // The cat goes back to column 1 before each draw, so the allowed columns stay 0 to 6.
        cat.CurCell = {min.x + 1, min.y + 4, 0};
        cat.checkPatrolTarget();
        int x = cat.targetPos.x - min.x;
        EXPECT_GE(x, 0);
        EXPECT_LT(x, 7);
        ASSERT_FALSE(cat.movePath.empty());
        EXPECT_EQ(cat.movePath.back(), cat.targetPos);
        // Rightward walks keep to the cell row (offset 1), leftward ones to the row above (offset 2).
        int offset = (cat.targetPos.y - min.y) % 3;
        // A target in the cat's own column counts as rightward; from column 1 just column 0 is to
        // the left.
        EXPECT_EQ(offset, x >= 1 ? 1 : 2);
        EXPECT_TRUE(cat.isPatrol);
    }
    (void)max;
}

TEST_F(EntityCatFisherTest, AFeedLastsTheConfiguredTimeThenTheCellGetsAFryAndTheAssignmentRuns) {
    EntityFish& job = JobCell(1, {4, 7});
    // The number of feeding cats sets the idle time checked at the end.
    Stage().feedCatAmount = 3;
    EntityCatFisher& cat = FeederAt(1, {4, 10});
    fishfarm_kit::Count checks;
    Listen(checks, CheckFeedFishEventArgs::EventId());
    cat.OnFeed(job);
    // Both sides have to be told: the cat plans its path to the cell, and the cell notes which cat
    // is coming.
    job.OnFeed(cat);
    ASSERT_TRUE(RunUntil<CatFisherWorkState>(cat, 20));
    std::int64_t began = cat.Machine()->GetState<CatFisherWorkState>()->workTime;
    // The feed is timed by the wall clock from the stamp taken when work began. The end is strict:
    // exactly 4 s is still too early, and in whole seconds 5 is the first that ends it.
    clock->seconds = began + 4;
    Run(0.2f);
    EXPECT_EQ(job.Cell()->id[0], 0) << "4 s of \"fish_farm_start_time\" 4000 are not over yet";
    clock->seconds = began + 5;
    Run(0.1f);
    EXPECT_EQ(job.Cell()->id[0], 1);
    EXPECT_EQ(job.Cell()->state[0], 1);
    EXPECT_TRUE(cat.isPatrol);
    EXPECT_FALSE(cat.isFeeding);
    EXPECT_EQ(cat.feedEntityFish.Get(), nullptr);
    EXPECT_GE(checks.count, 1);
    ASSERT_TRUE(dynamic_cast<CatFisherIdleState*>(cat.Machine()->CurrentState()));
    // The tolerance allows for steps of the last run that the idle timer has already counted.
    EXPECT_NEAR(cat.Machine()->GetState<CatFisherIdleState>()->idleTime, 5, 0.1f) << "3 cats idle 5 s";
}

TEST_F(EntityCatFisherTest, ASecondCatReachingTheSameSpotFeedsFromTheOtherLane) {
    EntityFish& job = JobCell(1, {6, 7});
    EntityCatFisher& first = FeederAt(1, {2, 7}, 1);
    first.OnFeed(job);
    job.OnFeed(first);
    ASSERT_TRUE(RunUntil<CatFisherWorkState>(first, 30));
    // Both cats start left of the job on row 7, so both would stop at (6, 7). The first is already
    // working there, which moves the second to (6, 8).
    EntityCatFisher& second = FeederAt(1, {3, 7}, 2);
    second.OnFeed(job);
    job.OnFeed(second);
    ASSERT_TRUE(RunUntil<CatFisherWorkState>(second, 30));
    EXPECT_EQ(first.CurCell.y - map->GetMinGridPosition(1).y, 7);
    EXPECT_EQ(second.CurCell.y - map->GetMinGridPosition(1).y, 8) << "the lane above the cell row";
    EXPECT_EQ(second.CurCell.x, first.CurCell.x);
}
