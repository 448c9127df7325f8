#pragma once
// Scene objects shown by serial id from prefab assets, pooled per group, each with a logic class.

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/OrderedMap.h"
#include "engine/core/Ref.h"
#include "engine/services/AssetCache.h"
#include "engine/services/ConnectionList.h"
#include "engine/services/LogicRegistry.h"
#include "engine/services/ObjectPool.h"
#include "engine/world/Component.h"
#include "engine/world/Node.h"

namespace engine {

class EntityGroup;
class EntityManager;
class Resources;
struct SceneLookups;

/// The code of one shown entity: a component on the instance's root node. The show call picks
/// the class, so one asset can carry different logic on different shows. A subclass calls the
/// base hook first.
class EntityLogic : public Component {
public:
    int Id() const { return id_; }
    const std::string& AssetName() const { return assetName_; }
    EntityGroup* Group() const { return group_; }
    bool IsShown() const { return shown_ && !hiding_; }
    EntityLogic* ParentEntity() const { return parent_.Get(); }
    std::vector<EntityLogic*> ChildEntities() const;

    /// Subscriptions and handlers made while shown; they end when the entity hides.
    ConnectionList& ShowConnections() { return connections_; }

    virtual void OnInit(const std::any& userData) { (void)userData; }
    virtual void OnRecycle() {}
    virtual void OnShow(const std::any& userData) { (void)userData; }
    virtual void OnHide(bool isShutdown, const std::any& userData) {
        (void)isShutdown;
        (void)userData;
    }
    /// The child now hangs under `parentNode`, this entity's node or one of its descendants.
    virtual void OnAttached(EntityLogic& child, Node& parentNode, const std::any& userData) {
        (void)child;
        (void)parentNode;
        (void)userData;
    }
    virtual void OnDetached(EntityLogic& child, const std::any& userData) {
        (void)child;
        (void)userData;
    }
    virtual void OnAttachTo(EntityLogic& parent, Node& parentNode, const std::any& userData) {
        (void)parent;
        (void)parentNode;
        (void)userData;
    }
    virtual void OnDetachFrom(EntityLogic& parent, const std::any& userData) {
        (void)parent;
        (void)userData;
    }
    /// Every frame while shown. The base hook tells the manager that this class has none, and it is
    /// not called again; so an override never calls it.
    virtual void OnUpdate(float elapsed, float realElapsed) {
        (void)elapsed;
        (void)realElapsed;
        NoUpdateHook();
    }
    /// Shows or hides the entity's node; the manager calls it at show and hide.
    virtual void InternalSetVisible(bool visible) { GetNode().SetActive(visible); }

protected:
    /// For a subclass whose own per-frame hook turns out to be the base one: OnUpdate is not called again.
    void NoUpdateHook() { updateIdle_ = true; }

private:
    friend class EntityManager;

    int id_ = 0;
    std::string assetName_;
    EntityGroup* group_ = nullptr;  // non-owning: the manager owns its groups
    bool shown_ = false, hiding_ = false;
    bool updateIdle_ = false;  // the class has no OnUpdate of its own
    Ref<EntityLogic> parent_;
    std::vector<Ref<EntityLogic>> children_;
    ConnectionList connections_;
};

using EntityClasses = LogicRegistry<EntityLogic>;

/// A named set of entities with its own pool of hidden instances.
class EntityGroup {
public:
    const std::string& Name() const { return name_; }
    Node& GetNode() const { return *node_; }
    ObjectPoolBase& InstancePool() const;
    std::size_t EntityCount() const;
    /// Shown entities in show order.
    std::vector<EntityLogic*> Entities() const;
    bool HasEntity(const std::string& assetName) const { return FindEntity(assetName) != nullptr; }
    EntityLogic* FindEntity(const std::string& assetName) const;

private:
    friend class EntityManager;
    class Instance;
    std::string name_;
    Ref<Node> node_;
    std::unique_ptr<ObjectPool<Instance>> pool_;
    std::vector<Ref<EntityLogic>> entities_;
};

/// Shows entities by serial id. The asset loads through the resource service, or a hidden
/// instance of it comes from the group's pool; either way the entity shows at a later Update, in
/// request order, so an entity's OnShow runs before those of the entities it shows itself.
/// Hiding is deferred the same way, but the entity stops counting as shown at the call.
class EntityManager : public Trackable {
public:
    /// Turns an asset's text into the instance's node tree; throws with file and line.
    using InstanceBuilder = std::function<std::unique_ptr<Node>(const std::string& assetName, std::string_view text)>;
    /// Builds prefabs in the scene format.
    static InstanceBuilder PrefabBuilder(SceneLookups lookups);

    /// Entities go under group nodes made beneath `root`.
    EntityManager(Resources& resources, Node& root, InstanceBuilder builder);
    ~EntityManager() override;
    EntityManager(const EntityManager&) = delete;
    EntityManager& operator=(const EntityManager&) = delete;

    bool AddEntityGroup(const std::string& name, float autoReleaseInterval = ObjectPoolBase::kNever,
                        int capacity = std::numeric_limits<int>::max(), float expireTime = ObjectPoolBase::kNever,
                        int priority = 0);
    bool HasEntityGroup(const std::string& name) const { return groups_.contains(name); }
    EntityGroup* GetEntityGroup(const std::string& name) const;

    /// Throws std::invalid_argument for a serial id in use, an unknown group or an unregistered
    /// logic class (empty names the plain EntityLogic).
    void ShowEntity(int serialId, const std::string& logicTypeName, const std::string& assetName,
                    const std::string& groupName, int priority = 0, std::any userData = {});
    /// Hides a shown entity and its children, or cancels a show still waiting; false when unknown.
    bool HideEntity(int serialId, std::any userData = {});
    bool HideEntity(EntityLogic& entity, std::any userData = {});
    void HideAllLoadedEntities(const std::any& userData = {});

    bool HasEntity(int serialId) const { return GetEntity(serialId) != nullptr; }
    bool HasEntity(const std::string& assetName) const { return GetEntity(assetName) != nullptr; }
    EntityLogic* GetEntity(int serialId) const;
    EntityLogic* GetEntity(const std::string& assetName) const;
    bool IsLoadingEntity(int serialId) const;
    std::vector<EntityLogic*> GetAllLoadedEntities() const;

    /// Puts the child's node under the parent's node (or the descendant at `path`) and tells both.
    bool AttachEntity(EntityLogic& child, EntityLogic& parent, std::string_view path = {}, std::any userData = {});
    bool AttachEntity(int childId, int parentId, std::string_view path = {}, std::any userData = {});
    /// Moves the child back under its group's node.
    bool DetachEntity(EntityLogic& child, std::any userData = {});
    void DetachChildEntities(EntityLogic& parent, const std::any& userData = {});

    /// After OnShow of a shown entity: the entity and the show's user data.
    std::function<void(EntityLogic&, const std::any&)> onShowSuccess;
    /// A show that could not be done: serial id, asset, group, reason, user data.
    std::function<void(int, const std::string&, const std::string&, const std::string&, const std::any&)> onShowFailure;

    /// Shows what is ready, runs queued hides, updates the pools and then the shown entities.
    void Update(float elapsed, float realElapsed);
    /// Hides every entity (isShutdown true) and releases the pooled instances.
    void Shutdown();

private:
    struct Request {
        enum class Kind { Show, Hide } kind = Kind::Show;
        int serialId = 0;
        std::string logicType, assetName;
        EntityGroup* group = nullptr;  // non-owning: the manager owns its groups
        int priority = 0;
        std::any userData;
        Ref<EntityLogic> entity;  // the entity to hide
    };
    bool Process(Request& front);
    void Show(Request& request);
    void Fail(const Request& request, const std::string& error);
    void DoHide(EntityLogic& entity, bool isShutdown, const std::any& userData);

    Resources& resources_;
    Ref<Node> root_;
    InstanceBuilder builder_;
    AssetCache assets_;
    OrderedMap<std::string, std::unique_ptr<EntityGroup>> groups_;
    // Oldest first; a vector keeps its room, so steady showing and hiding allocates nothing.
    std::vector<Request> queue_;
    std::vector<EntityLogic*> updating_;  // the entities of the running update
    bool shutdown_ = false;
};

}  // namespace engine
