/*
 * Builds the "atlas/name" path that the sprite lookup expects, giving null while no lookup is set,
 * and updates a tree's fonts, using English without a table.
 */
#include "screens/ScreenText.h"

#include "engine/world/Node.h"
#include "framework/LocalizationText.h"

namespace Varnok {

const engine::Sprite* ScreenText::Sprite(std::string_view atlas, std::string_view name) {
    if (!sprites_) return nullptr;
    std::string path;
    path.reserve(atlas.size() + name.size() + 1);
    path.append(atlas).append("/").append(name);
    return sprites_(path);
}

void ScreenText::ApplyFonts(engine::Node& root) {
    LocalizationText::UpdateTree(root, table_ ? table_->CurrentLanguage() : engine::Language::English);
}

}  // namespace Varnok
