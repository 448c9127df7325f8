// Packs: activation and time windows, the no-ads offers, and the automatic pop-ups with their queue.

#include "engine/core/Log.h"
#include "framework/events/VehicleEvents.h"
#include "player/shop/ShopWorld.h"

using namespace Varnok;
using namespace Varnok::test;

namespace {

class ShopPackTest : public ShopWorld {
protected:
    bool Active(int packageId) { return Player().CheckActiveCondition(Shop().GetPackageData(packageId)); }
    template <class E>
    void Trigger(int times = 1) {
        for (int i = 0; i < times; ++i) services->events.Fire(this, E::Create());
        services->events.Update();
    }
    void WakeCar(int carId) {
        services->events.Fire(this, GiftPop_WakeUpCarEventArgs::Create(carId));
        services->events.Update();
    }
    /// The packs the pack form (124) was opened with, in order.
    std::vector<int> PackPops() {
        std::vector<int> packs;
        for (const auto& opening : screens->opened)
            if (opening.form == EnumUIForm::UIPackagePopupForm && opening.param)
                packs.push_back(opening.param->PackageData->Id());
        return packs;
    }
    /// The pack form is done with its pack and closes, as the player does.
    void ClosePackForm() {
        screens->Close(EnumUIForm::UIPackagePopupForm);
        services->events.Fire(this, MainUIRemoveUIEventArgs::Create(0, std::string("UIPopup")));
        services->events.Update();
    }
    static constexpr std::int64_t kMinute = PlayerTime::kTicksPerMinute;
};

}  // namespace

TEST_F(ShopPackTest, AStageRulePackOpensItsWindowAtTheFirstCheckThatHoldsAndClosesForGood) {
    // Pack 3: stage 3 or beyond, 60 minutes.
    EXPECT_FALSE(Active(3));
    EXPECT_EQ(Shop().GetPackageTimeLimitEndTicks(3), 0);  // a check that fails starts nothing
    User().stageId = 3;
    std::int64_t start = PlayerTime::NowTicks();
    EXPECT_TRUE(Active(3));
    EXPECT_EQ(Shop().GetPackageTimeLimitEndTicks(3), start + 60 * kMinute);
    Advance(60 * 60);
    EXPECT_TRUE(Active(3));  // the end itself still counts
    Advance(1);
    EXPECT_FALSE(Active(3));
    EXPECT_EQ(Shop().GetPackageTimeLimitEndTicks(3), start + 60 * kMinute);  // never restarted
}

TEST_F(ShopPackTest, AFreePackWaitsForItsTutorialAndStaysActiveAfterItsWindow) {
    EXPECT_FALSE(Active(4));
    Player().AddGuideGroupFinish(113);
    EXPECT_TRUE(Active(4));
    Advance(2 * 3600);
    EXPECT_TRUE(Active(4));

    // The starter pack once taken is active whatever its rule, and shows until its three claims.
    User().userPackagePurchased = {9, 1};
    EXPECT_TRUE(Active(9));
    User().userStarterGiftClaimSteps = {1, 2};
    EXPECT_TRUE(Player().CanShowPackage(9));
    User().userStarterGiftClaimSteps = {1, 2, 3};
    EXPECT_FALSE(Player().CanShowPackage(9));
    EXPECT_FALSE(Player().CanShowPackage(1));
    EXPECT_TRUE(Player().CanShowPackage(2));
}

TEST_F(ShopPackTest, EachActivationKindReadsItsOwnPartOfThePlayer) {
    User().stageId = 2;
    User().workshopOrderTotalCount = 4;
    struct Case {
        const char* rule;
        bool game, shopList;
        int errors;
    };
    auto check = [&](std::initializer_list<Case> cases) {
        for (const Case& c : cases) {
            auto errors = engine::Log::ErrorCount();
            EXPECT_EQ(Player().IsActiveRuleMet(c.rule, false), c.game) << c.rule;
            EXPECT_EQ(Player().IsActiveRuleMet(c.rule, true), c.shopList) << c.rule;
            EXPECT_EQ(engine::Log::ErrorCount(), errors + 2 * c.errors) << c.rule;
        }
    };
    check({{"1_1", false, false, 0},
           {"2_4", true, true, 0},
           {"2_5", false, false, 0},
           {"3_1", false, false, 0},
           {"4_1", false, false, 0},
           {"5_2", true, true, 0},
           {"5_3", false, false, 0},
           {"6_1", false, false, 0},
           {"6_2", true, true, 1},
           {"8_1", false, false, 0},
           {"5", false, false, 1},
           {"5_x", false, false, 1}});
    Player().AddReward(8, 6, engine::BigInt(1), 1);  // the premium star pass
    for (int group : {106, 113, 203}) Player().AddGuideGroupFinish(group);
    User().isWorkshopBuildingUnlock = false;
    check({{"1_1", true, true, 0}, {"3_1", true, true, 0}, {"4_1", true, true, 0}, {"6_1", false, true, 0}});
    User().isWorkshopBuildingUnlock = true;
    check({{"6_1", true, true, 0}});
}

TEST_F(ShopPackTest, TheNoAdsOfferFollowsTheWindowsOpenedOnReachingStagesTwoAndSix) {
    EXPECT_EQ(Player().GetNoadShopItemId(), 701);
    // Stage 2 opens pack 6's 120 minutes, through the stage change itself.
    Player().OpenNextStage();
    ASSERT_EQ(User().stageId, 2);
    EXPECT_EQ(Player().GetUserDataEventTicks("noad_gift_2_active_end", 0), PlayerTime::NowTicks() + 120 * kMinute);
    EXPECT_EQ(Player().GetNoadShopItemId(), 709);
    User().stageId = 3;
    Player().RefreshPackageOnOpenStage();  // other stages open nothing
    Advance(119 * 60);
    EXPECT_EQ(Player().GetNoadShopItemId(), 709);
    Advance(60);
    EXPECT_EQ(Player().GetNoadShopItemId(), 701);
    // Stage 6 opens pack 7's 240 minutes.
    User().stageId = 6;
    Player().RefreshPackageOnOpenStage();
    EXPECT_EQ(Player().GetNoadShopItemId(), 710);
    Advance(240 * 60);
    EXPECT_EQ(Player().GetNoadShopItemId(), 701);
}

TEST_F(ShopPackTest, AStepRulePopsOnEveryMthOccurrenceAndACoolDownRuleOnTheFirstOfEachCycle) {
    // Pack 1, "4_3" without a cycle: the 3rd, 6th and 9th close of the new-stage form.
    std::vector<int> at;
    for (int i = 1; i <= 9; ++i) {
        Trigger<GiftPop_OnFirstEnterStageEventArgs>();
        if (PackPops().size() > at.size()) {
            at.push_back(i);
            ClosePackForm();
        }
    }
    EXPECT_EQ(at, (std::vector<int>{3, 6, 9}));
    EXPECT_EQ(User().userGiftPopCondition.at(1), 0);

    // Pack 2, "1_0" with a cycle of 3: the 1st, 4th and 7th close of the star pass.
    screens->opened.clear();
    at.clear();
    for (int i = 1; i <= 7; ++i) {
        Trigger<GiftPop_CloseStarPassFormEventArgs>();
        if (!PackPops().empty()) {
            at.push_back(i);
            ClosePackForm();
            screens->opened.clear();
        }
    }
    EXPECT_EQ(at, (std::vector<int>{1, 4, 7}));
}

TEST_F(ShopPackTest, NormalPacksPopOneAtATimeAndWaitForAPackFormOpenedElsewhere) {
    // Car 1001 runs trigger 6 (packs 10 and 11), then 9 (none); car 1002 runs nothing.
    WakeCar(1002);
    EXPECT_TRUE(PackPops().empty());
    WakeCar(1001);
    EXPECT_EQ(PackPops(), (std::vector<int>{10}));
    EXPECT_TRUE(Shop().IsPopLocked());
    EXPECT_EQ(Shop().QueuedPopCount(), 1u);
    ClosePackForm();
    EXPECT_EQ(PackPops(), (std::vector<int>{10, 11}));
    ClosePackForm();
    EXPECT_FALSE(Shop().IsPopLocked());

    // The pack form is open from the shop: the packs wait, unlocked, until it closes.
    screens->opened.clear();
    screens->open.insert(EnumUIForm::UIPackagePopupForm);
    WakeCar(1001);
    EXPECT_TRUE(PackPops().empty());
    EXPECT_FALSE(Shop().IsPopLocked());
    EXPECT_EQ(Shop().QueuedPopCount(), 2u);
    ClosePackForm();
    EXPECT_EQ(PackPops(), (std::vector<int>{10}));
    ClosePackForm();
    EXPECT_EQ(PackPops(), (std::vector<int>{10, 11}));
}

TEST_F(ShopPackTest, ATakenPackEndsItsTriggerAndTheOtherPackTypesOpenTheirOwnForms) {
    // Car 1006 runs trigger 7: pack 12 is taken, so pack 13 behind it never pops.
    User().userPackagePurchased = {12};
    WakeCar(1006);
    EXPECT_TRUE(PackPops().empty());
    EXPECT_EQ(Shop().QueuedPopCount(), 0u);

    // Trigger 5 once per player: the starter pack (free once its tutorial is done) opens its own form at once.
    Player().AddGuideGroupFinish(113);
    Trigger<GiftPop_OnWorkshopGuideEndEventArgs>(2);
    ASSERT_EQ(screens->opened.size(), 1u);
    EXPECT_EQ(screens->opened[0].form, EnumUIForm::UIPackageStarterPopupForm);
    EXPECT_EQ(screens->opened[0].param->ShopItemData->Id(), 39);
    EXPECT_TRUE(User().isStarterPop);

    // Trigger 2: the no-ads pack waits in the level's pop-up queue, unless no-ads is owned.
    Trigger<GiftPop_LackMatOnCloseWorkshopFormEventArgs>();
    auto pops = Pops();
    ASSERT_EQ(pops.size(), 1u);
    EXPECT_EQ(pops[0].EnumForm, EnumUIForm::UIFreeAdGiftForm);
    EXPECT_EQ(pops[0].FormParam, nullptr);
    EXPECT_FALSE(pops[0].IsQuickPop);
    Player().AddReward(8, 1, engine::BigInt(1), 1);
    Trigger<GiftPop_LackMatOnCloseWorkshopFormEventArgs>();
    EXPECT_TRUE(Pops().empty());
}

TEST_F(ShopPackTest, TakingAPackItemGrantsThePackOnce) {
    // Item 31 sells pack 1 (5 diamonds) for 10 diamonds.
    User().diamond = 25;
    Shop().PayOrUseShopItem(Item(31), {});
    EXPECT_EQ(User().diamond, 25 - 10 + 5);
    EXPECT_EQ(User().userPackagePurchased, (std::vector<int>{1}));
    EXPECT_EQ(Shop().GetPackageShopItem(1)->Id(), 31);
    EXPECT_EQ(Shop().GetPackageShopItem(8), nullptr);

    EXPECT_TRUE(Player().AddTimeLimitPack(3));
    EXPECT_FALSE(Player().AddTimeLimitPack(3));
    EXPECT_EQ(User().SpecialOfferPackStartTime.at(3), PlayerTime::NowUnixSeconds());
    EXPECT_TRUE(Player().RemoveTimeLimitPack(3));
    EXPECT_FALSE(Player().RemoveTimeLimitPack(3));
    Player().AddSpecialOfferPackBuyed(3);
    Advance(5);
    Player().AddSpecialOfferPackBuyed(3);
    EXPECT_EQ(User().SpecialOfferPacksBuyed.at(3), PlayerTime::NowUnixSeconds());
}
