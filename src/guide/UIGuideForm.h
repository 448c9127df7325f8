#pragma once
// The tutorial's pointer: a dim over the screen with a rounded hole over the step's target, a
// tapping finger and a bubble or a task row. A tap inside the hole reaches the target and
// completes the step; a step with a task row ends when the task is done.

#include <any>
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "screenkit/ScreenForm.h"

namespace engine {
class Node;
}
namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace Varnok {

class GuideData;
class GuideHollowOut;
struct GuideItemFinishEventArgs;

class UIGuideForm : public ScreenForm {
public:
    /// Seconds before the skip button shows on a step that may be skipped.
    static constexpr float kSkipDelay = 10;

    /// Whether a bubble text is meant to be hidden: empty, or the table's empty mark of six quotes.
    static bool IsBlankText(const std::string& text);

    GuideHollowOut* Mask() const { return Mask_; }
    /// The rectangle the hole and the finger follow.
    engine::Node* TargetRect() const { return targetRtf.Get(); }
    engine::Node* Finger() const { return finger.Get(); }
    bool SkipShown() const;
    /// The step it points for while it is open, else null.
    const GuideData* Step() const { return opened_ ? guideData_ : nullptr; }

    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

private:
    void ShowBubble();
    void PointAtTarget();
    /// Puts the spare rectangle over a scene object (its collider, or the step's size) or, without
    /// a target, at the middle of the screen.
    void PlaceDefaultRect();
    void PlaceFinger();
    void PlaceBubbleBeside(engine::Rect hole);
    void RememberHole();
    void HandlePointer();
    void OnGuideItemFinish(engine::EventSender, GuideItemFinishEventArgs&);
    void OnSkipClick();

    // From the layout.
    GuideHollowOut* Mask_ = nullptr;
    engine::Ref<engine::Node> defaultRect, finger, desGg, item_node, hole_frame;
    engine::Ref<engine::ui::Text> Des;
    engine::Ref<engine::ui::Button> skipBtn;
    float speed = 1;

    // The step, kept from the argument while the form is open.
    const GuideData* guideData_ = nullptr;
    engine::Ref<engine::Node> target_;
    bool hasTarget_ = false;
    std::function<void()> closeCallBack_, skipCallBack_;

    engine::Ref<engine::Node> targetRtf;
    bool opened_ = false;
    bool inert_ = false;
    bool touchDown = false;
    // The hole as the player last saw it, and as it was when the current press began.
    engine::Rect shownHole_{}, pressHole_{};
    bool isSkip = false;
    float skipBtnShowTime = 0;
};

}  // namespace Varnok
