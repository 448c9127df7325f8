// The piggy bank on a hand-made table: deposits up to the capacity, the held-back fly-in, breaking
// the bank open, its levels and the no-ads capacity.

#include "framework/events/ShopEvents.h"
#include "player/HandTables.h"
#include "player/shop/DataPiggyBank.h"
#include "player/shop/OfferScreens.h"

using namespace Varnok;

namespace {

/// Writes down the fly-ins it was asked to show.
struct RecordingOffers final : IOfferScreens {
    // Keeps the count of each flight in call order, so a test sees both how many flights there
    // were and how large each was.
    void FlyPiggyBankDiamonds(int count) override { flights.push_back(count); }
    void ShowGrantedReward(const std::string& reward) override { shown.push_back(reward); }
    std::vector<int> flights;
    std::vector<std::string> shown;
};

class PiggyBankTest : public test::HandTables {
protected:
    void SetUp() override {
        HandTables::SetUp();
        // The three numbers of a row are the level, its capacity and its capacity with the no-ads
        // privilege: level 1 holds 100, or 150 without ads.
        Table("PiggyBank",
              test::Row("", 1, 100, 150, "") + test::Row("", 2, 200, 300, "") + test::Row("", 3, 350, 500, ""));
        Load<DataPiggyBank>();
        // The bank opens from 50 diamonds, and each diamond spent puts a quarter of one into it.
        services->config.Add("piggiy_bank_open_min", "50");
        services->config.Add("piggiy_bank_deposit_usegem", "0.25");
        services->dictionary.Add("UIPiggyBankPopupForm1_title", "Gold Bank");
        services->dictionary.Add("UIPiggyBankPopupForm2_title", "Bank");
        services->dictionary.Add("piggy_bank_tip_desc1", " No ads: {0} at Lv.{1}.");
        services->dictionary.Add("piggy_bank_tip_desc2", " Next: {0}.");
        // Placeholder {1} is left out on purpose of the pattern, so the expected texts list the
        // arguments 0 and 2 to 6 only.
        services->dictionary.Add("piggy_bank_tip_desc3", "{0}|{2}|{3}|{4}|{5}|{6}");
        player->offerScreens = &offers;
        player->InitPiggyBank();
    }
    /// The amounts of the refresh events fired since the last call.
    std::vector<int> Refreshes() {
        // Subscribing this late still works because fired events wait until Update. The handler
        // writes to a local list by reference, so it has to be unsubscribed before the function
        // returns.
        std::vector<int> amounts;
        auto handler = engine::EventHandler::From([&](engine::EventSender, engine::EventArgs& e) {
            amounts.push_back(static_cast<ActivityPiggyBankRefreshEventArgs&>(e).AddCount);
        });
        services->events.Subscribe(ActivityPiggyBankRefreshEventArgs::EventId(), handler);
        services->events.Update();
        services->events.Unsubscribe(ActivityPiggyBankRefreshEventArgs::EventId(), handler);
        return amounts;
    }
    void NoAds() {
        Privilege& noAds = Record().userPrivilegeInfo[1];
        noAds.privilegeType = EnumPrivilegeType::Noad;
        noAds.isActive = true;
    }
    RecordingOffers offers;
};

}  // namespace

TEST_F(PiggyBankTest, DepositsFillTheBankUpToItsCapacity) {
    EXPECT_EQ(player->GetPiggyBankLv(), 1);
    player->SavePiggyBankDiamond(60);
    player->SavePiggyBankDiamond(50);  // only 40 fit
    player->SavePiggyBankDiamond(10);  // full: nothing
    EXPECT_EQ(player->GetStorageDiamondCount(), 100);
    EXPECT_TRUE(player->IsPiggyBankFull());
    // The deposit into the full bank leaves no trace: neither an event nor a flight with 0.
    EXPECT_EQ(Refreshes(), (std::vector<int>{60, 40}));
    EXPECT_EQ(offers.flights, (std::vector<int>{60, 40}));
    EXPECT_EQ(Record().userPiggyBankInfo, (std::vector<std::pair<int, int>>{{1, 100}}));

    // The no-ads privilege raises the capacity to 150, so deposits go on.
    NoAds();
    EXPECT_FALSE(player->IsPiggyBankFull());
    // Of these 80 only 50 fit, from 100 up to 150.
    player->SavePiggyBankDiamond(80);
    EXPECT_EQ(player->GetStorageDiamondCount(), 150);

    // Spending 10 diamonds at a quarter of a diamond each drops 2 in (after breaking it open).
    player->OpenPiggyBanK({});
    // A quarter of 10 is 2.5, and only the whole part goes into the emptied bank.
    Record().diamond = 10;
    player->AddDiamond(-10);
    EXPECT_EQ(player->GetStorageDiamondCount(), 2);
}

TEST_F(PiggyBankTest, OpenScreensHoldTheFlyInBackUntilTheLastCloses) {
    player->HoldPlayPiggyBankDiamondAnim(true);  // the machine panel
    player->SavePiggyBankDiamond(5);
    player->HoldPlayPiggyBankDiamondAnim(true);  // the shop over it
    player->SavePiggyBankDiamond(7);
    // Holds are counted, so closing the shop leaves the hold of the machine panel in force.
    player->HoldPlayPiggyBankDiamondAnim(false);
    EXPECT_TRUE(offers.flights.empty());
    // The last release shows what has gathered as one flight, 5 + 7 = 12.
    player->HoldPlayPiggyBankDiamondAnim(false);
    EXPECT_EQ(offers.flights, std::vector<int>{12});
    EXPECT_FALSE(player->HoldPlayPiggyBankDiamondAnim());
    player->HoldPlayPiggyBankDiamondAnim(true);
    player->HoldPlayPiggyBankDiamondAnim(false);  // nothing waiting
    EXPECT_EQ(offers.flights, std::vector<int>{12});
    // The hold delays only the animation; each deposit still fires its own refresh event.
    EXPECT_EQ(Refreshes(), (std::vector<int>{5, 7}));
}

TEST_F(PiggyBankTest, TheBankBreaksOpenFromTheMinimumAndKeepsItsLevel) {
    int done = 0;
    // One short of the minimum of 50: opening does nothing and does not run its callback.
    player->SavePiggyBankDiamond(49);
    player->OpenPiggyBanK([&] { ++done; });
    EXPECT_EQ(player->GetStorageDiamondCount(), 49);
    EXPECT_EQ(done, 0);
    // Raises the level to 2 and runs the callback, which accounts for the first of the two calls
    // counted below.
    player->UpgradeBankLv([&] { ++done; });
    player->SavePiggyBankDiamond(1);  // exactly the minimum
    EXPECT_TRUE(player->IsEnoughToOpenBank());
    // Empties the queue of the deposit events, so the last check sees only what opening fires.
    Refreshes();
    player->OpenPiggyBanK([&] { ++done; });
    EXPECT_EQ(Record().diamond, 50);
    // Opening pays out the 50 and resets the amount, but the level of 2 stays.
    EXPECT_EQ(Record().userPiggyBankInfo, (std::vector<std::pair<int, int>>{{2, 0}}));
    EXPECT_EQ(done, 2);
    EXPECT_EQ(Refreshes(), std::vector<int>{0});
}

TEST_F(PiggyBankTest, LevelsRaiseTheCapacityUpToTheTopLevel) {
    player->SavePiggyBankDiamond(100);
    player->UpgradeBankLv({});
    // -1 asks for the capacity of the present level.
    EXPECT_EQ(player->GetStorageMaxDiamondCount(-1), 200);
    EXPECT_EQ(player->GetStorageDiamondCount(), 100);
    EXPECT_FALSE(player->IsPiggyBankFull());
    // In order: title, level 2, capacity 200, the next level's 350, the no-ads offer of 300 at
    // this level, and the title again.
    EXPECT_EQ(player->GetPiggyBankDesc(), "Bank|2|200| Next: 350.| No ads: 300 at Lv.2.|Bank");
    int done = 0;
    player->UpgradeBankLv([&] { ++done; });
    EXPECT_TRUE(player->IsMaxLv());
    player->UpgradeBankLv([&] { ++done; });  // at the top: only logged
    EXPECT_EQ(player->GetPiggyBankLv(), 3);
    EXPECT_EQ(done, 1);
    NoAds();
    // With the privilege at the top level both tips are empty, the other title is used and the
    // capacity is the no-ads 500.
    EXPECT_EQ(player->GetPiggyBankDesc(), "Gold Bank|3|500|||Gold Bank");
    EXPECT_THROW(player->GetStorageMaxDiamondCount(4), std::out_of_range);
}
