/*
 * Runs scene loads and unloads through one queue, so they take effect in the order they were asked
 * for. LoadScene and UnloadScene check the name, queue a request and return; the file's text lands
 * in the queued request when the resource service delivers it. Update takes ready requests off the
 * front and hands each to Finish, which builds or destroys the node tree, changes the list of
 * loaded scenes and then calls back. A load whose file has not arrived holds up whatever was
 * queued after it.
 */
#include "engine/services/SceneManager.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/services/Resources.h"

namespace engine {

namespace {

// A callback that throws is logged with the scene, and the frame goes on.
template <class F, class... Args>
void Call(const F& callback, const char* what, const std::string& scene, Args&&... args) {
    // Callbacks are optional; calling an empty std::function would throw and be logged as a
    // failure.
    if (!callback) return;
    try {
        callback(scene, std::forward<Args>(args)...);
    } catch (const std::exception& e) {
        Log::Error("Scene '{}' {} callback threw: {}", scene, what, e.what());
    }
}

}  // namespace

SceneManager::SceneManager(Resources& resources, Node& root, SceneLookups lookups)
    : resources_(resources), root_(&root), lookups_(std::move(lookups)) {}

void SceneManager::LoadScene(const std::string& assetName, int priority, LoadCallbacks callbacks, std::any user) {
    // A scene being unloaded may be asked for again: the unload runs first, in request order.
    if (SceneIsLoaded(assetName) && !SceneIsUnloading(assetName))
        throw std::logic_error("Scene asset '" + assetName + "' is already loaded.");
    // A queued load counts whether or not its file has arrived, so a name has at most one load in
    // the queue and FindLoading at most one match.
    if (SceneIsLoading(assetName)) throw std::logic_error("Scene asset '" + assetName + "' is being loaded.");
    Request request;
    request.assetName = assetName;
    request.load = std::move(callbacks);
    request.user = std::move(user);
    // Queued before the file is requested, so an answer given within LoadAsset itself would still
    // find its request.
    queue_.push_back(std::move(request));
    Ref<SceneManager> self(this);
    auto arrive = [self](const std::string& name, std::string text, std::string error) {
        if (!self) return;  // the manager went while the file was on its way
        if (Request* r = self->FindLoading(name)) {
            r->arrived = true;
            r->text = std::move(text);
            r->error = std::move(error);
        }
    };
    resources_.LoadAsset(
        assetName, priority,
        {[arrive](const std::string& name, std::span<const std::uint8_t> bytes, const std::any&) {
             // The text is parsed only once the request reaches the front, perhaps several updates
             // later, so the request keeps its own copy.
             arrive(name, std::string(bytes.begin(), bytes.end()), {});
         },
         [arrive](const std::string& name, const std::string& error, const std::any&) { arrive(name, {}, error); }});
}

void SceneManager::UnloadScene(const std::string& assetName, UnloadCallbacks callbacks, std::any user) {
    auto it = std::find_if(loaded_.begin(), loaded_.end(), [&](const Loaded& l) { return l.assetName == assetName; });
    if (it == loaded_.end() || it->unloading) throw std::logic_error("Scene asset '" + assetName + "' is not loaded.");
    // The entry and its nodes stay until Finish. The flag makes a second unload throw and lets
    // LoadScene take the name again: unload "a" then load "a" queues both, and the old tree goes
    // before the new one is added.
    it->unloading = true;
    Request request;
    request.unload = true;
    request.assetName = assetName;
    request.unloaded = std::move(callbacks);
    request.user = std::move(user);
    queue_.push_back(std::move(request));
}

SceneManager::Request* SceneManager::FindLoading(const std::string& assetName) {
    for (Request& r : queue_)
        if (!r.unload && !r.arrived && r.assetName == assetName) return &r;
    return nullptr;
}

bool SceneManager::SceneIsLoaded(const std::string& assetName) const {
    return std::any_of(loaded_.begin(), loaded_.end(), [&](const Loaded& l) { return l.assetName == assetName; });
}

bool SceneManager::SceneIsLoading(const std::string& assetName) const {
    return std::any_of(queue_.begin(), queue_.end(),
                       [&](const Request& r) { return !r.unload && r.assetName == assetName; });
}

bool SceneManager::SceneIsUnloading(const std::string& assetName) const {
    return std::any_of(loaded_.begin(), loaded_.end(),
                       [&](const Loaded& l) { return l.unloading && l.assetName == assetName; });
}

std::vector<std::string> SceneManager::GetLoadedSceneAssetNames() const {
    std::vector<std::string> out;
    for (const Loaded& l : loaded_) out.push_back(l.assetName);
    return out;
}

std::vector<std::string> SceneManager::GetLoadingSceneAssetNames() const {
    std::vector<std::string> out;
    for (const Request& r : queue_)
        if (!r.unload) out.push_back(r.assetName);
    return out;
}

Node* SceneManager::GetSceneRoot(const std::string& assetName) const {
    for (const Loaded& l : loaded_)
        if (l.assetName == assetName) return l.root.Get();
    return nullptr;
}

void SceneManager::Update() {
    // The count is fixed on entry, so requests queued by callbacks wait for the next Update: with
    // two ready requests and a third added on the way, two are handled now. A callback that keeps
    // reloading its scene cannot hold the frame here.
    for (std::size_t due = queue_.size(); due > 0 && !queue_.empty(); --due) {
        Request& front = queue_.front();
        if (!front.unload && !front.arrived) {
            // The callback may queue more requests; push_back on a deque keeps references to its
            // elements valid, so `front` survives.
            Call(front.load.update, "update", front.assetName, 0.0f, front.user);
            // Request order: the later requests wait; each still hears its progress.
            for (std::size_t i = 1; i < due && i < queue_.size(); ++i)
                if (!queue_[i].unload && !queue_[i].arrived)
                    Call(queue_[i].load.update, "update", queue_[i].assetName, 0.0f, queue_[i].user);
            return;
        }
        // Moved out of the queue first, so a failure callback already sees the name as not loading
        // and may ask for it again.
        Request request = std::move(front);
        queue_.pop_front();
        Finish(request);
    }
}

void SceneManager::Finish(Request& request) {
    if (request.unload) {
        auto it = std::find_if(loaded_.begin(), loaded_.end(),
                               [&](const Loaded& l) { return l.unloading && l.assetName == request.assetName; });
        if (it == loaded_.end()) return;
        if (it->root) it->root->Destroy();
        // Erased before the callback, which may then load the same scene again.
        loaded_.erase(it);
        Call(request.unloaded.success, "unload", request.assetName, request.user);
        return;
    }
    std::string error = request.error;
    std::unique_ptr<Node> tree;
    std::vector<std::string> dependencies;
    // A delivery error skips the parsing, and an exception from the builder becomes the error
    // text, so both end in the same failure callback.
    if (error.empty()) {
        try {
            tree = BuildSceneTree(request.text, request.assetName, lookups_, &dependencies);
        } catch (const std::exception& e) {
            error = e.what();
        }
    }
    if (!tree || !root_) {
        if (error.empty()) error = "the scene's parent node is gone";
        Log::Error("Load scene '{}' failure: {}", request.assetName, error);
        Call(request.load.failure, "failure", request.assetName, error, request.user);
        return;
    }
    Node& scene = root_->AddChild(std::move(tree));
    // Listed before any callback runs, so callbacks can reach the tree through GetSceneRoot or
    // queue its unload.
    loaded_.push_back({request.assetName, &scene, false});
    const int total = int(dependencies.size());
    for (int i = 0; i < total; ++i)
        Call(request.load.dependencyAsset, "dependency asset", request.assetName, dependencies[std::size_t(i)], i + 1,
             total, request.user);
    Call(request.load.update, "update", request.assetName, 1.0f, request.user);
    Call(request.load.success, "success", request.assetName, request.user);
}

}  // namespace engine
