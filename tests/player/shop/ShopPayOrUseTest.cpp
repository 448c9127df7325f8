// How a shop item can be taken now, the taking in each price kind, and the best offer for a shortage.

#include "engine/core/Log.h"
#include "player/shop/ShopWorld.h"

using namespace Varnok;
using namespace Varnok::test;

namespace {

class ShopPayOrUseTest : public ShopWorld {
protected:
    PayOrUseType Way(int id) { return Shop().GetPayOrUseType(Item(id)); }
    /// Takes the item and returns the single end event it fired.
    ShopEndPayOrUseItemEventArgs Take(int id) {
        Shop().PayOrUseShopItem(Item(id), [this] { ++callbacks; });
        auto ends = Ends();
        EXPECT_EQ(ends.size(), 1u) << id;
        return ends.empty() ? ShopEndPayOrUseItemEventArgs{} : ends.front();
    }
    int callbacks = 0;
};

}  // namespace

TEST_F(ShopPayOrUseTest, AnItemIsFreeThenTakenByAdsWithCoolDownsThenSoldForDiamondsUntilMidnight) {
    // Item 11: one free take and two ad takes a day, then 30 diamonds; it gives 100 fish coins.
    User().adTicket = 2;
    User().diamond = 50;
    EXPECT_EQ(Way(11), PayOrUseType::Free);
    auto end = Take(11);
    EXPECT_EQ(end.ShopItemId, 11);
    EXPECT_EQ(end.PayOrUseType, PayOrUseType::Free);
    EXPECT_TRUE(end.IsSuccess);
    EXPECT_EQ(User().fishCoin, 100);
    EXPECT_EQ(Shop().FindDailyFreeShopItem(11), 1);

    // The first ad take is paid by a ticket and starts a 300-second cool-down.
    EXPECT_EQ(Way(11), PayOrUseType::Ad_Ticket);
    end = Take(11);
    EXPECT_EQ(end.PayOrUseType, PayOrUseType::Ad_Ticket);
    EXPECT_TRUE(end.IsSuccess);
    EXPECT_EQ(User().adTicket, 1);
    EXPECT_EQ(User().fishCoin, 200);
    EXPECT_EQ(Shop().FindDailyAdLimitShopItem(11), 1);
    EXPECT_EQ(Shop().GetShopItemCoolEndTicks(11), PlayerTime::NowTicks() + 300 * kSecond);
    EXPECT_EQ(Way(11), PayOrUseType::Cooling);
    Advance(299);
    EXPECT_EQ(Way(11), PayOrUseType::Cooling);
    // A press while cooling changes nothing.
    end = Take(11);
    EXPECT_EQ(end.PayOrUseType, PayOrUseType::Cooling);
    EXPECT_FALSE(end.IsSuccess);
    EXPECT_EQ(User().fishCoin, 200);
    Advance(1);
    EXPECT_EQ(Way(11), PayOrUseType::Ad_Ticket);
    Take(11);
    EXPECT_EQ(User().adTicket, 0);
    EXPECT_EQ(User().fishCoin, 300);

    // Both ad takes used: 30 diamonds, with no cool-down in the way.
    EXPECT_EQ(Way(11), PayOrUseType::Diamond);
    end = Take(11);
    EXPECT_EQ(end.PayOrUseType, PayOrUseType::Diamond);
    EXPECT_TRUE(end.IsSuccess);
    EXPECT_EQ(User().diamond, 20);
    EXPECT_EQ(User().fishCoin, 400);
    EXPECT_EQ(callbacks, 4);

    // 20 diamonds are 10 short: nothing changes, and the best offer is the 60-diamond item of the
    // diamond section.
    screens->opened.clear();
    end = Take(11);
    EXPECT_FALSE(end.IsSuccess);
    EXPECT_EQ(User().diamond, 20);
    EXPECT_EQ(User().fishCoin, 400);
    EXPECT_EQ(callbacks, 4);
    ASSERT_EQ(screens->opened.size(), 1u);
    EXPECT_EQ(screens->opened[0].form, EnumUIForm::UIGemTipPopupForm);
    ASSERT_NE(screens->opened[0].gemTip, nullptr);
    EXPECT_EQ(screens->opened[0].gemTip->ShopItemId, 21);
    EXPECT_EQ(screens->opened[0].gemTip->ShopCategoryId, 1002);

    // 09:05 local plus 15 hours is 00:05 the next day: a new key, and the free take is back.
    std::string yesterday = Shop().TodayKey();
    Advance(15 * 3600);
    EXPECT_NE(Shop().TodayKey(), yesterday);
    EXPECT_EQ(Shop().TodayKey(), "2027-01-16");
    EXPECT_EQ(Way(11), PayOrUseType::Free);
    EXPECT_EQ(User().userDailyFreeShopItems.at(yesterday).at(11), 1);
}

TEST_F(ShopPayOrUseTest, UsedUpAllowancesAreUnusableAndOnlyAnItemWithoutAnyIsAnError) {
    // Item 12 has three ad takes and no price; with the no-ads privilege each is granted at once and
    // still starts its cool-down.
    Player().AddReward(8, 1, engine::BigInt(1), 1);
    ASSERT_TRUE(Player().NoAds());
    for (int take = 1; take <= 3; ++take) {
        EXPECT_EQ(Way(12), PayOrUseType::Ad_Noad) << take;
        auto end = Take(12);
        EXPECT_EQ(end.PayOrUseType, PayOrUseType::Ad_Noad);
        EXPECT_TRUE(end.IsSuccess);
        EXPECT_EQ(User().diamond, 10 * take);
        EXPECT_EQ(Way(12), take < 3 ? PayOrUseType::Cooling : PayOrUseType::Unusable);
        Advance(300);
    }
    auto errors = engine::Log::ErrorCount();
    EXPECT_EQ(Way(12), PayOrUseType::Unusable);
    EXPECT_EQ(engine::Log::ErrorCount(), errors);
    auto end = Take(12);
    EXPECT_FALSE(end.IsSuccess);
    EXPECT_EQ(User().diamond, 30);

    // Item 13 has neither a price nor an allowance: a data error, logged.
    errors = engine::Log::ErrorCount();
    EXPECT_EQ(Way(13), PayOrUseType::Unusable);
    EXPECT_EQ(engine::Log::ErrorCount(), errors + 1);
}

TEST_F(ShopPayOrUseTest, VillageCoinsPayDirectlyAndADirectItemIsGrantedWithoutAnyPayment) {
    // Item 14: 50 fish coins for 50 village coins. Too few: only the error log, no end event.
    User().villageCoin = engine::BigInt(40);
    auto errors = engine::Log::ErrorCount();
    Shop().PayOrUseShopItem(Item(14), [this] { ++callbacks; });
    EXPECT_TRUE(Ends().empty());
    EXPECT_EQ(engine::Log::ErrorCount(), errors + 1);
    EXPECT_EQ(User().villageCoin, engine::BigInt(40));
    EXPECT_EQ(User().fishCoin, 0);

    User().villageCoin = engine::BigInt(120);
    EXPECT_EQ(Way(14), PayOrUseType::Village);
    auto end = Take(14);
    EXPECT_EQ(end.PayOrUseType, PayOrUseType::Village);
    EXPECT_TRUE(end.IsSuccess);
    EXPECT_EQ(User().villageCoin, engine::BigInt(70));
    EXPECT_EQ(User().fishCoin, 50);
    EXPECT_EQ(callbacks, 0);  // the village way runs no callback

    // Item 15 gives 25 cat coins on the press; nothing of the player's is spent.
    EXPECT_EQ(Way(15), PayOrUseType::Direct);
    end = Take(15);
    EXPECT_EQ(end.PayOrUseType, PayOrUseType::Direct);
    EXPECT_TRUE(end.IsSuccess);
    EXPECT_EQ(User().catCoin, 25);
    EXPECT_EQ(User().villageCoin, engine::BigInt(70));
    EXPECT_EQ(User().diamond, 0);
    EXPECT_EQ(callbacks, 1);
}

TEST_F(ShopPayOrUseTest, ARealVideoAnswersLaterAndAFailedOneChangesNothing) {
    StartAds();
    // Item 21: 60 diamonds for one ad a day.
    EXPECT_EQ(Way(21), PayOrUseType::Ad_View);
    Shop().PayOrUseShopItem(Item(21), [this] { ++callbacks; });
    EXPECT_TRUE(Ends().empty());  // the video is still playing
    RunFrames(6);
    auto ends = Ends();
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].PayOrUseType, PayOrUseType::Ad_View);
    EXPECT_TRUE(ends[0].IsSuccess);
    EXPECT_EQ(User().diamond, 60);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(Shop().FindDailyAdLimitShopItem(21), 1);
    EXPECT_EQ(Way(21), PayOrUseType::Unusable);

    // Item 12's video fails to show: the end event reports failure; nothing is granted or counted.
    RunFrames(2);
    game->adProvider->FailNextShow();
    Shop().PayOrUseShopItem(Item(12), [this] { ++callbacks; });
    RunFrames(2);
    ends = Ends();
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].ShopItemId, 12);
    EXPECT_FALSE(ends[0].IsSuccess);
    EXPECT_EQ(User().diamond, 60);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(Shop().FindDailyAdLimitShopItem(12), 0);
    EXPECT_EQ(Shop().GetShopItemCoolEndTicks(12), 0);
}

TEST_F(ShopPayOrUseTest, TheBestFitIsTheSmallestItemCoveringTheShortageElseTheLargest) {
    // The diamond section lists 980, 60 and 300; sorted by count: 60, 300, 980.
    struct Case {
        int missing;
        int offered;
    };
    for (const Case& c : {Case{10, 21}, Case{59, 21}, Case{60, 22}, Case{200, 22}, Case{300, 23}, Case{2000, 23}}) {
        auto best = Shop().TryGetBestFitShopItem({0, 1, 2, c.missing});
        ASSERT_TRUE(best) << c.missing;
        EXPECT_EQ(best->shopItemId, c.offered) << c.missing;
        EXPECT_EQ(best->shopCategoryId, 1002);
    }
    // The 60-diamond item cooling after its ad is passed over.
    Player().SaveUserDataEventTicks("shopItem_21_cool_end", PlayerTime::NowTicks() + 10 * kSecond);
    EXPECT_EQ(Shop().TryGetBestFitShopItem({0, 1, 2, 10})->shopItemId, 22);
    // No section of mode 0 sells cat coins first (item 15 is not its section's first); mode 1 sells
    // no diamonds.
    EXPECT_FALSE(Shop().TryGetBestFitShopItem({0, 1, 6, 10}));
    EXPECT_FALSE(Shop().TryGetBestFitShopItem({1, 1, 2, 10}));
}

TEST_F(ShopPayOrUseTest, LookupsFindRowsByIdAndByRewardAndRaiseForMissingIds) {
    EXPECT_EQ(Item(11).ItemInfo(), (std::array<int, 3>{1, 3, 100}));
    EXPECT_EQ(Shop().GetShopItemData(1, 2)->Id(), 12);  // the first in table order
    EXPECT_EQ(Shop().GetShopItemData(9, 9), nullptr);
    EXPECT_THROW(Shop().GetShopItemData(999), std::out_of_range);
    EXPECT_THROW(Shop().GetPackageData(999), std::out_of_range);
    EXPECT_THROW(Shop().GetShopCategoryDatas(5), std::out_of_range);
    const auto& main = Shop().GetShopCategoryDatas(0);
    ASSERT_EQ(main.size(), 3u);
    EXPECT_EQ(main.begin()->first, 1001);
    EXPECT_TRUE(Shop().IsGiftCategory(*main.at(1001)));
    EXPECT_FALSE(Shop().IsBoxCategory(*main.at(1002)));
    EXPECT_EQ(Shop().GetPackageData(1).Rewards(), (std::vector<std::string>{"1_2_5"}));
    EXPECT_EQ(DataShop::GetItemBgByQuality(3), "ui_dikuang_huang");
    EXPECT_EQ(DataShop::GetItemSubscriptByQuality(1), "ui_dikuang_lanqian");

    // An item whose reward text is not three parts is refused at load.
    DRShopItem row;
    row.Id = 5;
    row.Item = "1_2";
    EXPECT_THROW(ShopItemData{row}, std::invalid_argument);
}
