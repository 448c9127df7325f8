#include "engine/world/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {
namespace {

int updateDepth = 0;
std::vector<Ref<Node>>& PendingDestroy() {
    static std::vector<Ref<Node>> pending;
    return pending;
}

}  // namespace

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!node_ || !node_->ActiveInHierarchy()) return;
    if (enabled) {
        node_->WakeComponent(*this);
    } else if (live_) {
        live_ = false;
        node_->Recount(*this);
        OnDisable();
    }
}

void Component::Update(float) {
    updateIdle_ = true;
    if (node_) node_->Recount(*this);
}

void Component::FixedUpdate(float) {
    fixedIdle_ = true;
    if (node_) node_->Recount(*this);
}

bool Component::ActiveAndEnabled() const {
    return enabled_ && node_ && node_->ActiveInHierarchy();
}

Node::Node(std::string name) : name_(std::move(name)) {}

Node::~Node() {
    // Children go first so that a component's OnDestroy can still see its node's parent chain.
    while (!children_.empty()) children_.pop_back();
    DestroyComponents();
}

void Node::DestroyComponents() {
    for (auto& c : components_) {
        if (c->live_) {
            c->live_ = false;
            Recount(*c);
            c->OnDisable();
        }
        if (c->awoken_) c->OnDestroy();
    }
    components_.clear();
}

void Node::Recount(Component& c) {
    const bool update = c.live_ && !c.updateIdle_;
    const bool fixed = c.live_ && !c.fixedIdle_;
    if (update == c.countedUpdate_ && fixed == c.countedFixed_) return;
    const int updaters = int(update) - int(c.countedUpdate_), fixedUpdaters = int(fixed) - int(c.countedFixed_);
    c.countedUpdate_ = update;
    c.countedFixed_ = fixed;
    AddCounts(updaters, fixedUpdaters);
}

void Node::AddCounts(int updaters, int fixedUpdaters) {
    for (Node* n = this; n; n = n->parent_) {
        n->updaters_ += updaters;
        n->fixedUpdaters_ += fixedUpdaters;
    }
}

std::size_t Node::SiblingIndex() const {
    if (!parent_) return 0;
    auto& siblings = parent_->children_;
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return i;
    return 0;
}

void Node::SetSiblingIndex(std::size_t index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    std::size_t from = SiblingIndex();
    index = std::min(index, siblings.size() - 1);
    if (from == index) return;
    auto self = std::move(siblings[from]);
    siblings.erase(siblings.begin() + std::ptrdiff_t(from));
    siblings.insert(siblings.begin() + std::ptrdiff_t(index), std::move(self));
}

Node& Node::AddChild(std::string name) {
    return AddChild(std::make_unique<Node>(std::move(name)));
}

Node& Node::AddChild(std::unique_ptr<Node> child, std::size_t index) {
    Node& result = *child;
    child->parent_ = this;
    index = std::min(index, children_.size());
    children_.insert(children_.begin() + std::ptrdiff_t(index), std::move(child));
    AddCounts(result.updaters_, result.fixedUpdaters_);
    result.MarkTransformDirty();
    result.RefreshActive(activeInHierarchy_);
    return result;
}

void Node::SetParent(Node& parent, bool keepWorld, std::size_t index) {
    if (&parent == parent_ && index == SIZE_MAX) return;
    if (parent.IsDescendantOf(*this) || &parent == this) {
        Log::Error("Cannot move node {} under its own descendant {}", Path(), parent.Path());
        return;
    }
    Vec3 worldPosition = WorldPosition();
    float worldRotation = WorldRotation();
    Vec2 worldScale = WorldScale();
    std::unique_ptr<Node> self = parent_ ? parent_->Release(*this) : nullptr;
    if (!self) {
        Log::Error("Cannot reparent root node {}", Path());
        return;
    }
    parent.AddChild(std::move(self), index);
    if (keepWorld) {
        Vec2 parentScale = parent.WorldScale();
        scale_ = {parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                  parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y};
        rotation_ = worldRotation - parent.WorldRotation();
        SetWorldPosition(worldPosition);
    }
}

std::unique_ptr<Node> Node::Release(Node& child) {
    for (auto it = children_.begin(); it != children_.end(); ++it) {
        if (it->get() != &child) continue;
        std::unique_ptr<Node> result = std::move(*it);
        children_.erase(it);
        AddCounts(-result->updaters_, -result->fixedUpdaters_);
        result->parent_ = nullptr;
        result->MarkTransformDirty();
        return result;
    }
    return nullptr;
}

void Node::Destroy() {
    if (destroying_) return;
    destroying_ = true;
    if (activeInHierarchy_) {
        active_ = false;
        RefreshActive(false);
    }
    if (updateDepth > 0) {
        PendingDestroy().emplace_back(this);
    } else if (parent_) {
        parent_->Release(*this);  // the returned owner deletes us here
    }
}

void Node::FlushDestroyed() {
    auto pending = std::move(PendingDestroy());
    PendingDestroy().clear();
    for (auto& ref : pending)
        if (Node* node = ref.Get(); node && node->parent_) node->parent_->Release(*node);
}

bool Node::Updating() {
    return updateDepth > 0;
}

Node* Node::Find(std::string_view path) const {
    const Node* current = this;
    while (!path.empty() && current) {
        std::size_t slash = path.find('/');
        std::string_view head = path.substr(0, slash);
        const Node* next = nullptr;
        for (auto& child : current->children_)
            if (child->name_ == head) {
                next = child.get();
                break;
            }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Node*>(current);
}

Node* Node::FindDeep(std::string_view name) const {
    for (auto& child : children_) {
        if (child->name_ == name) return child.get();
        if (Node* found = child->FindDeep(name)) return found;
    }
    return nullptr;
}

std::string Node::Path() const {
    return parent_ ? parent_->Path() + "/" + name_ : name_;
}

bool Node::IsDescendantOf(const Node& ancestor) const {
    for (const Node* n = parent_; n; n = n->parent_)
        if (n == &ancestor) return true;
    return false;
}

std::unique_ptr<Node> Node::Clone() const {
    auto copy = std::make_unique<Node>(name_);
    copy->tag_ = tag_;
    copy->layer_ = layer_;
    copy->active_ = active_;
    copy->activeInHierarchy_ = false;  // settles when attached
    copy->position_ = position_;
    copy->rotation_ = rotation_;
    copy->scale_ = scale_;
    for (auto& c : components_)
        if (auto cloned = c->Clone()) {
            cloned->enabled_ = c->enabled_;
            cloned->node_ = copy.get();
            copy->components_.push_back(std::move(cloned));
        }
    for (auto& child : children_) {
        auto childCopy = child->Clone();
        childCopy->parent_ = copy.get();
        copy->children_.push_back(std::move(childCopy));
    }
    return copy;
}

void Node::SetActive(bool active) {
    if (active_ == active || destroying_) return;
    active_ = active;
    RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void Node::RefreshActive(bool parentActive) {
    bool now = active_ && parentActive;
    bool changed = now != activeInHierarchy_;
    activeInHierarchy_ = now;
    if (now) {
        // Index loops: a hook may add components or children.
        for (std::size_t i = 0; i < components_.size(); ++i)
            if (components_[i]->enabled_) WakeComponent(*components_[i]);
    } else if (changed) {
        for (std::size_t i = 0; i < components_.size(); ++i)
            if (components_[i]->live_) {
                components_[i]->live_ = false;
                Recount(*components_[i]);
                components_[i]->OnDisable();
            }
    }
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActive(now);
}

void Node::WakeComponent(Component& c) {
    if (!c.awoken_) {
        c.awoken_ = true;
        c.Awake();
    }
    if (!c.live_ && c.enabled_ && activeInHierarchy_) {
        c.live_ = true;
        Recount(c);
        c.OnEnable();
    }
}

void Node::Attach(std::unique_ptr<Component> component) {
    component->node_ = this;
    Component& c = *component;
    components_.push_back(std::move(component));
    if (activeInHierarchy_) WakeComponent(c);
}

void Node::Remove(Component& component) {
    for (auto it = components_.begin(); it != components_.end(); ++it) {
        if (it->get() != &component) continue;
        std::unique_ptr<Component> owned = std::move(*it);
        components_.erase(it);
        if (owned->live_) {
            owned->live_ = false;
            Recount(*owned);
            owned->OnDisable();
        }
        if (owned->awoken_) owned->OnDestroy();
        return;
    }
}

void Node::SetPosition(Vec3 position) {
    position_ = position;
    MarkTransformDirty();
}

void Node::SetRotation(float degrees) {
    rotation_ = degrees;
    MarkTransformDirty();
}

void Node::SetScale(Vec2 scale) {
    scale_ = scale;
    MarkTransformDirty();
}

void Node::MarkTransformDirty() {
    worldDirty_ = true;
    for (auto& c : components_) c->OnTransformChanged();
    for (auto& child : children_)
        if (!child->worldDirty_) child->MarkTransformDirty();
}

const Affine& Node::WorldTransform() const {
    if (worldDirty_) {
        Affine local = Affine::Make(position_.xy(), rotation_, scale_);
        world_ = parent_ ? parent_->WorldTransform() * local : local;
        worldDirty_ = false;
    }
    return world_;
}

Vec3 Node::WorldPosition() const {
    const Affine& w = WorldTransform();
    float z = position_.z;
    for (const Node* n = parent_; n; n = n->parent_) z += n->position_.z;
    return {w.tx, w.ty, z};
}

void Node::SetWorldPosition(Vec3 position) {
    float parentZ = 0;
    for (const Node* n = parent_; n; n = n->parent_) parentZ += n->position_.z;
    Vec2 local = parent_ ? parent_->WorldTransform().Inverse().Apply(position.xy()) : position.xy();
    SetPosition(Vec3{local.x, local.y, position.z - parentZ});
}

float Node::WorldRotation() const {
    return parent_ ? parent_->WorldRotation() + rotation_ : rotation_;
}

Vec2 Node::WorldScale() const {
    return parent_ ? parent_->WorldScale() * scale_ : scale_;
}

void Node::UpdateTree(float dt) {
    if (!activeInHierarchy_ || destroying_ || updaters_ == 0) return;
    ++updateDepth;
    // This node's components are looked at only when the count of its subtree is more than its
    // children's: reading each costs a cache miss, and most nodes on the way have none to call.
    bool own = updaters_ > 0;
    if (own) {
        int below = 0;
        for (auto& child : children_) below += child->updaters_;
        own = updaters_ > below;
    }
    for (std::size_t i = 0; own && i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (!c.countedUpdate_) continue;  // not live, or its class has no Update
        try {
            if (!c.started_) {
                c.started_ = true;
                c.Start();
            }
            if (c.live_) c.Update(dt);
        } catch (const std::exception& e) {
            Log::Error("Exception in the update of {}: {}", Path(), e.what());
        }
    }
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->UpdateTree(dt);
    --updateDepth;
}

void Node::FixedUpdateTree(float dt) {
    if (!activeInHierarchy_ || destroying_ || fixedUpdaters_ == 0) return;
    ++updateDepth;
    int below = 0;
    for (auto& child : children_) below += child->fixedUpdaters_;
    for (std::size_t i = 0; fixedUpdaters_ > below && i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (!c.countedFixed_ || !c.started_) continue;
        try {
            c.FixedUpdate(dt);
        } catch (const std::exception& e) {
            Log::Error("Exception in the fixed update of {}: {}", Path(), e.what());
        }
    }
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->FixedUpdateTree(dt);
    --updateDepth;
}

}  // namespace engine
