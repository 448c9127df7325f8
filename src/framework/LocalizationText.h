#pragma once
// Every text in its language's font: the map of font and material pairs per language.

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/services/Localization.h"
#include "engine/ui/Text.h"
#include "engine/world/Node.h"

namespace Varnok {

/// One authored font and material pair, its group (the same look in every language) and the
/// languages it serves.
struct LocalFont {
    std::string fontName;
    std::string MaterialName;
    std::int32_t Group = 0;
    std::vector<int> language;
};

/// Swaps a text's font and material for the pair of the same group in the current language.
class LocalizationText {
public:
    static constexpr std::string_view kEnglishFont = "Heavy-EN SDF";
    static constexpr std::string_view kChineseFont = "Heavy-CN-Min SDF";
    /// (font name, material name)
    using FontPair = std::pair<std::string, std::string>;
    using LanguageMap = std::map<int, FontPair>;

    /// The 54 pairs: the 27 English groups in order, then the 27 Chinese ones.
    static const std::vector<LocalFont>& LocalFontList();
    /// "font-material" of every pair to its group's pairs by language; built by SetLocalFontMap,
    /// or at first use when start-up has not built it yet.
    static const std::map<std::string, LanguageMap, std::less<>>& LocalFontMap();
    /// Builds the map from the pairs: both keys of a group lead to the same language map.
    static void SetLocalFontMap();
    /// The map key of a text: its font and material keys, run-time copies named like their material.
    static std::string FontKey(const engine::ui::Text& label);

    /// Applies the language's pair to a screen text. A missing text and a text outside the pairs
    /// are logged as errors and left as they are. False when nothing was applied.
    static bool UpdateLocalTextUI(engine::ui::Text* label, engine::Language language);
    /// The same for a text placed in the world; world labels are the same widget on a world canvas.
    static bool UpdateLocalText(engine::ui::Text* label, engine::Language language);
    /// Re-applies the language to every text under `root` (inactive ones too) whose pair is known,
    /// after a language change; texts in other fonts are left alone without a log.
    static void UpdateTree(engine::Node& root, engine::Language language);
};

}  // namespace Varnok
