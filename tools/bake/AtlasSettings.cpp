// Reading an atlas's settings file.

#include "AtlasSettings.h"

#include <fmt/format.h>

#include <cmath>
#include <sstream>

namespace bake {
namespace {

// Reads an atlas's settings file line by line and answers which group a sprite name belongs to.
// ReadAtlasSettings rejects bad input with its line number and lets FindCell derive the trim cell
// from the density. The group patterns it collects are used later by GroupOf, through
// MatchesPattern, where their order in the file decides.
constexpr int kLongestCell = 64;  // canvas pixels; a density that needs more is not a simple ratio

// The whole word must be the number: "12px" leaves characters behind, so the end is not reached
// and it fails.
bool ReadNumber(const std::string& text, double& value) {
    std::istringstream in(text);
    in >> value;
    return in && in.eof() && std::isfinite(value);
}

// The smallest run of canvas pixels that is a whole number of texture pixels, so trimmed sizes stay whole.
bool FindCell(AtlasSettings& settings) {
    for (int k = 1; k <= kLongestCell; ++k) {
        double texture = k * settings.density;
        // The tolerance absorbs decimals that binary cannot hold exactly. Density 1.5 stops at 2
        // canvas and 3 texture pixels, 1.25 at 4 and 5.
        if (std::fabs(texture - std::round(texture)) < 1e-6) {
            settings.cellCanvas = k, settings.cellTexture = int(std::round(texture));
            return true;
        }
    }
    return false;
}

}  // namespace

AtlasSettings ReadAtlasSettings(const fs::path& file) {
    AtlasSettings settings;
    settings.file = file;
    std::istringstream in(ReadFile(file));
    int line = 0;
    for (std::string text; std::getline(in, text);) {
        ++line;
        if (auto hash = text.find('#'); hash != std::string::npos) text.erase(hash);
        std::istringstream words(text);
        std::string key, value, extra;
        if (!(words >> key)) continue;
        if (key == "group") {
            std::vector<std::string> patterns;
            for (std::string pattern; words >> pattern;) patterns.push_back(pattern);
            if (patterns.empty()) throw BakeError(file, line, "expected 'group <pattern> ...'");
            // Group lines add up, while a repeated density, page or budget replaces the earlier
            // one.
            settings.groups.push_back(std::move(patterns));
            continue;
        }
        if (!(words >> value) || (words >> extra))
            throw BakeError(file, line, fmt::format("expected '{} <value>'", key));
        double number = 0;
        if (!ReadNumber(value, number)) throw BakeError(file, line, fmt::format("'{}' is not a number", value));
        if (key == "density") {
            settings.density = number;
            // FindCell comes last because it also stores the cell sizes, which should only happen
            // for a density in range.
            if (number <= 0 || number > 8 || !FindCell(settings))
                throw BakeError(file, line,
                                fmt::format("density {} must lie in (0, 8] and make whole texture pixels within {} "
                                            "canvas pixels (1.5 or 1.25 do, 1.33 does not)",
                                            value, kLongestCell));
        } else if (key == "page") {
            if (number != std::floor(number) || number < 64 || number > 8192)
                throw BakeError(file, line, fmt::format("page {} must be a whole number from 64 to 8192", value));
            settings.page = int(number);
        } else if (key == "budget_mb") {
            if (number <= 0) throw BakeError(file, line, fmt::format("budget_mb {} must be above 0", value));
            // The line is kept so that a later budget error can point at this setting.
            settings.budgetMb = number, settings.budgetLine = line;
        } else {
            throw BakeError(file, line,
                            fmt::format("unknown setting '{}' (known: density, page, budget_mb, group)", key));
        }
    }
    return settings;
}

bool MatchesPattern(std::string_view name, std::string_view pattern) {
    // Greedy matching with one step back to the last '*': enough for patterns of literal text and stars.
    std::size_t n = 0, p = 0, starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starP = p++, starN = n;
        } else if (p < pattern.size() && pattern[p] == name[n]) {
            ++p, ++n;
        } else if (starP != std::string_view::npos) {
            // Lets the last star swallow one more character and retries behind it. For "aab"
            // against "*ab", the first a matches, the second is not b, so the star takes the first
            // a and the rest fits.
            p = starP + 1, n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    // Stars left at the end match nothing, so "ship*" accepts "ship".
    return p == pattern.size();
}

// The first group with a matching pattern wins, so narrow patterns belong before broad ones. A
// name without a match gets the number after the last group.
std::size_t GroupOf(const AtlasSettings& settings, std::string_view name) {
    for (std::size_t g = 0; g < settings.groups.size(); ++g)
        for (const auto& pattern : settings.groups[g])
            if (MatchesPattern(name, pattern)) return g;
    return settings.groups.size();
}

}  // namespace bake
