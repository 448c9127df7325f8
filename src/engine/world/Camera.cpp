/*
 * Converts between world units, y up, and output pixels, y down. Each conversion takes its scale
 * from PixelsPerUnit, computed anew from the output size and half-height, so a change to either
 * counts from the next call.
 */
#include "engine/world/Camera.h"

#include <algorithm>

namespace engine {

void Camera::SetHalfHeight(float halfHeight) {
    halfHeight_ = std::clamp(halfHeight, minHalfHeight_, maxHalfHeight_);
}

void Camera::SetZoomLimits(float minHalfHeight, float maxHalfHeight) {
    // Ordering the pair keeps std::clamp's rule that the low bound is not above the high one.
    minHalfHeight_ = std::min(minHalfHeight, maxHalfHeight);
    maxHalfHeight_ = std::max(minHalfHeight, maxHalfHeight);
    SetHalfHeight(halfHeight_);
}

void Camera::ZoomAt(float factor, Vec2 screen) {
    if (factor <= 0) return;
    Vec2 before = ScreenToWorld(screen);
    SetHalfHeight(halfHeight_ / factor);
    Vec2 after = ScreenToWorld(screen);
    // At 100 pixels a unit, a point 200 pixels right of centre lies 2 units off; after factor 2 it
    // lies 1 off, so the camera moves 1 right.
    position += before - after;
}

float Camera::PixelsPerUnit() const {
    return Canvas::Scale(output_) * Canvas::kHeight / (2 * halfHeight_);
}

Vec2 Camera::WorldToScreen(Vec2 world) const {
    float ppu = PixelsPerUnit();
    return {output_.x / 2 + (world.x - position.x) * ppu, output_.y / 2 - (world.y - position.y) * ppu};
}

Vec2 Camera::ScreenToWorld(Vec2 screen) const {
    float ppu = PixelsPerUnit();
    return {position.x + (screen.x - output_.x / 2) / ppu, position.y - (screen.y - output_.y / 2) / ppu};
}

Affine Camera::WorldToScreenTransform() const {
    float ppu = PixelsPerUnit();
    return {ppu, 0, 0, -ppu, output_.x / 2 - position.x * ppu, output_.y / 2 + position.y * ppu};
}

Rect Camera::View() const {
    float ppu = PixelsPerUnit();
    float halfW = output_.x / 2 / ppu, halfH = output_.y / 2 / ppu;
    return {position.x - halfW, position.y - halfH, 2 * halfW, 2 * halfH};
}

}  // namespace engine
