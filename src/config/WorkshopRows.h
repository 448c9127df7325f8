#pragma once
// The workshop and guide tables: blueprints, cooking steps, tutorial steps, dialogue lines and three stored tables.

#include <string>
#include <vector>

#include "config/RowClass.h"

namespace Varnok {

/// One workshop blueprint: its materials, cooking time, rewards and VIP terms.
struct DRWorkshopOrder : engine::Row<DRWorkshopOrder> {
    // Times in seconds; the coin percent is drawn from GoldRewardMin up to but excluding GoldRewardMax.
    std::string Name, Icon;
    int MaxStep = 0, NeedWorkshop = 0, NeedValue = 0, UnlockJelly = 0, RequiredWood = 0, RequiredNail = 0,
        RequiredPaint = 0, BuildTime = 0, JellyReward = 0, GoldRewardMin = 0, GoldRewardMax = 0;
    std::string ExtraReward;
    std::vector<int> ExtraRewardPercent;
    int ExpressPercent = 0, ExpressReactTime = 0, ExpressTimeLimit = 0, ExpressRewardMultiple = 0, OrderWeight = 0;
    std::string Skin;
    VARNOK_COLUMNS(Name, Icon, MaxStep, NeedWorkshop, NeedValue, UnlockJelly, RequiredWood, RequiredNail, RequiredPaint,
                   BuildTime, JellyReward, GoldRewardMin, GoldRewardMax, ExtraReward, ExtraRewardPercent,
                   ExpressPercent, ExpressReactTime, ExpressTimeLimit, ExpressRewardMultiple, OrderWeight, Skin)
};
VARNOK_ROW(DRWorkshopOrder);

/// One cooking step of a workshop order.
struct DRWorkshopStep : engine::Row<DRWorkshopStep> {
    // The last step of an order takes what remains of the order's totals.
    int WorkshopId = 0, Step = 0, RequiredWood = 0, RequiredNail = 0, RequiredPaint = 0, BuildTime = 0,
        CompletePercent = 0;
    std::string FoodIcon, Skeleton;
    VARNOK_COLUMNS(WorkshopId, Step, RequiredWood, RequiredNail, RequiredPaint, BuildTime, CompletePercent, FoodIcon,
                   Skeleton)
};
VARNOK_ROW(DRWorkshopStep);

/// One tutorial step.
struct DRGuide : engine::Row<DRGuide> {
    static constexpr std::array NoteCells{2, 10, 18};
    // DelayTime in seconds.
    int Group = 0, PrevGroup = 0, GuideType = 0, ToNext = 0, FinishMark = 0, DialogId = 0;
    std::vector<int> TypeParameter;
    std::string GuideDes;
    int Item = 0;
    std::string ItemType;
    int GuideDesPositionY = 0, RectWidth = 0, RectHeight = 0;
    std::string Form;
    int FuncId = 0;
    float DelayTime = 0;
    int Skip = 0, FigerOffsetX = 0, FigerOffsetY = 0;
    VARNOK_COLUMNS(Group, PrevGroup, GuideType, ToNext, FinishMark, DialogId, TypeParameter, GuideDes, Item, ItemType,
                   GuideDesPositionY, RectWidth, RectHeight, Form, FuncId, DelayTime, Skip, FigerOffsetX, FigerOffsetY)
};
VARNOK_ROW(DRGuide);

/// One line of a tutorial dialogue.
struct DRDialogue : engine::Row<DRDialogue> {
    static constexpr std::array NoteCells{2};
    int DialogId = 0;
    std::string Dialog;
    int Left = 0;
    std::string LeftDisplayRoleId, LeftRoleName;
    int Right = 0;
    std::string RightDisplayRoleId, RightRoleName;
    VARNOK_COLUMNS(DialogId, Dialog, Left, LeftDisplayRoleId, LeftRoleName, Right, RightDisplayRoleId, RightRoleName)
};
VARNOK_ROW(DRDialogue);

/// An emoji row; stored, not read.
struct DREmoji : engine::Row<DREmoji> {
    static constexpr std::array NoteCells{2};
    int EntityId = 0;
    std::string Type;
    VARNOK_COLUMNS(EntityId, Type)
};
VARNOK_ROW(DREmoji);

/// A story-animation row; stored, not read.
struct DRAnimation : engine::Row<DRAnimation> {
    static constexpr std::array NoteCells{2};
    std::string AnimationId;
    int BackgroundMusic = 0;
    std::vector<int> BackgroundColourRGB;
    int NextParagraphId = 0;
    std::string Sound;
    int TriggerGuidance = 0, Pause = 0;
    std::string AnimationName, AnimationResourceAddress;
    VARNOK_COLUMNS(AnimationId, BackgroundMusic, BackgroundColourRGB, NextParagraphId, Sound, TriggerGuidance, Pause,
                   AnimationName, AnimationResourceAddress)
};
VARNOK_ROW(DRAnimation);

/// An attribute text row; stored, not read.
struct DRAttribute : engine::Row<DRAttribute> {
    static constexpr std::array NoteCells{2};
    std::string EnumId, Name, Des, Icon, Atlas;
    VARNOK_COLUMNS(EnumId, Name, Des, Icon, Atlas)
};
VARNOK_ROW(DRAttribute);

}  // namespace Varnok
