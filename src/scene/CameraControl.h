#pragma once
// Dragging, coasting and zooming the stage's camera inside the stage's bounds.

#include "engine/core/Math.h"
#include "engine/world/Component.h"

namespace engine {
class Camera;
class TweenManager;
}  // namespace engine

namespace Varnok {

class ScenePointer;

/// Pans the stage camera by dragging one finger or the mouse, lets the pan coast on after the
/// release, zooms with the wheel (a notch changes the half-height by 1) or a two-finger pinch,
/// and keeps the visible rectangle inside the stage's bounds. A press that began over the
/// interface neither pans nor zooms until it is released; nothing reacts while a tutorial step
/// runs, but a coasting camera coasts on.
class CameraControl : public engine::Component {
public:
    static constexpr float kDragStep = 0.1f;      // world units a held pointer must move to pan
    static constexpr float kReleaseStep = 0.05f;  // ... and a release's last move to start coasting
    static constexpr float kCoastStop = 0.001f;   // squared offset at which coasting stops
    static constexpr float kWheelFactor = -10;    // half-height change per unit of wheel axis
    static constexpr float kPinchFactor = 3;

    engine::Vec3 lastPos;
    engine::Vec3 movePoint;
    engine::Camera* camera = nullptr;  // the game's, outliving the scene
    float Speed = 30;
    /// The stage's bounds and zoom limits, set by the stage scene (defaults fit every stage).
    engine::Vec3 minPosition{-75, 5, -20};
    engine::Vec3 maxPositon{65, 78, -20};
    float MinHalfSize = 6;
    float maxHalfSize = 20;
    bool isToched = false;
    float pointLength = 0;
    bool TouchUI = false;

    /// Where the control reads the pointer; the game's when unset.
    ScenePointer* pointer = nullptr;
    /// For Move2MinHalfSize; the tween runs only when set.
    engine::TweenManager* tweens = nullptr;

    /// Keeps `position` such that the view stays inside the bounds; the lower bound wins when
    /// the bounds are narrower than the view.
    void ClampPosition(engine::Vec3& position) const;
    void ClampPosition(engine::Vec2& position) const;
    /// Zooms by `incr` within the limits (the upper limit tested first) and clamps the camera.
    void AddHalfSize(float incr);
    /// Ends any coasting.
    void StopMove() { movePoint = {}; }
    void Move2MinHalfSize(float during);
    /// Stops the running moves and coasting, then glides the camera to `target` at its depth over
    /// `seconds`; without a tween service it jumps there.
    void GlideTo(engine::Vec2 target, float seconds);

    /// The per-frame handling and the coasting step, callable without a node for tests.
    void Tick();
    void CoastStep(float stepTime);

protected:
    void Start() override;
    void Update(float) override { Tick(); }
    void FixedUpdate(float dt) override { CoastStep(dt); }

private:
    ScenePointer* Pointer() const;
    engine::Vec3 WorldUnderPointer() const;
    void MoveCameraTo(engine::Vec3 position);
};

}  // namespace Varnok
