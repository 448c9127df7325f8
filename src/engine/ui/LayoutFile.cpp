/*
 * Turns XML layouts into trees of UI nodes and keeps a library of templates they can reuse. The
 * library parses template documents and stores handles to their elements by name; a template's
 * body is built afresh each time a <use>, a list cell or a direct request asks for it. Builder
 * walks the elements recursively and passes down a Scope with the parameters, the slot contents
 * and the document that errors refer to. Templates must be added before a layout that uses them is
 * built. Errors are thrown as LayoutError with file and line, while a sprite that can't be found
 * is just logged.
 */
#include "engine/ui/LayoutFile.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <pugixml.hpp>
#include <set>
#include <sstream>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/NameIndex.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/Toggle.h"

namespace engine::ui {
namespace {

// A parsed file together with its text. pugixml nodes are handles into `xml`, so a Document must
// outlive the handles taken from it; `source` is kept so that an offset can be turned back into a
// line.
struct Document {
    std::string file;
    std::string source;
    pugi::xml_document xml;
    int LineOf(const pugi::xml_node& node) const {
        auto offset = std::size_t(std::max<std::ptrdiff_t>(0, node.offset_debug()));
        return 1 +
               int(std::count(source.begin(), source.begin() + std::ptrdiff_t(std::min(offset, source.size())), '\n'));
    }
};

// A registered template: a handle to its <template> element, not a built node. `doc` and `node`
// both point into a Document that the library owns, so copying a Template is cheap but it depends
// on that Document staying alive.
struct Template {
    const Document* doc;
    pugi::xml_node node;
    // A parameter without a default is stored here with the value "\x01", which Use() looks for to
    // find the ones the caller left out.
    std::map<std::string, std::string, std::less<>> defaults;  // declared parameters
};

// Where the children of a <use> go, and the parameters a template sees.
struct Scope {
    // The document whose file name and lines appear in errors. Inside a template it is the
    // template's document, not the one that holds the <use>.
    const Document* doc = nullptr;
    std::map<std::string, std::string, std::less<>> params;
    pugi::xml_node slot;
    // The scope of whoever wrote the <use>, so that slot contents are read with the caller's
    // parameters. Null means there is no template around, which makes <slot/> an error. It points
    // at a Scope on the call stack and is valid for the duration of that build.
    const Scope* slotScope = nullptr;
    // Counts nested templates, so that a template which ends up using itself is stopped instead of
    // recursing forever.
    int depth = 0;
};

// Attributes accepted on every element that makes a node, on the root of a layout and on <use>. A
// name added here also needs handling in Common(), or it is accepted and does nothing.
const std::set<std::string, std::less<>> kCommon = {
    "name",     "anchor",       "pivot",  "pos",           "size",   "inset",     "active",
    "alpha",    "interactable", "blocks", "mask",          "canvas", "safe-area", "scale",
    "min-size", "pref-size",    "flex",   "ignore-layout", "fit",    "hit",       "raycast"};
const std::set<std::string, std::less<>> kImage = {"sprite", "type", "fill",   "amount",
                                                   "color",  "grey", "native", "preserve-aspect"};
const std::set<std::string, std::less<>> kText = {"key",    "value", "font-size", "align", "valign",       "wrap",
                                                  "shrink", "font",  "material",  "color", "line-spacing", "markup"};
const std::set<std::string, std::less<>> kGroup = {"padding", "gap", "align", "expand", "control"};

// The keys double as the list of known elements: Element() rejects a name that isn't here. That is
// why "hit" has an entry although it has no attributes of its own.
const std::map<std::string, std::set<std::string, std::less<>>, std::less<>> kOwnAttributes = {
    {"node", kImage},
    {"image", kImage},
    {"hit", {}},
    {"text", kText},
    {"row", kGroup},
    {"column", kGroup},
    {"grid", {"padding", "gap", "align", "cell", "columns"}},
    {"button", {"hold", "hold-delay"}},
    {"toggle", {"on", "check"}},
    {"toggles", {"allow-off"}},
    {"slider", {"min", "max", "value", "whole", "direction", "fill-node", "handle"}},
    {"scroll", {"direction", "movement", "layout", "padding", "gap", "align", "content"}},
    {"list", {"cell", "cell-size", "gap", "padding", "columns", "direction"}},
    {"gridview", {"cell", "cell-size", "gap", "padding", "columns"}},
    {"input", {"max-length", "text", "placeholder", "caret"}},
};

// Elements that also accept the image attributes, so a button or a row can have a background
// without a child for it. Text and hit areas get another graphic instead, and the rest of those
// named here get no image.
bool TakesImage(std::string_view element) {
    return element != "text" && element != "hit" && element != "toggles" && element != "list" && element != "gridview";
}

class Builder {
public:
    // Both arguments are held by reference, so they must outlive the builder. It is meant to be
    // made on the stack for one call.
    Builder(const LayoutLookups& lookups, const std::map<std::string, Template, std::less<>>& templates)
        : lookups_(lookups), templates_(templates) {}

    // Being noreturn lets value-returning functions such as Bool() and Choice() end with this call
    // without a return after it.
    [[noreturn]] void Fail(const Scope& scope, const pugi::xml_node& x, const std::string& message) const {
        throw LayoutError(fmt::format("{}:{}: {}", scope.doc->file, scope.doc->LineOf(x), message));
    }

    // Replaces ${name} with the parameter's value and copies the rest, including a $ with no brace
    // after it. With id = 7, "item_${id}" becomes "item_7". The text put in isn't scanned again,
    // so a ${...} inside a parameter's value stays as it is.
    std::string Value(const Scope& scope, const pugi::xml_node& x, std::string_view raw) const {
        std::string out;
        for (std::size_t i = 0; i < raw.size(); ++i) {
            if (raw[i] == '$' && i + 1 < raw.size() && raw[i + 1] == '{') {
                std::size_t end = raw.find('}', i);
                if (end == std::string_view::npos) Fail(scope, x, fmt::format("unclosed parameter in \"{}\"", raw));
                std::string_view name = raw.substr(i + 2, end - i - 2);
                auto it = scope.params.find(name);
                if (it == scope.params.end()) Fail(scope, x, fmt::format("unknown parameter \"{}\"", name));
                out += it->second;
                // Leaves i on the closing brace; the loop's own increment then steps past it.
                i = end;
            } else {
                out.push_back(raw[i]);
            }
        }
        return out;
    }

    // Reads numbers separated by white space. The loop stops at the first thing that isn't a
    // number, and the eof check then tells a finished text from one with leftovers: "10 20" gives
    // two numbers, while "10 x 20" stops at the x and fails. Empty text yields no numbers and
    // fails on minCount, so callers may read f[0] unchecked when minCount is at least 1.
    std::vector<float> Floats(const Scope& scope, const pugi::xml_node& x, const char* attr, std::string_view text,
                              std::size_t minCount, std::size_t maxCount) const {
        std::vector<float> out;
        std::istringstream in{std::string(text)};
        float v;
        while (in >> v) out.push_back(v);
        if (!in.eof() || out.size() < minCount || out.size() > maxCount)
            Fail(scope, x, fmt::format("attribute {}=\"{}\" wants {} to {} numbers", attr, text, minCount, maxCount));
        return out;
    }
    // One number serves both axes: "8" gives {8, 8} and "8 4" gives {8, 4}.
    Vec2 Pair(const Scope& s, const pugi::xml_node& x, const char* attr, std::string_view text) const {
        auto f = Floats(s, x, attr, text, 1, 2);
        return {f[0], f.size() > 1 ? f[1] : f[0]};
    }
    // Fills in missing numbers the way CSS shorthand does, in the order Insets takes them: "4 8"
    // gives {4, 8, 4, 8} and "4 8 2" gives {4, 8, 2, 8}.
    Insets Box(const Scope& s, const pugi::xml_node& x, const char* attr, std::string_view text) const {
        auto f = Floats(s, x, attr, text, 1, 4);
        if (f.size() == 1) return {f[0], f[0], f[0], f[0]};
        if (f.size() == 2) return {f[0], f[1], f[0], f[1]};
        if (f.size() == 3) return {f[0], f[1], f[2], f[1]};
        return {f[0], f[1], f[2], f[3]};
    }
    // The match is exact and case-sensitive. Another spelling such as "True" is an error, so a
    // typo can't quietly count as false.
    bool Bool(const Scope& s, const pugi::xml_node& x, const char* attr, std::string_view text) const {
        if (text == "true" || text == "1" || text == "yes") return true;
        if (text == "false" || text == "0" || text == "no") return false;
        Fail(s, x, fmt::format("attribute {}=\"{}\" wants true or false", attr, text));
    }
    // The # is optional. Digits are gathered even after an error is known, and the check comes
    // once at the end; an overlong text only wraps the unsigned value, which is then thrown away.
    Color ParseColor(const Scope& s, const pugi::xml_node& x, std::string_view text) const {
        std::string_view hex = text.starts_with('#') ? text.substr(1) : text;
        std::uint32_t v = 0;
        bool ok = hex.size() == 6 || hex.size() == 8;
        for (char c : hex) {
            int d = c >= '0' && c <= '9'   ? c - '0'
                    : c >= 'a' && c <= 'f' ? c - 'a' + 10
                    : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                           : -1;
            if (d < 0) ok = false;
            v = v * 16 + std::uint32_t(std::max(d, 0));
        }
        if (!ok) Fail(s, x, fmt::format("\"{}\" is not a colour (#RRGGBB or #RRGGBBAA)", text));
        // With eight digits the last two are split off as alpha: "11223380" gives the colour
        // 0x112233 and alpha 0x80, which is 128.
        return hex.size() == 6 ? Color::Hex(v) : Color::Hex(v >> 8, std::uint8_t(v & 0xFF));
    }
    // Maps a word to an enum value and lists the allowed words when none fits. Callers spell out
    // std::pair{...} because E can't be deduced from bare nested braces.
    template <class E>
    E Choice(const Scope& s, const pugi::xml_node& x, const char* attr, std::string_view text,
             std::initializer_list<std::pair<const char*, E>> options) const {
        std::string names;
        for (auto& [name, value] : options) {
            if (text == name) return value;
            names += names.empty() ? name : std::string(", ") + name;
        }
        Fail(s, x, fmt::format("attribute {}=\"{}\" wants one of {}", attr, text, names));
    }

    // Takes a named anchor, two numbers for a single point or four for the lower and upper corner.
    // Where the anchors meet on an axis the pivot follows them, and where they span it is centred:
    // "top-stretch" spans x from 0 to 1 and stays at 1 on y, so the pivot becomes {0.5, 1}.
    void Anchor(const Scope& s, const pugi::xml_node& x, std::string_view text, RectTransform& rt,
                bool pivotGiven) const {
        // Pairs of lower and upper anchor as shares of the parent, with y counted from the bottom:
        // 1 is the top edge.
        static const std::map<std::string, std::pair<Vec2, Vec2>, std::less<>> names = {
            {"stretch", {{0, 0}, {1, 1}}},       {"center", {{.5f, .5f}, {.5f, .5f}}},
            {"top", {{.5f, 1}, {.5f, 1}}},       {"bottom", {{.5f, 0}, {.5f, 0}}},
            {"left", {{0, .5f}, {0, .5f}}},      {"right", {{1, .5f}, {1, .5f}}},
            {"top-left", {{0, 1}, {0, 1}}},      {"top-right", {{1, 1}, {1, 1}}},
            {"bottom-left", {{0, 0}, {0, 0}}},   {"bottom-right", {{1, 0}, {1, 0}}},
            {"top-stretch", {{0, 1}, {1, 1}}},   {"bottom-stretch", {{0, 0}, {1, 0}}},
            {"left-stretch", {{0, 0}, {0, 1}}},  {"right-stretch", {{1, 0}, {1, 1}}},
            {"h-stretch", {{0, .5f}, {1, .5f}}}, {"v-stretch", {{.5f, 0}, {.5f, 1}}}};
        Vec2 min, max;
        if (auto it = names.find(text); it != names.end()) {
            min = it->second.first;
            max = it->second.second;
        } else {
            auto f = Floats(s, x, "anchor", text, 2, 4);
            // Floats() can check just a range of counts, so three numbers have to be ruled out
            // here.
            if (f.size() == 3) Fail(s, x, fmt::format("attribute anchor=\"{}\" wants 2 or 4 numbers", text));
            min = {f[0], f[1]};
            max = f.size() == 4 ? Vec2{f[2], f[3]} : min;
        }
        rt.SetAnchors(min, max);
        // The pivot sits on the anchored edge, so a position moves inwards from it.
        if (!pivotGiven) rt.SetPivot({min.x == max.x ? min.x : 0.5f, min.y == max.y ? min.y : 0.5f});
    }

    // Applies the attributes every element takes; `attrs` holds the substituted values.
    void Common(const Scope& s, const pugi::xml_node& x, Node& node,
                const std::map<std::string, std::string, std::less<>>& attrs, bool fresh = true) const {
        // `fresh` is true for a node that was just made and lets the defaults for its rectangle be
        // set. Use() passes false when it lays a <use>'s attributes over a finished template root,
        // whose own anchors and size must survive unless they are overridden.
        RectTransform& rt = Rt(node);
        auto get = [&](const char* k) -> const std::string* {
            auto it = attrs.find(k);
            return it == attrs.end() ? nullptr : &it->second;
        };
        if (auto* v = get("name")) node.SetName(*v);
        if (auto* v = get("pivot")) rt.SetPivot(Pair(s, x, "pivot", *v));
        // An explicit pivot has already been set, so Anchor() is told to leave it alone. A fresh
        // node with neither anchor nor size stretches over its parent; one with just a size keeps
        // the anchors it has.
        if (auto* v = get("anchor"))
            Anchor(s, x, *v, rt, get("pivot") != nullptr);
        else if (fresh && !get("size"))
            rt.SetAnchors({0, 0}, {1, 1});
        // Clears the size delta even when an anchor is given, so an element with anchor="stretch"
        // and no size covers its parent exactly.
        if (fresh && !get("size")) rt.SetSizeDelta({0, 0});
        // The size delta: the size itself where the anchors meet, the change of the stretch where they span.
        if (auto* v = get("size")) rt.SetSizeDelta(Pair(s, x, "size", *v));
        if (auto* v = get("inset")) rt.Stretch(Box(s, x, "inset", *v));
        // Position is set after pivot, anchors, size and inset, so that it has the last word
        // should one of those setters touch it too.
        if (auto* v = get("pos")) rt.SetAnchoredPosition(Pair(s, x, "pos", *v));
        if (auto* v = get("scale")) node.SetScale(Pair(s, x, "scale", *v));
        if (auto* v = get("active")) node.SetActive(Bool(s, x, "active", *v));
        // One CanvasGroup serves the three attributes. An existing one is reused, so a <use> that
        // gives just alpha leaves the other settings of the template's root as they were.
        if (get("alpha") || get("interactable") || get("blocks")) {
            auto& group = node.Get<CanvasGroup>() ? *node.Get<CanvasGroup>() : node.Add<CanvasGroup>();
            if (auto* v = get("alpha")) group.alpha = Floats(s, x, "alpha", *v, 1, 1)[0];
            if (auto* v = get("interactable")) group.interactable = Bool(s, x, "interactable", *v);
            if (auto* v = get("blocks")) group.blocksRaycasts = Bool(s, x, "blocks", *v);
        }
        // mask="false" adds nothing, and it doesn't take away a mask that is there. The last check
        // matters for scroll views, which already got a RectMask in Scrolling().
        if (auto* v = get("mask"); v && Bool(s, x, "mask", *v) && !node.Get<RectMask>()) node.Add<RectMask>();
        // The number is the sorting order, cut down to an integer; giving it also turns on
        // overrideSorting.
        if (auto* v = get("canvas")) {
            auto& canvas = node.Get<Canvas>() ? *node.Get<Canvas>() : node.Add<Canvas>();
            canvas.overrideSorting = true;
            canvas.sortingOrder = int(Floats(s, x, "canvas", *v, 1, 1)[0]);
        }
        // The edges are searched for as words inside the text, so order and separators don't
        // matter: "top bottom" sets these two and leaves left and right off.
        if (auto* v = get("safe-area")) {
            auto& fitter = node.Add<SafeAreaFitter>();
            fitter.top = v->find("top") != std::string::npos;
            fitter.bottom = v->find("bottom") != std::string::npos;
            fitter.left = v->find("left") != std::string::npos;
            fitter.right = v->find("right") != std::string::npos;
        }
        // Sizes that aren't given stay at -1, which layout reads as "no opinion", so setting
        // min-size alone doesn't disturb the preferred size reported by a text or a group.
        if (get("min-size") || get("pref-size") || get("flex") || get("ignore-layout")) {
            auto& e = node.Get<LayoutElement>() ? *node.Get<LayoutElement>() : node.Add<LayoutElement>();
            if (auto* v = get("min-size")) e.minSize = Pair(s, x, "min-size", *v);
            if (auto* v = get("pref-size")) e.preferredSize = Pair(s, x, "pref-size", *v);
            if (auto* v = get("flex")) e.flexibleSize = Pair(s, x, "flex", *v);
            if (auto* v = get("ignore-layout")) e.ignoreLayout = Bool(s, x, "ignore-layout", *v);
        }
        // Turns on the axes that are named and leaves the other one as it was, so a <use> with
        // fit="width" adds to a template root that already fits its height.
        if (auto* v = get("fit")) {
            auto& f = node.Get<ContentSizeFitter>() ? *node.Get<ContentSizeFitter>() : node.Add<ContentSizeFitter>();
            bool w = *v == "width" || *v == "both", h = *v == "height" || *v == "both";
            if (!w && !h) Fail(s, x, fmt::format("attribute fit=\"{}\" wants width, height or both", *v));
            if (w) f.horizontal = ContentSizeFitter::Fit::Preferred;
            if (h) f.vertical = ContentSizeFitter::Fit::Preferred;
        }
        // Hit insets and raycast belong to a Graphic, so this must run after the node's image,
        // text or hit area was added. On a node without a Graphic both attributes have no effect.
        if (auto* v = get("hit"))
            if (auto* g = node.Get<Graphic>()) g->hitInsets = Box(s, x, "hit", *v);
        if (auto* v = get("raycast"))
            if (auto* g = node.Get<Graphic>()) g->raycastTarget = Bool(s, x, "raycast", *v);
    }

    // With `always` set, an Image is added even without attributes, as <image> needs. Other
    // elements get one when at least one image attribute is present, so a plain row stays without
    // a graphic.
    void ImageAttrs(const Scope& s, const pugi::xml_node& x, Node& node, bool always,
                    const std::map<std::string, std::string, std::less<>>& a) const {
        bool any = always;
        for (const auto& k : kImage) any = any || a.count(k);
        if (!any) return;
        auto& image = node.Add<Image>();
        if (auto it = a.find("sprite"); it != a.end()) {
            image.spriteName = it->second;
            // The lookup is optional. If it is unset or finds nothing, the Image stays without a
            // sprite and a warning is logged, so missing art doesn't stop a layout from loading.
            image.sprite = lookups_.sprite ? lookups_.sprite(it->second) : nullptr;
            if (!image.sprite) Log::Warning("{}:{}: no sprite {}", s.doc->file, s.doc->LineOf(x), it->second);
            // A sprite with slice borders is drawn sliced by default. This has to come before
            // "type" and "fill", which may then choose otherwise.
            if (image.sprite && !image.sprite->slice.Empty()) image.type = Image::Type::Sliced;
        }
        if (auto it = a.find("type"); it != a.end())
            image.type = Choice(s, x, "type", it->second,
                                {std::pair{"simple", Image::Type::Simple}, std::pair{"sliced", Image::Type::Sliced},
                                 std::pair{"filled", Image::Type::Filled}});
        // Naming a fill direction implies the filled type and wins over "type", as it comes later.
        if (auto it = a.find("fill"); it != a.end()) {
            image.type = Image::Type::Filled;
            image.fill =
                Choice(s, x, "fill", it->second,
                       {std::pair{"horizontal", Image::Fill::Horizontal}, std::pair{"vertical", Image::Fill::Vertical},
                        std::pair{"radial", Image::Fill::Radial360}});
        }
        if (auto it = a.find("amount"); it != a.end()) image.fillAmount = Floats(s, x, "amount", it->second, 1, 1)[0];
        if (auto it = a.find("color"); it != a.end()) image.color = ParseColor(s, x, it->second);
        if (auto it = a.find("grey"); it != a.end()) image.grey = Bool(s, x, "grey", it->second);
        if (auto it = a.find("preserve-aspect"); it != a.end())
            image.preserveAspect = Bool(s, x, "preserve-aspect", it->second);
        if (auto it = a.find("native"); it != a.end() && Bool(s, x, "native", it->second) && image.sprite) {
            RectTransform& rt = Rt(node);
            if (rt.AnchorMin() == Vec2{0, 0} && rt.AnchorMax() == Vec2{1, 1}) rt.SetAnchor({0.5f, 0.5f});
            rt.SetSizeDelta(image.sprite->size);
        }
    }

    // Style settings are gathered in a copy and handed back once at the end, so a step added here
    // must change `style` before the final SetStyle().
    void TextAttrs(const Scope& s, const pugi::xml_node& x, Node& node,
                   const std::map<std::string, std::string, std::less<>>& a) const {
        auto& text = node.Add<Text>();
        TextStyle style = text.Style();
        // Without a lookup, or when it returns an empty text, the key itself is shown, so a
        // missing translation is visible on screen instead of leaving a blank.
        if (auto it = a.find("key"); it != a.end()) {
            text.key = it->second;
            std::string value = lookups_.text ? lookups_.text(it->second) : std::string{};
            text.SetText(value.empty() ? it->second : value);
        }
        // Comes after the key, so with both given the value is what is shown while text.key keeps
        // the key.
        if (auto it = a.find("value"); it != a.end()) text.SetText(it->second);
        if (auto it = a.find("font-size"); it != a.end()) style.size = Floats(s, x, "font-size", it->second, 1, 1)[0];
        if (auto it = a.find("align"); it != a.end())
            style.alignH = Choice(s, x, "align", it->second,
                                  {std::pair{"left", TextAlignH::Left}, std::pair{"center", TextAlignH::Center},
                                   std::pair{"right", TextAlignH::Right}});
        if (auto it = a.find("valign"); it != a.end())
            style.alignV = Choice(s, x, "valign", it->second,
                                  {std::pair{"top", TextAlignV::Top}, std::pair{"middle", TextAlignV::Middle},
                                   std::pair{"bottom", TextAlignV::Bottom}});
        if (auto it = a.find("wrap"); it != a.end()) style.wrap = Bool(s, x, "wrap", it->second);
        // The number is the smallest size the text may shrink to; merely giving it switches
        // shrinking on.
        if (auto it = a.find("shrink"); it != a.end()) {
            style.shrinkToFit = true;
            style.minSize = Floats(s, x, "shrink", it->second, 1, 1)[0];
        }
        if (auto it = a.find("line-spacing"); it != a.end())
            style.lineSpacing = Floats(s, x, "line-spacing", it->second, 1, 1)[0];
        if (auto it = a.find("markup"); it != a.end()) style.markup = Bool(s, x, "markup", it->second);
        if (auto it = a.find("color"); it != a.end()) text.color = ParseColor(s, x, it->second);
        if (auto it = a.find("font"); it != a.end()) text.SetFont(it->second);
        if (auto it = a.find("material"); it != a.end()) text.SetMaterial(it->second);
        text.SetStyle(style);
    }

    // Shared by rows, columns, grids and the content of a scroll. Attributes that are absent leave
    // the group as it is, so callers set their defaults before calling this.
    template <class G>
    void GroupAttrs(const Scope& s, const pugi::xml_node& x, G& g,
                    const std::map<std::string, std::string, std::less<>>& a) const {
        if (auto it = a.find("padding"); it != a.end()) g.padding = Box(s, x, "padding", it->second);
        if (auto it = a.find("gap"); it != a.end()) g.spacing = Pair(s, x, "gap", it->second);
        if (auto it = a.find("align"); it != a.end()) {
            // The same shares as LayoutGroup::childAlignment: x from the left and y from the
            // bottom, so "top-left" is {0, 1}.
            static const std::map<std::string, Vec2, std::less<>> aligns = {
                {"top-left", {0, 1}},    {"top", {.5f, 1}},      {"top-right", {1, 1}},
                {"left", {0, .5f}},      {"center", {.5f, .5f}}, {"right", {1, .5f}},
                {"bottom-left", {0, 0}}, {"bottom", {.5f, 0}},   {"bottom-right", {1, 0}}};
            auto found = aligns.find(it->second);
            if (found == aligns.end()) Fail(s, x, fmt::format("attribute align=\"{}\" is no alignment", it->second));
            g.childAlignment = found->second;
        }
        // Expand and control are read for rows and columns only; kOwnAttributes doesn't accept
        // them on a grid.
        if constexpr (std::is_base_of_v<LinearLayout, G>) {
            if (auto it = a.find("expand"); it != a.end()) {
                // Writes both flags, not just the one named. A column starts with expandWidth on,
                // so expand="height" turns that off and expandHeight on; "both" is needed to have
                // the two. Another word turns both off.
                g.expandWidth = it->second == "width" || it->second == "both";
                g.expandHeight = it->second == "height" || it->second == "both";
            }
            if (auto it = a.find("control"); it != a.end()) {
                g.controlWidth = it->second == "width" || it->second == "both";
                g.controlHeight = it->second == "height" || it->second == "both";
            }
        }
    }

    // Builds one element and everything under it as children of `parent`. <slot> and <use> make no
    // node of their own and are dealt with first; they add what they stand for directly to
    // `parent`.
    void Element(const pugi::xml_node& x, Node& parent, const Scope& s) const {
        std::string_view element = x.name();
        if (element == "slot") {
            if (!s.slotScope) Fail(s, x, "<slot/> outside a template");
            // The children come from the <use> but are built at the place of the slot. They get
            // the caller's scope, so their ${...} and error lines refer to the file they were
            // written in. A template built without a <use> has an empty slot and adds nothing.
            for (pugi::xml_node child : s.slot.children())
                if (child.type() == pugi::node_element) Element(child, parent, *s.slotScope);
            return;
        }
        if (element == "use") return Use(x, parent, s);
        // Reached when a <param> is nested deeper or stands in a layout, because Use() skips those
        // directly under the template.
        if (element == "param") Fail(s, x, "<param> belongs directly under <template>");
        auto own = kOwnAttributes.find(element);
        if (own == kOwnAttributes.end()) Fail(s, x, fmt::format("unknown element <{}>", element));
        std::map<std::string, std::string, std::less<>> attrs;
        // Names are checked and parameters filled in before the node exists, so the steps below
        // work with final texts and known names.
        for (pugi::xml_attribute attr : x.attributes()) {
            std::string_view name = attr.name();
            bool known = kCommon.count(name) || own->second.count(name) || (TakesImage(element) && kImage.count(name));
            if (!known) Fail(s, x, fmt::format("unknown attribute {} on <{}>", name, element));
            attrs.emplace(std::string(name), Value(s, x, attr.value()));
        }
        // The element's name serves as the node's name until Common() finds a "name" attribute.
        Node& node = parent.AddChild(std::string(element));
        Rt(node);
        if (element == "text")
            TextAttrs(s, x, node, attrs);
        else if (element == "hit")
            node.Add<HitArea>();
        else if (TakesImage(element))
            ImageAttrs(s, x, node, element == "image", attrs);
        // The order here is fixed. Graphics come before Kind() because Scrolling() checks for one,
        // Common() follows the fallback HitArea because "hit" and "raycast" need a Graphic, and
        // Finish() runs last because it searches the children.
        Kind(x, node, s, element, attrs);
        // A widget without art of its own still takes taps over its rectangle, at least 88 x 88.
        if (node.Get<PointerHandler>() && !node.Get<Graphic>()) node.Add<HitArea>();
        Common(s, x, node, attrs);
        Node* into = &node;
        // Children of a scroll go into its content node, so that they move with it and are laid
        // out there, not in the masked outer node.
        if (element == "scroll") into = node.Get<ScrollView>()->content.Get();
        for (pugi::xml_node child : x.children())
            if (child.type() == pugi::node_element) Element(child, *into, s);
        Finish(x, node, s, element, attrs);
    }

    // Adds the component that gives an element its behaviour. Settings that name child nodes wait
    // for Finish(), as no children exist yet.
    void Kind(const pugi::xml_node& x, Node& node, const Scope& s, std::string_view element,
              const std::map<std::string, std::string, std::less<>>& a) const {
        auto get = [&](const char* k) -> const std::string* {
            auto it = a.find(k);
            return it == a.end() ? nullptr : &it->second;
        };
        // A row centres its children on its height; a column stretches them across its width.
        if (element == "row") {
            auto& row = node.Add<HorizontalLayout>();
            // Set before GroupAttrs(), so that an "align" attribute can replace it; the same holds
            // for the column's defaults below.
            row.childAlignment = {0, 0.5f};
            GroupAttrs(s, x, row, a);
        }
        if (element == "column") {
            auto& column = node.Add<VerticalLayout>();
            column.childAlignment = {0.5f, 1};
            column.expandWidth = true;
            GroupAttrs(s, x, column, a);
        }
        if (element == "grid") {
            auto& g = node.Add<GridLayout>();
            GroupAttrs(s, x, g, a);
            if (auto* v = get("cell")) g.cellSize = Pair(s, x, "cell", *v);
            if (auto* v = get("columns")) g.columns = int(Floats(s, x, "columns", *v, 1, 1)[0]);
        }
        if (element == "button") {
            auto& b = node.Add<Button>();
            if (auto* v = get("hold")) b.holdInterval = Floats(s, x, "hold", *v, 1, 1)[0];
            if (auto* v = get("hold-delay")) b.holdDelay = Floats(s, x, "hold-delay", *v, 1, 1)[0];
        }
        // The && means a missing "allow-off" gives false without the null pointer being read.
        if (element == "toggles")
            node.Add<ToggleGroup>().allowSwitchOff = get("allow-off") && Bool(s, x, "allow-off", *get("allow-off"));
        if (element == "toggle") node.Add<Toggle>();
        if (element == "slider") {
            // The range is set here and the starting value in Finish(), so the value meets the
            // final minimum, maximum and whole-number setting.
            auto& sl = node.Add<Slider>();
            if (auto* v = get("min")) sl.minValue = Floats(s, x, "min", *v, 1, 1)[0];
            if (auto* v = get("max")) sl.maxValue = Floats(s, x, "max", *v, 1, 1)[0];
            if (auto* v = get("whole")) sl.wholeNumbers = Bool(s, x, "whole", *v);
            if (auto* v = get("direction"))
                sl.direction = Choice(s, x, "direction", *v,
                                      {std::pair{"left-to-right", Slider::Direction::LeftToRight},
                                       std::pair{"right-to-left", Slider::Direction::RightToLeft},
                                       std::pair{"bottom-to-top", Slider::Direction::BottomToTop},
                                       std::pair{"top-to-bottom", Slider::Direction::TopToBottom}});
        }
        if (element == "scroll" || element == "list" || element == "gridview") Scrolling(x, node, s, element, a);
        // Without the attribute maxLength is 0; a given number is cut down to an integer.
        if (element == "input")
            node.Add<TextInput>().maxLength =
                get("max-length") ? std::size_t(Floats(s, x, "max-length", *get("max-length"), 1, 1)[0]) : 0;
    }

    // A masked scroll view; a scroll's content grows with its children, a list's is filled by cells.
    void Scrolling(const pugi::xml_node& x, Node& node, const Scope& s, std::string_view element,
                   const std::map<std::string, std::string, std::less<>>& a) const {
        auto get = [&](const char* k) -> const std::string* {
            auto it = a.find(k);
            return it == a.end() ? nullptr : &it->second;
        };
        auto& sv = node.Add<ScrollView>();
        // Without a direction the view is vertical. Gridview doesn't accept the attribute, so it
        // scrolls vertically in all cases.
        bool horizontal = get("direction") && *get("direction") == "horizontal";
        if (auto* v = get("direction"); v && *v != "horizontal" && *v != "vertical")
            Fail(s, x, fmt::format("attribute direction=\"{}\" wants vertical or horizontal", *v));
        sv.horizontal = horizontal;
        sv.vertical = !horizontal;
        if (auto* v = get("movement"))
            sv.movement = Choice(s, x, "movement", *v,
                                 {std::pair{"elastic", ScrollView::Movement::Elastic},
                                  std::pair{"clamped", ScrollView::Movement::Clamped},
                                  std::pair{"unrestricted", ScrollView::Movement::Unrestricted}});
        if (!node.Get<RectMask>()) node.Add<RectMask>();
        // A background from ImageAttrs() already counts as the Graphic; the HitArea is added just
        // when there is none.
        if (!node.Get<Graphic>()) node.Add<HitArea>();
        Node& content = node.AddChild(get("content") ? *get("content") : std::string("content"));
        RectTransform& crt = Rt(content);
        // Content is pinned to the side where scrolling starts and spans the other axis. A
        // vertical view uses {0, 1} to {1, 1}, the full width along the top; a horizontal one uses
        // {0, 0} to {0, 1}, the full height along the left.
        crt.SetAnchors(horizontal ? Vec2{0, 0} : Vec2{0, 1}, horizontal ? Vec2{0, 1} : Vec2{1, 1});
        // With the pivot at the top left, content that gets larger extends to the right and
        // downwards, so its start stays in place.
        crt.SetPivot({0, 1});
        // A zero delta makes the content match the view on the spanned axis and starts it at no
        // length on the scrolling axis.
        crt.SetSizeDelta({0, 0});
        sv.content = &content;
        if (element == "scroll") {
            // The content grows with what it holds: a column (or a row) of the children.
            auto fitter = &content.Add<ContentSizeFitter>();
            // The fitter works on the scrolling axis alone. Fitting the other axis too would
            // compete with the anchors that tie it to the view.
            if (horizontal) {
                GroupAttrs(s, x, content.Add<HorizontalLayout>(), a);
                fitter->horizontal = ContentSizeFitter::Fit::Preferred;
            } else {
                // Unlike a <column>, this group keeps LayoutGroup's defaults: children start at
                // the top left and aren't widened to the view.
                GroupAttrs(s, x, content.Add<VerticalLayout>(), a);
                fitter->vertical = ContentSizeFitter::Fit::Preferred;
            }
        } else {
            // The cast gives both branches one type, so the settings shared by lists and grid
            // views can be written once below.
            RecyclingView& view =
                element == "list" ? static_cast<RecyclingView&>(node.Add<ListView>()) : node.Add<GridView>();
            auto* cell = get("cell");
            if (!cell) Fail(s, x, fmt::format("<{}> needs cell=\"template\"", element));
            // The cell is built once, as a detached node, and handed to the view. It gets no
            // parameters, so a cell template whose parameter lacks a default fails here.
            view.SetTemplate(Template(*cell, s, x));
            if (auto* v = get("cell-size")) view.cellSize = Pair(s, x, "cell-size", *v);
            if (auto* v = get("gap")) view.spacing = Pair(s, x, "gap", *v);
            if (auto* v = get("padding")) view.padding = Box(s, x, "padding", *v);
            if (auto* v = get("columns")) view.columns = int(Floats(s, x, "columns", *v, 1, 1)[0]);
        }
    }

    // Links that name children, once the children exist.
    void Finish(const pugi::xml_node& x, Node& node, const Scope& s, std::string_view element,
                const std::map<std::string, std::string, std::less<>>& a) const {
        // Finds a linked child anywhere below the node. The fallback covers the usual name and may
        // be missing without complaint; a name written in the attribute must exist. An empty name
        // means no link and returns null.
        auto child = [&](const char* attr, const char* fallback, bool required) -> Node* {
            auto it = a.find(attr);
            std::string name = it == a.end() ? fallback : it->second;
            if (name.empty()) return nullptr;
            Node* found = node.FindDeep(name);
            if (!found && (required || it != a.end()))
                Fail(s, x, fmt::format("<{}> has no child named \"{}\"", element, name));
            return found;
        };
        if (element == "toggle") {
            auto& t = *node.Get<Toggle>();
            t.checkmark = child("check", "", false);
            if (auto it = a.find("check"); it != a.end()) t.checkName = it->second;
            // Walks up to the nearest ToggleGroup, so other elements may stand between the group
            // and its toggles. This works during the build because a node is attached to its
            // parent before its children are made.
            for (Node* n = node.Parent(); n; n = n->Parent())
                if (auto* group = n->Get<ToggleGroup>()) {
                    t.SetGroup(group);
                    break;
                }
            bool on = a.count("on") && Bool(s, x, "on", a.at("on"));
            // The checkmark is set to match directly, so a toggle that starts off also starts with
            // its mark hidden.
            if (Node* check = t.checkmark.Get()) check->SetActive(on);
            t.SetIsOn(on, false);
        }
        if (element == "slider") {
            auto& sl = *node.Get<Slider>();
            sl.fill = child("fill-node", "", false);
            sl.handle = child("handle", "", false);
            if (auto it = a.find("fill-node"); it != a.end()) sl.fillName = it->second;
            if (auto it = a.find("handle"); it != a.end()) sl.handleName = it->second;
            // Applied after the fill and handle are linked, so that they are in place when the
            // value is set.
            if (auto it = a.find("value"); it != a.end())
                sl.SetValue(Floats(s, x, "value", it->second, 1, 1)[0], false);
        }
        if (element == "input") {
            auto& in = *node.Get<TextInput>();
            // The child's own name is "text" unless the attribute says otherwise; what is linked
            // is its Text component, not the node.
            if (Node* t = child("text", "text", false)) in.text = t->Get<Text>();
            in.placeholder = child("placeholder", "placeholder", false);
            in.caret = child("caret", "caret", false);
            if (auto it = a.find("text"); it != a.end()) in.textName = it->second;
            if (auto it = a.find("placeholder"); it != a.end()) in.placeholderName = it->second;
            if (auto it = a.find("caret"); it != a.end()) in.caretName = it->second;
            // The caret starts hidden, whatever its own "active" attribute says, because this runs
            // after the child was built.
            if (Node* c = in.caret.Get()) c->SetActive(false);
        }
    }

    // Builds a template as a node without a parent. Use() needs a parent to add to, so a temporary
    // holder stands in and then gives its child up; Child(0) exists because Use() insists on
    // exactly one element.
    std::unique_ptr<Node> Template(std::string_view name, const Scope& s, const pugi::xml_node& x) const {
        auto holder = std::make_unique<Node>("holder");
        Rt(*holder);
        // Drops the caller's parameters and slot but keeps the depth. A list whose cell template
        // holds the same list would otherwise start again from zero each time and never reach the
        // limit.
        Scope none{s.doc, {}, {}, nullptr, s.depth};
        Use(name, {}, x, *holder, none);
        return holder->Release(holder->Child(0));
    }

    void Use(const pugi::xml_node& x, Node& parent, const Scope& s) const {
        pugi::xml_attribute which = x.attribute("template");
        if (!which) Fail(s, x, "<use> needs template=\"name\"");
        // The template name goes through Value() too, so a template can take the name of another
        // one as a parameter.
        Use(Value(s, x, which.value()), x, x, parent, s);
    }

    // Builds a template's single element under `parent`. `use` supplies attributes and slot
    // children and may be an empty node; `where` is the place errors point to, so it must be given
    // even when there is no <use>.
    void Use(std::string_view name, const pugi::xml_node& use, const pugi::xml_node& where, Node& parent,
             const Scope& s) const {
        auto it = templates_.find(name);
        if (it == templates_.end()) Fail(s, where, fmt::format("no template \"{}\"", name));
        // A layout starts at depth 0 and each template adds one, so 33 levels are allowed and the
        // next one fails.
        if (s.depth > 32) Fail(s, where, fmt::format("templates nest too deep at \"{}\"", name));
        // The word struct is needed because the member function Template() hides the type's name
        // inside this class.
        const struct Template& t = it->second;
        // Parameters start from the defaults and are overwritten below. The inner scope reports
        // errors against the template's own file and keeps a pointer to `s` for the slot.
        Scope inner{t.doc, t.defaults, use, &s, s.depth + 1};
        std::map<std::string, std::string, std::less<>> common;
        for (pugi::xml_attribute attr : use.attributes()) {
            std::string_view key = attr.name();
            if (key == "template") continue;
            std::string value = Value(s, use, attr.value());
            // A declared parameter comes before a common attribute of the same name. If a template
            // declares "size", then size on the <use> goes to the parameter and isn't applied to
            // the root.
            if (t.defaults.count(key))
                inner.params[std::string(key)] = value;
            else if (kCommon.count(key))
                common[std::string(key)] = value;
            else
                Fail(s, use, fmt::format("template \"{}\" has no parameter {}", name, key));
        }
        // A value still equal to the mark was neither given nor defaulted, so the caller is told
        // which parameter is missing.
        for (const auto& [key, value] : inner.params)
            if (value == "\x01") Fail(s, where, fmt::format("template \"{}\" needs parameter {}", name, key));
        // The count is compared afterwards to make sure the template added one node, since nested
        // <use> and <slot> elements may add any number. With 3 children before, the count must be
        // 4; otherwise the last child couldn't be taken as the root.
        std::size_t before = parent.ChildCount();
        for (pugi::xml_node child : t.node.children())
            if (child.type() == pugi::node_element && std::string_view(child.name()) != "param")
                Element(child, parent, inner);
        if (parent.ChildCount() != before + 1)
            Fail(inner, t.node, fmt::format("template \"{}\" must hold exactly one element", name));
        Node& root = parent.Child(parent.ChildCount() - 1);
        // Applied after the root is complete, so attributes on the <use> override those in the
        // template, and `fresh` is false to keep what isn't overridden.
        if (!common.empty()) Common(s, use, root, common, false);
    }

private:
    const LayoutLookups& lookups_;
    const std::map<std::string, struct Template, std::less<>>& templates_;
};

// Binary mode keeps the bytes as they are on disk. An empty file gives an empty string, which then
// fails in the XML parser and not here.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw LayoutError(fmt::format("{}: cannot read the file", path.string()));
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

// Documents are held through unique_ptr so that their addresses stay the same when the vector
// grows; the templates point into them.
struct LayoutLibrary::Impl {
    LayoutLookups lookups;
    std::vector<std::unique_ptr<Document>> docs;
    std::map<std::string, Template, std::less<>> templates;

    // Keeps the document only when it parses, so a broken file leaves the library as it was.
    Document& Parse(std::string_view xml, const std::string& file) {
        auto doc = std::make_unique<Document>();
        doc->file = file;
        doc->source = std::string(xml);
        // load_buffer() works on its own copy, so `source` stays unchanged for counting lines.
        pugi::xml_parse_result r = doc->xml.load_buffer(doc->source.data(), doc->source.size());
        if (!r) {
            int line = 1 + int(std::count(doc->source.begin(),
                                          doc->source.begin() +
                                              std::min<std::ptrdiff_t>(r.offset, std::ptrdiff_t(doc->source.size())),
                                          '\n'));
            throw LayoutError(fmt::format("{}:{}: {}", file, line, r.description()));
        }
        docs.push_back(std::move(doc));
        return *docs.back();
    }
};

LayoutLibrary::LayoutLibrary(LayoutLookups lookups) : impl_(std::make_unique<Impl>()) {
    impl_->lookups = std::move(lookups);
}

LayoutLibrary::~LayoutLibrary() = default;

// Registers the templates one by one after checking their outline. If one fails, those before it
// in the file stay registered. Bodies aren't examined until they are built, so a template may use
// another that is added later.
void LayoutLibrary::AddTemplates(std::string_view xml, const std::string& fileName) {
    Document& doc = impl_->Parse(xml, fileName);
    pugi::xml_node root = doc.xml.document_element();
    // Serves just to give errors a file and line; nothing is built here.
    Scope scope{&doc, {}, {}, nullptr, 0};
    Builder builder(impl_->lookups, impl_->templates);
    std::vector<pugi::xml_node> found;
    if (std::string_view(root.name()) == "template") {
        found.push_back(root);
    } else if (std::string_view(root.name()) == "templates") {
        for (pugi::xml_node t : root.children())
            if (t.type() == pugi::node_element) {
                if (std::string_view(t.name()) != "template")
                    builder.Fail(scope, t, fmt::format("unknown element <{}> among templates", t.name()));
                found.push_back(t);
            }
    } else {
        builder.Fail(scope, root, fmt::format("unknown element <{}>: a template file holds <template>s", root.name()));
    }
    for (pugi::xml_node t : found) {
        Template entry{&doc, t, {}};
        std::string name = t.attribute("name").value();
        if (name.empty()) builder.Fail(scope, t, "<template> needs a name");
        for (pugi::xml_attribute attr : t.attributes())
            if (std::string_view(attr.name()) != "name")
                builder.Fail(scope, t, fmt::format("unknown attribute {} on <template>", attr.name()));
        for (pugi::xml_node p : t.children("param")) {
            for (pugi::xml_attribute attr : p.attributes())
                if (std::string_view(attr.name()) != "name" && std::string_view(attr.name()) != "default")
                    builder.Fail(scope, p, fmt::format("unknown attribute {} on <param>", attr.name()));
            pugi::xml_attribute def = p.attribute("default");
            entry.defaults[p.attribute("name").value()] = def ? def.value() : "\x01";  // \x01: required
        }
        // Names are shared by all template files, and a second definition is an error instead of a
        // replacement.
        if (impl_->templates.count(name)) builder.Fail(scope, t, fmt::format("template \"{}\" defined twice", name));
        impl_->templates.emplace(name, entry);
    }
}

// For a folder, takes the .xml files directly in it, not those in subfolders. They are sorted
// because a directory iterator has no set order; this way a duplicate name is reported against the
// same file each time.
void LayoutLibrary::LoadTemplates(const std::filesystem::path& path) {
    if (std::filesystem::is_directory(path)) {
        std::vector<std::filesystem::path> files;
        for (auto& entry : std::filesystem::directory_iterator(path))
            if (entry.path().extension() == ".xml") files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        for (auto& f : files) AddTemplates(ReadFile(f), f.filename().string());
        return;
    }
    AddTemplates(ReadFile(path), path.filename().string());
}

bool LayoutLibrary::HasTemplate(std::string_view name) const {
    return impl_->templates.count(name) > 0;
}

std::unique_ptr<Node> LayoutLibrary::Load(const std::filesystem::path& file) const {
    return Build(ReadFile(file), file.filename().string());
}

// Builds a layout from text. The document lives just for this call, unlike a template's, which the
// library keeps. If a step throws, the unfinished tree is freed with `node`.
std::unique_ptr<Node> LayoutLibrary::Build(std::string_view xml, const std::string& fileName) const {
    Document doc;
    doc.file = fileName;
    doc.source = std::string(xml);
    pugi::xml_parse_result r = doc.xml.load_buffer(doc.source.data(), doc.source.size());
    Builder builder(impl_->lookups, impl_->templates);
    Scope scope{&doc, {}, {}, nullptr, 0};
    if (!r) {
        int line =
            1 + int(std::count(
                    doc.source.begin(),
                    doc.source.begin() + std::min<std::ptrdiff_t>(r.offset, std::ptrdiff_t(doc.source.size())), '\n'));
        throw LayoutError(fmt::format("{}:{}: {}", fileName, line, r.description()));
    }
    pugi::xml_node root = doc.xml.document_element();
    std::string_view kind = root.name();
    if (kind != "form" && kind != "cell")
        builder.Fail(scope, root, fmt::format("unknown element <{}>: a layout is a <form> or a <cell>", kind));
    auto node = std::make_unique<Node>(root.attribute("name").value());
    RectTransform& rt = Rt(*node);
    // Set before Common(), which doesn't touch the anchors when a size is given. A root with just
    // size="-20" therefore still stretches and ends up 20 smaller than its parent on both axes.
    rt.SetAnchors({0, 0}, {1, 1});
    rt.SetSizeDelta({0, 0});
    std::map<std::string, std::string, std::less<>> attrs;
    for (pugi::xml_attribute attr : root.attributes()) {
        if (!kCommon.count(attr.name()))
            builder.Fail(scope, root, fmt::format("unknown attribute {} on <{}>", attr.name(), kind));
        // Root attributes are taken as written, since a layout has no parameters of its own.
        attrs.emplace(attr.name(), attr.value());
    }
    builder.Common(scope, root, *node, attrs);
    for (pugi::xml_node child : root.children())
        if (child.type() == pugi::node_element) builder.Element(child, *node, scope);
    // Added last, when the whole tree exists.
    node->Add<NameIndex>();
    return node;
}

// Builds a template from code, without a <use>: its parameters take their defaults, one without a
// default is an error, and its slot stays empty.
std::unique_ptr<Node> LayoutLibrary::Instantiate(std::string_view templateName) const {
    Document doc;
    // There is no XML behind this call, so errors about the request itself read "(code):1:". Those
    // inside the template still name its own file.
    doc.file = "(code)";
    Builder builder(impl_->lookups, impl_->templates);
    Scope scope{&doc, {}, {}, nullptr, 0};
    auto holder = std::make_unique<Node>("holder");
    Rt(*holder);
    builder.Use(templateName, {}, doc.xml, *holder, scope);
    std::unique_ptr<Node> node = holder->Release(holder->Child(0));
    node->Add<NameIndex>();
    return node;
}

}  // namespace engine::ui
