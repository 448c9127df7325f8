// The list-item module core on its own: its misuse messages and its update pass.

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/ObjectPool.h"
#include "framework/items/ItemManager.h"

namespace {

using namespace Varnok;

/// An item that runs a test action in its update.
class PlainItem : public IItem {
public:
    explicit PlainItem(engine::Node& node) : node_(&node) {}
    int Id() const override { return id_; }
    const std::string& ItemAssetName() const override { return asset_; }
    engine::Node* InstanceHandle() const override { return node_; }
    IItemGroup* GetItemGroup() const override { return group_; }
    // Keeps what the manager hands over, since the manager asks the item for its id, asset and
    // group later. The group is borrowed, not owned.
    void OnInit(int id, const std::string& asset, IItemGroup& group, bool, const std::any&) override {
        id_ = id;
        asset_ = asset;
        group_ = &group;
    }
    void OnRecycle() override {}
    void OnShow(const std::any&) override {}
    void OnHide(bool, const std::any&) override {}
    // Counts before it runs the action, so the update is on record even when the action hides this
    // very item. The check matters because calling an empty std::function throws.
    void OnUpdate(float, float) override {
        ++updates;
        if (onUpdate) onUpdate();
    }
    int updates = 0;
    std::function<void()> onUpdate;

private:
    engine::Node* node_;
    int id_ = 0;
    std::string asset_;
    IItemGroup* group_ = nullptr;
};

// Plays both helper roles, so one object can be given to the manager and to its groups. It owns
// all nodes and items it makes, and a release is merely counted, so raw pointers held by a test
// stay valid as long as the helper lives.
class PlainHelper : public IItemHelper, public IItemGroupHelper {
public:
    engine::Node* InstantiateItem(const std::any&) override { return &root.AddChild(); }
    IItem* CreateItem(engine::Node& instance, IItemGroup&, const std::any&) override {
        made.push_back(std::make_unique<PlainItem>(instance));
        return made.back().get();
    }
    void ReleaseItem(const std::any&, engine::Node*) override { ++released; }
    engine::Node root;
    // Items sit behind unique pointers, so growth of the vector does not move them and the raw
    // pointers given out stay good.
    std::vector<std::unique_ptr<PlainItem>> made;
    int released = 0;
};

/// Every load arrives when the test delivers it.
class InstantLoads : public IItemResourceManager {
public:
    void LoadAsset(const std::string& name, int, const LoadAssetCallbacks& callbacks, std::any user) override {
        // Captures by copy, because the name, callbacks and user data must outlive this call until
        // delivery. The asset handed over is simply its own name.
        waiting.push_back([=] { callbacks.success(name, std::any(name), 0, user); });
    }
    void Deliver() {
        // Takes the list away before running it, so a callback that asks for another load can't
        // disturb the loop; that load waits for the next delivery. It also leaves the list empty,
        // which the update test relies on.
        auto all = std::move(waiting);
        for (auto& load : all) load();
    }
    std::vector<std::function<void()>> waiting;
};

// A call that throws nothing gives a text that matches no expected message, so a missing exception
// shows up as a plain mismatch.
std::string MessageOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "(no exception)";
}

TEST(ItemManagerTest, MisuseThrowsItsMessage) {
    // The manager goes first, while the pools, loads and helper it uses are still there.
    PlainHelper helper;
    InstantLoads loads;
    engine::ObjectPoolManager pools;
    ItemManager manager;
    // The manager is set up one piece at a time, and each call is tried just before the piece it
    // needs is there. The same ShowItem call first complains about the resource manager and then
    // about the helper, which fixes the order of the checks.
    EXPECT_EQ(MessageOf([&] { manager.ShowItem(1, "a", "g"); }), "You must set resource manager first.");
    manager.SetResourceManager(&loads);
    EXPECT_EQ(MessageOf([&] { manager.ShowItem(1, "a", "g"); }), "You must set item helper first.");
    manager.SetItemHelper(&helper);
    EXPECT_EQ(MessageOf([&] { manager.AddItemGroup("g", 1, 1, 1, 0, &helper); }),
              "You must set object pool manager first.");
    EXPECT_EQ(MessageOf([&] { manager.SetObjectPoolManager(nullptr); }), "Object pool manager is invalid.");
    manager.SetObjectPoolManager(&pools);
    EXPECT_EQ(MessageOf([&] { manager.AddItemGroup("g", 1, 1, 1, 0, nullptr); }), "Item group helper is invalid.");
    EXPECT_TRUE(manager.AddItemGroup("g", 1, 4, 1, 0, &helper));
    // A group name already in use is refused with false, not with an exception.
    EXPECT_FALSE(manager.AddItemGroup("g", 1, 4, 1, 0, &helper));

    // Run after the setup is complete, so each call gets past the setup checks and fails on its
    // own argument. No item has been shown, so 9 is unknown.
    const std::vector<std::pair<std::function<void()>, std::string>> cases = {
        {[&] { manager.ShowItem(1, "", "g"); }, "Item asset name is invalid."},
        {[&] { manager.ShowItem(1, "a", ""); }, "Item group name is invalid."},
        {[&] { manager.ShowItem(1, "a", "h"); }, "Item group 'h' is not exist."},
        {[&] { manager.HideItem(9); }, "Can not find item '9'."},
        {[&] { manager.HideItem(nullptr); }, "Item is invalid."},
        {[&] { manager.GetItemGroup("g")->SetItemInstanceLocked(nullptr, true); }, "Item instance is invalid."},
        {[&] { manager.SetItemHelper(nullptr); }, "Item helper is invalid."},
        {[&] { manager.SetResourceManager(nullptr); }, "Resource manager is invalid."},
    };
    for (const auto& [call, message] : cases) EXPECT_EQ(MessageOf(call), message);
}

TEST(ItemManagerTest, AnItemMayHideItselfOrTheNextDuringTheUpdatePass) {
    // The manager goes first, while the pools, loads and helper it uses are still there.
    PlainHelper helper;
    InstantLoads loads;
    engine::ObjectPoolManager pools;
    ItemManager manager;
    manager.SetResourceManager(&loads);
    manager.SetItemHelper(&helper);
    manager.SetObjectPoolManager(&pools);
    manager.AddItemGroup("g", 1, 4, 1, 0, &helper);
    std::vector<int> hidden;
    manager.hideItemComplete = [&](const HideItemCompleteNotice& n) { hidden.push_back(n.ItemId); };
    // Nothing is shown yet: each request waits in the loader until Deliver, after which all three
    // items exist.
    for (int id = 1; id <= 3; ++id) manager.ShowItem(id, "a", "g");
    loads.Deliver();
    ASSERT_EQ(manager.ItemCount(), 3);
    auto* first = static_cast<PlainItem*>(manager.GetItem(1));
    auto* third = static_cast<PlainItem*>(manager.GetItem(3));
    // Item 1 removes itself and its successor while the manager is visiting it. The pass must
    // neither touch a removed entry nor lose its place: item 2 is skipped and item 3 still gets
    // its one update.
    first->onUpdate = [&] {
        manager.HideItem(1);
        manager.HideItem(2);
    };
    manager.Update(0.1f, 0.1f);
    EXPECT_EQ(hidden, (std::vector<int>{1, 2}));
    EXPECT_EQ(third->updates, 1);
    EXPECT_EQ(manager.GetItemGroup("g")->ItemCount(), 1);

    manager.Update(0.1f, 0.1f);  // recycles 1 and 2; their instances serve the next shows
    manager.ShowItem(4, "a", "g");
    // Item 4 uses the same asset, so a recycled instance serves it and no load is requested.
    EXPECT_TRUE(loads.waiting.empty());
    manager.Update(0.1f, 0.1f);
    EXPECT_TRUE(manager.HasItem(4));
    manager.Shutdown();
    // Four items were shown, but the fourth reused an instance, so just three were ever made. The
    // count also covers the instances of items 3 and 4, which were still shown at shutdown.
    EXPECT_EQ(helper.released, 3);  // every pooled instance, when its group goes
}

}  // namespace
