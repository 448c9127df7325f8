// The life of each order type, with a save and a restart in the middle, and the guards of the
// order operations. Storage 30 holds 40 half-units and the stage earns 1200 coins a minute; the
// cash factors are 1, so a coin order of n goods pays n x 1200.

#include "player/orders/OrderWorld.h"

using namespace Varnok;

namespace {

class ProductOrderTest : public test::OrderWorld {};

std::int64_t Coins(const ProductOrder& order, EnumCurrencyType currency) {
    for (const auto& [type, id, count] : order.rewards)
        if (type == EnumItemType::Currency && id == int(currency)) return count.ToInt64().value_or(-1);
    return -1;
}

}  // namespace

TEST_F(ProductOrderTest, ANormalOrderIsOfferedAcceptedWithTheAdDoubleDeliveredAcrossARestartAndClaimed) {
    AddGoods(1, FishCommodityState::Sanding);  // one good: every order asks for exactly 1
    Enter();
    ASSERT_EQ(Board().size(), 3u);
    std::set<int> publishers;
    for (const auto& order : Board()) {
        EXPECT_EQ(order->productOrderChildType, ProductOrderChildType::Normal);  // none claimed yet
        EXPECT_EQ(order->needFishCommodityState, FishCommodityState::Sanding);
        EXPECT_EQ(order->needProductCount, 1);
        EXPECT_EQ(Coins(*order, EnumCurrencyType::Coin), 1200);
        EXPECT_EQ(Coins(*order, EnumCurrencyType::FishCoin), 10);  // 1 of 40 is 3 percent: row 1
        publishers.insert(order->publisherId);
        EXPECT_GE(order->publisherId, 3);
        EXPECT_LE(order->publisherId, 8);
    }
    EXPECT_EQ(publishers.size(), 3u);
    EXPECT_EQ(player->GetNoticeBoardOrderCount(), 3);

    ProductOrder& chosen = *Board()[1];
    player->OpenProductOrder(chosen, true);
    EXPECT_TRUE(Board().empty());
    ASSERT_EQ(Opened().size(), 1u);
    EXPECT_EQ(Opened()[0]->productOrderState, ProductOrderState::Going);
    EXPECT_EQ(Opened()[0]->adAddition, 2);

    Restart();  // the order car is not shown yet: the going order waits for it
    ASSERT_EQ(Opened().size(), 1u);
    ProductOrder& going = *Opened()[0];
    EXPECT_EQ(player->GetCurrentGoingProductOrder(), &going);
    Advance(0.5f);
    EXPECT_FALSE(player->TryGetHaveProductOrderEventArgs(1007));  // the supply car leaves it alone
    auto announcement = player->TryGetHaveProductOrderEventArgs(1006);
    ASSERT_TRUE(announcement);
    EXPECT_EQ(announcement->count, 1);
    EXPECT_EQ(announcement->state, FishCommodityState::Sanding);
    EXPECT_FALSE(player->TryGetHaveProductOrderEventArgs(1006));

    player->GoingProductOrder(going, 5);  // more than the need
    EXPECT_EQ(going.finishedProductCount, 1);
    EXPECT_EQ(going.productOrderState, ProductOrderState::RequireFinished);
    EXPECT_EQ(player->GetWaitClaimProductOrder(), &going);

    scene.openForms.push_back(EnumUIForm::UIProductOrderForm);
    int button = 0;
    player->ClaimProductOrder(going, &button);
    EXPECT_TRUE(Opened().empty());
    EXPECT_EQ(Record().coin, engine::BigInt(2400));  // only the coins are doubled
    EXPECT_EQ(Record().fishCoin, 10);
    EXPECT_EQ(Record().totalProductNormalOrderCount, 1);
    ASSERT_EQ(scene.shown.size(), 1u);
    EXPECT_EQ(scene.shown[0], (std::vector<ShownReward>{{EnumItemType::Currency, 8, 10},
                                                        {EnumItemType::Currency, 1, 2400},
                                                        {EnumItemType::Currency, 3, 10}}));
    EXPECT_EQ(scene.shownFrom, &button);

    // 300 seconds of cool-down before the next board.
    EXPECT_TRUE(player->IsProductOrderInCoolingState(ProductOrderType::Normal));
    EXPECT_EQ(player->GetCoolingCountDownSecond(ProductOrderType::Normal), 300);
    Advance(299);
    EXPECT_TRUE(Board().empty());
    Advance(1);
    EXPECT_EQ(Board().size(), 3u);
}

TEST_F(ProductOrderTest, AManagerOrderRunsByItselfAndHandsTheCarToTheQueuedOrderWhenItCompletes) {
    OrderManager(AutoState::on);
    AddGoods(1, FishCommodityState::Cutting);
    Enter();
    ASSERT_EQ(Opened().size(), 1u);  // the manager order, accepted at once
    EXPECT_EQ(Opened()[0]->productOrderType, ProductOrderType::Mananger);
    EXPECT_EQ(Opened()[0]->publisherId, 1);
    EXPECT_EQ(Opened()[0]->productOrderState, ProductOrderState::Going);
    ASSERT_EQ(Board().size(), 3u);
    player->OpenProductOrder(*Board()[0], false);
    ASSERT_EQ(Opened().size(), 2u);
    EXPECT_EQ(Opened()[1]->productOrderState, ProductOrderState::WaitQueue);
    EXPECT_EQ(player->GetQueueProductOrders(), std::vector<ProductOrder*>{Opened()[1].get()});

    Restart();
    ASSERT_EQ(Opened().size(), 2u);
    ProductOrder& manager = *Opened()[0];
    ProductOrder* normal = Opened()[1].get();
    player->GoingProductOrder(manager, 1);
    // Paid and removed at once, the normal order going in the same step; the order screen is
    // closed, so nothing is shown.
    ASSERT_EQ(Opened().size(), 1u);
    EXPECT_EQ(Opened()[0].get(), normal);
    EXPECT_EQ(normal->productOrderState, ProductOrderState::Going);
    EXPECT_EQ(Record().coin, engine::BigInt(1200));
    EXPECT_TRUE(scene.shown.empty());
    EXPECT_EQ(Record().totalProductNormalOrderCount, 0);
    EXPECT_EQ(player->GetCoolingCountDownSecond(ProductOrderType::Mananger), 60);
}

TEST_F(ProductOrderTest, SwitchingTheOrderManagerOffCancelsItsGoingOrderButNotAQueuedOne) {
    ManagerCardInfo& card = OrderManager(AutoState::on);
    AddGoods(1, FishCommodityState::Cutting);
    Enter();
    ASSERT_EQ(Opened().size(), 1u);
    card.autoState = AutoState::off;
    services->events.Fire(nullptr, ManagerAotuStateChangedEventArgs::Create(14));
    services->events.Update();
    EXPECT_TRUE(Opened().empty());
    EXPECT_TRUE(player->IsProductOrderInCoolingState(ProductOrderType::Mananger));

    // A manager order queued behind a normal one stays queued.
    Advance(60);
    card.autoState = AutoState::on;
    player->OpenProductOrder(*Board()[0], false);
    services->events.Fire(nullptr, ManagerAotuStateChangedEventArgs::Create(14));
    services->events.Update();
    ASSERT_EQ(Opened().size(), 2u);
    ASSERT_EQ(Opened()[1]->productOrderType, ProductOrderType::Mananger);
    card.autoState = AutoState::off;
    services->events.Fire(nullptr, ManagerAotuStateChangedEventArgs::Create(14));
    services->events.Update();
    ASSERT_EQ(Opened().size(), 2u);
    EXPECT_EQ(Opened()[1]->productOrderState, ProductOrderState::WaitQueue);
}

TEST_F(ProductOrderTest, AWorkshopConstructionOrderIsMadeWithoutStockAndCompletesByItself) {
    int woodNeeded = 25;
    OrderFactory::workshop.GetBuildingNeedWoodCount = [&woodNeeded] { return woodNeeded; };
    Record().isWorkshopBuildingUnlock = true;
    Enter();  // storage 30 is empty: the construction order is made anyway
    auto& board = Stage().noticeBoardWorkshopOrders;
    ASSERT_EQ(board.size(), 1u);
    EXPECT_EQ(board[0]->needFishCommodityState, FishCommodityState::Sawmill);
    EXPECT_EQ(board[0]->needProductCount, 25);
    EXPECT_EQ(board[0]->publisherId, 0);
    EXPECT_TRUE(board[0]->rewards.empty());
    player->OpenProductOrder(*board[0], false);
    EXPECT_TRUE(board.empty());

    Restart();
    ASSERT_EQ(Opened().size(), 1u);
    Advance(0.5f);
    EXPECT_FALSE(player->TryGetHaveProductOrderEventArgs(1006));
    EXPECT_EQ(player->TryGetHaveProductOrderEventArgs(1007)->count, 25);
    // The workshop counts its deliveries itself, then completes the order.
    Opened()[0]->finishedProductCount = 25;
    woodNeeded = 0;
    player->FinishProductOrder(*Opened()[0]);
    EXPECT_TRUE(Opened().empty());
    EXPECT_EQ(Record().coin, engine::BigInt(0));
    // The restart loaded a new record, so the board is read again.
    EXPECT_TRUE(Stage().noticeBoardWorkshopOrders.empty());  // no wood needed any more: no new order
}

TEST_F(ProductOrderTest, AConstructionOrderOnTheBoardFollowsTheGoodsTheLineBringsNow) {
    OrderFactory::workshop.GetBuildingNeedWoodCount = [] { return 50; };
    Record().isWorkshopBuildingUnlock = true;
    AddGoods(2, FishCommodityState::Sawmill);
    Enter();
    auto& board = Stage().noticeBoardWorkshopOrders;
    ASSERT_EQ(board.size(), 1u);
    EXPECT_EQ(board[0]->needFishCommodityState, FishCommodityState::Sawmill);
    // Smoked goods arrive beside the washed ones: the order stays as it is.
    AddGoods(3, FishCommodityState::Sanding);
    services->events.Update();
    ASSERT_EQ(board.size(), 1u);
    EXPECT_EQ(board[0]->needFishCommodityState, FishCommodityState::Sawmill);
    // The washed goods are gone (a cutter now takes them): the next arrival makes it again for smoked goods.
    player->RemoveCommodity(30, FishCommodityState::Sawmill, 2);
    AddGoods(1, FishCommodityState::Sanding);
    services->events.Update();
    ASSERT_EQ(board.size(), 1u);
    EXPECT_EQ(board[0]->needFishCommodityState, FishCommodityState::Sanding);
    EXPECT_EQ(board[0]->needProductCount, 50);
    // An accepted one is left to the player, who may stop it.
    player->OpenProductOrder(*board[0], false);
    player->RemoveCommodity(30, FishCommodityState::Sanding, 4);
    AddGoods(1, FishCommodityState::Cutting);
    services->events.Update();
    EXPECT_TRUE(board.empty());
    ASSERT_EQ(Opened().size(), 1u);
    EXPECT_EQ(Opened()[0]->needFishCommodityState, FishCommodityState::Sanding);
}

TEST_F(ProductOrderTest, RejectingTheWholeBoardStartsTheCoolDownAndHalfABoardMakesNoNewOne) {
    AddGoods(1, FishCommodityState::Sanding);
    Enter();
    ASSERT_EQ(Board().size(), 3u);
    player->RejectProductOrder(*Board()[0]);
    player->RejectProductOrder(*Board()[2]);
    AddGoods(1, FishCommodityState::Sanding);
    services->events.Update();
    ASSERT_EQ(Board().size(), 3u);
    EXPECT_EQ(Board()[0]->productOrderState, ProductOrderState::Rejected);
    EXPECT_EQ(Board()[1]->productOrderState, ProductOrderState::NoticeBoard);
    EXPECT_FALSE(player->IsProductOrderInCoolingState(ProductOrderType::Normal));
    player->RejectProductOrder(*Board()[1]);
    EXPECT_TRUE(Board().empty());
    EXPECT_EQ(player->GetCoolingCountDownSecond(ProductOrderType::Normal), 300);
}

TEST_F(ProductOrderTest, AnOrderIsAcceptedOnceAndACompletedOrderCannotBeCancelled) {
    AddGoods(1, FishCommodityState::Sanding);
    Enter();
    ProductOrder* order = Board()[0].get();
    player->OpenProductOrder(*order, false);
    player->OpenProductOrder(*order, true);  // the screen's stale copy
    ASSERT_EQ(Opened().size(), 1u);
    EXPECT_EQ(order->adAddition, 1);

    player->GoingProductOrder(*order, 1);
    ASSERT_EQ(order->productOrderState, ProductOrderState::RequireFinished);
    player->CancelProductOrder(*order);
    ASSERT_EQ(Opened().size(), 1u);
    player->ClaimProductOrder(*order, nullptr);
    EXPECT_EQ(Record().coin, engine::BigInt(1200));
}

TEST_F(ProductOrderTest, CancellingTheGoingOrderPaysNothingAndStartsTheNextOne) {
    OrderManager(AutoState::on);
    AddGoods(1, FishCommodityState::Sanding);
    Enter();
    player->OpenProductOrder(*Board()[0], false);
    ProductOrder* normal = Opened()[1].get();
    player->CancelProductOrder(*Opened()[0]);
    ASSERT_EQ(Opened().size(), 1u);
    EXPECT_EQ(Opened()[0].get(), normal);
    EXPECT_EQ(normal->productOrderState, ProductOrderState::Going);
    EXPECT_EQ(Record().coin, engine::BigInt(0));
    EXPECT_TRUE(player->IsProductOrderInCoolingState(ProductOrderType::Mananger));
}

TEST_F(ProductOrderTest, AnEmptyOrderStorageOnlyAnnouncesTheNormalBoardAndCoolsTheManagerForAtLeastASecond) {
    services->config = {};
    for (auto [key, value] : std::vector<std::pair<std::string, std::string>>{{"order_subscribe_cooltime", "0"}})
        services->config.Add(key, value);
    OrderManager(AutoState::on);
    test::Counter<ProductOrderEnterCoolingEventArgs> cooling(services->events);
    Enter();  // with a zero cool-down the manager request would call itself without end
    services->events.Update();
    EXPECT_TRUE(Board().empty());
    EXPECT_TRUE(Opened().empty());
    EXPECT_TRUE(player->IsProductOrderInCoolingState(ProductOrderType::Mananger));
    EXPECT_FALSE(player->IsProductOrderInCoolingState(ProductOrderType::Normal));
    ASSERT_EQ(cooling.seen.size(), 2u);
    EXPECT_EQ(cooling.seen[0].productOrderType, ProductOrderType::Normal);
    EXPECT_EQ(cooling.seen[1].productOrderType, ProductOrderType::Mananger);
}

TEST_F(ProductOrderTest, TheBestProfitMarkGoesToTheFirstOfTheLargestCoinOrders) {
    AddGoods(1, FishCommodityState::Sanding);
    Enter();
    ASSERT_EQ(Board().size(), 3u);
    std::get<2>(Board()[0]->rewards[0]) = 100;
    std::get<2>(Board()[1]->rewards[0]) = 300;
    std::get<2>(Board()[2]->rewards[0]) = 300;
    EXPECT_FALSE(player->IsBestProfitOrder(*Board()[0]));
    EXPECT_TRUE(player->IsBestProfitOrder(*Board()[1]));
    EXPECT_FALSE(player->IsBestProfitOrder(*Board()[2]));
    Board()[1]->productOrderChildType = ProductOrderChildType::Vip;
    EXPECT_TRUE(player->IsBestProfitOrder(*Board()[2]));
    EXPECT_EQ(player->GetCarId(ProductOrderType::Normal), 1006);
    EXPECT_EQ(player->GetCarId(ProductOrderType::Workshop), 1007);
}

TEST_F(ProductOrderTest, CookingWithWoodFromAFullWorkshopStockSendsTheSupplyCarForMore) {
    // The restaurant is open and its stock holds its full 40 of wood, nails and paint.
    Record().isWorkshopBuildingUnlock = true;
    Record().workshopBuildInfo = {{1, 0}, {2, 0}, {3, 0}};
    auto& storageCard = Record().dicManagerCards[25];
    storageCard.id = 25;
    storageCard.level = 1;
    storageCard.skill[24].skillId = 24;
    storageCard.skill[24].skilltarget = -1;
    storageCard.skill[24].skillPower = BIorF(40);
    Record().workshopSandingFish = Record().nail = Record().paint = 40;
    auto& driver = Record().dicManagerCards.try_emplace(15, 15).first->second;  // the supply car's card
    driver.skill[2].skillId = 2;
    driver.skill[2].skillPower = BIorF(100.0f);
    OrderFactory::workshop = {[] { return true; }, [] { return 0; },
                              [this] { return player->GetWorkshopStorageCapacity(); },
                              [this](int index) { return player->GetWorkshopStorageMatCount(index); }};
    AddGoods(4, FishCommodityState::Sawmill);
    Enter();
    auto& board = Stage().noticeBoardWorkshopOrders;
    EXPECT_TRUE(board.empty());  // no room: nothing to fetch

    player->CostWorkshopStorageMat(1, 10);  // nails come by other orders
    player->CostWorkshopStorageMat(2, 10);
    EXPECT_TRUE(board.empty());
    player->CostWorkshopStorageMat(0, 12);
    ASSERT_EQ(board.size(), 1u);
    EXPECT_EQ(board[0]->needFishCommodityState, FishCommodityState::Sawmill);
    EXPECT_EQ(Record().workshopSandingFish, 28);
}
