#pragma once
// The timed manager skills that pay out on a period: diamonds (skill 22) and copies of a random
// obtained card (23 from the rare catalogue, 34 from the blue one).

#include <optional>

namespace Varnok {

class DataPlayer;

/// Pays a timed manager skill and starts its next period.
class ManagerSkillClaim {
public:
    static constexpr int kDiamondSkill = 22, kCardSkill = 23, kRareCardSkill = 34;
    static constexpr int kCardCatalog = 2, kRareCardCatalog = 4;

    /// What one claim paid: diamonds, or copies of one manager card.
    struct Reward {
        int itemType = 0;  // EnumItemType: Currency 1 or Manager 3
        int id = 0;        // the currency id (diamond 2) or the card id
        int amount = 0;
    };

    static bool IsTimedSkill(int skillId) {
        return skillId == kDiamondSkill || skillId == kCardSkill || skillId == kRareCardSkill;
    }

    /// Grants the skill's power (its integer part) at once, sets the next deadline one period
    /// from now and announces the claim. A card skill with no obtained card of its catalogue to
    /// draw, a card without that skill or any other skill pays nothing and keeps the deadline.
    static std::optional<Reward> Claim(DataPlayer& player, int managerId, int skillKey);
};

}  // namespace Varnok
