#pragma once
// What a player sees at one moment: the visible widgets of every open screen and the scene
// objects that take taps, as the driver's autoplay and monkey read them.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Node;
}

namespace drive {

/// A visible widget. `rect` is in canvas space (750 x 1560, y up); `live` says whether a press
/// would reach a handler that takes it now (a grey price button is not live).
struct SeenWidget {
    engine::Node* node = nullptr;
    std::string path, name, kind, text;
    std::string sprite;  // of its image, such as "community/btn_close"
    std::string form;    // the screen it belongs to, such as "UIMainForm"
    engine::Rect rect;
    bool live = false;
};

/// A scene object that takes taps (or a pond), wherever it is; `inView` when its middle shows on
/// the screen, not under the interface.
struct SeenObject {
    engine::Node* node = nullptr;
    std::string name;
    engine::Vec2 canvas;  // where it is, canvas space (off the canvas when out of view)
    bool inView = false;
};

/// One look at the screen. Its node pointers hold until the game runs another frame.
class Screen {
public:
    std::vector<SeenWidget> widgets;  // in drawing order, topmost last
    std::vector<SeenObject> objects;

    /// The first widget whose name, or the end of whose path, is `name`; only of `form` when given.
    const SeenWidget* Find(std::string_view name, std::string_view form = {}) const;
    std::vector<const SeenWidget*> FindAll(std::string_view name, std::string_view form = {}) const;
    /// The first live widget so named.
    const SeenWidget* FindLive(std::string_view name, std::string_view form = {}) const;
    bool Shows(std::string_view form) const;
    /// The screens that show, in drawing order, each once.
    std::vector<std::string> Forms() const;
    /// The first scene object whose name starts with `prefix`, in view or not.
    const SeenObject* Object(std::string_view prefix) const;

    /// The screen a path belongs to: the segment before "(Clone)" nearest the root, or "".
    static std::string FormOf(std::string_view path);
    /// Whether `name` is the node's name or the end of its path at a '/'.
    static bool Names(const SeenWidget& widget, std::string_view name);
};

/// The widgets as one line of JSON, each with its path, kind, rectangle and text. Line breaks and
/// quotes in a text are escaped, and bytes that are no UTF-8 come out as U+FFFD, so the line
/// always parses.
std::string WidgetsJson(const std::vector<SeenWidget>& widgets);
/// A text as one JSON string, escaped the same way.
std::string TextJson(const std::string& text);

/// Reads an amount as the screens write it: digits, an optional fraction, then an optional unit
/// ("a" thousands, "b" millions ... "z", then "aa" ...; K, M and B for counts). Returns a negative
/// number for a text that is no amount.
double ShownAmount(std::string_view text);

}  // namespace drive
