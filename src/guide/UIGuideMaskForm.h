#pragma once
// The tutorial's input blocker: a clear cover over the whole screen while the tutorial asks for
// it between steps, never for more than five seconds at a time.

#include <any>

#include "engine/core/Ref.h"
#include "screenkit/ScreenForm.h"

namespace engine::ui {
class Image;
}

namespace Varnok {

class UIGuideMaskForm : public ScreenForm {
public:
    static constexpr float kLongest = 5;

    bool Blocking() const;
    float DownTime() const { return downTime; }

    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

private:
    engine::Ref<engine::ui::Image> mask_img;
    float downTime = kLongest;
};

}  // namespace Varnok
