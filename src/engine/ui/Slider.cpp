/*
 * Turns pointer positions into a value and the value into anchors. A press or drag becomes a 0..1
 * share of the track, then a value that is clamped, optionally rounded and compared with the old
 * one. Only a real change moves the fill and handle and reaches the listeners.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine::ui {

float Slider::Normalized() const {
    // An empty or reversed range reads as 0, which also avoids dividing by zero.
    return maxValue > minValue ? (value_ - minValue) / (maxValue - minValue) : 0;
}

void Slider::SetValue(float value, bool notify) {
    // The limits are sorted first because std::clamp requires low <= high, and minValue may exceed
    // maxValue.
    value = std::clamp(value, std::min(minValue, maxValue), std::max(minValue, maxValue));
    if (wholeNumbers) value = std::round(value);
    // With whole numbers on a 0..10 range, dragging from 0.26 to 0.29 gives 3 both times, so
    // listeners hear it once.
    if (value == value_) return;
    value_ = value;
    Show();
    if (notify) onValueChanged(value_);
}

void Slider::SetNormalized(float t, bool notify) {
    SetValue(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f), notify);
}

void Slider::Awake() {
    if (!fill && !fillName.empty()) fill = GetNode().FindDeep(fillName);
    if (!handle && !handleName.empty()) handle = GetNode().FindDeep(handleName);
}

void Slider::Show() {
    float t = Normalized();
    bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    int axis = vertical ? 1 : 0;
    if (Node* f = fill.Get()) {
        RectTransform& rt = Rt(*f);
        Vec2 min = rt.AnchorMin(), max = rt.AnchorMax();
        // Reversed, the fill grows from the far end: at t = 0.25 it spans 0.75 to 1 and the handle
        // sits at 0.75.
        SetAxis(min, axis, reverse ? 1 - t : 0);
        SetAxis(max, axis, reverse ? 1 : t);
        rt.SetAnchors(min, max);
    }
    if (Node* h = handle.Get()) {
        RectTransform& rt = Rt(*h);
        Vec2 min = rt.AnchorMin(), max = rt.AnchorMax();
        SetAxis(min, axis, reverse ? 1 - t : t);
        SetAxis(max, axis, reverse ? 1 - t : t);
        rt.SetAnchors(min, max);
    }
}

void Slider::FromPointer(Vec2 point) {
    if (!InteractableInHierarchy()) return;
    auto* rt = GetNode().Get<RectTransform>();
    if (!rt) return;
    Rect r = rt->CanvasRect();
    bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    // A drag may leave the track and give a share outside 0..1; SetNormalized clamps it.
    float t = vertical ? (r.h > 0 ? (point.y - r.y) / r.h : 0) : (r.w > 0 ? (point.x - r.x) / r.w : 0);
    if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) t = 1 - t;
    SetNormalized(t);
}

void Slider::OnPointerDown(const PointerEvent& e) {
    Selectable::OnPointerDown(e);
    FromPointer(e.position);
}

void Slider::OnDrag(const PointerEvent& e) {
    FromPointer(e.position);
}

std::unique_ptr<Component> Slider::Clone() const {
    auto copy = std::make_unique<Slider>();
    copy->interactable = interactable;
    copy->minValue = minValue;
    copy->maxValue = maxValue;
    copy->wholeNumbers = wholeNumbers;
    copy->direction = direction;
    copy->value_ = value_;
    copy->fillName = fillName;
    copy->handleName = handleName;
    return copy;
}

}  // namespace engine::ui
