/*
 * Keeps a tree of owned nodes and carries activity, transforms and frame updates down through it.
 * Each node counts the components in its subtree that still want updates, and changes to those
 * counts climb to the ancestors, so that a walk can skip idle branches. A sleeping component
 * leaves the count and waits in a heap on the root, whose record of past frames is used to tell it
 * what it missed when it wakes. That record belongs to one root, so sleepers are woken before
 * their subtree changes trees. Nodes destroyed during a walk are queued until FlushDestroyed.
 */
#include "engine/world/Node.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

/// The frames a root's walks went through since its oldest sleeper fell asleep, and its sleepers
/// by the time each is due back.
struct Node::Schedule {
    // Consecutive frames with the same frame time share one run, so a steady frame rate costs one
    // entry however long a component sleeps.
    struct Run {
        float dt;
        std::int64_t frames;
    };
    struct Sleeper {
        double dueAt;        // on `clock`
        std::int64_t since;  // the first frame it missed
        Component* component;
    };
    // Past this many runs of frames (a new one each time the frame time changes) every sleeper is
    // woken, so that the record stays short.
    static constexpr std::size_t kMaxRuns = 1024;

    std::vector<Run> runs;      // the frames from `base` on
    std::int64_t base = 0;      // the number of the first frame in `runs`
    std::int64_t frames = 0;    // frames begun, the one being walked included
    double clock = 0;           // their time added up
    bool walking = false;       // frame `frames - 1` is being walked
    std::vector<Sleeper> heap;  // the soonest due first; each component knows its place

    // Rouse takes a sleeper out by its sleepSlot_ without searching, so every entry that moves in
    // the heap must have its slot written back.
    void Place(std::size_t i) { heap[i].component->sleepSlot_ = std::uint32_t(i); }
    void Up(std::size_t i) {
        while (i > 0) {
            std::size_t up = (i - 1) / 2;
            if (!(heap[i].dueAt < heap[up].dueAt)) break;
            std::swap(heap[i], heap[up]);
            Place(i);
            i = up;
        }
        Place(i);
    }
    void Down(std::size_t i) {
        for (;;) {
            std::size_t least = i, left = 2 * i + 1, right = left + 1;
            if (left < heap.size() && heap[left].dueAt < heap[least].dueAt) least = left;
            if (right < heap.size() && heap[right].dueAt < heap[least].dueAt) least = right;
            if (least == i) break;
            std::swap(heap[i], heap[least]);
            Place(i);
            i = least;
        }
        Place(i);
    }
    void Push(const Sleeper& sleeper) {
        heap.push_back(sleeper);
        Up(heap.size() - 1);
    }
    // Removes any entry by putting the last one in its place. That one may come from another
    // branch and be due before its new parent: in 1, 10, 2, 11, 12, 3, taking slot 3 puts the 3
    // under the 10, so it has to go up rather than down.
    Sleeper Take(std::size_t i) {
        Sleeper taken = heap[i];
        heap[i] = heap.back();
        heap.pop_back();
        if (i == heap.size()) return taken;
        if (i > 0 && heap[i].dueAt < heap[(i - 1) / 2].dueAt)
            Up(i);
        else
            Down(i);
        return taken;
    }

    // Where the outermost walk from a root stands: that root's schedule, and the component whose
    // update began last (none yet while `node` is null).
    struct Cursor {
        Schedule* schedule = nullptr;
        const Node* node = nullptr;
        std::size_t index = 0;
    };
    static Cursor walk;
};

Node::Schedule::Cursor Node::Schedule::walk;

namespace {

// Levels of Walk and FixedUpdateTree now on the stack. Above zero, a node's own code may be
// running, so Destroy must not delete it.
int updateDepth = 0;
std::vector<Ref<Node>>& PendingDestroy() {
    static std::vector<Ref<Node>> pending;
    return pending;
}

std::size_t IndexOf(const Node& node, const Component& c) {
    auto& list = node.Components();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == &c) return i;
    return list.size();
}

// True when the walk reaches component `ia` of `a` no later than component `ib` of `b`: a node's
// components come before its children's, and children in their order.
bool NoLater(const Node& a, std::size_t ia, const Node& b, std::size_t ib) {
    if (&a == &b) return ia <= ib;
    auto depth = [](const Node* n) {
        int d = 0;
        for (; n->Parent(); n = n->Parent()) ++d;
        return d;
    };
    // Lift the deeper node until both are at one depth, then climb together until they are
    // siblings, whose order decides.
    const Node *x = &a, *y = &b;
    int dx = depth(x), dy = depth(y);
    const bool aDeeper = dx > dy;
    for (; dx > dy; --dx) x = x->Parent();
    for (; dy > dx; --dy) y = y->Parent();
    if (x == y) return !aDeeper;  // one is an ancestor of the other, whose components come first
    while (x->Parent() != y->Parent()) {
        x = x->Parent();
        y = y->Parent();
    }
    if (!x->Parent()) return false;  // different trees
    return x->SiblingIndex() < y->SiblingIndex();
}

}  // namespace

// On an inactive node only the flag changes; RefreshActive reads it when the node becomes active.
void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!node_ || !node_->ActiveInHierarchy()) return;
    if (enabled) {
        node_->WakeComponent(*this);
    } else if (live_) {
        // Woken while still live, so Missed comes before OnDisable, and the counts are settled
        // before the hook runs.
        node_->Rouse(*this);
        live_ = false;
        node_->Recount(*this);
        OnDisable();
    }
}

void Component::Sleep(double seconds) {
    if (node_ && live_ && started_ && !asleep_) node_->Doze(*this, seconds);
}

void Component::Wake() {
    if (asleep_) node_->Rouse(*this);
}

// By default the missed frames are dropped; a class that keeps time of its own overrides this to
// catch up.
void Component::Missed(float, std::int64_t) {}

// Reached when a class has no Update of its own: the first call marks the component idle and takes
// it out of the count, so later walks pass it by. An override that called this one would therefore
// stop its own updates.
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

// OnDisable goes to live components and OnDestroy to those that had Awake. The list is cleared
// after the loop, so a hook can still reach the node's other components.
void Node::DestroyComponents() {
    for (auto& c : components_) {
        if (c->live_) {
            Rouse(*c);
            c->live_ = false;
            Recount(*c);
            c->OnDisable();
        }
        if (c->awoken_) c->OnDestroy();
    }
    components_.clear();
}

// The counted flags hold what this component last added to the totals, so only the difference is
// passed on and repeated calls change nothing. Sleep affects the update count alone; a sleeping
// component still gets its fixed updates.
void Node::Recount(Component& c) {
    const bool update = c.live_ && !c.updateIdle_ && !c.asleep_;
    const bool fixed = c.live_ && !c.fixedIdle_;
    if (update == c.countedUpdate_ && fixed == c.countedFixed_) return;
    const int updaters = int(update) - int(c.countedUpdate_), fixedUpdaters = int(fixed) - int(c.countedFixed_);
    c.countedUpdate_ = update;
    c.countedFixed_ = fixed;
    AddCounts(updaters, fixedUpdaters);
}

void Node::AddCounts(int updaters, int fixedUpdaters, int sleepers) {
    for (Node* n = this; n; n = n->parent_) {
        n->updaters_ += updaters;
        n->fixedUpdaters_ += fixedUpdaters;
        n->sleepers_ += sleepers;
    }
}

Node::Schedule& Node::RootSchedule() {
    Node* root = this;
    while (root->parent_) root = root->parent_;
    if (!root->schedule_) root->schedule_ = std::make_unique<Schedule>();
    return *root->schedule_;
}

// Requests that do not qualify are ignored and the component simply stays awake. Writing the test
// as !(seconds > 0) also turns away NaN.
void Node::Doze(Component& c, double seconds) {
    // Only from its own update, in a walk from this tree's root.
    const Schedule::Cursor& walk = Schedule::walk;
    Schedule* s = walk.schedule;
    if (!s || !s->walking || walk.node != this || walk.index >= components_.size() ||
        components_[walk.index].get() != &c || !(seconds > 0) || &RootSchedule() != s)
        return;
    c.asleep_ = true;
    // The clock already includes the frame being walked, and s->frames is the number of the next
    // one. With frames of 0.1 s, Sleep(0.25) in frame 0 is due at 0.35 and since is 1; frame 3
    // would end at 0.4, so the component wakes there, is told of 2 missed frames and updates as
    // usual.
    s->Push({s->clock + seconds, s->frames, &c});
    // One pass up the ancestors for both counts.
    const int updaters = c.countedUpdate_ ? -1 : 0;
    c.countedUpdate_ = false;
    AddCounts(updaters, 0, 1);
}

// Takes the component out of the heap, restores the counts, then reports the missed frames through
// Missed, oldest first and one call for each run of equal frame times.
void Node::Rouse(Component& c) {
    if (!c.asleep_) return;
    Schedule& s = RootSchedule();
    const Schedule::Sleeper sleeper = s.Take(c.sleepSlot_);
    // Cleared before Missed is called, so a Wake from inside it returns at once.
    c.asleep_ = false;
    const bool update = c.live_ && !c.updateIdle_;
    const int updaters = int(update) - int(c.countedUpdate_);
    c.countedUpdate_ = update;
    AddCounts(updaters, 0, -1);
    // This frame is its own to update unless the walk has gone past it.
    const Schedule::Cursor& walk = Schedule::walk;
    // Frames before end were missed. If frame 7 is being walked, frames is 8: a sleeper the walk
    // has passed is told of frame 7 too, while one still ahead has end lowered to 7 and gets frame
    // 7 as a normal update.
    std::int64_t end = s.frames;
    if (s.walking && !(walk.schedule == &s && walk.node && NoLater(*this, IndexOf(*this, c), *walk.node, walk.index)))
        --end;
    // The runs stay as they are meanwhile: only a root's next frame changes them.
    std::int64_t first = s.base;
    for (std::size_t r = 0; r < s.runs.size() && first < end; ++r) {
        const Schedule::Run run = s.runs[r];
        // Cuts the run down to the part slept through. With base 10, runs of 5 and 3 frames, since
        // 12 and end 17, the first run gives 12 to 15, which is 3 frames, and the second 15 to 17,
        // which is 2.
        const std::int64_t from = std::max(first, sleeper.since), to = std::min(first + run.frames, end);
        first += run.frames;
        if (from >= to) continue;
        // Caught for each run, so one failure does not lose the runs after it or stop the caller's
        // work.
        try {
            c.Missed(run.dt, to - from);
        } catch (const std::exception& e) {
            Log::Error("Exception while {} caught up on the frames it slept through: {}", Path(), e.what());
        }
    }
}

// Subtrees without sleepers are skipped. The loops go by index because Missed runs component code
// that may add to either list.
void Node::RouseAll() {
    if (sleepers_ == 0) return;
    for (std::size_t i = 0; i < components_.size(); ++i) Rouse(*components_[i]);
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->RouseAll();
}

void Node::BeginFrame(float dt) {
    Schedule& s = RootSchedule();
    // With nobody asleep no past frame will be asked for, so the record restarts at the coming
    // frame.
    if (s.heap.empty()) {
        s.runs.clear();
        s.base = s.frames;
    } else if (s.runs.size() >= Schedule::kMaxRuns) {
        while (!s.heap.empty()) {
            Component& c = *s.heap.front().component;
            c.node_->Rouse(c);
        }
        s.runs.clear();
        s.base = s.frames;
    }
    const double next = s.clock + double(dt);
    // Sleepers due by the end of this frame wake before it is recorded and before walking is set.
    // Rouse thus reports only the earlier frames, and the walk that follows gives them this one.
    while (!s.heap.empty() && s.heap.front().dueAt <= next) {
        Component& c = *s.heap.front().component;
        c.node_->Rouse(c);
    }
    // Frame times are compared bit for bit, so Missed gets exactly the dt the walk had, and a NaN
    // can still extend its own run.
    if (!s.runs.empty() && std::bit_cast<std::uint32_t>(s.runs.back().dt) == std::bit_cast<std::uint32_t>(dt))
        ++s.runs.back().frames;
    else
        s.runs.push_back({dt, 1});
    ++s.frames;
    s.clock = next;
    s.walking = true;
}

std::size_t Node::SiblingIndex() const {
    if (!parent_) return 0;
    auto& siblings = parent_->children_;
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return i;
    return 0;
}

// The index is the final place, counted with this node taken out: moving A to 2 in A B C D gives B
// C A D. Larger values mean the last place, and a root ignores the call.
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

// The default index, SIZE_MAX, is cut to the child count and so appends. The sleepers must wake
// before parent_ is set, because Rouse finds their schedule by climbing to the root.
Node& Node::AddChild(std::unique_ptr<Node> child, std::size_t index) {
    Node& result = *child;
    // Its sleepers counted the frames of its own walks; from here on this tree's walks are theirs.
    child->RouseAll();
    child->schedule_.reset();
    child->parent_ = this;
    index = std::min(index, children_.size());
    children_.insert(children_.begin() + std::ptrdiff_t(index), std::move(child));
    // The child's counts are added as they stand before RefreshActive, whose own changes then
    // climb through the new parent. In the other order those changes would be counted twice.
    AddCounts(result.updaters_, result.fixedUpdaters_);
    // Marked before RefreshActive so that hooks run there read a world transform under the new
    // parent.
    result.MarkTransformDirty();
    result.RefreshActive(activeInHierarchy_);
    return result;
}

void Node::SetParent(Node& parent, bool keepWorld, std::size_t index) {
    if (&parent == parent_ && index == SIZE_MAX) return;
    // Refusing descendants, and the node itself, keeps the tree free of cycles.
    if (parent.IsDescendantOf(*this) || &parent == this) {
        Log::Error("Cannot move node {} under its own descendant {}", Path(), parent.Path());
        return;
    }
    // Read before the move, since all three depend on the old parent chain.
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
        // A world scale of 6 under a parent scale of 2 becomes a local 3. A parent scale of 0
        // cannot be divided by, so the world scale is kept as the local one.
        scale_ = {parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                  parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y};
        rotation_ = worldRotation - parent.WorldRotation();
        // Comes last because it also marks the transform dirty, which the direct writes to scale_
        // and rotation_ do not.
        SetWorldPosition(worldPosition);
    }
}

// Returns null when the node is not a direct child. The released node keeps its
// activeInHierarchy_, so moving it between two active parents does not disable and enable its
// components.
std::unique_ptr<Node> Node::Release(Node& child) {
    for (auto it = children_.begin(); it != children_.end(); ++it) {
        if (it->get() != &child) continue;
        child.RouseAll();  // they slept through this tree's frames, and leave them
        std::unique_ptr<Node> result = std::move(*it);
        children_.erase(it);
        AddCounts(-result->updaters_, -result->fixedUpdaters_);
        result->parent_ = nullptr;
        result->MarkTransformDirty();
        return result;
    }
    return nullptr;
}

// Repeated calls do nothing. OnDisable runs at once through RefreshActive, even when the deletion
// has to wait for FlushDestroyed.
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
        // No member may be touched after this line.
        parent_->Release(*this);  // the returned owner deletes us here
    }
}

// The list is moved out first because deleting nodes runs hooks that may queue or flush again. A
// node queued along with its parent can be gone by its turn, hence the null test.
void Node::FlushDestroyed() {
    auto pending = std::move(PendingDestroy());
    PendingDestroy().clear();
    for (auto& ref : pending)
        if (Node* node = ref.Get(); node && node->parent_) node->parent_->Release(*node);
}

bool Node::Updating() {
    return updateDepth > 0;
}

// "body/arm" looks for "body" among the children, then for "arm" below it. The first "body" is
// final: if only a second one has an "arm", the result is null. An empty path gives this node.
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

// Checks a child, then everything below it, before the next child; this node itself is not
// considered.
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

// The copy starts inactive in the hierarchy, so no hook runs and its counts stay at zero until
// AddChild refreshes it under an active parent. Components whose Clone returns null are left out.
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

// Also runs when nothing changed for this node, since WakeComponent leaves live components alone
// while a newly added child may still need waking.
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
                Rouse(*components_[i]);
                components_[i]->live_ = false;
                Recount(*components_[i]);
                components_[i]->OnDisable();
            }
    }
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActive(now);
}

// Awake runs once in a component's life, OnEnable each time it becomes live.
void Node::WakeComponent(Component& c) {
    if (!c.awoken_) {
        c.awoken_ = true;
        c.Awake();
    }
    // Tested again after Awake, which may have disabled the component or deactivated the node.
    if (!c.live_ && c.enabled_ && activeInHierarchy_) {
        // Live and counted before OnEnable, so a component that disables itself in that hook is
        // properly undone by SetEnabled.
        c.live_ = true;
        Recount(c);
        c.OnEnable();
    }
}

void Node::Attach(std::unique_ptr<Component> component) {
    component->node_ = this;
    Component& c = *component;
    // Added to the list before any hook runs, so that Awake can already find the component through
    // its node.
    components_.push_back(std::move(component));
    if (activeInHierarchy_) WakeComponent(c);
}

void Node::Remove(Component& component) {
    for (auto it = components_.begin(); it != components_.end(); ++it) {
        if (it->get() != &component) continue;
        // Done while the component is still in the list, because Rouse uses its index to tell
        // whether the walk has passed it.
        Rouse(component);
        // Out of the list but still owned here, so the hooks run on a valid object that is deleted
        // on return.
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

// A dirty child is not entered: WorldTransform cleans a parent before its child, so everything
// below a dirty node is dirty already. Components down there hear of no further change until their
// transform has been read again.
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

// Heights simply add up along the parents, untouched by scale or rotation.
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
    // A world z of 5 under parents that add up to 3 is stored as 2.
    SetPosition(Vec3{local.x, local.y, position.z - parentZ});
}

float Node::WorldRotation() const {
    return parent_ ? parent_->WorldRotation() + rotation_ : rotation_;
}

Vec2 Node::WorldScale() const {
    return parent_ ? parent_->WorldScale() * scale_ : scale_;
}

void Node::UpdateTree(float dt) {
    // A call from inside another update only walks: it begins no frame, so sleepers do not count
    // it as time passed.
    if (updateDepth > 0 || !activeInHierarchy_ || destroying_) {
        Walk(dt);
        return;
    }
    if (parent_) {
        // Sleepers count the frames of their root's walks, not of a walk of part of the tree.
        RouseAll();
        Walk(dt);
        return;
    }
    BeginFrame(dt);
    // With a null node the cursor says that no component has been reached, so any sleeper woken
    // now still gets this frame's update.
    Schedule::walk = {schedule_.get(), nullptr, 0};
    Walk(dt);
    Schedule::walk = {};
    if (schedule_) schedule_->walking = false;
}

void Node::Walk(float dt) {
    if (!activeInHierarchy_ || destroying_ || updaters_ == 0) return;
    ++updateDepth;
    // This node's components are looked at only when the count of its subtree is more than its
    // children's: reading each costs a cache miss, and most nodes on the way have none to call.
    bool own = updaters_ > 0;
    if (own) {
        int below = 0;
        for (auto& child : children_) below += child->updaters_;
        // With 3 updaters here and children holding 2 and 1, none are this node's own.
        own = updaters_ > below;
    }
    for (std::size_t i = 0; own && i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (!c.countedUpdate_) continue;  // not live, asleep, or its class has no Update
        // In a walk of part of a tree there is no schedule, the cursor stays empty, and Doze turns
        // sleep requests down.
        if (Schedule::walk.schedule) {
            Schedule::walk.node = this;
            Schedule::walk.index = i;
        }
        try {
            if (!c.started_) {
                // Set before the call, so a Start that throws is not run again.
                c.started_ = true;
                c.Start();
            }
            // Start may have disabled the component.
            if (c.live_) c.Update(dt);
        } catch (const std::exception& e) {
            Log::Error("Exception in the update of {}: {}", Path(), e.what());
        }
    }
    // By index, as updates may add children; those appended are reached in this same walk.
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->Walk(dt);
    --updateDepth;
}

void Node::FixedUpdateTree(float dt) {
    if (!activeInHierarchy_ || destroying_ || fixedUpdaters_ == 0) return;
    ++updateDepth;
    int below = 0;
    for (auto& child : children_) below += child->fixedUpdaters_;
    // The count is read again on each turn: with 3 here and 2 below, a lone component that proves
    // idle drops it to 2 and ends the loop.
    for (std::size_t i = 0; fixedUpdaters_ > below && i < components_.size(); ++i) {
        Component& c = *components_[i];
        // Fixed updates wait until a walk has run Start.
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
