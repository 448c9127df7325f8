#pragma once
// Every loaded atlas, so that sprites can be named as "atlas/sprite".

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/world/Atlas.h"

namespace engine {

/// Owns the loaded atlases and resolves sprite paths of the form "atlas/sprite".
class SpriteBank {
public:
    SpriteBank() { unknown_.Assign("(not loaded)", {}, {}, {}); }
    /// Adds (or replaces) an atlas under its name.
    Atlas& Add(std::unique_ptr<Atlas> atlas);
    Atlas* FindAtlas(std::string_view name) const;
    /// The sprite at "atlas/sprite" (the name may itself hold slashes), or null.
    const Sprite* Find(std::string_view path) const;
    /// The sprite, or a placeholder marked missing; each missing path is reported once.
    const Sprite& Get(std::string_view path) const;
    void Unload(IRenderer& renderer);

private:
    std::map<std::string, std::unique_ptr<Atlas>, std::less<>> atlases_;
    Atlas unknown_;  // answers for paths whose atlas is not loaded, reporting each once
};

}  // namespace engine
