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
        return MakeFields(Field("skillId", &S::skillId), Field("skilltarget", &S::skilltarget),
                          Field("skillPower", &S::skillPower), Field("skillTime", &S::skillTime),
                          Field("nextLevelUpPower", &S::nextLevelUpPower),
                          Field("nextLevelUpTime", &S::nextLevelUpTime), Field("oldLevelPower", &S::oldLevelPower),
                          Field("oldLevelTime", &S::oldLevelTime), Field("realClaimTime", &S::realClaimTime));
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
        return MakeFields(Field("id", &S::id), Field("level", &S::level), Field("skill", &S::skill),
                          Field("autoState", &S::autoState), Field("lastStageAutoState", &S::lastStageAutoState),
                          Field("stageAutoStateNeedLevel", &S::stageAutoStateNeedLevel),
                          Field("haveCard", &S::haveCard), Field("needCard", &S::needCard),
                          Field("needBiz", &S::needBiz), Field("switchGroup", &S::switchGroup),
                          Field("unlock", &S::unlock));
    }
};

}  // namespace Varnok
