#pragma once
// The interface's frame: input to widgets, the draw pass, and reports on what is shown.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"
#include "engine/world/Input.h"

namespace engine::ui {

/// One graphic as the draw pass sees it, in drawing order.
struct UiItem {
    Graphic* graphic = nullptr;
    Canvas* root = nullptr;
    bool clipped = false;
    Rect clip;  // canvas space
    float alpha = 1;
    bool grey = false;
    bool blocks = true;  // takes part in hit tests
};

/// A widget as the driver sees it.
struct WidgetInfo {
    Node* node = nullptr;
    std::string kind;  // Image, Text, Button, Toggle ...
    Rect rect;         // canvas space
    std::string text;
};

/// Runs the root canvases: converts pointer events (output pixels, y down) into canvas space,
/// hit-tests the topmost graphic (canvas sorting order, then tree order; canvas groups that do
/// not block, masks and per-point filters honoured), routes press, release, click, drag and
/// wheel to widgets (a release goes to the widget pressed), sends typed text to the focused
/// field, and draws every visible graphic into a DrawList.
class UiSystem {
public:
    explicit UiSystem(std::shared_ptr<const UiTheme> theme = nullptr);

    void AddCanvas(Canvas& root);
    void SetTheme(std::shared_ptr<const UiTheme> theme);
    const std::shared_ptr<const UiTheme>& Theme() const { return theme_; }
    /// Output size in pixels and the safe area (output pixels, y down; empty for all).
    void SetOutput(Vec2 size, Rect safeArea = {});
    Vec2 OutputSize() const { return output_; }

    /// Rebuilds the layouts marked dirty.
    void Refresh();
    /// Returns true when the event went to the interface (hit a graphic or was typed).
    bool HandleInput(const InputEvent& event);
    void Draw(DrawList& list, GlyphCache* glyphs);

    /// The topmost graphic taking touches at an output point, or null.
    Graphic* Raycast(Vec2 outputPoint);
    /// The widget a press at that point would reach, or null.
    PointerHandler* HandlerAt(Vec2 outputPoint);
    /// Where a tap reaches `node` (output pixels): the middle of its visible hit area, when the
    /// topmost graphic there belongs to the node or its descendants; nothing when hidden or covered.
    std::optional<Vec2> TapPoint(const Node& node);
    /// Visible graphics in drawing order.
    const std::vector<UiItem>& Items();
    std::vector<WidgetInfo> VisibleWidgets();
    /// One line per visible widget: path, kind, rectangle (x y w h, canvas space), text.
    std::string Tree();
    /// What is visibly wrong: text that overflows its box, a raw text key or a "{0}" left in
    /// text, characters the fonts lack, a missing sprite, a button off the screen.
    std::vector<std::string> Audit();

    /// Collects the visible graphics once more and, while held, lets hit tests and reports reuse
    /// them instead of walking the tree again: for many questions about one frame in which nothing
    /// changes. Nothing may change the interface while it is held; input lets go of it.
    void HoldItems(bool hold);

    float dragThreshold = 10;  // canvas pixels before a press becomes a drag

private:
    struct Press {
        int pointer = 0;
        Ref<PointerHandler> handler, dragHandler;
        Vec2 start, last;
        bool dragging = false, clickable = true;
    };
    void Collect();
    void Walk(Node& node, Canvas& root, UiItem state, const Node& batchRoot);
    Canvas* RootAt(Vec2 outputPoint) const;
    Press* FindPress(int pointer);
    PointerHandler* HandlerFor(Graphic* graphic) const;
    void SetFocus(PointerHandler* handler);
    void OnDown(const InputEvent& e, bool& used);
    void OnMove(const InputEvent& e);
    void OnUp(const InputEvent& e, bool cancel);

    std::shared_ptr<const UiTheme> theme_;
    std::vector<Ref<Canvas>> roots_;
    Vec2 output_ = Canvas::kReference;
    Rect safeArea_;
    std::vector<UiItem> items_;
    struct Batch {
        Canvas* canvas;
        Canvas* root;
        int order;
        std::size_t sequence;
    };
    std::vector<Batch> batches_;
    std::vector<Canvas*> canvases_;
    std::vector<Press> presses_;
    Ref<PointerHandler> focused_;
    Vec2 lastPointer_;
    bool held_ = false;
};

/// Reports taps on the links of the Text on the same node.
class TextLinkHandler : public PointerHandler {
public:
    Signal<const std::string&> onLink;
    void OnClick(const PointerEvent& e) override;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<TextLinkHandler>(); }
};

}  // namespace engine::ui
