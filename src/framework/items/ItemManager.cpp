/*
 * Takes item shows from request to recycling, reusing instances through one object pool per group.
 * ShowItem gives each request a rising serial and parks it in pending_, either with a pooled
 * instance at once or until the load callbacks fill in an asset or an error. ShowReady then works
 * from the front of pending_, so shows finish in request order, and hands each record to
 * InternalShow or Fail. Hiding ends an item's life in two steps: InternalHide unlinks it at once,
 * and the next Update recycles it and returns its instance to the pool. The pool manager, resource
 * manager and item helper must be set before the calls that use them, which otherwise throw.
 */
#include "framework/items/ItemManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace Varnok {

namespace {
// Reports a broken precondition as std::invalid_argument. Because it never returns, callers use
// the checked pointer or iterator on the next line without an else branch.
[[noreturn]] void Misuse(const std::string& message) {
    throw std::invalid_argument(message);
}
}  // namespace

// Hands both the asset and the instance back to the helper. The manager calls the same helper
// method with a null instance when an asset was loaded but no instance was built from it.
void ItemInstanceObject::Release(bool isShutdown) {
    (void)isShutdown;
    helper_->ReleaseItem(asset_, instance_.Get());
}

ItemGroup::ItemGroup(std::string name, float autoReleaseInterval, int capacity, float expireTime, int priority,
                     IItemGroupHelper& helper, engine::ObjectPoolManager& pools)
    : name_(std::move(name)), helper_(&helper), pools_(&pools) {
    // Reads name_ because the parameter has already been moved from. The group name makes the pool
    // name unique: a group "Cells" gets "Item Instance Pool (Cells)".
    pool_ = &pools.CreateSingleSpawnObjectPool<ItemInstanceObject>(fmt::format("Item Instance Pool ({0})", name_),
                                                                   autoReleaseInterval, capacity, expireTime, priority);
    pool_->SetAutoReleaseInterval(autoReleaseInterval);
}

// The pool is destroyed by name through the pool manager, so that manager must outlive every
// group.
ItemGroup::~ItemGroup() {
    pools_->DestroyObjectPool(pool_->Name());
}

IItem* ItemGroup::GetItem(int itemId) const {
    for (IItem* item : items_) {
        if (item->Id() == itemId) return item;
    }
    return nullptr;
}

// Several items may share an asset; this returns the first in list order, while GetItems returns
// all of them.
IItem* ItemGroup::GetItem(const std::string& assetName) const {
    for (IItem* item : items_) {
        if (item->ItemAssetName() == assetName) return item;
    }
    return nullptr;
}

std::vector<IItem*> ItemGroup::GetItems(const std::string& assetName) const {
    std::vector<IItem*> found;
    for (IItem* item : items_) {
        if (item->ItemAssetName() == assetName) found.push_back(item);
    }
    return found;
}

void ItemGroup::SetItemInstanceLocked(const engine::Node* instance, bool locked) {
    if (!instance) Misuse("Item instance is invalid.");
    pool_->SetLocked(instance, locked);
}

void ItemGroup::SetItemInstancePriority(const engine::Node* instance, int priority) {
    if (!instance) Misuse("Item instance is invalid.");
    pool_->SetObjectPriority(instance, priority);
}

void ItemGroup::RemoveItem(IItem& item) {
    auto it = std::find(items_.begin(), items_.end(), &item);
    if (it == items_.end()) {
        Misuse(fmt::format("Item group '{0}' not exists specified Item '[{1}]{2}'.", name_, item.Id(),
                           item.ItemAssetName()));
    }
    // Keeps a running UpdateItems valid when the node it would visit next is removed. With items
    // A, B, C and A's update hiding B, cachedNode_ points at B, moves on to C here, and the loop
    // continues with C after B is erased.
    if (cachedNode_ == it) ++cachedNode_;
    items_.erase(it);
}

void ItemGroup::UpdateItems(float elapse, float realElapse) {
    // The next node is taken before the call, so an item may hide itself or the next one.
    auto it = items_.begin();
    while (it != items_.end()) {
        cachedNode_ = std::next(it);
        (*it)->OnUpdate(elapse, realElapse);
        it = cachedNode_;
    }
    // Outside an update no node is remembered, so RemoveItem's comparison cannot match a real
    // item.
    cachedNode_ = items_.end();
}

// Shutdown runs at most once from here: an explicit earlier call has already set isShutdown_.
ItemManager::~ItemManager() {
    if (!isShutdown_) Shutdown();
}

void ItemManager::SetObjectPoolManager(engine::ObjectPoolManager* pools) {
    if (!pools) Misuse("Object pool manager is invalid.");
    pools_ = pools;
}

// Builds the one set of callbacks that every load shares; the serial passed as user data tells the
// loads apart. The lambdas capture this, so the manager must stay at its address for as long as
// they can be called.
void ItemManager::SetResourceManager(IItemResourceManager* resources) {
    if (!resources) Misuse("Resource manager is invalid.");
    resources_ = resources;
    callbacks_.success = [this](const std::string& n, std::any a, float d, const std::any& u) {
        OnLoadSuccess(n, std::move(a), d, u);
    };
    callbacks_.failure = [this](const std::string& n, const std::string& s, const std::string& e, const std::any& u) {
        OnLoadFailure(n, s, e, u);
    };
    callbacks_.update = [this](const std::string& n, float p, const std::any& u) { OnLoadUpdate(n, p, u); };
    callbacks_.dependency = [this](const std::string& n, const std::string& d, int l, int t, const std::any& u) {
        OnLoadDependency(n, d, l, t, u);
    };
}

void ItemManager::SetItemHelper(IItemHelper* helper) {
    if (!helper) Misuse("Item helper is invalid.");
    helper_ = helper;
}

bool ItemManager::HasItemGroup(const std::string& name) const {
    if (name.empty()) Misuse("Item group name is invalid.");
    return groups_.contains(name);
}

ItemGroup* ItemManager::GetItemGroup(const std::string& name) const {
    if (name.empty()) Misuse("Item group name is invalid.");
    auto it = groups_.find(name);
    return it == groups_.end() ? nullptr : it->second.get();
}

std::vector<IItemGroup*> ItemManager::GetAllItemGroups() const {
    std::vector<IItemGroup*> all;
    for (const auto& entry : groups_) all.push_back(entry.second.get());
    return all;
}

// A duplicate name returns false and leaves the existing group and its pool settings as they were,
// while an empty name, a null helper or a missing pool manager throws.
bool ItemManager::AddItemGroup(const std::string& name, float instanceAutoReleaseInterval, int instanceCapacity,
                               float instanceExpireTime, int instancePriority, IItemGroupHelper* itemGroupHelper) {
    if (name.empty()) Misuse("Item group name is invalid.");
    if (!itemGroupHelper) Misuse("Item group helper is invalid.");
    if (!pools_) Misuse("You must set object pool manager first.");
    if (groups_.contains(name)) return false;
    groups_.emplace(name, std::make_unique<ItemGroup>(name, instanceAutoReleaseInterval, instanceCapacity,
                                                      instanceExpireTime, instancePriority, *itemGroupHelper, *pools_));
    return true;
}

IItem* ItemManager::GetItem(int itemId) const {
    auto it = itemInfos_.find(itemId);
    return it == itemInfos_.end() ? nullptr : it->second.item;
}

// Searches only items that have reached InternalShow; requests still waiting in pending_ are not
// found.
IItem* ItemManager::GetItem(const std::string& assetName) const {
    if (assetName.empty()) Misuse("Item asset name is invalid.");
    for (const auto& [id, info] : itemInfos_) {
        if (info.item->ItemAssetName() == assetName) return info.item;
    }
    return nullptr;
}

std::vector<IItem*> ItemManager::GetItems(const std::string& assetName) const {
    if (assetName.empty()) Misuse("Item asset name is invalid.");
    std::vector<IItem*> found;
    for (const auto& [id, info] : itemInfos_) {
        if (info.item->ItemAssetName() == assetName) found.push_back(info.item);
    }
    return found;
}

std::vector<IItem*> ItemManager::GetAllLoadedItems() const {
    std::vector<IItem*> all;
    for (const auto& [id, info] : itemInfos_) all.push_back(info.item);
    return all;
}

std::vector<int> ItemManager::GetAllLoadingItemIds() const {
    std::vector<int> ids;
    for (const auto& [id, serial] : itemsBeingLoaded_) ids.push_back(id);
    return ids;
}

// Queues a show; every check runs before any state changes, so a throw here leaves no record
// behind. An id must be neither loaded nor loading, but it is free again as soon as its item is
// hidden, even before the recycling.
void ItemManager::ShowItem(int itemId, const std::string& assetName, const std::string& groupName, int priority,
                           std::any userData) {
    if (!resources_) Misuse("You must set resource manager first.");
    if (!helper_) Misuse("You must set item helper first.");
    if (assetName.empty()) Misuse("Item asset name is invalid.");
    if (groupName.empty()) Misuse("Item group name is invalid.");
    if (HasItem(itemId)) Misuse(fmt::format("Item id '{0}' is already exist.", itemId));
    if (IsLoadingItem(itemId)) Misuse(fmt::format("Item '{0}' is already being loaded.", itemId));
    ItemGroup* group = GetItemGroup(groupName);
    if (!group) Misuse(fmt::format("Item group '{0}' is not exist.", groupName));

    auto show = std::make_unique<ShowItemInfo>();
    show->serialId = ++serial_;
    show->itemId = itemId;
    show->assetName = assetName;
    show->group = group;
    show->userData = std::move(userData);
    // A pooled instance counts as loaded straight away, yet it is not shown here: it waits for the
    // next ShowReady, behind any earlier request still loading.
    show->pooled = group->Pool().Spawn(assetName);
    show->loaded = show->pooled != nullptr;
    int serial = show->serialId;
    itemsBeingLoaded_[itemId] = serial;
    pending_.emplace(serial, std::move(show));
    // The record is stored before the load starts, so a callback that fires inside LoadAsset
    // already finds it. The user data is a plain int, the exact type the callbacks cast back to.
    if (!pending_[serial]->pooled) resources_->LoadAsset(assetName, priority, callbacks_, serial);
}

// The pointer form of any_cast gives null for an empty or differently typed value, so a wrong type
// and an unknown serial end in the same exception.
ItemManager::ShowItemInfo& ItemManager::PendingOf(const std::any& user) {
    const int* serial = std::any_cast<int>(&user);
    auto it = serial ? pending_.find(*serial) : pending_.end();
    if (it == pending_.end()) Misuse("Show Item info is invalid.");
    return *it->second;
}

void ItemManager::OnLoadSuccess(const std::string& name, std::any asset, float duration, const std::any& user) {
    const int* serial = std::any_cast<int>(&user);
    // The serial is listed here when HideItem cancelled the show during its load. The asset has no
    // record to go to, so it is released at once, and erasing the serial ends the cancellation.
    if (serial && itemsToReleaseOnLoad_.erase(*serial) > 0) {
        helper_->ReleaseItem(asset, nullptr);
        return;
    }
    (void)name;
    ShowItemInfo& show = PendingOf(user);
    show.asset = std::move(asset);
    show.duration = duration;
    show.loaded = true;
    ShowReady();
}

void ItemManager::OnLoadFailure(const std::string& name, const std::string& status, const std::string& error,
                                const std::any& user) {
    const int* serial = std::any_cast<int>(&user);
    // A cancelled load that fails delivered no asset, so clearing its serial is enough.
    if (serial && itemsToReleaseOnLoad_.erase(*serial) > 0) return;
    ShowItemInfo& show = PendingOf(user);
    show.error =
        fmt::format("Load Item failure, asset name '{0}', status '{1}', error message '{2}'.", name, status, error);
    // The failure is only recorded here, so its notice also waits its turn behind earlier
    // requests.
    show.failed = true;
    ShowReady();
}

void ItemManager::OnLoadUpdate(const std::string& name, float progress, const std::any& user) {
    (void)name;
    ShowItemInfo& show = PendingOf(user);
    if (showItemUpdate) {
        showItemUpdate({show.itemId, show.assetName, show.group->Name(), progress, show.userData});
    }
}

void ItemManager::OnLoadDependency(const std::string& name, const std::string& dependency, int loaded, int total,
                                   const std::any& user) {
    (void)name;
    ShowItemInfo& show = PendingOf(user);
    if (showItemDependencyAsset) {
        showItemDependencyAsset(
            {show.itemId, show.assetName, show.group->Name(), dependency, loaded, total, show.userData});
    }
}

// Finishes requests until the front one is still loading. If serial 2 loads before serial 1, the
// first call returns at serial 1; once 1 arrives, both are finished in one pass, 1 then 2.
void ItemManager::ShowReady() {
    while (!pending_.empty()) {
        ShowItemInfo& front = *pending_.begin()->second;
        if (!front.loaded && !front.failed) return;
        // The record is taken out of pending_ and the id out of itemsBeingLoaded_ before any
        // callback runs. Callbacks may therefore show or hide items, or request a failed id again,
        // and the loop reads the front afresh each time.
        std::unique_ptr<ShowItemInfo> show = std::move(pending_.begin()->second);
        pending_.erase(pending_.begin());
        itemsBeingLoaded_.erase(show->itemId);
        if (show->failed) {
            Fail(show->itemId, show->assetName, show->group->Name(), show->error, show->userData);
        } else {
            InternalShow(*show);
        }
    }
}

// Turns a ready record into a shown item. Only a new instance is built and registered with the
// pool; CreateItem, OnInit and OnShow run for reused ones too, with isNew telling OnInit which
// case it is.
void ItemManager::InternalShow(ShowItemInfo& show) {
    bool isNew = show.pooled == nullptr;
    try {
        engine::Node* instance = nullptr;
        if (isNew) {
            instance = helper_->InstantiateItem(show.asset);
            if (!instance) throw std::runtime_error("Item instance is invalid.");
            show.group->Pool().Register(
                std::make_unique<ItemInstanceObject>(show.assetName, show.asset, instance, *helper_), true);
        } else {
            instance = show.pooled->Instance();
        }
        IItem* item = helper_->CreateItem(*instance, *show.group, show.userData);
        if (!item) throw std::runtime_error("Can not create item in helper.");
        ItemInfo& info = itemInfos_[show.itemId];
        // The item is entered before OnInit, so lookups by id already find it from inside its own
        // hooks.
        info = {item, ItemStatus::WillInit};
        item->OnInit(show.itemId, show.assetName, *show.group, isNew, show.userData);
        info.status = ItemStatus::Inited;
        show.group->AddItem(*item);
        info.status = ItemStatus::WillShow;
        item->OnShow(show.userData);
        info.status = ItemStatus::Showed;
        // A reused instance had no load, so its reported duration is 0.
        if (showItemSuccess) showItemSuccess({item, isNew ? show.duration : 0.0f, show.userData});
    } catch (const std::exception& e) {
        // With no failure handler the original exception goes on with its type intact; Fail would
        // replace it with a std::runtime_error carrying only the text.
        if (!showItemFailure) throw;
        Fail(show.itemId, show.assetName, show.group->Name(), e.what(), show.userData);
    }
}

// A failure is never dropped: without a handler it becomes an exception that reaches whoever
// triggered ShowReady.
void ItemManager::Fail(int itemId, const std::string& asset, const std::string& group, const std::string& error,
                       const std::any& userData) {
    if (!showItemFailure) throw std::runtime_error(error);
    showItemFailure({itemId, asset, group, error, userData});
}

// Cancels the show if the id is still loading, otherwise hides the loaded item; an id in neither
// state throws. A cancelled show sends no hide notice, and the userData given here goes unused.
void ItemManager::HideItem(int itemId, std::any userData) {
    auto loading = itemsBeingLoaded_.find(itemId);
    if (loading != itemsBeingLoaded_.end()) {
        int serial = loading->second;
        itemsBeingLoaded_.erase(loading);
        auto pending = pending_.find(serial);
        if (pending != pending_.end()) {
            ShowItemInfo& show = *pending->second;
            // Tested before loaded because a pooled record has both set, and it holds an instance
            // to return rather than an asset to release.
            if (show.pooled) {
                show.group->Pool().Unspawn(show.pooled->Target());
            } else if (show.loaded) {
                helper_->ReleaseItem(show.asset, nullptr);
            } else if (!show.failed) {
                // The load cannot be recalled, so its serial is remembered for the callback. If id
                // 5 is shown as serial 1, hidden, then shown again as serial 2, the late result of
                // 1 is discarded while 2 goes on unaffected.
                itemsToReleaseOnLoad_.insert(serial);
            }
            pending_.erase(pending);
        }
        // The cancelled request may have been the one holding up later requests that are already
        // loaded.
        ShowReady();
        return;
    }
    auto it = itemInfos_.find(itemId);
    if (it == itemInfos_.end()) Misuse(fmt::format("Can not find item '{0}'.", itemId));
    InternalHide(it->second, userData);
}

void ItemManager::HideItem(IItem* item, std::any userData) {
    if (!item) Misuse("Item is invalid.");
    HideItem(item->Id(), std::move(userData));
}

ItemGroup* ItemManager::OwnGroupOf(const IItem& item) {
    // Every group an item is initialised with is one of this module's.
    auto* group = dynamic_cast<ItemGroup*>(item.GetItemGroup());
    // The cast gives null both for an item without a group and for a group of another type.
    if (!group) Misuse("Item group is invalid.");
    return group;
}

// Takes the record by value because the map entry it came from is erased below, while the copy
// goes on into the recycle queue.
void ItemManager::InternalHide(ItemInfo info, const std::any& userData) {
    IItem* item = info.item;
    if (info.status == ItemStatus::Hidden) return;
    int id = item->Id();
    info.status = ItemStatus::WillHide;
    item->OnHide(isShutdown_, userData);
    info.status = ItemStatus::Hidden;
    ItemGroup* group = OwnGroupOf(*item);
    group->RemoveItem(*item);
    if (itemInfos_.erase(id) == 0) Misuse("Item info is unmanaged.");
    // By now the id is out of both the group and the map, so a handler may show it again. The item
    // itself still exists, since recycling waits for Update, and its asset name can be read.
    if (hideItemComplete) hideItemComplete({id, item->ItemAssetName(), group, userData});
    recycleQueue_.push_back(info);
}

// Starts again from the first entry each time, because hide hooks and handlers may change the map.
// It ends only when the map is empty, so items shown meanwhile are hidden too.
void ItemManager::HideAllLoadedItems(std::any userData) {
    while (!itemInfos_.empty()) InternalHide(itemInfos_.begin()->second, userData);
}

void ItemManager::HideAllLoadingItems() {
    // Walks a copy of the ids, since HideItem erases from itemsBeingLoaded_. A cancellation can
    // also let a later ready request be shown; its own turn then hides it as a loaded item.
    for (int id : GetAllLoadingItemIds()) HideItem(id);
}

// Recycles first, then shows, then updates, so an item shown by this call also gets its first
// OnUpdate in it.
void ItemManager::Update(float elapseSeconds, float realElapseSeconds) {
    while (!recycleQueue_.empty()) {
        ItemInfo info = recycleQueue_.front();
        // Removed before OnRecycle runs, so anything that hook hides joins the queue's end and is
        // handled in this same loop.
        recycleQueue_.pop_front();
        info.status = ItemStatus::WillRecycle;
        ItemGroup* group = OwnGroupOf(*info.item);
        // Read before OnRecycle, so returning the instance does not depend on what that hook
        // leaves in the item.
        const engine::Node* handle = info.item->InstanceHandle();
        info.item->OnRecycle();
        info.status = ItemStatus::Recycled;
        group->Pool().Unspawn(handle);
    }
    ShowReady();
    for (auto& [name, group] : groups_) group->UpdateItems(elapseSeconds, realElapseSeconds);
}

void ItemManager::Shutdown() {
    // Set first, because InternalHide passes it on to each item's OnHide.
    isShutdown_ = true;
    HideAllLoadedItems();
    for (const auto& [serial, show] : pending_) {
        if (!show->loaded && !show->failed) itemsToReleaseOnLoad_.insert(serial);
    }
    pending_.clear();
    // Items hidden above are dropped from the queue without OnRecycle; their instances go with the
    // pools, which the group destructors destroy next.
    recycleQueue_.clear();
    groups_.clear();
    itemsBeingLoaded_.clear();
    itemsToReleaseOnLoad_.clear();
}

}  // namespace Varnok
