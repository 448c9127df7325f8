#pragma once
// A baked atlas: texture pages and the index of the sprites cut from them.

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/world/Image.h"
#include "engine/world/Renderer.h"
#include "engine/world/Sprite.h"

namespace engine {

/// One line of an atlas index, as the baker writes it.
struct AtlasEntry {
    Sprite sprite;  // texture and textureSize are filled in when the pages load
    int page = 0;
};

/// The sprites of one atlas by name. The index `<name>.atlas` has one tab-separated line per
/// sprite: name, page, x, y, w, h, sizeW, sizeH, pivotX, pivotY, sliceTop, sliceRight,
/// sliceBottom, sliceLeft, density; '#' starts a comment line. Page n is `<name>_<n>.png`.
class Atlas {
public:
    /// Parses an index. Lines that do not parse are skipped and described in `errors` with their
    /// line number; returns false when there were any.
    static bool ParseIndex(std::string_view text, std::vector<AtlasEntry>& out, std::vector<std::string>& errors);

    /// Reads the index and hands its pages to the renderer, which reads a page's pixels when it is
    /// first drawn; the decoder must outlive the pages. Returns false (and logs why) when the index
    /// or a page's size cannot be read; the sprites that could be placed stay usable.
    bool Load(const std::filesystem::path& indexFile, IImageDecoder& decoder, IRenderer& renderer);
    /// Builds the atlas from parsed entries and pages already on the renderer (page i is pages[i]).
    void Assign(std::string name, const std::vector<AtlasEntry>& entries, const std::vector<TextureId>& pages,
                const std::vector<Vec2>& pageSizes);
    /// Gives the pages back to the renderer.
    void Unload(IRenderer& renderer);

    const std::string& Name() const { return name_; }
    std::size_t Size() const { return sprites_.size(); }
    /// The sprite, or null.
    const Sprite* Find(std::string_view name) const;
    /// The sprite, or a placeholder marked missing; a missing name is reported once.
    const Sprite& Get(std::string_view name) const;

private:
    std::string name_;
    std::vector<Sprite> sprites_;
    // Looked up by string_view without building a string.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    std::unordered_map<std::string, std::size_t, NameHash, std::equal_to<>> byName_;
    std::vector<TextureId> pages_;
    mutable std::unordered_map<std::string, Sprite> missing_;
};

}  // namespace engine
