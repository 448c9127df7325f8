// Random boxes: the weighted draw, the random manager card every such box gives, its copy limit,
// and the grant of a box reward.

#include "player/shop/ShopWorld.h"

using namespace Varnok;
using namespace Varnok::test;

namespace {

class ShopBoxTest : public ShopWorld {
protected:
    void SetUp() override {
        ShopWorld::SetUp();
        OwnCard(5);  // the only obtained card of catalogue 1, so every random manager draw gives it
    }
    /// The cards of one draw of the box as (item type, id, count), resolved where the draw resolved them.
    std::vector<std::array<int, 3>> Draw(int boxId) {
        std::vector<std::array<int, 3>> cards;
        for (const BoxCard& card : Shop().GetOneBoxReward(boxId).boxCards) {
            bool real = card.realType != 0;
            cards.push_back({real ? card.realType : card.reward[0], real ? card.realId : card.reward[1],
                             int(card.rewardCount.ToInt64().value_or(-1))});
        }
        return cards;
    }
    using Cards = std::vector<std::array<int, 3>>;
};

}  // namespace

TEST_F(ShopBoxTest, ABoxThatMissesItsManagerEntryGivesAManagerCardOnTheLastDraw) {
    // Draw 1: roll 0 of 100 is A (count 10); draw 2: roll 60 passes A (50) and M (10) to B (count 2);
    // the last draw is M without a roll, 3 copies.
    rolls = {0, 10, 60, 2, 3};
    EXPECT_EQ(Draw(1), (Cards{{1, 3, 10}, {5, 1, 2}, {3, 5, 3}}));
    EXPECT_EQ(ranges, (std::vector<std::pair<int, int>>{{0, 100}, {10, 11}, {0, 100}, {2, 3}, {1, 5}}));
}

TEST_F(ShopBoxTest, ManagerCopiesStopAtTheEntrysLimit) {
    // M first with 4 copies; A; then the last draw may still pick M (4 is below 5): 3 drawn, 1 fits.
    rolls = {50, 4, 0, 10, 55, 3};
    EXPECT_EQ(Draw(1), (Cards{{3, 5, 4}, {1, 3, 10}, {3, 5, 1}}));

    // Box 2 (its rows out of order in the table): M three times with 4, 3 and 2 gives 4, 1 and 0
    // copies; 9 counted reach the limit, so the last draw leaves M out of a sum of 90 and roll 55
    // passes A to B.
    ranges.clear();
    rolls = {50, 4, 50, 3, 50, 2, 55, 2};
    EXPECT_EQ(Draw(2), (Cards{{3, 5, 4}, {3, 5, 1}, {3, 5, 0}, {5, 1, 2}}));
    EXPECT_EQ(ranges[6], (std::pair<int, int>{0, 90}));
}

TEST_F(ShopBoxTest, WeightsAndQuantitiesOfTheFirstEntryDecideTheDraws) {
    EXPECT_TRUE(Draw(3).empty());  // a first entry of 0 cards
    EXPECT_TRUE(ranges.empty());
    // Weights 0, 0 and 5: whatever the roll, the third entry.
    rolls = {0, 3, 4, 3};
    EXPECT_EQ(Draw(4), (Cards{{5, 1, 3}, {5, 1, 3}}));
    EXPECT_THROW(Draw(6), std::runtime_error);  // nothing weighs anything
    EXPECT_THROW(Draw(99), std::out_of_range);  // no such box
    EXPECT_THROW(Shop().GetRandomBoxRatioData(99), std::out_of_range);
    EXPECT_EQ(Shop().GetRandomBoxRatioDatas(2).front()->Id(), 11);  // sorted by ChildId
}

TEST_F(ShopBoxTest, ABoxOpensOnlyWithAnObtainedCardOfItsCatalogueAndItsGrantGivesEveryCard) {
    EXPECT_TRUE(Shop().CanOpenBox(5));  // no manager entry
    User().dicManagerCards.clear();
    EXPECT_TRUE(Shop().CanOpenBox(5));
    EXPECT_FALSE(Shop().CanOpenBox(1));
    // Skipped: nothing granted and no box screen queued.
    Player().AddReward(2, 1, engine::BigInt(1), 1);
    EXPECT_EQ(User().fishCoin, 0);
    EXPECT_TRUE(Pops().empty());

    // Box 1 twice, each draw at its lowest: A 10, A 10 and then M 1 per box: 40 fish coins and two
    // copies of card 5, one box screen queued for both.
    OwnCard(5);
    ASSERT_TRUE(Shop().CanOpenBox(1));
    int copies = User().dicManagerCards.at(5).haveCard;
    Player().AddReward(2, 1, engine::BigInt(2), 1);
    EXPECT_EQ(User().fishCoin, 40);
    EXPECT_EQ(User().dicManagerCards.at(5).haveCard, copies + 2);
    ASSERT_NE(Player().LastBoxDraw(), nullptr);
    EXPECT_EQ(Player().LastBoxDraw()->size(), 2u);
    auto pops = Pops();
    ASSERT_EQ(pops.size(), 1u);
    EXPECT_EQ(pops[0].EnumForm, EnumUIForm::UIOpenBoxForm);
    EXPECT_FALSE(pops[0].IsQuickPop);
}
