/*
 * Shows the state of the workshop's construction in a bubble and turns taps on it into the next
 * step. Refresh reads the building step and its state from the player's data and picks the panel
 * for materials, progress or completion; the material and building events call it again. While a
 * step is building, a one-second timer runs RefreshProgress, which goes back to Refresh when the
 * time is over. Taps arrive through WorkshopBubbleTap, and OnTap acts on the step and state stored
 * by the last Refresh, not on a fresh reading.
 */
#include "workshop/EntityBubbleTip.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/services/Sound.h"
#include "engine/world/BoxCollider.h"
#include "engine/world/Node.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/world/WorldText.h"
#include "framework/GameEntry.h"
#include "framework/events/GuideEvents.h"
#include "framework/events/ScreenEvents.h"
#include "framework/events/WorkshopEvents.h"
#include "framework/forms/EnumUIForm.h"
#include "framework/forms/FormArguments.h"
#include "player/DataPlayer.h"
#include "player/PlayerTime.h"
#include "scene/EntityData.h"
#include "scene/LevelControl.h"
#include "services/SoundExtension.h"
#include "workshop/WorkshopServices.h"

namespace Varnok {

namespace {

// The registration runs during static initialisation, before an entity of this kind can be made;
// OnInit names the variable only to mark it as used.
bool EntityBubbleTipRegistered = RegisterEntityLogic<EntityBubbleTip>();

// The slider's width is kept in world units and its sprite is sized in pixels: 2.38 units come to
// 238 pixels at full progress.
constexpr float kPixelsPerUnit = 100;

// Finds the text at a path or creates it there. A text that already exists is returned with its
// own style, so size, colour and width count only for one made here. The result is null when the
// node is missing, and every caller has to allow for that.
engine::WorldText* TextAt(engine::Node& root, const char* path, float size, engine::Color colour, float width) {
    engine::Node* node = root.Find(path);
    if (!node) {
        engine::Log::Error("The construction bubble has no text {}.", path);
        return nullptr;
    }
    if (auto* text = node->Get<engine::WorldText>()) return text;
    auto& text = node->Add<engine::WorldText>();
    engine::TextStyle style = text.Style();
    style.size = size;
    style.alignH = engine::TextAlignH::Center;
    style.alignV = engine::TextAlignV::Middle;
    style.wrap = false;
    // With wrapping off, a long translation stays on one line and shrinks to fit the box, down to
    // size 16.
    style.shrinkToFit = true;
    style.minSize = 16;
    style.color = colour;
    text.SetStyle(style);
    // White type wears the ink stroke of the interface; type on the cream card stays plain.
    if (colour == engine::Color::Hex(0xFFFFFF)) {
        // The stroke grows with the type: size 26 gets an outline of 5.72.
        text.look.outline = 0.22f * size;
        text.look.shadowOffset = {0, -2};
    }
    text.SetBox({width, size * 1.6f});
    text.order = 202;
    return &text;
}

// Without a text service the key itself is shown, so the bubble still has words to display.
std::string Localised(const char* key) {
    const auto& text = LevelControl::Services().text;
    return text ? text(key) : key;
}

/// The bubble's look on a press: the card dips to 94% and springs back.
void AddPressAnimator(engine::Node& node, engine::Node* card) {
    // A node that already has an animator keeps it, so initialising the same node again adds no
    // second set of states.
    if (node.Get<engine::Animator>() || !card) return;
    auto& animator = node.Add<engine::Animator>();
    // The clips outlive this call, so they hold a reference that is tested before each use in case
    // the card has gone.
    engine::Ref<engine::Node> target(card);
    auto scale = [target](float s) {
        if (target) target->SetScale(s);
    };
    auto rest = std::make_shared<engine::PropertyClip>(0.1f);
    // A single key at scale 1 makes the idle state hold the card at its full size.
    rest->Add(scale, {{0, 1}}, card);
    auto press = std::make_shared<engine::PropertyClip>(0.22f);
    press->Add(scale, {{0, 1}, {0.06f, 0.94f, engine::Ease::OutQuad}, {0.22f, 1, engine::Ease::OutBack}}, card);
    animator.AddParameter("Pressed", engine::AnimatorParameterType::Trigger);
    animator.AddState("Idle", rest, true);
    animator.AddState("Pressed", press);
    animator.AddTransition("", "Pressed").When(animator, "Pressed", engine::AnimatorTest::If);
    animator.AddTransition("Pressed", "Idle").ExitTime(1);
}

}  // namespace

std::string EntityBubbleTip::MaterialText(int delivered, int needed) {
    // Exactly enough counts as complete: 20 of 20 is green, by the same comparison that lets OnTap
    // start the build.
    const char* colour = delivered < needed ? "#ff7200" : "#137300";
    return fmt::format("<color={0}>{1}</color>/{2}", colour, delivered, needed);
}

void EntityBubbleTip::OnInit(const std::any& userData) {
    EntityLogicEx::OnInit(userData);
    (void)EntityBubbleTipRegistered;
    engine::Node& node = GetNode();
    root = node.Find("Root");
    installObj = node.Find("Root/Install");
    buildingObj = node.Find("Root/Building");
    completeObj = node.Find("Root/Completed");
    const engine::Color white = engine::Color::Hex(0xFFFFFF), brown = engine::Color::Hex(0x653C20);
    title = TextAt(node, "Root/Install/title", 26, white, 190);
    materialInfo = TextAt(node, "Root/Install/materialInfo", 32, brown, 170);
    buildTitle = TextAt(node, "Root/Building/buildTitle", 26, white, 190);
    buildingPercent = TextAt(node, "Root/Building/buildingPercent", 24, white, 120);
    completeTitle = TextAt(node, "Root/Completed/completeTitle", 28, white, 210);
    // The percentage stays blank until RefreshProgress first writes it.
    if (buildingPercent) buildingPercent->SetText("");
    engine::Node* bar = node.Find("Root/Building/slider");
    slider = bar ? bar->Get<engine::SpriteRenderer>() : nullptr;
    AddPressAnimator(node, root);
    animator = node.Get<engine::Animator>();
    // If the root is missing, the tap target sits on the entity's own node, but its handlers do
    // nothing without a root.
    engine::Node* tapNode = root ? root : &node;
    auto* tap = tapNode->Get<WorkshopBubbleTap>();
    if (!tap) tap = &tapNode->Add<WorkshopBubbleTap>();
    tap->bubble = this;
}

void EntityBubbleTip::OnShow(const std::any& userData) {
    EntityLogicEx::OnShow(userData);
    if (!dynamic_cast<EntityDataBubbleTip*>(m_EntityData)) {
        engine::Log::Error("EntityBubbleTip id : {0} data invaild", Id());
        return;
    }
    // This must be set before the Refresh below, which returns at once for a bubble that is not
    // shown.
    shown_ = true;
    timer = 0;
    Subscribe(this, &EntityBubbleTip::OnAddMaterial);
    Subscribe(this, &EntityBubbleTip::OnBuildingRefresh);
    Subscribe(this, &EntityBubbleTip::OnLanguageChange);
    RefreshLanguage();
    Refresh();
}

void EntityBubbleTip::OnHide(bool isShutdown, const std::any& userData) {
    EntityLogicEx::OnHide(isShutdown, userData);
    // Clearing the flag stops refreshes, the progress timer and taps until the next OnShow.
    shown_ = false;
}

void EntityBubbleTip::RefreshLanguage() {
    const auto& font = LevelControl::Services().font;
    auto set = [&font](engine::WorldText* text, const char* key) {
        if (!text) return;
        text->SetText(Localised(key));
        if (font) text->SetFont(font("main"));
    };
    set(title, "UIMachineForm2_revenueUpgrade_Tex");
    set(buildTitle, "buildingTip");
    set(completeTitle, "buildingStep_completed_Text");
    // These two texts hold only numbers, so they take the font here and their content from Refresh
    // and RefreshProgress.
    if (font)
        for (engine::WorldText* text : {materialInfo, buildingPercent})
            if (text) text->SetFont(font("main"));
}

void EntityBubbleTip::Refresh() {
    DataPlayer* player = Player();
    if (!shown_ || !player) return;
    // An opened workshop hides the bubble whatever its step; step and stepState then keep their
    // last values.
    if (player->IsWorkshopOpened()) {
        if (root) root->SetActive(false);
        return;
    }
    step = player->GetWorkshopBuildingStep();
    stepState = player->GetWorkshopBuildStepState(step);
    using S = WorkshopStepState;
    if (root) root->SetActive(stepState != S::Hide && stepState != S::Lock);
    // Activates one panel and switches the other two off, so two states never overlap on the card.
    auto part = [this](engine::Node* shown) {
        for (engine::Node* node : {installObj, buildingObj, completeObj})
            if (node) node->SetActive(node == shown);
    };
    switch (stepState) {
        case S::Hide:
        case S::Lock:
            engine::Log::Info("【工坊】不显示工坊建设气泡");
            break;
        case S::WaitCondition: {
            part(installObj);
            auto [delivered, needed] = player->GetStepInfo(step);
            if (materialInfo) materialInfo->SetText(MaterialText(delivered, needed));
            break;
        }
        case S::Building:
            part(buildingObj);
            // RefreshProgress calls Refresh again once the time is over; that exchange ends when
            // the player's data reports a state other than Building.
            RefreshProgress();
            break;
        case S::BuildingEnd:
            part(completeObj);
            // The guide belongs to the second step alone and is requested on each refresh in this
            // state until its group is finished.
            if (step == 2 && !player->GuideGroupIsFinish(kBuildEndGuideGroup))
                if (engine::EventService* events = Workshop::Events())
                    events->Fire(this, TriggerGuideEventArgs::Create(kBuildEndGuideGroup));
            break;
        // No panel is switched here: the root is active and the panels stay as they were.
        case S::Completed:
            break;
    }
}

void EntityBubbleTip::RefreshProgress() {
    DataPlayer* player = Player();
    if (!player) return;
    std::int64_t end = player->GetUserDataEventTicks(player->GetBuildEndEventKey(step), 0);
    // Progress comes from the stored end time, not from a running count, so it stays right however
    // rarely this is called. With 600 seconds in total and 150 left, p is 0.75: the slider is
    // 178.5 pixels wide and the text reads 75%.
    double left = double(end - PlayerTime::NowTicks()) / double(PlayerTime::kTicksPerSecond);
    double total = player->GetConfigBuildStepTime(step);
    // A step with no duration counts as finished, which also avoids a division by zero; the clamp
    // keeps the bar within its ends when the time left is negative or above the total.
    double p = total > 0 ? std::clamp((total - left) / total, 0.0, 1.0) : 1.0;
    if (slider) slider->SetSlicedSize({float(p) * kSliderWidth * kPixelsPerUnit, slider->sprite.size.y});
    // The cast cuts the fraction off, so 99.9 still reads 99% and 100% appears only at full
    // progress.
    if (buildingPercent) buildingPercent->SetText(std::to_string(int(p * 100)) + "%");
    if (left < 0) Refresh();
}

void EntityBubbleTip::OnLevelUpdate(float, float realElapseSeconds) {
    if (!shown_ || stepState != WorkshopStepState::Building) return;
    timer += realElapseSeconds;
    if (timer < 1) return;
    // Subtracting the second keeps the remainder: 1.02 leaves 0.02 for the next round, so the rate
    // does not drift.
    timer -= 1;
    RefreshProgress();
}

void EntityBubbleTip::OnTap() {
    DataPlayer* player = Player();
    if (!shown_ || !player) return;
    if (engine::SoundService* sound = GameEntry::Sound()) SoundExtension::PlaySound(*sound, EnumSound::ui_button);
    // While the workshop is locked, a tap only explains the condition, whatever the step's state.
    if (!player->IsWorkshopUnlock()) {
        engine::Log::Info("弹出提示，需要sawmill2机器安装完成");
        // The parameter is cast to its base pointer because std::any gives a value back only as
        // the exact type it was stored with.
        SceneTapTarget::OpenForm(
            int(EnumUIForm::UICommonTipForm),
            std::any(static_cast<UIFormArgument*>(UICommonTipParam::Create(Localised("tipText")))));
        return;
    }
    using S = WorkshopStepState;
    switch (stepState) {
        case S::BuildingEnd:
            player->CompleteWorkshopStep();
            // The finished step rings like every other build that succeeds.
            if (engine::SoundService* sound = GameEntry::Sound())
                SoundExtension::PlaySound(*sound, EnumSound::effect_levelup, &GetNode());
            break;
        case S::Building:
            SceneTapTarget::OpenForm(int(EnumUIForm::UIWorkshopBuildingForm));
            break;
        case S::WaitCondition: {
            auto [delivered, needed] = player->GetStepInfo(step);
            // The amounts are read anew at the tap. With enough delivered the build starts and
            // Refresh shows the progress panel at once; otherwise the order form opens.
            if (delivered >= needed) {
                player->BeginBuildWorkshopStep(step);
                Refresh();
            } else {
                SceneTapTarget::OpenForm(int(EnumUIForm::UIProductOrderForm));
            }
            break;
        }
        default:
            break;
    }
}

void EntityBubbleTip::OnAddMaterial(engine::EventSender, WorkshopAddMaterialEventArgs&) {
    Refresh();
}

void EntityBubbleTip::OnBuildingRefresh(engine::EventSender, WorkshopBuildingRefreshEventArgs&) {
    Refresh();
}

// The numbers contain no words, so a change of language needs no full Refresh.
void EntityBubbleTip::OnLanguageChange(engine::EventSender, LanguageChangeEventArgs&) {
    RefreshLanguage();
}

void WorkshopBubbleTap::OnPressed() {
    // A hidden bubble takes no taps: once the workshop opens its place is the restaurant's.
    if (!bubble || !bubble->root || !bubble->root->ActiveInHierarchy()) {
        isMouseDown = false;
        return;
    }
    if (bubble->animator) bubble->animator->SetTrigger("Pressed");
}

void WorkshopBubbleTap::Action() {
    // The bubble may be hidden between the press and this call, so the root is tested again.
    if (bubble && bubble->root && bubble->root->ActiveInHierarchy()) bubble->OnTap();
}

}  // namespace Varnok
