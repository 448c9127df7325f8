#pragma once
// A behaviour attached to a node, with the life cycle the node drives.

#include <cstdint>
#include <memory>

#include "engine/core/Ref.h"

namespace engine {

class Node;

/// Base of everything attached to a node. The node owns its components and calls the hooks:
/// Awake once when first active, Start before the first update, OnEnable/OnDisable as the node's
/// active-in-hierarchy state changes, Update every frame, FixedUpdate every 0.02 s of game time,
/// OnDestroy once before deletion. A component that keeps the base Update or FixedUpdate is not
/// called for it again once that did nothing, and a node whose subtree has nothing left to update
/// is skipped whole; so an override never calls the base Update or FixedUpdate. A component whose
/// coming updates would only count time may sleep through them (Sleep).
class Component : public Trackable {
public:
    Component() = default;
    /// A copy starts detached and not yet woken; only the subclass's settings carry over.
    Component(const Component& other) : Trackable(other), enabled_(other.enabled_), roles_(other.roles_) {}
    // NOLINTNEXTLINE(bugprone-unhandled-self-assignment): copies nothing, the node and the hooks' state stay
    Component& operator=(const Component&) { return *this; }
    ~Component() override = default;

    Node& GetNode() const { return *node_; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    /// True while enabled and on a node that is active in the hierarchy.
    bool ActiveAndEnabled() const;

    /// A copy for Node::Clone; components that cannot be copied return null and are skipped.
    virtual std::unique_ptr<Component> Clone() const { return nullptr; }

    /// The engine classes that the drawing walks look for, told without a cast of every component.
    enum Role : std::uint8_t { kDrawable = 1, kSortingGroup = 2 };
    bool HasRole(Role role) const { return (roles_ & role) != 0; }

protected:
    /// For the constructors of the classes that the roles stand for.
    void AddRole(Role role) { roles_ = std::uint8_t(roles_ | role); }

    virtual void Awake() {}
    virtual void Start() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Update(float dt);
    virtual void FixedUpdate(float dt);
    virtual void OnDestroy() {}
    /// Called after the node's world transform may have changed (moved, reparented).
    virtual void OnTransformChanged() {}

    /// Leaves the update walk for `seconds` of the walk's frame time (for good when infinite), or until
    /// Wake, for a component whose updates until then would do nothing but count the time. Only a
    /// component of a tree whose walk starts at its root may sleep, and only from its own Update;
    /// anywhere else this does nothing. It wakes by itself as it is disabled, deactivated, removed or
    /// taken to another tree.
    void Sleep(double seconds);
    /// Brings a sleeping component back into the walk once Missed has had the frames it slept through:
    /// those walked so far, the current frame's too once the walk has passed the component. From then
    /// on it updates as if it had never left.
    void Wake();
    bool Asleep() const { return asleep_; }
    /// The frames walked without this component while it slept, in order: `frames` frames of `dt` each
    /// a call. A component that sleeps counts them here as its updates would have.
    virtual void Missed(float dt, std::int64_t frames);

private:
    friend class Node;
    Node* node_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;                                  // OnEnable has run without a matching OnDisable
    bool updateIdle_ = false, fixedIdle_ = false;        // the base hook ran: this class has none
    bool countedUpdate_ = false, countedFixed_ = false;  // included in the node's counts
    bool asleep_ = false;                                // out of the walk until woken (Sleep)
    std::uint8_t roles_ = 0;
    std::uint32_t sleepSlot_ = 0;  // its place among its tree's sleepers
};

}  // namespace engine
