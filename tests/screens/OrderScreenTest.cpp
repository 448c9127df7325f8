// The product-order screen's widgets on the real layout over the order rules: which view the
// boards show, what the running order shows, and the two timing faults the widgets guard against
// (an ad's late answer, a delivery event after the running order left).

#include <filesystem>

#include <fmt/format.h>

#include "TestPaths.h"
#include "engine/ui/LayoutFile.h"
#include "engine/ui/NameIndex.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "player/HandWorld.h"
#include "player/orders/OrderWorld.h"
#include "screenkit/AdVideo.h"
#include "screens/OrderWidgets.h"
#include "screens/UIOrderBoards.h"
#include "screens/UIOrderNormalBoardItem.h"

using namespace Varnok;

namespace {

class OrderScreenTest : public test::OrderWorld {
protected:
    // The base set-up comes first because the services used on the next lines belong to it. The
    // form must be loaded before the two widgets are made, since Node() looks their nodes up in
    // it.
    void SetUp() override {
        OrderWorld::SetUp();
        services->config.Add("fish_material_name", "fish_material_name");
        services->config.Add("order_double_reward_placement", "order_double");
        const std::filesystem::path assets = varnok::test::SourceDir() / "assets/layouts";
        layouts.LoadTemplates(assets / "templates");
        form = &root.AddChild(layouts.Load(assets / "UIProductOrderForm.xml"));
        board = std::make_unique<UIOrderNormalBoardItem>(Node("UIOrderNormalBoardItem"));
        going = std::make_unique<UIOrderGoingItem>(Node("UIOrderGoingItem"));
    }
    void TearDown() override {
        // The ad service was started on the event service of the base fixture, so it is released
        // before the base takes its world down.
        ads.ads.reset();
        OrderWorld::TearDown();
    }

    // Searches the whole form by name. Names that occur in several boards, such as btnAccept, need
    // In() with the board's name instead.
    engine::Node* Node(std::string_view name) const { return form->Get<engine::ui::NameIndex>()->Find(name); }
    /// A node below the named widget, by exact name.
    engine::Node* In(std::string_view widget, std::string_view name) const { return Node(widget)->FindDeep(name); }
    // Reads only the node's own switch: a node whose parent is hidden still counts as shown. A
    // name that is not found counts as not shown.
    bool Shown(std::string_view widget, std::string_view name) const {
        engine::Node* node = In(widget, name);
        return node && node->ActiveSelf();
    }
    std::string TextOf(std::string_view widget, std::string_view name) const {
        return In(widget, name)->Get<engine::ui::Text>()->GetText();
    }
    void TapTab(int index) { board->SelectOrderPulisher(index); }

    // Members are destroyed in reverse order, so the two widgets go before the root that owns the
    // nodes they are built on.
    engine::ui::LayoutLibrary layouts;
    engine::Node root{"UI"};
    // Points to a child owned by root.
    engine::Node* form = nullptr;
    std::unique_ptr<UIOrderNormalBoardItem> board;
    std::unique_ptr<UIOrderGoingItem> going;
    test::AdRig ads;
};

TEST_F(OrderScreenTest, TheLayoutKeepsTheNamesTheTutorialAndTheBoardsRelyOn) {
    // In() searches below each board, so btnAccept is checked once in the normal board and once in
    // the workshop board.
    for (auto [widget, button] : {std::pair{"UIOrderNormalBoardItem", "btnAccept"},
                                  {"UIOrderClaimItem", "btnClaim"},
                                  {"UIOrderWorkshopBoardItem", "btnAccept"}})
        EXPECT_NE(In(widget, button), nullptr) << widget << "/" << button;
    EXPECT_NE(Node("btnClose"), nullptr);
    // Hiding what holds them hides these too: a rejected offer shows no no-ads accept, and an info
    // text that is not shown takes its countdown or step with it.
    const std::pair<const char*, const char*> inside[] = {
        {"btnNoad", "normalOrder"}, {"countDownTime", "info4"}, {"seconds", "Info4"}, {"step", "Info5"}};
    for (auto [child, parent] : inside) EXPECT_TRUE(Node(child)->IsDescendantOf(*Node(parent))) << child;
    // One publisher tab for each of the three offers that a filled board holds.
    EXPECT_EQ(Node("publishers")->ChildCount(), 3u);
}

TEST_F(OrderScreenTest, TheBoardShowsWaitOffersCoolingOrEmptyStorageInThatOrder) {
    Enter();  // no goods: no offers
    ASSERT_EQ(DecideNormalOrderState(*player), NormalOrderState::OutOfStock);
    board->Refresh();
    EXPECT_TRUE(Shown("UIOrderNormalBoardItem", "outOfStockState"));
    EXPECT_FALSE(Shown("UIOrderNormalBoardItem", "noticeBoardState"));

    AddGoods(1, FishCommodityState::Sanding);
    // A step of zero time lets the rules post offers for the new goods without moving any
    // countdown.
    Advance(0);
    ASSERT_EQ(Board().size(), 3u);
    board->Refresh();
    EXPECT_EQ(board->State(), NormalOrderState::NoticeBoard);
    EXPECT_TRUE(Shown("UIOrderNormalBoardItem", "noticeBoardState"));
    EXPECT_EQ(board->SelectedOrder(), Board()[0].get()) << "a refresh selects the first tab";
    EXPECT_TRUE(In("UIOrderNormalBoardItem", "publisher1")->FindDeep("bgSelected")->ActiveSelf());

    // Opening one offer is enough to switch the view, whatever happens to the other two.
    player->OpenProductOrder(*Board()[2], false);
    board->Refresh();
    EXPECT_EQ(board->State(), NormalOrderState::WaitCompleted) << "an opened order in any state";

    player->CancelProductOrder(*Opened()[0]);  // the normal cool-down starts
    // With the cool-down running and the goods gone, two views would fit at once, so the result
    // shows which is tested first.
    player->RemoveCommodity(30, FishCommodityState::None, 1);
    board->Refresh();
    EXPECT_EQ(board->State(), NormalOrderState::OrderCooling) << "cooling wins over an empty storage";
    // No time has passed since the order was cancelled, so the countdown still shows its full
    // length.
    EXPECT_EQ(TextOf("UIOrderNormalBoardItem", "coolingCountDownValue"), "300s");
}

TEST_F(OrderScreenTest, RejectedOffersShowTheirSignAndTheLastRejectionStartsTheCoolDown) {
    AddGoods(1, FishCommodityState::Sanding);
    Enter();
    board->Refresh();
    // Two of three rejections leave the board up; the rejected offers keep their places, so the
    // tab numbers still match.
    for (int tab : {0, 1}) {
        TapTab(tab);
        board->OnClickReject();
    }
    TapTab(0);
    EXPECT_TRUE(Shown("UIOrderNormalBoardItem", "rejectSign"));
    EXPECT_FALSE(Shown("UIOrderNormalBoardItem", "btnReject"));
    EXPECT_FALSE(Shown("UIOrderNormalBoardItem", "normalOrder")) << "and with it btnNoad";
    // The handler is called directly although its button is hidden, so the refusal has to come
    // from the handler itself.
    board->OnClickAccept();
    EXPECT_TRUE(Opened().empty()) << "a rejected offer cannot be accepted";

    TapTab(2);
    EXPECT_FALSE(Shown("UIOrderNormalBoardItem", "rejectSign"));
    EXPECT_TRUE(Shown("UIOrderNormalBoardItem", "btnAccept"));
    // The third rejection leaves no open offer, and that empties the board and starts the
    // cool-down in one step.
    board->OnClickReject();
    EXPECT_TRUE(Board().empty());
    EXPECT_TRUE(player->IsProductOrderInCoolingState(ProductOrderType::Normal));
}

TEST_F(OrderScreenTest, AnAdAcceptTakesTheTappedOfferEvenAfterARefreshSelectsAnother) {
    ads.StartAds(services->events);
    AddGoods(1, FishCommodityState::Sanding);
    Enter();
    board->Refresh();
    TapTab(1);
    // The address identifies the offer later: an accepted order moves to the opened list as the
    // same object, while the selected tab may have changed by then.
    ProductOrder* tapped = Board()[1].get();
    board->OnClickAdDouble();  // the video plays for a while
    ASSERT_TRUE(Opened().empty());
    board->Refresh();  // such as the claim of a manager order: tab 0 again
    ASSERT_EQ(board->SelectedOrder(), Board()[0].get());
    // Enough frames for the video to finish and its answer to arrive.
    ads.RunFrames(services->events, 40);
    ASSERT_EQ(Opened().size(), 1u);
    // The answer must act on the offer held since the tap. Reading the selection at this point
    // would open the offer of tab 0.
    EXPECT_EQ(Opened()[0].get(), tapped);
    EXPECT_EQ(Opened()[0]->adAddition, 2);
}

TEST_F(OrderScreenTest, AnAdAnswerForAnOfferRejectedMeanwhileAcceptsNothing) {
    ads.StartAds(services->events);
    AddGoods(1, FishCommodityState::Sanding);
    Enter();
    board->Refresh();
    TapTab(2);
    board->OnClickVipAdAccept();
    ASSERT_TRUE(Opened().empty()) << "the video still plays";
    // The rejection goes through the player and not the board, so the board is not told and has to
    // check the offer's state when the answer comes.
    player->RejectProductOrder(*Board()[2]);
    ads.RunFrames(services->events, 40);
    EXPECT_TRUE(Opened().empty());
    // One rejection does not clear the board, so all three offers are still listed.
    ASSERT_EQ(Board().size(), 3u);
    // The first offer is untouched, which shows that the answer did not pass to another offer.
    EXPECT_EQ(Board()[0]->productOrderState, ProductOrderState::NoticeBoard);
}

TEST_F(OrderScreenTest, AnAdButtonKnowsWhenNoVideoWouldAnswerIt) {
    // No ad service at all, then one with a video loaded, then one whose video is showing.
    EXPECT_TRUE(AdVideo::WouldGoUnanswered(*player)) << "no ad service";
    ads.StartAds(services->events);
    EXPECT_FALSE(AdVideo::WouldGoUnanswered(*player)) << "a video is loaded";
    // The callback is empty because only the state during the video matters; no frames are run, so
    // the video stays on.
    ads.ads->ShowAutoAd("order_double", [](bool) {});
    EXPECT_TRUE(AdVideo::WouldGoUnanswered(*player)) << "the only video is showing";
    // A ticket or the no-ads privilege answers at once, video or not.
    Record().adTicket = 1;
    EXPECT_FALSE(AdVideo::WouldGoUnanswered(*player)) << "an ad ticket";
    // The ticket is taken away again so that the privilege is tested on its own while the video
    // still shows.
    Record().adTicket = 0;
    // Indexing adds the entry if the record has none; it is then given both its type and its
    // active flag.
    Privilege& noAds = Record().userPrivilegeInfo[1];
    noAds.privilegeType = EnumPrivilegeType::Noad;
    noAds.isActive = true;
    EXPECT_FALSE(AdVideo::WouldGoUnanswered(*player)) << "the no-ads privilege";
}

TEST_F(OrderScreenTest, TheRunningOrderShowsItsProgress) {
    const std::tuple<int, int, const char*, float, const char*> cases[] = {
        {3, 10, "3/10", 0.3f, "30%"}, {0, 7, "0/7", 0.0f, "0%"}, {7, 7, "7/7", 1.0f, "100%"}};
    // The value is done divided by needed, and the percentage is the same share: 3 of 10 gives 0.3
    // and "30%". The cases include both ends of the bar.
    for (auto [done, need, info, value, percent] : cases) {
        ProductOrder order;
        order.finishedProductCount = done;
        order.needProductCount = need;
        const OrderProgressText text = ProgressOf(order);
        EXPECT_EQ(text.info, info);
        EXPECT_FLOAT_EQ(text.value, value);
        EXPECT_EQ(text.percent, percent);
    }

    // The order manager is switched on before the stage is entered with goods, so a manager order
    // is already running when the widget first refreshes.
    OrderManager(AutoState::on);
    AddGoods(2, FishCommodityState::Sanding);
    Enter();
    ProductOrder* order = player->GetCurrentGoingProductOrder();
    ASSERT_TRUE(order);
    going->Refresh();
    EXPECT_TRUE(going->IsVisible());
    EXPECT_TRUE(Shown("UIOrderGoingItem", "autoSign")) << "a manager order";
    // The needed count is read from the order because the rules choose it; only the 0 is known
    // beforehand.
    EXPECT_EQ(TextOf("UIOrderGoingItem", "progressInfo"), fmt::format("0/{}", order->needProductCount));
}

TEST_F(OrderScreenTest, ADeliveryEventAfterTheRunningOrderLeftChangesNothing) {
    OrderManager(AutoState::on);
    AddGoods(1, FishCommodityState::Sanding);
    Enter();
    ProductOrder* order = player->GetCurrentGoingProductOrder();
    ASSERT_TRUE(order);
    going->Refresh();
    // The text from before the delivery is the reference. The widget still remembers an order that
    // the next step takes away.
    const std::string before = TextOf("UIOrderGoingItem", "progressInfo");
    // Delivering the full count finishes the order, and being a manager order it leaves at once.
    // The pointer must not be used after this line.
    player->GoingProductOrder(*order, order->needProductCount);  // a manager order is claimed at once
    ASSERT_EQ(player->GetCurrentGoingProductOrder(), nullptr);
    // The widget has to see that no order runs any more before it reads any progress, and so it
    // leaves the text as it was.
    going->RefreshProgress();  // the queued delivery event
    EXPECT_EQ(TextOf("UIOrderGoingItem", "progressInfo"), before);

    going->Refresh();
    EXPECT_FALSE(going->IsVisible());
    // After a refresh with no running order the widget holds none, and a further event must pass
    // without reading one.
    going->RefreshProgress();  // nothing runs at all
    EXPECT_EQ(going->GoingOrder(), nullptr);
}

TEST_F(OrderScreenTest, TheManagerBoardExplainsWhatTheOrderManagerDoes) {
    Enter();
    EXPECT_FALSE(DecideManagerBoard(*player).visible) << "card 14 not owned";
    OrderManager(AutoState::off);
    AddGoods(1, FishCommodityState::Sanding);
    // Goods are in stock here, so the answer comes from the automation switch, which is looked at
    // before the stock.
    EXPECT_EQ(DecideManagerBoard(*player).info, 3) << "automation off, whatever the stock";
    OrderManager(AutoState::on);
    // Switching the automation on is followed by posting the manager order, so that one is running
    // when the board is asked again.
    player->CreateNoticeBoardProductOrders(ProductOrderType::Mananger);
    EXPECT_EQ(DecideManagerBoard(*player).info, 1) << "the manager order runs";
}

}  // namespace

namespace {

TEST_F(OrderScreenTest, ABoardInAnUnexpectedStateHidesWithoutSelectingOffersItLacks) {
    // The order of these two calls creates the state: entering without goods posts no offers, and
    // goods added afterwards wait for the next step, which is not run.
    Enter();
    AddGoods(1, FishCommodityState::Sanding);  // goods, but no offers posted yet and no cool-down
    ASSERT_TRUE(Board().empty());
    // None of the four views fits: no order is opened, no offer is posted, no cool-down runs and
    // the storage is not empty.
    ASSERT_EQ(DecideNormalOrderState(*player), std::nullopt);
    // A refresh normally selects the first tab, which would read offer 0 of an empty list, so the
    // selection has to be skipped here.
    EXPECT_NO_THROW(board->Refresh()) << "the kept view is the offers, with none to select";
    EXPECT_FALSE(board->IsVisible());
}

}  // namespace
