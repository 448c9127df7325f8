#pragma once
// A value picked by dragging a handle along a track.

#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/world/Node.h"

namespace engine::ui {

/// A value between min and max. Dragging or tapping the track sets it; the fill node's anchors
/// and the handle node's anchors follow it. Setting it from code fires onValueChanged on change.
class Slider : public Selectable {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
    float minValue = 0, maxValue = 1;
    bool wholeNumbers = false;
    Direction direction = Direction::LeftToRight;
    Ref<Node> fill, handle;
    /// Name the fill and the handle among the descendants, found on waking.
    std::string fillName, handleName;
    Signal<float> onValueChanged;

    Slider() { pressedScale = 1; }  // the track does not shrink under the finger

    float Value() const { return value_; }
    /// The value as 0..1 of the range.
    float Normalized() const;
    void SetValue(float value, bool notify = true);
    void SetNormalized(float t, bool notify = true);

    void OnPointerDown(const PointerEvent& e) override;
    bool HandlesDrag() const override { return true; }
    void OnDrag(const PointerEvent& e) override;
    std::unique_ptr<Component> Clone() const override;

protected:
    void Awake() override;
    void Start() override { Show(); }

private:
    void FromPointer(Vec2 canvasPoint);
    void Show();
    float value_ = 0;
};

}  // namespace engine::ui
