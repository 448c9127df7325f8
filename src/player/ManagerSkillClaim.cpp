#include "player/ManagerSkillClaim.h"

#include <limits>

#include "engine/core/LogFaults.h"
#include "framework/GameTypes.h"
#include "framework/TimeUtility.h"
#include "framework/events/SceneEvents.h"
#include "player/DataPlayer.h"
#include "player/PlayerServices.h"
#include "player/UserData.h"

namespace Varnok {

namespace {

// The whole part of a power, held inside the 32-bit range.
int WholeAmount(const BIorF& power) {
    const auto value = power.bi.ToInt64();
    if (!value) return power.bi.Sign() < 0 ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
    if (*value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (*value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return int(*value);
}

}  // namespace

std::optional<ManagerSkillClaim::Reward> ManagerSkillClaim::Claim(DataPlayer& player, int managerId, int skillKey) {
    if (!IsTimedSkill(skillKey)) return std::nullopt;
    ManagerCardInfo* card = player.userData().dicManagerCards.Get(managerId);
    SkillInfo* skill = card ? card->skill.Get(skillKey) : nullptr;
    if (!skill) return std::nullopt;
    Reward reward;
    reward.amount = WholeAmount(skill->skillPower);
    if (skillKey == kDiamondSkill) {
        reward.itemType = int(EnumItemType::Currency);
        reward.id = int(EnumCurrencyType::Diamond);
        player.AddDiamond(reward.amount);
        if (auto* track = PlayerServices::Track()) track->GetDiamondEvent("Manager_23_Skill", reward.amount);
    } else {
        std::optional<int> drawn;
        {
            // A manager whose skill draws from a catalogue the player holds no card of yet is a
            // state of the player's own game: the draw notes it in the log, the claim pays
            // nothing and stays open until a card of that catalogue is obtained.
            engine::Log::NotAFault note;
            drawn = player.GetRandomManagerCardId(skillKey == kRareCardSkill ? kRareCardCatalog : kCardCatalog);
        }
        if (!drawn) return std::nullopt;
        reward.itemType = int(EnumItemType::Manager);
        reward.id = *drawn;
        player.AddReward(reward.itemType, reward.id, engine::BigInt(reward.amount), 1);
    }
    // The grant may have touched the card records; look the skill up again before writing.
    card = player.userData().dicManagerCards.Get(managerId);
    skill = card ? card->skill.Get(skillKey) : nullptr;
    if (skill) skill->realClaimTime = TimeUtility::GetCurrentTimeStamp() + std::int64_t(skill->skillTime) * 3600;
    PlayerServices::Fire(&player, ManagerClaimEventArgs::Create(managerId));
    return reward;
}

}  // namespace Varnok
