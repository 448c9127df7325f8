/*
 * Turns pointer input into camera motion inside the stage's bounds. Tick pans, zooms or leaves a
 * release's last move in movePoint, and CoastStep spends that offset on the fixed step until it
 * has shrunk away. These paths move the camera through MoveCameraTo, which clamps first, while
 * GlideTo writes its target as given. While the pointer is held, isToched makes CoastStep clear
 * movePoint, so coasting does not fight the drag.
 */
#include "scene/CameraControl.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Tween.h"
#include "engine/world/Camera.h"
#include "engine/world/Node.h"
#include "scene/ScenePointer.h"

namespace Varnok {
namespace {

float Distance(engine::Vec3 a, engine::Vec3 b) {
    float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// The lower bound is tested first, so it wins when the range is empty.
float ClampLowFirst(float v, float low, float high) {
    if (v < low) return low;
    if (v > high) return high;
    return v;
}

}  // namespace

ScenePointer* CameraControl::Pointer() const {
    return pointer ? pointer : ScenePointer::Current();
}

void CameraControl::Start() {
    TouchUI = false;
    movePoint = {};
    // The listener follows the camera at depth 0 (the game hands the sound service the camera's position
    // every frame), so scene sounds pan and fade around the view.
    engine::Node& listener = GetNode().AddChild("AudioListener");
    if (camera) listener.SetWorldPosition(engine::Vec3{camera->position.x, camera->position.y, 0});
}

void CameraControl::ClampPosition(engine::Vec3& position) const {
    if (!camera) return;
    engine::Rect view = camera->View();
    float h = view.h / 2, w = view.w / 2;
    // The position is the view's centre, so half the view comes off each side: bounds of -75 to 65
    // and a view 20 wide keep x within -65 to 55.
    position.x = ClampLowFirst(position.x, minPosition.x + w, maxPositon.x - w);
    position.y = ClampLowFirst(position.y, minPosition.y + h, maxPositon.y - h);
}

void CameraControl::GlideTo(engine::Vec2 target, float seconds) {
    if (!camera) return;
    StopMove();
    engine::Camera* view = camera;
    if (!tweens) {
        view->position = target;
        return;
    }
    // Both tweens here carry this control as owner, so a zoom begun by Move2MinHalfSize ends too.
    tweens->Kill(*this);
    tweens->To<engine::Vec2>([view] { return view->position; }, [view](engine::Vec2 p) { view->position = p; }, target,
                             seconds, this);
}

void CameraControl::ClampPosition(engine::Vec2& position) const {
    engine::Vec3 p{position.x, position.y, 0};
    ClampPosition(p);
    position = p.xy();
}

// Needs a camera; the callers test for one first.
void CameraControl::MoveCameraTo(engine::Vec3 position) {
    ClampPosition(position);
    camera->position = position.xy();
}

void CameraControl::AddHalfSize(float incr) {
    if (!camera) return;
    float size = camera->HalfHeight() + incr;
    if (size > maxHalfSize) size = maxHalfSize;
    if (size < MinHalfSize) size = MinHalfSize;
    // The camera's own limits must not stop the stage's.
    camera->SetZoomLimits(std::min(camera->MinHalfHeight(), size), std::max(camera->MaxHalfHeight(), size));
    camera->SetHalfHeight(size);
    // A larger view reaches further out, so even an unchanged position has to be clamped again.
    MoveCameraTo({camera->position.x, camera->position.y, 0});
}

void CameraControl::Move2MinHalfSize(float during) {
    if (!camera || !tweens) return;
    float from = camera->HalfHeight();
    // Passing the difference to AddHalfSize gives each step the usual limits and clamping: at 12,
    // a tween value of 11.5 becomes -0.5.
    tweens->To<float>([from]() { return from; }, [this](float size) { AddHalfSize(size - camera->HalfHeight()); },
                      MinHalfSize, during, this);
}

engine::Vec3 CameraControl::WorldUnderPointer() const {
    engine::Vec2 world = camera->ScreenToWorld(Pointer()->Position());
    return {world.x, world.y, 0};
}

void CameraControl::Tick() {
    ScenePointer* input = Pointer();
    if (!camera || !input || SceneGuide::IsGuiding()) return;
    // The latch lasts until the release, so a finger sliding off the interface does not start a
    // pan halfway.
    if (input->PressBeganOverUi()) TouchUI = true;
    if (TouchUI) {
        if (input->ButtonUp()) {
            TouchUI = false;
            isToched = false;
            pointLength = 0;
        }
        return;
    }
    if (input->TouchCount() < 2) {
        if (input->ButtonDown()) {
            movePoint = {};
            lastPos = WorldUnderPointer();
        } else if (input->Button()) {
            engine::Vec3 p = WorldUnderPointer();
            if (Distance(lastPos, p) > kDragStep) {
                movePoint = lastPos - p;
                engine::Vec3 at{camera->position.x, camera->position.y, 0};
                MoveCameraTo(at + movePoint);
                // The camera has moved, so the same screen point covers another world point;
                // keeping p would read the camera's own motion as a drag.
                lastPos = WorldUnderPointer();
            }
            isToched = true;
        } else if (input->ButtonUp()) {
            isToched = false;
            engine::Vec3 p = WorldUnderPointer();
            if (Distance(lastPos, p) > kReleaseStep) {
                movePoint = lastPos - p;
                lastPos = p;
            }
        } else if (input->WheelAxis() != 0) {
            AddHalfSize(input->WheelAxis() * kWheelFactor);
        }
        return;
    }
    using Phase = ScenePointer::TouchPhase;
    const ScenePointer::Touch& a = input->GetTouch(0);
    const ScenePointer::Touch& b = input->GetTouch(1);
    if (a.phase == Phase::Moved || b.phase == Phase::Moved) {
        // Only the vertical spread counts: fingers moving apart vertically zoom in.
        float d = std::abs(a.position.y - b.position.y);
        // Zero means no earlier spread, so the first moved frame only records one. At half-height
        // 12 and output height 1080, a spread growing from 200 to 260 gives -60 * 12 / 1080 * 3 =
        // -2.
        if (pointLength > 0)
            AddHalfSize((pointLength - d) * camera->HalfHeight() / camera->OutputSize().y * kPinchFactor);
        pointLength = d;
    }
    if (a.phase == Phase::Ended || b.phase == Phase::Ended) pointLength = 0;
}

void CameraControl::CoastStep(float stepTime) {
    if (!camera) return;
    if (isToched) {
        movePoint = {};
        return;
    }
    float squared = movePoint.x * movePoint.x + movePoint.y * movePoint.y + movePoint.z * movePoint.z;
    if (squared <= kCoastStop) return;
    // At Speed 30 a step of 0.02 s moves 0.6 of the offset, which then shrinks to 0.98 of itself;
    // the clamp keeps a long step from overshooting the offset.
    float t = std::clamp(stepTime * Speed, 0.0f, 1.0f);
    engine::Vec3 at{camera->position.x, camera->position.y, 0};
    MoveCameraTo(at + movePoint * t);
    movePoint = movePoint * (1 - stepTime);
}

}  // namespace Varnok
