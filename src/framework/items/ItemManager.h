/*
 * Declares the contracts and state by which list items are requested, loaded, shown, updated and
 * hidden. A ShowItem call on ItemManager becomes a pending entry with a serial, filled from the
 * group's pool or by the resource manager's callbacks, and completes in an Update. The item is
 * then known to the manager's id map and to its ItemGroup's list, which serves the per-frame
 * update. The pool manager, resource manager and item helper are plain pointers set from outside,
 * so set them before showing items and keep them alive while the module uses them. Outcomes reach
 * the caller through the notice callbacks.
 */
#pragma once
// The list-item module: pooled cell instances shown by a caller-chosen id into named groups.

#include <any>
#include <cstdint>
#include <deque>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/services/ObjectPool.h"
#include "engine/world/Node.h"

namespace Varnok {

// Each Will value stands just before the state it leads to. Unknown is 0, which a
// value-initialised status gets; ItemInfo starts at WillInit instead.
enum class ItemStatus { Unknown, WillInit, Inited, WillShow, Showed, WillHide, Hidden, WillRecycle, Recycled };

class IItemGroup;

/// One shown list item, as the module sees it.
class IItem {
public:
    virtual ~IItem() = default;
    virtual int Id() const = 0;
    virtual const std::string& ItemAssetName() const = 0;
    /// The instance node the item stands for.
    virtual engine::Node* InstanceHandle() const = 0;
    virtual IItemGroup* GetItemGroup() const = 0;
    // userData is lent for the call; an item that needs it afterwards must keep its own copy.
    virtual void OnInit(int itemId, const std::string& itemAssetName, IItemGroup& itemGroup, bool isNewInstance,
                        const std::any& userData) = 0;
    virtual void OnRecycle() = 0;
    virtual void OnShow(const std::any& userData) = 0;
    virtual void OnHide(bool isShutdown, const std::any& userData) = 0;
    virtual void OnUpdate(float elapseSeconds, float realElapseSeconds) = 0;
};

/// Marks a group's place in the scene; the scene side gives it a node.
class IItemGroupHelper {
public:
    virtual ~IItemGroupHelper() = default;
};

/// Makes, wraps and destroys instances of loaded assets.
class IItemHelper {
public:
    virtual ~IItemHelper() = default;
    virtual engine::Node* InstantiateItem(const std::any& asset) = 0;
    virtual IItem* CreateItem(engine::Node& instance, IItemGroup& itemGroup, const std::any& userData) = 0;
    /// Unloads the asset and destroys the instance (which may be null).
    virtual void ReleaseItem(const std::any& asset, engine::Node* instance) = 0;
};

/// Loads item assets; every callback runs later, on the main thread.
class IItemResourceManager {
public:
    // success passes the asset by value, so the receiver can move it into its own storage, while
    // user is only lent. A member left empty throws std::bad_function_call if it is called.
    struct LoadAssetCallbacks {
        std::function<void(const std::string& name, std::any asset, float duration, const std::any& user)> success;
        std::function<void(const std::string& name, const std::string& status, const std::string& error,
                           const std::any& user)>
            failure;
        std::function<void(const std::string& name, float progress, const std::any& user)> update;
        std::function<void(const std::string& name, const std::string& dependency, int loaded, int total,
                           const std::any& user)>
            dependency;
    };
    virtual ~IItemResourceManager() = default;
    virtual void LoadAsset(const std::string& name, int priority, const LoadAssetCallbacks& callbacks,
                           std::any userData) = 0;
};

// Item is borrowed, as its node owns it. A receiver that wants the item later does better to keep
// the id and ask GetItem again.
struct ShowItemSuccessNotice {
    IItem* Item = nullptr;
    float Duration = 0;
    std::any UserData;
};
struct ShowItemFailureNotice {
    int ItemId = 0;
    std::string ItemAssetName, ItemGroupName, ErrorMessage;
    std::any UserData;
};
struct ShowItemUpdateNotice {
    int ItemId = 0;
    std::string ItemAssetName, ItemGroupName;
    float Progress = 0;
    std::any UserData;
};
struct ShowItemDependencyAssetNotice {
    int ItemId = 0;
    std::string ItemAssetName, ItemGroupName, DependencyAssetName;
    int LoadedCount = 0, TotalCount = 0;
    std::any UserData;
};
struct HideItemCompleteNotice {
    int ItemId = 0;
    std::string ItemAssetName;
    IItemGroup* ItemGroup = nullptr;
    std::any UserData;
};

/// A pooled instance of a group: the asset it was made from and the helper that destroys it.
class ItemInstanceObject : public engine::PoolObject {
public:
    // The node goes to the base and is also kept in instance_, beside the asset, so Release has at
    // hand both arguments that IItemHelper::ReleaseItem takes. Taking the helper by reference
    // rules out a null one.
    ItemInstanceObject(std::string name, std::any asset, engine::Node* instance, IItemHelper& helper)
        : PoolObject(std::move(name), instance), asset_(std::move(asset)), instance_(instance), helper_(&helper) {}
    engine::Node* Instance() const { return instance_.Get(); }

protected:
    void Release(bool isShutdown) override;

private:
    std::any asset_;
    engine::Ref<engine::Node> instance_;
    IItemHelper* helper_;  // the scene side's, outliving the pool
};

/// A named set of shown items with its own pool of instances, as items and callers see it.
class IItemGroup {
public:
    virtual ~IItemGroup() = default;
    virtual const std::string& Name() const = 0;
    virtual int ItemCount() const = 0;
    virtual float InstanceAutoReleaseInterval() const = 0;
    virtual void SetInstanceAutoReleaseInterval(float value) = 0;
    virtual int InstanceCapacity() const = 0;
    virtual void SetInstanceCapacity(int value) = 0;
    virtual float InstanceExpireTime() const = 0;
    virtual void SetInstanceExpireTime(float value) = 0;
    virtual int InstancePriority() const = 0;
    virtual void SetInstancePriority(int value) = 0;
    virtual IItemGroupHelper& Helper() const = 0;
    virtual bool HasItem(int itemId) const = 0;
    virtual bool HasItem(const std::string& assetName) const = 0;
    virtual IItem* GetItem(int itemId) const = 0;
    virtual IItem* GetItem(const std::string& assetName) const = 0;
    virtual std::vector<IItem*> GetItems(const std::string& assetName) const = 0;
    virtual std::vector<IItem*> GetAllItems() const = 0;
    /// A null instance raises "Item instance is invalid.".
    virtual void SetItemInstanceLocked(const engine::Node* instance, bool locked) = 0;
    virtual void SetItemInstancePriority(const engine::Node* instance, int priority) = 0;
};

/// The module's group: the shown items in show order and the pool their instances come from.
class ItemGroup final : public IItemGroup {
public:
    ItemGroup(std::string name, float autoReleaseInterval, int capacity, float expireTime, int priority,
              IItemGroupHelper& helper, engine::ObjectPoolManager& pools);
    ~ItemGroup() override;
    // A copy would share pool_ and carry an iterator into the other group's list, so copying is
    // barred.
    ItemGroup(const ItemGroup&) = delete;
    ItemGroup& operator=(const ItemGroup&) = delete;

    const std::string& Name() const override { return name_; }
    int ItemCount() const override { return static_cast<int>(items_.size()); }
    IItemGroupHelper& Helper() const override { return *helper_; }
    // The four pool settings are read and written straight through with no copy in the group, so a
    // change made on the pool itself shows here at once.
    float InstanceAutoReleaseInterval() const override { return pool_->AutoReleaseInterval(); }
    void SetInstanceAutoReleaseInterval(float v) override { pool_->SetAutoReleaseInterval(v); }
    int InstanceCapacity() const override { return pool_->Capacity(); }
    void SetInstanceCapacity(int v) override { pool_->SetCapacity(v); }
    float InstanceExpireTime() const override { return pool_->ExpireTime(); }
    void SetInstanceExpireTime(float v) override { pool_->SetExpireTime(v); }
    int InstancePriority() const override { return pool_->Priority(); }
    void SetInstancePriority(int v) override { pool_->SetPriority(v); }

    // Both overloads rely on GetItem returning null when nothing matches, so that result must not
    // become an exception.
    bool HasItem(int itemId) const override { return GetItem(itemId) != nullptr; }
    bool HasItem(const std::string& assetName) const override { return GetItem(assetName) != nullptr; }
    IItem* GetItem(int itemId) const override;
    IItem* GetItem(const std::string& assetName) const override;
    std::vector<IItem*> GetItems(const std::string& assetName) const override;
    // Builds a new vector, so a caller can hide items while walking the result without upsetting
    // the walk; the pointers in it stay borrowed.
    std::vector<IItem*> GetAllItems() const override { return {items_.begin(), items_.end()}; }
    void SetItemInstanceLocked(const engine::Node* instance, bool locked) override;
    void SetItemInstancePriority(const engine::Node* instance, int priority) override;

    engine::ObjectPool<ItemInstanceObject>& Pool() const { return *pool_; }

private:
    friend class ItemManager;
    // Appending keeps show order: after items 5, 2 and 9 are added the list reads 5, 2, 9. An item
    // added twice would stand in it twice, so RemoveItem has to come before a second add.
    void AddItem(IItem& item) { items_.push_back(&item); }
    void RemoveItem(IItem& item);
    void UpdateItems(float elapse, float realElapse);

    std::string name_;
    IItemGroupHelper* helper_;
    engine::ObjectPoolManager* pools_;
    engine::ObjectPool<ItemInstanceObject>* pool_;  // owned by the pool manager
    std::list<IItem*> items_;                       // shown items in show order; owned by their nodes
    // Must stay declared after items_, because members are initialised in declaration order and
    // this one starts from items_.end(). A std::list iterator survives the erasure of other
    // elements but not of its own, so code that erases the element it points to must move it on
    // first.
    std::list<IItem*>::iterator cachedNode_ = items_.end();
};

/// The list-item module as its users see it: groups, shows and hides by item id, the per-frame update.
class IItemManager {
public:
    virtual ~IItemManager() = default;
    virtual int ItemCount() const = 0;
    virtual int ItemGroupCount() const = 0;

    virtual void SetObjectPoolManager(engine::ObjectPoolManager* pools) = 0;
    virtual void SetResourceManager(IItemResourceManager* resources) = 0;
    virtual void SetItemHelper(IItemHelper* helper) = 0;

    virtual bool HasItemGroup(const std::string& name) const = 0;
    virtual IItemGroup* GetItemGroup(const std::string& name) const = 0;
    virtual std::vector<IItemGroup*> GetAllItemGroups() const = 0;
    // The helper is a pointer here but a reference in ItemGroup's constructor, so null has to be
    // dealt with before a group is built.
    virtual bool AddItemGroup(const std::string& name, float instanceAutoReleaseInterval, int instanceCapacity,
                              float instanceExpireTime, int instancePriority, IItemGroupHelper* itemGroupHelper) = 0;

    virtual bool HasItem(int itemId) const = 0;
    virtual bool HasItem(const std::string& assetName) const = 0;
    virtual IItem* GetItem(int itemId) const = 0;
    virtual IItem* GetItem(const std::string& assetName) const = 0;
    virtual std::vector<IItem*> GetItems(const std::string& assetName) const = 0;
    virtual std::vector<IItem*> GetAllLoadedItems() const = 0;
    virtual std::vector<int> GetAllLoadingItemIds() const = 0;
    virtual bool IsLoadingItem(int itemId) const = 0;
    virtual bool IsValidItem(const IItem* item) const = 0;

    // Default arguments follow the static type of the call, not the override that runs, so the
    // defaults here and in ItemManager must stay the same.
    virtual void ShowItem(int itemId, const std::string& assetName, const std::string& groupName, int priority = 0,
                          std::any userData = {}) = 0;
    virtual void HideItem(int itemId, std::any userData = {}) = 0;
    // A literal 0 selects the int overload, nullptr this one.
    virtual void HideItem(IItem* item, std::any userData = {}) = 0;
    virtual void HideAllLoadedItems(std::any userData = {}) = 0;
    virtual void HideAllLoadingItems() = 0;

    virtual void Update(float elapseSeconds, float realElapseSeconds) = 0;
    virtual void Shutdown() = 0;
};

/// Groups, id bookkeeping, asset loading, pooling and the status of every shown item. Shows
/// complete in request order: one whose instance comes from the pool waits for earlier shows
/// still loading, and all of them wait for the next Update at the earliest.
class ItemManager final : public IItemManager {
public:
    ItemManager() = default;
    ~ItemManager() override;
    ItemManager(const ItemManager&) = delete;
    ItemManager& operator=(const ItemManager&) = delete;

    // Counts the entries of itemInfos_; ids in itemsBeingLoaded_ are kept apart. With three items
    // entered and two other ids loading, the result is 3.
    int ItemCount() const override { return static_cast<int>(itemInfos_.size()); }
    int ItemGroupCount() const override { return static_cast<int>(groups_.size()); }

    // Each hook holds one handler, so assigning a second replaces the first. All start empty, and
    // calling an empty std::function throws, so test a hook before raising its notice.
    std::function<void(const ShowItemSuccessNotice&)> showItemSuccess;
    std::function<void(const ShowItemFailureNotice&)> showItemFailure;
    std::function<void(const ShowItemUpdateNotice&)> showItemUpdate;
    std::function<void(const ShowItemDependencyAssetNotice&)> showItemDependencyAsset;
    std::function<void(const HideItemCompleteNotice&)> hideItemComplete;

    void SetObjectPoolManager(engine::ObjectPoolManager* pools) override;
    void SetResourceManager(IItemResourceManager* resources) override;
    void SetItemHelper(IItemHelper* helper) override;

    bool HasItemGroup(const std::string& name) const override;
    // Narrows the interface's return type, so the manager reaches Pool, AddItem and RemoveItem
    // without a cast, while callers through IItemManager see an IItemGroup.
    ItemGroup* GetItemGroup(const std::string& name) const override;
    std::vector<IItemGroup*> GetAllItemGroups() const override;
    bool AddItemGroup(const std::string& name, float instanceAutoReleaseInterval, int instanceCapacity,
                      float instanceExpireTime, int instancePriority, IItemGroupHelper* itemGroupHelper) override;

    bool HasItem(int itemId) const override { return itemInfos_.contains(itemId); }
    bool HasItem(const std::string& assetName) const override { return GetItem(assetName) != nullptr; }
    IItem* GetItem(int itemId) const override;
    IItem* GetItem(const std::string& assetName) const override;
    std::vector<IItem*> GetItems(const std::string& assetName) const override;
    std::vector<IItem*> GetAllLoadedItems() const override;
    std::vector<int> GetAllLoadingItemIds() const override;
    bool IsLoadingItem(int itemId) const override { return itemsBeingLoaded_.contains(itemId); }
    // Null gives false. The match is by id, and reading the id needs a live item behind the
    // pointer.
    bool IsValidItem(const IItem* item) const override { return item && HasItem(item->Id()); }

    void ShowItem(int itemId, const std::string& assetName, const std::string& groupName, int priority = 0,
                  std::any userData = {}) override;
    void HideItem(int itemId, std::any userData = {}) override;
    void HideItem(IItem* item, std::any userData = {}) override;
    void HideAllLoadedItems(std::any userData = {}) override;
    void HideAllLoadingItems() override;

    void Update(float elapseSeconds, float realElapseSeconds) override;
    void Shutdown() override;

private:
    struct ItemInfo {
        IItem* item = nullptr;
        ItemStatus status = ItemStatus::WillInit;
    };
    /// One show in flight, from the request until its turn comes.
    struct ShowItemInfo {
        int serialId = 0, itemId = 0;
        std::string assetName;
        ItemGroup* group = nullptr;
        std::any userData;
        // The outcome is stored rather than acted on at once, because a show that has finished
        // loading may still have to wait for earlier ones.
        bool loaded = false, failed = false;
        ItemInstanceObject* pooled = nullptr;  // a free instance taken from the pool
        std::any asset;
        float duration = 0;
        std::string error;
    };

    void OnLoadSuccess(const std::string& name, std::any asset, float duration, const std::any& user);
    void OnLoadFailure(const std::string& name, const std::string& status, const std::string& error,
                       const std::any& user);
    void OnLoadUpdate(const std::string& name, float progress, const std::any& user);
    void OnLoadDependency(const std::string& name, const std::string& dependency, int loaded, int total,
                          const std::any& user);
    // Finds the pending entry from the user value that the loader hands back, which lets one set
    // of callbacks serve many loads.
    ShowItemInfo& PendingOf(const std::any& user);
    // Order comes from pending_, whose keys ascend: with serial 7 still loading and 8 drawn from
    // the pool, 8 waits for 7.
    void ShowReady();
    void InternalShow(ShowItemInfo& show);
    void Fail(int itemId, const std::string& asset, const std::string& group, const std::string& error,
              const std::any& userData);
    // Takes the record by value, so it stays whole even if the itemInfos_ entry it was copied from
    // is erased during the hide.
    void InternalHide(ItemInfo info, const std::any& userData);
    /// The group of this module that the item was shown into; none raises "Item group is invalid.".
    static ItemGroup* OwnGroupOf(const IItem& item);

    std::map<int, ItemInfo> itemInfos_;
    std::map<std::string, std::unique_ptr<ItemGroup>> groups_;
    // Holds a single serial per id: if id 12 was stored with serial 4 and is later stored with 9,
    // only 9 matches, which tells the newer request from the older.
    std::map<int, int> itemsBeingLoaded_;  // item id to load serial
    std::set<int> itemsToReleaseOnLoad_;
    // Holds copies, so an item waiting here needs no entry in itemInfos_.
    std::deque<ItemInfo> recycleQueue_;
    std::map<int, std::unique_ptr<ShowItemInfo>> pending_;  // by serial, so in request order
    // LoadAsset takes its callbacks by reference and runs them later; as a member, this set lives
    // as long as the manager.
    IItemResourceManager::LoadAssetCallbacks callbacks_;
    engine::ObjectPoolManager* pools_ = nullptr;
    IItemResourceManager* resources_ = nullptr;
    IItemHelper* helper_ = nullptr;
    int serial_ = 0;
    bool isShutdown_ = false;
};

}  // namespace Varnok
