#pragma once
// The scene graph: named nodes that own their children and components.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/world/Component.h"

namespace engine {

/// One object of a scene or a screen. A node owns its children, in order, and its components;
/// it has a local transform (position with a height z, rotation in degrees, scale), an active flag,
/// a tag and a layer. Everything else holds it through Ref<Node>.
class Node : public Trackable {
public:
    explicit Node(std::string name = {});
    ~Node() override;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // Identity
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    // Hierarchy
    Node* Parent() const { return parent_; }
    std::size_t ChildCount() const { return children_.size(); }
    Node& Child(std::size_t index) const { return *children_[index]; }
    const std::vector<std::unique_ptr<Node>>& Children() const { return children_; }
    /// Position among the parent's children.
    std::size_t SiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    /// Adds a new child at the end (or at `index`) and returns it.
    Node& AddChild(std::string name = {});
    Node& AddChild(std::unique_ptr<Node> child, std::size_t index = SIZE_MAX);
    /// Moves this node under `parent` (null is not allowed: a root stays a root). With
    /// keepWorld the node keeps its world position, rotation and scale.
    void SetParent(Node& parent, bool keepWorld = true, std::size_t index = SIZE_MAX);
    /// Detaches a child and hands over ownership.
    std::unique_ptr<Node> Release(Node& child);
    /// Destroys this node at the end of the current update (immediately when not updating).
    void Destroy();
    bool Destroying() const { return destroying_; }
    /// Direct child by name, or by a path of names separated by '/'. First match wins.
    Node* Find(std::string_view path) const;
    /// Depth-first search of all descendants by exact name; first match wins.
    Node* FindDeep(std::string_view name) const;
    /// Path of names from the root, for messages.
    std::string Path() const;
    bool IsDescendantOf(const Node& ancestor) const;
    /// A deep copy of this node, its children and its copyable components, not attached.
    std::unique_ptr<Node> Clone() const;

    // Activity
    bool ActiveSelf() const { return active_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // Transform
    Vec3 Position() const { return position_; }
    void SetPosition(Vec3 position);
    void SetPosition(Vec2 position) { SetPosition(Vec3{position.x, position.y, position_.z}); }
    float Rotation() const { return rotation_; }
    void SetRotation(float degrees);
    Vec2 Scale() const { return scale_; }
    void SetScale(Vec2 scale);
    void SetScale(float scale) { SetScale(Vec2{scale, scale}); }
    /// Local-to-world transform of the x/y plane; z is carried separately.
    const Affine& WorldTransform() const;
    Vec3 WorldPosition() const;
    void SetWorldPosition(Vec3 position);
    float WorldRotation() const;
    Vec2 WorldScale() const;

    // Components
    template <class T, class... Args>
    T& Add(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& result = *component;
        Attach(std::move(component));
        return result;
    }
    template <class T>
    T* Get() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    /// The component of type T on this node or the nearest ancestor.
    template <class T>
    T* GetInParent() const {
        for (const Node* n = this; n; n = n->parent_)
            if (auto* t = n->Get<T>()) return t;
        return nullptr;
    }
    /// Every component of type T on this node and its descendants, depth first.
    template <class T>
    void GetInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto& child : children_) child->GetInChildren(out, includeInactive);
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    void Remove(Component& component);

    // Frame
    /// Runs Start where due, then Update, for this node and its active descendants.
    void UpdateTree(float dt);
    void FixedUpdateTree(float dt);
    /// Components in this subtree, this node's included, that the update and the fixed update
    /// still have to reach: live ones not yet started or with an Update of their own, and live
    /// ones with a FixedUpdate of their own. A subtree where it is 0 is not walked.
    int UpdatersInTree() const { return updaters_; }
    int FixedUpdatersInTree() const { return fixedUpdaters_; }
    /// Components in this subtree that sleep out of the walk (Component::Sleep).
    int SleepersInTree() const { return sleepers_; }
    /// True while some UpdateTree call is walking the nodes, so destruction must wait.
    static bool Updating();
    /// Deletes the nodes whose Destroy() was deferred.
    static void FlushDestroyed();

private:
    friend class Component;
    void Attach(std::unique_ptr<Component> component);
    void RefreshActive(bool parentActive);
    void WakeComponent(Component& c);
    void MarkTransformDirty();
    void DestroyComponents();
    /// Brings the counts of this node and its ancestors in line with the component's state.
    void Recount(Component& c);
    void AddCounts(int updaters, int fixedUpdaters, int sleepers = 0);

    // Sleeping components. A root keeps the frames its walks went through and when each of its
    // sleepers is due back.
    struct Schedule;
    Schedule& RootSchedule();
    /// A root's frame: sleepers due within it come back first, then the frame is written down.
    void BeginFrame(float dt);
    void Doze(Component& c, double seconds);
    /// Wakes `c` if it sleeps, handing it the frames it missed.
    void Rouse(Component& c);
    /// Wakes every sleeper in this subtree.
    void RouseAll();
    /// Runs Start where due, then Update, for this node and its active descendants.
    void Walk(float dt);

    std::string name_, tag_;
    int layer_ = 0;
    Node* parent_ = nullptr;  // non-owning: the parent owns us
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool active_ = true;
    bool activeInHierarchy_ = true;
    bool destroying_ = false;
    int updaters_ = 0, fixedUpdaters_ = 0, sleepers_ = 0;
    std::unique_ptr<Schedule> schedule_;  // only on a root that has been walked

    Vec3 position_;
    float rotation_ = 0;
    Vec2 scale_{1, 1};
    mutable Affine world_;
    mutable bool worldDirty_ = true;
};

}  // namespace engine
