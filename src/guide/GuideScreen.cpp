/*
 * Converts between widgets, scene objects, world points and canvas points, so that the tutorial's
 * forms can point at things. TapArea finds the node whose collider ColliderCanvasRect then
 * measures, sending each corner from world to screen to canvas through WorldToCanvas. PlaceAt and
 * PivotPoint take a widget's world transform as canvas space, one writing a position and the other
 * reading it. Nothing is stored here: the mask request lives in DataGuide, and the camera and
 * stage are looked up on each call.
 */
#include "guide/GuideScreen.h"

#include <algorithm>

#include "config/GuideData.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/BoxCollider.h"
#include "engine/world/Camera.h"
#include "engine/world/Node.h"
#include "framework/DataComponent.h"
#include "framework/GameEntry.h"
#include "framework/forms/UIExtension.h"
#include "scene/LevelControl.h"
#include "screens/UIMainForm.h"

namespace Varnok::GuideScreen {

engine::ui::Canvas* RootCanvas(const engine::Node& widget) {
    engine::ui::Canvas* found = nullptr;
    // The walk goes on past the first match, so with nested canvases the outermost one wins; a
    // canvas on the widget itself counts too.
    for (const engine::Node* node = &widget; node; node = node->Parent())
        if (auto* canvas = node->Get<engine::ui::Canvas>()) found = canvas;
    return found;
}

void SettleLayout(const engine::Node& widget) {
    engine::ui::Canvas* canvas = RootCanvas(widget);
    if (canvas && canvas->LayoutDirty() && canvas->GetNode().ActiveInHierarchy())
        engine::ui::RebuildLayout(canvas->GetNode());
}

engine::Camera* Camera() {
    return LevelControl::Services().camera;
}

LevelControl* Level() {
    engine::FormManager* ui = GameEntry::UI();
    if (!ui) return nullptr;
    // The cast yields null for a missing form as well as for one of another class, so the next
    // line covers both.
    auto* main = dynamic_cast<UIMainForm*>(UIExtension::GetUIForm(*ui, EnumUIForm::UIMainForm));
    return main ? main->Level() : nullptr;
}

engine::Vec2 WorldToCanvas(const engine::Camera& camera, const engine::ui::Canvas& canvas, engine::Vec2 world) {
    return canvas.OutputToCanvas(camera.WorldToScreen(world));
}

std::optional<engine::Rect> ColliderCanvasRect(const engine::Node& sceneObject, const engine::Camera& camera,
                                               const engine::ui::Canvas& canvas) {
    const auto* collider = sceneObject.Get<engine::BoxCollider>();
    if (!collider) return std::nullopt;
    const engine::Affine& toWorld = sceneObject.WorldTransform();
    const engine::Vec2 half = collider->size / 2;
    float x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    bool first = true;
    // A rotated object can have its extremes at any corner, so all four are mapped: a 2 by 2 box
    // turned 45 degrees spans about 2.83 world units per axis, not 2.
    for (engine::Vec2 corner : {engine::Vec2{-half.x, -half.y}, engine::Vec2{half.x, -half.y},
                                engine::Vec2{half.x, half.y}, engine::Vec2{-half.x, half.y}}) {
        engine::Vec2 p = WorldToCanvas(camera, canvas, toWorld.Apply(corner + collider->offset));
        // The first corner seeds the bounds; comparing it with the initial zeros would stretch the
        // rectangle to the canvas origin.
        x0 = first ? p.x : std::min(x0, p.x);
        x1 = first ? p.x : std::max(x1, p.x);
        y0 = first ? p.y : std::min(y0, p.y);
        y1 = first ? p.y : std::max(y1, p.y);
        first = false;
    }
    return engine::Rect{x0, y0, x1 - x0, y1 - y0};
}

namespace {
engine::Node* FirstWithCollider(engine::Node& node) {
    if (node.Get<engine::BoxCollider>()) return &node;
    // Depth first: a collider deep under the first child wins over one on the second child itself.
    for (const auto& child : node.Children())
        if (engine::Node* found = FirstWithCollider(*child)) return found;
    return nullptr;
}
}  // namespace

engine::Node& TapArea(engine::Node& sceneObject) {
    engine::Node* found = FirstWithCollider(sceneObject);
    return found ? *found : sceneObject;
}

void PlaceAt(engine::Node& widget, engine::Vec2 canvasPoint) {
    auto* rt = widget.Get<engine::ui::RectTransform>();
    engine::Node* parent = widget.Parent();
    if (!rt || !parent) return;
    engine::Vec2 local = parent->WorldTransform().Inverse().Apply(canvasPoint);
    engine::Rect area;
    if (auto* parentRt = parent->Get<engine::ui::RectTransform>()) area = parentRt->LocalRect();
    const engine::Vec2 anchor = rt->AnchorMin();
    // The offset is counted from the anchor's place in the parent. With a parent area starting at
    // x -500 and 1000 wide, an anchor of 0.5 sits at 0, so local x 120 stays 120; an anchor of 0
    // sits at -500 and gives 620.
    rt->MoveTo({local.x - (area.x + anchor.x * area.w), local.y - (area.y + anchor.y * area.h)});
}

void Resize(engine::Node& widget, engine::Vec2 size) {
    auto* rt = widget.Get<engine::ui::RectTransform>();
    if (!rt) return;
    rt->FitAxis(0, size.x);
    rt->FitAxis(1, size.y);
}

engine::Vec2 PivotPoint(const engine::Node& widget) {
    return widget.WorldTransform().Apply({0, 0});
}

void RequestMask(bool shown) {
    DataComponent* data = GameEntry::Data();
    if (data && data->Has<DataGuide>()) data->Get<DataGuide>().showMask = shown;
}

bool MaskRequested() {
    DataComponent* data = GameEntry::Data();
    return data && data->Has<DataGuide>() && data->Get<DataGuide>().showMask;
}

}  // namespace Varnok::GuideScreen
