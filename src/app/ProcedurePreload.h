#pragma once
// The last start-up procedure: configuration, tables, atlases and fonts, the data modules, the
// interface groups, the consent and the loading bar.

#include <string>
#include <vector>

#include "app/StartupScreens.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Ref.h"
#include "engine/services/Procedures.h"

namespace Varnok {

class DataBase;
class FontLoadManage;
class SpriteLoadManage;

/// Loads everything the game needs before its first scene, holds it behind the consent screen
/// until the player has agreed, shows a short bar and selects the scene of the player's stage.
class ProcedurePreload : public engine::ProcedureBase, public engine::Trackable {
public:
    static constexpr float kBarSeconds = 2.5f;

    /// The atlas and font caches the preload waits for; either may be null (nothing to wait for).
    ProcedurePreload(SpriteLoadManage* sprites, FontLoadManage* fonts) : sprites_(sprites), fonts_(fonts) {}

    float Duration() const { return duration_; }
    UIUpdateResourceForm* UpdateResourceForm() const { return updateResourceForm_.Get(); }

protected:
    void OnEnter(engine::ProcedureFsm& fsm) override;
    void OnUpdate(engine::ProcedureFsm& fsm, float elapsed, float realElapsed) override;
    void OnLeave(engine::ProcedureFsm& fsm, bool isShutdown) override;

private:
    void PreloadResources();
    void LoadConfig(const std::string& configName);
    void OnLoadConfigSuccess(const std::string& assetName);
    void OnLoadConfigFailure(const std::string& assetName, const std::string& errorMessage);
    void SetComponents();
    void SetDataComponent();
    void SetUIComponent();
    void SetItemComponent();
    void SetSoundComponent();

    SpriteLoadManage* sprites_;
    FontLoadManage* fonts_;
    std::vector<DataBase*> datas_;
    engine::OrderedMap<std::string, bool> loadedFlag_;
    engine::Ref<UIUpdateResourceForm> updateResourceForm_;
    engine::Ref<UIAgreementForm> agreementForm_;
    float duration_ = 0;
    bool setComponent_ = false;
};

}  // namespace Varnok
