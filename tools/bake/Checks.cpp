// Loads what the content checks read and runs them; also the rules every table shares.

#include "Checks.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

#include "engine/core/TextLines.h"
#include "engine/world/Atlas.h"

namespace bake {
namespace {

// A missing folder gives an empty list rather than an error, as a source may hold only part of the
// content. Directory iteration has no fixed order, so the sort keeps the order of the reported
// problems the same from run to run.
std::vector<fs::path> FilesIn(const fs::path& dir, std::string_view extension) {
    std::vector<fs::path> files;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(dir))
        if (entry.is_regular_file() && entry.path().extension() == extension) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// Parses the text twice over: the row class builds the typed rows, then a walk over the lines
// finds where each row stands, so that later problems can point at it.
void LoadTables(Content& content, std::vector<Problem>& problems) {
    for (const auto& file : FilesIn(content.source / "tables", ".txt")) {
        LoadedTable loaded;
        loaded.rowClass = Varnok::RowClasses::Find(file.stem().string());
        if (!loaded.rowClass) continue;  // the table bake already refused it
        loaded.file = file;
        std::string text = ReadFile(file);
        loaded.table = loaded.rowClass->create({});
        std::string error;
        if (!loaded.table->ParseText(text, error)) {
            // A table that does not parse is left out of the content, so Find gives null for it
            // and the rules that read it skip their work.
            problems.push_back({file, loaded.table->FailedLine(), error});
            continue;
        }
        std::size_t headerCells = 0;
        engine::ForEachLine(text, [&](std::string_view line, int number) {
            if (line.front() == '#') {
                if (line.substr(1).starts_with("Note\tId")) {
                    loaded.headerLine = number;
                    // Cells are tabs plus one: "#Note\tId\tGem" has two tabs and three cells.
                    // Until a header line has been seen the count is 0 and row widths are not
                    // compared.
                    headerCells = std::size_t(std::count(line.begin(), line.end(), '\t')) + 1;
                }
                return;
            }
            loaded.lines.push_back(number);
            std::size_t cells = std::size_t(std::count(line.begin(), line.end(), '\t')) + 1;
            if (headerCells && cells != headerCells)
                problems.push_back(
                    {file, number, fmt::format("the row has {} cells, the header {}", cells, headerCells)});
        });
        loaded.cells = loaded.rowClass->cells(*loaded.table);
        // Rows and lines are paired by position, so both must skip the same lines; the shorter
        // list ends the loop. The first cell is taken as the int id, and for a repeated id the
        // later line wins.
        for (std::size_t i = 0; i < loaded.cells.size() && i < loaded.lines.size(); ++i)
            loaded.lineOfId[std::get<int>(loaded.cells[i][0])] = loaded.lines[i];
        content.tables.emplace(loaded.rowClass->tableName, std::move(loaded));
    }
}

// Takes the second cell of a line as the key and the fourth as the value. A bad line is reported
// and dropped while the rest still load.
void LoadConfig(Content& content, std::vector<Problem>& problems) {
    content.configFile = content.source / "config/DefaultConfig.txt";
    std::error_code ec;
    content.hasConfig = fs::is_regular_file(content.configFile, ec);
    if (!content.hasConfig) return;
    engine::ForEachLine(ReadFile(content.configFile), [&](std::string_view line, int number) {
        if (line.front() == '#') return;
        auto cells = SplitText(line, '\t');
        if (cells.size() != 4) {
            problems.push_back({content.configFile, number, fmt::format("{} cells; a line has four", cells.size())});
            return;
        }
        if (cells[1].empty()) {
            problems.push_back({content.configFile, number, "the key is empty"});
            return;
        }
        // The first setting of a key stays in force: emplace does not overwrite, and the iterator
        // then leads to the earlier line that the message names.
        auto [it, fresh] = content.config.emplace(cells[1], ConfigValue{cells[3], number});
        if (!fresh)
            problems.push_back({content.configFile, number,
                                fmt::format("key '{}' is set already on line {}", cells[1], it->second.line)});
    });
}

// Atlas indexes come from the out folder, so the art must be baked before this runs; skeletons and
// sounds are read from the source.
void LoadArt(Content& content, std::vector<Problem>& problems) {
    std::error_code ec;
    content.hasArt = fs::is_directory(content.source / "art", ec);
    for (const auto& file : FilesIn(content.out / "art", ".atlas")) {
        std::vector<engine::AtlasEntry> entries;
        std::vector<std::string> errors;
        if (!engine::Atlas::ParseIndex(ReadFile(file), entries, errors))
            for (const auto& error : errors) problems.push_back({file, 1, error});
        // The atlas gets its entry even when its index had errors, so it counts as present, with
        // whatever names were read.
        auto& names = content.atlases[file.stem().string()];
        for (const auto& entry : entries) names.insert(entry.sprite.name);
    }
    for (const auto& file : FilesIn(content.source / "skeletons", ".xml")) {
        auto load = engine::SkeletonData::Load(file);
        if (!load.data) {
            problems.push_back({file, 1, load.error});
            continue;
        }
        content.skeletons[file.stem().string()] = load.data;
    }
    content.hasAudio = fs::is_directory(content.source / "audio", ec);
    for (const char* extension : {".abc", ".ogg", ".wav"})
        for (const auto& file : FilesIn(content.source / "audio", extension))
            content.audio.insert(Generic(file.lexically_relative(content.source / "audio").replace_extension()));
}

}  // namespace

// Refuses the whole text at the first piece that is not a complete integer: "1_2_30" split at '_'
// gives 1, 2, 30, while "1__30", "1_2x" and an empty text give false. After a false, `out` may
// still hold the pieces before the bad one, so callers must look at the result first.
bool SplitInts(std::string_view text, char separator, std::vector<long long>& out) {
    out.clear();
    for (const auto& piece : SplitText(text, separator)) {
        long long value = 0;
        auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
        if (piece.empty() || ec != std::errc() || end != piece.data() + piece.size()) return false;
        out.push_back(value);
    }
    return true;
}

// Keeps empty pieces, so the result has one more piece than there are separators: "a||b" gives
// "a", "" and "b", and an empty text gives one empty piece, not none.
std::vector<std::string> SplitText(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (true) {
        std::size_t at = text.find(separator, start);
        pieces.emplace_back(text.substr(start, at == std::string_view::npos ? text.npos : at - start));
        if (at == std::string_view::npos) return pieces;
        start = at + 1;
    }
}

Content Content::Load(const BakeContext& ctx, std::vector<Problem>& problems) {
    Content content;
    content.source = ctx.source;
    content.out = ctx.out;
    std::error_code ec;
    content.hasTexts = fs::is_directory(ctx.source / "text", ec);
    LoadTables(content, problems);
    LoadConfig(content, problems);
    LoadArt(content, problems);
    return content;
}

const LoadedTable* Content::Find(std::string_view name) const {
    auto it = tables.find(name);
    return it == tables.end() ? nullptr : &it->second;
}

bool Content::Has(std::string_view table, int id) const {
    const LoadedTable* t = Find(table);
    return t && t->lineOfId.count(id);
}

// The whole text must be a number: "500" gives 500, but "500x" and an empty value give the
// fallback. A caller cannot tell a missing key from a malformed one.
double Content::Number(std::string_view key, double fallback) const {
    auto it = config.find(key);
    if (it == config.end()) return fallback;
    const std::string& text = it->second.value;
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return text.empty() || ec != std::errc() || end != text.data() + text.size() ? fallback : value;
}

// Says nothing when the table is not loaded. An id without a row is reported at the header line
// instead.
void Problems::Row(std::string_view table, int id, std::string reason) {
    const LoadedTable* t = content_.Find(table);
    if (!t) return;
    auto it = t->lineOfId.find(id);
    At(t->file, it == t->lineOfId.end() ? t->headerLine : it->second, fmt::format("{} {}: {}", table, id, reason));
}

void Problems::Table(std::string_view table, std::string reason) {
    const LoadedTable* t = content_.Find(table);
    if (t) At(t->file, t->headerLine, fmt::format("{}: {}", table, reason));
}

void Problems::Config(std::string_view key, std::string reason) {
    auto it = content_.config.find(key);
    At(content_.configFile, it == content_.config.end() ? 1 : it->second.line, fmt::format("{}: {}", key, reason));
}

std::vector<Problem> RunChecks(const BakeContext& ctx, std::vector<std::string>& warnings) {
    std::vector<Problem> found;
    Content content = Content::Load(ctx, found);
    // Holds references to `content`, `found` and `warnings`, so the groups append behind the
    // loading problems already in `found`.
    Problems problems(content, found, warnings);
    for (auto group : {CheckReferences, CheckAssetNames, CheckTexts, CheckRewards, CheckProduction, CheckManagers,
                       CheckEconomy, CheckFramework, CheckReach})
        group(content, problems);
    return found;
}

}  // namespace bake
