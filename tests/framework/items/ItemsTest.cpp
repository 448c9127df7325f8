// The list-item module through its service: request order, cancelled loads, the show records,
// reuse of instances and logic, table groups and an owner's loader.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <any>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "app/DataModules.h"
#include "config/ItemTables.h"
#include "engine/services/Events.h"
#include "engine/services/ObjectPool.h"
#include "engine/services/ReferencePool.h"
#include "framework/AssetUtility.h"
#include "framework/DataComponent.h"
#include "framework/DataServices.h"
#include "framework/items/ItemComponent.h"
#include "framework/loaders/ItemLoader.h"

namespace {

using namespace Varnok;

// Shared by all CardCell objects, because the component creates them itself and the tests have no
// other hold on them. The fixture's constructor clears it, so each ItemsTest starts with an empty
// list.
std::vector<std::string> calls;  // hooks of the test cells, in order

// Never fired here. Only its number of subscribers is read, to see whether a cell's subscriptions
// end together with its show.
struct ProbeEventArgs : engine::Event<ProbeEventArgs> {};

// Writes its hooks to the shared journal. The base hook runs first in OnInit and OnShow, so an
// entry appears only once the base part has gone through.
class CardCell : public ItemLogicEx {
public:
    void OnInit(const std::any& userData) override {
        ItemLogicEx::OnInit(userData);
        calls.push_back("init " + Arg(userData));
    }
    void OnShow(const std::any& userData) override {
        ItemLogicEx::OnShow(userData);
        calls.push_back("show " + Arg(userData));
        // Made anew on each show, so the count of this event is 1 while one card is shown and must
        // be back at 0 after its hide.
        Subscribe(ProbeEventArgs::EventId(),
                  engine::EventHandler::From([](engine::EventSender, engine::EventArgs&) {}));
    }
    void OnRecycle() override { calls.push_back("recycle"); }
    // The pointer form of any_cast gives null instead of throwing, so an empty any, or one holding
    // another type, becomes "-". A string literal would be held as a const char* and also give
    // "-", which is why the tests wrap their user data in std::string.
    static std::string Arg(const std::any& a) {
        const auto* s = std::any_cast<std::string>(&a);
        return s ? *s : "-";
    }
};
class OtherCell : public ItemLogic {};
// Shows name their logic by a string, so both types are registered under their names while the
// program initializes, before any test runs.
const bool kItemsTestRegistered = RegisterItemLogic<CardCell>() && RegisterItemLogic<OtherCell>();

/// Loads that arrive when the test says, optionally with progress first.
class ScriptedLoader : public IItemResourceManager {
public:
    // Holds its own copies, since the callbacks are run long after LoadAsset has returned.
    struct Request {
        std::string name;
        LoadAssetCallbacks callbacks;
        std::any user;
    };
    void LoadAsset(const std::string& name, int priority, const LoadAssetCallbacks& callbacks,
                   std::any userData) override {
        // Grows in step with requests, so the same index reads both.
        priorities.push_back(priority);
        requests.push_back({name, callbacks, std::move(userData)});
    }
    /// Delivers request `i`, reporting progress and a dependency before the asset.
    void Arrive(std::size_t i, bool withProgress = false) {
        // Requests are never removed, so an index keeps meaning the same load: 0 is the first one
        // asked for, even after it was delivered. The at() call throws for a load that was never
        // requested, which fails the test instead of reading past the end.
        Request& r = requests.at(i);
        if (withProgress) {
            r.callbacks.update(r.name, 0.5f, r.user);
            // For "a" this reports "a.atlas" as dependency 1 of 2. All callbacks get the same user
            // value that came with the request.
            r.callbacks.dependency(r.name, r.name + ".atlas", 1, 2, r.user);
        }
        r.callbacks.success(r.name, ItemAsset{r.name, "layout"}, 0.25f, r.user);
    }
    void Fail(std::size_t i) {
        // The status and the text are fixed, so a test can compare the whole failure message the
        // component builds from them.
        requests.at(i).callbacks.failure(requests[i].name, "NotExist", "gone", requests[i].user);
    }
    std::vector<Request> requests;
    std::vector<int> priorities;
};

// Each test gets its own world, pools and event service, so counts of subscriptions and built
// nodes start from zero. A test must call Build before it touches items, which is null until then.
class ItemsTest : public ::testing::Test {
protected:
    ItemsTest() { calls.clear(); }
    ~ItemsTest() override {
        // The component was built on the event service, so it has to be gone before that service
        // is shut down.
        items.reset();
        events.Shutdown();
    }

    // Kept out of the constructor so that a test can pass its own settings. The "Cells" group is
    // added only when the caller names no group.
    void Build(ItemComponentSettings settings = {}) {
        if (settings.itemGroups.empty()) settings.itemGroups.push_back({"Cells", 60, 16, 60, 0});
        items = std::make_unique<ItemComponent>(
            world, loader, pools, events,
            [this](const std::string& name, std::string_view) {
                // Runs only when a new instance is made, so built tells a fresh node from one
                // taken out of the pool.
                ++built;
                auto node = std::make_unique<engine::Node>(name);
                node->AddChild("label");
                return node;
            },
            settings);
        // Recorded when the event is dispatched, so shown gives the order in which listeners hear
        // of the items, not the order in which loads arrive.
        events.Subscribe(ShowItemSuccessEventArgs::EventId(),
                         engine::EventHandler::From([this](engine::EventSender, engine::EventArgs& e) {
                             auto& s = static_cast<ShowItemSuccessEventArgs&>(e);
                             shown.push_back(s.SerialId);
                             shownArgs.push_back(CardCell::Arg(s.UserData));
                         }));
        events.Subscribe(ShowItemFailureEventArgs::EventId(),
                         engine::EventHandler::From([this](engine::EventSender, engine::EventArgs& e) {
                             failures.push_back(static_cast<ShowItemFailureEventArgs&>(e).ErrorMessage);
                         }));
    }
    // One turn of the game loop. The component goes before the event service so that events raised
    // by its update are delivered in the same frame.
    void Frame() {
        items->Update(0.1f, 0.1f);
        events.Update();
        engine::Node::FlushDestroyed();
    }
    // Dereferences the result of Find, so it needs a built component that has the "Cells" group.
    engine::Node& GroupNode() { return *items->InstanceRoot().Find("Item Group - Cells"); }

    // The world, loader, pools and events are declared ahead of items because the component is
    // constructed on them.
    engine::Node world{"world"};
    ScriptedLoader loader;
    engine::ObjectPoolManager pools;
    engine::EventService events;
    std::unique_ptr<ItemComponent> items;
    int built = 0;
    std::vector<int> shown;
    std::vector<std::string> shownArgs, failures;
};

const std::string kCard = engine::TypeName<CardCell>();

// A show served from the pool must not overtake an earlier one that is still loading: listeners
// hear 1, 2, 3 although the instance for 3 was free from the start.
TEST_F(ItemsTest, ShowsCompleteInRequestOrderAlsoFromThePool) {
    Build();
    items->ShowItem(1, kCard, "a", "Cells");
    loader.Arrive(0);
    Frame();
    // Kept only to compare addresses later. The node outlives the hide because it goes back to the
    // pool.
    engine::Node* first = items->GetItem(1)->InstanceHandle();
    items->HideItem(1);
    Frame();  // the instance of "a" is back in the pool

    items->ShowItem(2, kCard, "b", "Cells");
    items->ShowItem(3, kCard, "a", "Cells");  // a free instance, yet it waits for 2
    // Request 0 was "a" for item 1 and request 1 is "b" for item 2. Item 3 asked for nothing, so a
    // third request would mean the pool was bypassed.
    ASSERT_EQ(loader.requests.size(), 2u);
    Frame();
    EXPECT_FALSE(items->HasItem(3));
    EXPECT_TRUE(items->IsLoadingItem(3));
    // Index 1 is the load of "b". Its arrival lets item 2 through, and item 3 behind it in the
    // same frame.
    loader.Arrive(1);
    Frame();
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(items->GetItem(3)->InstanceHandle(), first);
    EXPECT_EQ(built, 2);
    // Item 3 kept item 1's logic, so only items 1 and 2 ran their init.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "init -"), 2);
}

// Hiding an item that is still loading frees its id at once, and the abandoned load must have no
// effect when it arrives later.
TEST_F(ItemsTest, HideDuringLoadCancelsAndFreesTheId) {
    Build();
    // The reference pool is reached through static calls and is shared by the whole program, so
    // the test compares with a starting count instead of assuming zero.
    std::size_t records = engine::ReferencePool::Info<ShowItemInfo>().inUse;
    items->ShowItem(5, kCard, "a", "Cells");
    // Caught by hand because the message is checked too: an id that is loading and an id that is
    // shown are refused with different texts.
    try {
        items->ShowItem(5, kCard, "a", "Cells");
        ADD_FAILURE();
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Item '5' is already being loaded.");
    }
    items->HideItem(5);
    EXPECT_FALSE(items->IsLoadingItem(5));
    // The same id is a new load with request index 1. Its user data "again" proves later that this
    // show, and not the cancelled one, was completed.
    items->ShowItem(5, kCard, "a", "Cells", 0, std::string("again"));
    loader.Arrive(0);  // the cancelled load: released at once, never shown
    Frame();
    EXPECT_TRUE(shown.empty());
    // The late asset of the cancelled load must not even be turned into a node.
    EXPECT_EQ(built, 0);
    loader.Arrive(1);
    Frame();
    EXPECT_EQ(shown, (std::vector<int>{5}));
    EXPECT_EQ(shownArgs, (std::vector<std::string>{"again"}));
    try {
        items->ShowItem(5, kCard, "a", "Cells");
        ADD_FAILURE();
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Item id '5' is already exist.");
    }
    EXPECT_THROW(items->ShowItem(6, kCard, "a", "Nowhere"), std::invalid_argument);
    // Covers every path taken above: the refused duplicates, the cancelled load, the completed
    // show and the unknown group must all have given their record back.
    EXPECT_EQ(engine::ReferencePool::Info<ShowItemInfo>().inUse, records);
}

// Progress events and the final show draw on the same user data. Reporting progress must neither
// use up the record nor keep one back.
TEST_F(ItemsTest, ProgressEventsLeaveTheShowRecordToTheShow) {
    // The group list is empty, so Build still adds "Cells".
    Build({true, true, {}});
    std::vector<std::string> progress;
    events.Subscribe(ShowItemUpdateEventArgs::EventId(),
                     engine::EventHandler::From([&](engine::EventSender, engine::EventArgs& e) {
                         auto& u = static_cast<ShowItemUpdateEventArgs&>(e);
                         progress.push_back(u.ItemLogicType + " " + CardCell::Arg(u.UserData));
                     }));
    events.Subscribe(ShowItemDependencyAssetEventArgs::EventId(),
                     engine::EventHandler::From([&](engine::EventSender, engine::EventArgs& e) {
                         auto& d = static_cast<ShowItemDependencyAssetEventArgs&>(e);
                         progress.push_back(d.DependencyAssetName + " " + CardCell::Arg(d.UserData));
                     }));
    std::size_t before = engine::ReferencePool::Info<ShowItemInfo>().inUse;
    items->ShowItem(7, kCard, "a", "Cells", 0, std::string("seven"));
    // Update, dependency and success callbacks all run here, before Frame dispatches a single
    // event. The progress events are thus read after the load was delivered and must still yield
    // "seven".
    loader.Arrive(0, true);
    Frame();
    ASSERT_TRUE(items->HasItem(7));
    EXPECT_NE(dynamic_cast<CardCell*>(items->GetItem(7)->Logic()), nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"init seven", "show seven"}));
    EXPECT_EQ(progress, (std::vector<std::string>{kCard + " seven", "a.atlas seven"}));
    EXPECT_EQ(shownArgs, (std::vector<std::string>{"seven"}));
    EXPECT_EQ(engine::ReferencePool::Info<ShowItemInfo>().inUse, before);
}

// Sends a single node of asset "a" through four shows: CardCell, CardCell again, OtherCell, and no
// logic at all.
TEST_F(ItemsTest, ReusedInstancesKeepOrReplaceTheirLogicAndReturnHome) {
    Build();
    items->ShowItem(1, kCard, "a", "Cells");
    loader.Arrive(0);
    Frame();
    Item* item = items->GetItem(1);
    // The reference stays good for the whole test because the node is pooled between shows and
    // never rebuilt, as the final check of built confirms.
    engine::Node& node = *item->InstanceHandle();
    ItemLogic* logic = item->Logic();
    ASSERT_TRUE(logic && logic->Visible());
    EXPECT_EQ(events.Count(ProbeEventArgs::EventId()), 1u);

    // Disturbs all that a recycle has to restore: the parent, the position, the scale, and a
    // rotation of 30 inherited from the list.
    engine::Node& list = world.AddChild("list");
    list.SetRotation(30);
    node.SetParent(list, false);
    node.SetPosition(engine::Vec3{40, 50, 0});
    node.SetScale(2.0f);
    items->HideItem(1);
    EXPECT_EQ(events.Count(ProbeEventArgs::EventId()), 0u);  // the cell's subscriptions end on hide
    EXPECT_FALSE(logic->Available());
    // A logic whose item is hidden must not be able to switch the pooled node back on.
    logic->SetVisible(true);
    EXPECT_FALSE(node.ActiveSelf());
    // Subscriptions and availability end inside HideItem, while the return to the group node and
    // the reset pose are checked only after a frame.
    Frame();
    EXPECT_EQ(node.Parent(), &GroupNode());
    EXPECT_EQ(node.Position().x, 0);
    EXPECT_EQ(node.Scale().x, 1);
    EXPECT_FLOAT_EQ(node.WorldRotation(), 0);
    EXPECT_EQ(calls.back(), "recycle");

    // No Arrive is needed from here on: the pool holds a free "a", so a frame is enough to
    // complete each show.
    items->ShowItem(2, kCard, "a", "Cells");
    Frame();
    EXPECT_EQ(items->GetItem(2)->Logic(), logic);
    items->HideItem(2);
    Frame();
    items->ShowItem(3, engine::TypeName<OtherCell>(), "a", "Cells");
    Frame();
    EXPECT_NE(dynamic_cast<OtherCell*>(items->GetItem(3)->Logic()), nullptr);
    // A different logic type replaces the old one. Were the CardCell left on the node, two logics
    // would share one instance.
    EXPECT_EQ(node.Get<CardCell>(), nullptr);
    items->HideItem(3);
    Frame();
    // An empty type name asks for a bare layout, so the logic of the previous show has to be
    // removed without a successor.
    items->ShowItem(4, "", "a", "Cells");
    Frame();
    EXPECT_EQ(items->GetItem(4)->Logic(), nullptr);
    EXPECT_EQ(node.Get<OtherCell>(), nullptr);
    EXPECT_EQ(built, 1);
    // CardCell was shown twice but initialized once, since item 2 took over the logic of item 1.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "init -"), 1);
}

// Neither a failed load nor a missing row throws at the code that asked for the show.
TEST_F(ItemsTest, FailedLoadsAndMissingRowsReachNoCaller) {
    Build();
    items->ShowItem(1, kCard, "a", "Cells");
    loader.Fail(0);
    Frame();
    EXPECT_EQ(
        failures,
        (std::vector<std::string>{"Load Item failure, asset name 'a', status 'NotExist', error message 'gone'."}));
    EXPECT_FALSE(items->IsLoadingItem(1));
    items->Show(2, 4242, kCard, {});  // no row lookup: logged, nothing requested
    EXPECT_EQ(loader.requests.size(), 1u);
}

// Uses the real baked tables, so the numbers expected below change with the item group table.
TEST(ItemTablesTest, GroupsComeFromTheItemGroupTable) {
    test::DataServices services{test::BakedData()};
    test::AddGameConfig(services.config);
    // Asserted, not just expected, because everything after it reads the loaded item data.
    ASSERT_TRUE(services.data->Start(DataModuleOrder()));
    ASSERT_TRUE(services.PreloadAndLoad());
    const auto& data = GameEntry::Data()->Get<DataItem>();
    engine::Node world;
    ScriptedLoader loader;
    engine::ObjectPoolManager pools;
    ItemComponent items(world, loader, pools, services.events,
                        [](const std::string&, std::string_view) { return std::make_unique<engine::Node>(); },
                        {false, false, ItemGroupSettings(data)});
    ASSERT_EQ(items.ItemGroupCount(), 2);
    IItemGroup* cells = items.GetItemGroup("Cells");
    ASSERT_TRUE(cells);
    EXPECT_EQ(cells->InstanceCapacity(), 32);
    EXPECT_FLOAT_EQ(cells->InstanceAutoReleaseInterval(), 30);
    EXPECT_FLOAT_EQ(cells->InstanceExpireTime(), 60);
    ASSERT_TRUE(items.GetItemGroup("GuideCells"));
    EXPECT_EQ(items.GetItemGroup("GuideCells")->InstanceCapacity(), 4);
    EXPECT_TRUE(items.InstanceRoot().Find("Item Group - GuideCells"));
    EXPECT_TRUE(pools.HasObjectPool("Item Instance Pool (Cells)"));

    // Show by type id needs this lookup to find the asset and group; without it, nothing would be
    // requested.
    items.SetRowLookup(ItemRowLookup(data));
    items.Show(1, static_cast<int>(EnumItem::UIItemGuideMachine), "", {});
    ASSERT_EQ(loader.requests.size(), 1u);
    // The table's asset path is loaded under its baked name.
    EXPECT_EQ(loader.requests[0].name, "layouts/UIItemGuideMachine.xml");
    // Derives the name again from row 1015, so the literal above and the table cannot drift apart
    // unnoticed.
    EXPECT_EQ(loader.requests[0].name, AssetUtility::ResourceName(data.GetItemData(1015)->AssetPath()));
    EXPECT_EQ(loader.priorities[0], ItemComponent::LoaderPriority);
    EXPECT_EQ(items.GetAllLoadingItemIds(), (std::vector<int>{1}));
    // Shut down while item 1 is still loading, and ahead of the event service it uses.
    items.Shutdown();
    services.events.Shutdown();
}

// Runs the owner's loader against the real component, where the loader learns of a show only
// through the event service.
TEST_F(ItemsTest, AnOwnersLoaderShowsAndHidesThroughTheService) {
    Build();
    // Knows one type id. Both shows below resolve to "fish", and as no instance is free yet they
    // become requests 0 and 1.
    items->SetRowLookup([](std::int32_t id) -> std::optional<ItemRow> {
        if (id == static_cast<int>(EnumItem::UIFishCardItem)) return ItemRow{"fish", "Cells"};
        return std::nullopt;
    });
    auto owner = ItemLoader::Create("UIFishForm", *items, events);
    std::vector<Item*> delivered;
    int first = owner->ShowItem<CardCell>(static_cast<int>(EnumItem::UIFishCardItem),
                                          [&](Item& item) { delivered.push_back(&item); });
    int second = owner->ShowItem<CardCell>(static_cast<int>(EnumItem::UIFishCardItem));
    EXPECT_EQ(second, first + 1);
    EXPECT_FALSE(owner->HasItem(first));
    loader.Arrive(0);
    EXPECT_FALSE(owner->HasItem(first));  // shown, but the event is not yet delivered
    // Only the events are pumped, not a whole frame, to show that delivery alone makes the loader
    // record the item and run the callback.
    events.Update();
    ASSERT_TRUE(owner->HasItem(first));
    EXPECT_EQ(delivered, (std::vector<Item*>{owner->GetItem(first)}));
    EXPECT_NE(dynamic_cast<CardCell*>(owner->GetItem(first)->Logic()), nullptr);
    owner->HideAllItem();  // hides the shown one and cancels the one still loading
    EXPECT_FALSE(items->HasItem(first));
    EXPECT_FALSE(items->IsLoadingItem(second));
    // The cancelled load arrives after all: no item may appear and the callback count stays at 1.
    loader.Arrive(1);
    Frame();
    EXPECT_EQ(items->ItemCount(), 0);
    EXPECT_EQ(delivered.size(), 1u);
}

}  // namespace

namespace {

TEST(ItemResourcesTest, CellsLoadAsLayoutTextThroughTheResourceService) {
    // The process id keeps test runs at the same time out of each other's folder.
    auto folder = varnok::test::BinaryDir() / ("item-resources-test-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder / "cells");
    { std::ofstream(folder / "cells" / "card.xml") << "<cell name=\"card\"/>"; }
    engine::Resources resources(engine::ResourceMode::Editor, folder);
    ResourceItemLoader loader(resources);
    engine::Node world;
    engine::ObjectPoolManager pools;
    engine::EventService events;
    std::vector<std::string> texts, failures;
    {
        // Lives in an inner block so that the component is destroyed before the event service is
        // shut down.
        ItemComponent items(world, loader, pools, events,
                            [&](const std::string& name, std::string_view text) {
                                texts.push_back(name + ": " + std::string(text));
                                return std::make_unique<engine::Node>(name);
                            },
                            {false, false, {{"Cells", 60, 16, 60, 0}}});
        events.Subscribe(ShowItemFailureEventArgs::EventId(),
                         engine::EventHandler::From([&](engine::EventSender, engine::EventArgs& e) {
                             failures.push_back(static_cast<ShowItemFailureEventArgs&>(e).ErrorMessage);
                         }));
        items.ShowItem(1, "", "cells/card.xml", "Cells");
        // This file was never written, so one load succeeds and the other fails within the same
        // update.
        items.ShowItem(2, "", "cells/none.xml", "Cells");
        // The resource service has to run first: it completes both loads and thereby queues the
        // failure event that the next line delivers.
        resources.Update();
        events.Update();
        EXPECT_TRUE(items.HasItem(1));
        EXPECT_EQ(items.GetItem(1)->InstanceHandle()->Parent(), items.InstanceRoot().Find("Item Group - Cells"));
        EXPECT_EQ(texts, (std::vector<std::string>{"cells/card.xml: <cell name=\"card\"/>"}));
        ASSERT_EQ(failures.size(), 1u);
        // Compares only the beginning, because the text that follows comes from the resource
        // service.
        EXPECT_NE(failures[0].find("Load Item failure, asset name 'cells/none.xml', status 'AssetError'"),
                  std::string::npos);
    }
    events.Shutdown();
    std::filesystem::remove_all(folder);
}

}  // namespace
