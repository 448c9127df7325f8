/*
 * Shows how far the workshop's construction has come and passes the player's install, ad skip and
 * completion taps on to the player data. Opening the form numbers the widgets and has them read
 * their step's state; material and building events make them read it again. A widget keeps a copy
 * of that state, which its taps and its timer check, so RefreshUI has to run after a change. The
 * form forwards its frame time to the widgets for the countdown and the dots.
 */
#include "workshop/UIWorkshopBuildingForm.h"

#include <algorithm>

#include <fmt/format.h>

#include "config/ConfigKeys.h"
#include "config/ProductionData.h"
#include "engine/core/Log.h"
#include "engine/ui/Slider.h"
#include "framework/IntStringUtility.h"
#include "framework/TimeUtility.h"
#include "framework/events/AdEvents.h"
#include "framework/events/WorkshopEvents.h"
#include "player/DataPlayer.h"
#include "player/PlayerServices.h"
#include "player/PlayerTime.h"
#include "screenkit/FormSamples.h"
#include "screenkit/ScreenServices.h"
#include "screenkit/WidgetHelpers.h"

namespace Varnok {

namespace {

// Runs during static initialisation, so the form can be created by its name without other code
// here calling it.
const bool kUIWorkshopBuildingFormRegistered =
    engine::FormClasses::Register<UIWorkshopBuildingForm>("UIWorkshopBuildingForm");
// The screen fades in over a second; the tour looks once it is done.
const bool kUIWorkshopBuildingFormSample = FormSamples::Register(
    int(EnumUIForm::UIWorkshopBuildingForm), [](LevelControl*) { return std::any(); }, 1.5f);

// RefreshUI shows entry i for state value i + 1, so the order must follow the values of
// WorkshopStepState. Hide has no entry because it hides the whole widget.
constexpr const char* kStateNodes[] = {"lock", "beforeBuild", "building", "buildingEnd", "completed"};
constexpr int kSawmillState = 3;

/// The name of processing state Sawmill, the third of the "|"-separated goods names.
std::string SawmillName() {
    // Steps over two separators to reach the third name: "a|b|c|d" gives "c". Text with fewer than
    // two separators gives an empty name.
    const std::string all = ScreenText::Get(ConfigKeys::kFishMaterialName.Get(PlayerServices::Config()));
    std::size_t start = 0;
    for (int part = 1; part < kSawmillState; ++part) {
        const std::size_t end = all.find('|', start);
        if (end == std::string::npos) return {};
        start = end + 1;
    }
    // The third name may also be the last one, in which case it runs to the end of the text.
    const std::size_t end = all.find('|', start);
    return all.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

/// The lock condition of a step in the screen's language: step 1 waits for machine 202, step 2 for
/// the second stage. The rule's own text reads the device dictionary, which lacks the game's texts.
std::string LockDesc(const DataPlayer& player, int step) {
    if (step == 1) {
        const auto* machines = PlayerServices::Module<DataMachine>();
        const auto* machine = machines ? machines->GetMachineData(DataPlayer::MachineSawmill2Id) : nullptr;
        return WidgetHelpers::Format("UIBuildingStep1_lockDesc",
                                     machine ? ScreenText::Get(machine->Row().Name) : "???");
    }
    if (step == 2) {
        const auto* stages = PlayerServices::Module<DataStageTable>();
        const auto* stage = stages ? stages->GetStageTableData(2) : nullptr;
        return WidgetHelpers::Format("UIBuildingStep2_lockDesc", stage ? ScreenText::Get(stage->Row().Name) : "???");
    }
    return player.GetWorkshopBuildStepUnlockDesc(step);
}

}  // namespace

// ---- Step widget ----

std::string UIBuildingStep::InstallProgressText(int delivered, int needed) {
    // Equal counts are enough: 3 of 8 is orange, 8 of 8 green. RefreshUI enables the install
    // button by the same comparison, so the two must change together.
    return fmt::format("<color=#{0}>{1}</color>/{2}", delivered < needed ? "ff7200" : "137300", delivered, needed);
}

void UIBuildingStep::Init() {
    // SetData calls this at each opening of the form, but the buttons are to be bound once per
    // widget.
    if (isInited) return;
    isInited = true;
    auto bind = [this](const char* name, void (UIBuildingStep::*handler)()) {
        Bind(name, [this, handler] {
            ScreenForm::PlayButtonSound();
            (this->*handler)();
        });
    };
    bind("btnInstall", &UIBuildingStep::OnInstall);
    bind("btnAdSkip", &UIBuildingStep::OnAdSkip);
    bind("btnComplete", &UIBuildingStep::OnComplete);
}

// Restarts the widget for a step: binds the buttons if needed, sets the texts that don't depend on
// the state, then lets RefreshUI choose the view. The step number must be stored before that,
// since the state is looked up by it.
void UIBuildingStep::SetData(int stepNumber) {
    Init();
    step = stepNumber;
    DataPlayer* player = Player();
    const char* icon = step == 1 ? "ui_jianzao_canting_cangku" : step == 2 ? "ui_jianzao_canting_jinglibangongshi" : "";
    SetSprite("stepIcon", "Workshop", icon);
    SetText("stepTitle", WidgetHelpers::Format("stepTitle", step, player ? player->GetMaxInstallStep() : 2));
    SetText("skipTime",
            WidgetHelpers::Format("skipTime", MinuteText(player ? player->GetConfigBuildingSkipTime() : 400)));
    SetTextKey("textInstall", "UIMachineForm2_revenueUpgrade_Tex");
    SetTextKey("textCompleted1", "buildingStep_completed_Text");
    SetTextKey("textCompleted2", "buildingStep_completed_Text");
    SetTextKey("textBuilt", "workshop_built");
    RefreshUI();
    // The building text's dots start over.
    dotsBase_ = ScreenText::Get("workshop_building");
    // Also brings the dots back after StopSequence, which left the counter at -1 when the form was
    // closed.
    seq = 1;
    seqTimer = 0;
    ShowDots();
}

void UIBuildingStep::ShowDots() {
    // The check keeps the stopped value -1 from being cast to an enormous string length.
    if (seq > 0) SetText("buildingInfo", dotsBase_ + std::string(std::size_t(seq), '.'));
}

void UIBuildingStep::RefreshUI() {
    // An earlier pass may have hidden the widget, so it is shown before the state is looked at.
    SetVisible(true);
    DataPlayer* player = Player();
    if (!player) return;
    workshopBuildState = player->GetWorkshopBuildStepState(step);
    using S = WorkshopStepState;
    const S state = workshopBuildState;
    if (state == S::Hide) {
        SetVisible(false);
        return;
    }
    // An unexpected value is logged and leaves the state views as they were, though the stored
    // state has already changed.
    if (state != S::Lock && state != S::WaitCondition && state != S::Building && state != S::BuildingEnd &&
        state != S::Completed) {
        engine::Log::Error("new state ={}", int(state));
        return;
    }
    // Sets all five views in one pass, so the view of the previous state goes away as the new one
    // appears.
    for (int i = 0; i < 5; ++i) Show(kStateNodes[i], int(state) == i + 1);
    switch (state) {
        case S::Lock:
            SetText("lockDesc", LockDesc(*player, step));
            break;
        case S::WaitCondition: {
            const auto [delivered, needed] = player->GetStepInfo(step);
            SetText("installTip", WidgetHelpers::Format("installTip", needed, SawmillName()));
            SetText("installProgress", InstallProgressText(delivered, needed));
            SetAffordable("btnInstall", delivered >= needed);
            break;
        }
        case S::Building:
            RefreshBuilding();
            break;
        default:
            break;
    }
}

void UIBuildingStep::RefreshBuilding() {
    DataPlayer* player = Player();
    if (!player) return;
    // An event without a stored time counts as 0 ticks, which lies far in the past and so reads as
    // finished.
    const std::int64_t leftTicks =
        player->GetUserDataEventTicks(player->GetBuildEndEventKey(step), 0) - PlayerTime::NowTicks();
    // Past the end there is no countdown to draw; RefreshUI reads the state from the player data
    // again and picks the view for it.
    if (leftTicks < 0) {
        RefreshUI();
        return;
    }
    // Whole seconds, rounded down: with 0.9 seconds left the countdown already reads zero.
    const std::int64_t left = leftTicks / PlayerTime::kTicksPerSecond;
    SetText("buildingLeftTime", TimeUtility::ChangeSeconds2CommonStr(left, 2));
    // The key takes no step number, so one cooldown holds for the construction steps together.
    // While it runs, its countdown takes the place of the skip button.
    const std::int64_t cool = SecondsUntil(player->GetUserDataEventTicks(player->GetBuildAdCoolEndEventKey(), 0));
    Show("skipCD", cool > 0);
    Show("btnAdSkip", cool <= 0);
    if (cool > 0) {
        SetText("adCountdownTime", TimeUtility::ChangeSeconds2CommonStr(cool, 2));
    } else {
        RefreshAdLook();
    }
    // With a total of 600 seconds and 150 left this is 450 / 600 = 0.75, shown as 75%. The clamp
    // covers a remaining time longer than the configured total, and a total of zero counts as done
    // instead of dividing by it.
    const float total = float(player->GetConfigBuildStepTime(step));
    const float progress = total > 0 ? std::clamp((total - float(left)) / total, 0.0f, 1.0f) : 1.0f;
    if (auto* slider = Child<engine::ui::Slider>("Slider")) slider->SetValue(progress, false);
    SetText("buildingPercent", fmt::format("{}%", int(progress * 100)));
}

void UIBuildingStep::RefreshAdLook() const {
    // The qualified name is needed: the member function of the same name hides the free one.
    Varnok::RefreshAdLook(Root(), {"adIcon", "ticketIcon", "ticketBg", "ticketCount"});
}

void UIBuildingStep::Update(float elapseSeconds) {
    if (seq > 0) {
        seqTimer += elapseSeconds;
        // A long frame can advance several dots. At 1.2 seconds the count moves two places, from 1
        // to 3, and about 0.2 seconds carry over.
        while (seqTimer >= kDotSeconds) {
            seqTimer -= kDotSeconds;
            // Cycles 1, 2, 3, 1 and never reaches 0, which ShowDots would skip.
            seq = seq % 3 + 1;
        }
        ShowDots();
    }
    timer += elapseSeconds;
    if (timer < 1) return;
    // Subtracting keeps the fraction, so the refreshes don't drift. After a long frame the surplus
    // is worked off by one refresh per update: 2.3 becomes 1.3, and the next update refreshes
    // again.
    timer -= 1;
    if (workshopBuildState == WorkshopStepState::Building) RefreshBuilding();
}

void UIBuildingStep::OnInstall() {
    DataPlayer* player = Player();
    if (!player || workshopBuildState != WorkshopStepState::WaitCondition) return;
    // The counts are read afresh instead of relying on how the button looked when it was last
    // drawn.
    const auto [delivered, needed] = player->GetStepInfo(step);
    if (delivered < needed) return;
    player->BeginBuildWorkshopStep(step);
    RefreshUI();
}

void UIBuildingStep::OnComplete() {
    DataPlayer* player = Player();
    if (!player || workshopBuildState != WorkshopStepState::BuildingEnd) return;
    // Takes no step number, unlike the start of a build; the player data decides which step is
    // completed. The stored state must be BuildingEnd, so a second tap after the refresh does
    // nothing once the state has moved on.
    player->CompleteWorkshopStep();
    RefreshUI();
}

void UIBuildingStep::OnAdSkip() {
    DataPlayer* player = Player();
    if (!player) return;
    const std::string placement = ConfigKeys::kWorkshopTimeSkipPlacement.Get(PlayerServices::Config());
    // The ad's callback can outlive the widget. It therefore works with copies of the placement
    // and the step, and touches the widget only if this reference still finds its node.
    engine::Ref<engine::Node> alive = Root();
    const int skipped = step;
    player->WatchAd(
        placement, "WorkShopInstallTime",
        [this, alive, placement, skipped](EnumWatchAdType type) {
            DataPlayer* owner = Player();
            if (!owner) return;
            // Just a real ad is tracked as an ad reward; the other ways of getting here shorten
            // the building time as well.
            if (type == EnumWatchAdType::RealAd) ScreenForm::Track([&](Tracking& t) { t.AdRewardEvent(placement); });
            // Comes before the check of the node, so the player gets the skipped time even if the
            // screen has been closed meanwhile.
            owner->SkipBuildingTime(skipped);
            if (alive.Get()) RefreshAdLook();
        },
        {}, "");
}

// ---- Form ----

void UIWorkshopBuildingForm::OnInit(const std::any& userData) {
    ScreenForm::OnInit(userData);
    steps_.clear();
    // The order of the children under Content decides the step numbers: OnOpen gives the first
    // child step 1, the second step 2. Reordering the layout reassigns the steps.
    if (engine::Node* content = Find("Content"))
        for (const auto& child : content->Children()) steps_.push_back(std::make_unique<UIBuildingStep>(child.get()));
    bgSkeleton_ = AttachSkeleton(Find("bgSkeleton"), kBackgroundSkeleton, "idle");
}

void UIWorkshopBuildingForm::OnOpen(const std::any& userData) {
    // Calls GuiForm directly to pass this screen's own fade time.
    GuiForm::OnOpen(userData, kFadeIn);
    SetTextKey("title", "TabDesc_Tab_16");
    SetTextKey("desc", "workshop_building_desc");
    OnClick("btnClose", [this] { OnCloseClick(); });
    Listen(this, &UIWorkshopBuildingForm::OnAddMaterial);
    Listen(this, &UIWorkshopBuildingForm::OnBuildingRefresh);
    for (std::size_t k = 0; k < steps_.size(); ++k) steps_[k]->SetData(int(k) + 1);
    PopIn("panel");
}

void UIWorkshopBuildingForm::RefreshSteps() {
    // Both workshop events lead here. They refresh all widgets, as the handlers don't look at
    // which step an event concerns.
    for (const auto& widget : steps_) widget->RefreshUI();
}

void UIWorkshopBuildingForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    ScreenForm::OnUpdate(elapseSeconds, realElapseSeconds);
    for (const auto& widget : steps_) widget->Update(elapseSeconds);
}

void UIWorkshopBuildingForm::OnCloseClick() {
    PlayButtonSound();
    // The dots stand still during the fade-out; the next opening starts them again through
    // SetData.
    for (const auto& widget : steps_) widget->StopSequence();
    Close(kFadeOut);
}

void UIWorkshopBuildingForm::ChangeAlpha(float alpha) {
    ScreenForm::ChangeAlpha(alpha);
    FadeSkeleton(bgSkeleton_, alpha);
}

}  // namespace Varnok
