#pragma once
// Text assets read once through the resource service and kept for the instances built from them.

#include <string>
#include <unordered_map>

#include "engine/core/Ref.h"

namespace engine {

class Resources;

/// The texts of layout, scene and prefab assets by name. A request starts one load through the
/// resource service; the result lands at that service's next update. The loader's callbacks hold
/// only a Ref to the cache, so a load that outlives the cache is dropped on arrival.
class AssetCache : public Trackable {
public:
    enum class State { Missing, Loading, Loaded, Failed };

    explicit AssetCache(Resources& resources) : resources_(resources) {}

    /// Starts loading `name` unless it is loading or loaded; a failed asset is tried again.
    void Request(const std::string& name, int priority);
    State StateOf(const std::string& name) const;
    /// The text of a loaded asset, or the reason a failed one could not be read.
    const std::string& Text(const std::string& name) const;
    const std::string& Error(const std::string& name) const;
    void Forget(const std::string& name) { entries_.erase(name); }

private:
    struct Entry {
        State state = State::Missing;
        std::string text, error;
    };
    Resources& resources_;
    std::unordered_map<std::string, Entry> entries_;
};

}  // namespace engine
