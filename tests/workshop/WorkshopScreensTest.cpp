// The restaurant's screens in a whole headless game: the order page through an order's life by
// taps, the blueprint cards and their unlock, the construction steps and the main screen's
// entrance signs.

#include <gtest/gtest.h>

#include "../screens/GameScreens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/events/CurrencyEvents.h"
#include "framework/events/ShopEvents.h"
#include "framework/forms/FormArguments.h"
#include "player/PlayerTime.h"
#include "workshop/UIWorkshopBuildingForm.h"
#include "workshop/UIWorkshopEntrance.h"
#include "workshop/UIWorkshopForm.h"

namespace Varnok::test {
namespace {

// Checks the workshop's text helpers on their own, then plays its screens in a running game. A
// screen test writes the player's data, opens a form, taps buttons by node name and runs the game
// before it compares the player's data with what the nodes show. The player's user data is the
// state that test and screens share. A value written straight into it reaches an open screen only
// after an event, a refresh or a timed update, so most tests set it before opening.
TEST(WorkshopTexts, TimesAndCountsReadAsTheyShould) {
    EXPECT_EQ(MinuteText(400), "6m40s");
    EXPECT_EQ(MinuteText(300), "5m");
    EXPECT_EQ(UIBlueprintItem::ServeTimeText(120), "2m");
    EXPECT_EQ(UIBlueprintItem::ServeTimeText(150), "2m30s");
    // 3723 s is 3600 + 2 * 60 + 3. The hour and minute parts bring their own trailing space, which
    // is why 300 s below reads "5m " with a space at the end.
    EXPECT_EQ(UIWorkshopOrderItem::BuildingTimeText(3723), "1h 2m 3s");
    EXPECT_EQ(UIWorkshopOrderItem::BuildingTimeText(300), "5m ") << "parts that are 0 are left out";
    // The same 1500 is shortened differently by item type: currency 1 uses the letter scale, a
    // manager item the usual K.
    EXPECT_EQ(UIWorkshopOrderItem::RewardCountText(EnumItemType::Currency, 1, 1500), "1.5a");
    EXPECT_EQ(UIWorkshopOrderItem::RewardCountText(EnumItemType::Manager, 3, 1500), "1.5K");
    // The installed count is orange while it is below the need and turns green when it reaches it.
    EXPECT_EQ(UIBuildingStep::InstallProgressText(3, 8), "<color=#ff7200>3</color>/8");
    EXPECT_EQ(UIBuildingStep::InstallProgressText(8, 8), "<color=#137300>8</color>/8");
}

// Gives each test an open restaurant with ample stock, 500 diamonds, no order under way and an
// empty notice board.
class WorkshopScreens : public GameScreens {
protected:
    void SetUp() override {
        GameScreens::SetUp();
        UserData& user = Player().userData();
        user.isWorkshopBuildingUnlock = true;
        user.workshopBuildInfo = {{1, 20}, {2, 50}, {3, 0}};
        user.nail = user.paint = 100;
        user.workshopSandingFish = 100;
        user.diamond = 500;
        // An emptied board is filled again when it is read through GetNoticeBoardWorkshopOrders(),
        // so a test that edits an order calls that before it indexes the list in the user data.
        user.workshopNoticeBoardOrders.clear();
        user.workshopGoingOrder.clear();
    }

    // Page 0 is the order page and page 1 the blueprints. The one second run lets the form finish
    // opening before anything is tapped. The result is null if the form did not open, so tests
    // assert it before use.
    UIWorkshopForm* OpenWorkshop(int page = 0) {
        auto* form = dynamic_cast<UIWorkshopForm*>(OpenForm(EnumUIForm::UIWorkshopForm, UIWorkshopParam::Create(page)));
        Run(1);
        return form;
    }
    // Finds hidden nodes too, unlike Visible(), so a test can check that a node exists but is
    // switched off.
    static engine::Node* In(GuiForm* form, const char* name) { return form->GetNode().FindDeep(name); }
    // A missing node gives a text that names it, so the comparison fails with a readable message
    // instead of a null access.
    static std::string TextIn(engine::Node* root, const char* name) {
        engine::Node* node = root->FindDeep(name);
        return node ? node->Get<engine::ui::Text>()->GetText() : "<missing " + std::string(name) + ">";
    }
    // False can mean greyed out or not on screen at all, so a test about a greyed button asserts
    // Visible() first.
    bool Interactable(const char* name) {
        engine::Node* node = Visible(name);
        return node && node->Get<engine::ui::Button>()->interactable;
    }
    WorkshopOrder* Going() { return Player().GetGoingWorkshopOrder(); }
};

TEST_F(WorkshopScreens, AnOrderIsAcceptedCookedSkippedClaimedAndTheBoardComesBack) {
    UIWorkshopForm* form = OpenWorkshop();
    ASSERT_TRUE(form);
    EXPECT_TRUE(Visible("btnAccept"));
    EXPECT_TRUE(Visible("btnRefreshOrders"));
    EXPECT_TRUE(Visible("publisher1"));
    EXPECT_FALSE(Visible("btnBuild"));
    // The id is kept now because the order leaves the board when accepted and is gone once
    // claimed, while the build count is checked at the very end.
    const int blueprint = Player().GetNoticeBoardWorkshopOrders()[0]->configWorkshopOrderId;

    Tap("btnAccept");
    Run(0.1);
    ASSERT_TRUE(Going());
    EXPECT_EQ(Going()->configWorkshopOrderId, blueprint) << "the first publisher's order, picked at opening";
    EXPECT_FALSE(Visible("btnAccept"));
    EXPECT_FALSE(Visible("publisher1"));
    EXPECT_TRUE(Visible("btnStop"));
    ASSERT_TRUE(Visible("btnBuild"));
    EXPECT_TRUE(Interactable("btnBuild"));

    // Cook every step: a step of some seconds is finished by diamonds, the others end on their own.
    int diamondSkips = 0;
    // Each round starts a step if the button is there, waits 1.2 s and pays for the step if it is
    // still cooking. The limit of 12 rounds stops an order that never completes, and the assertion
    // after the loop then reports it.
    for (int guard = 0; guard < 12 && Going() && Going()->workshopOrderState != WorkshopOrderState::Completed;
         ++guard) {
        if (Visible("btnBuild")) {
            Tap("btnBuild");
            Run(1.2);
        }
        if (Going() && Going()->workshopOrderState == WorkshopOrderState::Building && Visible("btnSkipByDiamond")) {
            EXPECT_EQ(TextIn(&form->GetNode(), "buildingLvText"), fmt::format("Step {}", Going()->completedStep + 1));
            const int before = Player().userData().diamond;
            // The price is read before the tap, because the skip ends the step that the price is
            // worked out for.
            const int cost = Player().GetSkipBuildingNeedDiamond(*Going());
            Tap("btnSkipByDiamond");
            Run(0.2);
            EXPECT_EQ(Player().userData().diamond, before - cost);
            ++diamondSkips;
        }
    }
    ASSERT_TRUE(Going());
    ASSERT_EQ(Going()->workshopOrderState, WorkshopOrderState::Completed);
    // Without at least one skip the checks inside the loop would never have run.
    EXPECT_GE(diamondSkips, 1);
    EXPECT_TRUE(Visible("btnComplete"));
    EXPECT_FALSE(Visible("btnBuild"));
    const int catCoins = Player().userData().catCoin;
    Tap("btnComplete");
    Run(0.2);
    EXPECT_FALSE(Going());
    EXPECT_GT(Player().userData().catCoin, catCoins);
    EXPECT_TRUE(Visible("btnAccept")) << "the new board is shown";
    EXPECT_EQ(Player().GetBlueprintBuildCount(blueprint), 1);
}

TEST_F(WorkshopScreens, TheBuildButtonWaitsForTheStockAndTheStopAsksFirst) {
    Player().userData().nail = 0;
    OpenWorkshop();
    Tap("btnAccept");
    Run(0.1);
    ASSERT_TRUE(Visible("btnBuild"));
    EXPECT_FALSE(Interactable("btnBuild")) << "no nails for the first step";
    Player().userData().nail = 100;
    // The nails were written directly into the data, so the currency event is fired by hand to
    // make the open page look at the stock again.
    GameEntry::Event()->Fire(this, PlayerCurrencyChangeEventArgs::Create());
    Run(0.1);
    EXPECT_TRUE(Interactable("btnBuild"));

    // Watching starts before the form closes, so the event sent on closing is recorded.
    auto& lack = Watch<GiftPop_LackMatOnCloseWorkshopFormEventArgs>();
    Tap("btnStop");
    Run(0.5);
    ASSERT_TRUE(Form(EnumUIForm::UITipsForm)) << "stopping asks first";
    EXPECT_TRUE(Going()) << "nothing is stopped before the answer";
    // Closing the question without an answer leaves the order going, and the pack offer below
    // needs an order with a next step.
    CloseForm(EnumUIForm::UITipsForm);
    Player().userData().nail = 0;
    CloseForm(EnumUIForm::UIWorkshopForm);
    Run(0.1);
    EXPECT_EQ(lack.size(), 1u) << "closing with too few nails for the next step offers the pack once";
}

TEST_F(WorkshopScreens, ThePublisherArrowsStopAtTheEnds) {
    UIWorkshopForm* form = OpenWorkshop();
    UIWorkshopOrderPage& page = form->OrderPage();
    const auto& board = Player().GetNoticeBoardWorkshopOrders();
    ASSERT_EQ(board.size(), 3u);
    // At the first publisher a step left changes nothing, and the two steps right further down end
    // on index 2, the last of three.
    page.OnLeft();
    EXPECT_EQ(page.SelectIndex(), 0);
    EXPECT_TRUE(In(form, "btnLeftActiveObj")->ActiveSelf());
    page.OnRight();
    page.OnRight();
    EXPECT_EQ(page.SelectIndex(), 2);
    EXPECT_EQ(page.ShownOrder(), board[2].get());
    EXPECT_TRUE(In(form, "btnRightActiveObj")->ActiveSelf());
    page.OnRight();
    EXPECT_EQ(page.SelectIndex(), 2);
    // Accepting takes the order that is shown, here the third, not the first on the board.
    Tap("btnAccept");
    Run(0.1);
    ASSERT_TRUE(Going());
    EXPECT_EQ(Player().userData().workshopOrderTotalCount, 1);
}

TEST_F(WorkshopScreens, TheSummaryMarksAVipOrderAndCountsWhatFinishedStepsUsed) {
    Player().GetNoticeBoardWorkshopOrders();
    WorkshopOrder& first = *Player().userData().workshopNoticeBoardOrders[0];
    // The order is edited before the form opens, so the summary is written from these values the
    // first time.
    first.isVip = true;
    first.acceptDeadline = PlayerTime::NowTicks() + 90 * PlayerTime::kTicksPerSecond;
    first.completedDeadline = PlayerTime::NowTicks() + 600 * PlayerTime::kTicksPerSecond;
    UIWorkshopForm* form = OpenWorkshop();
    engine::Node* item = In(form, "workshopOrderItem");
    // The summary's own VIP sign comes before the reward cells' marks of the same name.
    engine::Node* sign = item->FindDeep("vipSign");
    ASSERT_TRUE(sign);
    EXPECT_TRUE(sign->FindDeep("enExpressImg")) << "the first vipSign is the summary's";
    EXPECT_TRUE(sign->ActiveSelf());
    EXPECT_TRUE(In(form, "enExpressImg")->ActiveSelf());
    EXPECT_FALSE(In(form, "cnExpressImg")->ActiveSelf());
    EXPECT_TRUE(In(form, "acceptLimit")->ActiveSelf());
    EXPECT_NE(TextIn(item, "acceptLimitText").find("m "), std::string::npos);
    // Every button label the summary sets lies inside it.
    for (const char* label :
         {"textAccept", "textComplete", "textSkipTime", "completeDiamond", "textStop", "textServe", "buildInfo"})
        EXPECT_TRUE(item->FindDeep(label)) << label;

    Tap("btnAccept");
    Run(0.1);
    WorkshopOrder* going = Going();
    ASSERT_TRUE(going);
    Tap("btnBuild");
    Run(0.1);
    // The step was started only 0.1 s ago, so paying ends it and its materials count as used.
    Tap("btnSkipByDiamond");
    Run(0.2);
    ASSERT_GE(going->completedStep, 1);
    // The first material shows need/need with its mark once its first step took its share.
    engine::Node* cell = item->FindDeep("materials")->Children().front().get();
    const int need = going->dicMatId2TotalMatCount.begin()->second;
    // With the store at 0 the label can count only what the finished step used: 5 used of 8 reads
    // "5/8" with the mark off, 8 of 8 reads "8/8" with it on.
    Player().userData().workshopSandingFish = 0;
    form->OrderPage().Refresh();
    // Takes the first material of the first step and compares it with the first material of the
    // whole order, so both maps have to begin with the same material.
    const int used = going->dicStep2dicMatId2MatCount.begin()->second.begin()->second;
    EXPECT_EQ(TextIn(cell, "Label"), fmt::format("{}/{}", std::min(used, need), need));
    EXPECT_EQ(cell->Get<engine::ui::Toggle>()->IsOn(), used >= need);
}

TEST_F(WorkshopScreens, AVipOrderOnTheBoardPastItsTimeShowsNoneLeftAndThePageGoesOn) {
    Player().GetNoticeBoardWorkshopOrders();
    WorkshopOrder& first = *Player().userData().workshopNoticeBoardOrders[0];
    first.isVip = true;
    // The time to accept is still ahead and only the time to complete has passed, so the order
    // stays on the board and the page has to show it.
    first.acceptDeadline = PlayerTime::NowTicks() + 90 * PlayerTime::kTicksPerSecond;
    first.completedDeadline = PlayerTime::NowTicks() - 10 * PlayerTime::kTicksPerSecond;
    // Writing the summary of an order whose time is up shows none left; it does not refresh the page,
    // which would write the summary again.
    UIWorkshopForm* form = OpenWorkshop();
    ASSERT_TRUE(form);
    // Ten seconds past the end reads as zero, not as a negative time.
    EXPECT_EQ(TextIn(In(form, "workshopOrderItem"), "timeLimit"), "0m 0s left");
    EXPECT_TRUE(Visible("timeLimitPill"));
    // Long enough for at least two of the once-a-second updates, each of which meets the expired
    // order again.
    Run(2.5);
    EXPECT_TRUE(Visible("workshopOrderItem"));
}

TEST_F(WorkshopScreens, AVipOrderWhoseAcceptTimeRanOutIsNotTakenAndGivesWayOnTheBoard) {
    Player().GetNoticeBoardWorkshopOrders();
    auto& board = Player().userData().workshopNoticeBoardOrders;
    WorkshopOrder& first = *board[0];
    first.isVip = true;
    first.publisherId = 99;  // marks this very order
    first.acceptDeadline = PlayerTime::NowTicks() + 90 * PlayerTime::kTicksPerSecond;
    // The time to complete stays well ahead, so only the time to accept can turn the order down.
    first.completedDeadline = PlayerTime::NowTicks() + 600 * PlayerTime::kTicksPerSecond;
    ASSERT_TRUE(OpenWorkshop());
    ASSERT_TRUE(Visible("acceptLimit"));
    // Its time to accept runs out between two of the page's once-a-second updates, and the tap comes then.
    first.acceptDeadline = PlayerTime::NowTicks() - 1;
    Tap("btnAccept");
    Run(0.1);
    EXPECT_FALSE(Going()) << "an order past its time to accept is not taken";
    ASSERT_EQ(board.size(), 3u);
    EXPECT_NE(board[0]->publisherId, 99) << "a new order stands in its place";
    // The first tap only replaced the expired order; it takes a second one to accept the new
    // order.
    Tap("btnAccept");
    Run(0.1);
    ASSERT_TRUE(Going());
    EXPECT_NE(Going()->publisherId, 99);
}

TEST_F(WorkshopScreens, ABlueprintUnlocksOnceAndItsButtonLeavesWithTheLock) {
    UserData& user = Player().userData();
    // With this entry for blueprint 1, blueprint 2 lacks only the cat coins, so the button's state
    // depends on the balance alone.
    user.dicWorkshopBlueprintInfo[1] = {3, true};
    user.catCoin = 0;
    UIWorkshopForm* form = OpenWorkshop(1);
    ASSERT_EQ(form->SelectedPage(), 1);
    ASSERT_GE(form->BlueprintPage().Cards().size(), 2u);
    // Cards are stored from 0, so index 1 is the card of blueprint 2.
    engine::Node* card = form->BlueprintPage().Cards()[1]->Root();
    engine::Node* lock = card->FindDeep("lock");
    engine::Node* unlockButton = card->FindDeep("btnUnlock");
    ASSERT_TRUE(lock && unlockButton);
    EXPECT_TRUE(unlockButton->IsDescendantOf(*lock)) << "the unlock button leaves with the lock";
    EXPECT_TRUE(lock->ActiveSelf());
    EXPECT_FALSE(unlockButton->Get<engine::ui::Button>()->interactable) << "too few cat coins";
    auto dish = [card] {
        const engine::Sprite* sprite = card->FindDeep("iconTile")->FindDeep("icon")->Get<engine::ui::Image>()->sprite;
        return sprite ? sprite->name : std::string("(none)");
    };
    EXPECT_EQ(dish(), "icon_dish_2_locked") << "the locked dish is grey";
    // The card's picture comes before the cells' icons of the same name.
    EXPECT_EQ(card->FindDeep("icon"), card->FindDeep("iconTile")->FindDeep("icon"));

    // Cat coins arriving while the page is open enable the button without reopening it.
    const int price = 80;
    // Adds 85 against a price of 80, so the 5 left over prove that the unlock was charged exactly
    // once.
    Player().AddCatCoin(price + 5);
    Run(0.1);
    ASSERT_TRUE(unlockButton->Get<engine::ui::Button>()->interactable);
    // Taps this card's own node, since a search by name could find the same button on another
    // card.
    TapNode(unlockButton);
    Run(0.1);
    EXPECT_EQ(user.catCoin, 5);
    EXPECT_TRUE(Player().IsBluePrintItemUnlock(2));
    EXPECT_FALSE(lock->ActiveSelf());
    // The button goes because its parent lock is switched off, so the check looks at the whole
    // chain of parents and not at the button's own flag.
    EXPECT_FALSE(unlockButton->ActiveInHierarchy()) << "nothing is left to charge again";
    EXPECT_TRUE(card->FindDeep("unlockObj")->ActiveSelf());
    EXPECT_EQ(TextIn(card, "constructions"), "Served 0 times");
    EXPECT_EQ(dish(), "icon_dish_2");
}

TEST_F(WorkshopScreens, TheConstructionStepsShowTheirStates) {
    UserData& user = Player().userData();
    // Three pieces are delivered for step 1, fewer than it needs, so the step starts out waiting
    // for material.
    user.workshopBuildInfo = {{1, 3}};
    auto* form = dynamic_cast<UIWorkshopBuildingForm*>(OpenForm(EnumUIForm::UIWorkshopBuildingForm));
    ASSERT_TRUE(form);
    Run(1.2);
    ASSERT_EQ(form->GetNode().FindDeep("Content")->ChildCount(), 2u);
    const auto& steps = form->Steps();
    const int need = Player().GetConfigNeedWoodCount(1);
    EXPECT_EQ(steps[0]->State(), WorkshopStepState::WaitCondition);
    EXPECT_EQ(TextIn(steps[0]->Root(), "installProgress"), UIBuildingStep::InstallProgressText(3, need));
    EXPECT_FALSE(steps[1]->IsVisible()) << "step 2 stays hidden before step 1 is done";
    EXPECT_FALSE(Interactable("btnInstall"));

    // Adds the full need on top of the 3 already there, so the step has enough whatever the
    // configured amount is.
    Player().AddBuildWorkshopStepMaterials(need);
    Run(0.1);
    ASSERT_TRUE(Interactable("btnInstall"));
    Tap("btnInstall");
    Run(0.1);
    EXPECT_EQ(steps[0]->State(), WorkshopStepState::Building);
    ASSERT_TRUE(Visible("btnAdSkip"));
    const std::string end = Player().GetBuildEndEventKey(1);
    // The end time is read before the advert, so the check below measures how far the skip moved
    // it, whatever time passes while the advert runs.
    const std::int64_t before = Player().GetUserDataEventTicks(end, 0);
    Tap("btnAdSkip");
    Run(8);
    // The advert took the skip's seconds off the building time, and the skip's cool-down runs; further
    // skips take the rest.
    EXPECT_EQ(Player().GetUserDataEventTicks(end, 0),
              before - std::int64_t(Player().GetConfigBuildingSkipTime()) * PlayerTime::kTicksPerSecond);
    // Counting starts at one skip because the advert already took that much. With a build time of
    // 300 s and skips of 120 s, the loop would skip twice more, reaching 360 s.
    for (int skipped = Player().GetConfigBuildingSkipTime(); skipped < Player().GetConfigBuildStepTime(1);
         skipped += Player().GetConfigBuildingSkipTime())
        Player().SkipBuildingTime(1);
    Run(1.2);
    // A finished building time does not complete the step by itself; it waits in BuildingEnd until
    // the player taps the button.
    EXPECT_EQ(steps[0]->State(), WorkshopStepState::BuildingEnd);
    Tap("btnComplete");
    Run(0.1);
    EXPECT_EQ(steps[0]->State(), WorkshopStepState::Completed);
    // Completing step 1 brings step 2 into view, but as locked, with a text that gives the reason.
    EXPECT_EQ(steps[1]->State(), WorkshopStepState::Lock) << "step 2 waits for the second stage";
    EXPECT_FALSE(TextIn(steps[1]->Root(), "lockDesc").empty());
}

TEST_F(WorkshopScreens, TheEntranceShowsWhereTheOrderStands) {
    auto* main = Form(EnumUIForm::UIMainForm);
    ASSERT_TRUE(main);
    engine::Node* button = main->GetNode().FindDeep("workshop_btn");
    auto* entrance = button->Get<UIWorkshopEntrance>();
    ASSERT_TRUE(entrance);
    auto shown = [button](const char* name) { return button->FindDeep(name)->ActiveSelf(); };
    auto badge = [button] { return button->FindDeep("workshop_btn_tips_img")->ActiveSelf(); };

    Player().userData().workshopBuildInfo = {{1, 3}};
    // The build data was written directly, so the entrance is refreshed by hand before its signs
    // are read.
    entrance->Refresh();
    EXPECT_FALSE(shown("signWaitAccept") || shown("signGoing") || shown("signFinish")) << "under construction";

    UserData& user = Player().userData();
    user.workshopBuildInfo = {{1, 20}, {2, 50}, {3, 0}};
    // Without cat coins no blueprint can be bought, which would light the badge and hide the signs
    // this part checks.
    user.catCoin = 0;
    user.nail = user.paint = user.workshopSandingFish = 10;  // a full store would light the badge
    // Adding 0 leaves the balance alone; the call is there for the update that follows a coin
    // change.
    Player().AddCatCoin(0);
    Run(0.1);
    entrance->Refresh();
    // Asserted first because a lit badge hides the signs, and the checks below would then fail for
    // another reason.
    ASSERT_FALSE(badge());
    EXPECT_TRUE(shown("signWaitAccept"));
    EXPECT_EQ(TextIn(button, "orderCount"), "N");
    Player().AcceptWorkshopOrder(*Player().GetNoticeBoardWorkshopOrders()[0]);
    // Slightly more than a second, so the entrance picks up the accepted order in its own update
    // without a call to Refresh().
    Run(1.1);
    EXPECT_TRUE(shown("signGoing"));
    EXPECT_FALSE(shown("signWaitAccept"));
    EXPECT_EQ(button->FindDeep("progress")->Get<engine::ui::Image>()->spriteName, "community/hd_jindu_huang")
        << "accepted, no step cooking: yellow";

    // A blueprint that can be unlocked lights the badge, which hides the signs.
    Player().userData().dicWorkshopBlueprintInfo[1] = {3, true};
    // 1000 coins are far more than blueprint 2 costs, so with the entry above it can be unlocked
    // and the badge lights.
    Player().AddCatCoin(1000);
    Run(1.1);
    ASSERT_TRUE(badge());
    EXPECT_FALSE(shown("signGoing"));
}

}  // namespace
}  // namespace Varnok::test
