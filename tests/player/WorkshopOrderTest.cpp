// A workshop order's life on the player module: board, accept, timed steps, skips, restart, claim,
// stop, refresh by ad with its cool-down, and the VIP deadlines. Figures are worked out by hand
// from the tables of the workshop world.

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "player/WorkshopFixture.h"

using namespace Varnok;

namespace {

class WorkshopOrderTest : public test::WorkshopWorld {
protected:
    void StartOpenWorkshop() {
        Start();
        OpenWorkshopPlayer();
        EnterLevel();
    }
    const std::vector<std::unique_ptr<WorkshopOrder>>& Board() { return Player().GetNoticeBoardWorkshopOrders(); }
    WorkshopOrder& AcceptFirst() {
        auto& order = *Board().front();
        Player().AcceptWorkshopOrder(order);
        return *Player().GetGoingWorkshopOrder();
    }
    std::vector<const WorkshopOrder*> BoardEntries() {
        std::vector<const WorkshopOrder*> entries;
        for (const auto& order : Board()) entries.push_back(order.get());
        return entries;
    }
    std::vector<int> Stock() { return {User().workshopSandingFish, User().nail, User().paint}; }
};

using Counts = engine::OrderedMap<int, int>;

}  // namespace

TEST_F(WorkshopOrderTest, AFreshBoardHoldsThreeOrdersFromDifferentPublishers) {
    StartOpenWorkshop();
    EXPECT_EQ(scene.shows, 1);
    EXPECT_FALSE(scene.bubble);
    ClearFired();
    const auto& board = Board();
    ASSERT_EQ(board.size(), 3u);
    EXPECT_EQ(Fired<WorkshopOrderCreateEventArgs>(), 1);
    std::vector<int> publishers;
    for (const auto& order : board) {
        EXPECT_EQ(order->workshopOrderState, WorkshopOrderState::NoticeBoard);
        EXPECT_EQ(order->configWorkshopOrderId, 1);  // the only unlocked blueprint
        EXPECT_EQ(order->revenueMinute, 10);         // 10 x 100 hundredths
        EXPECT_FALSE(order->isVip);
        EXPECT_EQ(order->extraRewardExist, (engine::OrderedMap<int, bool>{{0, true}, {1, false}}));
        publishers.push_back(order->publisherId);
    }
    // The first seven draws empty the bag of publishers 2 to 8, so they are all different.
    Player().CreateNoticeBoardWorkshopOrders();
    for (const auto& order : Board()) publishers.push_back(order->publisherId);
    publishers.push_back(Player().CreateWorkshopOrder()->publisherId);
    std::sort(publishers.begin(), publishers.end());
    EXPECT_EQ(publishers, (std::vector<int>{2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(Board().size(), 3u);  // reading again creates nothing
    EXPECT_EQ(Fired<WorkshopOrderCreateEventArgs>(), 1);
}

TEST_F(WorkshopOrderTest, ADiamondSkipTappedAsTheStepEndsCostsNothingAndEndsTheStep) {
    StartOpenWorkshop();
    User().diamond = 10;
    WorkshopOrder& order = AcceptFirst();
    Player().BuildWorkshopOrder(order);
    ASSERT_EQ(order.workshopOrderState, WorkshopOrderState::Building);
    // The step's time runs out before anything reads the order again (the screen reads it once a
    // second); the skip button still shows and is tapped.
    Advance(3600);
    ASSERT_EQ(order.workshopOrderState, WorkshopOrderState::Building);
    EXPECT_LE(Player().GetSkipBuildingNeedDiamond(order), 0);
    const auto errors = engine::Log::ErrorCount();
    Player().SkipWorkshopOrderBuildingTimeByDiamond(order);
    EXPECT_EQ(engine::Log::ErrorCount(), errors);
    EXPECT_EQ(User().diamond, 10);
    EXPECT_EQ(order.completedStep, 1);
    EXPECT_EQ(order.workshopOrderState, WorkshopOrderState::Accept);
}

TEST_F(WorkshopOrderTest, AnOrderIsAcceptedCookedSkippedRestartedAndClaimed) {
    config["workshop_order_skip_time"] = "50";
    StartOpenWorkshop();
    User().adTicket = 2;
    User().diamond = 10;
    ClearFired();

    // Accepting fixes the times, materials and rewards of the whole order.
    engine::BigInt coinsPerMinute = Player().GetAllMachineOneMinuteRevenue();
    WorkshopOrder& order = AcceptFirst();
    EXPECT_EQ(order.workshopOrderState, WorkshopOrderState::Accept);
    EXPECT_TRUE(order.isSelected);
    EXPECT_EQ(order.totalBuildTime, 300);
    EXPECT_EQ(order.buildTimes, (Counts{{1, 100}, {2, 100}, {3, 100}}));
    EXPECT_EQ(order.dicStep2dicMatId2MatCount[3], (Counts{{0, 9}, {1, 1}, {2, 1}}));
    EXPECT_EQ(order.dicMatId2TotalMatCount, (Counts{{0, 25}, {1, 5}, {2, 3}}));
    ASSERT_EQ(order.rewards.size(), 3u);
    EXPECT_EQ(std::get<2>(order.rewards[0]), coinsPerMinute * 10);
    EXPECT_EQ(std::get<2>(order.rewards[1]), engine::BigInt(20));
    EXPECT_EQ(order.rewards[2], (RewardEntry{EnumItemType::Currency, 2, engine::BigInt(5)}));
    EXPECT_TRUE(User().workshopNoticeBoardOrders.empty());
    EXPECT_EQ(User().workshopOrderTotalCount, 1);
    EXPECT_EQ(Fired<WorkshopOrderAcceptEventArgs>(), 1);
    EXPECT_EQ(Player().GetWorkshopOrderNowStepNeedCount(order), (Counts{{0, 8}, {1, 2}, {2, 1}}));

    // Step 1 takes its materials, cooks 100 seconds and arms one camera move to the workshop.
    std::int64_t t0 = PlayerTime::NowTicks();
    Player().BuildWorkshopOrder(order);
    EXPECT_EQ(order.workshopOrderState, WorkshopOrderState::Building);
    EXPECT_EQ(order.beginOrderTimeTicks, t0);
    EXPECT_EQ(order.endOrderTimeTicks, t0 + 100 * kSecond);
    EXPECT_EQ(Stock(), (std::vector<int>{72, 18, 19}));
    EXPECT_EQ(Fired<WorkshopOrderBuildingRefreshEventArgs>(), 1);
    Player().InvokeMoveCameraAction();
    Player().InvokeMoveCameraAction();
    ASSERT_EQ(scene.moves.size(), 1u);
    EXPECT_EQ(scene.moves[0].x, 48);
    EXPECT_EQ(scene.moves[0].y, 37);
    EXPECT_EQ(scene.moves[0].z, 1.5f);

    // 40 of 100 seconds of a step worth 30 percent: 12 percent.
    Advance(40);
    EXPECT_FLOAT_EQ(Player().GetWorkshopOrderPercent(order), 12);
    // An ad takes 50 seconds off: the ad's half of the step counts as done, 15 + 15 x 40 / 50 = 27.
    Player().SkipWorkshopOrderBuildingTimeByAd(order);
    EXPECT_EQ(order.endOrderTimeTicks, t0 + 50 * kSecond);
    EXPECT_EQ(order.totalSkipTicks, 50 * kSecond);
    EXPECT_EQ(order.skipLimitTimeTicks, t0 + 640 * kSecond);
    EXPECT_EQ(User().adTicket, 1);
    EXPECT_FLOAT_EQ(Player().GetWorkshopOrderPercent(order), 27);
    Player().SkipWorkshopOrderBuildingTimeByAd(order);  // the step's skip cool-down runs
    EXPECT_EQ(User().adTicket, 1);
    EXPECT_EQ(order.endOrderTimeTicks, t0 + 50 * kSecond);

    // The end has to lie before now; the next read ends the step.
    Advance(10);
    EXPECT_EQ(Player().GetGoingWorkshopOrder()->completedStep, 0);
    Advance(1);
    EXPECT_EQ(Player().GetGoingWorkshopOrder()->completedStep, 1);
    EXPECT_EQ(order.workshopOrderState, WorkshopOrderState::Accept);
    EXPECT_EQ(order.skipLimitTimeTicks, 0);
    EXPECT_EQ(Fired<WorkshopOrderBuildingEndEventArgs>(), 1);
    EXPECT_FLOAT_EQ(Player().GetWorkshopOrderPercent(order), 30);
    EXPECT_FLOAT_EQ(Player().GetWorkshopOrderNextStepPercent(order), 0.6f);

    // Step 2 is finished with diamonds: 61 seconds left cost 2, 60 seconds 1.
    Player().BuildWorkshopOrder(order);
    EXPECT_EQ(Stock(), (std::vector<int>{64, 16, 18}));
    Advance(39);
    EXPECT_EQ(Player().GetSkipBuildingNeedDiamond(order), 2);
    Advance(1);
    EXPECT_EQ(Player().GetSkipBuildingNeedDiamond(order), 1);
    Player().SkipWorkshopOrderBuildingTimeByDiamond(order);
    EXPECT_EQ(User().diamond, 9);
    EXPECT_EQ(order.completedStep, 2);
    EXPECT_EQ(order.workshopOrderState, WorkshopOrderState::Accept);

    // Step 3 runs on while the game is closed and ends at the first read after the restart.
    EXPECT_EQ(Player().GetWorkshopOrderNowStepNeedCount(order), (Counts{{0, 9}, {1, 1}, {2, 1}}));
    Player().BuildWorkshopOrder(order);
    EXPECT_EQ(Stock(), (std::vector<int>{55, 15, 17}));
    Advance(50);
    Restart();
    EnterLevel();
    WorkshopOrder* going = Player().GetGoingWorkshopOrder();
    ASSERT_TRUE(going);
    EXPECT_EQ(going->workshopOrderState, WorkshopOrderState::Building);
    ClearFired();
    Advance(60);
    going = Player().GetGoingWorkshopOrder();
    EXPECT_EQ(going->workshopOrderState, WorkshopOrderState::Completed);
    EXPECT_EQ(going->completedStep, 3);
    EXPECT_FALSE(going->isSelected);
    EXPECT_EQ(going->endOrderTimeTicks, 0);
    EXPECT_EQ(Fired<WorkshopOrderBuildingEndEventArgs>(), 1);
    EXPECT_FLOAT_EQ(Player().GetWorkshopOrderPercent(*going), 100);

    // The claim pays the fixed rewards, flies them in after the pass experience and posts a new board.
    engine::BigInt coins = User().coin;
    int catCoins = User().catCoin;
    Player().CompleteWorkshopOrder(*going, {1, 2, 3});
    EXPECT_EQ(User().coin, coins + coinsPerMinute * 10);
    EXPECT_EQ(User().catCoin, catCoins + 20);
    EXPECT_EQ(User().diamond, 14);
    EXPECT_EQ(Player().GetBlueprintBuildCount(1), 1);
    ASSERT_EQ(scene.flown.size(), 4u);
    EXPECT_EQ(scene.flown[0]->ItemType, int(EnumItemType::Currency));
    EXPECT_EQ(scene.flown[0]->Id, int(EnumCurrencyType::PassExp));
    EXPECT_EQ(scene.flown[0]->Number, engine::BigInt(30));
    EXPECT_EQ(scene.flown[3]->Number, engine::BigInt(5));
    EXPECT_EQ(scene.flyStart.z, 3);
    EXPECT_EQ(Player().GetGoingWorkshopOrder(), nullptr);
    EXPECT_EQ(User().workshopNoticeBoardOrders.size(), 3u);
    // The diamond skip of step 2 saved 1 diamond x rate 2 = 2 first; the claim then saves its 3.
    EXPECT_EQ(Player().GetStorageDiamondCount(), 2 + 3);
    EXPECT_EQ(Player().GetStarPassMissionLocationData(7)->finishTimes, 1);
    EXPECT_EQ(Fired<UITempCurrencyRefreshEventArgs>(), 3);
    EXPECT_EQ(Fired<MissionWorkshopOrderCompleteEventArgs>(), 1);
    EXPECT_EQ(Fired<WorkshopOrderCreateEventArgs>(), 1);
}

TEST_F(WorkshopOrderTest, AStopPaysNothingKeepsTheMaterialsUsedAndPostsANewBoard) {
    StartOpenWorkshop();
    WorkshopOrder& order = AcceptFirst();
    Player().CompleteWorkshopOrder(order, {});  // not completed: nothing happens
    EXPECT_EQ(Player().GetGoingWorkshopOrder(), &order);
    Player().BuildWorkshopOrder(order);
    ClearFired();
    Player().StopWorkshopOrder(order);
    EXPECT_EQ(Player().GetGoingWorkshopOrder(), nullptr);
    EXPECT_EQ(Stock(), (std::vector<int>{72, 18, 19}));
    EXPECT_EQ(User().workshopNoticeBoardOrders.size(), 3u);
    EXPECT_EQ(Fired<WorkshopOrderBuildingEndEventArgs>(), 1);
    EXPECT_EQ(Fired<WorkshopOrderCreateEventArgs>(), 1);
    EXPECT_EQ(User().catCoin, 0);
    EXPECT_EQ(Player().GetBlueprintBuildCount(1), 0);
}

TEST_F(WorkshopOrderTest, ASkipVideoThatOutlastsItsStepChangesNothing) {
    StartOpenWorkshop();
    StartAds();
    WorkshopOrder& order = AcceptFirst();
    Player().BuildWorkshopOrder(order);

    // Step 1 ends and step 2 starts while the video plays: the skip was for step 1.
    Player().SkipWorkshopOrderBuildingTimeByAd(order);
    Advance(101);
    ASSERT_EQ(Player().GetGoingWorkshopOrder()->completedStep, 1);
    Player().BuildWorkshopOrder(order);
    std::int64_t end = order.endOrderTimeTicks;
    RunFrames(6);
    EXPECT_EQ(order.completedStep, 1);
    EXPECT_EQ(order.workshopOrderState, WorkshopOrderState::Building);
    EXPECT_EQ(order.endOrderTimeTicks, end);
    EXPECT_EQ(order.totalSkipTicks, 0);

    // The order is stopped while the video plays: the answer finds it gone and the new board stays.
    RunFrames(2);
    Player().SkipWorkshopOrderBuildingTimeByAd(order);
    Player().StopWorkshopOrder(order);
    auto board = BoardEntries();
    RunFrames(6);
    EXPECT_EQ(BoardEntries(), board);
    EXPECT_EQ(Player().GetGoingWorkshopOrder(), nullptr);

    // A video that ends within its step takes 300 seconds off and so ends this 100-second step.
    RunFrames(2);
    WorkshopOrder& next = AcceptFirst();
    Player().BuildWorkshopOrder(next);
    Player().SkipWorkshopOrderBuildingTimeByAd(next);
    EXPECT_EQ(next.workshopOrderState, WorkshopOrderState::Building);
    RunFrames(6);
    EXPECT_EQ(next.completedStep, 1);
    EXPECT_EQ(next.workshopOrderState, WorkshopOrderState::Accept);
}

TEST_F(WorkshopOrderTest, ARefreshByAdStartsACoolDownThatOnlyTheSavedDeadlineKeepsAfterARestart) {
    StartOpenWorkshop();
    User().adTicket = 3;
    Board();
    ClearFired();
    Player().RefreshWorkshopOrdersByAd();
    EXPECT_EQ(Board().size(), 3u);
    EXPECT_EQ(Fired<WorkshopOrderCreateEventArgs>(), 1);
    EXPECT_EQ(Fired<WatchAdEndEventArgs>(), 1);
    EXPECT_EQ(Player().GetAdCreateOrderCoolingEndTicks(), PlayerTime::NowTicks() + 1800 * kSecond);
    Advance(0.5);
    EXPECT_TRUE(Player().IsInCreateCd());
    EXPECT_EQ(Player().GetAdCreateOrderCountDownTime(), 1800);  // 1799.5 rounded up

    auto refreshed = BoardEntries();
    Player().RefreshWorkshopOrdersByAd();  // refused during the cool-down
    EXPECT_EQ(BoardEntries(), refreshed);
    EXPECT_EQ(User().adTicket, 2);

    // The timer runs on the frame clock and clears the deadline when it ends.
    game->timers.Update(1799);
    EXPECT_TRUE(Player().IsInCreateCd());
    game->timers.Update(1.5f);
    EXPECT_FALSE(Player().IsInCreateCd());
    EXPECT_EQ(Player().GetAdCreateOrderCoolingEndTicks(), 0);
    EXPECT_EQ(Fired<WorkshopAdCdEndEventArgs>(), 1);

    // After a restart the saved deadline alone keeps the cool-down, and no end event follows.
    Player().RefreshWorkshopOrdersByAd();
    EXPECT_EQ(User().adTicket, 1);
    Restart();
    EnterLevel();
    ClearFired();
    EXPECT_TRUE(Player().IsInCreateCd());
    Advance(1799);
    EXPECT_EQ(Player().GetAdCreateOrderCountDownTime(), 1);
    Advance(1);
    EXPECT_FALSE(Player().IsInCreateCd());
    game->timers.Update(3600);
    EXPECT_EQ(Fired<WorkshopAdCdEndEventArgs>(), 0);

    // While an order is going the board stays empty, yet the cool-down starts and success is told.
    AcceptFirst();
    ClearFired();
    Player().RefreshWorkshopOrdersByAd();
    EXPECT_TRUE(User().workshopNoticeBoardOrders.empty());
    EXPECT_TRUE(Player().IsInCreateCd());
    EXPECT_EQ(Fired<WatchAdEndEventArgs>(), 1);
    EXPECT_EQ(Fired<WorkshopOrderCreateEventArgs>(), 0);
}

TEST_F(WorkshopOrderTest, VipOrdersLeaveTheBoardAndAreLostAtTheirDeadlines) {
    Start();
    OpenWorkshopPlayer();
    // Only blueprint 2, whose orders are always VIP: 60 seconds on the board, 600 to finish.
    User().dicWorkshopBlueprintInfo = {{1, {2, false}}, {2, {0, true}}, {3, {0, false}}};
    EnterLevel();
    std::int64_t t0 = PlayerTime::NowTicks();
    auto board = BoardEntries();
    ASSERT_EQ(board.size(), 3u);
    for (const auto* order : board) {
        EXPECT_TRUE(order->isVip);
        EXPECT_EQ(order->acceptDeadline, t0 + 60 * kSecond);
        EXPECT_EQ(order->completedDeadline, t0 + 600 * kSecond);
    }
    User().workshopNoticeBoardOrders[0]->acceptDeadline += 100 * kSecond;
    User().workshopNoticeBoardOrders[2]->acceptDeadline += 100 * kSecond;
    int keptPublisher = board[2]->publisherId;
    ClearFired();
    Advance(61);
    auto replaced = BoardEntries();
    EXPECT_EQ(replaced[0], board[0]);
    EXPECT_EQ(replaced[2], board[2]);
    EXPECT_EQ(replaced[2]->publisherId, keptPublisher);
    EXPECT_EQ(replaced[1]->acceptDeadline, PlayerTime::NowTicks() + 60 * kSecond);
    EXPECT_EQ(Fired<WorkshopOrderCreateEventArgs>(), 0);

    // Cooked to the end but not claimed in time: gone without reward, and the kitchen is told.
    WorkshopOrder& order = AcceptFirst();
    Player().BuildWorkshopOrder(order);
    Advance(101);
    EXPECT_EQ(Player().GetGoingWorkshopOrder()->workshopOrderState, WorkshopOrderState::Completed);
    ClearFired();
    Advance(600);
    EXPECT_EQ(Player().GetGoingWorkshopOrder(), nullptr);
    EXPECT_EQ(User().workshopNoticeBoardOrders.size(), 3u);
    EXPECT_EQ(User().catCoin, 0);
    EXPECT_EQ(Fired<WorkshopOrderBuildingEndEventArgs>(), 1);
    EXPECT_EQ(Fired<WorkshopOrderCreateEventArgs>(), 1);
}

TEST_F(WorkshopOrderTest, AReadBeforeTheLevelSetUpRaisesAndAcceptingTwiceIsRefused) {
    Start();
    OpenWorkshopPlayer();
    EXPECT_THROW(Player().GetGoingWorkshopOrder(), std::logic_error);
    EnterLevel();
    auto board = BoardEntries();
    Player().AcceptWorkshopOrder(*User().workshopNoticeBoardOrders[0]);
    WorkshopOrder stray;
    Player().AcceptWorkshopOrder(stray);
    EXPECT_EQ(User().workshopOrderTotalCount, 1);
    EXPECT_EQ(Player().GetGoingWorkshopOrder(), board[0]);
}
