/*
 * Moves a content node inside a viewport and shows long lists with a small set of reused cells.
 * Drags and the wheel set the content position directly; Update measures the speed during a drag
 * and afterwards lets the content glide or spring back to its limits. The recycling view sits on
 * the same node as the scroll view, notices that the content has moved, works out which lines are
 * visible and rebinds cells that have left the view to the indices that came in.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {

// Shortens a distance past the edge: it starts at 0.55 of the finger's movement and approaches but
// never reaches the view's size. 100 past the edge of a 200 view gives 0.275, then (1 - 1 / 1.275)
// * 200, about 43.
float Rubber(float over, float view) {
    if (view <= 0) return 0;
    return (1 - 1 / (std::fabs(over) * 0.55f / view + 1)) * view * (over < 0 ? -1.0f : 1.0f);
}

// A critically damped spring towards `target`, keeping its speed in `speed`.
float SmoothDamp(float current, float target, float& speed, float time, float dt) {
    float omega = 2 / std::max(time, 1e-4f);
    float x = omega * dt;
    // A rational approximation of exp(-x), which stays between 0 and 1 for long frames, so the
    // spring does not blow up.
    float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * decay;
    return target + (change + temp) * decay;
}

}  // namespace

void ScrollView::Awake() {
    if (!content) content = GetNode().Find(contentName);
}

Vec2 ScrollView::ContentPosition() const {
    Node* c = content.Get();
    return c ? Rt(*c).AnchoredPosition() : Vec2{};
}

// An axis that is switched off keeps its place, and an unchanged position returns before the
// signal, so listeners hear of real moves only. MoveTo is used so that scrolling does not mark the
// layout.
void ScrollView::SetContentPosition(Vec2 position) {
    Node* c = content.Get();
    if (!c) return;
    RectTransform& rt = Rt(*c);
    if (!horizontal) position.x = rt.AnchoredPosition().x;
    if (!vertical) position.y = rt.AnchoredPosition().y;
    if (position == rt.AnchoredPosition()) return;
    rt.MoveTo(position);
    onValueChanged(NormalizedPosition());
}

// Measured in the space of the content's parent, so it can be compared with ViewBounds when the
// content is a direct child of this node. The content's own scale and rotation are not counted.
Rect ScrollView::ContentBounds() const {
    Node* c = content.Get();
    if (!c) return {};
    Rect local = Rt(*c).LocalRect();
    Vec3 p = c->Position();
    return {p.x + local.x, p.y + local.y, local.w, local.h};
}

Rect ScrollView::ViewBounds() const {
    auto* rt = GetNode().Get<RectTransform>();
    return rt ? rt->LocalRect() : Rect{};
}

// Returns the move that brings the content back within its limits, zero when it is inside them.
// Content starting at 20 in a view starting at 0 gives -20 if it is wider than the view. Callers
// add the result to the content position.
Vec2 ScrollView::Overshoot() const {
    Rect c = ContentBounds(), v = ViewBounds();
    Vec2 out;
    // A short content sits at the start: the left, or the top.
    if (c.w <= v.w)
        out.x = v.x - c.x;
    else
        out.x = c.x > v.x ? v.x - c.x : c.Right() < v.Right() ? v.Right() - c.Right() : 0;
    if (c.h <= v.h)
        out.y = v.Top() - c.Top();
    else
        out.y = c.y > v.y ? v.y - c.y : c.Top() < v.Top() ? v.Top() - c.Top() : 0;
    return out;
}

// Runs from 0 at the left or bottom to 1 at the right or top. An axis whose content fits reports
// its start, 0 for x and 1 for y, which also avoids dividing by zero.
Vec2 ScrollView::NormalizedPosition() const {
    Rect c = ContentBounds(), v = ViewBounds();
    Vec2 out{0, 1};
    if (c.w > v.w) out.x = (v.x - c.x) / (c.w - v.w);
    if (c.h > v.h) out.y = (v.y - c.y) / (c.h - v.h);
    return out;
}

void ScrollView::SetNormalizedPosition(Vec2 position) {
    Rect c = ContentBounds(), v = ViewBounds();
    Vec2 p = ContentPosition();
    if (c.w > v.w) p.x += (v.x - position.x * (c.w - v.w)) - c.x;
    if (c.h > v.h) p.y += (v.y - position.y * (c.h - v.h)) - c.y;
    velocity_ = {};
    SetContentPosition(p);
}

void ScrollView::OnBeginDrag(const PointerEvent& e) {
    dragging_ = true;
    velocity_ = {};
    pointerStart_ = e.pressPosition;  // the content follows the finger from where it went down
    contentStart_ = lastPosition_ = ContentPosition();
}

void ScrollView::OnDrag(const PointerEvent& e) {
    if (!dragging_) return;
    Vec2 scale = GetNode().WorldScale();
    Vec2 delta = e.position - pointerStart_;
    // Canvas distances become local ones: at a scale of 2, a finger movement of 40 moves the
    // content by 20.
    delta = {scale.x != 0 ? delta.x / scale.x : 0, scale.y != 0 ? delta.y / scale.y : 0};
    // Each event starts again from contentStart_, so the resistance below is applied to the full
    // raw distance and does not build up from event to event.
    SetContentPosition(contentStart_ + delta);
    if (movement == Movement::Unrestricted) return;
    Vec2 o = Overshoot();
    Vec2 p = ContentPosition();
    Rect v = ViewBounds();
    if (movement == Movement::Clamped) {
        SetContentPosition(p + o);
    } else {
        // Past an edge the content follows at a growing resistance.
        Vec2 over = o * -1.0f;
        // Subtracting the overshoot gives the position at the edge, and the shortened distance is
        // added to that.
        SetContentPosition({p.x - over.x + Rubber(over.x, v.w), p.y - over.y + Rubber(over.y, v.h)});
    }
}

void ScrollView::OnEndDrag(const PointerEvent&) {
    // The velocity is kept, so the next Update can turn it into a fling.
    dragging_ = false;
}

// One wheel axis is served, and vertical wins if both are on. Elastic content is brought back to
// its limits at once here, without a spring.
void ScrollView::OnScroll(const PointerEvent& e) {
    Vec2 p = ContentPosition();
    if (vertical)
        p.y -= e.scroll * wheelStep;
    else
        p.x += e.scroll * wheelStep;
    velocity_ = {};
    SetContentPosition(p);
    if (movement != Movement::Unrestricted) SetContentPosition(ContentPosition() + Overshoot());
}

void ScrollView::Update(float dt) {
    if (dt <= 0 || !content) return;
    Vec2 p = ContentPosition();
    if (dragging_) {
        Vec2 frameSpeed = (p - lastPosition_) / dt;
        // Blends the speed over several frames, about a sixth per frame at 60 frames a second, so
        // one jerky frame does not decide the fling and holding still before release lets it fade.
        float k = std::min(1.0f, dt * 10);
        velocity_ = velocity_ + (frameSpeed - velocity_) * k;
        lastPosition_ = p;
        return;
    }
    Vec2 o = Overshoot();
    Vec2 next = p;
    for (int axis = 0; axis < 2; ++axis) {
        if (!(axis == 0 ? horizontal : vertical)) continue;
        float pos = Axis(p, axis), over = Axis(o, axis);
        float speed = Axis(velocity_, axis);
        if (movement == Movement::Elastic && std::fabs(over) > 0.01f) {
            float target = pos + over;
            float spring = Axis(springSpeed_, axis);
            if (std::fabs(spring) < 1e-6f) spring = speed;  // a fling carries into the spring
            pos = SmoothDamp(pos, target, spring, elasticity, dt);
            // Near the target and slow enough, the spring snaps into place; otherwise it would
            // creep on by ever smaller steps.
            if (std::fabs(target - pos) < 0.05f && std::fabs(spring) < 5) {
                pos = target;
                spring = 0;
            }
            SetAxis(springSpeed_, axis, spring);
            // The spring has taken over the fling's speed, so nothing is left to resume once the
            // content is back inside.
            speed = 0;
        } else {
            SetAxis(springSpeed_, axis, 0);
            if (inertia) {
                // The rate is the share of speed left after one second, whatever the frame rate:
                // at 0.1, a speed of 1000 falls to 100 in a second.
                speed *= std::pow(decelerationRate, dt);
                if (std::fabs(speed) < 1) speed = 0;
                pos += speed * dt;
            } else {
                speed = 0;
            }
            if (movement == Movement::Clamped) pos += over;
        }
        SetAxis(velocity_, axis, speed);
        SetAxis(next, axis, pos);
    }
    SetContentPosition(next);
    // The overshoot used in the loop was measured before this step's movement, so the new position
    // is checked once more.
    if (movement == Movement::Clamped) SetContentPosition(ContentPosition() + Overshoot());
    lastPosition_ = ContentPosition();
}

// Copies the settings but not the content reference, the motion or the listeners. Awake then finds
// the content by name in the clone's own tree.
std::unique_ptr<Component> ScrollView::Clone() const {
    auto copy = std::make_unique<ScrollView>();
    copy->interactable = interactable;
    copy->horizontal = horizontal;
    copy->vertical = vertical;
    copy->movement = movement;
    copy->elasticity = elasticity;
    copy->inertia = inertia;
    copy->decelerationRate = decelerationRate;
    copy->wheelStep = wheelStep;
    copy->contentName = contentName;
    return copy;
}

bool RecyclingView::Vertical() const {
    auto* scroll = GetNode().Get<ScrollView>();
    return !scroll || scroll->vertical;
}

// Takes ownership of the template and destroys shown and spare cells alike, as they were cloned
// from the old one. New cells appear at the next Refresh, such as the one SetCount runs.
void RecyclingView::SetTemplate(std::unique_ptr<Node> cell) {
    template_ = std::move(cell);
    for (Cell& c : cells_)
        if (Node* n = c.node.Get()) n->Destroy();
    for (Ref<Node>& n : spare_)
        if (n) n->Destroy();
    cells_.clear();
    spare_.clear();
}

// Cells that stay in view keep what they show; call RefreshCells when the data behind them has
// changed.
void RecyclingView::SetCount(int count) {
    count_ = std::max(0, count);
    Refresh();
}

void RecyclingView::RefreshCells() {
    for (Cell& c : cells_)
        if (Node* n = c.node.Get(); n && onFillCell) onFillCell(*n, c.index);
}

Node* RecyclingView::CellAt(int index) const {
    for (const Cell& c : cells_)
        if (c.index == index) return c.node.Get();
    return nullptr;
}

// The caller must make sure the node has a RectTransform. Main is the scrolling axis and cross the
// one along a line.
RecyclingView::Geometry RecyclingView::Measure() const {
    Geometry g;
    g.main = Vertical() ? 1 : 0;
    int cross = 1 - g.main;
    Vec2 view = GetNode().Get<RectTransform>()->Size();
    g.padStart[0] = padding.left;
    g.padStart[1] = padding.top;
    float padSum[2] = {padding.left + padding.right, padding.top + padding.bottom};
    g.cellCross = Axis(cellSize, cross) > 0 ? Axis(cellSize, cross) : Axis(view, cross) - padSum[cross];
    g.cellMain = Axis(cellSize, g.main);
    g.gapCross = Axis(spacing, cross);
    g.step = g.cellMain + Axis(spacing, g.main);
    // One gap is added because n cells need only n - 1 gaps: a 320 view with padding 20, cells of
    // 90 and gaps of 10 holds floor(310 / 100) = 3. The small addition keeps an exact fit from
    // rounding down.
    g.perLine =
        columns > 0
            ? columns
            : std::max(1, int(std::floor((Axis(view, cross) - padSum[cross] + g.gapCross) / (g.cellCross + g.gapCross) +
                                         1e-4f)));
    g.lines = (count_ + g.perLine - 1) / g.perLine;
    // The last line has no gap after it: 4 lines of 50 with gaps of 10 and padding 20 make 20 +
    // 240 - 10 = 250.
    g.length = padSum[g.main] + float(g.lines) * g.step - (g.lines > 0 ? Axis(spacing, g.main) : 0);
    g.view = Axis(view, g.main);
    return g;
}

void RecyclingView::ScrollTo(int index) {
    auto* scroll = GetNode().Get<ScrollView>();
    Node* content = scroll ? scroll->content.Get() : nullptr;
    if (!content || !GetNode().Get<RectTransform>()) return;
    Refresh();  // settles the content's size first
    Geometry g = Measure();
    // The line that holds the cell comes to the leading edge, whatever its place along the line.
    const int line = std::max(0, index) / g.perLine;
    float offset = g.padStart[g.main] + float(line) * g.step;
    Rect c = scroll->ContentBounds(), v = scroll->ViewBounds();
    RectTransform& rt = Rt(*content);
    Vec2 p = rt.AnchoredPosition();
    if (g.main == 1)
        p.y += (v.Top() + offset) - c.Top();
    else
        p.x += (v.x - offset) - c.x;
    rt.MoveTo(p);
    // Near the end of the list, or for an index beyond it, this pulls the content back to its
    // limit, so the line may not reach the leading edge.
    rt.MoveTo(p + scroll->Overshoot());
    scroll->StopMovement();
    Refresh();
}

void RecyclingView::Update(float) {
    auto* scroll = GetNode().Get<ScrollView>();
    Node* content = scroll ? scroll->content.Get() : nullptr;
    if (content && content->Position().xy() != lastContent_) Refresh();
}

void RecyclingView::SizeContent(Node& content, const Geometry& g) {
    // The content hangs from the viewport's top (or left) edge and spans it across.
    RectTransform& crt = Rt(content);
    Vec2 min = g.main == 1 ? Vec2{0, 1} : Vec2{0, 0}, max = g.main == 1 ? Vec2{1, 1} : Vec2{0, 1};
    // The setters mark the layout, so they run only when something differs; otherwise every
    // refresh would ask for another layout.
    if (crt.AnchorMin() != min || crt.AnchorMax() != max || crt.Pivot() != Vec2{0, 1})
        crt.SetAnchors(min, max).SetPivot({0, 1});
    if (std::fabs(Axis(crt.Size(), g.main) - g.length) > 0.01f) crt.FitAxis(g.main, g.length);
    crt.Resolve(1 - g.main);
    crt.Resolve(g.main);
}

void RecyclingView::Refresh() {
    auto* scroll = GetNode().Get<ScrollView>();
    Node* content = scroll ? scroll->content.Get() : nullptr;
    if (!content || !GetNode().Get<RectTransform>() || !template_) return;
    Geometry g = Measure();
    SizeContent(*content, g);
    Rect c = scroll->ContentBounds(), v = scroll->ViewBounds();
    // How far the view's leading edge has moved past the content's.
    float scrolled = g.main == 1 ? c.Top() - v.Top() : v.x - c.x;
    int firstLine = g.step > 0 ? int(std::floor((scrolled - g.padStart[g.main]) / g.step)) : 0;
    // The small subtraction leaves out a line that only touches the far edge. With step 60,
    // padding 10, view 180 and 130 scrolled, the lines run from 2 to 4, not 5. A step of zero or
    // less shows every line.
    int lastLine = g.step > 0 ? int(std::floor((scrolled + g.view - g.padStart[g.main] - 1e-3f) / g.step)) : g.lines;
    firstLine = std::max(0, firstLine);
    lastLine = std::min(g.lines - 1, lastLine);
    int first = firstLine * g.perLine, last = std::min(count_ - 1, (lastLine + 1) * g.perLine - 1);
    // An empty range keeps no index, so Recycle puts every live cell aside.
    if (lastLine < firstLine) first = 0, last = -1;
    Recycle(*content, first, last, g);
    // Stored after SizeContent, so Update does not take its move for scrolling.
    lastContent_ = content->Position().xy();
}

void RecyclingView::Recycle(Node& content, int first, int last, const Geometry& g) {
    // Cells out of range are released before new ones are bound, so the loop below can reuse them.
    // Entries whose node is gone are simply dropped.
    for (auto it = cells_.begin(); it != cells_.end();) {
        if (it->index >= first && it->index <= last && it->node) {
            ++it;
            continue;
        }
        if (Node* n = it->node.Get()) {
            n->SetActive(false);
            spare_.emplace_back(n);
        }
        it = cells_.erase(it);
    }
    int cross = 1 - g.main;
    for (int i = first; i <= last; ++i) {
        Node* cell = CellAt(i);
        bool fresh = !cell;
        if (fresh) {
            // Spare nodes may have been destroyed meanwhile, so empty references are discarded
            // until a live one turns up.
            while (!spare_.empty() && !cell) {
                cell = spare_.back().Get();
                spare_.pop_back();
            }
            if (!cell) cell = &content.AddChild(template_->Clone());
            cell->SetActive(true);
            cells_.push_back({i, Ref<Node>(cell)});
        }
        RectTransform& rt = Rt(*cell);
        int line = i / g.perLine, slot = i % g.perLine;
        rt.DriveAxis(g.main, g.main == 1 ? 1.0f : 0.0f, g.padStart[g.main] + float(line) * g.step, g.cellMain);
        rt.DriveAxis(cross, cross == 1 ? 1.0f : 0.0f, g.padStart[cross] + float(slot) * (g.cellCross + g.gapCross),
                     g.cellCross);
        if (fresh && onFillCell) {
            // Laid out before filling, so the callback sees the cell at its final size.
            RebuildLayout(*cell);
            onFillCell(*cell, i);
        }
    }
}

}  // namespace engine::ui
