/*
 * Follows a skeleton from skins and slots, through animation time, to the quads that end up in a
 * draw list. Atlas stands in for the sprite source and gives each sprite its own texture, which
 * lets Drawn turn a list back into sprite names. Advancing moves time forward and emitting applies
 * the pose, so tests emit before they read animated bones or slots. Expected positions are worked
 * out by hand from the cat rig's offsets.
 */
#include "engine/anim/Skeleton.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "CatRig.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/world/Node.h"
#include "engine/world/SceneRenderer.h"

using namespace engine;

namespace {

// An atlas of 10x10 sprites, each on its own texture so a quad tells which sprite it drew.
struct Atlas {
    // The transparent comparison lets find take a string_view directly. Map entries do not move,
    // so the pointers handed out stay good as long as the Atlas lives; tests declare it before the
    // renderer for that reason.
    std::map<std::string, Sprite, std::less<>> sprites;
    int lookups = 0;

    Atlas() {
        TextureId id = 1;
        for (const char* name : {"cat/tail", "cat/leg", "cat/arm", "cat/body_plain", "cat/body_stripes",
                                 "cat/head_plain", "cat/ear", "fish/fish_03", "caidai/caidai2", "icons/coin"}) {
            Sprite s;
            s.name = name;
            s.texture = id++;
            // Within the 40x20 texture this region spans u from 0.5 to 0.75 and v from 0 to 0.5,
            // the values the uv checks rely on.
            s.region = {20, 0, 10, 10};
            s.textureSize = {40, 20};
            s.size = {10, 10};
            sprites[name] = s;
        }
    }
    SpriteLookup Lookup() {
        return [this](std::string_view name) -> const Sprite* {
            ++lookups;
            auto it = sprites.find(name);
            return it == sprites.end() ? nullptr : &it->second;
        };
    }
    std::string NameOf(TextureId texture) const {
        for (auto& [name, s] : sprites)
            if (s.texture == texture) return name;
        return "?";
    }
};

// The sprite names a draw list shows, back to front.
std::vector<std::string> Drawn(const DrawList& list, const Atlas& atlas) {
    std::vector<std::string> names;
    // A quad is four vertices and six indices, appended in step, so quad q starts at index 6q. A
    // command may hold several quads: one that starts at index 6 with 12 indices covers quads 1
    // and 2 and names its sprite twice.
    for (std::size_t q = 0; q < list.vertices.size() / 4; ++q) {
        for (auto& c : list.commands)
            if (c.firstIndex <= q * 6 && q * 6 < c.firstIndex + c.indexCount) names.push_back(atlas.NameOf(c.texture));
    }
    return names;
}

}  // namespace

TEST(Skeleton, SkinsCombineAndAttachmentsFollowTheSkin) {
    Skeleton skeleton(testing_rig::Cat());
    // These pointers are used again after the skin changes, so slots must stay in place while
    // their attachments are replaced.
    Slot* body = skeleton.GetSlot("body");
    Slot* goods = skeleton.GetSlot("goods");
    ASSERT_TRUE(body && goods);
    EXPECT_EQ(body->attachment->sprite, "cat/body_plain") << "without a skin the default skin answers";
    EXPECT_EQ(skeleton.GetSlot("tail")->attachment->sprite, "cat/tail") << "a name no skin knows is a sprite";

    EXPECT_FALSE(skeleton.SetSkin("mao/none"));
    Skin combined("combinedSkin");
    // The two skins fill different slots, body and goods. The head is in neither, so it still
    // comes from the default skin.
    combined.AddSkin(*skeleton.Data().FindSkin("mao/mao_01"));
    combined.AddSkin(*skeleton.Data().FindSkin("yu/fish_03"));
    skeleton.SetSkin(std::move(combined));
    EXPECT_EQ(body->attachment->sprite, "cat/body_stripes");
    EXPECT_EQ(skeleton.GetSlot("head")->attachment->sprite, "cat/head_plain");

    // The name is resolved through the current skin, so this works because the fish skin was set
    // before it.
    ASSERT_TRUE(skeleton.SetAttachment("goods", "goods"));
    EXPECT_EQ(goods->attachment->sprite, "fish/fish_03");
    EXPECT_FLOAT_EQ(goods->attachment->scaleX, 0.5f);
    EXPECT_TRUE(skeleton.SetAttachment("caidai", "caidai/caidai2"));
    EXPECT_EQ(skeleton.GetSlot("caidai")->attachment->sprite, "caidai/caidai2");
    EXPECT_FALSE(skeleton.SetAttachment("ribbon", "x")) << "a missing slot is reported";

    Attachment placement;
    placement.y = 7;
    ASSERT_TRUE(skeleton.AttachSprite("armBack", "icons/coin", placement));
    skeleton.SetSkin("mao/mao_01");
    EXPECT_EQ(skeleton.GetSlot("armBack")->attachment->sprite, "icons/coin") << "a changed skin keeps attached sprites";
    EXPECT_FLOAT_EQ(skeleton.GetSlot("armBack")->attachment->y, 7);
    EXPECT_EQ(goods->attachment, nullptr) << "the fish skin is gone, and no sprite is called \"goods\"";
    skeleton.SetAttachment("goods", "");
    EXPECT_EQ(goods->attachment, nullptr);
}

TEST(SkeletonRenderer, PosesOnlyWhenDrawnAndPlacesQuadsThroughBonesAndNode) {
    Atlas atlas;
    Node node("cat");
    // The rig is drawn without the fish skin, which matters for the goods slot below.
    auto& renderer = node.Add<SkeletonRenderer>(testing_rig::Cat(), atlas.Lookup());
    renderer.State().SetAnimation(0, "work", false);
    node.UpdateTree(0.2f);  // the front arm is at -60 degrees
    const Bone* arm = renderer.GetSkeleton().GetBone("armFront");
    EXPECT_FLOAT_EQ(arm->rotation, 0) << "an update does not pose";

    node.SetPosition(Vec2{100, 50});
    DrawList list;
    // Maps y to 1000 - y and leaves x alone.
    Affine flipY{1, 0, 0, -1, 0, 1000};  // output pixels run y down
    renderer.Emit(list, flipY);
    EXPECT_FLOAT_EQ(arm->rotation, -60);
    // The "work" animation keys "goods" from time 0, but no skin in use defines it, so that slot
    // draws nothing, and neither does the empty caidai slot.
    auto drawn = Drawn(list, atlas);
    EXPECT_EQ(drawn, (std::vector<std::string>{"cat/tail", "cat/leg", "cat/leg", "cat/arm", "cat/body_plain",
                                               "cat/head_plain", "cat/ear", "cat/arm"}))
        << "slots draw back to front, empty ones not at all";

    // The head: node (100, 50) + body (0, 20) + head (0, 40) + attachment (0, 4), a 10x10 sprite about its centre.
    std::size_t head = 5 * 4;
    EXPECT_FLOAT_EQ(list.vertices[head].position.x, 95);
    EXPECT_FLOAT_EQ(list.vertices[head].position.y, 1000 - 119);
    // Vertex 0 is the sprite's top-left corner and vertex 2 the opposite one: u starts at 20 / 40
    // and v ends at 10 / 20.
    EXPECT_FLOAT_EQ(list.vertices[head].uv.x, 0.5f);
    EXPECT_FLOAT_EQ(list.vertices[head + 2].uv.y, 0.5f);
    EXPECT_EQ(list.vertices[6 * 4].color.a, 128) << "slot colour";

    // The front arm at -60 degrees about (12, 40) from the node: its top-left corner (-5, 5) turns with it.
    std::size_t armQuad = 7 * 4;
    // With a cosine of 0.5 and a sine of about -0.866, the corner (-5, 5) turns to about (1.83,
    // 6.83), which puts it near (113.83, 903.17) in the output.
    float c = std::cos(-60 * 3.14159265f / 180), s = std::sin(-60 * 3.14159265f / 180);
    EXPECT_NEAR(list.vertices[armQuad].position.x, 100 + 12 + (-5 * c - 5 * s), 1e-3);
    EXPECT_NEAR(list.vertices[armQuad].position.y, 1000 - (50 + 40 + (-5 * s + 5 * c)), 1e-3);

    // Flip, tint and the sprite cache.
    int lookups = atlas.lookups;
    renderer.GetSkeleton().flipX = true;
    renderer.GetSkeleton().tint = Color{255, 0, 255, 255};
    // Emit appends, so without clearing, the head index would still read the first drawing.
    list.Clear();
    renderer.Emit(list, flipY, Color{255, 255, 255, 128});
    EXPECT_EQ(atlas.lookups, lookups) << "sprites are looked up once per attachment";
    // Vertex 0 remains the sprite's top-left corner, but the flip puts it on the right: 100 + 5
    // instead of 100 - 5.
    EXPECT_FLOAT_EQ(list.vertices[head].position.x, 105) << "flipped about the node";
    // Slot colour, skeleton tint and the colour given to Emit multiply: green comes from the tint
    // and alpha from the argument.
    EXPECT_EQ(list.vertices[head].color, (Color{255, 0, 255, 128}));

    // Unflipped, the box runs from the tail (-20 - 5) to the ear (10 + 5) and from the legs' feet
    // (20 - 5) up to the ear's top (20 + 40 + 20 + 5).
    renderer.GetSkeleton().flipX = false;
    // With the track cleared, "work" cannot turn the arm again, and the reset below removes the
    // -60 degrees from the earlier drawing. The box would differ with the arm turned.
    renderer.State().ClearTrack(0);
    renderer.GetSkeleton().SetBonesToSetupPose();
    // The box is in the skeleton's own space, so the node's (100, 50) is not part of it.
    Rect box = renderer.PoseBounds();
    EXPECT_FLOAT_EQ(box.x, -25);
    EXPECT_FLOAT_EQ(box.Right(), 17) << "the front arm at x 12 reaches 17";
    EXPECT_FLOAT_EQ(box.y, 15);
    EXPECT_FLOAT_EQ(box.Top(), 85);
}

TEST(SkeletonRenderer, AnimationKeysSetAttachmentsColoursAndEases) {
    Atlas atlas;
    SkeletonRenderer renderer(testing_rig::Cat(), atlas.Lookup());
    Skin fish("fish");
    fish.AddSkin(*renderer.GetSkeleton().Data().FindSkin("yu/fish_03"));
    // Without this skin the "goods" keys would have nothing to show.
    renderer.GetSkeleton().SetSkin(std::move(fish));
    renderer.State().SetAnimation(0, "work", true);
    // The tracks play side by side and key different parts: "work" the front arm and goods,
    // "blink" the head's colour.
    renderer.State().SetAnimation(1, "blink", true);
    DrawList list;
    // Draws on every step because that is what applies the pose. The steps add up, so the checks
    // fall at 0.05, 0.15, 0.45 and 0.55 seconds.
    auto at = [&](float dt) {
        renderer.Advance(dt);
        list.Clear();
        renderer.EmitAt(list, Affine{});
    };
    at(0.05f);
    Skeleton& sk = renderer.GetSkeleton();
    EXPECT_EQ(sk.GetSlot("goods")->attachment->sprite, "fish/fish_03");
    EXPECT_EQ(sk.GetSlot("head")->color.a, 128) << "halfway between opaque and clear";
    // 0.05 of the 0.2 seconds to the key gives 1 - 0.75 * 0.75 = 0.4375, about -26.25 degrees.
    EXPECT_NEAR(sk.GetBone("armFront")->rotation, -60 * (1 - 0.75f * 0.75f), 1e-3) << "out-quad at a quarter";
    at(0.1f);
    EXPECT_EQ(sk.GetSlot("head")->color.a, 0) << "a step key holds until the next key";
    at(0.3f);  // 0.45: the goods key at 0.4 empties the slot
    EXPECT_EQ(sk.GetSlot("goods")->attachment, nullptr);
    at(0.1f);  // 0.55: a new pass shows the goods again
    EXPECT_EQ(sk.GetSlot("goods")->attachment->sprite, "fish/fish_03");
    EXPECT_NEAR(sk.GetBone("tail")->rotation, 0, 1e-6) << "bones without keys keep their setup pose";

    // A draw order key moves the front arm behind the body from its time on.
    renderer.State().SetAnimation(0, "over", false);
    renderer.State().ClearTrack(1);
    at(0.1f);
    // 0.1 is still before the draw order key at 0.15, so the fifth quad is the body, as in the
    // setup order.
    EXPECT_EQ(Drawn(list, atlas)[4], "cat/body_plain");
    EXPECT_NEAR(sk.GetBone("head")->y, 40 - 4 * 0.1f / 0.15f, 1e-4) << "translation adds to the setup pose";
    // Now at 0.2 the key applies, and the front arm comes right after the back arm, one place
    // ahead of the body.
    at(0.1f);
    auto drawn = Drawn(list, atlas);
    ASSERT_GE(drawn.size(), 6u);
    EXPECT_EQ(drawn[4], "cat/arm");
    EXPECT_EQ(drawn[5], "cat/body_plain");
}

TEST(SkeletonRenderer, DrawsInAScenePlacedInCanvasPixelsAndCulledByItsLastPose) {
    Atlas atlas;
    Node root("root");
    Camera camera;
    camera.SetOutputSize({750, 1560});
    Node& near = root.AddChild("near");
    Node& far = root.AddChild("far");
    far.SetPosition(Vec2{1000, 0});
    // Both renderers share this data and keep their own pose.
    auto data = testing_rig::Cat();
    near.Add<SkeletonRenderer>(data, atlas.Lookup());
    far.Add<SkeletonRenderer>(data, atlas.Lookup());
    SceneRenderer scene;
    DrawList list;
    scene.Draw(root, camera, list);
    EXPECT_EQ(scene.LastStats().drawn, 2u) << "never drawn, so never culled";
    list.Clear();
    // The first drawing gave both rigs a pose, and with it bounds that can be tested against the
    // view.
    scene.Draw(root, camera, list);
    EXPECT_EQ(scene.LastStats().drawn, 1u);
    EXPECT_EQ(scene.LastStats().culled, 1u) << "the far one's last pose lies out of view";
    // The head's top-left corner at canvas pixels (-5, 69) on the node is (-0.05, 0.69) in the world.
    ASSERT_EQ(list.vertices.size(), 8u * 4);
    // The scene scales canvas pixels by 1/100 to world units. The corner's height is 20 + 40 + 4 +
    // 5 = 69 pixels, and the near node sits at the origin.
    Vec2 expected = camera.WorldToScreen({-0.05f, 0.69f});
    EXPECT_NEAR(list.vertices[5 * 4].position.x, expected.x, 1e-3);
    EXPECT_NEAR(list.vertices[5 * 4].position.y, expected.y, 1e-3);
}
