#include "engine/world/Node.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Records its life-cycle calls into a shared journal.
struct Probe : Component {
    explicit Probe(std::vector<std::string>& journal, std::string id) : journal(journal), id(std::move(id)) {}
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
    child.Add<Probe>(journal, "p");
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
