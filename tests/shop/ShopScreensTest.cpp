// What the shop's screens show, over the baked shop tables: the rows of a section, the scroll to
// an item, the buy button's look for each way of taking an item (and that a take that cannot be
// paid changes nothing), the listed packs, the gem tip's jump to the shop and the box screens'
// order of cards and odds.

#include <gtest/gtest.h>

#include <set>

#include "config/ShopData.h"
#include "framework/events/ScreenEvents.h"
#include "framework/events/ShopEvents.h"
#include "framework/forms/EnumUIForm.h"
#include "framework/forms/FormArguments.h"
#include "player/PlayerTime.h"
#include "player/shop/DataShop.h"
#include "screens/ScreenFixture.h"
#include "shop/ShopScreenRules.h"

namespace Varnok::test {
namespace {

/// The screens the rules open, written down; a form can be marked open by hand.
class NotedScreens final : public IShopScreens {
public:
    // Answers only from the set a test fills by hand: a call to Open does not make its form count
    // as open afterwards.
    bool IsOpenOrLoading(EnumUIForm form) const override { return open.contains(form); }
    // Keeps the pointer as it came, without copying or freeing the argument, so a test may read it
    // only while the argument is alive.
    void Open(EnumUIForm form, UIFormArgument* argument) override { opened.push_back({form, argument}); }
    struct Opening {
        EnumUIForm form;
        UIFormArgument* argument;
    };
    std::set<EnumUIForm> open;
    // Grows through the whole test in call order. Tests clear it just before the step they check,
    // so that earlier openings do not count.
    std::vector<Opening> opened;
};

class ShopScreensTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        auto noted = std::make_unique<NotedScreens>();
        // Taken before the move, which hands the object over to the shop; from then on this
        // pointer only borrows it.
        screens = noted.get();
        Shop().SetScreens(std::move(noted));
    }
    // The cast opens up the members that change the shop, such as SetScreens and PayOrUseShopItem.
    // It is valid only because the module object itself is not const.
    DataShop& Shop() { return const_cast<DataShop&>(Module<DataShop>()); }
    const ShopItemData& Item(int id) { return Shop().GetShopItemData(id); }
    // The pay type is worked out anew on each call, so a look fetched before a take, a wait or a
    // change of tickets is stale and must be fetched again. The word for free goes in front of the
    // count, as in "Free 1/1".
    BuyButtonLook Look(int id) {
        const ShopItemData& item = Item(id);
        return ShopScreenRules::Look(Shop(), *player, item, Shop().GetPayOrUseType(item), "Free", "Sold out");
    }
    // The callback writes to a local by reference, so it has to run before PayOrUseShopItem
    // returns. False covers both a price that cannot be paid and an item that is used up.
    bool Take(int id) {
        bool paid = false;
        Shop().PayOrUseShopItem(Item(id), [&] { paid = true; });
        return paid;
    }
    NotedScreens* screens = nullptr;
};

// A pinned item leaves the ordinary rows. With 5 pinned, the other six items close up, so 4 is
// followed by 6 in the last row.
TEST(ShopRows, PinnedItemsTakeTheFirstRowAndTheRestFillRowsOfThree) {
    DRShopCategory row;
    row.ItemId = {1, 2, 3, 4, 5, 6, 7};
    row.Stick = {5};
    ShopCategoryData pinned(row);
    EXPECT_EQ(ShopScreenRules::ProductRows(pinned, row.ItemId),
              (std::vector<std::vector<int>>{{5}, {1, 2, 3}, {4, 6, 7}}));
    // A Stick of 0 pins nothing and adds no row. Four items then make a full row and a row of one,
    // and an empty list gives no rows at all instead of one empty row.
    row.Stick = {0};
    ShopCategoryData plain(row);
    EXPECT_EQ(ShopScreenRules::ProductRows(plain, {1, 2, 3, 4}), (std::vector<std::vector<int>>{{1, 2, 3}, {4}}));
    EXPECT_EQ(ShopScreenRules::ProductRows(plain, {}), (std::vector<std::vector<int>>{}));
}

// The values fit (y - view / 2) / (content - view), held between 0 and 1. For content 3000, view
// 1000 and y 1500 that is (1500 - 500) / 2000 = 0.5; y 2800 gives 1.15 and stops at 1, y 300 gives
// -0.1 and stops at 0. Content shorter than the view has nothing to scroll and stays at 0.
TEST(ShopScroll, TheTargetCentresTheCardAndStopsAtBothEnds) {
    struct Case {
        float content, view, y, value;
    };
    for (const Case& c : {Case{800, 1000, 700, 0}, Case{3000, 1000, 300, 0}, Case{3000, 1000, 2800, 1},
                          Case{3000, 1000, 1500, 0.5f}, Case{3000, 1000, 500, 0}}) {
        EXPECT_FLOAT_EQ(ShopScreenRules::ScrollTarget(c.content, c.view, c.y), c.value) << c.y;
    }
}

// The steps build on each other: the free take has to be used before the ad takes show, and all
// three ad takes before the item is used up.
TEST_F(ShopScreensTest, TheButtonShowsEachWayWithItsCountsAndAUsedUpItemAsSuch) {
    // Item 101: one free take a day, then three ad takes, no price.
    BuyButtonLook look = Look(101);
    EXPECT_EQ(look.state, EnumButtonState::DailyFree);
    EXPECT_EQ(look.freeCount, "Free 1/1");
    EXPECT_TRUE(Take(101));
    // This is the balance itself, not a difference, so it also depends on what a fresh player
    // owns.
    EXPECT_EQ(User().diamond, 10);

    look = Look(101);
    EXPECT_EQ(look.state, EnumButtonState::GetByAd);
    EXPECT_TRUE(look.showAdIcon);
    EXPECT_FALSE(look.showTicket);
    // The first number is what is left, not what was used: it starts at 3/3 and ends at 0/3.
    EXPECT_EQ(look.adCount, "3/3");

    // Holding tickets keeps the state GetByAd and only swaps the ad icon for the ticket. The count
    // shown is the number of tickets held, not a price.
    User().adTicket = 5;
    look = Look(101);
    EXPECT_EQ(look.state, EnumButtonState::GetByAd);
    EXPECT_TRUE(look.showTicket);
    EXPECT_FALSE(look.showAdIcon);
    EXPECT_EQ(look.ticketCount, 5);
    // Each round first waits half an hour (86,400,000 / 48 = 1,800,000 ms), then adds minutes
    // until the type is no longer Cooling. Each take uses one ticket, so 5 become 2.
    for (int take = 0; take < 3; ++take) {
        // A cool-down between ad takes is waited out.
        clock->ms += 24LL * 3600 * 1000 / 48;
        while (Shop().GetPayOrUseType(Item(101)) == PayOrUseType::Cooling) clock->ms += 60'000;
        EXPECT_TRUE(Take(101)) << take;
    }
    EXPECT_EQ(User().adTicket, 2);
    look = Look(101);
    EXPECT_EQ(look.state, EnumButtonState::Unusable);
    EXPECT_EQ(look.unusableText, "0/3");
    EXPECT_FALSE(Take(101)) << "a used-up item gives nothing";

    // Item 202 has a diamond price and no allowance.
    look = Look(202);
    EXPECT_EQ(look.state, EnumButtonState::GetByDiamond);
    EXPECT_EQ(look.diamondPrice, 50);
}

TEST_F(ShopScreensTest, APlayerWhoCannotPayLosesNothingAndIsOfferedDiamonds) {
    User().diamond = 5;
    // Remembered so that the checks below compare differences and do not depend on a new player's
    // starting amount.
    const int yarn = User().fishCoin;
    screens->opened.clear();
    EXPECT_FALSE(Take(202));
    EXPECT_EQ(User().diamond, 5);
    EXPECT_EQ(User().fishCoin, yarn);
    // Exactly one form: the refused purchase opens the tip and nothing beside it.
    ASSERT_EQ(screens->opened.size(), 1u);
    EXPECT_EQ(screens->opened[0].form, EnumUIForm::UIGemTipPopupForm);
    const auto* offer = screens->opened[0].argument->As<UIGemTipParam>();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->ShopItemId, 103) << "45 missing: of 10, 30 and 60 diamonds, the 60";
    EXPECT_EQ(offer->ShopCategoryId, 1006);

    // 60 covers the price of 50 and leaves 10. Both sides of the trade are checked, the diamonds
    // spent and the 550 gained.
    User().diamond = 60;
    EXPECT_TRUE(Take(202));
    EXPECT_EQ(User().diamond, 10);
    EXPECT_EQ(User().fishCoin, yarn + 550);
}

TEST_F(ShopScreensTest, WhenEveryDiamondItemIsUsedUpNothingIsOfferedAndNoPopUpOpens) {
    // Enough tickets for the ad takes of all three items, so that none of the takes below fails
    // for want of one.
    User().adTicket = 20;
    // Uses each item up in turn. The three share one clock, so the waits for a later item must not
    // renew an earlier one, or the search for a best fit below would find it.
    for (int id : {101, 102, 103})
        while (Shop().GetPayOrUseType(Item(id)) != PayOrUseType::Unusable) {
            // A refused take ends the test at once; otherwise the loop would go round for ever on
            // an item whose type no longer changes.
            if (Shop().GetPayOrUseType(Item(id)) == PayOrUseType::Cooling)
                clock->ms += 60'000;
            else
                ASSERT_TRUE(Take(id)) << id;
        }
    EXPECT_FALSE(Shop().TryGetBestFitShopItem({0, 1, 2, 10}));
    // The takes above gave diamonds, so the balance is emptied again to make item 202 too dear.
    User().diamond = 0;
    screens->opened.clear();
    EXPECT_FALSE(Take(202));
    EXPECT_TRUE(screens->opened.empty());
}

TEST_F(ShopScreensTest, TheJumpOpensAClosedShopAtTheItemAndTellsAnOpenOneToScroll) {
    // Watching starts before the jump, and events are counted only after Deliver has passed them
    // on; a count of zero before that would prove nothing.
    auto& marks = Watch<MarkShopItemEventArgs>();
    ShopScreenRules::JumpToShopItem(*screens, &services->events, 0, 103, 1006);
    Deliver();
    ASSERT_EQ(screens->opened.size(), 1u);
    EXPECT_EQ(screens->opened[0].form, EnumUIForm::UIShopForm);
    const auto* param = screens->opened[0].argument->As<UIShopParam>();
    ASSERT_NE(param, nullptr);
    EXPECT_EQ(param->ShopType, 0);
    EXPECT_EQ(param->MarkShopItemId, 103);
    EXPECT_EQ(marks.size(), 0u) << "the new shop scrolls by its argument";

    screens->opened.clear();
    // Now the shop counts as open, and the same call takes the other way: no form is opened and
    // one event carries the item and its category.
    screens->open.insert(EnumUIForm::UIShopForm);
    ShopScreenRules::JumpToShopItem(*screens, &services->events, 0, 103, 1006);
    Deliver();
    EXPECT_TRUE(screens->opened.empty());
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks.events[0].ShopItemId, 103);
    EXPECT_EQ(marks.events[0].ShopCategoryId, 1006);
}

TEST_F(ShopScreensTest, APackWithAWindowIsListedOnlyWhileItsStartedWindowLasts) {
    const PackageData& explorer = Shop().GetPackageData(3);  // stage 3 and later, 24 hours
    User().stageId = 3;
    EXPECT_FALSE(ShopScreenRules::IsPackListed(*player, Shop(), explorer)) << "never started";
    // Asking whether a pack is listed must not start its window; 0 stands for a window that was
    // never started.
    EXPECT_EQ(Shop().GetPackageTimeLimitEndTicks(3), 0) << "the shop starts no window";
    // Ends one hour from now. The two hours added below pass that end, although the pack's own 24
    // hours would still be running.
    Shop().SavePackageTimeLimitEndTicks(3, PlayerTime::NowTicks() + 3600 * PlayerTime::kTicksPerSecond);
    EXPECT_TRUE(ShopScreenRules::IsPackListed(*player, Shop(), explorer));
    clock->ms += 2 * 3600 * 1000;
    EXPECT_FALSE(ShopScreenRules::IsPackListed(*player, Shop(), explorer)) << "ended";
    EXPECT_FALSE(ShopScreenRules::IsPackListed(*player, Shop(), Shop().GetPackageData(4))) << "not for the shop";
}

// Card(4, 1, 3, 7, 2) reads as entry 4_1 with real type 3 and real id 7, twice.
BoxCard Card(int kind, int id, int realType, int realId, int count) {
    return BoxCard{{kind, id}, realType, realId, engine::BigInt(count)};
}

// Entry 4_1 with real id 7 comes in the first two boxes and adds up to 1 + 2 = 3. The same entry
// with real id 2 stays a line of its own and stands before it.
TEST(BoxSummary, CardsMergeByEntryAndRealIdAndSortByKindThenId) {
    std::vector<BoxReward> boxes(3);
    boxes[0].boxCards = {Card(4, 1, 3, 7, 1), Card(1, 3, 0, 0, 50)};
    boxes[1].boxCards = {Card(4, 1, 3, 7, 2), Card(5, 1, 0, 0, 10)};
    boxes[2].boxCards = {Card(3, 9, 0, 0, 1), Card(4, 2, 3, 7, 1), Card(1, 2, 0, 0, 5), Card(4, 1, 3, 2, 1)};
    // The draw order merges nothing: 2 + 2 + 4 cards stay 8, while the summary has 7 lines.
    EXPECT_EQ(ShopScreenRules::DrawOrder(boxes).size(), 8u);
    const std::vector<BoxCard> summary = ShopScreenRules::MergeSummary(boxes);
    std::vector<std::tuple<int, int, int, std::int64_t>> shown;
    shown.reserve(summary.size());
    // The count is dereferenced unchecked, which holds for the small numbers used here.
    for (const BoxCard& c : summary) shown.emplace_back(c.reward[0], c.reward[1], c.realId, *c.rewardCount.ToInt64());
    EXPECT_EQ(shown,
              (std::vector<std::tuple<int, int, int, std::int64_t>>{
                  {1, 2, 0, 5}, {1, 3, 0, 50}, {3, 9, 0, 1}, {4, 1, 2, 1}, {4, 1, 7, 3}, {4, 2, 7, 1}, {5, 1, 0, 10}}));
}

TEST_F(ShopScreensTest, OddsShowEachEntrysChanceAndARandomManagerAtAHundredPercent) {
    const auto& golden = Shop().GetRandomBoxRatioDatas(2);
    ASSERT_EQ(golden.size(), 4u);
    const ShopScreenRules::OddsLine manager = ShopScreenRules::Odds(*golden[0], 2);
    EXPECT_EQ(manager.ratio, "100%") << "its table ratio is 30";
    EXPECT_EQ(manager.grade, 2);
    EXPECT_EQ(manager.rarityKey, "rarity_2");
    // The grade 3 passed in is ignored for this entry: it gets grade 0 and an empty rarity key.
    const ShopScreenRules::OddsLine minutes = ShopScreenRules::Odds(*golden[1], 3);
    EXPECT_EQ(minutes.ratio, "30%");
    EXPECT_EQ(minutes.grade, 0) << "only cards are framed by grade";
    EXPECT_EQ(minutes.rarityKey, "");
    EXPECT_EQ(ShopScreenRules::Odds(*golden[0], 7).grade, -1) << "a grade outside the frames has none";
    // The two lookups treat an odd grade differently: this one gives an empty name for -1, while
    // BoxCardFrames still names a frame for 9.
    EXPECT_EQ(ShopScreenRules::RewardFrames(-1).first, "");
    EXPECT_EQ(ShopScreenRules::BoxCardFrames(9).first, "icon_gongpai_hui");
}

TEST_F(ShopScreensTest, EachBoxGrantQueuesItsOwnOpeningWithItsOwnDraw) {
    auto& pops = Watch<PopUIEventArgs>();
    // Boxes without a random manager, which a new player can open.
    player->AddReward(int(EnumItemType::Box), 3, engine::BigInt(1), 1);
    player->AddReward(int(EnumItemType::Box), 6, engine::BigInt(2), 1);
    Deliver();
    std::vector<const UIOpenBoxParam*> params;
    // Other pop-ups may be queued too, so only box openings are picked out. The pointers borrow
    // from the watched events.
    for (const PopUIEventArgs& pop : pops.events)
        if (pop.EnumForm == EnumUIForm::UIOpenBoxForm) params.push_back(pop.FormParam->As<UIOpenBoxParam>());
    // Two grants make two openings, not three: the two boxes of the second grant share one opening
    // that holds two rewards.
    ASSERT_EQ(params.size(), 2u);
    ASSERT_TRUE(params[0] && params[1]);
    ASSERT_EQ(params[0]->BoxRewards->size(), 1u);
    EXPECT_EQ(params[0]->BoxRewards->front().boxId, 3);
    ASSERT_EQ(params[1]->BoxRewards->size(), 2u);
    EXPECT_EQ(params[1]->BoxRewards->front().boxId, 6);
}

}  // namespace
}  // namespace Varnok::test
