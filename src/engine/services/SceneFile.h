#pragma once
// Scenes and entity prefabs read from our own XML format of nodes and world components.

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/world/Node.h"
#include "engine/world/Sprite.h"

namespace engine {

class SkeletonData;

/// A scene or prefab that cannot be built; the message starts with the file and line.
class SceneError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// What a scene needs from the game: sprites by "Atlas/sprite" and skeletons by file name. A
/// lookup that finds nothing is an error naming the element.
struct SceneLookups {
    std::function<const Sprite*(std::string_view)> sprite;
    std::function<std::shared_ptr<const SkeletonData>(std::string_view)> skeleton;
};

/// Builds the node tree of a <scene> or a <prefab> (the format is described in docs/scenes.md).
/// Unknown elements and attributes, values that do not parse and missing art are errors. When
/// `dependencies` is given, it receives the atlases ("Scene" of "Scene/vip_house") and skeletons
/// the tree draws from, each once, in order of first use.
std::unique_ptr<Node> BuildSceneTree(std::string_view xml, const std::string& fileName, const SceneLookups& lookups,
                                     std::vector<std::string>* dependencies = nullptr);

}  // namespace engine
