#pragma once
// Small helpers for the widgets of list cells, which have no screen base to lean on: showing,
// texts, sprites, fonts and formatted texts.

#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Ref.h"
#include "engine/ui/NameIndex.h"
#include "engine/world/Component.h"
#include "engine/world/Node.h"
#include "screenkit/ScreenServices.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace engine {
struct Sprite;
}

namespace Varnok::WidgetHelpers {

/// Shows or hides the widget's node; a missing widget is skipped.
inline void SetShown(const engine::Component* widget, bool shown) {
    if (widget) widget->GetNode().SetActive(shown);
}
inline void SetShown(engine::Node* node, bool shown) {
    if (node) node->SetActive(shown);
}
inline bool IsShown(const engine::Component* widget) {
    return widget && widget->GetNode().ActiveSelf();
}

/// The widget of that name and class under the layout root `node`, or null.
template <class W>
W* Find(const engine::Node& node, std::string_view name) {
    auto* index = node.Get<engine::ui::NameIndex>();
    return index ? index->Find<W>(name) : nullptr;
}
inline engine::Node* FindNode(const engine::Node& node, std::string_view name) {
    auto* index = node.Get<engine::ui::NameIndex>();
    return index ? index->Find(name) : nullptr;
}

void SetText(engine::ui::Text* text, std::string value);
/// The localised text of `key` with its placeholders filled in order.
template <class... A>
std::string Format(const std::string& key, const A&... args) {
    return ScreenText::Format(key, std::vector<std::string>{fmt::format("{}", args)...});
}
/// A sprite by atlas and name, or null when the atlases lack it.
const engine::Sprite* Sprite(std::string_view atlas, std::string_view name);
/// The current language's fonts and materials on every text under `root`.
void ApplyFonts(engine::Node& root);
/// An image from an atlas by name; an unknown sprite keeps its name for the audit.
void SetSprite(engine::ui::Image* image, std::string_view atlas, std::string_view sprite);
/// The purchase face of a button: green when affordable, grey when not.
void SetPriceFace(engine::ui::Image* image, bool affordable);
void SetInteractable(engine::ui::Button* button, bool interactable);
/// Plays the interface sound of that id, when the game has sound.
void PlaySound(int soundId);

}  // namespace Varnok::WidgetHelpers
