/*
 * Brings a manager card's saved record in line with the tables and the player's progress. Update
 * settles automation for the current stage, then the skill powers for the card's level, then the
 * unlock state; each step edits the card in place and returns the same reference. A stage change
 * reruns only the automation step over the player's cards, because the level a card needs for it
 * is set per stage.
 */
#include "player/ManagerCardTool.h"

#include "framework/DataComponent.h"
#include "framework/GameEntry.h"
#include "player/DataPlayer.h"

namespace Varnok {

namespace {

UserData& User() {
    return GameEntry::Data()->Get<DataPlayer>().userData();
}

bool IsSwitch(AutoState state) {
    // These two are the positions of a usable switch; None and unowned mean the card has no switch
    // to remember.
    return state == AutoState::off || state == AutoState::on;
}

// The unlock state of a counter that must reach `threshold`.
ManagerCardUnLock ByCounter(int counter, int threshold) {
    // With threshold 10, a count of 9 gives haveTarget and 10 gives get; a counter never leads
    // back to unlock.
    return counter < threshold ? ManagerCardUnLock::haveTarget : ManagerCardUnLock::get;
}

ManagerCardUnLock ByFlag(bool flag) {
    return flag ? ManagerCardUnLock::get : ManagerCardUnLock::unlock;
}

}  // namespace

ManagerCardInfo& ManagerCardTool::Update(const ManagerCardData& managerCardData, ManagerCardInfo& managerCardInfo) {
    ManagerAutoChanged(managerCardInfo);
    ManagerSkill(managerCardInfo, managerCardData);
    return ManagerUnlock(managerCardInfo, managerCardData);
}

ManagerCardInfo& ManagerCardTool::ManagerAutoChanged(ManagerCardInfo& card) {
    const UserData& player = User();
    const auto* row = GameEntry::Data()->Get<DataManagerAuto>().GetDataManagerAutoData(player.currentStage);
    std::optional<int> needLevel = row ? row->LevelOfCard(card.id) : std::nullopt;
    if (!needLevel) {
        // A stage that has no row, or no level for this card, clears the remembered switch as
        // well.
        card.autoState = AutoState::None;
        card.lastStageAutoState = AutoState::None;
        return card;
    }
    card.stageAutoStateNeedLevel = *needLevel;
    if (card.level < *needLevel) {
        // The switch the player left is kept, so that it comes back once the card qualifies again.
        if (IsSwitch(card.autoState)) card.lastStageAutoState = card.autoState;
        card.autoState = AutoState::unowned;
        return card;
    }
    if (IsSwitch(card.lastStageAutoState) && card.autoState == AutoState::unowned)
        card.autoState = card.lastStageAutoState;
    // Reached as unowned only when no earlier switch was restored just above. A card left off at
    // level 3 that enters a stage needing 5 becomes unowned with off remembered, and at level 5
    // returns to off instead of taking this default.
    if (card.autoState == AutoState::unowned)
        card.autoState = card.id == 14 || card.id == 10014 ? AutoState::off : AutoState::on;
    card.lastStageAutoState = card.autoState;
    return card;
}

ManagerCardInfo& ManagerCardTool::ManagerSkill(ManagerCardInfo& card, const ManagerCardData& cardData) {
    for (const auto& [skillId, target] : ManagerCardData::ParseSkillEffects(cardData.Row().SkillType)) {
        // Skills already in the record keep their powers and claim time; only missing ones are
        // added.
        if (card.skill.contains(skillId)) continue;
        SkillInfo& skill = card.skill[skillId];
        skill.skillId = skillId;
        skill.skilltarget = target;
    }
    for (const auto* upgrade : GameEntry::Data()->Get<DataManagerUpgrade>().GetAllManagerUpgradeData()) {
        const auto& row = upgrade->Row();
        if (row.ManagerId != card.id) continue;
        if (row.Level == card.level) {
            auto powers = ManagerUpgradeData::ParseSkillPowers(row.SkillValue);
            std::size_t i = 0;
            for (auto& [id, skill] : card.skill) {
                // Powers are matched to skills by position, not by id, so the row must list them
                // in the order the map iterates and hold at least one pair per skill. In a pair,
                // [0] is the time and [1] the power.
                const auto& pair = powers.at(i++);
                // The current values must move to the old ones before they are overwritten.
                // Running this again at the same level makes old and current equal, so the
                // difference shows only on the first pass after a level-up.
                skill.oldLevelPower = skill.skillPower;
                skill.oldLevelTime = skill.skillTime;
                skill.skillPower = BIorF(pair[1]);
                skill.skillTime = int(pair[0]);
                // -1 stays when the card has no higher level. The branch for the next level
                // replaces it, which needs that row to come after this one in the table.
                skill.nextLevelUpPower = BIorF(-1.0f);
                skill.nextLevelUpTime = -1;
            }
            card.needBiz = row.NeedBiz;
            card.needCard = row.NeedCard;
        } else if (row.Level == card.level + 1) {
            auto powers = ManagerUpgradeData::ParseSkillPowers(row.SkillValue);
            std::size_t i = 0;
            for (auto& [id, skill] : card.skill) {
                const auto& pair = powers.at(i++);
                skill.nextLevelUpPower = BIorF(pair[1]);
                skill.nextLevelUpTime = int(pair[0]);
            }
        }
    }
    return card;
}

ManagerCardInfo& ManagerCardTool::ManagerUnlock(ManagerCardInfo& card, const ManagerCardData& cardData) {
    const auto& row = cardData.Row();
    card.switchGroup = row.SwitchGroup;
    // Once reached, get is final: later changes of stage or counters cannot lock the card again.
    // The switch group is refreshed before this exit, so it still follows the table.
    if (card.unlock == ManagerCardUnLock::get) return card;
    const UserData& player = User();
    int value = row.UnlockValue;
    switch (row.UnlockType) {
        case -1:
            card.unlock = ManagerCardUnLock::get;
            break;
        case 1: {
            int stage = player.stageId;
            if (stage < value) {
                // With value 3 and no target, stage 1 gives unlock and stage 2 gives haveTarget.
                // With a target machine, stage 2 still gives unlock.
                card.unlock = stage + 1 == value && row.TargetId == -1 ? ManagerCardUnLock::haveTarget
                                                                       : ManagerCardUnLock::unlock;
            } else {
                const StageData* current = player.dicStageData.Get(player.currentStage);
                // Only the current stage is searched, and a stage without a record counts as not
                // built. From the required stage on, the card waits at haveTarget until the
                // machine stands there.
                bool built = current && current->dicMachine.contains(row.TargetId);
                card.unlock = row.TargetId != -1 && !built ? ManagerCardUnLock::haveTarget : ManagerCardUnLock::get;
            }
            break;
        }
        case 2:
            card.unlock = ByCounter(player.allGetFish, value);
            break;
        case 3:
            card.unlock = ByCounter(player.allProductOrderGoodsSubmittedNum, value);
            break;
        case 4:
            card.unlock = ByCounter(player.totalProductNormalOrderCount, value);
            break;
        case 5:
            card.unlock = ByFlag(player.workShopOpen);
            break;
        case 6:
            card.unlock = ByFlag(player.activityOpen);
            break;
        case 7:
            card.unlock = ByCounter(player.allGetFish_activity, value);
            break;
        case 8:
            card.unlock = ByCounter(player.allProductOrderGoodsSubmittedNum_activity, value);
            break;
        case 9:
            card.unlock = ByCounter(player.allProductOrder_activity, value);
            break;
        case 10:
            card.unlock = ByFlag(player.villageOpen);
            break;
        default:  // 0 and unknown types leave the state as it is
            break;
    }
    return card;
}

void ManagerCardTool::NewStageUpdateManagerCardAutoInfo() {
    // Reads the player's current stage, so that must already be switched to the new one before
    // this call.
    for (auto& [id, card] : User().dicManagerCards) ManagerAutoChanged(card);
}

}  // namespace Varnok
