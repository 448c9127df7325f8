/*
 * Lists the running missions as rows cloned from one hidden template, above an idling cat
 * animation. OnInit prepares the template and the background once; OnOpen builds the rows, and
 * each mission refresh event destroys and rebuilds them all. The rows in items_ follow the order
 * of the mission module's list. Opening also puts a hold on the piggy-bank animation, which
 * closing releases.
 */
#include "screens/UIMissionForm.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/SkeletonRenderer.h"
#include "engine/ui/NameIndex.h"
#include "engine/ui/SkeletonGraphic.h"
#include "framework/FindData.h"
#include "framework/GameEntry.h"
#include "framework/events/MissionEvents.h"
#include "framework/events/ScreenEvents.h"
#include "player/DataPlayer.h"
#include "player/missions/DataMission.h"
#include "screenkit/FormSamples.h"
#include "screenkit/GuideHost.h"
#include "screenkit/ScreenServices.h"
#include "screens/UIMissionItem.h"

namespace Varnok {

namespace {

const bool kUIMissionFormRegistered = engine::FormClasses::Register<UIMissionForm>("UIMissionForm");
const bool kUIMissionFormSample = FormSamples::Register(
    127, [](LevelControl*) { return std::any(); }, 1.2f);

/// The screen's background: a manager cat idling at the top of the list.
constexpr const char* kMissionCatSkeleton = "cat";

}  // namespace

void UIMissionForm::OnInit(const std::any& userData) {
    ScreenForm::OnInit(userData);
    // This node is only the template for BuildRows and stays hidden; the copies are activated one
    // by one.
    if (engine::Node* row = Find("missionItem")) row->SetActive(false);
    engine::Node* holder = Find("background_cat");
    const ScreenServices& services = ScreenServices::Get();
    auto data = services.skeleton ? services.skeleton(kMissionCatSkeleton) : nullptr;
    if (holder && data) {
        auto lookup = [sprite = services.sprite, atlas = data->atlas](std::string_view name) -> const engine::Sprite* {
            if (!sprite) return nullptr;
            // The atlas name becomes a path prefix: atlas "cats" and name "tail" ask for
            // "cats/tail", while an empty atlas asks for plain "tail".
            return atlas.empty() ? sprite(name) : sprite(atlas + "/" + std::string(name));
        };
        background_ = &holder->Add<engine::SkeletonRenderer>(data, lookup);
        holder->Add<engine::ui::SkeletonGraphic>();
        background_->State().SetAnimation(0, "idle", true);
    }
}

void UIMissionForm::OnOpen(const std::any& userData) {
    GuiForm::OnOpen(userData, 1.0f);
    SetTextKey("title", "TabDesc_Tab_9");
    SetTextKey("message", "UIMission_desc_text");
    OnClick("btnClose", [this] { OnCloseClick(); });
    Listen(this, &UIMissionForm::OnMissionRefresh);
    BuildRows();
    // Must be paired with the release in OnClose, or the animation would stay held after the
    // screen is gone.
    if (auto* player = FindData<DataPlayer>()) player->HoldPlayPiggyBankDiamondAnim(true);
    GuideHost::Check(GetNode());
}

void UIMissionForm::OnClose(bool isShutdown, const std::any& userData) {
    DestroyRows();
    ScreenForm::OnClose(isShutdown, userData);
    // UIMissionShortcut listens to this event and decides anew whether its row is visible.
    if (engine::EventService* events = GameEntry::Event()) events->Fire(this, FreshMainUIEventArgs::Create());
    if (auto* player = FindData<DataPlayer>()) player->HoldPlayPiggyBankDiamondAnim(false);
}

void UIMissionForm::ChangeAlpha(float alpha) {
    // The clamp keeps the value within a byte; 0.5 gives 127.5, rounded to 128. The level goes
    // into the colour channels as well as alpha, so the picture fades as a whole.
    const auto level = std::uint8_t(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255));
    if (background_) background_->color = engine::Color{level, level, level, level};
}

UIMissionItem* UIMissionForm::GetMissionItem(int missionId) const {
    auto* missions = FindData<DataMission>();
    if (!missions) return nullptr;
    const auto& going = missions->GetGoingMissionList();
    // The second bound covers a list longer than the rows, as after OnClose, when items_ is empty
    // and the result is null.
    for (std::size_t i = 0; i < going.size() && i < items_.size(); ++i)
        if (going[i] && going[i]->missionId == missionId) return items_[i];
    return nullptr;
}

// Appends to items_ without clearing it, so existing rows have to be destroyed first, as
// OnMissionRefresh does.
void UIMissionForm::BuildRows() {
    auto* missions = FindData<DataMission>();
    engine::Node* row = Find("missionItem");
    engine::Node* content = Find("missionItemContent");
    if (!missions || !row || !content) return;
    for (MissionRecordUnit* record : missions->GetGoingMissionList()) {
        if (!record) continue;
        engine::Node& copy = content->AddChild(row->Clone());
        copy.SetActive(true);
        // The index is built on the copy before SetData runs, because the item finds its widgets
        // by name through it.
        copy.Add<engine::ui::NameIndex>().Rebuild();
        auto& item = copy.Add<UIMissionItem>();
        item.SetData(*record);
        items_.push_back(&item);
    }
}

void UIMissionForm::DestroyRows() {
    // items_ holds plain pointers to components that live on the row nodes. Destroying a node ends
    // its item, so the list is cleared straight afterwards.
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) (*it)->GetNode().Destroy();
    items_.clear();
}

void UIMissionForm::OnMissionRefresh(engine::EventSender, MissionRefreshEventArgs&) {
    DestroyRows();
    BuildRows();
}

void UIMissionForm::OnCloseClick() {
    PlayButtonSound();
    Close(0.5f);
}

}  // namespace Varnok
