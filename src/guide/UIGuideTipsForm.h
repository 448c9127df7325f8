#pragma once
// A tutorial tip over a moving level object: the camera follows the object, the level runs
// faster, and the tip closes by itself once the step's goal is reached in the level (or after a
// few seconds for a step without a goal), which completes the step. Taps go through it.

#include <any>
#include <functional>

#include "engine/core/Ref.h"
#include "screenkit/ScreenForm.h"

namespace engine::ui {
class Text;
}

namespace Varnok {

class GuideData;

class UIGuideTipsForm : public ScreenForm {
public:
    /// Seconds of level time a tip without a goal stays.
    static constexpr float kDuration = 5;
    /// Seconds of frame time after which a tip with a goal closes even if the goal never comes.
    static constexpr float kGoalTimeLimit = 60;

    /// Whether the step's function number has a goal in the level.
    static bool HasGoal(int funcId);
    /// Whether that goal holds now.
    static bool GoalReached(int funcId);
    /// The step it shows while it is open, else null.
    const GuideData* Step() const { return opened_ ? guideData_ : nullptr; }

    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

private:
    void PlaceBubble();
    void FollowTarget();
    void Finish();

    engine::Ref<engine::Node> tips_bg, item_node;
    engine::Ref<engine::ui::Text> tips_text;

    const GuideData* guideData_ = nullptr;
    engine::Ref<engine::Node> target_;
    std::function<void()> closeCallBack_, checkAction_;
    float durationTime = kDuration;
    float goalSeconds_ = 0;
    bool opened_ = false;
    bool inert_ = false;
};

}  // namespace Varnok
