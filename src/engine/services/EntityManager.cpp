/*
 * Shows, hides, attaches and updates pooled scene entities by serial id. Show and hide calls only
 * check their arguments and append to one queue; Update later works it off from the front, so a
 * show still waiting for its asset holds back everything behind it. A show takes a hidden instance
 * from the group's pool or builds one from the loaded text, and a hide returns the instance there.
 * Subclass hooks run through one guard that logs exceptions, and hooks may queue further requests
 * while the queue is being worked.
 */
#include "engine/services/EntityManager.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/services/RequestQueue.h"
#include "engine/services/Resources.h"
#include "engine/services/SceneFile.h"

namespace engine {

namespace {

// A hook that throws is logged with the entity and the hook's name, and the frame goes on.
template <class F>
void Guard(const EntityLogic& entity, const char* hook, F&& call) {
    // Only exceptions derived from std::exception stop here; anything else thrown passes on to the
    // caller.
    try {
        call();
    } catch (const std::exception& e) {
        Log::Error("Entity '{}' (id {}) threw in {}: {}", entity.AssetName(), entity.Id(), hook, e.what());
    }
}

}  // namespace

// EntityLogic ----------------------------------------------------------------------------------

std::vector<EntityLogic*> EntityLogic::ChildEntities() const {
    std::vector<EntityLogic*> out;
    for (auto& child : children_)
        if (child) out.push_back(child.Get());
    return out;
}

// Groups and their instances -------------------------------------------------------------------

/// One built entity kept by its group's pool: the node tree, parked here while hidden, and the
/// logic it carries now.
class EntityGroup::Instance : public PoolObject {
public:
    // The base receives root.get() before root is moved from, and parked is declared before node,
    // so node can be read from the already filled parked.
    Instance(std::string assetName, std::unique_ptr<Node> root)
        : PoolObject(std::move(assetName), root.get()), parked(std::move(root)), node(parked.get()) {}

    // Owns the tree while the entity is hidden. It is empty while the node hangs in the scene,
    // where the scene tree is the owner.
    std::unique_ptr<Node> parked;
    // Refers to the root node without owning it, so it serves in both states.
    Ref<Node> node;
    Ref<EntityLogic> logic;
    // The class name asked for at the last show that set up logic; Show compares it to decide
    // whether the logic can be reused.
    std::string logicType;

protected:
    void Release(bool isShutdown) override {
        (void)isShutdown;
        // Runs first, while the node and the logic component on it still exist.
        if (logic) Guard(*logic, "OnRecycle", [&] { logic->OnRecycle(); });
        // An instance that is not parked belongs to the scene tree, so it is destroyed through the
        // node; a parked one is freed by the reset below.
        if (!parked && node) node->Destroy();
        parked.reset();
    }
};

ObjectPoolBase& EntityGroup::InstancePool() const {
    return *pool_;
}

std::size_t EntityGroup::EntityCount() const {
    return Entities().size();
}

std::vector<EntityLogic*> EntityGroup::Entities() const {
    std::vector<EntityLogic*> out;
    // Skips references whose entity is gone as well as entities with a hide still queued, so the
    // result can be shorter than entities_.
    for (auto& entity : entities_)
        if (entity && entity->IsShown()) out.push_back(entity.Get());
    return out;
}

EntityLogic* EntityGroup::FindEntity(const std::string& assetName) const {
    for (auto& entity : entities_)
        if (entity && entity->IsShown() && entity->AssetName() == assetName) return entity.Get();
    return nullptr;
}

// EntityManager --------------------------------------------------------------------------------

EntityManager::InstanceBuilder EntityManager::PrefabBuilder(SceneLookups lookups) {
    // The lookups are moved into the closure, so the builder carries its own set for as long as it
    // lives.
    return [lookups = std::move(lookups)](const std::string& assetName, std::string_view text) {
        return BuildSceneTree(text, assetName, lookups);
    };
}

EntityManager::EntityManager(Resources& resources, Node& root, InstanceBuilder builder)
    : resources_(resources), root_(&root), builder_(std::move(builder)), assets_(resources) {}

EntityManager::~EntityManager() {
    Shutdown();
}

bool EntityManager::AddEntityGroup(const std::string& name, float autoReleaseInterval, int capacity, float expireTime,
                                   int priority) {
    // An empty name, a name in use or a root node that no longer exists gives false and leaves the
    // existing groups as they were.
    if (name.empty() || groups_.contains(name) || !root_) return false;
    auto group = std::make_unique<EntityGroup>();
    group->name_ = name;
    group->node_ = &root_->AddChild("Entity Group - " + name);
    group->pool_ = std::make_unique<ObjectPool<EntityGroup::Instance>>(
        "Entity Instance Pool (" + name + ")", false, autoReleaseInterval, capacity, expireTime, priority);
    groups_.emplace(name, std::move(group));
    return true;
}

EntityGroup* EntityManager::GetEntityGroup(const std::string& name) const {
    const auto* group = groups_.Get(name);
    return group ? group->get() : nullptr;
}

void EntityManager::ShowEntity(int serialId, const std::string& logicTypeName, const std::string& assetName,
                               const std::string& groupName, int priority, std::any userData) {
    EntityGroup* group = GetEntityGroup(groupName);
    if (!group) throw std::invalid_argument("Entity group '" + groupName + "' is not exist.");
    if (assetName.empty()) throw std::invalid_argument("Entity asset name is invalid.");
    if (!logicTypeName.empty() && !EntityClasses::Has(logicTypeName))
        throw std::invalid_argument("Entity type '" + logicTypeName + "' is invalid.");
    // An entity whose hide is queued no longer counts, so its id can be used again at once: hiding
    // 7 and then showing 7 queues the hide ahead of the show.
    if (HasEntity(serialId) || IsLoadingEntity(serialId))
        throw std::invalid_argument("Entity id '" + std::to_string(serialId) + "' is already exist.");
    Request request;
    request.serialId = serialId;
    request.logicType = logicTypeName;
    request.assetName = assetName;
    request.group = group;
    request.priority = priority;
    request.userData = std::move(userData);
    // Loading starts at the call, not when the request's turn comes, so it can go on while earlier
    // requests are handled.
    if (!group->pool_->CanSpawn(assetName)) assets_.Request(assetName, priority);
    queue_.push_back(std::move(request));
}

bool EntityManager::HideEntity(int serialId, std::any userData) {
    // A waiting show is dropped from the queue, so no hook or callback runs for it and userData
    // goes unused.
    if (RequestQueue::TakeBack(queue_, Request::Kind::Show, serialId)) return true;
    EntityLogic* entity = GetEntity(serialId);
    return entity && HideEntity(*entity, std::move(userData));
}

bool EntityManager::HideEntity(EntityLogic& entity, std::any userData) {
    if (!entity.IsShown()) return false;
    // From here IsShown is false: lookups miss the entity, and a second hide call returns false
    // instead of queueing twice. The node stays in the scene until the request is processed.
    entity.hiding_ = true;
    Request request;
    request.kind = Request::Kind::Hide;
    request.serialId = entity.id_;
    request.userData = std::move(userData);
    request.entity = &entity;
    queue_.push_back(std::move(request));
    return true;
}

void EntityManager::HideAllLoadedEntities(const std::any& userData) {
    // Walks a separate list of pointers. The hides are only queued here, so no OnHide runs inside
    // this loop.
    for (EntityLogic* entity : GetAllLoadedEntities()) HideEntity(*entity, userData);
}

EntityLogic* EntityManager::GetEntity(int serialId) const {
    for (const auto& [name, group] : groups_)
        for (auto& entity : group->entities_)
            if (entity && entity->IsShown() && entity->id_ == serialId) return entity.Get();
    return nullptr;
}

EntityLogic* EntityManager::GetEntity(const std::string& assetName) const {
    for (const auto& [name, group] : groups_)
        if (EntityLogic* entity = group->FindEntity(assetName)) return entity;
    return nullptr;
}

bool EntityManager::IsLoadingEntity(int serialId) const {
    return RequestQueue::IsWaiting(queue_, Request::Kind::Show, serialId);
}

std::vector<EntityLogic*> EntityManager::GetAllLoadedEntities() const {
    std::vector<EntityLogic*> out;
    for (const auto& [name, group] : groups_)
        for (EntityLogic* entity : group->Entities()) out.push_back(entity);
    return out;
}

bool EntityManager::AttachEntity(EntityLogic& child, EntityLogic& parent, std::string_view path, std::any userData) {
    if (&child == &parent || !child.IsShown() || !parent.IsShown()) return false;
    // Hanging a node below its own descendant would close a loop in the tree.
    if (parent.GetNode().IsDescendantOf(child.GetNode())) return false;  // no cycles
    Node* target = path.empty() ? &parent.GetNode() : parent.GetNode().Find(path);
    if (!target) {
        Log::Error("Entity '{}' has no node '{}' to attach '{}' to.", parent.AssetName(), path, child.AssetName());
        return false;
    }
    // An entity has at most one parent, so the old one is left first, with its detach hooks run
    // before the new link is made.
    if (child.parent_) DetachEntity(child, userData);
    child.GetNode().SetParent(*target, false);
    child.parent_ = &parent;
    parent.children_.push_back(&child);
    // Node and links on both sides are already in place when the hooks run; the parent is told
    // before the child.
    Guard(parent, "OnAttached", [&] { parent.OnAttached(child, *target, userData); });
    Guard(child, "OnAttachTo", [&] { child.OnAttachTo(parent, *target, userData); });
    return true;
}

bool EntityManager::AttachEntity(int childId, int parentId, std::string_view path, std::any userData) {
    EntityLogic* child = GetEntity(childId);
    EntityLogic* parent = GetEntity(parentId);
    return child && parent && AttachEntity(*child, *parent, path, std::move(userData));
}

bool EntityManager::DetachEntity(EntityLogic& child, std::any userData) {
    EntityLogic* parent = child.parent_.Get();
    if (!parent) return false;
    // Also clears out references to children that no longer exist.
    std::erase_if(parent->children_, [&](const Ref<EntityLogic>& c) { return !c || c == &child; });
    child.parent_.Reset();
    // Back under the group's node, the child no longer moves with its former parent or goes away
    // with that parent's node.
    if (child.group_) child.GetNode().SetParent(child.group_->GetNode(), false);
    Guard(*parent, "OnDetached", [&] { parent->OnDetached(child, userData); });
    Guard(child, "OnDetachFrom", [&] { child.OnDetachFrom(*parent, userData); });
    return true;
}

void EntityManager::DetachChildEntities(EntityLogic& parent, const std::any& userData) {
    for (EntityLogic* child : parent.ChildEntities()) DetachEntity(*child, userData);
}

// The number of requests is taken once at the start. With 3 queued and a fourth added by the first
// one's OnShow, due runs from 3 to 0 and the fourth stays for the next update. Requests go before
// entity updates, so an entity shown here gets its first OnUpdate in the same call.
void EntityManager::Update(float elapsed, float realElapsed) {
    // Only the requests made before this update run now; those their hooks make wait a frame.
    for (std::size_t due = queue_.size(); due > 0 && !queue_.empty(); --due)
        if (!Process(queue_.front())) break;  // request order: later requests wait for this one
    for (const auto& [name, group] : groups_) group->pool_->Update(elapsed, realElapsed);
    // A snapshot, as hooks may show and hide entities; the buffer is kept so an idle frame allocates nothing.
    updating_.clear();
    // Entities whose OnUpdate reached the base hook have updateIdle_ set and are left out, so such
    // a class costs one call per logic object.
    for (const auto& [name, group] : groups_)
        for (auto& entity : group->entities_)
            if (entity && entity->IsShown() && !entity->updateIdle_) updating_.push_back(entity.Get());
    for (std::size_t i = 0; i < updating_.size(); ++i) {
        EntityLogic* entity = updating_[i];
        Guard(*entity, "OnUpdate", [&] { entity->OnUpdate(elapsed, realElapsed); });
    }
}

// Returns false when the request must stay at the front, which ends the queue work for this frame.
bool EntityManager::Process(Request& front) {
    if (front.kind == Request::Kind::Hide) {
        // Moved out and erased before any hook runs, because a hook may append to queue_ and so
        // move its elements, leaving front dangling.
        Request request = std::move(front);
        queue_.erase(queue_.begin());
        // The reference is empty if the entity was destroyed while the hide waited; then there is
        // nothing left to do.
        if (request.entity) DoHide(*request.entity, false, request.userData);
        return true;
    }
    if (!front.group->pool_->CanSpawn(front.assetName)) {
        switch (assets_.StateOf(front.assetName)) {
            case AssetCache::State::Missing:
                // Reached, for instance, when the pool had an instance at the show call, so no
                // load was started, but can no longer supply one.
                assets_.Request(front.assetName, front.priority);
                return false;
            case AssetCache::State::Loading:
                return false;
            default:
                // A finished load goes on to Show whether it worked or failed; Show reports the
                // failure.
                break;
        }
    }
    Request request = std::move(front);
    queue_.erase(queue_.begin());
    Show(request);
    return true;
}

void EntityManager::Fail(const Request& request, const std::string& error) {
    Log::Warning("Show entity '{}' (id {}) failure: {}", request.assetName, request.serialId, error);
    if (onShowFailure)
        onShowFailure(request.serialId, request.assetName, request.group->Name(), error, request.userData);
}

void EntityManager::Show(Request& request) {
    EntityGroup& group = *request.group;
    EntityGroup::Instance* instance = group.pool_->Spawn(request.assetName);
    if (!instance) {
        if (assets_.StateOf(request.assetName) == AssetCache::State::Failed) {
            // The text is taken before Forget, since the cache entry it comes from may not outlast
            // that call.
            std::string error = assets_.Error(request.assetName);
            assets_.Forget(request.assetName);  // a later show tries again
            return Fail(request, error);
        }
        std::unique_ptr<Node> root;
        try {
            root = builder_(request.assetName, assets_.Text(request.assetName));
        } catch (const std::exception& e) {
            // A builder that throws fails this show alone; nothing has been added to the pool or
            // the group yet.
            return Fail(request, e.what());
        }
        // Folder and extension are dropped: "props/Door.prefab" gives a node named "Door(Clone)".
        root->SetName(std::filesystem::path(request.assetName).stem().string() + "(Clone)");
        auto built = std::make_unique<EntityGroup::Instance>(request.assetName, std::move(root));
        // The raw pointer is kept because the next line hands ownership to the pool.
        instance = built.get();
        group.pool_->Register(std::move(built), true);
    }
    // The tree passes to the group's node. DoHide later reads an empty parked as the sign that the
    // node must be taken back out.
    if (instance->parked) group.GetNode().AddChild(std::move(instance->parked));
    Node& node = *instance->node;
    // Showing an asset as "Door" and then "Door" again keeps the logic object and its state, and
    // only OnShow runs. Showing it as "Gate" next replaces the component, and OnInit runs first.
    const bool fresh = !instance->logic || instance->logicType != request.logicType;
    if (fresh) {
        // The same asset may be shown with another logic class this time.
        if (instance->logic) node.Remove(*instance->logic);
        EntityLogic* logic = EntityClasses::AddTo(request.logicType, node);
        // Without a class from the registry, the plain EntityLogic is used.
        instance->logic = logic ? logic : &node.Add<EntityLogic>();
        instance->logicType = request.logicType;
    }
    EntityLogic& entity = *instance->logic;
    // All of this state is set before the hooks, so that OnInit and OnShow can already find the
    // entity through the manager and attach or hide it.
    entity.id_ = request.serialId;
    entity.assetName_ = request.assetName;
    entity.group_ = &group;
    entity.shown_ = true;
    entity.hiding_ = false;
    group.entities_.push_back(&entity);
    entity.InternalSetVisible(true);
    if (fresh) Guard(entity, "OnInit", [&] { entity.OnInit(request.userData); });
    Guard(entity, "OnShow", [&] { entity.OnShow(request.userData); });
    // OnShow may have asked to hide the entity; in that case success is not reported.
    if (onShowSuccess && entity.IsShown()) onShowSuccess(entity, request.userData);
}

void EntityManager::DoHide(EntityLogic& entity, bool isShutdown, const std::any& userData) {
    // Tests shown_ rather than IsShown, which is already false for a queued hide. It also ends a
    // repeated hide, such as one queued for a child that has since gone with its parent.
    if (!entity.shown_) return;
    // Children go first, so that a parent never hides while something still hangs from it.
    for (EntityLogic* child : entity.ChildEntities()) {
        // On shutdown the links are left alone and no detach hooks run.
        if (!isShutdown) DetachEntity(*child, userData);
        DoHide(*child, isShutdown, userData);
    }
    if (entity.parent_ && !isShutdown) DetachEntity(entity, userData);
    EntityGroup& group = *entity.group_;
    std::erase_if(group.entities_, [&](const Ref<EntityLogic>& e) { return !e || e == &entity; });
    // Cleared before OnHide, so inside the hook the entity already counts as hidden and lookups do
    // not return it.
    entity.shown_ = false;
    entity.hiding_ = false;
    Guard(entity, "OnHide", [&] { entity.OnHide(isShutdown, userData); });
    // Comes after OnHide, so the hook still has its subscriptions; a pooled logic object then
    // starts its next show without them.
    entity.connections_.ReleaseAll();
    EntityGroup::Instance* instance = group.pool_->Get(&entity.GetNode());
    // With no pool entry for this node there is nothing to park or give back.
    if (!instance) return;
    entity.InternalSetVisible(false);
    Node& node = entity.GetNode();
    if (!instance->parked) {
        // Release is called on the group's node, so the entity must be its direct child. On
        // shutdown a child may still hang below its parent entity, as no detach moved it.
        if (node.Parent() != &group.GetNode()) node.SetParent(group.GetNode(), false);
        instance->parked = group.GetNode().Release(node);
    }
    // Comes last: once given back, the instance may be spawned again or released, and both rely on
    // parked being filled.
    group.pool_->Unspawn(&node);
}

void EntityManager::Shutdown() {
    // The destructor calls this too, so a second run after an explicit shutdown must do nothing.
    if (shutdown_) return;
    shutdown_ = true;
    // Waiting shows are dropped without a call to onShowFailure.
    queue_.clear();
    for (const auto& [name, group] : groups_) {
        // Iterates over a copy, because DoHide erases from entities_. Children already hidden with
        // their parent are still in the copy, and DoHide returns early for them.
        for (auto& entity : std::vector<Ref<EntityLogic>>(group->entities_))
            if (entity) DoHide(*entity, true, {});
        // Follows the hides, so each instance is back in its pool before the pool lets go of it.
        group->pool_->Shutdown();
    }
}

}  // namespace engine
