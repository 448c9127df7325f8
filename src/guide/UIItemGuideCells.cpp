/*
 * Task rows read their progress from the player's data on every update, so no other code has to
 * push a count to them. ShowGuideTaskCell packs the target and the text key into a
 * UIItemGuideParam and has the form's owner show a row by its registered class name. The row's
 * OnShow unpacks that parameter through TakeArgument and fills the widgets; OnUpdate then redraws
 * from the data and, except in the transport row, fires the finish event. A row whose argument was
 * rejected stays idle, because hasParam_ guards each OnUpdate.
 */
#include "guide/UIItemGuideCells.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/world/Node.h"
#include "framework/GameEntry.h"
#include "framework/LocalizationText.h"
#include "framework/events/GuideEvents.h"
#include "framework/forms/GuiForm.h"
#include "guide/GuideArguments.h"
#include "player/DataPlayer.h"
#include "player/PlayerServices.h"
#include "player/StageData.h"
#include "player/missions/DataMission.h"
#include "screenkit/ScreenServices.h"
#include "screenkit/WidgetHelpers.h"

namespace Varnok {

namespace {

// The step rows name their task row by its class name.
const bool kCatCatch = ItemClasses::Register<UIItemGuideCatCatch>("UIItemGuideCatCatch");
const bool kMachine = ItemClasses::Register<UIItemGuideMachine>("UIItemGuideMachine");
const bool kTransport = ItemClasses::Register<UIItemGuideTransportPlane>("UIItemGuideTransportPlane");
const bool kMission = ItemClasses::Register<UIItemGuideMission>("UIItemGuideMission");

const DataPlayer* CellPlayer() {
    return PlayerServices::Module<DataPlayer>();
}

// Null without a player module or a record for the current stage; the counts below turn that into
// 0 rather than failing.
const StageData* Stage() {
    const DataPlayer* player = CellPlayer();
    return player ? player->StageData() : nullptr;
}

}  // namespace

void ShowGuideTaskCell(GuiFormEx& form, engine::Node& parent, int item, const std::string& itemType, int value,
                       const std::string& des) {
    engine::Ref<engine::Node> place = &parent;
    form.Owner().ShowItem(
        item, itemType,
        [place](Item& shown) {
            // The callback holds the parent through a Ref and asks for it again when the row is
            // shown; if Get returns null by then, the row is left unplaced.
            engine::Node* under = place.Get();
            if (!under) return;
            shown.GetNode().SetParent(*under, false);
            shown.GetNode().SetPosition(engine::Vec2{0, 0});
            shown.GetNode().SetScale(1.0f);
        },
        std::any(UIItemGuideParam::Create(value, des)));
}

void UIItemGuideCell::OnInit(const std::any& userData) {
    ItemLogicEx::OnInit(userData);
    desText_ = WidgetHelpers::Find<engine::ui::Text>(GetNode(), "des_text");
    countText_ = WidgetHelpers::Find<engine::ui::Text>(GetNode(), "count_text");
    slider_ = WidgetHelpers::Find<engine::ui::Slider>(GetNode(), "Slider");
}

// Accepts the parameter either directly or wrapped in a UIFormArgument; the pointer form of
// any_cast yields null on another type instead of throwing. On failure hasParam_ becomes false,
// which stops OnUpdate from working with the target of an earlier show.
bool UIItemGuideCell::TakeArgument(const std::any& userData) {
    const UIItemGuideParam* param = nullptr;
    if (const auto* own = std::any_cast<UIItemGuideParam*>(&userData)) param = *own;
    if (const auto* argument = std::any_cast<UIFormArgument*>(&userData); argument && *argument)
        param = (*argument)->As<UIItemGuideParam>();
    hasParam_ = param != nullptr;
    if (!param) {
        engine::Log::Error("UIItemGuideParam userData is nil");
        return false;
    }
    value_ = param->Value;
    des_ = param->Des;
    lastCount_ = 0;
    return true;
}

// Records the count as well as drawing it, since the OnUpdate methods compare against lastCount_
// to detect a change. The count is not capped in the text: 4 toward a target of 3 reads "4/3".
void UIItemGuideCell::ShowCount(int count, int target) {
    lastCount_ = count;
    WidgetHelpers::SetText(countText_.Get(), fmt::format("{}/{}", count, target));
    if (engine::ui::Slider* slider = slider_.Get()) slider->SetValue(float(count), false);
}

void UIItemGuideCell::SetDescription(const std::string& key) {
    WidgetHelpers::SetText(desText_.Get(), ScreenText::Get(key));
    WidgetHelpers::ApplyFonts(GetNode());
}

void UIItemGuideCell::SetMaximum(float maximum) {
    if (engine::ui::Slider* slider = slider_.Get()) slider->maxValue = maximum;
}

void UIItemGuideCell::Announce() {
    PlayerServices::Fire(nullptr, GuideItemFinishEventArgs::Create());
}

int UIItemGuideCatCatch::Count() {
    const StageData* stage = Stage();
    return stage ? stage->fishingCatAmount : 0;
}

void UIItemGuideCatCatch::OnShow(const std::any& userData) {
    ItemLogicEx::OnShow(userData);
    if (!TakeArgument(userData)) return;
    SetDescription(des_);
    ShowCount(Count(), value_);
}

void UIItemGuideCatCatch::OnUpdate(float, float) {
    if (!hasParam_) return;
    const int count = Count();
    // Acting on a change only keeps the event from firing on every update. With a target of 3,
    // going from 2 to 3 shows "3/3" and announces; the next update sees 3 again and returns here.
    if (count == lastCount_) return;
    ShowCount(count, value_);
    if (count == value_) Announce();
}

int UIItemGuideMachine::Count() {
    const StageData* stage = Stage();
    const MachineBaseData* machine = stage ? stage->dicMachine.Get(kMachineId) : nullptr;
    return machine ? machine->level : 0;
}

void UIItemGuideMachine::OnShow(const std::any& userData) {
    ItemLogicEx::OnShow(userData);
    if (!TakeArgument(userData)) return;
    SetDescription(des_);
    const int count = Count();
    // The maximum comes before the count so that the bar's value is set against this row's target
    // and not an earlier range.
    SetMaximum(float(value_));
    ShowCount(count, value_);
    // A machine already at or past the target (a group replayed after a restart) ends the step at
    // once; the row must never wait for a level it has left behind.
    if (count >= value_) Announce();
}

void UIItemGuideMachine::OnUpdate(float, float) {
    if (!hasParam_) return;
    const int count = Count();
    if (count == lastCount_) return;
    ShowCount(count, value_);
    // Each further change at or above the target announces again: with a target of 3, reaching
    // level 3 fires the event and reaching level 4 fires it once more.
    if (count >= value_) Announce();
}

// The target and text key passed in are not used here, but a valid parameter is still required,
// since a failed TakeArgument ends the method.
void UIItemGuideTransportPlane::OnShow(const std::any& userData) {
    ItemLogicEx::OnShow(userData);
    if (!TakeArgument(userData)) return;
    SetMaximum(1);
    ShowCount(0, 1);
    SetDescription("UIItemGuideTransportPlane_UIItemGuideTransportPlane_des_text");
}

void UIItemGuideTransportPlane::OnUpdate(float, float) {
    const DataPlayer* player = CellPlayer();
    // Once full, the row stays at "1/1" until it is shown again, because this return leaves the
    // widgets as they are when no order waits any more.
    if (!hasParam_ || !player || !player->GetWaitClaimProductOrder()) return;
    ShowCount(1, 1);
}

// A missing module or mission record counts as not received.
bool UIItemGuideMission::Received() {
    const auto* missions = PlayerServices::Module<DataMission>();
    const MissionRecordUnit* record = missions ? missions->GetMissionRecordUnit(kMissionId) : nullptr;
    return record && record->isRewardReceived;
}

void UIItemGuideMission::OnShow(const std::any& userData) {
    ItemLogicEx::OnShow(userData);
    if (!TakeArgument(userData)) return;
    SetMaximum(1);
    ShowCount(0, 1);
    SetDescription("UIItemGuideMission_UIItemGuideMission_des_text");
}

void UIItemGuideMission::OnUpdate(float, float) {
    // lastCount_ doubles as the done flag: ShowCount(1, 1) sets it to 1, so the event fires once
    // per show. A reward taken before the row was shown is announced on the first update.
    if (!hasParam_ || lastCount_ != 0 || !Received()) return;
    ShowCount(1, 1);
    Announce();
}

}  // namespace Varnok
