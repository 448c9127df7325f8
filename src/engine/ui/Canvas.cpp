/*
 * Fits a widget tree to the output and answers questions that depend on the canvases above a node.
 * The root takes the output size, scale and safe area, keeps them in canvas units with y up, and
 * marks the layout for a rebuild when they change. Drawing order, theme and safe-area anchors are
 * found by walking up the parents.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"
#include "engine/world/Node.h"

namespace engine::ui {

bool Canvas::IsRoot() const {
    Node* parent = GetNode().Parent();
    return !parent || !parent->GetInParent<Canvas>();
}

void Canvas::SetOutput(Vec2 outputSize, Rect safeArea) {
    float scale = ::engine::Canvas::Scale(outputSize);
    SetOutput(outputSize, safeArea, scale > 0 ? scale : 1);
}

void Canvas::SetOutput(Vec2 outputSize, Rect safeArea, float scale) {
    // The empty default becomes the full output before the comparison below, so repeated calls
    // without a safe area also count as unchanged.
    if (safeArea.w <= 0 || safeArea.h <= 0) safeArea = {0, 0, outputSize.x, outputSize.y};
    // The game hands over the output every frame; an unchanged one leaves the layout settled.
    if (outputApplied_ && outputSize == output_ && scale == scale_ && safeArea == outputSafeArea_) return;
    outputApplied_ = true;
    outputSafeArea_ = safeArea;
    output_ = outputSize;
    // The conversions below divide by this scale, so it is set first. At scale 2, an output 3120
    // high with a safe area from 120 to 3120 gives y 0 and height 1500, leaving 60 free at the
    // top.
    scale_ = scale;
    // The safe area arrives in output pixels with y down; keep it in canvas space.
    safeArea_ = {safeArea.x / scale_, (outputSize.y - safeArea.Top()) / scale_, safeArea.w / scale_,
                 safeArea.h / scale_};
    // A root covers the output from its bottom left corner.
    RectTransform& rt = Rt(GetNode());
    rt.SetAnchors({0, 0}, {0, 0}).SetPivot({0, 0}).SetAnchoredPosition({0, 0});
    rt.SetSizeDelta({outputSize.x / scale_, outputSize.y / scale_});
    // ArrangeTree does not resolve a root canvas, so both axes are settled here.
    rt.Resolve(0);
    rt.Resolve(1);
    layoutDirty_ = true;
}

int Canvas::EffectiveOrder() const {
    if (overrideSorting || IsRoot()) return sortingOrder;
    Node* parent = GetNode().Parent();
    Canvas* above = parent ? parent->GetInParent<Canvas>() : nullptr;
    return above ? above->EffectiveOrder() : sortingOrder;
}

const UiTheme* Canvas::ThemeOf(const Node& node) {
    const UiTheme* theme = nullptr;
    // The walk goes on to the top, so an outer canvas's theme wins over a nested one's.
    for (const Node* n = &node; n; n = n->Parent())
        if (auto* canvas = n->Get<Canvas>(); canvas && canvas->theme) theme = canvas->theme.get();
    return theme;
}

std::unique_ptr<Component> Canvas::Clone() const {
    auto copy = std::make_unique<Canvas>();
    copy->sortingOrder = sortingOrder;
    copy->overrideSorting = overrideSorting;
    copy->theme = theme;
    return copy;
}

void SafeAreaFitter::Apply() {
    Canvas* root = nullptr;
    for (Node* n = &GetNode(); n; n = n->Parent())
        if (auto* canvas = n->Get<Canvas>(); canvas && canvas->IsRoot()) root = canvas;
    auto* rt = GetNode().Get<RectTransform>();
    if (!root || !rt) return;
    Vec2 size = root->GetNode().Get<RectTransform>()->Size();
    if (size.x <= 0 || size.y <= 0) return;
    Rect safe = root->SafeArea();
    // Edges not fitted keep their present anchors. With a root 1560 high and a safe top at 1500,
    // max.y becomes about 0.96.
    Vec2 min = rt->AnchorMin(), max = rt->AnchorMax();
    if (left) min.x = safe.x / size.x;
    if (bottom) min.y = safe.y / size.y;
    if (right) max.x = safe.Right() / size.x;
    if (top) max.y = safe.Top() / size.y;
    rt->SetAnchors(min, max);
}

}  // namespace engine::ui
