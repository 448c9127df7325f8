#pragma once
// The construction screen of the workshop (form 129): one widget per construction step, each in
// the view of its step's state.

#include <memory>
#include <string>
#include <vector>

#include "player/WorkshopStepState.h"
#include "screenkit/ScreenForm.h"
#include "workshop/WorkshopWidgets.h"

namespace Varnok {

struct WorkshopAddMaterialEventArgs;
struct WorkshopBuildingRefreshEventArgs;

/// One construction step: locked, waiting for wood, building, built or completed.
class UIBuildingStep : public WorkshopWidget {
public:
    using WorkshopWidget::WorkshopWidget;
    static constexpr float kDotSeconds = 0.5f;

    void SetData(int step);
    void RefreshUI();
    /// The once-a-second countdown and the building text's dots.
    void Update(float elapseSeconds);
    /// Stops the building text's dots.
    void StopSequence() { seq = -1; }

    int Step() const { return step; }
    WorkshopStepState State() const { return workshopBuildState; }

    void OnInstall();
    void OnComplete();
    void OnAdSkip();

    /// The text of the delivered wood against the need: orange while short, green once enough.
    static std::string InstallProgressText(int delivered, int needed);

private:
    void Init();
    void RefreshBuilding();
    void RefreshAdLook() const;
    void ShowDots();

    int step = 0;
    WorkshopStepState workshopBuildState = WorkshopStepState::Hide;
    float timer = 0;
    int seq = -1;  // the dots shown, 1 to 3; -1 while stopped
    float seqTimer = 0;
    std::string dotsBase_;
    bool isInited = false;
};

class UIWorkshopBuildingForm : public ScreenForm {
public:
    static constexpr float kFadeIn = 1.0f, kFadeOut = 0.5f;
    static constexpr const char* kBackgroundSkeleton = "workshop_build";

    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void ChangeAlpha(float alpha) override;
    void OnCloseClick();

    const std::vector<std::unique_ptr<UIBuildingStep>>& Steps() const { return steps_; }

private:
    void OnAddMaterial(engine::EventSender, WorkshopAddMaterialEventArgs&) { RefreshSteps(); }
    void OnBuildingRefresh(engine::EventSender, WorkshopBuildingRefreshEventArgs&) { RefreshSteps(); }
    void RefreshSteps();

    std::vector<std::unique_ptr<UIBuildingStep>> steps_;
    engine::SkeletonRenderer* bgSkeleton_ = nullptr;
};

}  // namespace Varnok
