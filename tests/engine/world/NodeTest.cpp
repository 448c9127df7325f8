#include "engine/world/Node.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Records its life-cycle calls into a shared journal.
struct NodeProbe : Component {
    explicit NodeProbe(std::vector<std::string>& journal, std::string id) : journal(journal), id(std::move(id)) {}
    std::vector<std::string>& journal;
    std::string id;
    void Awake() override { journal.push_back(id + ":awake"); }
    void Start() override { journal.push_back(id + ":start"); }
    void OnEnable() override { journal.push_back(id + ":enable"); }
    void OnDisable() override { journal.push_back(id + ":disable"); }
    void Update(float) override { journal.push_back(id + ":update"); }
    void OnDestroy() override { journal.push_back(id + ":destroy"); }
};

}  // namespace

TEST(Node, LifeCycleFollowsActivityAndDestruction) {
    std::vector<std::string> journal;
    Node root("root");
    Node& child = root.AddChild("child");
    child.SetActive(false);
    child.Add<NodeProbe>(journal, "p");
    EXPECT_TRUE(journal.empty()) << "an inactive node wakes nothing";

    child.SetActive(true);
    root.UpdateTree(0.016f);
    root.SetActive(false);
    root.UpdateTree(0.016f);
    child.Destroy();
    EXPECT_EQ(journal,
              (std::vector<std::string>{"p:awake", "p:enable", "p:start", "p:update", "p:disable", "p:destroy"}));
    EXPECT_EQ(root.ChildCount(), 0u);
}

TEST(Node, DestroyDuringUpdateWaitsForTheFlush) {
    struct SelfDestruct : Component {
        void Update(float) override { GetNode().Destroy(); }
    };
    Node root("root");
    Ref<Node> doomed = &root.AddChild("doomed");
    doomed->Add<SelfDestruct>();
    root.AddChild("after");
    root.UpdateTree(0.016f);
    EXPECT_TRUE(doomed) << "still alive until the frame ends";
    Node::FlushDestroyed();
    EXPECT_FALSE(doomed);
    EXPECT_EQ(root.ChildCount(), 1u);
}

TEST(Node, PathLookupAndFirstMatchWins) {
    Node root("root");
    Node& a = root.AddChild("a");
    Node& b1 = a.AddChild("b");
    a.AddChild("b");
    b1.AddChild("c");
    EXPECT_EQ(root.Find("a/b/c"), b1.Find("c"));
    EXPECT_EQ(root.Find("a/b"), &b1);
    EXPECT_EQ(root.Find("a/x"), nullptr);
    EXPECT_EQ(root.FindDeep("c")->Path(), "root/a/b/c");
}

TEST(Node, ReparentKeepsWorldPlacement) {
    Node root("root");
    Node& left = root.AddChild("left");
    left.SetPosition(Vec2{100, 50});
    left.SetScale(2);
    Node& right = root.AddChild("right");
    right.SetPosition(Vec2{-30, 10});
    right.SetRotation(90);
    Node& item = left.AddChild("item");
    item.SetPosition(Vec2{10, 0});
    Vec3 before = item.WorldPosition();

    item.SetParent(right);
    Vec3 after = item.WorldPosition();
    EXPECT_NEAR(after.x, before.x, 1e-3);
    EXPECT_NEAR(after.y, before.y, 1e-3);
    EXPECT_NEAR(item.WorldScale().x, 2, 1e-5);
    EXPECT_NEAR(item.WorldRotation(), 0, 1e-5);
}

namespace {

// Counts the calls of the hooks its kind has. For the hooks its kind lacks it stands in for a class
// that keeps the base ones, by calling them.
struct Counter : Component {
    enum Kind { Plain, Updating, Fixed };
    explicit Counter(Kind kind) : kind(kind) {}
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Counter>(kind); }
    Kind kind;
    int starts = 0, updates = 0, fixedUpdates = 0;
    void Start() override { ++starts; }
    void Update(float dt) override {
        if (kind == Updating)
            ++updates;
        else
            Component::Update(dt);
    }
    void FixedUpdate(float dt) override {
        if (kind == Fixed)
            ++fixedUpdates;
        else
            Component::FixedUpdate(dt);
    }
};

void Collect(Node& node, std::vector<Node*>& nodes) {
    nodes.push_back(&node);
    for (auto& child : node.Children()) Collect(*child, nodes);
}

// What the counts must be: live components not yet started or with an Update of their own, and
// live ones with a FixedUpdate of their own or not yet through a fixed step since their start.
std::pair<int, int> ExpectedCounts(const Node& node, const std::vector<const Component*>& fixedDone) {
    int updaters = 0, fixed = 0;
    for (auto& c : node.Components()) {
        auto& counter = static_cast<const Counter&>(*c);
        if (!counter.ActiveAndEnabled()) continue;
        if (counter.starts == 0 || counter.kind == Counter::Updating) ++updaters;
        if (counter.kind == Counter::Fixed || std::find(fixedDone.begin(), fixedDone.end(), c.get()) == fixedDone.end())
            ++fixed;
    }
    for (auto& child : node.Children()) {
        auto [u, f] = ExpectedCounts(*child, fixedDone);
        updaters += u;
        fixed += f;
    }
    return {updaters, fixed};
}

}  // namespace

// The counts that let the walks skip idle subtrees follow every change of the tree, and the walks
// still reach every component that has something to do: random edits checked against a recount,
// with each live component's own hooks called exactly once a walk.
TEST(Node, UpdateCountsFollowEveryChangeAndNothingDueIsSkipped) {
    std::mt19937 random(7);
    auto pick = [&](std::size_t n) { return std::size_t(random() % n); };
    Node root("root");
    std::vector<std::unique_ptr<Node>> detached;
    std::vector<const Component*> fixedDone;  // base FixedUpdate has run on these
    for (int step = 0; step < 3000; ++step) {
        std::vector<Node*> nodes;
        Collect(root, nodes);
        Node& node = *nodes[pick(nodes.size())];
        switch (pick(9)) {
            case 0:
            case 1:
                node.AddChild("n" + std::to_string(step));
                break;
            case 2:
                node.Add<Counter>(Counter::Kind(pick(3))).SetEnabled(pick(4) != 0);
                break;
            case 3:
                if (&node != &root) node.SetActive(!node.ActiveSelf());
                break;
            case 4:
                if (!node.Components().empty())
                    node.Components()[pick(node.Components().size())]->SetEnabled(pick(2) == 0);
                break;
            case 5:
                if (!node.Components().empty()) {
                    Component& gone = *node.Components()[pick(node.Components().size())];
                    std::erase(fixedDone, &gone);
                    node.Remove(gone);
                }
                break;
            case 6:  // moved elsewhere, under a node that is not its own descendant
                if (&node != &root) {
                    Node& to = *nodes[pick(nodes.size())];
                    if (&to != &node && !to.IsDescendantOf(node)) node.SetParent(to);
                }
                break;
            case 7:  // taken out for a while, or put back
                if (&node != &root && detached.size() < 3 && pick(2) == 0) {
                    detached.push_back(node.Parent()->Release(node));
                } else if (!detached.empty()) {
                    node.AddChild(std::move(detached.back()));
                    detached.pop_back();
                } else if (&node != &root && pick(3) == 0) {
                    std::vector<Node*> doomed;
                    Collect(node, doomed);
                    for (Node* d : doomed)
                        for (auto& c : d->Components()) std::erase(fixedDone, c.get());
                    node.Destroy();
                }
                break;
            case 8:
                if (pick(2) == 0) node.AddChild(node.Clone());
                break;
        }
        if (step % 5 == 0) {
            Collect(root, nodes = {});
            std::vector<std::pair<Counter*, int>> before;
            for (Node* n : nodes)
                for (auto& c : n->Components()) {
                    auto* counter = static_cast<Counter*>(c.get());
                    before.emplace_back(counter, counter->ActiveAndEnabled() ? 1 : 0);
                    counter->updates = counter->fixedUpdates = 0;
                }
            root.UpdateTree(0.016f);
            root.FixedUpdateTree(0.02f);
            for (auto [counter, live] : before) {
                ASSERT_EQ(counter->starts, live || counter->starts ? 1 : 0) << "step " << step;
                ASSERT_EQ(counter->updates, counter->kind == Counter::Updating ? live : 0) << "step " << step;
                ASSERT_EQ(counter->fixedUpdates, counter->kind == Counter::Fixed ? live : 0) << "step " << step;
                if (live && counter->kind != Counter::Fixed) fixedDone.push_back(counter);
            }
        }
        Collect(root, nodes = {});
        for (Node* n : nodes) {
            auto [updaters, fixed] = ExpectedCounts(*n, fixedDone);
            ASSERT_EQ(n->UpdatersInTree(), updaters) << "step " << step << " at " << n->Path();
            ASSERT_EQ(n->FixedUpdatersInTree(), fixed) << "step " << step << " at " << n->Path();
        }
    }
}

TEST(Node, AComponentAddedDuringTheWalkRunsThatFrameInAnIdleSubtree) {
    struct Spawner : Component {
        Node* target = nullptr;
        bool armed = false;
        Counter* spawned = nullptr;
        void Update(float) override {
            if (armed && !spawned) spawned = &target->Add<Counter>(Counter::Updating);
        }
    };
    Node root("root");
    Spawner& spawner = root.AddChild("first").Add<Spawner>();
    Node& later = root.AddChild("later");
    spawner.target = &later.AddChild("inner");
    later.Add<Counter>(Counter::Plain);
    root.UpdateTree(0.016f);
    ASSERT_EQ(later.UpdatersInTree(), 0) << "started, and nothing of its own to update";
    spawner.armed = true;
    root.UpdateTree(0.016f);
    ASSERT_TRUE(spawner.spawned);
    EXPECT_EQ(spawner.spawned->starts, 1);
    EXPECT_EQ(spawner.spawned->updates, 1);
    root.UpdateTree(0.016f);
    EXPECT_EQ(spawner.spawned->updates, 2);
}

namespace {

// Sleeps for `nap` seconds after each update; keeps the time of every frame it was given, updated
// or slept through, so that the frames can be checked against those walked.
struct Dozer : Component {
    std::vector<float> seen;
    double nap = std::numeric_limits<double>::infinity();
    int updates = 0;
    void Update(float dt) override {
        seen.push_back(dt);
        ++updates;
        Sleep(nap);
    }
    void Missed(float dt, std::int64_t frames) override { seen.insert(seen.end(), std::size_t(frames), dt); }
    std::vector<float>* leftWith = nullptr;  // what it had seen as it was disabled
    void OnDisable() override {
        if (leftWith) *leftWith = seen;
    }
    using Component::Asleep;
    using Component::Wake;
};

// Wakes a dozer from the middle of the walk and checks the frames it was handed.
struct Nudger : Component {
    std::function<void()> act;
    void Update(float) override {
        if (act) act();
    }
};

// The components of a tree in the order the walk reaches them.
void WalkOrder(Node& node, std::vector<Component*>& out) {
    for (auto& c : node.Components()) out.push_back(c.get());
    for (auto& child : node.Children()) WalkOrder(*child, out);
}

int Asleep(Node& node) {
    std::vector<Component*> all;
    WalkOrder(node, all);
    return int(std::count_if(all.begin(), all.end(), [](Component* c) {
        auto* dozer = dynamic_cast<Dozer*>(c);
        return dozer && dozer->Asleep();
    }));
}

}  // namespace

// Sleepers leave the walk and come back, by their time or woken from anywhere in the walk or between
// frames, and each has then been handed every frame it slept through, in order and of its length:
// the current frame only once the walk has passed it, which it otherwise updates in.
TEST(Node, SleepersMissNoFrameWhereverTheyWake) {
    std::mt19937 random(11);
    auto pick = [&](std::size_t n) { return std::size_t(random() % n); };
    Node root("root");
    std::vector<Node*> nodes{&root};
    for (int i = 0; i < 40; ++i) nodes.push_back(&nodes[pick(nodes.size())]->AddChild("n" + std::to_string(i)));
    std::vector<Dozer*> dozers;
    std::vector<Nudger*> nudgers;
    for (int i = 0; i < 60; ++i) {
        Node& at = *nodes[pick(nodes.size())];
        if (i % 4 == 0)
            nudgers.push_back(&at.Add<Nudger>());
        else
            dozers.push_back(&at.Add<Dozer>());
    }
    std::vector<Component*> order;
    WalkOrder(root, order);
    auto place = [&](const Component* c) { return std::find(order.begin(), order.end(), c) - order.begin(); };
    std::vector<float> walked;
    auto check = [&](Dozer& d, std::size_t expected, const char* where) {
        ASSERT_EQ(d.seen.size(), expected) << where << ", frame " << walked.size();
        ASSERT_TRUE(std::equal(d.seen.begin(), d.seen.end(), walked.begin())) << where << ", frame " << walked.size();
    };
    for (Nudger* n : nudgers)
        n->act = [&, n] {
            Dozer& d = *dozers[pick(dozers.size())];
            d.Wake();
            // The walk has given this frame to those it passed; the rest update in it.
            check(d, walked.size() - (place(&d) < place(n) ? 0 : 1), "woken in the walk");
            if (pick(3) == 0) d.nap = double(pick(4)) * 0.05;
        };
    const float lengths[] = {1.0f / 60, 1.0f / 30, 0.05f};
    for (Dozer* d : dozers) d->nap = pick(3) == 0 ? std::numeric_limits<double>::infinity() : 0.02 * double(pick(8));
    float dt = lengths[0];
    for (int frame = 0; frame < 600; ++frame) {
        if (pick(40) == 0) dt = lengths[pick(3)];
        walked.push_back(dt);
        root.UpdateTree(dt);
        if (::testing::Test::HasFatalFailure()) return;
        ASSERT_EQ(root.SleepersInTree(), Asleep(root)) << "frame " << frame;
        if (pick(4) == 0) {
            Dozer& d = *dozers[pick(dozers.size())];
            d.Wake();
            check(d, walked.size(), "woken between frames");
            if (::testing::Test::HasFatalFailure()) return;
        }
    }
    EXPECT_GT(root.SleepersInTree(), 10) << "most of them sleep";
    // A dozer with a nap is back in the walk within the first frame that reaches the end of it.
    for (Nudger* n : nudgers) n->act = nullptr;
    Dozer& timed = *dozers.front();
    timed.Wake();
    timed.nap = 0.09;
    walked.push_back(1.0f / 60);
    root.UpdateTree(1.0f / 60);
    const int updates = timed.updates;
    for (int frame = 0; frame < 6; ++frame) {
        walked.push_back(0.02f);
        root.UpdateTree(0.02f);
        EXPECT_EQ(timed.updates, updates + (frame >= 4 ? 1 : 0)) << "0.09 s ends in the fifth frame of 0.02 s";
        if (frame == 4) timed.nap = std::numeric_limits<double>::infinity();
    }
    for (Dozer* d : dozers) {
        d->Wake();
        check(*d, walked.size(), "at the end");
    }
    EXPECT_EQ(root.SleepersInTree(), 0);
}

// Whatever takes a sleeper out of its tree's walk wakes it first, with the frames it slept through
// handed over; one taken to another tree counts that tree's frames from then on.
TEST(Node, ASleeperWakesAsItLeavesTheWalk) {
    struct Case {
        const char* what;
        std::function<std::unique_ptr<Node>(Node& root, Node& holder, Dozer& dozer)> leave;
    };
    const Case cases[] = {
        {"disabled", [](Node&, Node&, Dozer& d) { return d.SetEnabled(false), nullptr; }},
        {"its node deactivated", [](Node&, Node& h, Dozer&) { return h.Find("inner")->SetActive(false), nullptr; }},
        {"an ancestor deactivated", [](Node&, Node& h, Dozer&) { return h.SetActive(false), nullptr; }},
        {"removed", [](Node&, Node& h, Dozer& d) { return h.Find("inner")->Remove(d), nullptr; }},
        {"destroyed", [](Node&, Node& h, Dozer&) { return h.Destroy(), nullptr; }},
        {"released", [](Node& r, Node& h, Dozer&) { return r.Release(h); }},
        {"moved to another tree",
         [](Node&, Node& h, Dozer&) {
             auto other = std::make_unique<Node>("other");
             h.SetParent(*other);
             return other;
         }},
    };
    const std::vector<float> walked{0.01f, 0.02f, 0.02f};
    for (const Case& c : cases) {
        Node root("root");
        Node& holder = root.AddChild("holder");
        Dozer& dozer = holder.AddChild("inner").Add<Dozer>();
        std::vector<float> leftWith;
        dozer.leftWith = &leftWith;
        for (float dt : walked) root.UpdateTree(dt);
        ASSERT_TRUE(dozer.Asleep()) << c.what;
        ASSERT_EQ(root.SleepersInTree(), 1) << c.what;
        std::unique_ptr<Node> other = c.leave(root, holder, dozer);
        EXPECT_EQ(root.SleepersInTree(), 0) << c.what;
        if (!other) {
            EXPECT_EQ(leftWith, walked) << c.what << ": its frames, handed over as it left";
            continue;
        }
        EXPECT_FALSE(dozer.Asleep()) << c.what;
        EXPECT_EQ(dozer.seen, walked) << c.what;
        other->UpdateTree(0.04f);
        EXPECT_EQ(dozer.seen.back(), 0.04f) << c.what << ": the new tree's frame";
        EXPECT_EQ(other->SleepersInTree(), 1) << c.what << ": asleep again there";
    }
}
