#pragma once
// A tutorial hint: a dim with a hole and a frame over a widget, and a bubble; any tap closes it.

#include <any>
#include <functional>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "screenkit/ScreenForm.h"

namespace engine::ui {
class Text;
}

namespace Varnok {

class GuideHollowOut;
class HollowOutRoom;

class UIGuideHintForm : public ScreenForm {
public:
    GuideHollowOut* Mask() const { return Mask_; }
    /// The dim used instead when the hint frames a scene object: square, over its box collider.
    HollowOutRoom* Room() const { return Room_; }
    engine::Node* Hint() const { return Hint_.Get(); }

    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

private:
    void FrameTarget(engine::Node* target);

    GuideHollowOut* Mask_ = nullptr;
    HollowOutRoom* Room_ = nullptr;
    engine::Ref<engine::Node> Hint_, desGg;
    engine::Ref<engine::ui::Text> Des;
    engine::Vec2 desDefaultPosition;
    std::function<void()> closeCallBack_;
    bool inert_ = false;
};

}  // namespace Varnok
