#pragma once
// Canvases and the components that act on a whole branch: groups, masks, safe areas.

#include <memory>

#include "engine/core/Math.h"
#include "engine/world/Canvas.h"
#include "engine/world/Component.h"
#include "engine/world/Node.h"

namespace engine::ui {

struct UiTheme;

/// The root of a widget tree, or a nested canvas with its own drawing order. A root canvas is
/// 750 x 1560 logical pixels, y up, scaled by min(width / 750, height / 1560) into the output;
/// its rectangle covers the whole output, so the extra room of a wider or taller window goes
/// to the sides or the top, and anchored widgets follow the edges.
class Canvas : public Component {
public:
    static constexpr Vec2 kReference{::engine::Canvas::kWidth, ::engine::Canvas::kHeight};

    /// Sorting order among canvases; a nested canvas uses its own only with override sorting.
    int sortingOrder = 0;
    bool overrideSorting = false;

    bool IsRoot() const;
    /// Sets the output size in pixels (y down) and the safe area inside it, and makes the canvas's
    /// rectangle cover the output; for a root canvas (UiSystem::AddCanvas calls it).
    void SetOutput(Vec2 outputSize, Rect safeArea = {});
    void SetOutput(Vec2 outputSize, Rect safeArea, float scale);
    Vec2 OutputSize() const { return output_; }
    /// Output pixels per canvas pixel.
    float Scale() const { return scale_; }
    /// The safe area in canvas space (y up).
    Rect SafeArea() const { return safeArea_; }
    Vec2 OutputToCanvas(Vec2 p) const { return {p.x / scale_, (output_.y - p.y) / scale_}; }
    Vec2 CanvasToOutput(Vec2 p) const { return {p.x * scale_, output_.y - p.y * scale_}; }
    /// Canvas space (y up) to output pixels (y down) as a transform.
    Affine ToOutput() const { return {scale_, 0, 0, -scale_, 0, output_.y}; }
    /// The sorting order used when drawing: its own, or its parent canvas's.
    int EffectiveOrder() const;

    void MarkLayoutDirty() { layoutDirty_ = true; }
    bool LayoutDirty() const { return layoutDirty_; }
    void ClearLayoutDirty() { layoutDirty_ = false; }

    /// Fonts and text materials; a root canvas holds them for its widgets.
    std::shared_ptr<const UiTheme> theme;
    /// The theme of the root canvas above `node`.
    static const UiTheme* ThemeOf(const Node& node);

    std::unique_ptr<Component> Clone() const override;

private:
    Vec2 output_ = kReference;
    float scale_ = 1;
    Rect safeArea_{0, 0, kReference.x, kReference.y};
    Rect outputSafeArea_;  // as given, in output pixels
    bool outputApplied_ = false;
    bool layoutDirty_ = true;
};

/// Fades and blocks a whole branch: alpha multiplies down the tree; a non-interactable group
/// switches its widgets off; a group that does not block lets touches pass through.
class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<CanvasGroup>(*this); }
};

/// Clips the node's descendants to its rectangle, for drawing and for touches.
class RectMask : public Component {
public:
    std::unique_ptr<Component> Clone() const override { return std::make_unique<RectMask>(*this); }
};

/// Keeps a node inside the root canvas's safe area by setting its anchors, on each rebuild.
/// Only the edges named are fitted; a cut-out at the top is the usual case.
class SafeAreaFitter : public Component {
public:
    bool top = true, bottom = false, left = false, right = false;
    void Apply();
    std::unique_ptr<Component> Clone() const override { return std::make_unique<SafeAreaFitter>(*this); }
};

}  // namespace engine::ui
