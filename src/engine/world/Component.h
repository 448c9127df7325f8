#pragma once
// A behaviour attached to a node, with the life cycle the node drives.

#include <memory>

#include "engine/core/Ref.h"

namespace engine {

class Node;

/// Base of everything attached to a node. The node owns its components and calls the hooks:
/// Awake once when first active, Start before the first update, OnEnable/OnDisable as the node's
/// active-in-hierarchy state changes, Update every frame, FixedUpdate every 0.02 s of game time,
/// OnDestroy once before deletion. A component that keeps the base Update or FixedUpdate is not
/// called for it again once that did nothing, and a node whose subtree has nothing left to update
/// is skipped whole; so an override never calls the base Update or FixedUpdate.
class Component : public Trackable {
public:
    Component() = default;
    /// A copy starts detached and not yet woken; only the subclass's settings carry over.
    Component(const Component& other) : Trackable(other), enabled_(other.enabled_) {}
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

protected:
    virtual void Awake() {}
    virtual void Start() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Update(float dt);
    virtual void FixedUpdate(float dt);
    virtual void OnDestroy() {}
    /// Called after the node's world transform may have changed (moved, reparented).
    virtual void OnTransformChanged() {}

private:
    friend class Node;
    Node* node_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;                                  // OnEnable has run without a matching OnDisable
    bool updateIdle_ = false, fixedIdle_ = false;        // the base hook ran: this class has none
    bool countedUpdate_ = false, countedFixed_ = false;  // included in the node's counts
};

}  // namespace engine
