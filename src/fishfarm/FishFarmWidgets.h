#pragma once
// What the fish-farm screens and cells share: widgets by name under a node, texts and sprites in
// the current language, and prices read from the tables.

#include <string>
#include <string_view>

#include "engine/core/BigInt.h"
#include "engine/world/Node.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace Varnok::FishFarmWidgets {

/// The first node of that name under `root` (itself included), as its component T, or null.
template <class T = engine::Node>
T* In(const engine::Node& root, std::string_view name) {
    engine::Node* node = root.Name() == name ? const_cast<engine::Node*>(&root) : root.FindDeep(name);
    if constexpr (std::is_same_v<T, engine::Node>) {
        return node;
    } else {
        return node ? node->Get<T>() : nullptr;
    }
}

inline void Show(engine::Node* node, bool shown) {
    if (node) node->SetActive(shown);
}

/// Sets the text and gives it the current language's font.
void SetText(engine::ui::Text* label, const std::string& text);
/// Sets the image to "atlas/sprite"; a sprite the atlases lack is kept by name for the audit.
void SetSprite(engine::ui::Image* image, const std::string& atlas, const std::string& sprite);
/// The current language's font on every text under `root`.
void ApplyFonts(engine::Node& root);
/// A decimal price of the tables; a price that is no number is logged and reads as 0.
engine::BigInt Price(const std::string& text);
/// The compact coin text of a decimal price ("1.5K").
std::string PriceText(const std::string& text);

}  // namespace Varnok::FishFarmWidgets
