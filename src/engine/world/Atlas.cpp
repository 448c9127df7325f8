/*
 * Loads a sprite atlas from a tab-separated index and its numbered PNG pages, and answers lookups
 * by sprite name. Load parses the index, creates a texture for each page, releases the previous
 * contents and lets Assign build the sprite list and name table. Bad lines and failed pages are
 * logged and make Load return false, but whatever did load is still installed. Lookups go through
 * Find, which may give null, or Get, which stands in a placeholder.
 */
#include "engine/world/Atlas.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace engine {
namespace {

// The name, the page and 13 numbers.
constexpr int kFields = 15;

// The whole field must be the number: "12px" and an empty field fail, because parsing has to stop
// exactly at the end. from_chars ignores the locale, so the decimal sign is a point everywhere.
bool ParseNumber(std::string_view field, float& out) {
    auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), out);
    return ec == std::errc{} && end == field.data() + field.size();
}

// A fraction such as "1.5" fails here, since parsing stops at the point.
bool ParseNumber(std::string_view field, int& out) {
    auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), out);
    return ec == std::errc{} && end == field.data() + field.size();
}

// Splits on tabs into at most `max` fields; returns the count.
int SplitTabs(std::string_view line, std::string_view* fields, int max) {
    // Empty fields count, so two tabs in a row keep the later columns in place. A line of 20
    // fields with max 15 fills 15 and returns 16, which the caller's equality test rejects.
    int count = 0;
    while (count < max) {
        std::size_t tab = line.find('\t');
        fields[count++] = line.substr(0, tab);
        if (tab == std::string_view::npos) return count;
        line.remove_prefix(tab + 1);
    }
    return count + 1;  // more fields than allowed
}

// On failure the entry may be half filled; ParseIndex then drops it and keeps only the message.
bool ParseLine(std::string_view line, AtlasEntry& entry, std::string& error) {
    std::string_view f[kFields];
    int count = SplitTabs(line, f, kFields);
    if (count != kFields) {
        error = "expected 15 tab-separated fields";
        return false;
    }
    Sprite& s = entry.sprite;
    s.name = std::string(f[0]);
    float v[13];
    if (s.name.empty()) {
        error = "empty sprite name";
        return false;
    }
    if (!ParseNumber(f[1], entry.page) || entry.page < 0) {
        error = "bad page";
        return false;
    }
    // v[0] is the third column, after name and page, and v[12] the fifteenth.
    for (int i = 0; i < 13; ++i)
        if (!ParseNumber(f[i + 2], v[i])) {
            error = "bad number '" + std::string(f[i + 2]) + "'";
            return false;
        }
    s.region = {v[0], v[1], v[2], v[3]};
    s.size = {v[4], v[5]};
    s.pivot = {v[6], v[7]};
    s.slice = {v[8], v[9], v[10], v[11]};
    s.pixelsPerUnit = v[12];
    if (s.pixelsPerUnit <= 0) {
        error = "density must be positive";
        return false;
    }
    return true;
}

}  // namespace

// Appends to both lists. The result tells only whether this call added errors, so a list that
// already holds some does no harm.
bool Atlas::ParseIndex(std::string_view text, std::vector<AtlasEntry>& out, std::vector<std::string>& errors) {
    std::size_t before = errors.size();
    int lineNumber = 0;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // Blank lines and comments are counted too, so the number in a message matches the line in
        // the file.
        ++lineNumber;
        // Takes files with Windows line ends; the carriage return would otherwise stick to the
        // last number and fail it.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        AtlasEntry entry;
        std::string error;
        if (ParseLine(line, entry, error))
            out.push_back(std::move(entry));
        else
            errors.push_back("line " + std::to_string(lineNumber) + ": " + error);
    }
    return errors.size() == before;
}

bool Atlas::Load(const std::filesystem::path& indexFile, IImageDecoder& decoder, IRenderer& renderer) {
    // The index's name without its extension also names the pages: "ui.txt" looks for "ui_0.png",
    // "ui_1.png" and so on beside it.
    std::string name = indexFile.stem().string();
    std::ifstream in(indexFile, std::ios::binary);
    if (!in) {
        Log::Error("Atlas {}: cannot read {}", name, indexFile.string());
        // Leaves before anything is replaced, so an unreadable index keeps the atlas as it was.
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::vector<AtlasEntry> entries;
    std::vector<std::string> errors;
    bool ok = ParseIndex(text.str(), entries, errors);
    for (auto& e : errors) Log::Error("Atlas {}: {}: {}", name, indexFile.string(), e);

    int pageCount = 0;
    // Sized by the highest page named: entries on pages 0 and 2 give 3, so page 1 is looked for as
    // well.
    for (auto& e : entries) pageCount = std::max(pageCount, e.page + 1);
    std::vector<TextureId> pages(std::size_t(pageCount), 0);
    std::vector<Vec2> sizes(static_cast<std::size_t>(pageCount));
    for (int p = 0; p < pageCount; ++p) {
        auto file = indexFile.parent_path() / (name + "_" + std::to_string(p) + ".png");
        int width = 0, height = 0;
        std::string error;
        if (!decoder.ReadSize(file, width, height, error)) {
            Log::Error("Atlas {}: cannot decode page {}: {}", name, file.string(), error);
            ok = false;
            continue;
        }
        // Only the size has been read so far; the rows are decoded when the renderer asks. The
        // callback holds the decoder by reference, so the decoder must live as long as the
        // renderer may call it, while the path is copied.
        pages[std::size_t(p)] = renderer.CreateTextureOnDemand(
            width, height,
            [&decoder, file](const ImageRows& rows, std::string& why) { return decoder.DecodeRows(file, rows, why); });
        if (pages[std::size_t(p)] == 0) {
            Log::Error("Atlas {}: cannot decode page {}", name, file.string());
            ok = false;
            continue;
        }
        sizes[std::size_t(p)] = {float(width), float(height)};
    }
    // Must come before Assign, which overwrites pages_ and with it the handles of the old
    // textures. The new ones are still in the local list, so they are not destroyed here.
    Unload(renderer);
    Assign(name, entries, pages, sizes);
    return ok;
}

// Releases no textures itself: earlier pages must have been unloaded. Pointers and references from
// Find and Get end here.
void Atlas::Assign(std::string name, const std::vector<AtlasEntry>& entries, const std::vector<TextureId>& pages,
                   const std::vector<Vec2>& pageSizes) {
    name_ = std::move(name);
    sprites_.clear();
    byName_.clear();
    missing_.clear();
    pages_ = pages;
    for (const auto& e : entries) {
        auto page = std::size_t(e.page);
        if (page >= pages.size() || pages[page] == 0) continue;  // its page failed and was reported
        Sprite s = e.sprite;
        s.texture = pages[page];
        s.textureSize = page < pageSizes.size() ? pageSizes[page] : Vec2{};
        // The index is the place the sprite is about to take. A duplicate is not pushed, so the
        // table and the list stay in step.
        if (!byName_.emplace(s.name, sprites_.size()).second) {
            Log::Warning("Atlas {}: sprite {} is listed twice; the first is kept", name_, s.name);
            continue;
        }
        sprites_.push_back(std::move(s));
    }
}

void Atlas::Unload(IRenderer& renderer) {
    // Zero marks a page that failed to load and has no texture to destroy.
    for (TextureId page : pages_)
        if (page != 0) renderer.DestroyTexture(page);
    pages_.clear();
    sprites_.clear();
    byName_.clear();
}

// The pointer goes into the sprite list and holds until the next Assign or Unload.
const Sprite* Atlas::Find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : &sprites_[it->second];
}

const Sprite& Atlas::Get(std::string_view name) const {
    if (const Sprite* s = Find(name)) return *s;
    // The placeholder is kept under its name, so a sprite asked for every frame is warned about
    // once, until Assign clears the table.
    auto [it, added] = missing_.try_emplace(std::string(name));
    if (added) {
        Log::Warning("Atlas {}: no sprite named {}", name_, name);
        Sprite& placeholder = it->second;
        placeholder.name = std::string(name);
        placeholder.size = {64, 64};
        // Lets a caller tell the placeholder from a real sprite.
        placeholder.missing = true;
    }
    return it->second;
}

}  // namespace engine
