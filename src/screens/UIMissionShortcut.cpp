/*
 * Keeps a single row with the first running mission beside the main screen. The form decides
 * whether the row is visible, from the mission list and the tutorial's progress, while the item
 * fills it and adds a jump button to the common mission row. Events drive both after opening:
 * mission and language changes refill the row, a main screen refresh rechecks its visibility.
 * Screens being added or removed change a counter that hides the whole root, separately from the
 * row's own visibility.
 */
#include "screens/UIMissionShortcut.h"

#include <algorithm>
#include <memory>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/NameIndex.h"
#include "framework/FindData.h"
#include "framework/GameEntry.h"
#include "framework/events/MissionEvents.h"
#include "framework/events/ScreenEvents.h"
#include "framework/forms/FormArguments.h"
#include "framework/forms/UIExtension.h"
#include "framework/forms/UIGuideMainForm.h"
#include "player/DataPlayer.h"
#include "player/MissionRecordUnit.h"
#include "player/missions/DataMission.h"
#include "screenkit/FormSamples.h"

namespace Varnok {

namespace {

const bool kUIMissionShortcutRegistered = engine::FormClasses::Register<UIMissionShortcut>("UIMissionShortcut");
const bool kUIMissionShortcutSample = FormSamples::Register(139, [](LevelControl*) {
    // Wrapped in a shared_ptr, which is one of the two argument forms that OnOpen accepts; its
    // guide is null, so no widgets are handed over.
    return std::any(std::shared_ptr<UIMissionShortcutParam>(UIMissionShortcutParam::Create(nullptr)));
});

MissionRecordUnit* FirstGoingMission() {
    auto* missions = FindData<DataMission>();
    if (!missions) return nullptr;
    const auto& going = missions->GetGoingMissionList();
    return going.empty() ? nullptr : going.front();
}

}  // namespace

void UIMissionShortcutItem::Init() {
    // The base goes first because it makes sure of the index through which the jump button is
    // found.
    UIMissionItem::Init();
    if (auto* jump = Widget<engine::ui::Button>("btnJump")) jump->onClick.Add([this] { OnJumpToMissionTarget(); });
}

void UIMissionShortcutItem::SetData(MissionRecordUnit& record) {
    UIMissionItem::SetData(record);
    // The base SetData has just run RefreshUI, so the state belongs to the new record. The info
    // area is switched only here; a bare RefreshUI leaves it as it was.
    switch (missionState) {
        case MissionState::Going:
            Show("infoArea", true);
            break;
        case MissionState::RequireFinished:
        case MissionState::AllCompleted:
            Show("infoArea", false);
            break;
        default:
            engine::Log::Error("wrong");
    }
}

void UIMissionShortcutItem::RefreshUI() {
    // The base sets the claim button's visibility, which is read back below, so it has to run
    // first.
    UIMissionItem::RefreshUI();
    // The tutorial's mask over the claim button follows the button.
    const engine::ui::NameIndex* index = Index();
    engine::Node* claim = index ? index->Find("btnClaim") : nullptr;
    Show("ClaimGuideMask", claim && claim->ActiveSelf());
}

void UIMissionShortcutItem::OnOpen() {
    OnMissionRefresh();
}

void UIMissionShortcutItem::OnMissionRefresh() {
    if (MissionRecordUnit* first = FirstGoingMission()) {
        SetData(*first);
    } else {
        // This method only ever hides the row. Showing it is left to UIMissionShortcut::RefreshUI,
        // which also checks the tutorial group.
        GetNode().SetActive(false);
    }
}

void UIMissionShortcutItem::OnJumpToMissionTarget() {
    ScreenForm::PlayButtonSound();
    if (record_ && dataMission_) dataMission_->JumpToMissionTarget(record_->missionId);
}

void UIMissionShortcut::OnInit(const std::any& userData) {
    ScreenForm::OnInit(userData);
    if (engine::Node* row = Find("uiMissionShortItem")) {
        // Unlike the mission screen, this form uses the row node itself and no copy of it, so the
        // index is added only if the node has none.
        if (!row->Get<engine::ui::NameIndex>()) row->Add<engine::ui::NameIndex>().Rebuild();
        item_ = &row->Add<UIMissionShortcutItem>();
        row->SetActive(false);
    }
}

void UIMissionShortcut::OnOpen(const std::any& userData) {
    ScreenForm::OnOpen(userData);
    UIMissionShortcutParam* param = Argument<UIMissionShortcutParam>(userData);
    // The argument may also arrive as a shared_ptr, and that form wins when present. The raw
    // pointer is borrowed from userData and is used only within this call.
    if (const auto* shared = std::any_cast<std::shared_ptr<UIMissionShortcutParam>>(&userData)) param = shared->get();
    if (!param) {
        engine::Log::Error("uiMissionShortcutParam is nil");
        return;
    }
    // The main screen may have no tutorial host to hand the widgets to.
    if (param->guide) param->guide->uiMissionShortItem_uIbehavior = Index();
    Listen(this, &UIMissionShortcut::OnFreshMainUI);
    Listen(this, &UIMissionShortcut::OnMissionRefresh);
    Listen(this, &UIMissionShortcut::OnLanguageChange);
    Listen(this, &UIMissionShortcut::OnAddUI);
    Listen(this, &UIMissionShortcut::OnRemoveUI);
    // Counting starts afresh on each opening, together with the root being shown again.
    coveringScreens_ = 0;
    SetActive("shortcut_root", true);
    RefreshUI();
    // Comes after RefreshUI: that call settles visibility, this one fills the row, or hides it
    // when there is no mission.
    if (item_) item_->OnOpen();
}

void UIMissionShortcut::OnClose(bool isShutdown, const std::any& userData) {
    if (item_) item_->OnClose();
    ScreenForm::OnClose(isShutdown, userData);
}

void UIMissionShortcut::RefreshUI() {
    if (!item_) return;
    auto* missions = FindData<DataMission>();
    auto* player = FindData<DataPlayer>();
    if (!missions || missions->GetGoingMissionList().empty()) {
        item_->GetNode().SetActive(false);
        return;
    }
    // A missing player hides the row just as an unfinished tutorial group does.
    item_->GetNode().SetActive(player && player->GuideGroupIsFinish(kShowGroup));
}

void UIMissionShortcut::OnFreshMainUI(engine::EventSender, FreshMainUIEventArgs&) {
    RefreshUI();
}

void UIMissionShortcut::OnMissionRefresh(engine::EventSender, MissionRefreshEventArgs&) {
    if (item_) item_->OnMissionRefresh();
}

void UIMissionShortcut::CountScreen(int depth, const std::string& name, int step) {
    // The same count as the main screen's: the screens of the groups below it.
    engine::FormManager* ui = GameEntry::UI();
    GuiForm* main = ui ? UIExtension::GetUIForm(*ui, EnumUIForm::UIMainForm) : nullptr;
    // Only groups with a smaller depth than the main screen's count: with the main group at 5, a
    // screen at 3 counts and one at 5 or 7 does not. The shortcut leaves itself out by name.
    if (name == "UIMissionShortcut" || !main || !main->Group() || depth >= main->Group()->Depth()) return;
    // A screen opened before the shortcut is removed without having been counted. Without the
    // floor the count would fall to -1, and the next added screen would bring it to 0 and leave
    // the shortcut visible.
    coveringScreens_ = std::max(0, coveringScreens_ + step);
    SetActive("shortcut_root", coveringScreens_ == 0);
}

void UIMissionShortcut::OnAddUI(engine::EventSender, MainUIAddUIEventArgs& e) {
    CountScreen(e.Depth, e.UIFormName, 1);
}

void UIMissionShortcut::OnRemoveUI(engine::EventSender, MainUIRemoveUIEventArgs& e) {
    CountScreen(e.Depth, e.UIFormName, -1);
}

void UIMissionShortcut::OnLanguageChange(engine::EventSender, LanguageChangeEventArgs&) {
    // The row's texts are looked up when it is filled, so a new language shows only after filling
    // it again.
    if (item_) item_->OnMissionRefresh();
}

}  // namespace Varnok
