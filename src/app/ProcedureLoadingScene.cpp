/*
 * Swaps scenes and hands control to the procedure named in the new scene's data. On entry the old
 * scenes are unloaded and the one under NextSceneId is requested; the load callbacks only set a
 * flag or log, and the update waits for that flag before it turns the name into a type and changes
 * state. The menu procedure closes the circle: it stores the next id from an event and returns to
 * loading. NextSceneId must be stored before loading is entered.
 */
#include "app/ProcedureLoadingScene.h"

#include <fmt/format.h>

#include "app/ProcedureLaunch.h"
#include "app/ProcedureLevel.h"
#include "app/ProcedurePreload.h"
#include "app/ProcedureUpdate.h"
#include "config/FrameworkData.h"
#include "engine/core/Log.h"
#include "engine/services/SceneManager.h"
#include "framework/AssetUtility.h"
#include "framework/DataComponent.h"
#include "framework/GameEntry.h"
#include "framework/events/SceneEvents.h"
#include "services/SoundExtension.h"

namespace Varnok {

using engine::Log::Error;
using engine::Log::Info;
using engine::Log::Warning;

const std::type_info* ProcedureTypeByName(const std::string& fullName) {
    // A procedure named in scene data must have a row here, with its prefix, or its scene cannot
    // hand over. The type_info objects live as long as the program, so their addresses can be
    // kept.
    static const std::pair<const char*, const std::type_info*> kProcedures[] = {
        {"Varnok.ProcedureLaunch", &typeid(ProcedureLaunch)},
        {"Varnok.ProcedureSplash", &typeid(ProcedureSplash)},
        {"Varnok.ProcedureInitResources", &typeid(ProcedureInitResources)},
        {"Varnok.ProcedureCheckVersion", &typeid(ProcedureCheckVersion)},
        {"Varnok.ProcedureUpdateVersion", &typeid(ProcedureUpdateVersion)},
        {"Varnok.ProcedureCheckResources", &typeid(ProcedureCheckResources)},
        {"Varnok.ProcedureUpdateResources", &typeid(ProcedureUpdateResources)},
        {"Varnok.ProcedurePreload", &typeid(ProcedurePreload)},
        {"Varnok.ProcedureLoadingScene", &typeid(ProcedureLoadingScene)},
        {"Varnok.ProcedureMenu", &typeid(ProcedureMenu)},
        {"Varnok.ProcedureLevel", &typeid(ProcedureLevel)},
    };
    for (const auto& [name, type] : kProcedures)
        if (fullName == name) return type;
    return nullptr;
}

void ProcedureLoadingScene::OnEnter(engine::ProcedureFsm& fsm) {
    loadingSceneId_ = -1;
    sceneData_ = nullptr;
    // Clears what the last visit left: a stale true here would let the update hand over before the
    // new scene has loaded.
    loadSceneCompleted_ = false;
    engine::SceneManager* scenes = GameEntry::Scene();
    // A scene already on its way out is skipped, so that it is not unloaded twice.
    for (const std::string& name : scenes->GetLoadedSceneAssetNames())
        if (!scenes->SceneIsUnloading(name)) scenes->UnloadScene(name);
    loadingSceneId_ = fsm.GetData<int>("NextSceneId", 0);
    sceneData_ = GameEntry::Data()->Get<DataScene>().GetSceneData(loadingSceneId_);
    if (!sceneData_) {
        Warning("Can not can scene data id :'{0}'.", loadingSceneId_);
        // The flag stays false, so the update returns before it reads the null sceneData_.
        return;
    }
    engine::Ref<ProcedureLoadingScene> self(this);
    // Accepts a callback only while this procedure still exists and the user data names it. The
    // pointer form of any_cast gives null on another type instead of throwing.
    auto mine = [self](const std::any& user) {
        const auto* from = std::any_cast<engine::Ref<ProcedureLoadingScene>>(&user);
        return self && from && from->Get() == self.Get();
    };
    engine::SceneManager::LoadCallbacks callbacks;
    callbacks.success = [self, mine](const std::string& scene, const std::any& user) {
        if (mine(user)) self->OnLoadSceneSuccess(scene);
    };
    callbacks.failure = [self, mine](const std::string& scene, const std::string& error, const std::any& user) {
        if (mine(user)) self->OnLoadSceneFailure(scene, error);
    };
    callbacks.update = [self, mine](const std::string& scene, float progress, const std::any& user) {
        if (mine(user)) self->OnLoadSceneUpdate(scene, progress);
    };
    callbacks.dependencyAsset = [self, mine](const std::string& scene, const std::string& asset, int loaded, int total,
                                             const std::any& user) {
        if (mine(user)) self->OnLoadSceneDependencyAsset(scene, asset, loaded, total);
    };
    // The last argument travels as user data, which the callbacks above compare with their own
    // self.
    scenes->LoadScene(AssetUtility::ResourceName(sceneData_->AssetPath()), 0, std::move(callbacks), self);
}

void ProcedureLoadingScene::OnLoadSceneSuccess(const std::string& sceneAssetName) {
    loadSceneCompleted_ = true;
    Info("Load scene '{0}' OK.", sceneAssetName);
}

// Leaves the flag false, so the procedure stays here after a failed load.
void ProcedureLoadingScene::OnLoadSceneFailure(const std::string& sceneAssetName, const std::string& errorMessage) {
    Error("Load scene '{0}' failure, error message '{1}'.", sceneAssetName, errorMessage);
}

void ProcedureLoadingScene::OnLoadSceneUpdate(const std::string& sceneAssetName, float progress) {
    // A fraction becomes a percentage: 0.256 prints as 25.60%.
    Info("Load scene '{0}' update, progress '{1}'.", sceneAssetName, fmt::format("{:.2f}%", progress * 100));
}

void ProcedureLoadingScene::OnLoadSceneDependencyAsset(const std::string& sceneAssetName,
                                                       const std::string& dependencyAssetName, int loadedCount,
                                                       int totalCount) {
    Info("Load scene '{0}' dependency asset '{1}', count '{2}/{3}'.", sceneAssetName, dependencyAssetName, loadedCount,
         totalCount);
}

void ProcedureLoadingScene::OnUpdate(engine::ProcedureFsm& fsm, float, float) {
    if (!loadSceneCompleted_) return;
    const std::string& procedure = sceneData_->Procedure();
    // ProcedureLevel in the scene data becomes Varnok.ProcedureLevel, the form the table holds.
    const std::type_info* type = ProcedureTypeByName(fmt::format("Varnok.{0}", procedure));
    if (!type) {
        Warning("Can not change state,scene procedure '{0}' error, from scene '{1}.{2}'.", procedure, loadingSceneId_,
                sceneData_->AssetPath());
        return;
    }
    fsm.ChangeState(*type);
}

void ProcedureLoadingScene::OnLeave(engine::ProcedureFsm&, bool) {
    loadingSceneId_ = -1;
}

void ProcedureMenu::OnEnter(engine::ProcedureFsm& fsm) {
    procedureOwner_ = &fsm;
    // A flag left from an earlier visit would leave the scene at the first update.
    changeScene_ = false;
    GameEntry::Event()->Subscribe(this, &ProcedureMenu::OnChangeScene);
}

// Change requests carry only the scene id, so every one is taken.
void ProcedureMenu::OnChangeScene(ChangeSceneEventArgs& e) {
    changeScene_ = true;
    procedureOwner_->SetData<int>("NextSceneId", e.SceneId);
}

void ProcedureMenu::OnUpdate(engine::ProcedureFsm& fsm, float, float) {
    if (changeScene_) ChangeState<ProcedureLoadingScene>(fsm);
}

void ProcedureMenu::OnLeave(engine::ProcedureFsm&, bool) {
    if (engine::SoundService* sound = GameEntry::Sound()) SoundExtension::StopMusic(*sound);
    // Must name the same object and method as the subscription in OnEnter().
    GameEntry::Event()->Unsubscribe(ChangeSceneEventArgs::EventId(),
                                    engine::EventHandler(this, &ProcedureMenu::OnChangeScene));
}

}  // namespace Varnok
