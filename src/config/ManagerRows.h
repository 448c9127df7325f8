#pragma once
// The manager tables: cards, card levels, automation levels per stage and skill-type texts.

#include <string>
#include <vector>

#include "config/RowClass.h"

namespace Varnok {

/// One manager card: who it is, what it works for, how it unlocks and its skills.
struct DRManagerCard : engine::Row<DRManagerCard> {
    // SkillType is a "|" list of skill id and target id joined by "_"; a target of -1 means all.
    std::string Name, Desc, Skeleton, Icon;
    int ModeType = 0, CatalogType = 0, Grade = 0, SwitchGroup = 0, ManagerType = 0, TargetId = 0, GroupType = 0,
        UnlockType = 0, UnlockValue = 0, PurchaseGem = 0;
    std::string SkillIcon, SkillTitle, SkillUIShow, SkillType;
    VARNOK_COLUMNS(Name, Desc, Skeleton, Icon, ModeType, CatalogType, Grade, SwitchGroup, ManagerType, TargetId,
                   GroupType, UnlockType, UnlockValue, PurchaseGem, SkillIcon, SkillTitle, SkillUIShow, SkillType)
};
VARNOK_ROW(DRManagerCard);

/// The price and skill values of one level of a manager card.
struct DRManagerUpgrade : engine::Row<DRManagerUpgrade> {
    int ManagerId = 0, Level = 0, NeedCard = 0;
    // Fish coins to the next level; -1 means the step costs none. The top level is the card's last row.
    int NeedBiz = 0;
    std::string SkillValue;
    VARNOK_COLUMNS(ManagerId, Level, NeedCard, NeedBiz, SkillValue)
};
VARNOK_ROW(DRManagerUpgrade);

/// Per stage, the card level from which each automatable manager works by itself.
struct DRManagerAuto : engine::Row<DRManagerAuto> {
    int Id12Level = 0, Id13Level = 0, Id14Level = 0, Id15Level = 0, Id10008Level = 0, Id10009Level = 0,
        Id10010Level = 0, Id10011Level = 0, Id10012Level = 0, Id10013Level = 0, Id10014Level = 0;
    VARNOK_COLUMNS(Id12Level, Id13Level, Id14Level, Id15Level, Id10008Level, Id10009Level, Id10010Level, Id10011Level,
                   Id10012Level, Id10013Level, Id10014Level)
};
VARNOK_ROW(DRManagerAuto);

/// The text of a manager skill type.
struct DRManagerSkillType : engine::Row<DRManagerSkillType> {
    static constexpr std::array NoteCells{2};
    std::string AttachId, Desc;
    VARNOK_COLUMNS(AttachId, Desc)
};
VARNOK_ROW(DRManagerSkillType);

}  // namespace Varnok
