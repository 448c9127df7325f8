#pragma once
// The construction bubble over the workshop site: the wood delivered against the wood a step needs,
// the building progress, or "completed"; a tap carries the construction forward.

#include <any>

#include "engine/services/Events.h"
#include "player/WorkshopStepState.h"
#include "scene/EntityLogic.h"
#include "scene/SceneTapTargets.h"

namespace engine {
class Animator;
class Node;
class SpriteRenderer;
class WorldText;
}  // namespace engine

namespace Varnok {

class EntityDataBubbleTip;
struct LanguageChangeEventArgs;
struct WorkshopAddMaterialEventArgs;
struct WorkshopBuildingRefreshEventArgs;

/// The workshop's construction bubble (entity kind 122).
class EntityBubbleTip : public EntityLogicEx, public IPause {
public:
    static constexpr float kSliderWidth = 2.38f;  // world units at full progress
    static constexpr int kBuildEndGuideGroup = 204;

    engine::Node* root = nullptr;
    engine::Animator* animator = nullptr;
    engine::Node* installObj = nullptr;
    engine::Node* buildingObj = nullptr;
    engine::Node* completeObj = nullptr;
    engine::WorldText* title = nullptr;
    engine::WorldText* materialInfo = nullptr;
    engine::WorldText* buildingPercent = nullptr;
    engine::WorldText* buildTitle = nullptr;
    engine::WorldText* completeTitle = nullptr;
    engine::SpriteRenderer* slider = nullptr;
    int step = 0;
    WorkshopStepState stepState = WorkshopStepState::Hide;
    float timer = 0;

    void OnInit(const std::any& userData) override;
    void OnShow(const std::any& userData) override;
    void OnHide(bool isShutdown, const std::any& userData) override;

    void Refresh();
    void RefreshLanguage();
    /// The progress of the step being built: the slider, the percentage, and a refresh once it is over.
    void RefreshProgress();
    /// What a tap does in the current state.
    void OnTap();
    /// "<color=#ff7200>3</color>/20": the delivered wood in orange while short, green once complete.
    static std::string MaterialText(int delivered, int needed);

    void OnAddMaterial(engine::EventSender, WorkshopAddMaterialEventArgs& e);
    void OnBuildingRefresh(engine::EventSender, WorkshopBuildingRefreshEventArgs& e);
    void OnLanguageChange(engine::EventSender, LanguageChangeEventArgs& e);

    void Pause() override {}
    void Resume() override {}
    void SpeedUp() override {}

protected:
    void OnLevelUpdate(float elapseSeconds, float realElapseSeconds) override;

private:
    bool shown_ = false;
};

/// The bubble's tap target: presses count only while the bubble shows.
class WorkshopBubbleTap : public SceneTapTarget {
public:
    EntityBubbleTip* bubble = nullptr;

protected:
    bool HeedsGuide() const override { return false; }
    void OnPressed() override;
    void Action() override;
};

}  // namespace Varnok
