#pragma once
// The rules that bring a saved manager card up to date with the tables.

#include "config/ManagerData.h"
#include "player/ManagerCardInfo.h"

namespace Varnok {

/// Brings a manager card record in step with the tables and the player's progress: whether it may
/// automate on the current stage, the powers and level-up needs of its skills at its level, and how
/// far it is from being unlocked. Reads the manager modules and the player module of the game.
class ManagerCardTool {
public:
    /// ManagerAutoChanged, then ManagerSkill, then ManagerUnlock.
    static ManagerCardInfo& Update(const ManagerCardData& managerCardData, ManagerCardInfo& managerCardInfo);
    /// The automation state on the current stage; the player's switch survives a stage on which the
    /// card was below the level automation needs.
    static ManagerCardInfo& ManagerAutoChanged(ManagerCardInfo& managerCardInfo);
    /// The skills of the card's row, with the powers and times of its level and of the next one.
    static ManagerCardInfo& ManagerSkill(ManagerCardInfo& managerCardInfo, const ManagerCardData& managerCardData);
    /// The unlock state by the row's unlock type; once `get` it never goes back.
    static ManagerCardInfo& ManagerUnlock(ManagerCardInfo& managerCardInfo, const ManagerCardData& managerCardData);
    /// ManagerAutoChanged for every card record of the player, in the record's order.
    static void NewStageUpdateManagerCardAutoInfo();
};

}  // namespace Varnok
