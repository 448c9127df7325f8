/*
 * Runs the build panel: opening it asks for a machinery page and a vehicle page, each is placed
 * under the panel and tied to a toggle, and closing removes the listeners and puts the tabs back
 * to their first state. Once a page is tied, its toggle's value shows or hides it, so a tab change
 * asked for by the opening argument or by an event takes the same path as a tap. The badges on the
 * tabs are worked out from id lists held by the level, whose pointer is kept from a valid opening
 * until the close.
 */
#include "screens/UICarInfoForm.h"

#include "config/ProductionData.h"
#include "engine/anim/Tween.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/GameEntry.h"
#include "framework/events/SceneEvents.h"
#include "framework/events/ScreenEvents.h"
#include "framework/forms/FormArguments.h"
#include "player/DataPlayer.h"
#include "player/PlayerServices.h"
#include "scene/LevelControl.h"
#include "screenkit/FormSamples.h"
#include "screenkit/GuideHost.h"
#include "screenkit/ScreenServices.h"
#include "screenkit/WidgetHelpers.h"
#include "screens/UIBuildSections.h"
#include "services/SoundExtension.h"

namespace Varnok {

namespace {

// Registration happens while static objects are initialised, which lets the form class be found by
// this string.
const bool kUICarInfoFormRegistered = engine::FormClasses::Register<UICarInfoForm>("UICarInfoForm");
// The tour shows the build panel as the dock's build button opens it.
const bool kUICarInfoFormSample = FormSamples::Register(
    118, [](LevelControl* level) { return std::any(static_cast<UIFormArgument*>(UIBuildParam::Create(level, -1))); },
    1.2f);

// Rows of the tab text table. They name the tabs only in that table; SwitchTab and TabOf number
// the same two tabs 1 and 2.
constexpr int kMachineryTab = 7, kVehicleTab = 8;

// Without a tween manager the action runs at once, before this call returns, so callers must have
// their state ready first.
void CarInfoAfter(float seconds, const engine::Trackable& owner, std::function<void()> action) {
    if (engine::TweenManager* tweens = GuiForm::Services().tweens) {
        tweens->DelayedCall(seconds, std::move(action), &owner);
    } else {
        action();
    }
}

// Falls back to 0, the main stage, while there is no player record.
int ModeType() {
    auto* data = GameEntry::Data();
    return data && data->Has<DataPlayer>() ? data->Get<DataPlayer>().userData().modeType : 0;
}

}  // namespace

void UICarInfoForm::OnInit(const std::any& userData) {
    ScreenForm::OnInit(userData);
    const engine::Node& root = GetNode();
    using WidgetHelpers::Find;
    close_Btn = Find<engine::ui::Button>(root, "close_Btn");
    managerToggleGroup = WidgetHelpers::FindNode(root, "managerToggleGroup");
    toggleCtronl = WidgetHelpers::FindNode(root, "toggleCtronl");
    manager_Toggle1 = Find<engine::ui::Toggle>(root, "manager_Toggle1");
    manager_Toggle2 = Find<engine::ui::Toggle>(root, "manager_Toggle2");
    manager_Toggle1_Tex = Find<engine::ui::Text>(root, "manager_Toggle1_Tex");
    manager_Toggle1_Tex2 = Find<engine::ui::Text>(root, "manager_Toggle1_Tex2");
    manager_Toggle2_Tex = Find<engine::ui::Text>(root, "manager_Toggle2_Tex");
    manager_Toggle2_Tex2 = Find<engine::ui::Text>(root, "manager_Toggle2_Tex2");
    manager_Tip1_Img = WidgetHelpers::FindNode(root, "manager_Tip1_Img");
    manager_Tip2_Img = WidgetHelpers::FindNode(root, "manager_Tip2_Img");
}

void UICarInfoForm::OnOpen(const std::any& userData) {
    GuiForm::OnOpen(userData, 1.0f);
    const auto* argument = std::any_cast<UIFormArgument*>(&userData);
    const UIBuildParam* param = argument && *argument ? (*argument)->As<UIBuildParam>() : nullptr;
    if (!param) {
        engine::Log::Error("uiBuildParam is nil");
        return;
    }
    // Set only after the argument has proved usable, so that OnClose skips its cleanup for an
    // opening that stopped above.
    opened_ = true;
    level_ = param->LevelControl;
    const int cardItem = param->cardItem;
    if (engine::ui::Button* close = close_Btn.Get()) closeClick_ = close->onClick.Add([this] { OnCloseBtnClick(); });
    RefreshText();
    const int mode = ModeType();
    // The machinery page is requested first because ControlArrived pairs pages with toggles by
    // their order under the parent. The player's mode and the id to scroll to travel in the
    // argument, so each page picks its own sections.
    for (auto [tab, group] :
         {std::pair{kMachineryTab, GroupTypeEnum::machinery}, std::pair{kVehicleTab, GroupTypeEnum::vehicle}})
        Owner().ShowItem<UIItemToggleControl>(
            int(EnumItem::UIItemToggleControl), [this](Item& item) { ControlArrived(item.GetNode()); },
            UIItemToggleControlParam{tab, group, mode, cardItem, level_});
    RefreshBuildRedPoint();
    // An opening with a target goes to the vehicle tab, whatever the id; -1 leaves the tab that is
    // already on.
    if (cardItem != -1) CarInfoAfter(0.1f, *this, [this] { SwitchTab(2); });
    Owner().Subscribe(this, &UICarInfoForm::GotoCarItem);
    Owner().Subscribe(this, &UICarInfoForm::CarInfoFormClose);
    Owner().Subscribe(this, &UICarInfoForm::BuildRedPointChangedTips);
    GuideHost::Check(GetNode());
}

// Hangs a page under the panel and ties it to the toggle at the same index: the page at index 0
// follows the group's child 0, the next one child 1. A page without a matching toggle stays
// attached but gets no listener.
void UICarInfoForm::ControlArrived(engine::Node& control) {
    engine::Node* parent = toggleCtronl.Get();
    engine::Node* group = managerToggleGroup.Get();
    if (!parent || !group) return;
    control.SetParent(*parent, false);
    control.SetPosition(engine::Vec3{});
    control.SetScale(1.0f);
    if (auto* rect = control.Get<engine::ui::RectTransform>()) rect->Stretch();
    const std::size_t j = control.SiblingIndex();
    engine::ui::Toggle* toggle = j < group->ChildCount() ? group->Child(j).Get<engine::ui::Toggle>() : nullptr;
    if (!toggle) return;
    // The listener below reports later changes only, so the page must take the toggle's present
    // state here.
    control.SetActive(toggle->IsOn());
    engine::Ref<engine::Node> shown = &control;
    engine::Ref<engine::ui::Toggle> owner = toggle;
    // The references are tested on each change, since the page or the toggle may be gone by then.
    // The sound sits here too, so a switch made by SwitchTab is heard like a tap.
    auto id = toggle->onValueChanged.Add([shown, owner](bool on) {
        WidgetHelpers::PlaySound(int(EnumSound::ui_button));
        if (engine::Node* node = shown.Get()) node->SetActive(on);
        if (engine::ui::Toggle* t = owner.Get()) WidgetHelpers::SetShown(t->GetNode().Find("checkmark"), on);
    });
    // The id is kept with its toggle because OnClose needs both to remove the listener; otherwise
    // a reopened panel would drive old pages as well.
    toggleListeners_.emplace_back(toggle, id);
}

// Any number but 2 means the machinery tab, so a caller must drop 0 (no tab) first, as GotoCarItem
// does.
void UICarInfoForm::SwitchTab(int tab) {
    engine::ui::Toggle* toggle = tab == 2 ? manager_Toggle2.Get() : manager_Toggle1.Get();
    if (toggle) toggle->SetIsOn(true);
}

void UICarInfoForm::RefreshText() {
    if (const auto* tabs = PlayerServices::Module<DataTabDesc>()) {
        const TabDescData* machinery = tabs->GetTabDescData(kMachineryTab);
        const TabDescData* vehicle = tabs->GetTabDescData(kVehicleTab);
        const std::string one = machinery ? ScreenText::Get(machinery->Row().Tab) : std::string();
        const std::string two = vehicle ? ScreenText::Get(vehicle->Row().Tab) : std::string();
        // Each tab carries two labels with the same words, and both must be set together. A
        // missing table row leaves them empty.
        WidgetHelpers::SetText(manager_Toggle1_Tex.Get(), one);
        WidgetHelpers::SetText(manager_Toggle1_Tex2.Get(), one);
        WidgetHelpers::SetText(manager_Toggle2_Tex.Get(), two);
        WidgetHelpers::SetText(manager_Toggle2_Tex2.Get(), two);
    }
    WidgetHelpers::ApplyFonts(GetNode());
}

// Sorts badge ids by range, with the mode deciding which machines count. In mode 0 the ids 205 and
// 1003 light both tabs; in mode 1 id 205 lights nothing, while 10002 lights machinery. The manager
// ids 12 and 13 light the vehicle tab in either mode.
std::pair<bool, bool> UICarInfoForm::TabTips(const std::vector<int>& buildRedPoint,
                                             const std::vector<int>& managerRedPoint, int modeType) {
    bool machinery = false, vehicle = false;
    for (int id : buildRedPoint) {
        if (id >= 1000 && id <= 9999) vehicle = true;
        if ((id < 1000 && modeType == 0) || (id > 10000 && modeType == 1)) machinery = true;
    }
    for (int id : managerRedPoint)
        if (id == 12 || id == 13) vehicle = true;
    return {machinery, vehicle};
}

// With no level, as after a close, both badges go dark.
void UICarInfoForm::RefreshBuildRedPoint() {
    auto [machinery, vehicle] =
        level_ ? TabTips(level_->buildRedPoint, level_->managerRedPoint, ModeType()) : std::pair{false, false};
    WidgetHelpers::SetShown(manager_Tip1_Img.Get(), machinery);
    WidgetHelpers::SetShown(manager_Tip2_Img.Get(), vehicle);
}

// For example 1003 gives 2 and 205 gives 1, while 1000 and -1 fall outside both ranges and give 0.
int UICarInfoForm::TabOf(int itemId) {
    if (itemId >= 1001) return 2;
    if (itemId >= 101 && itemId <= 999) return 1;
    return 0;
}

void UICarInfoForm::GotoCarItem(engine::EventSender, GotoCarItemEventArgs& e) {
    // An id that belongs to no tab leaves the panel as it is.
    if (int tab = TabOf(e.itemId)) CarInfoAfter(0.1f, *this, [this, tab] { SwitchTab(tab); });
}

void UICarInfoForm::CarInfoFormClose(engine::EventSender, CarInfoFormCloseEventArgs&) {
    Close(0.0f);
}

void UICarInfoForm::BuildRedPointChangedTips(engine::EventSender, BuildRedPointChangedTipsEventArgs&) {
    RefreshBuildRedPoint();
}

void UICarInfoForm::OnCloseBtnClick() {
    WidgetHelpers::PlaySound(int(EnumSound::ui_button));
    // Sent before the close begins. OnClose sends it again, which also covers a close that did not
    // come from this button.
    PlayerServices::Fire(this, FreshMainUIEventArgs::Create());
    Close(0.5f);
}

void UICarInfoForm::OnClose(bool isShutdown, const std::any& userData) {
    ScreenForm::OnClose(isShutdown, userData);
    if (!opened_) return;
    opened_ = false;
    // Removing the listeners must come before the toggles are reset below, or the reset could
    // reach pages of this opening.
    for (auto& [toggle, id] : toggleListeners_)
        if (engine::ui::Toggle* t = toggle.Get()) t->onValueChanged.Remove(id);
    toggleListeners_.clear();
    // The next opening starts on the machinery tab with its check mark. The pages are hidden
    // already, so only the toggles and their marks change.
    for (auto [toggle, on] : {std::pair{manager_Toggle1.Get(), true}, std::pair{manager_Toggle2.Get(), false}}) {
        if (!toggle) continue;
        toggle->SetIsOn(on, false);
        // The listener that normally draws the check mark has been removed by now, so the mark is
        // set by hand.
        WidgetHelpers::SetShown(toggle->GetNode().Find("checkmark"), on);
    }
    if (engine::ui::Button* close = close_Btn.Get()) close->onClick.Remove(closeClick_);
    closeClick_ = 0;
    PlayerServices::Fire(this, FreshMainUIEventArgs::Create());
    level_ = nullptr;
}

}  // namespace Varnok
