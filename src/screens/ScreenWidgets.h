#pragma once
// Small helpers that every screen of this folder uses on its widgets.

#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/ui/NameIndex.h"
#include "engine/world/Component.h"
#include "engine/world/Node.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace Varnok::ScreenWidgets {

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
/// An image from an atlas by name; an unknown sprite keeps its name for the audit.
void SetSprite(engine::ui::Image* image, std::string_view atlas, std::string_view sprite);
/// The purchase face of a button: green when affordable, grey when not.
void SetPriceFace(engine::ui::Image* image, bool affordable);
void SetInteractable(engine::ui::Button* button, bool interactable);
/// Plays the interface sound of that id, when the game has sound.
void PlaySound(int soundId);

}  // namespace Varnok::ScreenWidgets
