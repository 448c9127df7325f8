/*
 * Draws one manager card in detail and lets the player level it up, switch its automation, claim
 * its timed reward or step to a neighbouring card. OnOpen checks the argument and keeps the card
 * id and the opener's name, then RefreshUI looks the card up in the player's data and redraws the
 * sections from it. Level-up, claim and browsing change that data or the id and then call
 * RefreshUI again. FillClaimPanel leaves the skill id and deadline behind for the claim button and
 * for the countdown in OnUpdate. RefreshText needs the config row that RefreshUI finds, so it has
 * to run second.
 */
#include "screens/UIManagerInfoForm.h"

#include <algorithm>
#include <vector>

#include "config/ManagerData.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/anim/Tween.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/SkeletonGraphic.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/FindData.h"
#include "framework/GameEntry.h"
#include "framework/IntStringUtility.h"
#include "framework/TimeUtility.h"
#include "framework/events/MissionEvents.h"
#include "framework/events/SceneEvents.h"
#include "framework/events/ScreenEvents.h"
#include "framework/forms/UIExtension.h"
#include "player/DataPlayer.h"
#include "player/ManagerCardTool.h"
#include "player/ManagerSkillClaim.h"
#include "player/PlayerServices.h"
#include "player/UserData.h"
#include "scene/ManagerCatLooks.h"
#include "scene/SceneTapTargets.h"
#include "screenkit/FormSamples.h"
#include "screenkit/GuideHost.h"
#include "screenkit/ScreenServices.h"
#include "screenkit/WidgetHelpers.h"
#include "screens/UIManagerCards.h"
#include "screens/UIManagerForm.h"

namespace Varnok {

namespace {

// Both constants exist for their initialisers, which register the class and a sample opening
// during static initialisation.
const bool kUIManagerInfoFormRegistered = engine::FormClasses::Register<UIManagerInfoForm>("UIManagerInfoForm");
const bool kUIManagerInfoFormSample = FormSamples::Register(
    int(EnumUIForm::UIManagerInfoForm),
    [](LevelControl*) {
        // std::any hands a value back only under the exact type it was stored with, so the derived
        // pointer is cast to the argument base class before it is wrapped.
        return std::any(
            static_cast<UIFormArgument*>(UIManagerInfoFormParm::Create(1, std::string("UIManagerCardItem"))));
    },
    0.8f);

// Opener names, compared with `ui`: the first hides the level-up button and the arrows, the second
// is the one opener for which browsing works.
constexpr const char* kStarPass = "UIStarPassItem";
constexpr const char* kCardCell = "UIManagerCardItem";
constexpr const char* kCatSkeleton = "cat";
constexpr int kCapacitySkill = 24;
constexpr int kGoldenTitle = 6;  // the ManagerType of the cards with the golden title frame
// Bottom padding of the info panel while the level-up area is in use; an opening from the star
// pass sets it to 0.
constexpr float kUpgradeMargin = 465;
// The pill under the rarity word: blue, purple and gold by grade.
constexpr const char* kRarityPills[] = {"ui_anniu_lan", "bar_fill_purple", "ui_anniu_huang"};

// Null without a player, without a stage, or when the current stage has no such machine. SkillIcon
// then falls back to look 1, and a first hire fires no entity event.
const MachineBaseData* StageMachine(int machineId) {
    DataPlayer* player = FindData<DataPlayer>();
    const StageData* stage = player ? player->StageData() : nullptr;
    return stage ? stage->dicMachine.Get(machineId) : nullptr;
}

// The shown value of a power: skills 2 and 6 count in quarters.
std::string PowerText(int skillId, const BIorF& power) {
    // A stored power of 8 therefore reads as 2.
    if (skillId == 2 || skillId == 6) return (power / BIorF(4)).ToString();
    return power.ToString();
}

// A power of exactly -1 marks that there is no further level. An overflowed power is never taken
// for that mark, whatever its `f` holds.
bool IsNoNextLevel(const BIorF& power) {
    return !power.Overflowed() && power.f == -1.0f;
}

engine::ui::Text* TextIn(engine::Node& row, std::string_view path) {
    engine::Node* node = row.Find(path);
    return node ? node->Get<engine::ui::Text>() : nullptr;
}

// A deadline already passed counts as 0 seconds, so no negative time is shown.
std::string ShortCountdown(std::int64_t seconds) {
    std::string text = TimeUtility::ChangeSecondsToShort(std::max<std::int64_t>(seconds, 0));
    std::replace(text.begin(), text.end(), ':', ' ');
    return text;
}

// "have/need" in the compact unit format, the have in red while it falls short.
std::string CostText(std::int64_t have, std::int64_t need) {
    // With 3 of 5 the 3 turns red; with 5 of 5 it stays plain, in line with CanLevelUp, which
    // accepts an exact match.
    std::string shown = IntStringUtility::BigIntegerToString(engine::BigInt(have));
    if (have < need) shown = "<color=#F75F4E>" + shown + "</color>";
    return shown + "/" + IntStringUtility::BigIntegerToString(engine::BigInt(need));
}

}  // namespace

// ---- Rules ----

int UIManagerInfoForm::HighestLevel(int cardId) {
    const auto* upgrades = PlayerServices::Module<DataManagerUpgrade>();
    if (!upgrades) return 0;
    // Each matching row overwrites the level, so the result relies on the rows of a card standing
    // in ascending order: levels 1, 2, 3 end with 3.
    int level = 0;
    for (const ManagerUpgradeData* row : upgrades->GetAllManagerUpgradeData())
        if (row->Row().ManagerId == cardId) level = row->Row().Level;
    return level;
}

std::string UIManagerInfoForm::ModifyString(const std::string& name, int first, int second) {
    const std::size_t last = name.rfind('_');
    // A leading "_" has no character before it to replace, and `last - 1` would wrap around as an
    // unsigned number, so such a name comes back unchanged, as does one without "_".
    if (last == std::string::npos || last == 0) return name;
    // For "skill_machine_1_1_1" the last "_" is at index 17, so the first 16 characters,
    // "skill_machine_1_", are kept before the new digits. The remainder by 10 keeps each part one
    // digit wide: a `first` of 12 is written as 2.
    return name.substr(0, last - 1) + std::to_string(first % 10) + "_" + std::to_string(second % 10);
}

std::string UIManagerInfoForm::SkillIcon(const ManagerCardData& row, bool capacity) {
    const DRManagerCard& r = row.Row();
    // A target of -1 means no machine, so the configured icon is used as it stands.
    if (r.TargetId == -1) return r.SkillIcon;
    const MachineBaseData* machine = StageMachine(r.TargetId);
    const int look = machine ? machine->ProgressEvolve : 1;
    // This comes before the range test, so a capacity icon is rewritten for every machine target.
    // With target 2013 and look 2 the capacity icon ends in "2_3", while the plain icon of the
    // same card falls in the range below and stays as configured.
    if (capacity) return ModifyString(r.SkillIcon, look, r.TargetId % 10);
    if (r.TargetId >= 1000 && r.TargetId <= 10000) return r.SkillIcon;
    return ModifyString(r.SkillIcon, look, r.TargetId % 10);
}

std::optional<int> UIManagerInfoForm::TimedSkill(const ManagerCardInfo& card) {
    std::optional<int> timed;
    // Later timed skills overwrite earlier ones. FillSkills walks the same map in the same order
    // and refills the claim panel each time, so its panel ends on the same skill.
    for (const auto& [skillId, skill] : card.skill)
        if (ManagerSkillClaim::IsTimedSkill(skillId)) timed = skillId;
    return timed;
}

bool UIManagerInfoForm::CanLevelUp(const ManagerCardInfo& card, int fishCoin) {
    // A `needBiz` of -1 marks a level without a yarn price. FillLevelUp repeats this test in
    // negated form for its hint, so the two have to change together.
    return (card.needBiz == -1 || fishCoin >= card.needBiz) && card.haveCard >= card.needCard;
}

int UIManagerInfoForm::Browse(int fromId, int switchGroup, bool right) {
    const auto* cards = PlayerServices::Module<DataManagerCard>();
    DataPlayer* player = FindData<DataPlayer>();
    if (!cards || !player) return fromId;
    std::vector<const ManagerCardData*> rows = cards->GetAllManagerCardData();
    // Sorting upward for right and downward for left makes the first row beyond `fromId` the
    // nearest one. With owned ids 3, 5 and 8, going right from 5 gives 8 and going left gives 3.
    // The sort works on a local vector.
    std::sort(rows.begin(), rows.end(), [right](const ManagerCardData* a, const ManagerCardData* b) {
        return right ? a->Id() < b->Id() : a->Id() > b->Id();
    });
    for (const ManagerCardData* row : rows) {
        const ManagerCardInfo* card = player->userData().dicManagerCards.Get(row->Id());
        if (!card || card->level <= 0 || row->Row().SwitchGroup != switchGroup) continue;
        if (right ? row->Id() > fromId : row->Id() < fromId) return row->Id();
    }
    // No wrap-around: past the last card on either side the id stays the same.
    return fromId;
}

// ---- Opening and closing ----

void UIManagerInfoForm::OnInit(const std::any& userData) {
    ScreenForm::OnInit(userData);
    automation_Toggle = Find<engine::ui::Toggle>("automation_Toggle");
    engine::Node* anim = Find("cat_anim");
    const ScreenServices& services = ScreenServices::Get();
    auto data = services.skeleton ? services.skeleton(kCatSkeleton) : nullptr;
    // Without the node or the skeleton data `cat_` stays null and ShowCat does nothing, while the
    // rest of the screen still works.
    if (anim && data) {
        // The lookup holds its own copies of the sprite function and the atlas name, so it does
        // not depend on locals of OnInit. With an atlas the sprite is asked for as "atlas/name".
        auto lookup = [sprite = services.sprite, atlas = data->atlas](std::string_view name) -> const engine::Sprite* {
            if (!sprite) return nullptr;
            return atlas.empty() ? sprite(name) : sprite(atlas + "/" + std::string(name));
        };
        cat_ = &anim->Add<engine::SkeletonRenderer>(data, lookup);
        anim->Add<engine::ui::SkeletonGraphic>();
    }
}

void UIManagerInfoForm::OnOpen(const std::any& userData) {
    ScreenForm::OnOpen(userData);
    PlaySound(EnumSound::effect_meow);
    // A previous close leaves this set, and OnCloseBtnClick would ignore every tap if it were not
    // reset.
    closing_ = false;
    const UIManagerInfoFormParm* param = Argument<UIManagerInfoFormParm>(userData);
    DataPlayer* player = FindData<DataPlayer>();
    const auto* cards = PlayerServices::Module<DataManagerCard>();
    // The card needs both a config row and an entry in the player's data; level 0 is accepted,
    // which is how a card not yet hired is shown. On failure `opened_` stays false, so OnUpdate
    // and the bookkeeping in OnClose are skipped, and no button is bound.
    if (!param || !player || !cards || !cards->GetManagerCardData(param->id) ||
        !player->userData().dicManagerCards.Get(param->id)) {
        engine::Log::Error("UIManagerInfoFormParm is nil or names no card");
        return;
    }
    opened_ = true;
    Id = param->id;
    ui = param->ui;
    OnClick("close_Btn", [this] { OnCloseBtnClick(); });
    OnClick("otherClose_Btn", [this] { OnCloseBtnClick(); });
    OnClick("tips_btn", [this] { OnTipsBtnClick(); });
    OnToggle("automation_Toggle", [this](bool on) { OnAutomationToggleClick(on); });
    OnClick("upgrade_Btn", [this] { OnUpgradeBtnClick(); });
    OnClick("right_Btn", [this] { TurnRight(); });
    OnClick("left_Btn", [this] { TurnLeft(); });
    OnClick("claim_Btn", [this] { ClaimBtnOnClick(); });
    // Comes before RefreshUI so that the sections are drawn from the card as this call leaves it.
    if (ManagerCardInfo* card = Card()) ManagerCardTool::ManagerAutoChanged(*card);
    RefreshUI();
    RefreshText();
    Listen(this, &UIManagerInfoForm::OnManagerInfoRefreshUI);
    PopIn("all");
    GuideHost::Check(GetNode());
}

void UIManagerInfoForm::OnClose(bool isShutdown, const std::any& userData) {
    // Only an opening that passed its checks counts as the first one. FillLevelUp holds its hint
    // back until this flag is cleared, so the hint cannot appear during the very first visit.
    if (opened_) {
        opened_ = false;
        if (DataPlayer* player = FindData<DataPlayer>()) player->userData().isFirstOpenManagerInfo = false;
    }
    ScreenForm::OnClose(isShutdown, userData);
}

// Looked up by the current Id on each call, so it follows browsing. The pointer leads into the
// player's data: writing through it changes the saved card, not a copy.
ManagerCardInfo* UIManagerInfoForm::Card() const {
    DataPlayer* player = FindData<DataPlayer>();
    return player ? player->userData().dicManagerCards.Get(Id) : nullptr;
}

void UIManagerInfoForm::OnManagerInfoRefreshUI(engine::EventSender, OnManagerInfoRefreshUIEventArgs&) {
    RefreshUI();
}

void UIManagerInfoForm::RefreshText() {
    SetTextKey("title_Tex", "Manager_Info");
    SetTextKey("time_every", "Every");
    SetTextKey("on_Tex", "on_Tex");
    SetTextKey("off_Tex", "off_Tex");
    SetTextKey("upgrade_Btn_Tips_text", "upgrade_Btn_Tips_text");
    SetTextKey("claim_Btn_text", "mission_shortcut_btnClaim_Claim");
    SetTextKey("managerSkillType24_text", "Capacity");
    SetTextKey("Claim_text", "ManagerClaim_reward");
    // Needs the row set by RefreshUI; grades outside 1 to 3 keep the text they had.
    if (managerCardData) {
        const int grade = managerCardData->Row().Grade;
        if (grade >= 1 && grade <= 3) SetTextKey("quality_Tex", "rarity_" + std::to_string(grade));
    }
    WidgetHelpers::ApplyFonts(GetNode());
}

// ---- Redraw ----

void UIManagerInfoForm::RefreshUI() {
    const auto* cards = PlayerServices::Module<DataManagerCard>();
    // Fetched again on each redraw because browsing changes Id. If the row or the card is gone,
    // the return below comes before any widget is touched.
    managerCardData = cards ? cards->GetManagerCardData(Id) : nullptr;
    ManagerCardInfo* card = Card();
    DataPlayer* player = FindData<DataPlayer>();
    if (!managerCardData || !card || !player) return;
    const DRManagerCard& row = managerCardData->Row();
    // Everything optional is hidden first and the fill methods switch on what this card needs.
    // Without this, skill rows and arrows of the card shown before would remain after browsing.
    for (const char* name : {"skillType1", "skillType2", "skillType3", "skillType4", "Automation", "managerSkillType24",
                             "right_Btn", "left_Btn", "SkillBtn", "upgrade_Btn_Tips"})
        SetActive(name, false);
    const bool starPass = ui == kStarPass;
    // A first setting only: FillLevelUp sets the button again later, with the level limit taken
    // into account.
    SetActive("upgrade_Btn", !starPass);
    if (auto* layout = Find<engine::ui::VerticalLayout>("managerInfo_bg"))
        layout->padding.bottom = starPass ? 0 : kUpgradeMargin;
    const int highest = HighestLevel(Id);
    if (!starPass && card->level > 0) {
        // An arrow appears only if an owned card of the same group lies on that side. These
        // conditions mirror the static Browse and must stay in step with it, or an arrow would
        // lead nowhere.
        bool right = false, left = false;
        for (const ManagerCardData* other : cards->GetAllManagerCardData()) {
            const ManagerCardInfo* owned = player->userData().dicManagerCards.Get(other->Id());
            if (!owned || owned->level == 0 || other->Row().SwitchGroup != card->switchGroup) continue;
            right = right || other->Id() > Id;
            left = left || other->Id() < Id;
            if (right && left) break;
        }
        SetActive("right_Btn", right);
        SetActive("left_Btn", left);
    }
    const bool golden = row.ManagerType == kGoldenTitle;
    SetSprite("title_bg_Img", "community", golden ? "ui_tanchuang_biaoti_jinse" : "ui_tanchuang_biaoti");
    SetActive("title_shine", golden);
    SetText("managerName_Tex", ScreenText::Get(row.Name));
    SetSprite("quality_Img", "community", "ui_juesepinzhi_" + std::to_string(row.Grade));
    // The pill table has three entries indexed by grade minus 1, so this test also keeps the index
    // in bounds: grade 3 reads entry 2.
    if (row.Grade >= 1 && row.Grade <= 3) {
        SetTextKey("quality_Tex", "rarity_" + std::to_string(row.Grade));
        SetSprite("quality_pill", "community", kRarityPills[std::size_t(row.Grade - 1)]);
    }
    SetSprite("manager_portrait", "Manager", row.Icon);
    ShowCat(*managerCardData);
    // A `needCard` of 0 counts as a full bar and avoids a division by zero. Spare copies push the
    // ratio above 1, such as 12 of 10 giving 1.2, so the slider gets a clamped value.
    const float bar = card->needCard > 0 ? float(card->haveCard) / float(card->needCard) : 1.0f;
    if (auto* slider = Find<engine::ui::Slider>("needCard_Slider"))
        slider->SetValue(std::clamp(bar, 0.0f, 1.0f), false);
    SetSprite("levelOrUp_Img", "Icon", bar == 1.0f ? "icon_shengji_lv" : "icon_mao");
    SetText("level_Tex", std::to_string(card->level));
    SetText("needCard_Tex", card->level < highest
                                ? std::to_string(card->haveCard) + "/" + std::to_string(card->needCard)
                                : ScreenText::Get("Max"));
    SetTextKey("skillTitle_Tex", row.SkillTitle);
    FillSkills(*card, *managerCardData);
    FillAutomation(*card, *managerCardData);
    FillLevelUp(*card, *managerCardData, highest);
    // Runs last, when texts and visibility are settled, so that the sizes are worked out from the
    // final content.
    for (const char* name : {"ManagerCardInfoBg_Img", "managerName_Tex", "upgradeBg", "all_bg"})
        if (engine::Node* node = Find(name)) engine::ui::RebuildLayout(*node);
}

void UIManagerInfoForm::ShowCat(const ManagerCardData& row) {
    if (!cat_) return;
    const std::string& skin = row.Row().Skeleton;
    // The slots return to the setup pose after the skin change so that they take their attachments
    // from the new skin instead of keeping those of the card shown before. The looping idle is
    // then started on track 0.
    cat_->GetSkeleton().SetSkin(skin);
    cat_->GetSkeleton().SetSlotsToSetupPose();
    cat_->State().Apply(cat_->GetSkeleton());
    // A special cat has an idle named after its skin, so skin "x" plays "x_idle1"; the others
    // share one idle.
    cat_->State().SetAnimation(0, ManagerCatLooks::IsSpecialIdleCat(skin) ? skin + "_idle1" : "tongyongjingli-idle1",
                               true);
}

void UIManagerInfoForm::FillSkills(const ManagerCardInfo& card, const ManagerCardData& row) {
    engine::Node* all = Find("skillTypeAll");
    // Counts only the rows drawn by FillGenericRow. Skipped, timed and capacity skills do not
    // advance it, so the generic rows stay without gaps.
    std::size_t counter = 0;
    for (const auto& [skillId, skill] : card.skill) {
        if (skillId == 4 || skillId == 9) continue;
        if (ManagerSkillClaim::IsTimedSkill(skillId)) {
            // FillClaimPanel may move the claim deadline, and `card` is const here, so the
            // writable entry is fetched from the player's data.
            if (ManagerCardInfo* own = Card()) FillClaimPanel(*own, skillId);
            continue;
        }
        // Undoes the visibility set by FillClaimPanel, so on a card that mixes kinds the last
        // skill in the map decides which block is seen.
        SetActive("skillType", false);
        SetActive("managerMachine_Img", true);
        if (skillId == kCapacitySkill) {
            FillCapacity(card, skillId, row);
            continue;
        }
        SetSprite("managerMachine_Img", "SkillIcon", SkillIcon(row, false));
        // The first two children of the container are not generic rows: the first such skill goes
        // to child 2, the second to child 3. A skill beyond the last child is left out.
        const std::size_t index = counter + 2;
        if (all && index < all->ChildCount()) {
            engine::Node& line = all->Child(index);
            line.SetActive(true);
            FillGenericRow(line, skillId, card);
        }
        ++counter;
    }
}

void UIManagerInfoForm::FillGenericRow(engine::Node& row, int skillId, const ManagerCardInfo& card) {
    // The entry is used without a null test, so `skillId` must come from this card's own skill
    // map, as it does in FillSkills.
    const SkillInfo& skill = *card.skill.Get(skillId);
    const auto* types = PlayerServices::Module<DataManagerSkillType>();
    const ManagerSkillTypeData* type = types ? types->GetManagerSkillTypeData(skillId) : nullptr;
    std::string desc = type ? ScreenText::Get(type->Row().Desc) : std::string();
    // Only the first "{1}" is filled in; a skill without a type row gets an empty description.
    if (auto at = desc.find("{1}"); at != std::string::npos) desc.replace(at, 3, PowerText(skillId, skill.skillPower));
    SetText(TextIn(row, "skillType_Tex"), desc);
    // At the top level there is no next value to show.
    const bool next = !IsNoNextLevel(skill.nextLevelUpPower);
    for (const char* name : {"skillTypeUp_Tex", "skillTypeUp_Img"}) WidgetHelpers::SetShown(row.Find(name), next);
    if (next) SetText(TextIn(row, "skillTypeUp_Tex"), PowerText(skillId, skill.nextLevelUpPower));
    engine::ui::RebuildLayout(row);
}

void UIManagerInfoForm::FillCapacity(const ManagerCardInfo& card, int skillId, const ManagerCardData& row) {
    const SkillInfo& skill = *card.skill.Get(skillId);
    SetSprite("managerMachine_Img", "SkillIcon", SkillIcon(row, true));
    engine::Node* block = Find("managerSkillType24");
    if (!block) return;
    block->SetActive(true);
    // The lines sit under the block's second child, so fewer than two children leave nothing to
    // fill.
    if (block->ChildCount() < 2) return;
    engine::Node& rows = block->Child(1);
    const bool next = !IsNoNextLevel(skill.nextLevelUpPower);
    // Every line gets the same two numbers. The next value is written even at the top level, where
    // its node is hidden and the -1 is not seen.
    for (std::size_t i = 0; i < rows.ChildCount(); ++i) {
        engine::Node& line = rows.Child(i);
        SetText(TextIn(line, "skillType_Tex"), skill.skillPower.ToString());
        WidgetHelpers::SetShown(line.Find("skillTypeUp"), next);
        SetText(TextIn(line, "skillTypeUp/skillTypeUp_Tex"), skill.nextLevelUpPower.ToString());
    }
}

void UIManagerInfoForm::FillClaimPanel(ManagerCardInfo& card, int skillId) {
    SkillInfo& skill = *card.skill.Get(skillId);
    // Remembered for ClaimBtnOnClick, which pays out this skill.
    skillKey = skillId;
    SetActive("skillType", true);
    SetActive("managerMachine_Img", false);
    SetText("time_Tex", std::to_string(skill.skillTime) + "h");
    // The diamond skill shows its next level as a larger amount, the other timed skills as a new
    // period in hours. Each branch hides the line of the other, since the panel may have been
    // filled for another card before.
    const bool diamonds = skillId == ManagerSkillClaim::kDiamondSkill;
    if (diamonds) {
        SetActive("timeUp", false);
        SetActive("ClaimUp", !IsNoNextLevel(skill.nextLevelUpPower));
        SetText("ClaimUp_Tex", skill.nextLevelUpPower.ToString());
        SetSprite("Claim_Img", "Icon", "icon_zuanshi");
    } else {
        SetActive("timeUp", skill.nextLevelUpTime != -1);
        SetText("timeUp_Tex", std::to_string(skill.nextLevelUpTime) + "h");
        SetActive("ClaimUp", false);
        SetSprite("Claim_Img", "Shop",
                  skillId == ManagerSkillClaim::kCardSkill ? "icon_kaixiang_zika" : "icon_kaixiang_lanka");
    }
    SetText("claim_Tex", skill.skillPower.ToString());
    // A card at level 0 shows what the skill gives but has no claim area, which also keeps
    // OnUpdate from counting down.
    SetActive("SkillBtn", card.level > 0);
    const std::int64_t now = TimeUtility::GetCurrentTimeStamp();
    realClaimTimeOnUI = skill.realClaimTime;
    // True once the deadline is reached. OnUpdate uses the same limit, so its redraw at that
    // moment lands on the claim button.
    const bool claimable = skill.realClaimTime - now < 1;
    SetActive("claim_Btn", claimable);
    SetActive("nextClaim_Tex", !claimable);
    if (!claimable && !diamonds) {
        // A level-up that shortened the period pulls a deadline beyond one new period back.
        const std::int64_t onePeriod = now + std::int64_t(skill.skillTime) * 3600;
        // With now at 1000 and a period of 2 hours the limit is 8200: a deadline of 11800 becomes
        // 8200, one of 5000 stays. The new value goes into the player's data as well as the copy
        // used for the countdown.
        if (onePeriod < skill.realClaimTime) skill.realClaimTime = realClaimTimeOnUI = onePeriod;
    }
    WriteCountdown();
}

// Works from the copied deadline, so the repeated calls from OnUpdate need no card lookup.
void UIManagerInfoForm::WriteCountdown() {
    SetText("nextClaim_Tex", ScreenText::Get("nextClaim_Tex") + "\n" +
                                 ShortCountdown(realClaimTimeOnUI - TimeUtility::GetCurrentTimeStamp()));
}

void UIManagerInfoForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    ScreenForm::OnUpdate(elapseSeconds, realElapseSeconds);
    if (!opened_) return;
    engine::Node* countdown = Find("nextClaim_Tex");
    engine::Node* panel = Find("SkillBtn");
    // Both nodes must be visible: RefreshUI hides the panel for cards without a timed skill, and
    // FillClaimPanel hides the countdown once a claim is ready.
    if (!countdown || !panel || !countdown->ActiveInHierarchy() || !panel->ActiveInHierarchy()) return;
    // At the deadline the panel turns to its claim button.
    if (realClaimTimeOnUI - TimeUtility::GetCurrentTimeStamp() < 1) {
        // The redraw hides the countdown text, so the visibility test above stops this branch from
        // running again on the next update.
        RefreshUI();
        return;
    }
    WriteCountdown();
}

void UIManagerInfoForm::FillAutomation(const ManagerCardInfo& card, const ManagerCardData& row) {
    // The block was hidden at the start of RefreshUI and stays so for a card without automation.
    if (card.autoState == AutoState::None) return;
    SetActive("Automation", true);
    // Not available yet: the switch gives way to a tips button, whose text names the card and the
    // level it needs.
    if (card.autoState == AutoState::unowned) {
        SetActive("automation_Toggle", false);
        SetActive("tips_btn", true);
        SetActive("Tips_Img", false);
        SetTextKey("automation_Tex", "automation_Tex");
        SetText("Tips_Tex", ScreenText::Format("Tips_Tex", {ScreenText::Get(row.Row().Name),
                                                            std::to_string(card.stageAutoStateNeedLevel)}));
    } else {
        SetActive("tips_btn", false);
        SetActive("automation_Toggle", true);
        SetTextKey("automation_Tex", "automation_Tex1");
    }
    engine::ui::Toggle* toggle = automation_Toggle.Get();
    const bool on = card.autoState == AutoState::on;
    if (toggle) toggle->SetIsOn(on, false);
    // Called directly so that the labels and the sprite match the state just read. The handler
    // writes the same state back, and leaves an unowned one alone.
    OnAutomationToggleClick(on);
}

void UIManagerInfoForm::FillLevelUp(const ManagerCardInfo& card, const ManagerCardData& row, int highestLevel) {
    DataPlayer* player = FindData<DataPlayer>();
    const int fishCoin = player ? player->userData().fishCoin : 0;
    SetSprite("card_Img", "Shop", ManagerCardLooks::CardPack(row.Row().Grade));
    const bool yarn = card.needBiz != -1;
    SetActive("fish", yarn);
    // At level 0 the button hires the manager rather than raising it, hence another text and
    // colour.
    SetTextKey("upgrade_Tex", card.level > 0 ? "UICarItem1_machineName_Tex" : "upgrade_Tex");
    SetSprite("upgrade_Btn", "community", card.level > 0 ? "ui_anniu_lv" : "ui_anniu_huang");
    SetText("card_Tex", CostText(card.haveCard, card.needCard));
    SetText("fish_Tex", CostText(fishCoin, card.needBiz));
    const bool short_ = card.haveCard < card.needCard || (yarn && fishCoin < card.needBiz);
    // Shown once: the second flag is cleared here, and the next RefreshUI hides the hint again. It
    // waits until the screen has been closed once after a successful opening.
    if (player && short_ && !player->userData().isFirstOpenManagerInfo && player->userData().isFirstTipManagerInfo) {
        player->userData().isFirstTipManagerInfo = false;
        SetActive("upgrade_Btn_Tips", true);
    }
    // At the top level the button gives way to the max image; an opening from the star pass hides
    // the button at any level.
    const bool below = card.level < highestLevel;
    SetActive("upgrade_Btn", below && ui != kStarPass);
    SetActive("upgrade_Btn_MaxImg", !below);
}

// ---- Buttons ----

void UIManagerInfoForm::OnUpgradeBtnClick() {
    ManagerCardInfo* card = Card();
    DataPlayer* player = FindData<DataPlayer>();
    if (!card || !player || !managerCardData) return;
    if (!CanLevelUp(*card, player->userData().fishCoin)) {
        PlayButtonSound();
        // Grade 3 cards that lack copies get no help form; if only yarn is missing, the form still
        // opens.
        if (managerCardData->Row().Grade == 3 && card->haveCard < card->needCard) return;
        if (engine::FormManager* forms = GameEntry::UI(); forms && IsBuilt(EnumUIForm::UIManagerUpgradeNeedForm))
            UIExtension::OpenUIForm(*forms, EnumUIForm::UIManagerUpgradeNeedForm, std::any(card));
        return;
    }
    // Without this test a price of -1 would be negated and credit one coin. Both prices are taken
    // before the level rises, while the card still carries those of the level being bought.
    if (card->needBiz != -1) player->AddFishCoin(-card->needBiz);
    player->AddManagerCard(-card->needCard, Id);
    // Looked up again after AddManagerCard, so that the pointer belongs to the collection as that
    // call leaves it.
    card = Card();
    card->level += 1;
    player->AddStarPassMissionExp(EnumStarPassMissionType::UpgradeManager, 1);
    // Runs after the level is raised and before the events and the redraw, so that they meet the
    // card in its updated state.
    ManagerCardTool::Update(*managerCardData, *card);
    PlaySound(EnumSound::effect_managerLvup);
    for (const auto& [skillId, skill] : card->skill)
        PlayerServices::Fire(this, ManagerUpdateEventArgs::Create(skillId, skill.skilltarget));
    PlayerServices::Fire(this, MissionHireManagerEventArgs::Create(card->level, 1));
    const int stageId = player->userData().stageId;
    // Level 1 is reached only from 0, so this is the hiring itself. The entity event is fired only
    // if the card's machine stands in the current stage.
    if (card->level == 1) {
        if (StageMachine(managerCardData->Row().TargetId))
            PlayerServices::Fire(this, CreatManagerEntityEventArgs::Create(Id, nullptr));
        Track([&](Tracking& t) { t.ManagerUnlockEvent(Id, stageId); });
    }
    Track([&](Tracking& t) { t.ManagerUpgradeEvent(Id, card->level, stageId); });
    PlayerServices::Fire(this, OnManagerCardRefreshUIEventArgs::Create());
    RefreshUI();
}

void UIManagerInfoForm::OnAutomationToggleClick(bool isOn) {
    PlayButtonSound();
    ManagerCardInfo* card = Card();
    if (!card) return;
    // The state is stored before the event below, so a listener that reads the card finds the new
    // value. An unowned automation cannot be switched on from here.
    if (card->autoState != AutoState::unowned) card->autoState = isOn ? AutoState::on : AutoState::off;
    SetActive("on_Tex", isOn);
    SetActive("off_Tex", !isOn);
    SetSprite("automation_Toggle", "community", isOn ? "ui_kaiguan_2" : "ui_kaiguan_1");
    PlayerServices::Fire(this, ManagerAotuStateChangedEventArgs::Create(Id));
}

void UIManagerInfoForm::OnTipsBtnClick() {
    PlayButtonSound();
    if (engine::Node* tips = Find("Tips_Img")) {
        tips->SetActive(!tips->ActiveSelf());
        engine::ui::RebuildLayout(*tips);
    }
}

void UIManagerInfoForm::Browse(bool right) {
    PlayButtonSound();
    // Only an opening from the manager card list may browse; for other openers the tap just plays
    // its sound.
    if (ui != kCardCell) return;
    const ManagerCardInfo* card = Card();
    if (!card) return;
    // At the end of the group the id comes back unchanged and the same card is redrawn.
    Id = Browse(Id, card->switchGroup, right);
    RefreshUI();
}

void UIManagerInfoForm::TurnRight() {
    Browse(true);
}

void UIManagerInfoForm::TurnLeft() {
    Browse(false);
}

void UIManagerInfoForm::OnCloseBtnClick() {
    // The close waits 0.2 seconds for the animation; this keeps a second tap in that time from
    // firing the events and closing twice.
    if (closing_) return;
    closing_ = true;
    PlayButtonSound();
    engine::TweenManager* tweens = Services().tweens;
    // The main screen is told in every case, then the opener named by `ui` gets its own refresh
    // event. The events go out before Close.
    auto finish = [this] {
        PlayerServices::Fire(this, FreshMainUIEventArgs::Create());
        if (ui == kCardCell) {
            PlayerServices::Fire(this, OnManagerCardRefreshUIEventArgs::Create());
        } else if (ui == "UIMachineForm") {
            PlayerServices::Fire(this, UIMachineRefreshSelfUIEventArgs::Create());
        } else if (ui == "UICarItem") {
            PlayerServices::Fire(this, UICarItemRefreshUIEventArgs::Create());
        }
        Close();
    };
    // Without a tween manager nothing would run the delayed call, so the screen closes at once.
    if (!tweens) {
        finish();
        return;
    }
    // The panel shrinks away while the close waits.
    if (engine::Node* all = Find("all")) tweens->Scale(*all, 0.85f, 0.2f).SetEase(engine::Ease::InQuad);
    tweens->DelayedCall(0.2f, finish, this);
}

void UIManagerInfoForm::ClaimBtnOnClick() {
    DataPlayer* player = FindData<DataPlayer>();
    if (!player) return;
    // No card to draw: nothing is paid, shown or restarted.
    if (auto reward = ManagerSkillClaim::Claim(*player, Id, skillKey)) ManagerClaim::PresentReward(*reward);
    // Reads the deadline again after the claim, so that the panel shows either the countdown or
    // the claim button to match.
    RefreshUI();
}

}  // namespace Varnok
