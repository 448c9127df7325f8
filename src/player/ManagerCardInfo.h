#pragma once
// The saved records of a manager card and its skills.

#include <cstdint>

#include "engine/core/OrderedMap.h"
#include "framework/BIorF.h"
#include "player/PlayerTypes.h"
#include "player/SavedRecord.h"

namespace Varnok {

/// One skill of a manager card: its target, current and neighbouring powers, and the timed claim.
class SkillInfo : public SavedRecord<SkillInfo> {
public:
    int skillId = 0;
    int skilltarget = 0;
    BIorF skillPower;
    int skillTime = 0;
    BIorF nextLevelUpPower;
    int nextLevelUpTime = 0;
    BIorF oldLevelPower;
    int oldLevelTime = 0;
    std::int64_t realClaimTime = 0;

    static constexpr auto Fields() {
        using S = SkillInfo;
        return MakeFields("skillId", &S::skillId, "skilltarget", &S::skilltarget, "skillPower", &S::skillPower,
                          "skillTime", &S::skillTime, "nextLevelUpPower", &S::nextLevelUpPower, "nextLevelUpTime",
                          &S::nextLevelUpTime, "oldLevelPower", &S::oldLevelPower, "oldLevelTime", &S::oldLevelTime,
                          "realClaimTime", &S::realClaimTime);
    }
};

/// One manager card: level, copies, skills, automation and unlock state.
class ManagerCardInfo : public SavedRecord<ManagerCardInfo> {
public:
    int id = 0;
    int level = 0;
    engine::OrderedMap<int, SkillInfo> skill;
    AutoState autoState = AutoState::None;
    AutoState lastStageAutoState = AutoState::None;
    int stageAutoStateNeedLevel = 1;
    int haveCard = 0;
    int needCard = 0;
    int needBiz = 0;
    int switchGroup = 0;
    ManagerCardUnLock unlock = ManagerCardUnLock::None;

    ManagerCardInfo() = default;
    /// The player starts with one copy of card 1 and none of the others.
    explicit ManagerCardInfo(int cardId) : id(cardId), haveCard(cardId == 1 ? 1 : 0) {}

    static constexpr auto Fields() {
        using S = ManagerCardInfo;
        return MakeFields("id", &S::id, "level", &S::level, "skill", &S::skill, "autoState", &S::autoState,
                          "lastStageAutoState", &S::lastStageAutoState, "stageAutoStateNeedLevel",
                          &S::stageAutoStateNeedLevel, "haveCard", &S::haveCard, "needCard", &S::needCard, "needBiz",
                          &S::needBiz, "switchGroup", &S::switchGroup, "unlock", &S::unlock);
    }
};

}  // namespace Varnok
