// The timed manager skills on the baked tables: what a claim pays, when the next one is due, and
// a card draw with nothing to draw.

#include "player/ManagerSkillClaim.h"

#include <algorithm>

#include "config/ManagerData.h"
#include "engine/core/Log.h"
#include "framework/events/SceneEvents.h"
#include "player/UserData.h"
#include "screens/ScreenFixture.h"

using namespace Varnok;

namespace {

// Gives the player a record for each card of the baked catalogue, so that a test only has to set
// skills and unlock states.
class ManagerSkillClaimTest : public test::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        for (const ManagerCardData* row : Module<DataManagerCard>().GetAllManagerCardData())
            User().dicManagerCards.try_emplace(row->Id(), row->Id());
    }
    // The clock counts milliseconds, claim deadlines count seconds.
    std::int64_t Now() const { return clock->ms / 1000; }
    // Writes the skill straight into the card's record, past the upgrade table, and adds the entry
    // if the card lacks it. The card itself must exist, because at() throws otherwise. A deadline
    // of 0 lies in the past, so the skill is due at once.
    SkillInfo& Skill(int card, int skillId, float power, int hours, std::int64_t deadline) {
        SkillInfo& skill = User().dicManagerCards.at(card).skill[skillId];
        skill.skillId = skillId;
        skill.skillPower = BIorF(power);
        skill.skillTime = hours;
        skill.realClaimTime = deadline;
        return skill;
    }
    // Sets every card, not just the listed ones, so nothing from an earlier round stays in the
    // pool of a draw.
    void OnlyObtained(std::initializer_list<int> ids) {
        for (auto& [id, card] : User().dicManagerCards)
            card.unlock =
                std::find(ids.begin(), ids.end(), id) != ids.end() ? ManagerCardUnLock::get : ManagerCardUnLock::unlock;
    }
};

TEST_F(ManagerSkillClaimTest, DiamondsPayTheWholePowerAndTheNextPeriodStartsAtTheClaim) {
    auto& claimed = Watch<ManagerClaimEventArgs>();
    const int diamonds = User().diamond;
    // The delay is longer than the period of 8 hours, or 28800 seconds. Counted from the old
    // deadline, the next one would still lie 71200 seconds in the past, so the check below can
    // tell the two starting points apart.
    SkillInfo& skill = Skill(21, ManagerSkillClaim::kDiamondSkill, 5.7f, 8, Now() - 100000);  // claimed late
    auto reward = ManagerSkillClaim::Claim(*player, 21, ManagerSkillClaim::kDiamondSkill);
    ASSERT_TRUE(reward);
    EXPECT_EQ(reward->itemType, int(EnumItemType::Currency));
    EXPECT_EQ(reward->id, int(EnumCurrencyType::Diamond));
    EXPECT_EQ(reward->amount, 5) << "a fractional power pays its whole part";
    EXPECT_EQ(User().diamond, diamonds + 5);
    EXPECT_EQ(skill.realClaimTime, Now() + 8 * 3600) << "the next period runs from the claim, not the old deadline";
    // The claim event is counted only after delivery.
    Deliver();
    ASSERT_EQ(claimed.size(), 1u);
    EXPECT_EQ(claimed.events[0].managerId, 21);
}

TEST_F(ManagerSkillClaimTest, ACardSkillDrawsAnObtainedCardOfItsCatalogue) {
    const std::pair<int, int> cases[] = {{ManagerSkillClaim::kCardSkill, 16}, {ManagerSkillClaim::kRareCardSkill, 22}};
    for (auto [skillId, drawn] : cases) {
        // Card 38 holds the skill and is obtained too, but belongs to neither catalogue, which
        // leaves one possible result for a random draw.
        OnlyObtained({drawn, 38});
        const int copies = User().dicManagerCards.at(drawn).haveCard;
        // Power 3 pays three copies of the drawn card, and 4 hours set the next deadline.
        SkillInfo& skill = Skill(38, skillId, 3, 4, 0);
        auto reward = ManagerSkillClaim::Claim(*player, 38, skillId);
        ASSERT_TRUE(reward) << skillId;
        EXPECT_EQ(reward->itemType, int(EnumItemType::Manager));
        EXPECT_EQ(reward->id, drawn) << "the only obtained card of catalogue " << skillId;
        EXPECT_EQ(User().dicManagerCards.at(drawn).haveCard, copies + 3);
        EXPECT_EQ(skill.realClaimTime, Now() + 4 * 3600);
    }
}

TEST_F(ManagerSkillClaimTest, ACardDrawWithNothingToDrawPaysNothingAndKeepsTheDeadline) {
    auto& claimed = Watch<ManagerClaimEventArgs>();
    OnlyObtained({38});  // no card of catalogue 2 or 4
    const auto faults = engine::Log::ErrorCount();
    for (int skillId : {ManagerSkillClaim::kCardSkill, ManagerSkillClaim::kRareCardSkill}) {
        // The skill is due, so only the empty pool can be the reason for the refusal.
        SkillInfo& skill = Skill(38, skillId, 3, 4, 0);
        EXPECT_FALSE(ManagerSkillClaim::Claim(*player, 38, skillId)) << skillId;
        EXPECT_EQ(skill.realClaimTime, 0) << "still claimable";
    }
    // Delivering first makes sure that an event still waiting would be counted.
    Deliver();
    EXPECT_EQ(claimed.size(), 0u);
    EXPECT_EQ(engine::Log::ErrorCount(), faults) << "an empty draw is the player's state, not a fault";
}

TEST_F(ManagerSkillClaimTest, OnlyTheTimedSkillsOfTheCardCanBeClaimed) {
    // The deadline of 0 rules out time as the reason: skill 1 is refused for its kind.
    Skill(1, 1, 2, 1, 0);
    EXPECT_FALSE(ManagerSkillClaim::Claim(*player, 1, 1)) << "a production skill";
    EXPECT_FALSE(ManagerSkillClaim::Claim(*player, 1, ManagerSkillClaim::kDiamondSkill)) << "a skill the card lacks";
    EXPECT_FALSE(ManagerSkillClaim::Claim(*player, 999, ManagerSkillClaim::kDiamondSkill)) << "no such card";
}

}  // namespace
