#pragma once
// Scenes loaded and unloaded by asset name, each as one node tree under the world.

#include <any>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/services/SceneFile.h"
#include "engine/world/Node.h"

namespace engine {

class Resources;

/// Loads scene files (docs/scenes.md) through the resource service. Every callback runs at a
/// later Update, in request order; a load still in flight when the manager goes is dropped.
class SceneManager : public Trackable {
public:
    struct LoadCallbacks {
        std::function<void(const std::string& scene, const std::any& user)> success;
        std::function<void(const std::string& scene, const std::string& error, const std::any& user)> failure;
        /// 0 while the file is on its way, 1 once the tree is built (just before success).
        std::function<void(const std::string& scene, float progress, const std::any& user)> update;
        /// Once for every atlas and skeleton the scene draws from, in order of first use, after the
        /// tree is built and before success: the asset's name and its place among them (1-based).
        std::function<void(const std::string& scene, const std::string& dependencyAsset, int loadedCount,
                           int totalCount, const std::any& user)>
            dependencyAsset;
    };
    struct UnloadCallbacks {
        std::function<void(const std::string& scene, const std::any& user)> success;
    };

    /// Scenes go under `root`, each as one child named after the scene's root element.
    SceneManager(Resources& resources, Node& root, SceneLookups lookups);
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    /// Throws std::logic_error when the scene is loaded (and not being unloaded) or loading.
    void LoadScene(const std::string& assetName, int priority = 0, LoadCallbacks callbacks = {}, std::any user = {});
    /// Throws std::logic_error unless the scene is loaded (and not being unloaded).
    void UnloadScene(const std::string& assetName, UnloadCallbacks callbacks = {}, std::any user = {});

    bool SceneIsLoaded(const std::string& assetName) const;
    bool SceneIsLoading(const std::string& assetName) const;
    bool SceneIsUnloading(const std::string& assetName) const;
    std::vector<std::string> GetLoadedSceneAssetNames() const;
    std::vector<std::string> GetLoadingSceneAssetNames() const;
    /// The root node of a loaded scene, or null.
    Node* GetSceneRoot(const std::string& assetName) const;

    void Update();

private:
    struct Loaded {
        std::string assetName;
        Ref<Node> root;
        bool unloading = false;
    };
    struct Request {
        bool unload = false;
        std::string assetName;
        LoadCallbacks load;
        UnloadCallbacks unloaded;
        std::any user;
        bool arrived = false;
        std::string text, error;
    };
    Request* FindLoading(const std::string& assetName);
    void Finish(Request& request);

    Resources& resources_;
    Ref<Node> root_;
    SceneLookups lookups_;
    std::vector<Loaded> loaded_;  // in load order
    std::deque<Request> queue_;
};

}  // namespace engine
