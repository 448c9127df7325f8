/*
 * Builds small node trees, draws them through a SceneRenderer and checks what is painted and in
 * which order. A Mark appends its name to the Scene's journal on Emit, so the vector that Draw
 * returns is the paint order, rearmost first. Draw clears the journal and the list beforehand,
 * which lets a test change the tree or the camera and simply draw again. The batching test uses
 * real sprites and reads the recorded commands instead.
 */
#include "engine/world/SceneRenderer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/world/SortingGroup.h"
#include "engine/world/SpriteRenderer.h"

using namespace engine;

namespace {

// Writes its name into a journal when emitted; bounded by a small box on its node.
struct Mark : Drawable {
    Mark(std::vector<std::string>& journal, std::string name, int layer = 0, int ord = 0)
        : journal(journal), name(std::move(name)) {
        sortingLayer = layer;
        order = ord;
    }
    bool Bounds(Rect& world) const override {
        Vec3 p = GetNode().WorldPosition();
        world = {p.x - 0.1f, p.y - 0.1f, 0.2f, 0.2f};
        return true;
    }
    void Emit(DrawContext&) override { journal.push_back(name); }
    std::vector<std::string>& journal;
    std::string name;
};

// Marks hold a reference to journal, so a Scene has to stay where it was built.
struct Scene {
    Node root{"root"};
    Camera camera;
    SceneRenderer renderer;
    DrawList list;
    std::vector<std::string> journal;

    Node& Put(const std::string& name, Vec3 at, int layer = 0, int order = 0, Node* parent = nullptr) {
        Node& n = (parent ? *parent : root).AddChild(name);
        n.SetPosition(at);
        n.Add<Mark>(journal, name, layer, order);
        return n;
    }
    std::vector<std::string> Draw() {
        journal.clear();
        list.Clear();
        renderer.Draw(root, camera, list);
        return journal;
    }
};

using Names = std::vector<std::string>;

}  // namespace

TEST(SceneRenderer, SortsByLayerThenOrderThenBackToFront) {
    Scene s;
    s.Put("front", {0, -1, 0});
    s.Put("back", {0, 2, 0});
    s.Put("raised", {0, 1, 4});  // depth 1 - 1 = 0: in front of "mid" at the same y
    s.Put("mid", {0, 1, 0});
    s.Put("top-order", {0, 3, 0}, 0, 1);
    // Layer is compared first: order -5 or y 5 alone would paint this one earliest, yet layer 1
    // puts it last.
    s.Put("top-layer", {0, 5, 0}, 1, -5);
    s.Put("tie-a", {1, 1, 0});  // same depth as "mid", later in the tree
    EXPECT_EQ(s.Draw(), (Names{"back", "mid", "tie-a", "raised", "front", "top-order", "top-layer"}));
}

TEST(SceneRenderer, SortingGroupKeepsItsMembersTogetherAndItsOrderCanChange) {
    Scene s;
    Node& cat = s.root.AddChild("cat");
    cat.SetPosition(Vec3{0, 0, 0});
    auto& group = cat.Add<SortingGroup>();
    // Members sort by their own order inside the group, whatever their positions.
    s.Put("tail", {0, -3, 0}, 9, 0, &cat);
    // Layers 9 and -9 would put "body" first if they counted here; order 0 before 1 decides
    // instead.
    s.Put("body", {0, 3, 0}, -9, 1, &cat);
    s.Put("behind", {0, 1, 0});
    s.Put("ahead", {0, -1, 0});
    // The group sorts as one item at the cat's y of 0, between "behind" at 1 and "ahead" at -1.
    EXPECT_EQ(s.Draw(), (Names{"behind", "tail", "body", "ahead"}));

    group.order = 1;
    EXPECT_EQ(s.Draw(), (Names{"behind", "ahead", "tail", "body"}));
    group.order = -1;
    EXPECT_EQ(s.Draw(), (Names{"tail", "body", "behind", "ahead"}));
}

TEST(SceneRenderer, SkipsWhatIsInactiveDisabledOrOutOfView) {
    Scene s;
    s.camera.SetOutputSize({750, 1560});
    s.Put("seen", {0, 0, 0});
    s.Put("far", {100, 0, 0});
    s.Put("off", {0, 0, 0}).SetActive(false);
    s.Put("disabled", {0, 0, 0}).Get<Mark>()->SetEnabled(false);
    Node& parent = s.Put("parent", {0, 0, 0});
    // Active itself; it is hidden only through its parent.
    s.Put("child-of-off", {0, 0, 0}, 0, 0, &parent);
    parent.SetActive(false);
    EXPECT_EQ(s.Draw(), (Names{"seen"}));
    EXPECT_EQ(s.renderer.LastStats().drawn, 1u);
    // Only "far" counts as culled; inactive and disabled marks show up in neither number.
    EXPECT_EQ(s.renderer.LastStats().culled, 1u);

    s.camera.position = {100, 0};
    EXPECT_EQ(s.Draw(), (Names{"far"}));
}

TEST(SceneRenderer, SpritesOfOneTextureBatchIntoOneCall) {
    Scene s;
    Sprite a;
    a.texture = 3;
    a.size = {50, 50};
    a.region = {0, 0, 50, 50};
    a.textureSize = {64, 64};
    Sprite b = a;
    b.texture = 4;
    for (int i = 0; i < 10; ++i) s.root.AddChild().Add<SpriteRenderer>(a).order = 0;
    for (int i = 0; i < 10; ++i) s.root.AddChild().Add<SpriteRenderer>(b).order = 1;
    s.Draw();
    // Ten quads of 6 indices make 60 per texture, so the second command starts at index 60.
    ASSERT_EQ(s.list.commands.size(), 2u);
    EXPECT_EQ(s.list.commands[0].texture, 3u);
    EXPECT_EQ(s.list.commands[0].indexCount, 60u);
    EXPECT_EQ(s.list.commands[1].texture, 4u);
    EXPECT_EQ(s.list.commands[1].firstIndex, 60u);
}
