// Texts: every key a table names exists in both languages, the rows are sound and the font can draw them.

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <set>

#include "Checks.h"
#include "engine/services/Localization.h"
#include "engine/world/text/Font.h"

namespace bake {
namespace {

// Columns whose cells are text keys, by name; framework tables use Name for assets, not texts.
bool IsTextColumn(std::string_view column) {
    // Matched by exact name, while the "Desc" ending below takes in every column so named.
    static const std::set<std::string_view> names = {"Name", "Title",  "SkillTitle", "SkillUIShow", "BoxName",
                                                     "Tab",  "Dialog", "NameId",     "IconDesc"};
    return names.count(column) || column.ends_with("Desc");
}

// CheckTexts skips these tables whole, so even a column there whose name ends in "Desc" is not
// looked up.
const std::set<std::string_view> kAssetTables = {"AssetsPath", "Entity",    "EntityGroup", "Item",
                                                 "ItemGroup",  "PoolParam", "Scene",       "Sound",
                                                 "SoundGroup", "UIForm",    "UIGroup",     "Attribute"};

// The named and numbered placeholders of a text, sorted.
std::vector<std::string> Placeholders(std::string_view text) {
    // "{max} of {0:N0}, {max}" gives "0" and "max": the format after the colon is dropped, and
    // sorting and removing repeats let a translation reorder or repeat its placeholders.
    std::vector<std::string> found;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '{') continue;
        // A doubled brace is an escaped literal one, so both are stepped over and no placeholder
        // starts there.
        if (i + 1 < text.size() && text[i + 1] == '{') {
            ++i;
            continue;
        }
        std::size_t close = text.find('}', i);
        // An opening brace that is never closed ends the scan; what was found before it still
        // counts.
        if (close == std::string_view::npos) break;
        std::string_view inner = text.substr(i + 1, close - i - 1);
        found.emplace_back(inner.substr(0, inner.find(':')));
        i = close;
    }
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

std::string Printable(char32_t c) {
    return fmt::format("'{}' (U+{:04X})", engine::EncodeUtf8(std::u32string(1, c)), unsigned(c));
}

// Rows of every text file: four cells, ids and keys unique over all files, equal placeholders, drawable characters.
void CheckTextRows(const Content& content, Problems& problems, std::set<std::string>& keys) {
    engine::Font font(engine::GameFontFaces());
    // The place, as file:line, where each id and key was first seen. Both maps outlive the file
    // loop, so a repeat in another file is found too.
    std::map<std::string, std::string> idWhere, keyWhere;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(content.source / "text"))
        if (entry.path().extension() == ".tsv") files.push_back(entry.path());
    // Directory order is unspecified; sorting fixes which of two duplicate rows counts as the
    // first and keeps reports the same between runs.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        auto lines = SplitText(ReadFile(file), '\n');
        for (std::size_t n = 0; n < lines.size(); ++n) {
            std::string line = lines[n];
            // With CRLF line ends the '\r' would stay in the Chinese cell, making an empty one
            // look filled and reaching the font check.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.empty() || line[0] == '#') continue;
            // Counted from 1 over all lines, blank and '#' ones included, so that it matches what
            // an editor shows.
            int number = int(n) + 1;
            auto cells = SplitText(line, '\t');
            std::string where = fmt::format("{}:{}", file.filename().string(), number);
            if (cells.size() != 4) {
                problems.At(file, number,
                            fmt::format("{} cells; a text row has id, key, English and Chinese", cells.size()));
                continue;
            }
            // emplace leaves an existing entry alone, so a third use of an id is also reported
            // against the first.
            if (auto [it, fresh] = idWhere.emplace(cells[0], where); !fresh)
                problems.At(file, number, fmt::format("text id {} is used already at {}", cells[0], it->second));
            if (auto [it, fresh] = keyWhere.emplace(cells[1], where); !fresh)
                problems.At(file, number, fmt::format("text key '{}' is defined already at {}", cells[1], it->second));
            // Only a row that passes both tests makes its key usable. A row that fails is reported
            // here, and CheckTexts then reports the table cells that name its key, unless another
            // row defines it soundly.
            if (cells[2].empty() || cells[3].empty())
                problems.At(file, number,
                            fmt::format("text '{}' has no {}", cells[1], cells[2].empty() ? "English" : "Chinese"));
            else if (Placeholders(cells[2]) != Placeholders(cells[3]))
                problems.At(file, number,
                            fmt::format("text '{}' has other placeholders in English than in Chinese", cells[1]));
            else
                keys.insert(cells[1]);
            // Runs for rows that failed above as well, and a missing character does not make the
            // key unusable.
            std::u32string missing = font.Missing(engine::DecodeUtf8(cells[2] + cells[3]));
            for (char32_t c : missing)
                problems.At(file, number, fmt::format("text '{}': the font has no {}", cells[1], Printable(c)));
        }
    }
}

}  // namespace

void CheckTexts(const Content& content, Problems& problems) {
    if (!content.hasTexts) return;
    std::set<std::string> keys;  // the usable ones
    // Must run before the tables are walked, since it fills the keys they are compared with.
    CheckTextRows(content, problems, keys);
    for (const auto& [name, table] : content.tables) {
        if (kAssetTables.count(name)) continue;
        const auto& columns = table.rowClass->columns;
        // Starts at 1 because column 0 is the row id, read as an int for the report.
        for (std::size_t c = 1; c < columns.size(); ++c) {
            if (!IsTextColumn(columns[c])) continue;
            for (const auto& row : table.cells) {
                // A cell that is not a string gives null and is passed over, so a column with a
                // matching name may hold numbers.
                const auto* key = std::get_if<std::string>(&row[c]);
                if (key && !keys.count(*key))
                    problems.Row(name, std::get<int>(row[0]),
                                 fmt::format("{} '{}' is no text in both languages", columns[c], *key));
            }
        }
    }
}

}  // namespace bake
