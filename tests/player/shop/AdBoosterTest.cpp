// The ad boosters: when each kind is offered, its reward, the claim, the rejection, the double-speed
// buff and its return after a restart.

#include "framework/BIorF.h"
#include "player/shop/ShopWorld.h"

using namespace Varnok;
using namespace Varnok::test;

namespace {

class AdBoosterTest : public ShopWorld {
protected:
    void SetUp() override {
        for (auto [key, value] :
             std::vector<std::pair<std::string, std::string>>{{"tree_add_btn_time", "15"},
                                                              {"speed_x2_btn_time", "20"},
                                                              {"speed_x2_on_time", "60"},
                                                              {"speed_x2_ads_cool_time", "90"},
                                                              {"tree_add_ads_cool_time", "120"},
                                                              {"tree_add_need_slot", "3"},
                                                              {"tree_add_min_count", "2"},
                                                              {"tree_add_max_count", "50"},
                                                              {"vip_ads_cool_time", "200"},
                                                              {"vip_ads_factory_income_const", "10"},
                                                              {"vip_ads_reward_multiple_min", "1.5"},
                                                              {"vip_ads_reward_multiple_max", "1.5"},
                                                              {"material_ads_cool_time", "100"},
                                                              {"material_ads_reward", "5"},
                                                              {"material_ads_reward_max", "5"},
                                                              {"material_ads_storage_multiple", "0.5"},
                                                              {"speed_sale_ads_on_time", "100"},
                                                              {"speed_sale_ads_cool_time", "150"},
                                                              {"speed_x2_placement", "speed_ad"},
                                                              {"vip_ads_placement", "vip_ad"},
                                                              {"tree_add_placement", "wood_ad"},
                                                              {"material_ads_placement", "material_ad"},
                                                              {"speed_sale_placement", "flash_ad"}})
            config[key] = value;
        ShopWorld::SetUp();
        // 1200 coins a minute; a wood storage of 20 units and an order storage of 10, both empty.
        auto& stage = *Player().StageData();
        stage.allMachineRevenue = BIorF(1200);
        stage.dicCommodity[6];
        stage.dicCommodity[30];
        User().dicCommodityNum.insert_or_assign(6, 20);
        User().dicCommodityNum.insert_or_assign(30, 10);
        Count<ActivityAdBoosterCreateEventArgs>();
        Count<AdBoosterShipEventArgs>();
        Count<ActivityAdBoosterHandleEventArgs>();
        Count<ActivityAdBoosterSpeedUpBuffActiveEventArgs>();
    }
    template <class E>
    std::vector<E> Seen(std::size_t slot) {
        services->events.Update();
        return std::exchange(*std::static_pointer_cast<std::vector<E>>(kept[slot]), {});
    }
    std::vector<ActivityAdBoosterCreateEventArgs> Created() { return Seen<ActivityAdBoosterCreateEventArgs>(2); }
    std::vector<AdBoosterShipEventArgs> Ships() { return Seen<AdBoosterShipEventArgs>(3); }
    std::vector<ActivityAdBoosterHandleEventArgs> Handled() { return Seen<ActivityAdBoosterHandleEventArgs>(4); }
    std::vector<bool> SpeedChanges() {
        std::vector<bool> changes;
        for (const auto& e : Seen<ActivityAdBoosterSpeedUpBuffActiveEventArgs>(5)) changes.push_back(e.IsActive);
        return changes;
    }
    EnumAdBoosterState State(EnumAdBooster kind) { return Player().GetAdBoosterState(kind); }
    void AddGoods(int storage, int count, FishCommodityState state) {
        for (int i = 0; i < count; ++i) {
            auto good = std::make_unique<FishCommodityData>();
            good->id = 100 + i;
            good->state = state;
            Player().AddCommodity(1, storage, std::move(good));
        }
    }
    void Unlock() {
        Player().AddGuideGroupFinish(202);
        Player().InitActivity();
    }
    std::int64_t Limit(EnumAdBooster kind) { return User().userAdBoosterLimitTicks.at(kind); }
};

}  // namespace

TEST_F(AdBoosterTest, NothingIsOfferedBeforeTheBoosterTutorialWhateverTheConditions) {
    User().totalProductNormalOrderCount = 5;
    Player().InitActivity();
    for (auto kind : {EnumAdBooster::VIP_Gold, EnumAdBooster::Wood, EnumAdBooster::SpeedUp})
        EXPECT_EQ(State(kind), EnumAdBoosterState::Unusable);
    Player().CheckAdBooster();
    EXPECT_TRUE(Created().empty());
    EXPECT_TRUE(Ships().empty());
    EXPECT_TRUE(User().userAdBoosterCreateCount.empty());
}

TEST_F(AdBoosterTest, TheFirstScanOffersGoldByShipAndWoodAndHoldsSpeedBackForThirtySeconds) {
    User().totalProductNormalOrderCount = 2;
    Unlock();
    Player().CheckAdBooster();
    // Gold: 1200 a minute x 10 x 1.5 = 18000 coins, answered within 15 seconds, sent by ship.
    auto ships = Ships();
    ASSERT_EQ(ships.size(), 1u);
    AdBooster* gold = Player().GetTriggeredAdBooster(EnumAdBooster::VIP_Gold);
    ASSERT_NE(gold, nullptr);
    EXPECT_EQ(ships[0].adBooster, gold);
    EXPECT_EQ(gold->rewardType, 1);
    EXPECT_EQ(gold->rewardId, 1);
    EXPECT_EQ(gold->rewardCount, engine::BigInt(18000));
    EXPECT_TRUE(gold->isTimeLimit);
    EXPECT_EQ(gold->responseSeconds, 15);
    EXPECT_EQ(gold->enterResponseEndTicks, 0);
    // Wood: 10 free slots (20 units / 2), so 2 to 10 goods of fish 1. No material without a workshop,
    // no flash orders with an empty order storage.
    auto created = Created();
    ASSERT_EQ(created.size(), 1u);
    AdBooster* wood = created[0].adBooster;
    EXPECT_EQ(wood->enumAdBooster, EnumAdBooster::Wood);
    EXPECT_EQ(wood->rewardType, 6);
    EXPECT_GE(wood->rewardCount, engine::BigInt(2));
    EXPECT_LE(wood->rewardCount, engine::BigInt(10));
    EXPECT_EQ(State(EnumAdBooster::Wood), EnumAdBoosterState::OnShow);
    EXPECT_EQ(State(EnumAdBooster::Material), EnumAdBoosterState::Unusable);
    EXPECT_EQ(State(EnumAdBooster::FlashOrder), EnumAdBoosterState::Unusable);
    // The first wood offer ever puts the speed offer 30 seconds out.
    EXPECT_EQ(State(EnumAdBooster::SpeedUp), EnumAdBoosterState::Cooling);
    EXPECT_EQ(Limit(EnumAdBooster::SpeedUp), PlayerTime::NowTicks() + 30 * kSecond);
    Advance(30);
    Player().CheckAdBooster();
    created = Created();
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(created[0].adBooster->enumAdBooster, EnumAdBooster::SpeedUp);
    EXPECT_EQ(created[0].adBooster->responseSeconds, 20);
    EXPECT_EQ(User().userAdBoosterCreateCount.at(EnumAdBooster::Wood), 1);
    EXPECT_EQ(User().userAdBoosterCreateCount.at(EnumAdBooster::SpeedUp), 1);
}

TEST_F(AdBoosterTest, WoodNeedsMoreFreeSlotsThanItsThresholdAndNeverBringsMoreThanThem) {
    // 12 units used of 20: 4 free slots, above the threshold of 3; every offer brings 2 to 4 goods.
    AddGoods(6, 6, FishCommodityState::Freeze);
    EXPECT_TRUE(Player().IsAdBoosterWoodRefreshConditionMet());
    for (int i = 0; i < 20; ++i) {
        auto offer = Player().CreateAdBooster(EnumAdBooster::Wood);
        EXPECT_GE(offer->rewardCount, engine::BigInt(2));
        EXPECT_LE(offer->rewardCount, engine::BigInt(4));
    }
    AddGoods(6, 1, FishCommodityState::Freeze);  // 3 free slots: not above 3
    EXPECT_FALSE(Player().IsAdBoosterWoodRefreshConditionMet());
}

TEST_F(AdBoosterTest, FlashOrdersNeedAnOrderStorageMoreThanEightyPercentFull) {
    // Capacity 10: cut and sanded goods weigh 2 of 20, sawn goods 4 of 20.
    EXPECT_FALSE(Player().IsAdBoosterFlashOrderRefreshConditionMet());
    AddGoods(30, 8, FishCommodityState::Cutting);  // 16 / 20 = 0.8 exactly
    EXPECT_FALSE(Player().IsAdBoosterFlashOrderRefreshConditionMet());
    AddGoods(30, 1, FishCommodityState::Sanding);  // 18 / 20
    EXPECT_TRUE(Player().IsAdBoosterFlashOrderRefreshConditionMet());

    // The buff: 100 seconds plus the whole part of skill 14's power 20.7.
    auto& card = User().dicManagerCards[7];
    card.id = 7;
    card.skill[14].skilltarget = -1;
    card.skill[14].skillPower = BIorF(20.7f);
    EXPECT_EQ(Player().GetAdBoosterKeepBuffTime(EnumAdBooster::FlashOrder), 120);
}

TEST_F(AdBoosterTest, AClaimedSpeedUpDoublesTheSpeedForItsBuffThenCoolsDown) {
    Unlock();
    Player().AddReward(8, 1, engine::BigInt(1), 1);  // no ads: every claim is answered at once
    auto offer = Player().CreateAdBooster(EnumAdBooster::SpeedUp);
    int callbacks = 0;
    const std::int64_t start = PlayerTime::NowTicks();
    Player().ClaimAdBooster(*offer, [&] { ++callbacks; });
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(offer->enumAdBoosterState, EnumAdBoosterState::Active);
    EXPECT_EQ(User().speedUpValueByAdBooster, 2);
    EXPECT_TRUE(Player().IsSpeedUpBuffActive());
    EXPECT_EQ(Player().GetSpeedUpBuffEndTicks(), start + 60 * kSecond);
    EXPECT_EQ(Limit(EnumAdBooster::SpeedUp), start + (60 + 90) * kSecond);  // the cool-down follows the buff
    EXPECT_EQ(SpeedChanges(), (std::vector<bool>{true}));
    auto handled = Handled();
    ASSERT_EQ(handled.size(), 1u);
    EXPECT_TRUE(handled[0].IsClaim);

    // Claimed again half-way: a new full buff from now, and the first timer no longer ends it.
    RunFrames(30);
    Advance(30);
    Player().ClaimAdBooster(*offer, {});
    EXPECT_EQ(Player().GetSpeedUpBuffEndTicks(), PlayerTime::NowTicks() + 60 * kSecond);
    EXPECT_EQ(Limit(EnumAdBooster::SpeedUp), PlayerTime::NowTicks() + 150 * kSecond);
    RunFrames(31);
    EXPECT_EQ(User().speedUpValueByAdBooster, 2);
    RunFrames(30);
    EXPECT_EQ(User().speedUpValueByAdBooster, 1);
    EXPECT_EQ(Player().GetSpeedUpBuffEndTicks(), 0);
    EXPECT_EQ(SpeedChanges(), (std::vector<bool>{true, false}));
}

TEST_F(AdBoosterTest, ARestartDuringDoubleSpeedRestoresItUntilTheStoredEnd) {
    Unlock();
    User().userAdBoosterBuffEndTicks.insert_or_assign(EnumAdBooster::SpeedUp, PlayerTime::NowTicks() + 45 * kSecond);
    User().userAdBoosterBuffEndTicks.insert_or_assign(EnumAdBooster::FlashOrder, PlayerTime::NowTicks() + 10 * kSecond);
    Player().InitActivity();
    EXPECT_EQ(User().speedUpValueByAdBooster, 2);
    EXPECT_EQ(SpeedChanges(), (std::vector<bool>{true}));
    // The booster buttons show both running buffs again as active offers.
    Player().RestoreAdBooster();
    auto created = Created();
    ASSERT_EQ(created.size(), 2u);
    EXPECT_EQ(created[0].adBooster->enumAdBooster, EnumAdBooster::SpeedUp);
    EXPECT_EQ(created[1].adBooster->enumAdBooster, EnumAdBooster::FlashOrder);
    EXPECT_EQ(created[1].adBooster->enumAdBoosterState, EnumAdBoosterState::Active);
    EXPECT_TRUE(Player().IsFlashOrderBuffActive());
    RunFrames(44);
    EXPECT_EQ(User().speedUpValueByAdBooster, 2);
    RunFrames(2);
    EXPECT_EQ(User().speedUpValueByAdBooster, 1);
    // A level start after the end: normal speed at once.
    Advance(60);
    Player().InitActivity();
    EXPECT_EQ(User().speedUpValueByAdBooster, 1);
}

TEST_F(AdBoosterTest, RejectionStartsThePlainCoolDownAndClaimsGrantGoldMaterialAndTheWoodShip) {
    User().totalProductNormalOrderCount = 2;
    Unlock();
    Player().AddReward(8, 1, engine::BigInt(1), 1);
    Player().CheckAdBooster();
    AdBooster* gold = Player().GetTriggeredAdBooster(EnumAdBooster::VIP_Gold);
    ASSERT_NE(gold, nullptr);
    Player().RejectAdBooster(*gold);
    EXPECT_EQ(gold->enumAdBoosterState, EnumAdBoosterState::End);
    EXPECT_EQ(Player().GetTriggeredAdBooster(EnumAdBooster::VIP_Gold), nullptr);
    EXPECT_EQ(Limit(EnumAdBooster::VIP_Gold), PlayerTime::NowTicks() + 200 * kSecond);
    EXPECT_EQ(State(EnumAdBooster::VIP_Gold), EnumAdBoosterState::Cooling);
    auto handled = Handled();
    ASSERT_EQ(handled.size(), 1u);
    EXPECT_FALSE(handled[0].IsClaim);
    EXPECT_EQ(handled[0].adBooster, gold);  // still alive when its event is delivered

    // A gold claim pays its coins; a kind without buff ends at once.
    Advance(200);
    Player().CheckAdBooster();
    gold = Player().GetTriggeredAdBooster(EnumAdBooster::VIP_Gold);
    ASSERT_NE(gold, nullptr);
    engine::BigInt coins = User().coin;
    Player().ClaimAdBooster(*gold, {});
    EXPECT_EQ(User().coin, coins + engine::BigInt(18000));
    EXPECT_EQ(gold->enumAdBoosterState, EnumAdBoosterState::End);
    EXPECT_EQ(Limit(EnumAdBooster::VIP_Gold), PlayerTime::NowTicks() + 200 * kSecond);

    // The wood claim sends the ship with the offer; the goods come with the ship, not with the claim.
    AdBooster* wood = Player().GetTriggeredAdBooster(EnumAdBooster::Wood);
    ASSERT_NE(wood, nullptr);
    Ships();
    Player().ClaimAdBooster(*wood, {});
    auto ships = Ships();
    ASSERT_EQ(ships.size(), 1u);
    EXPECT_EQ(ships[0].adBooster, wood);
    EXPECT_EQ(Player().GetCommdityFishNum(6, FishCommodityState::None), 0);
    EXPECT_EQ(Limit(EnumAdBooster::Wood), PlayerTime::NowTicks() + 120 * kSecond);

    // Material: nails below 0.5 x 80 = 40, paint not; the offer is 5 nails.
    User().nail = 39;
    User().paint = 40;
    auto material = Player().CreateAdBooster(EnumAdBooster::Material);
    EXPECT_EQ(material->rewardId, 4);
    Player().ClaimAdBooster(*material, {});
    EXPECT_EQ(User().nail, 44);
    EXPECT_EQ(Limit(EnumAdBooster::Material), PlayerTime::NowTicks() + 100 * kSecond);
}

TEST_F(AdBoosterTest, ALevelStartDropsAGoldOfferThatNeverReachedTheScreenWithoutACoolDown) {
    User().totalProductNormalOrderCount = 2;
    Unlock();
    Player().CheckAdBooster();
    AdBooster* speed = nullptr;
    Advance(30);
    Player().CheckAdBooster();
    speed = Player().GetTriggeredAdBooster(EnumAdBooster::SpeedUp);
    ASSERT_NE(speed, nullptr);
    ASSERT_EQ(State(EnumAdBooster::VIP_Gold), EnumAdBoosterState::OnShow);
    Ships();

    // The stage changes while the ship is still on its way: the next level start forgets the offer,
    // the other offers stay, and the next scan sends a new ship.
    Player().InitActivity();
    EXPECT_EQ(State(EnumAdBooster::VIP_Gold), EnumAdBoosterState::None);
    EXPECT_FALSE(User().userAdBoosterLimitTicks.contains(EnumAdBooster::VIP_Gold));
    EXPECT_EQ(Player().GetTriggeredAdBooster(EnumAdBooster::SpeedUp), speed);
    EXPECT_NE(Player().GetTriggeredAdBooster(EnumAdBooster::Wood), nullptr);
    Player().CheckAdBooster();
    EXPECT_EQ(Ships().size(), 1u);

    // An offer already on screen (its answer window set) stays through a level start.
    AdBooster* gold = Player().GetTriggeredAdBooster(EnumAdBooster::VIP_Gold);
    gold->enterResponseEndTicks = PlayerTime::NowTicks() + 15 * kSecond;
    Player().InitActivity();
    EXPECT_EQ(Player().GetTriggeredAdBooster(EnumAdBooster::VIP_Gold), gold);
}
