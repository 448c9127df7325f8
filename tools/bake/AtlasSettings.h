#pragma once
// The per-atlas settings file `atlas.txt`: how densely an atlas is baked, how large its pages are, its budget.

#include <string>
#include <string_view>
#include <vector>

#include "Bake.h"

namespace bake {

/// What `art/<Atlas>/atlas.txt` sets; an atlas without the file gets these defaults.
struct AtlasSettings {
    double density = 2;   // texture pixels per canvas pixel
    int page = 2048;      // largest page side in texture pixels
    double budgetMb = 0;  // most texture memory the atlas may take, in MB of 2^20 bytes; 0 is no limit
    fs::path file;        // the settings file, empty when there is none
    int budgetLine = 1;   // where the budget was set, to point the error there
    // `group` lines in order: each a list of name patterns whose sprites get pages of their own.
    std::vector<std::vector<std::string>> groups;
    // Trimming works in cells of whole texture pixels that are also whole canvas pixels.
    int cellCanvas = 1;   // canvas pixels of one cell
    int cellTexture = 2;  // texture pixels of one cell
};

/// Reads `key value` lines (`group` takes one or more patterns); `#` starts a comment. An unknown key or a
/// bad value is a BakeError at its line.
AtlasSettings ReadAtlasSettings(const fs::path& file);

/// Whether a sprite name matches a group pattern, in which `*` stands for any run of characters.
bool MatchesPattern(std::string_view name, std::string_view pattern);

/// The first group with a pattern the sprite name matches, or `groups.size()` for none.
std::size_t GroupOf(const AtlasSettings& settings, std::string_view name);

}  // namespace bake
