/*
 * Looks sprites up by splitting a path at its first slash, so "ui/icons/ok" asks atlas "ui" for
 * "icons/ok". Find answers null on a miss, while Get falls back on `unknown_`.
 */
#include "engine/world/SpriteBank.h"

namespace engine {

Atlas& SpriteBank::Add(std::unique_ptr<Atlas> atlas) {
    // Taken before the pointer moves into the map; the atlas itself stays where it is.
    Atlas& result = *atlas;
    atlases_[atlas->Name()] = std::move(atlas);
    return result;
}

Atlas* SpriteBank::FindAtlas(std::string_view name) const {
    auto it = atlases_.find(name);
    return it == atlases_.end() ? nullptr : it->second.get();
}

const Sprite* SpriteBank::Find(std::string_view path) const {
    std::size_t slash = path.find('/');
    if (slash == std::string_view::npos) return nullptr;
    Atlas* atlas = FindAtlas(path.substr(0, slash));
    return atlas ? atlas->Find(path.substr(slash + 1)) : nullptr;
}

const Sprite& SpriteBank::Get(std::string_view path) const {
    std::size_t slash = path.find('/');
    if (slash != std::string_view::npos)
        if (Atlas* atlas = FindAtlas(path.substr(0, slash))) return atlas->Get(path.substr(slash + 1));
    return unknown_.Get(path);
}

void SpriteBank::Unload(IRenderer& renderer) {
    // The atlases need the renderer for this, so it precedes their destruction.
    for (auto& [name, atlas] : atlases_) atlas->Unload(renderer);
    atlases_.clear();
}

}  // namespace engine
