#pragma once
// Loading a scene and handing over to the procedure its row names; and the minimal procedure of a
// scene that only waits for a change.

#include <string>

#include "engine/core/Ref.h"
#include "engine/services/Procedures.h"

namespace Varnok {

class SceneData;
struct ChangeSceneEventArgs;

/// Replaces the loaded scenes by the scene "NextSceneId" names, then enters that scene's procedure.
class ProcedureLoadingScene : public engine::ProcedureBase, public engine::Trackable {
protected:
    void OnEnter(engine::ProcedureFsm& fsm) override;
    void OnUpdate(engine::ProcedureFsm& fsm, float elapsed, float realElapsed) override;
    void OnLeave(engine::ProcedureFsm& fsm, bool isShutdown) override;

private:
    void OnLoadSceneSuccess(const std::string& sceneAssetName);
    void OnLoadSceneFailure(const std::string& sceneAssetName, const std::string& errorMessage);
    void OnLoadSceneUpdate(const std::string& sceneAssetName, float progress);
    void OnLoadSceneDependencyAsset(const std::string& sceneAssetName, const std::string& dependencyAssetName,
                                    int loadedCount, int totalCount);

    int loadingSceneId_ = -1;
    const SceneData* sceneData_ = nullptr;
    bool loadSceneCompleted_ = false;
};

/// A scene's procedure that waits for a scene change.
class ProcedureMenu : public engine::ProcedureBase, public engine::Trackable {
public:
    void OnChangeScene(ChangeSceneEventArgs& e);

protected:
    void OnEnter(engine::ProcedureFsm& fsm) override;
    void OnUpdate(engine::ProcedureFsm& fsm, float elapsed, float realElapsed) override;
    void OnLeave(engine::ProcedureFsm& fsm, bool isShutdown) override;

private:
    engine::ProcedureFsm* procedureOwner_ = nullptr;
    bool changeScene_ = false;
};

/// The procedure class of a full name such as "Varnok.ProcedureLevel", or null.
const std::type_info* ProcedureTypeByName(const std::string& fullName);

}  // namespace Varnok
