/*
 * Loads what the game needs before its first scene and then enters the stage the player was on.
 * Entry starts the requests, and the update passes a row of gates in order: configs and data
 * ready, services filled from the tables once, agreement accepted, progress bar run out. Past the
 * last gate it stamps the visit, looks up the stage's scene id and changes to scene loading. The
 * load flags are shared between the callbacks, which set them, and the update, which reads them.
 */
#include "app/ProcedurePreload.h"

#include <fmt/format.h>

#include "app/BuiltinData.h"
#include "app/ProcedureLoadingScene.h"
#include "app/StartupScreens.h"
#include "config/FrameworkData.h"
#include "config/ItemTables.h"
#include "config/ProductionData.h"
#include "engine/core/Log.h"
#include "engine/services/FormManager.h"
#include "framework/DataBase.h"
#include "framework/DataComponent.h"
#include "framework/FontLoadManage.h"
#include "framework/GameEntry.h"
#include "framework/LocalizationText.h"
#include "framework/SpriteLoadManage.h"
#include "framework/forms/GuiForm.h"
#include "framework/items/ItemComponent.h"
#include "player/DataPlayer.h"
#include "services/SoundExtension.h"

namespace Varnok {

using engine::Log::Error;
using engine::Log::Info;

void ProcedurePreload::OnEnter(engine::ProcedureFsm&) {
    setComponent_ = false;
    duration_ = 0;
    updateResourceForm_ = GameEntry::BuiltinData()->CreateUpdateResourceForm();
    if (UIUpdateResourceForm* form = updateResourceForm_.Get()) form->SetProgress(0);
    datas_ = GameEntry::Data()->Manager().GetAllData();
    PreloadResources();
}

void ProcedurePreload::PreloadResources() {
    LoadConfig("DefaultConfig");
    GameEntry::Data()->PreLoadAllData();
    // The sprite and font managers may be null; the update then does not wait for them.
    if (sprites_) sprites_->LoadDefaultAtlas();
    if (fonts_) fonts_->LoadDefaultFontAndMaterial();
    LocalizationText::SetLocalFontMap();
}

void ProcedurePreload::LoadConfig(const std::string& configName) {
    std::string asset = ConfigAsset(configName);
    // Set before the request: the update sees the config as outstanding, and a callback run inside
    // LoadText would not have its true overwritten.
    loadedFlag_[asset] = false;
    engine::ConfigComponent* config = GameEntry::Config();
    auto parse = [config](std::string_view text, std::string& error) { return config->Parse(text, error); };
    engine::Ref<ProcedurePreload> self(this);
    // Serves both outcomes, with an empty error meaning success. It does nothing when this
    // procedure is gone or the user data names another one.
    auto done = [self](const std::string& name, const std::string& error, const std::any& user) {
        const auto* from = std::any_cast<engine::Ref<ProcedurePreload>>(&user);
        if (!self || !from || from->Get() != self.Get()) return;
        if (error.empty()) {
            self->OnLoadConfigSuccess(name);
        } else {
            self->OnLoadConfigFailure(name, error);
        }
    };
    GameEntry::Resource()->LoadText(asset, 0, parse, done, self);
}

void ProcedurePreload::OnLoadConfigSuccess(const std::string& assetName) {
    loadedFlag_[assetName] = true;
    Info("Load config '{0}' OK.", assetName);
}

// Leaves the flag false, so the update stops at its first gate.
void ProcedurePreload::OnLoadConfigFailure(const std::string& assetName, const std::string& errorMessage) {
    Error("Can not load config '{0}' from '{1}' with error message '{2}'.", assetName, assetName, errorMessage);
}

void ProcedurePreload::OnUpdate(engine::ProcedureFsm& fsm, float elapsed, float) {
    for (const auto& [name, loaded] : loadedFlag_)
        if (!loaded) return;
    for (DataBase* data : datas_)
        if (!data->IsPreloadReady()) return;
    if (sprites_ && !sprites_->IsPreloadReady()) return;
    if (fonts_ && !fonts_->IsPreloadReady()) return;
    // The components read the preloaded tables, so this waits for the gates above; the flag keeps
    // later updates from setting them up again.
    if (!setComponent_) {
        setComponent_ = true;
        SetComponents();
    }
    // Read anew on each pass, so accepting takes effect at the next update. The form is made only
    // when none exists, and the bar stands still while it waits.
    if (!GameEntry::Setting()->GetBool(UIAgreementForm::kAgreementSetting, false)) {
        if (!agreementForm_) agreementForm_ = GameEntry::BuiltinData()->CreateAgreementForm();
        return;
    }
    if (UIAgreementForm* form = agreementForm_.Get()) form->Destroy();
    agreementForm_ = nullptr;
    // The bar measures time, not loading, as the preload is done by now. Halfway through
    // kBarSeconds it shows 0.5.
    if (duration_ < kBarSeconds) {
        duration_ += elapsed;
        if (UIUpdateResourceForm* form = updateResourceForm_.Get()) form->SetProgress(duration_ / kBarSeconds);
        return;
    }
    auto& player = GameEntry::Data()->Get<DataPlayer>();
    player.UpdateUserActualVisitTimeStamp();
    int stage = player.userData().currentStage;
    const StageTableData* row = GameEntry::Data()->Get<DataStageTable>().GetStageTableData(stage);
    if (!row) {
        Error("Can not find stage '{0}' of the player in the stage table.", stage);
        return;
    }
    fsm.SetData<int>("NextSceneId", row->Row().SceneId);
    ChangeState<ProcedureLoadingScene>(fsm);
}

// Data goes first because the other three read their groups from it.
void ProcedurePreload::SetComponents() {
    SetDataComponent();
    SetUIComponent();
    SetItemComponent();
    SetSoundComponent();
}

void ProcedurePreload::SetDataComponent() {
    GameEntry::Data()->LoadAllData();
}

void ProcedurePreload::SetUIComponent() {
    engine::FormManager* ui = GameEntry::UI();
    if (!ui) return;
    BuiltinDataComponent* builtin = GameEntry::BuiltinData();
    for (const UIGroupData* group : GameEntry::Data()->Get<DataUI>().GetAllUIGroupData()) {
        // A group that already exists is left as it is, so a second preload adds no duplicates.
        if (ui->HasGroup(group->Row().Name)) continue;
        auto helper = std::make_unique<GuiGroupHelper>();
        // Taken before the move: the helper keeps its address when ownership passes on, but it is
        // used only after AddGroup() succeeds.
        GuiGroupHelper& kept = *helper;
        if (!ui->AddGroup(group->Row().Name, group->Row().Depth, std::move(helper))) continue;
        // Each group draws as a root canvas of its own, above the scene, in depth order.
        if (builtin && kept.CachedCanvas()) builtin->AddRootCanvas(*kept.CachedCanvas());
    }
}

void ProcedurePreload::SetItemComponent() {
    ItemComponent* items = GameEntry::Item();
    if (!items) return;
    items->SetRowLookup(ItemRowLookup(GameEntry::Data()->Get<DataItem>()));
    for (const ItemGroupData* group : GameEntry::Data()->Get<DataItem>().GetAllItemGroupData()) {
        const PoolParamData* pool = group->PoolParam();
        if (!pool) {
            Error("Item group '{0}' has no pool parameters.", group->Row().Name);
            continue;
        }
        const DRPoolParam& p = pool->Row();
        items->AddItemGroup(group->Row().Name, p.InstanceAutoReleaseInterval, p.InstanceCapacity, p.InstanceExpireTime,
                            p.InstancePriority);
    }
}

void ProcedurePreload::SetSoundComponent() {
    engine::SoundService* sound = GameEntry::Sound();
    if (!sound) return;
    for (const SoundGroupData* group : GameEntry::Data()->Get<DataSound>().GetAllSoundGroupData()) {
        const DRSoundGroup& row = group->Row();
        sound->AddGroup(row.Name, row.SoundAgentCount, row.AvoidBeingReplacedBySamePriority);
        sound->SetGroupMuted(row.Name, row.Mute);
        sound->SetGroupVolume(row.Name, row.Volume);
        // A group named Music would read Setting.MusicVolume; 1.0 stands in when nothing is
        // stored, and the result is applied after the table's own volume.
        float stored = GameEntry::Setting()->GetFloat(fmt::format("Setting.{0}Volume", row.Name), 1.0f);
        SoundExtension::SetVolume(*sound, row.Name, stored);
    }
}

// Leaving can also happen while the agreement still shows, as at a shutdown, so both forms are
// tested and closed here.
void ProcedurePreload::OnLeave(engine::ProcedureFsm&, bool) {
    if (UIUpdateResourceForm* form = updateResourceForm_.Get()) form->OnCloseForm();
    updateResourceForm_ = nullptr;
    if (UIAgreementForm* form = agreementForm_.Get()) form->Destroy();
    agreementForm_ = nullptr;
}

}  // namespace Varnok
