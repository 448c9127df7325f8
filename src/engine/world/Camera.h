#pragma once
// The orthographic view of the world onto the output.

#include "engine/core/Math.h"
#include "engine/world/Canvas.h"

namespace engine {

/// Looks at the world from `position` (world units, the centre of the output). Its half-height
/// is how many world units fit between the canvas's centre and its top edge, so the default
/// 7.8 shows the world at 100 canvas pixels a unit; a smaller half-height zooms in.
class Camera {
public:
    static constexpr float kDefaultHalfHeight = Canvas::kHeight / 2 / Canvas::kPixelsPerUnit;

    Vec2 position;

    void SetOutputSize(Vec2 pixels) { output_ = pixels; }
    Vec2 OutputSize() const { return output_; }

    float HalfHeight() const { return halfHeight_; }
    /// Sets the zoom, kept within the limits.
    void SetHalfHeight(float halfHeight);
    void SetZoomLimits(float minHalfHeight, float maxHalfHeight);
    float MinHalfHeight() const { return minHalfHeight_; }
    float MaxHalfHeight() const { return maxHalfHeight_; }
    /// Zooms by `factor` (above 1 zooms in) keeping the world point under `screen` in place.
    void ZoomAt(float factor, Vec2 screen);

    /// Output pixels per world unit.
    float PixelsPerUnit() const;
    /// World (y up) to output pixels (y down) and back.
    Vec2 WorldToScreen(Vec2 world) const;
    Vec2 ScreenToWorld(Vec2 screen) const;
    Affine WorldToScreenTransform() const;
    /// The part of the world the output shows, in world units.
    Rect View() const;

private:
    Vec2 output_{Canvas::kWidth, Canvas::kHeight};
    float halfHeight_ = kDefaultHalfHeight;
    float minHalfHeight_ = 0.5f, maxHalfHeight_ = 100;
};

}  // namespace engine
