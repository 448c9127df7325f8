/*
 * Dims a whole panel except for a hole over a target: a widget for GuideHollowOut, a scene
 * object's collider for HollowOutRoom. Setting the target, or each Update with realtimeRefresh on,
 * runs CalcBounds, which brings panel and target into the panel's local space and rebuilds the
 * mesh. Draw paints quads from the same stored corners, not the mesh's triangles, so a change of
 * shape has to be made in both DrawFrame and HollowOutMesh::Build. With realtimeRefresh off, the
 * hole does not follow a target that moves.
 */
#include "guide/GuideHollowOut.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "engine/ui/RectTransform.h"
#include "engine/world/Node.h"
#include "guide/GuideScreen.h"

namespace Varnok {

namespace {

using engine::Vec2;

/// A canvas rectangle in the local space of `node`, as two corners.
void ToLocal(const engine::Node& node, engine::Rect canvas, Vec2& lb, Vec2& rt) {
    const engine::Affine inverse = node.WorldTransform().Inverse();
    Vec2 a = inverse.Apply({canvas.x, canvas.y}), b = inverse.Apply({canvas.Right(), canvas.Top()});
    // Sorted again because a node mirrored on an axis swaps the two corners there.
    lb = {std::min(a.x, b.x), std::min(a.y, b.y)};
    rt = {std::max(a.x, b.x), std::max(a.y, b.y)};
}

void OuterCorners(const engine::Node& node, Vec2& lb, Vec2& rt) {
    auto* own = node.Get<engine::ui::RectTransform>();
    engine::Rect local = own ? own->LocalRect() : engine::Rect{};
    lb = {local.x, local.y};
    rt = {local.Right(), local.Top()};
}

/// Axis-aligned quads draw alike on every renderer, so the dim is drawn as bands round the hole
/// and thin strips that fill the hole's corners up to their arcs.
void DrawFrame(Vec2 outerLb, Vec2 outerRt, Vec2 innerLb, Vec2 innerRt, bool hole, float r, int slices,
               const std::function<void(engine::Rect)>& quad) {
    if (!hole) {
        quad({outerLb.x, outerLb.y, outerRt.x - outerLb.x, outerRt.y - outerLb.y});
        return;
    }
    // Keeps band sizes from going negative when the hole sticks out of the panel: with a panel
    // from 0 to 100 and a hole from 80 to 120, x1 is 100 and the right band has width 0.
    const float x0 = std::max(innerLb.x, outerLb.x), x1 = std::min(innerRt.x, outerRt.x);
    const float y0 = std::max(innerLb.y, outerLb.y), y1 = std::min(innerRt.y, outerRt.y);
    quad({outerLb.x, outerLb.y, outerRt.x - outerLb.x, y0 - outerLb.y});  // below
    quad({outerLb.x, y1, outerRt.x - outerLb.x, outerRt.y - y1});         // above
    quad({outerLb.x, y0, x0 - outerLb.x, y1 - y0});                       // left
    quad({x1, y0, outerRt.x - x1, y1 - y0});                              // right
    if (r <= 0 || slices <= 0) return;
    // With r 40 and slices 2 there are 4 strips of height 10. The outermost has dy 35 and inset 40
    // - sqrt(375), about 20.6; the last has dy 5 and inset about 0.3, so the strips thin out
    // towards the hole's straight side.
    const int strips = std::max(4, slices * 2);
    const float h = r / float(strips);
    for (int j = 0; j < strips; ++j) {
        // The arc's inset at the middle of the strip, measured from the hole's side.
        const float dy = r - (float(j) + 0.5f) * h;
        const float inset = r - std::sqrt(std::max(r * r - dy * dy, 0.0f));
        // Counts up from the bottom edge and down from the top, so one inset serves all four
        // corners.
        const float low = y0 + float(j) * h, high = y1 - float(j + 1) * h;
        quad({x0, low, inset, h});
        quad({x1 - inset, low, inset, h});
        quad({x0, high, inset, h});
        quad({x1 - inset, high, inset, h});
    }
}

}  // namespace

// The radius works as a divisor of the width: for a width of 200, 4 gives corners of 50, while 1
// is capped at half the width, 100. Above 2, a larger value gives smaller corners.
float HollowOutMesh::CornerRadius(float width, float radius) {
    radius = std::max(radius, 0.0f);
    // A divisor of 0 gives no limit of its own, so the radius is half the width.
    float r = radius > 0 ? std::min(width / 2, width / radius) : width / 2;
    return std::max(r, 0.0f);
}

void HollowOutMesh::Build(Vec2 outerLb, Vec2 outerRt, Vec2 innerLb, Vec2 innerRt, bool showHole, float cornerRadius,
                          int triangleNum) {
    // The triangles below rely on this order: 0 to 3 are the panel's corners from lower left by
    // way of upper left, 4 to 7 the hole's in the same order.
    points = {outerLb, {outerLb.x, outerRt.y}, outerRt, {outerRt.x, outerLb.y},
              innerLb, {innerLb.x, innerRt.y}, innerRt, {innerRt.x, innerLb.y}};
    if (!showHole) {
        triangles = {0, 1, 2, 2, 3, 0};
        return;
    }
    triangles = {0, 1, 4, 1, 4, 5, 1, 5, 2, 2, 5, 6, 2, 6, 3, 6, 3, 7, 4, 7, 3, 0, 4, 3};
    if (triangleNum <= 0 || cornerRadius <= 0) return;
    const float r = cornerRadius;
    constexpr float kPi = std::numbers::pi_v<float>;
    struct Corner {
        Vec2 hub, centre;
        float start;
    };
    const Corner corners[] = {
        {innerLb, {innerLb.x + r, innerLb.y + r}, kPi},
        {{innerLb.x, innerRt.y}, {innerLb.x + r, innerRt.y - r}, kPi / 2},
        {innerRt, {innerRt.x - r, innerRt.y - r}, 0},
        {{innerRt.x, innerLb.y}, {innerRt.x - r, innerLb.y + r}, 3 * kPi / 2},
    };
    // Each fan fills the area between the hole's sharp corner, its hub, and a quarter circle. A
    // triangleNum of 3 steps by 30 degrees and adds 5 points, the hub and 4 on the arc, and 3
    // triangles.
    for (const Corner& c : corners) {
        const auto hub = std::uint32_t(points.size());
        points.push_back(c.hub);
        points.push_back({c.centre.x + r * std::cos(c.start), c.centre.y + r * std::sin(c.start)});
        for (int i = 1; i <= triangleNum; ++i) {
            const float a = c.start + float(i) * (kPi / 2) / float(triangleNum);
            const auto previous = std::uint32_t(points.size() - 1);
            points.push_back({c.centre.x + r * std::cos(a), c.centre.y + r * std::sin(a)});
            triangles.insert(triangles.end(), {hub, previous, previous + 1});
        }
    }
}

GuideHollowOut::GuideHollowOut() {
    hitFilter = [this](Vec2 normalised) {
        auto* own = GetNode().Get<engine::ui::RectTransform>();
        if (!own) return true;
        const engine::Rect local = own->LocalRect();
        // The point comes as fractions of the panel: with local.x -100 and a width of 200, 0.75
        // becomes local 50 before the transform.
        return Filter(
            GetNode().WorldTransform().Apply({local.x + normalised.x * local.w, local.y + normalised.y * local.h}));
    };
}

void GuideHollowOut::SetInnerRect(engine::Node* inner) {
    inner_trans = inner;
    CalcBounds();
}

void GuideHollowOut::CalcBounds() {
    OuterCorners(GetNode(), outer_lb, outer_rt);
    engine::Node* inner = inner_trans.Get();
    auto* innerRt = inner ? inner->Get<engine::ui::RectTransform>() : nullptr;
    if (innerRt) {
        Vec2 lb, rt;
        ToLocal(GetNode(), innerRt->CanvasRect(), lb, rt);
        inner_rt = {rt.x + kGrowX, rt.y + kGrowY};
        inner_lb = {lb.x - kGrowX, lb.y - kGrowY};
    }
    Rebuild();
}

bool GuideHollowOut::Filter(Vec2 canvasPoint) {
    engine::Node* inner = inner_trans.Get();
    auto* innerRt = inner ? inner->Get<engine::ui::RectTransform>() : nullptr;
    // False only inside the target's own rectangle with alwaysFilter off. The margin CalcBounds
    // adds to the hole is not counted here, and IsFilter keeps the last answer.
    IsFilter = alwaysFilter || !innerRt || !innerRt->CanvasRect().Contains(canvasPoint);
    return IsFilter;
}

void GuideHollowOut::Update(float) {
    if (realtimeRefresh) CalcBounds();
}

void GuideHollowOut::Rebuild() {
    const bool hole = ShowHollowOut && inner_trans.Get();
    const float width = std::abs(inner_lb.x - inner_rt.x);
    mesh_.Build(outer_lb, outer_rt, inner_lb, inner_rt, hole, HollowOutMesh::CornerRadius(width, Radius),
                std::max(TriangleNum, 1));
}

void GuideHollowOut::Draw(const engine::ui::UiDrawContext& context) const {
    const bool hole = ShowHollowOut && inner_trans.Get();
    const float r = HollowOutMesh::CornerRadius(std::abs(inner_lb.x - inner_rt.x), Radius);
    DrawFrame(outer_lb, outer_rt, inner_lb, inner_rt, hole, r, std::max(TriangleNum, 1), [&](engine::Rect part) {
        AddQuad(context, part, {0, 0}, {1, 1}, 0, color);
    });
}

std::unique_ptr<engine::Component> GuideHollowOut::Clone() const {
    // The copy makes its own hitFilter, since the original's has captured the original's this. The
    // target is not carried over, so the copy has no hole until SetInnerRect is called.
    auto copy = std::make_unique<GuideHollowOut>();
    copy->color = color;
    copy->raycastTarget = raycastTarget;
    copy->ShowHollowOut = ShowHollowOut;
    copy->Radius = Radius;
    copy->TriangleNum = TriangleNum;
    copy->realtimeRefresh = realtimeRefresh;
    copy->alwaysFilter = alwaysFilter;
    return copy;
}

HollowOutRoom::HollowOutRoom() {
    hitFilter = [](Vec2) { return true; };
}

void HollowOutRoom::SetInnerRect(engine::Node* sceneObject) {
    inner_trans = sceneObject;
    CalcBounds();
}

void HollowOutRoom::CalcBounds() {
    OuterCorners(GetNode(), outer_lb, outer_rt);
    engine::Node* inner = inner_trans.Get();
    engine::Camera* view = camera ? camera : GuideScreen::Camera();
    engine::ui::Canvas* canvas = GuideScreen::RootCanvas(GetNode());
    std::optional<engine::Rect> box;
    // A missing object, camera, canvas or collider rectangle leaves box empty, and the dim is then
    // built without a hole.
    if (inner && view && canvas) box = GuideScreen::ColliderCanvasRect(*inner, *view, *canvas);
    if (box) ToLocal(GetNode(), *box, inner_lb, inner_rt);
    mesh_.Build(outer_lb, outer_rt, inner_lb, inner_rt, box.has_value(), 0, 0);
}

void HollowOutRoom::Update(float) {
    if (realtimeRefresh) CalcBounds();
}

void HollowOutRoom::Draw(const engine::ui::UiDrawContext& context) const {
    // A plain panel has 6 indices and a square frame 24, so the mesh itself tells whether the last
    // CalcBounds found a hole.
    DrawFrame(outer_lb, outer_rt, inner_lb, inner_rt, mesh_.triangles.size() > 6, 0, 0, [&](engine::Rect part) {
        AddQuad(context, part, {0, 0}, {1, 1}, 0, color);
    });
}

std::unique_ptr<engine::Component> HollowOutRoom::Clone() const {
    auto copy = std::make_unique<HollowOutRoom>();
    copy->color = color;
    copy->raycastTarget = raycastTarget;
    copy->realtimeRefresh = realtimeRefresh;
    copy->camera = camera;
    return copy;
}

}  // namespace Varnok
