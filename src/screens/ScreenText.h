#pragma once
// What screens reach of the game from code: localised texts in the player's language, sprites by
// atlas and name, and the language's fonts on a whole screen.

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/services/Localization.h"

namespace engine {
class Node;
struct Sprite;
}  // namespace engine

namespace Varnok {

/// The game's text table and sprite lookup for code-set texts and pictures; set once at start.
/// Without a table a key stands for its own text, so a missing text stays visible.
class ScreenText {
public:
    using SpriteLookup = std::function<const engine::Sprite*(std::string_view path)>;

    static void SetTable(const engine::TextTable* table) { table_ = table; }
    static void SetSprites(SpriteLookup sprites) { sprites_ = std::move(sprites); }
    static const engine::TextTable* Table() { return table_; }
    static std::string Get(const std::string& key) { return table_ ? table_->Text(key) : key; }
    template <class... A>
    static std::string Format(const std::string& key, const A&... args) {
        return table_ ? table_->Format(key, args...) : key;
    }
    /// A sprite by atlas and name, or null when it is not loaded.
    static const engine::Sprite* Sprite(std::string_view atlas, std::string_view name);
    /// The current language's fonts and materials on every text under `root`.
    static void ApplyFonts(engine::Node& root);

private:
    static inline const engine::TextTable* table_ = nullptr;
    static inline SpriteLookup sprites_;
};

}  // namespace Varnok
