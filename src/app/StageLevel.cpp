/*
 * Connects the level procedure to the scene's pooled level controllers without either knowing the
 * other's type. Registration installs a factory that takes a controller for a level-manager node
 * and wraps it in an adapter; the adapter forwards each call and returns the controller to its
 * pool when destroyed. The services are handed out separately, to the classes that use them.
 */
#include "app/StageLevel.h"

#include "engine/world/Node.h"
#include "framework/LevelControl.h"
#include "scene/EntityLogic.h"
#include "scene/LevelManager.h"
#include "scene/SceneEntities.h"
#include "scene/ScenePointer.h"

namespace Varnok {
namespace {

/// The level procedure's view of one pooled level controller, handed back to its pool when the level ends.
class StageLevelControl final : public ILevelControl {
public:
    // Takes over the duty to release the controller, so the caller must not release it as well.
    explicit StageLevelControl(LevelControl* control) : control_(control) {}
    ~StageLevelControl() override { LevelControl::Release(control_); }
    // Copying is ruled out because two copies would release the same controller twice.
    StageLevelControl(const StageLevelControl&) = delete;
    StageLevelControl& operator=(const StageLevelControl&) = delete;

    void OnEnter() override { control_->OnEnter(); }
    void Update(float elapsed, float realElapsed) override { control_->Update(elapsed, realElapsed); }
    void OnLevelUp() override { control_->OnLevelUp(); }
    void HideEntity(int entityId) override { control_->HideEntity(entityId); }
    void CheckFeedFish() override { control_->CheckFeedFish(); }
    void CreateFishingCat(int index) override { control_->CreateFishingCat(index); }
    void CreateFisherCat(int index) override { control_->CreateFisherCat(index); }
    void CreateFishpondWarehouse(int fishpondId) override { control_->CreateFishpondWarehouse(fishpondId); }
    void OnOpenFishPond(int fishpondId) override { control_->OnOpenFishPond(fishpondId); }
    void SpeedUp() override { control_->SpeedUp(); }
    void Resume() override { control_->Resume(); }
    void OnCreateDroppedCoins(EneityDataDroppedCoins* coinData) override { control_->OnCreateDroppedCoins(coinData); }
    void Quick() override { control_->Quick(); }

private:
    // Not a smart pointer, because the controller goes back through LevelControl::Release instead
    // of being deleted.
    LevelControl* control_;
};

}  // namespace

void RegisterStageLevel() {
    // The initializer of a static local runs once, so repeated calls register nothing twice.
    static const bool registered = [] {
        RegisterSceneEntities();
        return LevelControlFactory::Set([](engine::Node& levelManager) -> std::unique_ptr<ILevelControl> {
            return std::make_unique<StageLevelControl>(LevelControl::Create(&LevelManager::On(levelManager)));
        });
    }();
    (void)registered;
}

// Works on the classes, not on one level, so no level has to exist yet. A new service in
// LevelServices reaches the entities, tweens or pointer only if it is passed on here.
void SetStageServices(const LevelServices& services) {
    LevelControl::SetServices(services);
    EntityLogicEx::SetServices({services.events, nullptr, services.entities});
    EntityLogicWithData::SetTweens(services.tweens);
    ScenePointer::SetCurrent(services.pointer);
}

}  // namespace Varnok
