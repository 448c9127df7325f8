/*
 * Tests scenes described in XML, which a manager loads through the resource queue, builds into a
 * node tree under a world node, and unloads again. The fixture offers two sprites and one skeleton
 * through lookup functions and records the load callbacks in a journal. Nothing happens at the
 * call itself: a test requests a load or unload and then runs a frame to see the effect. The
 * mistake cases mostly skip the manager and build a tree directly from text.
 */
#include "engine/services/SceneManager.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "../anim/CatRig.h"
#include "ServiceTestKit.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/world/BoxCollider.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/world/TileLayer.h"

using namespace engine;

namespace {

// Row entries fill cells from x to the right and a dot leaves a cell empty. The first row starts
// at -1, so it sets -1, 0 and 2 and skips 1; a row without x starts at 0. That makes 4 tiles.
constexpr const char* kCoast = R"(<scene name="Coast">
  <node name="ground">
    <tiles order="-10">
      <row y="0" x="-1">Tiles/sand Tiles/sand . Tiles/water</row>
      <row y="1">Tiles/water</row>
    </tiles>
  </node>
  <node name="dock" pos="3 -2 0.5" rotation="90" scale="2" tag="dock" layer="4">
    <sprite sprite="Tiles/sand" order="3" color="#FF000080" flip-x="true"/>
    <collider size="2 1" offset="0 0.5"/>
    <node name="cat" active="false">
      <skeleton file="cat" animation="idle" time-scale="2"/>
    </node>
    <point name="route_1" pos="1 2"/>
  </node>
</scene>
)";

// The world is declared before the manager, so on destruction the manager goes first, while the
// node it was given still exists.
struct SceneManagerTest : service_kit::AssetFolder {
    Node world{"World"};
    // The transparent comparison lets a string_view be looked up without building a string. Map
    // entries do not move, so pointers handed out by the lookup stay valid as more are added.
    std::map<std::string, Sprite, std::less<>> sprites;
    SceneLookups lookups;
    std::unique_ptr<SceneManager> scenes;
    std::vector<std::string> journal;

    void SetUp() override {
        AssetFolder::SetUp();
        for (const char* name : {"Tiles/sand", "Tiles/water"}) sprites[name].name = name;
        lookups.sprite = [this](std::string_view name) -> const Sprite* {
            auto it = sprites.find(name);
            return it == sprites.end() ? nullptr : &it->second;
        };
        // Null stands for an unknown skeleton, as it does for an unknown sprite; the builder turns
        // a null sprite into an error with file and line.
        lookups.skeleton = [](std::string_view name) { return name == "cat" ? testing_rig::Cat() : nullptr; };
        scenes = std::make_unique<SceneManager>(*resources, world, lookups);
        Write("scenes/Coast.xml", kCoast);
    }
    // The callbacks capture the fixture and ignore the user value. Progress is written as a whole
    // percentage, so 1.0 becomes 100.
    SceneManager::LoadCallbacks Record() {
        return {[this](const std::string& s, const std::any&) { journal.push_back("loaded " + s); },
                [this](const std::string& s, const std::string& e, const std::any&) {
                    journal.push_back("failed " + s + " " + e);
                },
                [this](const std::string& s, float p, const std::any&) {
                    journal.push_back("progress " + s + " " + std::to_string(int(p * 100)));
                },
                [this](const std::string& s, const std::string& asset, int loaded, int total, const std::any&) {
                    journal.push_back(fmt::format("dependency {} {} {}/{}", s, asset, loaded, total));
                }};
    }
    // The order matters: resources deliver files first, so the manager can finish a scene in the
    // same frame. The other way round a load would need a second frame.
    void Frame() {
        resources->Update();
        scenes->Update();
    }
};

TEST_F(SceneManagerTest, LoadsASceneTreeLaterAndUnloadsIt) {
    scenes->LoadScene("scenes/Coast.xml", 0, Record());
    EXPECT_TRUE(scenes->SceneIsLoading("scenes/Coast.xml"));
    EXPECT_THROW(scenes->LoadScene("scenes/Coast.xml"), std::logic_error);
    EXPECT_TRUE(journal.empty());
    // This Update finds no file yet and leaves the scene loading. The reload test runs a single
    // frame without such an extra Update and sees no "progress 0" entry.
    scenes->Update();  // the file is still on its way
    Frame();
    // The scene draws from the atlas "Tiles" and the skeleton "cat", each named once, in order of first use.
    EXPECT_EQ(journal, (std::vector<std::string>{"progress scenes/Coast.xml 0", "dependency scenes/Coast.xml Tiles 1/2",
                                                 "dependency scenes/Coast.xml cat 2/2", "progress scenes/Coast.xml 100",
                                                 "loaded scenes/Coast.xml"}));
    // The root is named by the name attribute in the XML, while the manager knows the scene by its
    // asset path.
    Node* root = scenes->GetSceneRoot("scenes/Coast.xml");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Name(), "Coast");
    EXPECT_EQ(root->Parent(), &world);

    auto* tiles = root->Find("ground")->Get<TileLayer>();
    ASSERT_NE(tiles, nullptr);
    EXPECT_EQ(tiles->TileCount(), 4u);
    EXPECT_EQ(tiles->order, -10);
    // Gives a cell's sprite name, or "none" for an empty cell, so that a missing tile fails as a
    // readable comparison and not as a null access.
    auto tile = [&](int x, int y) {
        const Sprite* s = tiles->TileAt({x, y});
        return s ? s->name : std::string("none");
    };
    EXPECT_EQ(tile(-1, 0), "Tiles/sand");
    EXPECT_EQ(tile(0, 0), "Tiles/sand");
    EXPECT_EQ(tile(1, 0), "none");
    EXPECT_EQ(tile(2, 0), "Tiles/water");
    EXPECT_EQ(tile(0, 1), "Tiles/water");

    Node& dock = *root->Find("dock");
    EXPECT_EQ(dock.Position().x, 3);
    EXPECT_EQ(dock.Position().y, -2);
    EXPECT_EQ(dock.Position().z, 0.5f);
    EXPECT_EQ(dock.Rotation(), 90);
    EXPECT_EQ(dock.Scale().y, 2);
    EXPECT_EQ(dock.Tag(), "dock");
    EXPECT_EQ(dock.Layer(), 4);
    auto* sprite = dock.Get<SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->sprite.name, "Tiles/sand");
    EXPECT_EQ(sprite->order, 3);
    // The last two digits of #FF000080 are the alpha value.
    EXPECT_EQ(sprite->color.a, 0x80);
    EXPECT_TRUE(sprite->flipX);
    auto* collider = dock.Get<BoxCollider>();
    ASSERT_NE(collider, nullptr);
    EXPECT_EQ(collider->size.x, 2);
    EXPECT_EQ(collider->offset.y, 0.5f);
    Node& cat = *dock.Find("cat");
    EXPECT_FALSE(cat.ActiveSelf());
    auto* skeleton = cat.Get<SkeletonRenderer>();
    ASSERT_NE(skeleton, nullptr);
    EXPECT_EQ(skeleton->TimeScale(), 2);
    // The animation is already set on track 0 although the node itself is inactive.
    ASSERT_NE(skeleton->State().Current(0), nullptr);
    Node& point = *dock.Find("route_1");
    // A point element becomes an ordinary node that can be recognised by this tag.
    EXPECT_EQ(point.Tag(), "point");
    EXPECT_EQ(point.Position().y, 2);

    bool unloaded = false;
    scenes->UnloadScene("scenes/Coast.xml", {[&](const std::string&, const std::any&) { unloaded = true; }});
    // The unload is only queued so far. Until the next Update the scene counts as unloading, and a
    // second request is an error.
    EXPECT_THROW(scenes->UnloadScene("scenes/Coast.xml"), std::logic_error);
    EXPECT_TRUE(scenes->SceneIsUnloading("scenes/Coast.xml"));
    EXPECT_FALSE(unloaded);
    scenes->Update();
    EXPECT_TRUE(unloaded);
    EXPECT_FALSE(scenes->SceneIsLoaded("scenes/Coast.xml"));
    // The root has left the world as soon as the Update that finished the unload is done.
    EXPECT_EQ(world.ChildCount(), 0u);
}

TEST_F(SceneManagerTest, ASkeletonFindsASpriteAttachedFromAnotherAtlas) {
    // The cat's parts live in its own atlas; a sprite the game attaches (a good a vehicle carries)
    // names its own atlas and is drawn all the same.
    scenes->LoadScene("scenes/Coast.xml", 0, Record());
    Frame();
    Node* root = scenes->GetSceneRoot("scenes/Coast.xml");
    ASSERT_NE(root, nullptr);
    auto* skeleton = root->Find("dock")->Find("cat")->Get<SkeletonRenderer>();
    ASSERT_NE(skeleton, nullptr);
    DrawList list;
    skeleton->Emit(list, Affine{});
    // The skeleton was loaded, but no sprite lookup succeeds for its own parts, so they are left
    // out and the list stays empty.
    EXPECT_TRUE(list.vertices.empty()) << "the test's atlases hold none of the cat's own parts";
    ASSERT_TRUE(skeleton->GetSkeleton().AttachSprite("tail", "Tiles/sand"));
    skeleton->Emit(list, Affine{});
    // The same list is used for both calls. It was empty before, so its 4 vertices are the one
    // quad of the attached sprite.
    EXPECT_EQ(list.vertices.size(), 4u);
}

TEST_F(SceneManagerTest, ASceneCanBeLoadedAgainRightAfterItsUnload) {
    scenes->LoadScene("scenes/Coast.xml", 0, Record());
    Frame();
    // A Ref and not a plain pointer, because it turns empty once its node is destroyed, which is
    // checked below.
    Ref<Node> first = scenes->GetSceneRoot("scenes/Coast.xml");
    ASSERT_TRUE(first);
    journal.clear();
    scenes->UnloadScene("scenes/Coast.xml");
    // Asked for before any Update has finished the unload. A scene that is unloading may be
    // requested again, unlike one that is still loading.
    scenes->LoadScene("scenes/Coast.xml", 0, Record());
    Frame();
    EXPECT_EQ(journal,
              (std::vector<std::string>{"dependency scenes/Coast.xml Tiles 1/2", "dependency scenes/Coast.xml cat 2/2",
                                        "progress scenes/Coast.xml 100", "loaded scenes/Coast.xml"}));
    EXPECT_EQ(scenes->GetLoadedSceneAssetNames(), std::vector<std::string>{"scenes/Coast.xml"});
    // Destroyed nodes are freed only here, so the old root's Ref is checked after this call.
    Node::FlushDestroyed();
    EXPECT_FALSE(first);
    ASSERT_EQ(world.ChildCount(), 1u);
    EXPECT_EQ(&world.Child(0), scenes->GetSceneRoot("scenes/Coast.xml"));
}

TEST_F(SceneManagerTest, MistakesAreErrorsWithFileAndLine) {
    // The error is compared only as a prefix. In the last case the node is never closed and the
    // wording after the line number is left open, so just the place is checked.
    struct Case {
        const char* xml;
        const char* error;
    } cases[] = {
        {"<scene>\n  <node>\n    <sprit/>\n  </node>\n</scene>", "bad.xml:3: unknown element <sprit>"},
        {"<scene>\n  <node colour=\"red\"/>\n</scene>", "bad.xml:2: unknown attribute colour on <node>"},
        {"<scene>\n\n  <node pos=\"1 x\"/>\n</scene>", "bad.xml:3: pos=\"1 x\" is not a number list"},
        {"<scene>\n  <sprite sprite=\"Tiles/gone\"/>\n</scene>", "bad.xml:2: no sprite 'Tiles/gone'"},
        {"<scene>\n  <tiles>\n    <row>Tiles/sand Tiles/gone</row>\n  </tiles>\n</scene>",
         "bad.xml:3: no sprite 'Tiles/gone'"},
        {"<scene>\n  <skeleton file=\"cat\" animation=\"fly\"/>\n</scene>",
         "bad.xml:2: skeleton 'cat' has no animation 'fly'"},
        {"<scene>\n  <collider size=\"1\"/>\n</scene>", "bad.xml:2: size=\"1\" needs 2 to 2 numbers"},
        {"<scene>\n  <point pos=\"1 1\"/>\n</scene>", "bad.xml:2: <point> needs a name"},
        {"<level/>", "bad.xml:1: unknown element <level>: the root is a <scene> or a <prefab>"},
        {"<scene>\n  <node>\n</scene>", "bad.xml:3: "},
    };
    for (const Case& c : cases) {
        try {
            BuildSceneTree(c.xml, "bad.xml", lookups);
            ADD_FAILURE() << "no error for " << c.xml;
        } catch (const SceneError& e) {
            EXPECT_TRUE(std::string(e.what()).starts_with(c.error)) << e.what();
        }
    }

    // The same mistake through the manager: the error arrives by callback and now names the full
    // asset path.
    Write("scenes/Bad.xml", cases[0].xml);
    scenes->LoadScene("scenes/Bad.xml", 0, Record());
    scenes->LoadScene("scenes/Missing.xml", 0, Record());
    Frame();
    ASSERT_EQ(journal.size(), 2u);
    EXPECT_EQ(journal[0], "failed scenes/Bad.xml scenes/Bad.xml:3: unknown element <sprit>");
    EXPECT_TRUE(journal[1].starts_with("failed scenes/Missing.xml ")) << journal[1];
    // Failed scenes must leave both lists, or they would still count as loading or loaded.
    EXPECT_TRUE(scenes->GetLoadedSceneAssetNames().empty());
    EXPECT_TRUE(scenes->GetLoadingSceneAssetNames().empty());
}

TEST_F(SceneManagerTest, ALoadThatOutlivesTheManagerIsDropped) {
    scenes->LoadScene("scenes/Coast.xml", 0, Record());
    // The manager goes while its file request is still queued, so the request's callback now has
    // no manager to report to.
    scenes.reset();
    resources->Update();
    // The request still runs to its end and leaves the queue, but it reaches no callback of the
    // test, neither success nor failure, and builds no nodes.
    EXPECT_EQ(resources->Pending(), 0u);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(world.ChildCount(), 0u);
}

}  // namespace
