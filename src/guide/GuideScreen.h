#pragma once
// Where things are on the screen for the tutorial's forms: canvas points of widgets and of scene
// objects, placing a widget at a canvas point, and the running stage the forms look into.

#include <optional>

#include "engine/core/Math.h"

namespace engine {
class Camera;
class Node;
}  // namespace engine

namespace engine::ui {
class Canvas;
}

namespace Varnok {

class LevelControl;

namespace GuideScreen {

/// The root canvas above a widget, or null.
engine::ui::Canvas* RootCanvas(const engine::Node& widget);
/// Lays out the canvas above a widget now when it waits for its layout, so that rectangles read
/// right in the frame a form opens (drawing would lay it out only later).
void SettleLayout(const engine::Node& widget);
/// The stage's camera, or null outside a running stage.
engine::Camera* Camera();
/// The running stage, as the main screen holds it; null without one.
LevelControl* Level();

/// A world point as a canvas point of `canvas` (y up), through the camera.
engine::Vec2 WorldToCanvas(const engine::Camera& camera, const engine::ui::Canvas& canvas, engine::Vec2 world);
/// The canvas rectangle of a scene object's box collider; none without a collider.
std::optional<engine::Rect> ColliderCanvasRect(const engine::Node& sceneObject, const engine::Camera& camera,
                                               const engine::ui::Canvas& canvas);
/// The node that takes a scene object's taps: the object itself when it carries a box collider,
/// else the first node under it that does (a bubble's tap area may sit on a child drawn away from
/// the object's anchor), else the object itself.
engine::Node& TapArea(engine::Node& sceneObject);
/// Moves a widget anchored at one point so that its pivot lands on `canvasPoint` at once.
void PlaceAt(engine::Node& widget, engine::Vec2 canvasPoint);
/// Sets a widget's size at once.
void Resize(engine::Node& widget, engine::Vec2 size);
/// The canvas point of a widget's pivot.
engine::Vec2 PivotPoint(const engine::Node& widget);

/// Sets the tutorial's request for its input blocker; nothing without the tutorial's tables.
void RequestMask(bool shown);
bool MaskRequested();

}  // namespace GuideScreen
}  // namespace Varnok
