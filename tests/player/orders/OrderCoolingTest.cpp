// The cool-downs of the order types: their length, the flash-order buff, the countdown, the
// diamond skip and a restart in the middle of a cool-down.

#include "player/PlayerTime.h"
#include "player/orders/OrderWorld.h"

using namespace Varnok;

namespace {

class OrderCoolingTest : public test::OrderWorld {
protected:
    // A hired card whose skill 12 (shorter normal cool-down) has `power`.
    void CoolDownSkill(float power) {
        auto [it, added] = Record().dicManagerCards.try_emplace(30, 30);
        it->second.level = 1;
        SkillInfo& skill = it->second.skill[12];
        skill.skillId = 12;
        skill.skilltarget = -1;
        skill.skillPower = BIorF(power);
    }
};

}  // namespace

TEST_F(OrderCoolingTest, TheNormalCoolDownIsShortenedByTheWholePartOfTheSkill) {
    CoolDownSkill(20.7f);
    EXPECT_EQ(player->GetProductOrderCoolingDuration(ProductOrderType::Normal), 280);
    EXPECT_EQ(player->GetProductOrderCoolingDuration(ProductOrderType::Mananger), 60);
    EXPECT_EQ(player->GetProductOrderCoolingDuration(ProductOrderType::Workshop), 0);
    CoolDownSkill(301);
    Record().dicManagerCards.at(30).skill[12].skillPower = BIorF(301.0f);
    EXPECT_EQ(player->GetProductOrderCoolingDuration(ProductOrderType::Normal), 0);

    // A claim with no cool-down asks for the next board at once.
    AddGoods(1, FishCommodityState::Sanding);
    Enter();
    player->OpenProductOrder(*Board()[0], false);
    player->GoingProductOrder(*Opened()[0], 1);
    player->ClaimProductOrder(*Opened()[0], nullptr);
    EXPECT_FALSE(player->IsProductOrderInCoolingState(ProductOrderType::Normal));
    EXPECT_EQ(Board().size(), 3u);
}

TEST_F(OrderCoolingTest, TheFlashOrderBuffKeepsTheNormalTypeFromCooling) {
    player->ProductOrderEnterCoolingState(ProductOrderType::Normal);
    EXPECT_TRUE(player->IsProductOrderInCoolingState(ProductOrderType::Normal));
    // The flash-order booster's buff runs for another minute.
    Record().userAdBoosterBuffEndTicks.insert_or_assign(EnumAdBooster::FlashOrder,
                                                        PlayerTime::NowTicks() + 60 * PlayerTime::kTicksPerSecond);
    EXPECT_TRUE(player->IsFlashOrderBuffActive());
    EXPECT_FALSE(player->IsProductOrderInCoolingState(ProductOrderType::Normal));
    EXPECT_EQ(player->GetCoolingCountDownTicks(ProductOrderType::Normal), 0);
    EXPECT_EQ(player->GetProductOrderCoolingDuration(ProductOrderType::Normal), 0);
}

TEST_F(OrderCoolingTest, ClaimingTheFlashOrderBoosterEndsTheCoolDownAndFillsTheBoardForItsBuff) {
    services->config.Add("speed_sale_ads_on_time", "100");
    services->config.Add("speed_sale_ads_cool_time", "150");
    services->config.Add("speed_sale_placement", "flash_ad");
    AddGoods(1, FishCommodityState::Sanding);
    Enter();
    for (int i = 0; i < 3; ++i) player->RejectProductOrder(*Board()[std::size_t(i)]);
    ASSERT_TRUE(player->IsProductOrderInCoolingState(ProductOrderType::Normal));
    ASSERT_TRUE(Board().empty());

    player->AddReward(8, 1, engine::BigInt(1), 1);  // no ads: the claim is answered at once
    AdBooster offer;
    offer.enumAdBooster = EnumAdBooster::FlashOrder;
    player->ClaimAdBooster(offer, {});
    EXPECT_EQ(Board().size(), 3u);
    EXPECT_TRUE(player->IsFlashOrderBuffActive());
    EXPECT_EQ(player->GetFlashOrderBuffEndTicks(), PlayerTime::NowTicks() + 100 * PlayerTime::kTicksPerSecond);
    EXPECT_EQ(offer.enumAdBoosterState, EnumAdBoosterState::Active);
    // Rejecting the new board does not cool the normal orders while the buff runs; after it, it does.
    for (int i = 0; i < 3; ++i) player->RejectProductOrder(*Board()[std::size_t(i)]);
    EXPECT_FALSE(player->IsProductOrderInCoolingState(ProductOrderType::Normal));
    Advance(100);
    EXPECT_FALSE(player->IsFlashOrderBuffActive());
}

TEST_F(OrderCoolingTest, TheCountdownIsInWholeSecondsAndNeverNegative) {
    Record().dicOrderCoolEndTicks[ProductOrderType::Normal] = PlayerTime::NowTicks() + 99'900'000;  // 9.99 s
    EXPECT_EQ(player->GetCoolingCountDownSecond(ProductOrderType::Normal), 9);
    EXPECT_NEAR(player->GetLeftCoolingTime(ProductOrderType::Normal), 9.99f, 1e-4f);
    Advance(10);
    EXPECT_EQ(player->GetCoolingCountDownSecond(ProductOrderType::Normal), 0);
    EXPECT_EQ(player->GetCoolingCountDownTicks(ProductOrderType::Normal), 0);
    EXPECT_EQ(player->GetLeftCoolingTime(ProductOrderType::Normal), 0.0f);
}

TEST_F(OrderCoolingTest, ADiamondSkipPaysThePriceOfTheSecondsLeftAndRefillsTheBoard) {
    AddGoods(1, FishCommodityState::Sanding);
    Enter();
    player->RejectProductOrder(*Board()[0]);
    player->RejectProductOrder(*Board()[1]);
    player->RejectProductOrder(*Board()[2]);
    ASSERT_TRUE(Board().empty());
    Advance(180);  // 120 seconds left: priced by the 300-second row
    EXPECT_EQ(player->GetDiamondCount2EndCooling(120), 3);
    Record().diamond = 5;
    player->JumpCoolingtimeByDiamond(ProductOrderType::Normal);
    EXPECT_EQ(Record().diamond, 2);
    EXPECT_FALSE(player->IsProductOrderInCoolingState(ProductOrderType::Normal));
    EXPECT_EQ(Board().size(), 3u);

    // Less than a second left: nothing happens and nothing is paid.
    Record().dicOrderCoolEndTicks[ProductOrderType::Normal] = PlayerTime::NowTicks() + 5'000'000;
    player->JumpCoolingtimeByDiamond(ProductOrderType::Normal);
    EXPECT_EQ(Record().diamond, 2);
}

TEST_F(OrderCoolingTest, AfterARestartTheBoardIsFilledWhenTheTimeLeftHasRunOut) {
    AddGoods(1, FishCommodityState::Sanding);
    Enter();
    for (int i = 0; i < 3; ++i) player->RejectProductOrder(*Board()[std::size_t(i)]);
    Advance(180);
    Restart();  // 120 seconds left, on a new timer
    EXPECT_TRUE(Board().empty());
    Advance(119);
    EXPECT_TRUE(Board().empty());
    Advance(1);
    EXPECT_EQ(Board().size(), 3u);
}
