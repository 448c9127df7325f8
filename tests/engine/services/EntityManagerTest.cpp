/*
 * Runs EntityManager through whole frames and compares the hooks its entities receive with exact
 * journals. Test logics write a line per hook into the shared Journal(), and Take() hands those
 * lines over for comparison, while the fixture collects the manager's success and failure
 * callbacks in events. A show is only a request: the prefab text comes through Resources, and the
 * hooks run during a later Frame(). The tests follow instances from there into their group's pool,
 * back out under a new id, and to their recycling or the manager's shutdown.
 */
#include "engine/services/EntityManager.h"

#include <gtest/gtest.h>

#include "ServiceTestKit.h"
#include "engine/services/SceneFile.h"
#include "engine/ui/LayoutFile.h"
#include "engine/ui/NameIndex.h"
#include "engine/world/SpriteRenderer.h"

using namespace engine;
using service_kit::Journal;
using service_kit::Take;

namespace {

// User data in these tests is a std::string or nothing; nothing prints as "-", and any other type
// would make the cast throw.
std::string Text(const std::any& value) {
    return value.has_value() ? std::any_cast<std::string>(value) : std::string("-");
}

/// An entity that writes its hooks into the journal, prefixed by its class letter and id.
template <char Kind>
class Recorder : public EntityLogic {
public:
    // Reads the id at the time of the hook, so a logic that comes back from the pool reports under
    // its new id: the one that wrote "A1 init" can later write "A5 show".
    std::string Who() const { return std::string(1, Kind) + std::to_string(Id()); }
    void OnInit(const std::any& u) override { Journal().push_back(Who() + " init " + Text(u)); }
    void OnRecycle() override { Journal().push_back(Who() + " recycle"); }
    void OnShow(const std::any& u) override { Journal().push_back(Who() + " show " + Text(u)); }
    void OnHide(bool isShutdown, const std::any&) override {
        // The flag separates an ordinary hide from one caused by the destruction of the manager.
        Journal().push_back(Who() + (isShutdown ? " hide shutdown" : " hide"));
    }
    // Runs on the parent, with the child as argument: attaching 2 to 1 writes "A1 attached 2", and
    // the child's own journal gets no line.
    void OnAttached(EntityLogic& child, Node& parentNode, const std::any&) override {
        Journal().push_back(Who() + " attached " + std::to_string(child.Id()) + " at " + parentNode.Name());
    }
    void OnDetached(EntityLogic& child, const std::any&) override {
        Journal().push_back(Who() + " detached " + std::to_string(child.Id()));
    }
};

// Logics are created from a registered class name and get no manager from the test, so Spawner
// reaches it here. SetUp sets the pointer and TearDown clears it.
EntityManager* gManager = nullptr;

/// Shows a helper entity of its own (id + 100) from OnShow.
class Spawner : public Recorder<'S'> {
public:
    void OnShow(const std::any& u) override {
        // Writes its own line before asking for the helper, so the journal would show it if the
        // helper were shown inside the call.
        Recorder::OnShow(u);
        gManager->ShowEntity(Id() + 100, "EntityA", "prefabs/cat.xml", "Cats", 0, std::string("child"));
    }
};

/// Counts the frames it is updated in.
class Ticker : public Recorder<'T'> {
public:
    // The only logic here that overrides OnUpdate; the others keep the base hook, a difference
    // that the update test depends on.
    void OnUpdate(float, float) override { ++ticks; }
    int ticks = 0;
};

// Registration happens during static initialisation, and ShowEntity later finds the classes by
// these names. The && stops at the first refusal, which SetUp then reports through the flag.
const bool kEntityManagerTestRegistered =
    EntityClasses::Register<Recorder<'A'>>("EntityA") && EntityClasses::Register<Recorder<'B'>>("EntityB") &&
    EntityClasses::Register<Spawner>("EntitySpawner") && EntityClasses::Register<Ticker>("EntityTicker");

struct EntityManagerTest : service_kit::AssetFolder {
    Node world{"World"};
    std::map<std::string, Sprite, std::less<>> sprites;
    std::unique_ptr<EntityManager> entities;
    std::vector<std::string> events;

    void SetUp() override {
        AssetFolder::SetUp();
        ASSERT_TRUE(kEntityManagerTestRegistered);
        sprites["Cat/body"].name = "Cat/body";
        SceneLookups lookups;
        lookups.sprite = [this](std::string_view name) -> const Sprite* {
            // The map's transparent comparison allows a search by string_view without building a
            // string. Map nodes do not move, so the returned pointer stays valid while other
            // sprites are added.
            auto it = sprites.find(name);
            // A null result is how an unknown sprite is told to the prefab builder;
            // FailuresAreReportedWithTheirReason relies on it.
            return it == sprites.end() ? nullptr : &it->second;
        };
        Write("prefabs/cat.xml", R"(<prefab name="cat"><sprite sprite="Cat/body"/><node name="hand"/></prefab>)");
        Write("prefabs/boat.xml", R"(<prefab name="boat"><node name="deck" pos="0 1"/></prefab>)");
        // PrefabBuilder turns the text of an asset into nodes; the manager itself does not depend
        // on the format, as the last test shows with layouts.
        entities = std::make_unique<EntityManager>(*resources, world, EntityManager::PrefabBuilder(lookups));
        gManager = entities.get();
        entities->onShowSuccess = [this](EntityLogic& e, const std::any& u) {
            events.push_back("success " + std::to_string(e.Id()) + " " + Text(u));
        };
        entities->onShowFailure = [this](int id, const std::string& asset, const std::string& group,
                                         const std::string& error, const std::any&) {
            events.push_back("failure " + std::to_string(id) + " " + asset + " " + group + " " + error);
        };
        // The 10 is the expire time in seconds that the recycling test steps over.
        ASSERT_TRUE(entities->AddEntityGroup("Cats", 1, 100, 10, 0));
        ASSERT_TRUE(entities->AddEntityGroup("Boats"));
    }
    void TearDown() override {
        // The manager works on the resources of the base fixture, so it goes before the base tears
        // down.
        entities.reset();
        gManager = nullptr;
        AssetFolder::TearDown();
    }
    // Resources come first, so that prefab text which arrives in this frame can be shown by the
    // update in the same frame. Calling entities->Update alone lets time pass while loads stay
    // open.
    void Frame(float dt = 0.1f) {
        resources->Update();
        entities->Update(dt, dt);
    }
};

TEST_F(EntityManagerTest, ShowsAfterTheCallInRequestOrderAlsoFromThePool) {
    entities->ShowEntity(1, "EntityA", "prefabs/cat.xml", "Cats", 0, std::string("x"));
    entities->ShowEntity(2, "EntityA", "prefabs/boat.xml", "Boats", 0, std::string("y"));
    entities->ShowEntity(3, "EntityA", "prefabs/cat.xml", "Cats", 0, std::string("z"));
    EXPECT_TRUE(Journal().empty());
    EXPECT_TRUE(entities->IsLoadingEntity(1));
    // An id is taken as soon as its show is requested, not only once it is visible. Both refused
    // calls throw at once and leave no trace in the events checked below.
    EXPECT_THROW(entities->ShowEntity(1, "EntityA", "prefabs/cat.xml", "Cats"), std::invalid_argument);
    EXPECT_THROW(entities->ShowEntity(9, "NoSuchClass", "prefabs/cat.xml", "Cats"), std::invalid_argument);
    Frame();
    // Entities 1 and 3 share a prefab, yet 2 is shown between them: the order is that of the
    // requests, not of the assets.
    EXPECT_EQ(Take(),
              (std::vector<std::string>{"A1 init x", "A1 show x", "A2 init y", "A2 show y", "A3 init z", "A3 show z"}));
    EXPECT_EQ(events, (std::vector<std::string>{"success 1 x", "success 2 y", "success 3 z"}));
    EntityLogic* first = entities->GetEntity(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetNode().Name(), "cat(Clone)");
    EXPECT_EQ(first->GetNode().Parent()->Name(), "Entity Group - Cats");
    EXPECT_NE(first->GetNode().Get<SpriteRenderer>(), nullptr);

    // The id is gone as soon as HideEntity returns, but the OnHide hook waits for the next frame.
    entities->HideEntity(1);
    entities->HideEntity(3);
    EXPECT_FALSE(entities->HasEntity(1));
    EXPECT_TRUE(Journal().empty());
    Frame();
    EXPECT_EQ(Take(), (std::vector<std::string>{"A1 hide", "A3 hide"}));

    // Both instances come back from the pool, one show per request, after the calls.
    Node* firstNode = &first->GetNode();
    // Entity 2 still uses the only boat, so 4 needs a new instance and gets an init. Entities 5
    // and 6 take over the two parked cats and get only a show.
    entities->ShowEntity(4, "EntityA", "prefabs/boat.xml", "Boats", 0, std::string("p"));
    entities->ShowEntity(5, "EntityA", "prefabs/cat.xml", "Cats", 0, std::string("q"));
    entities->ShowEntity(6, "EntityA", "prefabs/cat.xml", "Cats", 0, std::string("r"));
    EXPECT_EQ(resources->Pending(), 0u);  // a second boat is built from the text read before
    EXPECT_TRUE(Journal().empty());
    Frame();
    EXPECT_EQ(Take(), (std::vector<std::string>{"A4 init p", "A4 show p", "A5 show q", "A6 show r"}));
    // The cat that was hidden first is handed out first. The pointers taken from entity 1 are
    // still valid because hiding parks the instance and does not destroy it.
    EXPECT_EQ(&entities->GetEntity(5)->GetNode(), firstNode);
    EXPECT_EQ(entities->GetEntityGroup("Cats")->EntityCount(), 2u);
    // The pool's count includes instances in use: boats 2 and 4 are both on show.
    EXPECT_EQ(entities->GetEntityGroup("Boats")->InstancePool().Count(), 2u);

    // A pooled instance waits behind an earlier show whose asset is still on its way.
    Write("prefabs/net.xml", R"(<prefab name="net"/>)");
    entities->HideEntity(6);
    // Completes the hide of 6, so that its cat is parked and ready for entity 8; Take() then drops
    // the line this wrote.
    entities->Update(0, 0);
    Take();
    entities->ShowEntity(7, "EntityA", "prefabs/net.xml", "Boats");
    entities->ShowEntity(8, "EntityA", "prefabs/cat.xml", "Cats");
    // No resources->Update() here, so net.xml cannot arrive. Entity 8 could be shown at once from
    // the pool, but it waits so that 7 keeps its place in front.
    entities->Update(0, 0);
    EXPECT_TRUE(Journal().empty());
    EXPECT_TRUE(entities->IsLoadingEntity(8));
    Frame();
    EXPECT_EQ(Take(), (std::vector<std::string>{"A7 init -", "A7 show -", "A8 show -"}));
}

TEST_F(EntityManagerTest, AnEntityShowsBeforeTheEntitiesItShowsItself) {
    entities->ShowEntity(1, "EntitySpawner", "prefabs/cat.xml", "Cats", 0, std::string("x"));
    entities->ShowEntity(2, "EntitySpawner", "prefabs/cat.xml", "Cats", 0, std::string("y"));
    // The helpers are requested while this frame is showing the spawners. They wait for the next
    // frame even though the text of cat.xml is already there, so both spawners come first.
    Frame();
    EXPECT_EQ(Take(), (std::vector<std::string>{"S1 init x", "S1 show x", "S2 init y", "S2 show y"}));
    EXPECT_TRUE(entities->IsLoadingEntity(101));
    Frame();
    EXPECT_EQ(Take(),
              (std::vector<std::string>{"A101 init child", "A101 show child", "A102 init child", "A102 show child"}));
    EXPECT_EQ(events,
              (std::vector<std::string>{"success 1 x", "success 2 y", "success 101 child", "success 102 child"}));
}

TEST_F(EntityManagerTest, TheShowCallChoosesTheLogicOfAPooledInstance) {
    entities->ShowEntity(1, "EntityA", "prefabs/cat.xml", "Cats");
    Frame();
    Node* node = &entities->GetEntity(1)->GetNode();
    entities->HideEntity(1);
    Frame();
    entities->ShowEntity(2, "EntityB", "prefabs/cat.xml", "Cats");
    Frame();
    // Replacing the logic of a parked instance gives the new one an init, while the old one gets
    // no recycle line.
    EXPECT_EQ(Take(), (std::vector<std::string>{"A1 init -", "A1 show -", "A1 hide", "B2 init -", "B2 show -"}));
    EXPECT_EQ(&entities->GetEntity(2)->GetNode(), node);
    std::vector<EntityLogic*> logics;
    node->GetInChildren(logics);
    EXPECT_EQ(logics.size(), 1u);  // the old logic is gone
}

// A class that keeps the base update hook is left out of the frames from its first one on; that
// belongs to the class, so the same pooled instance shown with a class that has one is updated.
TEST_F(EntityManagerTest, EveryFrameUpdatesTheShownEntitiesWhoseClassHasAnUpdate) {
    entities->ShowEntity(1, "EntityA", "prefabs/cat.xml", "Cats");
    entities->ShowEntity(2, "EntityTicker", "prefabs/boat.xml", "Boats");
    // The boat is shown and ticked in the first of these frames, so three frames make three ticks.
    for (int i = 0; i < 3; ++i) Frame();
    auto* boat = dynamic_cast<Ticker*>(entities->GetEntity(2));
    ASSERT_TRUE(boat);
    EXPECT_EQ(boat->ticks, 3) << "updated from the frame it showed in";
    Node* cat = &entities->GetEntity(1)->GetNode();
    entities->HideEntity(1);
    Frame();
    entities->ShowEntity(3, "EntityTicker", "prefabs/cat.xml", "Cats");
    Frame();
    Frame();
    auto* again = dynamic_cast<Ticker*>(entities->GetEntity(3));
    ASSERT_TRUE(again);
    EXPECT_EQ(&again->GetNode(), cat);
    // Shown in the second of the last three frames, it ticks in that one and in the third. The
    // boat ticks in all three and goes from 3 to 6.
    EXPECT_EQ(again->ticks, 2);
    EXPECT_EQ(boat->ticks, 6);
}

TEST_F(EntityManagerTest, HidingWhileLoadingCancelsTheShow) {
    entities->ShowEntity(1, "EntityA", "prefabs/cat.xml", "Cats");
    // A hide is accepted for an id that is still loading; the second one returns false because the
    // id is no longer known.
    EXPECT_TRUE(entities->HideEntity(1));
    EXPECT_FALSE(entities->IsLoadingEntity(1));
    EXPECT_FALSE(entities->HideEntity(1));
    Frame();
    EXPECT_TRUE(Journal().empty());
    // A cancelled show ends without a success and without a failure callback, so a caller must not
    // wait for one.
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(entities->HasEntity(1));
    entities->ShowEntity(1, "EntityA", "prefabs/cat.xml", "Cats");  // the id is free again
    Frame();
    EXPECT_TRUE(entities->HasEntity(1));
}

TEST_F(EntityManagerTest, ChildrenHangUnderTheirParentAndHideFirst) {
    entities->ShowEntity(1, "EntityA", "prefabs/boat.xml", "Boats");
    entities->ShowEntity(2, "EntityB", "prefabs/cat.xml", "Cats");
    Frame();
    Take();
    // Without a node of the given name the attach is refused as a whole and the entity stays where
    // it was, with no hook called.
    EXPECT_FALSE(entities->AttachEntity(2, 1, "nowhere"));
    ASSERT_TRUE(entities->AttachEntity(2, 1, "deck"));
    EXPECT_FALSE(entities->AttachEntity(1, 2));  // no cycles
    EntityLogic& cat = *entities->GetEntity(2);
    EXPECT_EQ(cat.GetNode().Parent()->Name(), "deck");
    EXPECT_EQ(cat.ParentEntity(), entities->GetEntity(1));
    EXPECT_EQ(Take(), std::vector<std::string>{"A1 attached 2 at deck"});

    // Only the parent is hidden by hand. The child is detached and hidden with it, and its line
    // comes before the parent's own hide.
    entities->HideEntity(1);
    Frame();
    EXPECT_EQ(Take(), (std::vector<std::string>{"A1 detached 2", "B2 hide", "A1 hide"}));
    EXPECT_FALSE(entities->HasEntity(2));
    EXPECT_EQ(cat.GetNode().Parent(), nullptr);  // parked in its pool, off the tree
}

TEST_F(EntityManagerTest, HidingEndsConnectionsAndThePoolRecyclesExpiredInstances) {
    entities->ShowEntity(1, "EntityA", "prefabs/cat.xml", "Cats");
    Frame();
    // What is added here lasts for one showing: it is released after the OnHide hook has run, not
    // when the instance is recycled.
    entities->GetEntity(1)->ShowConnections().Add([] { Journal().push_back("released"); });
    entities->HideEntity(1);
    Frame();
    EXPECT_EQ(Take(), (std::vector<std::string>{"A1 init -", "A1 show -", "A1 hide", "released"}));
    // After 5 idle seconds the instance is kept; the next step brings the total to 11, which
    // passes the limit of 10, and it is recycled.
    Frame(5);
    EXPECT_TRUE(Journal().empty());
    EXPECT_EQ(entities->GetEntityGroup("Cats")->InstancePool().Count(), 1u);
    Frame(6);  // idle for more than the group's expire time of 10 s
    EXPECT_EQ(Take(), std::vector<std::string>{"A1 recycle"});
    EXPECT_EQ(entities->GetEntityGroup("Cats")->InstancePool().Count(), 0u);
}

TEST_F(EntityManagerTest, FailuresAreReportedWithTheirReason) {
    Write("prefabs/bad.xml", "<prefab name=\"bad\">\n  <sprite sprite=\"Cat/none\"/>\n</prefab>");
    entities->ShowEntity(1, "EntityA", "prefabs/bad.xml", "Cats");
    entities->ShowEntity(2, "EntityA", "prefabs/missing.xml", "Boats");
    Frame();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0], "failure 1 prefabs/bad.xml Cats prefabs/bad.xml:2: no sprite 'Cat/none'");
    EXPECT_TRUE(events[1].starts_with("failure 2 prefabs/missing.xml Boats ")) << events[1];
    EXPECT_TRUE(entities->GetAllLoadedEntities().empty());
}

TEST_F(EntityManagerTest, ALoadThatOutlivesTheManagerIsDropped) {
    entities->ShowEntity(1, "EntityA", "prefabs/cat.xml", "Cats");
    Frame();
    // This load is still open when the manager is destroyed, while entity 1 is on show and has to
    // be wound down.
    entities->ShowEntity(2, "EntityA", "prefabs/boat.xml", "Boats");
    Take();
    entities.reset();
    // Shutdown hides and recycles at once, without another frame. Entity 2 had no instance yet, so
    // it gets no hooks.
    EXPECT_EQ(Take(), (std::vector<std::string>{"A1 hide shutdown", "A1 recycle"}));
    // The request still completes in Resources, but it must not reach the destroyed manager;
    // neither hooks nor events follow from it.
    resources->Update();
    EXPECT_EQ(resources->Pending(), 0u);
    EXPECT_TRUE(Journal().empty());
    EXPECT_EQ(events, std::vector<std::string>{"success 1 -"});
}

TEST_F(EntityManagerTest, ListCellsAreBuiltFromLayoutsByTheSameRules) {
    ui::LayoutLibrary layouts;
    // Declared before the manager that uses it, as the layouts are, and so destroyed after it.
    Node uiRoot{"UI"};
    EntityManager cells(*resources, uiRoot,
                        [&](const std::string& asset, std::string_view text) { return layouts.Build(text, asset); });
    ASSERT_TRUE(cells.AddEntityGroup("Rewards"));
    Write("layouts/RewardCell.xml", R"(<cell name="RewardCell"><text name="amount" value="3"/></cell>)");
    cells.ShowEntity(1, "EntityA", "layouts/RewardCell.xml", "Rewards");
    EXPECT_TRUE(Journal().empty());
    resources->Update();
    cells.Update(0, 0);
    EXPECT_EQ(Take(), (std::vector<std::string>{"A1 init -", "A1 show -"}));
    EntityLogic* cell = cells.GetEntity(1);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->GetNode().Name(), "RewardCell(Clone)");
    EXPECT_NE(cell->GetNode().Get<ui::NameIndex>()->Find("amount"), nullptr);
}

}  // namespace
