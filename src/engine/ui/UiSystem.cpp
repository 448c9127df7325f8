/*
 * Flattens the live root canvases into one list of graphics in drawing order, and lets drawing,
 * hit tests and reports all read that list. Collect rebuilds it before each use, after refreshing
 * dirty layouts, unless HoldItems has frozen it; clip, alpha, grey and blocking are worked out on
 * the way down the tree and stored per item. Pointer input is turned into canvas space and
 * followed per pointer in a Press from down to up, so a drag or release reaches the widget that
 * was pressed. Widget handlers run through Safely, so one that throws is logged and input goes on.
 * The reports at the end reuse the same list and the same Raycast as real taps.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <regex>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/NameIndex.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/Toggle.h"

namespace engine::ui {
namespace {

/// The widest a wrapping text's box may be: what the widest tall window we lay out for (600 x 800,
/// a canvas 1170 wide) gives a paragraph, with a little to spare.
constexpr float kWidestParagraph = 1200;
/// How far two buttons may touch, canvas pixels, before one lies over the other.
constexpr float kButtonOverlap = 4;

// Rectangles that do not meet give a size of zero, not a negative one: spans 0..10 and 20..30 give
// x0 = 20 and x1 = 10, so the width is clamped to 0. Callers test w and h to see whether anything
// is left.
Rect Intersect(Rect a, Rect b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.Right(), b.Right()), y1 = std::min(a.Top(), b.Top());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Runs a widget's handler so that a throwing one is logged and the frame goes on.
template <class F>
void Safely(PointerHandler* handler, const char* what, F&& f) {
    // Null is accepted, so callers can pass what a Ref yields for a widget that has gone.
    if (!handler) return;
    try {
        f(*handler);
    } catch (const std::exception& e) {
        Log::Error("Exception in {} of {}: {}", what, handler->GetNode().Path(), e.what());
    }
}

// The first match wins, so a button node that also carries an Image is a "Button". Audit compares
// against that exact word; renaming it here would silence the button checks.
std::string KindOf(const Node& node) {
    if (node.Get<Button>()) return "Button";
    if (node.Get<Toggle>()) return "Toggle";
    if (node.Get<Slider>()) return "Slider";
    if (node.Get<TextInput>()) return "TextInput";
    if (node.Get<ScrollView>()) return "ScrollView";
    if (node.Get<Text>()) return "Text";
    if (node.Get<Image>()) return "Image";
    return "Widget";
}

}  // namespace

UiSystem::UiSystem(std::shared_ptr<const UiTheme> theme) : theme_(std::move(theme)) {}

void UiSystem::AddCanvas(Canvas& root) {
    roots_.emplace_back(&root);
    // A canvas that brings its own theme keeps it here; a later SetTheme replaces it all the same.
    if (theme_ && !root.theme) root.theme = theme_;
    // Hands over the current size, so a canvas added after a resize does not need another one.
    root.SetOutput(output_, safeArea_);
}

void UiSystem::SetTheme(std::shared_ptr<const UiTheme> theme) {
    theme_ = std::move(theme);
    for (auto& r : roots_)
        if (r) {
            r->theme = theme_;
            // A new theme may change measurements, so the layout is rebuilt at the next Refresh
            // and not here.
            r->MarkLayoutDirty();
        }
}

void UiSystem::SetOutput(Vec2 size, Rect safeArea) {
    // Remembered as well as passed on, because AddCanvas gives these values to canvases that come
    // later.
    output_ = size;
    safeArea_ = safeArea;
    for (auto& r : roots_)
        if (r) r->SetOutput(size, safeArea);
}

void UiSystem::Refresh() {
    // Dropping dead references first is what lets the loops here and in Collect use the roots
    // without a null check.
    std::erase_if(roots_, [](const Ref<Canvas>& r) { return !r; });
    for (auto& r : roots_)
        if (r->LayoutDirty() && r->GetNode().ActiveInHierarchy()) RebuildLayout(r->GetNode());
}

void UiSystem::HoldItems(bool hold) {
    // Collect returns at once while held_ is set, so the flag is cleared before collecting and set
    // only afterwards. Calling this again with true therefore takes a fresh list.
    held_ = false;
    if (hold) Collect();
    held_ = hold;
}

void UiSystem::Collect() {
    if (held_) return;
    // Layout comes before the walk, since the clip rectangles stored in the items are read from
    // laid-out nodes.
    Refresh();
    items_.clear();
    batches_.clear();
    std::size_t sequence = 0;
    for (auto& r : roots_) {
        if (!r->GetNode().ActiveInHierarchy()) continue;
        canvases_.clear();
        r->GetNode().GetInChildren(canvases_);
        // One batch for the root and one for each nested canvas that overrides sorting. A nested
        // canvas without the override gets no batch and is drawn in tree order inside the one
        // around it.
        for (Canvas* c : canvases_)
            if (c == r.Get() || c->overrideSorting) batches_.push_back({c, r.Get(), c->EffectiveOrder(), sequence++});
    }
    // Equal orders keep tree order through the sequence; a plain sort needs no scratch buffer.
    std::sort(batches_.begin(), batches_.end(), [](const Batch& a, const Batch& b) {
        // With orders 0, 5, 0 and sequences 0, 1, 2 the result is sequence 0, 2, 1: the two zeros
        // keep their order and the 5 goes on top.
        return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
    });
    for (const Batch& batch : batches_) {
        // A nested canvas starts with what its ancestors apply: groups, masks, disabled looks.
        UiItem state;
        state.root = batch.root;
        // Starts at the parent because Walk applies the canvas node's own group and mask; starting
        // at the node itself would count its alpha twice. Two groups of 0.5 above the canvas give
        // 0.25.
        for (Node* n = batch.canvas->GetNode().Parent(); n; n = n->Parent()) {
            if (auto* group = n->Get<CanvasGroup>()) {
                state.alpha *= group->alpha;
                state.blocks = state.blocks && group->blocksRaycasts;
            }
            if (auto* s = n->Get<Selectable>(); s && s->greyWhenDisabled && !s->interactable) state.grey = true;
            if (n->Get<RectMask>()) {
                Rect r = Rt(*n).CanvasRect();
                state.clip = state.clipped ? Intersect(state.clip, r) : r;
                state.clipped = true;
            }
        }
        Walk(batch.canvas->GetNode(), *batch.root, state, batch.canvas->GetNode());
    }
}

// The state is passed by value: what a node adds reaches its own subtree and is gone again for its
// siblings.
void UiSystem::Walk(Node& node, Canvas& root, UiItem state, const Node& batchRoot) {
    if (!node.ActiveInHierarchy()) return;
    // The batch's own canvas also overrides sorting, so without this exception a nested batch
    // would end at its first node.
    if (&node != &batchRoot)
        if (auto* canvas = node.Get<Canvas>(); canvas && canvas->overrideSorting) return;  // its own batch
    if (auto* group = node.Get<CanvasGroup>()) {
        state.alpha *= group->alpha;
        state.blocks = state.blocks && group->blocksRaycasts;
    }
    if (auto* s = node.Get<Selectable>(); s && s->greyWhenDisabled && !s->interactable) state.grey = true;
    // Graphics of one node are pushed one after another, before its children. VisibleWidgets
    // relies on their being neighbours in the list.
    for (auto& c : node.Components())
        if (auto* graphic = dynamic_cast<Graphic*>(c.get()); graphic && graphic->Enabled()) {
            UiItem item = state;
            item.graphic = graphic;
            items_.push_back(item);
        }
    // Applied after the node's own graphics were added, so a mask clips the children but not the
    // background on the mask's node.
    if (node.Get<RectMask>()) {
        Rect r = Rt(node).CanvasRect();
        state.clip = state.clipped ? Intersect(state.clip, r) : r;
        state.clipped = true;
    }
    // Children follow their parent and later siblings follow earlier ones, which puts them on top
    // when drawn and first when hit-tested.
    for (auto& child : node.Children()) Walk(*child, root, state, batchRoot);
}

// The reference is to the live list, which the next Collect refills; Raycast, Draw and the reports
// all call it. Copy what must outlast such a call.
const std::vector<UiItem>& UiSystem::Items() {
    Collect();
    return items_;
}

void UiSystem::Draw(DrawList& list, GlyphCache* glyphs) {
    Collect();
    // The clip now pushed on the list, or null. One level is enough, because an item's clip is
    // already the intersection of the masks above it.
    const Rect* clip = nullptr;
    for (const UiItem& item : items_) {
        if (item.alpha <= 0) continue;
        auto* rt = item.graphic->GetNode().Get<RectTransform>();
        if (!rt) continue;
        // What lies wholly outside its mask is not drawn at all, so no glyphs or vertices are made.
        Rect bounds = rt->CanvasRect();
        if (item.clipped && !item.clip.Overlaps(bounds)) continue;
        // The output size in canvas units: 1200 pixels at scale 2 are 600 units. A graphic wholly
        // outside is skipped, but one whose box has no width or height is still drawn.
        Vec2 screen = item.root->OutputSize() / item.root->Scale();
        if (!bounds.Overlaps({0, 0, screen.x, screen.y}) && bounds.w > 0 && bounds.h > 0) continue;
        // The clip changes only when the item's differs from the one pushed, so a run of items
        // under one mask shares a single push and pop.
        if (item.clipped != (clip != nullptr) || (clip && !(*clip == item.clip))) {
            if (clip) list.PopClip();
            clip = nullptr;
            if (item.clipped) {
                float s = item.root->Scale();
                // Canvas y grows upwards and the clip's y downwards, so the top edge is measured
                // from the output's height: height 800, scale 2 and a top of 300 give 800 - 600 =
                // 200.
                list.PushClip({item.clip.x * s, item.root->OutputSize().y - item.clip.Top() * s, item.clip.w * s,
                               item.clip.h * s});
                clip = &item.clip;
            }
        }
        UiDrawContext context{list, glyphs, item.root->ToOutput(), item.alpha, item.grey, theme_.get()};
        // A theme on the root canvas wins over the system's.
        if (item.root->theme) context.theme = item.root->theme.get();
        // Caught per graphic, so one that throws costs only itself, and the clip is still popped
        // at the end.
        try {
            item.graphic->Draw(context);
        } catch (const std::exception& e) {
            Log::Error("Exception drawing {}: {}", item.graphic->GetNode().Path(), e.what());
        }
    }
    if (clip) list.PopClip();
}

Graphic* UiSystem::Raycast(Vec2 outputPoint) {
    Collect();
    // Backwards, because what is drawn last lies on top. Alpha is not looked at, so a fully
    // transparent graphic can still take touches.
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        const UiItem& item = *it;
        if (!item.blocks || !item.graphic->raycastTarget) continue;
        // Converted per item, as each root has its own mapping from output to canvas.
        Vec2 p = item.root->OutputToCanvas(outputPoint);
        if (item.clipped && !item.clip.Contains(p)) continue;
        if (item.graphic->HitTest(p)) return item.graphic;
    }
    return nullptr;
}

PointerHandler* UiSystem::HandlerFor(Graphic* graphic) const {
    if (!graphic) return nullptr;
    // Climbs from the graphic to the nearest enabled handler, so a press on a button's label
    // reaches the button. Whether that handler is interactable is left to the caller.
    for (Node* n = &graphic->GetNode(); n; n = n->Parent())
        for (auto& c : n->Components())
            if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && h->Enabled()) return h;
    return nullptr;
}

PointerHandler* UiSystem::HandlerAt(Vec2 outputPoint) {
    // A handler that is not interactable gives null; the search does not go on to a handler
    // further up or to a graphic behind.
    PointerHandler* h = HandlerFor(Raycast(outputPoint));
    return h && h->InteractableInHierarchy() ? h : nullptr;
}

// The pointer is into presses_, so it holds only until a press is added or removed.
UiSystem::Press* UiSystem::FindPress(int pointer) {
    for (Press& p : presses_)
        if (p.pointer == pointer) return &p;
    return nullptr;
}

void UiSystem::SetFocus(PointerHandler* handler) {
    // Pressing the focused field again sends no focus events, so it does not lose and regain
    // focus.
    if (focused_.Get() == handler) return;
    // The old widget hears of its loss before the new one gains focus, and focused_ still names
    // the old one during that call.
    if (PointerHandler* old = focused_.Get()) Safely(old, "losing focus", [](PointerHandler& h) { h.OnFocus(false); });
    focused_ = handler;
    if (handler) Safely(handler, "focus", [](PointerHandler& h) { h.OnFocus(true); });
}

bool UiSystem::HandleInput(const InputEvent& e) {
    held_ = false;  // input changes what shows
    bool used = false;
    switch (e.kind) {
        case InputEvent::Kind::Pointer:
            lastPointer_ = e.position;
            if (e.phase == PointerPhase::Down) OnDown(e, used);
            if (e.phase == PointerPhase::Move) OnMove(e);
            if (e.phase == PointerPhase::Up || e.phase == PointerPhase::Cancel) {
                // Asked before OnUp, which removes the press. A release counts as the interface's
                // only when its press did.
                used = FindPress(e.pointer) != nullptr;
                OnUp(e, e.phase == PointerPhase::Cancel);
            }
            break;
        case InputEvent::Kind::Wheel: {
            // A wheel event at exactly (0, 0) is taken as having no position, and the last pointer
            // position is used for the hit test.
            Graphic* g = Raycast(e.position.x || e.position.y ? e.position : lastPointer_);
            for (Node* n = g ? &g->GetNode() : nullptr; n; n = n->Parent()) {
                auto* h = n->Get<PointerHandler>();
                // Goes on climbing past widgets that do not scroll, so the wheel over a button in
                // a list moves the list. Only the first that qualifies gets the event.
                if (!h || !h->HandlesScroll() || !h->InteractableInHierarchy()) continue;
                PointerEvent pe;
                pe.position = g->GetNode().Get<RectTransform>() ? lastPointer_ : Vec2{};
                pe.scroll = e.wheel;
                Safely(h, "scroll", [&](PointerHandler& x) { x.OnScroll(pe); });
                used = true;
                break;
            }
            break;
        }
        case InputEvent::Kind::Text:
            // Without a focused widget the text stays unused, and the caller may treat it as its
            // own.
            if (PointerHandler* f = focused_.Get()) {
                Safely(f, "typing", [&](PointerHandler& h) { h.OnText(e.text); });
                used = true;
            }
            break;
        case InputEvent::Kind::Key:
            if (PointerHandler* f = focused_.Get()) {
                Safely(f, "a key", [&](PointerHandler& h) { h.OnKey(e.text, e.pressed); });
                used = true;
            }
            break;
        case InputEvent::Kind::Resize:
            // A resize event carries the new size in its position; the empty safe area stands for
            // the whole output.
            SetOutput(e.position, {});
            break;
        default:
            break;
    }
    return used;
}

// The point is not looked at: the first root still alive answers, and pointer events are expressed
// in its canvas space. Null means that no root is alive.
Canvas* UiSystem::RootAt(Vec2) const {
    for (auto& r : roots_)
        if (r) return r.Get();
    return nullptr;
}

void UiSystem::OnDown(const InputEvent& e, bool& used) {
    Graphic* hit = Raycast(e.position);
    used = hit != nullptr;
    Canvas* root = RootAt(e.position);
    // A pointer has at most one press, so one left over from a down without an up is dropped
    // before the new one is added.
    std::erase_if(presses_, [&](const Press& p) { return p.pointer == e.pointer; });
    // A press on nothing of the interface is the scene's, and so is its release.
    if (!root || !hit) {
        SetFocus(nullptr);
        return;
    }
    Press press;
    press.pointer = e.pointer;
    press.start = press.last = root->OutputToCanvas(e.position);
    PointerHandler* handler = HandlerFor(hit);
    // A handler that cannot be used gets no events, but the press is still recorded and counts as
    // used, so it does not fall through to the scene.
    if (handler && !handler->InteractableInHierarchy()) handler = nullptr;
    // The drag receiver is looked for separately from the press receiver: in a list the button
    // takes the press while the list, further up, stands ready for the drag.
    for (Node* n = hit ? &hit->GetNode() : nullptr; n; n = n->Parent()) {
        auto* h = n->Get<PointerHandler>();
        if (h && h->HandlesDrag() && h->InteractableInHierarchy()) {
            press.dragHandler = h;
            break;
        }
    }
    press.handler = handler;
    // Pressing a widget that does not take focus clears it, so a tap on a button ends typing in a
    // field.
    SetFocus(handler && handler->TakesFocus() ? handler : nullptr);
    presses_.push_back(press);
    PointerEvent pe{e.pointer, press.start, press.start, {}, 0};
    Safely(handler, "a press", [&](PointerHandler& h) { h.OnPointerDown(pe); });
}

void UiSystem::OnMove(const InputEvent& e) {
    Press* press = FindPress(e.pointer);
    Canvas* root = RootAt(e.position);
    if (!press || !root) return;
    Vec2 p = root->OutputToCanvas(e.position);
    // The delta needs the previous position, so the event is built before press->last moves on.
    PointerEvent pe{e.pointer, p, press->start, p - press->last, 0};
    press->last = p;
    // Measured straight from the start, not along the path: with a threshold of 10, an offset of
    // (6, 8) has length 10 and is enough.
    if (!press->dragging && (p - press->start).Length() >= dragThreshold) {
        // Cleared for good, even when nothing here can be dragged: a finger that wanders off and
        // comes back does not click.
        press->clickable = false;
        if (PointerHandler* drag = press->dragHandler.Get()) {
            press->dragging = true;
            PointerHandler* handler = press->handler.Get();
            // The drag takes over from a press on something else (a button inside a list).
            if (handler && handler != drag) {
                Safely(handler, "a release", [&](PointerHandler& h) { h.OnPointerUp(pe); });
                // Forgotten after its early release, so OnUp sends it neither a second release nor
                // a click.
                press->handler.Reset();
            }
            Safely(drag, "a drag start", [&](PointerHandler& h) { h.OnBeginDrag(pe); });
        }
    }
    // The move that starts a drag also gives its first OnDrag, so the distance of that move is not
    // lost.
    if (press->dragging) Safely(press->dragHandler.Get(), "a drag", [&](PointerHandler& h) { h.OnDrag(pe); });
}

void UiSystem::OnUp(const InputEvent& e, bool cancel) {
    Press* found = FindPress(e.pointer);
    Canvas* root = RootAt(e.position);
    if (!found || !root) return;
    // Copied and then erased before any handler runs; the pointer into presses_ would not survive
    // the erase.
    Press press = *found;
    std::erase_if(presses_, [&](const Press& p) { return p.pointer == e.pointer; });
    Vec2 p = root->OutputToCanvas(e.position);
    PointerEvent pe{e.pointer, p, press.start, p - press.last, 0};
    PointerHandler* handler = press.handler.Get();
    Safely(handler, "a release", [&](PointerHandler& h) { h.OnPointerUp(pe); });
    // A click needs a release that was not cancelled, a press that never passed the drag
    // threshold, and a widget still interactable after its own OnPointerUp.
    if (!cancel && handler && press.clickable && !press.dragging && handler->InteractableInHierarchy()) {
        // A click needs the release over the pressed widget (or something inside it).
        PointerHandler* over = HandlerFor(Raycast(e.position));
        if (over == handler) Safely(handler, "a click", [&](PointerHandler& h) { h.OnClick(pe); });
    }
    // Sent on a cancel too, so each drag that began also gets its end.
    if (press.dragging) Safely(press.dragHandler.Get(), "a drag end", [&](PointerHandler& h) { h.OnEndDrag(pe); });
}

std::optional<Vec2> UiSystem::TapPoint(const Node& node) {
    Collect();
    std::vector<Vec2> candidates;  // a raycast refills the item list, so take the points first
    for (const UiItem& item : items_) {
        const Node& owner = item.graphic->GetNode();
        if (&owner != &node && !owner.IsDescendantOf(node)) continue;
        if (!item.blocks || !item.graphic->raycastTarget || item.alpha <= 0) continue;
        Rect r = item.graphic->HitRect();
        // Only the part inside the mask counts: a hit box spanning x 0..100 under a clip of 0..40
        // gives a point at x = 20.
        if (item.clipped) r = Intersect(r, item.clip);
        if (r.w > 0 && r.h > 0) candidates.push_back(item.root->CanvasToOutput(r.Center()));
    }
    // Takes the first point where the topmost graphic belongs to the node. A covered label does
    // not rule the node out while another of its graphics can be reached.
    for (Vec2 point : candidates) {
        Graphic* hit = Raycast(point);
        if (hit && (&hit->GetNode() == &node || hit->GetNode().IsDescendantOf(node))) return point;
    }
    return std::nullopt;
}

std::vector<WidgetInfo> UiSystem::VisibleWidgets() {
    Collect();
    std::vector<WidgetInfo> out;
    const Node* last = nullptr;
    for (const UiItem& item : items_) {
        Node& node = item.graphic->GetNode();
        // One entry per node: its graphics are neighbours in the list, so comparing with the last
        // node is enough.
        if (&node == last || item.alpha <= 0) continue;
        auto* rt = node.Get<RectTransform>();
        if (!rt) continue;
        Rect r = rt->CanvasRect();
        // Cut to the mask but, unlike in Draw, not tested against the screen. Audit needs the
        // widgets beyond the edge to report them.
        if (item.clipped) {
            if (!item.clip.Overlaps(r)) continue;
            r = Intersect(r, item.clip);
        }
        last = &node;
        WidgetInfo info{&node, KindOf(node), r, {}};
        if (auto* t = node.Get<Text>()) info.text = t->GetText();
        out.push_back(std::move(info));
    }
    return out;
}

std::string UiSystem::Tree() {
    std::string out;
    for (const WidgetInfo& w : VisibleWidgets()) {
        // Rounding keeps fractions out of the lines: 12.6 is written as 13.
        out += fmt::format("{} {} {:g} {:g} {:g} {:g}", w.node->Path(), w.kind, std::round(w.rect.x),
                           std::round(w.rect.y), std::round(w.rect.w), std::round(w.rect.h));
        if (!w.text.empty()) out += fmt::format(" \"{}\"", w.text);
        out += '\n';
    }
    return out;
}

std::vector<std::string> UiSystem::Audit() {
    // Matches "{0}" or "{12}", but not "{}" or "{name}". Being static, the patterns are compiled
    // once, on the first call.
    static const std::regex placeholder(R"(\{\d+\})");
    // Needs at least one underscore and nothing but letters and digits otherwise: "shop_title"
    // matches, "Shop" and "shop title" do not.
    static const std::regex rawKey(R"(^[A-Za-z][A-Za-z0-9]*(_[A-Za-z0-9]+)+$)");
    // A countdown or an amount below zero, as a clock set back would show one: "-5m", "0h -5m",
    // "-0:05", "00:-5", "x-3", "+-20". A minus before other numbers ("cool-down -30s") is text.
    static const std::regex negative(R"((^|\s)-\d+[hmd]\b|-\d+:\d|:-\d|(x|\+|×)-\d)");
    std::vector<std::string> issues;
    // A copy of its own, so the raycasts further down may refill the item list without disturbing
    // these entries.
    const std::vector<WidgetInfo> widgets = VisibleWidgets();
    for (const WidgetInfo& w : widgets) {
        std::string path = w.node->Path();
        if (auto* t = w.node->Get<Text>()) {
            const std::string& s = t->GetText();
            if (!t->GetFont() && !s.empty()) issues.push_back(fmt::format("{}: no font for \"{}\"", path, s));
            const TextLayoutResult& layout = t->Layout();
            if (layout.overflows) issues.push_back(fmt::format("{}: text overflows its box: \"{}\"", path, s));
            // A paragraph whose box follows a landscape window's width reads as one endless line.
            if (const float width = Rt(*w.node).CanvasRect().w;
                t->Style().wrap && !s.empty() && width > kWidestParagraph)
                issues.push_back(
                    fmt::format("{}: a paragraph stretched {:.0f} wide across the screen: \"{}\"", path, width, s));
            // The certain case comes first, so a text equal to its own key is reported once and
            // not again for looking like one.
            if (!t->key.empty() && s == t->key)
                issues.push_back(fmt::format("{}: raw text key {}", path, s));
            else if (std::regex_match(s, rawKey))
                issues.push_back(fmt::format("{}: text looks like a key: {}", path, s));
            if (std::regex_search(s, placeholder))
                issues.push_back(fmt::format("{}: placeholder left in text: \"{}\"", path, s));
            if (std::regex_search(s, negative))
                issues.push_back(fmt::format("{}: a countdown or amount below zero: \"{}\"", path, s));
            if (!layout.missing.empty())
                issues.push_back(fmt::format("{}: the fonts lack \"{}\"", path, EncodeUtf8(layout.missing)));
        }
        // Only an image that names a sprite and has none is reported; one without a name counts as
        // plain.
        if (auto* image = w.node->Get<Image>(); image && !image->sprite && !image->spriteName.empty())
            issues.push_back(fmt::format("{}: missing sprite {}", path, image->spriteName));
        if (w.kind == "Button") {
            auto* graphic = w.node->Get<Graphic>();
            Canvas* root = nullptr;
            // Does not stop at the first match: the outermost root canvas above the button is the
            // one kept.
            for (Node* n = w.node; n; n = n->Parent())
                if (auto* c = n->Get<Canvas>(); c && c->IsRoot()) root = c;
            if (root && graphic) {
                Rect screen = Rt(root->GetNode()).CanvasRect();
                const Rect& r = w.rect;  // the part left by a scroll mask
                // Half a unit of slack absorbs rounding in the layout: a left edge 0.4 outside
                // passes, one 0.6 outside is reported.
                if (r.x < screen.x - 0.5f || r.y < screen.y - 0.5f || r.Right() > screen.Right() + 0.5f ||
                    r.Top() > screen.Top() + 0.5f)
                    issues.push_back(fmt::format("{}: button off the screen", path));
            }
        }
    }
    // Buttons of one screen that lie partly over one another, both within reach of a tap: the one
    // on top hides a corner of the other and takes its taps there. A button inside another (a
    // badge's button on a card) is part of it, one that covers another whole is a backdrop, and a
    // button that no tap reaches (under a dim) shows only through it. A screen is the outermost
    // layout instance above a widget; how screens stack is the screens' order, not a layout's.
    std::vector<const WidgetInfo*> buttons;
    for (const WidgetInfo& w : widgets)
        if (w.kind == "Button") buttons.push_back(&w);
    // A node counts as within itself, so a hit on the button's own graphic is a hit on the button.
    auto within = [](const Node* node, const Node* ancestor) {
        for (const Node* n = node; n; n = n->Parent())
            if (n == ancestor) return true;
        return false;
    };
    auto contains = [](const Rect& outer, const Rect& inner) {
        return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f && inner.Right() <= outer.Right() + 0.5f &&
               inner.Top() <= outer.Top() + 0.5f;
    };
    // Keeps climbing to the topmost NameIndex. Two widgets with none above them both give null and
    // so count as one screen.
    auto screenOf = [](const Node* node) {
        const Node* screen = nullptr;
        for (const Node* n = node; n; n = n->Parent())
            if (n->Get<NameIndex>()) screen = n;
        return screen;
    };
    for (std::size_t i = 0; i < buttons.size(); ++i)
        for (std::size_t j = i + 1; j < buttons.size(); ++j) {
            const WidgetInfo& a = *buttons[i];
            const WidgetInfo& b = *buttons[j];
            if (screenOf(a.node) != screenOf(b.node) || within(a.node, b.node) || within(b.node, a.node) ||
                contains(a.rect, b.rect) || contains(b.rect, a.rect))
                continue;
            // The rectangle tests come before the raycasts, as each raycast walks the trees again
            // unless the items are held. The overlap must exceed the limit both ways: buttons 100
            // wide at x 0 and 97 share 3 and pass, at 0 and 90 they share 10.
            const Rect both = Intersect(a.rect, b.rect);
            if (both.w <= kButtonOverlap || both.h <= kButtonOverlap) continue;
            Canvas* root = nullptr;
            for (Node* n = a.node; n; n = n->Parent())
                if (auto* c = n->Get<Canvas>(); c && c->IsRoot()) root = c;
            if (!root) continue;
            auto hitAt = [&](Vec2 p) -> const Node* {
                Graphic* g = Raycast(root->CanvasToOutput(p));
                return g ? &g->GetNode() : nullptr;
            };
            // Reached somewhere: at its middle or at the middle of a quarter.
            auto reached = [&](const WidgetInfo& w) {
                // For a button of 100 x 40 at the origin these are (50, 20), (25, 10), (75, 10),
                // (25, 30) and (75, 30).
                const Rect& r = w.rect;
                for (Vec2 f :
                     {Vec2{0.5f, 0.5f}, Vec2{0.25f, 0.25f}, Vec2{0.75f, 0.25f}, Vec2{0.25f, 0.75f}, Vec2{0.75f, 0.75f}})
                    if (const Node* n = hitAt({r.x + f.x * r.w, r.y + f.y * r.h}); n && within(n, w.node)) return true;
                return false;
            };
            // Whoever owns the graphic at the middle of the overlap is the one on top. When that
            // is neither button, nothing is reported.
            const Node* top = hitAt(both.Center());
            if (!top || !reached(a) || !reached(b)) continue;
            if (within(top, b.node))
                issues.push_back(fmt::format("{}: button lies over {}", b.node->Path(), a.node->Path()));
            else if (within(top, a.node))
                issues.push_back(fmt::format("{}: button lies over {}", a.node->Path(), b.node->Path()));
        }
    return issues;
}

void TextLinkHandler::OnClick(const PointerEvent& e) {
    auto* text = GetNode().Get<Text>();
    if (!text) return;
    // The event's position is in canvas space, as OnUp made it. An empty id means the tap met no
    // link, and the listeners are not called.
    std::string id = text->LinkAt(e.position);
    if (!id.empty()) onLink(id);
}

}  // namespace engine::ui
