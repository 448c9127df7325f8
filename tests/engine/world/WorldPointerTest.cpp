/*
 * Checks which collider WorldPointer picks under a world point and how press, release and click
 * reach it. Box creates a node with a sprite and a collider whose handlers write to the World's
 * journal, so event order can be compared as a list of names. Pick is called directly on a tree,
 * while Press, Release and Cancel work on a pointer that remembers what each finger pressed.
 */
#include "engine/world/WorldPointer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/world/Node.h"
#include "engine/world/SortingGroup.h"
#include "engine/world/SpriteRenderer.h"

using namespace engine;

namespace {

// The handlers capture this, so a World must not be copied or moved once Box has been called.
struct World {
    Node root{"root"};
    WorldPointer pointer;
    std::vector<std::string> journal;

    BoxCollider& Box(const std::string& name, Vec3 at, Vec2 size = {2, 2}, int order = 0) {
        Node& n = root.AddChild(name);
        n.SetPosition(at);
        // The sprite supplies the order by which overlapping colliders are ranked.
        n.Add<SpriteRenderer>().order = order;
        auto& box = n.Add<BoxCollider>(size);
        box.onPress = [this, name] { journal.push_back("press " + name); };
        box.onRelease = [this, name] { journal.push_back("release " + name); };
        box.onClick = [this, name] { journal.push_back("click " + name); };
        return box;
    }
};

using Names = std::vector<std::string>;

}  // namespace

TEST(WorldPointer, PressGoesToTheTopmostColliderUnderThePoint) {
    World w;
    w.Box("back", {0, 0.5f, 0});
    w.Box("front", {0, 0, 0});  // lower y: drawn later, on top
    w.Box("aside", {5, 0, 0});
    EXPECT_EQ(WorldPointer::Pick(w.root, {0.2f, 0.2f}), w.root.Find("front")->Get<BoxCollider>());
    // Boxes are centred on their nodes: "back" spans y -0.5 to 1.5 and "front" -1 to 1, so 1.4
    // hits "back" alone.
    EXPECT_EQ(WorldPointer::Pick(w.root, {0, 1.4f}), w.root.Find("back")->Get<BoxCollider>());
    // In the gap between the right edge of "front" at x 1 and the left edge of "aside" at 4.
    EXPECT_EQ(WorldPointer::Pick(w.root, {2.5f, 0}), nullptr);

    w.root.Find("back")->Get<SpriteRenderer>()->order = 1;  // now drawn over "front"
    EXPECT_EQ(WorldPointer::Pick(w.root, {0.2f, 0.2f}), w.root.Find("back")->Get<BoxCollider>());
    w.root.Find("back")->SetActive(false);
    EXPECT_EQ(WorldPointer::Pick(w.root, {0.2f, 0.2f}), w.root.Find("front")->Get<BoxCollider>());
}

TEST(WorldPointer, ASortingGroupLiftsItsCollidersWithIt) {
    World w;
    w.Box("ground", {0, 0, 0}, {4, 4}, 5);
    Node& cat = w.root.AddChild("cat");
    cat.SetPosition(Vec3{0, 1, 0});
    auto& group = cat.Add<SortingGroup>(0, 10);
    Node& body = cat.AddChild("body");
    // No sprite on this node: its rank comes from the group, 10 against the ground's 5.
    auto& box = body.Add<BoxCollider>(Vec2{1, 1});
    EXPECT_EQ(WorldPointer::Pick(w.root, {0, 1}), &box);
    group.order = 0;
    EXPECT_EQ(WorldPointer::Pick(w.root, {0, 1}), w.root.Find("ground")->Get<BoxCollider>());
}

TEST(WorldPointer, ReleaseGoesToThePressedColliderAndClicksOnlyOverIt) {
    World w;
    w.Box("a", {0, 0, 0});
    w.Box("b", {5, 0, 0});

    EXPECT_TRUE(w.pointer.Press(w.root, {0, 0}));
    EXPECT_TRUE(w.pointer.Release({0.5f, 0.5f}));
    EXPECT_EQ(w.journal, (Names{"press a", "release a", "click a"}));

    w.journal.clear();
    w.pointer.Press(w.root, {0, 0});
    EXPECT_TRUE(w.pointer.Release({5, 0})) << "released over b, still a's release";
    EXPECT_EQ(w.journal, (Names{"press a", "release a"}));

    w.journal.clear();
    EXPECT_FALSE(w.pointer.Press(w.root, {2.5f, 0}));
    EXPECT_FALSE(w.pointer.Release({0, 0})) << "a release without a press goes nowhere";
    EXPECT_TRUE(w.journal.empty());

    // Two fingers keep their own targets.
    w.pointer.Press(w.root, {0, 0}, 0);
    w.pointer.Press(w.root, {5, 0}, 1);
    // Finger 0 pressed "a" and lifts over "b", so "a" gets a release but no click; finger 1 gets
    // both on "b".
    w.pointer.Release({5, 0}, 0);
    w.pointer.Release({5, 0}, 1);
    EXPECT_EQ(w.journal, (Names{"press a", "press b", "release a", "release b", "click b"}));
}

TEST(WorldPointer, ACollidersDeathOrCancelEndsItsPress) {
    World w;
    w.Box("a", {0, 0, 0});
    w.pointer.Press(w.root, {0, 0});
    w.root.Find("a")->Destroy();
    // The press ended with its node, so nothing is left to release.
    EXPECT_FALSE(w.pointer.Release({0, 0}));

    w.Box("b", {0, 0, 0});
    w.journal.clear();
    w.pointer.Press(w.root, {0, 0});
    // Cancel drops the press silently: the journal below shows neither a release nor a click.
    w.pointer.Cancel();
    EXPECT_FALSE(w.pointer.Release({0, 0}));
    EXPECT_EQ(w.journal, (Names{"press b"}));

    // A handler that throws is logged; routing goes on.
    w.root.Find("b")->Get<BoxCollider>()->onPress = [] { throw std::runtime_error("boom"); };
    // The press still counts although its handler threw, so the release and click that follow
    // reach "b".
    EXPECT_TRUE(w.pointer.Press(w.root, {0, 0}));
    EXPECT_TRUE(w.pointer.Release({0, 0}));
    EXPECT_EQ(w.journal.back(), "click b");
}
