/*
 * Answers questions about one look at the screen by walking its lists from the start, and converts
 * widgets and amounts to and from text. The widget lookups share the name rule in Names and take
 * an empty form as no restriction. They return pointers into the Screen's own vectors, so a result
 * must not outlive the Screen or a change to those vectors.
 */
#include "Screen.h"

#include <cctype>
#include <cmath>

#include <nlohmann/json.hpp>

namespace drive {

bool Screen::Names(const SeenWidget& widget, std::string_view name) {
    if (widget.name == name) return true;
    const std::string& path = widget.path;
    // The size test comes first so that the index of the character before the match cannot wrap
    // below zero. That character must be a slash: "btn" matches "UI/A/btn" but not
    // "UI/A/close_btn", and "A/btn" matches too.
    return path.size() > name.size() && path.compare(path.size() - name.size(), name.size(), name) == 0 &&
           path[path.size() - name.size() - 1] == '/';
}

// Widgets lie in drawing order, so of several matches the one drawn lowest wins, live or not.
const SeenWidget* Screen::Find(std::string_view name, std::string_view form) const {
    for (const SeenWidget& w : widgets)
        if ((form.empty() || w.form == form) && Names(w, name)) return &w;
    return nullptr;
}

std::vector<const SeenWidget*> Screen::FindAll(std::string_view name, std::string_view form) const {
    std::vector<const SeenWidget*> out;
    for (const SeenWidget& w : widgets)
        if ((form.empty() || w.form == form) && Names(w, name)) out.push_back(&w);
    return out;
}

const SeenWidget* Screen::FindLive(std::string_view name, std::string_view form) const {
    for (const SeenWidget& w : widgets)
        if (w.live && (form.empty() || w.form == form) && Names(w, name)) return &w;
    return nullptr;
}

bool Screen::Shows(std::string_view form) const {
    for (const SeenWidget& w : widgets)
        if (w.form == form) return true;
    return false;
}

std::vector<std::string> Screen::Forms() const {
    std::vector<std::string> out;
    for (const SeenWidget& w : widgets) {
        bool seen = false;
        // A linear search keeps the forms in order of first appearance, which a sorted set would
        // lose.
        for (const auto& f : out) seen = seen || f == w.form;
        if (!seen) out.push_back(w.form);
    }
    return out;
}

const SeenObject* Screen::Object(std::string_view prefix) const {
    for (const SeenObject& o : objects)
        if (o.name.compare(0, prefix.size(), prefix) == 0) return &o;
    return nullptr;
}

std::string Screen::FormOf(std::string_view path) {
    constexpr std::string_view kClone = "(Clone)";
    // In "UI/UIMainForm(Clone)/dock/Item(Clone)" the first mark counts, and the text back to the
    // slash before it gives "UIMainForm".
    std::size_t end = path.find(kClone);
    if (end == std::string_view::npos) return {};
    std::size_t start = path.rfind('/', end);
    start = start == std::string_view::npos ? 0 : start + 1;
    return std::string(path.substr(start, end - start));
}

namespace {

std::string Dump(const nlohmann::json& value) {
    // The default error handler would throw on bytes that are not UTF-8.
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

std::string WidgetsJson(const std::vector<SeenWidget>& widgets) {
    nlohmann::json tree = nlohmann::json::array();
    for (const SeenWidget& w : widgets)
        tree.push_back(
            {{"path", w.path}, {"kind", w.kind}, {"rect", {w.rect.x, w.rect.y, w.rect.w, w.rect.h}}, {"text", w.text}});
    return Dump(tree);
}

std::string TextJson(const std::string& text) {
    return Dump(nlohmann::json(text));
}

double ShownAmount(std::string_view text) {
    std::size_t i = 0;
    double value = 0;
    bool digits = false;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i, digits = true)
        value = value * 10 + (text[i] - '0');
    if (i < text.size() && text[i] == '.') {
        double scale = 0.1;
        for (++i; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i, scale /= 10)
            value += (text[i] - '0') * scale;
    }
    // Only digits before the point set the flag, so ".5" is no amount.
    if (!digits) return -1;
    std::string_view unit = text.substr(i);
    if (unit.empty()) return value;
    if (unit == "K") return value * 1e3;
    if (unit == "M") return value * 1e6;
    if (unit == "B") return value * 1e9;
    // Unit letters count thousands in bijective base 26: "a" is 1000^1, "z" 1000^26, "aa" 1000^27.
    double index = 0;
    // "2.5b" has index 2 and gives 2.5 million; "ab" has index 1 * 26 + 2 = 28. Capitals other
    // than the three units above are refused.
    for (char c : unit) {
        if (c < 'a' || c > 'z') return -1;
        index = index * 26 + (c - 'a' + 1);
    }
    return value * std::pow(1000.0, index);
}

}  // namespace drive
