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

enum class ItemStatus { Unknown, WillInit, Inited, WillShow, Showed, WillHide, Hidden, WillRecycle, Recycled };

class ItemGroup;

/// One shown list item, as the module sees it.
class IItem {
public:
    virtual ~IItem() = default;
    virtual int Id() const = 0;
    virtual const std::string& ItemAssetName() const = 0;
    /// The instance node the item stands for.
    virtual engine::Node* InstanceHandle() const = 0;
    virtual ItemGroup* GetItemGroup() const = 0;
    virtual void OnInit(int itemId, const std::string& itemAssetName, ItemGroup& itemGroup, bool isNewInstance,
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
    virtual IItem* CreateItem(engine::Node& instance, ItemGroup& itemGroup, const std::any& userData) = 0;
    /// Unloads the asset and destroys the instance (which may be null).
    virtual void ReleaseItem(const std::any& asset, engine::Node* instance) = 0;
};

/// Loads item assets; every callback runs later, on the main thread.
class IItemResourceManager {
public:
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
    Varnok::ItemGroup* ItemGroup = nullptr;
    std::any UserData;
};

/// A pooled instance of a group: the asset it was made from and the helper that destroys it.
class ItemInstanceObject : public engine::PoolObject {
public:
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

/// A named set of shown items with its own pool of instances.
class ItemGroup {
public:
    ItemGroup(std::string name, float autoReleaseInterval, int capacity, float expireTime, int priority,
              IItemGroupHelper& helper, engine::ObjectPoolManager& pools);
    ~ItemGroup();
    ItemGroup(const ItemGroup&) = delete;
    ItemGroup& operator=(const ItemGroup&) = delete;

    const std::string& Name() const { return name_; }
    int ItemCount() const { return static_cast<int>(items_.size()); }
    IItemGroupHelper& Helper() const { return *helper_; }
    float InstanceAutoReleaseInterval() const { return pool_->AutoReleaseInterval(); }
    void SetInstanceAutoReleaseInterval(float v) { pool_->SetAutoReleaseInterval(v); }
    int InstanceCapacity() const { return pool_->Capacity(); }
    void SetInstanceCapacity(int v) { pool_->SetCapacity(v); }
    float InstanceExpireTime() const { return pool_->ExpireTime(); }
    void SetInstanceExpireTime(float v) { pool_->SetExpireTime(v); }
    int InstancePriority() const { return pool_->Priority(); }
    void SetInstancePriority(int v) { pool_->SetPriority(v); }

    bool HasItem(int itemId) const { return GetItem(itemId) != nullptr; }
    bool HasItem(const std::string& assetName) const { return GetItem(assetName) != nullptr; }
    IItem* GetItem(int itemId) const;
    IItem* GetItem(const std::string& assetName) const;
    std::vector<IItem*> GetItems(const std::string& assetName) const;
    std::vector<IItem*> GetAllItems() const { return {items_.begin(), items_.end()}; }
    void SetItemInstanceLocked(const engine::Node* instance, bool locked);
    void SetItemInstancePriority(const engine::Node* instance, int priority);

    engine::ObjectPool<ItemInstanceObject>& Pool() const { return *pool_; }

private:
    friend class ItemManager;
    void AddItem(IItem& item) { items_.push_back(&item); }
    void RemoveItem(IItem& item);
    void UpdateItems(float elapse, float realElapse);

    std::string name_;
    IItemGroupHelper* helper_;
    engine::ObjectPoolManager* pools_;
    engine::ObjectPool<ItemInstanceObject>* pool_;  // owned by the pool manager
    std::list<IItem*> items_;                       // shown items in show order; owned by their nodes
    std::list<IItem*>::iterator cachedNode_ = items_.end();
};

/// Groups, id bookkeeping, asset loading, pooling and the status of every shown item. Shows
/// complete in request order: one whose instance comes from the pool waits for earlier shows
/// still loading, and all of them wait for the next Update at the earliest.
class ItemManager {
public:
    ItemManager() = default;
    ~ItemManager();
    ItemManager(const ItemManager&) = delete;
    ItemManager& operator=(const ItemManager&) = delete;

    int ItemCount() const { return static_cast<int>(itemInfos_.size()); }
    int ItemGroupCount() const { return static_cast<int>(groups_.size()); }

    std::function<void(const ShowItemSuccessNotice&)> showItemSuccess;
    std::function<void(const ShowItemFailureNotice&)> showItemFailure;
    std::function<void(const ShowItemUpdateNotice&)> showItemUpdate;
    std::function<void(const ShowItemDependencyAssetNotice&)> showItemDependencyAsset;
    std::function<void(const HideItemCompleteNotice&)> hideItemComplete;

    void SetObjectPoolManager(engine::ObjectPoolManager* pools);
    void SetResourceManager(IItemResourceManager* resources);
    void SetItemHelper(IItemHelper* helper);

    bool HasItemGroup(const std::string& name) const;
    ItemGroup* GetItemGroup(const std::string& name) const;
    std::vector<ItemGroup*> GetAllItemGroups() const;
    bool AddItemGroup(const std::string& name, float instanceAutoReleaseInterval, int instanceCapacity,
                      float instanceExpireTime, int instancePriority, IItemGroupHelper* itemGroupHelper);

    bool HasItem(int itemId) const { return itemInfos_.contains(itemId); }
    bool HasItem(const std::string& assetName) const { return GetItem(assetName) != nullptr; }
    IItem* GetItem(int itemId) const;
    IItem* GetItem(const std::string& assetName) const;
    std::vector<IItem*> GetItems(const std::string& assetName) const;
    std::vector<IItem*> GetAllLoadedItems() const;
    std::vector<int> GetAllLoadingItemIds() const;
    bool IsLoadingItem(int itemId) const { return itemsBeingLoaded_.contains(itemId); }
    bool IsValidItem(const IItem* item) const { return item && HasItem(item->Id()); }

    void ShowItem(int itemId, const std::string& assetName, const std::string& groupName, int priority = 0,
                  std::any userData = {});
    void HideItem(int itemId, std::any userData = {});
    void HideItem(IItem* item, std::any userData = {});
    void HideAllLoadedItems(std::any userData = {});
    void HideAllLoadingItems();

    void Update(float elapseSeconds, float realElapseSeconds);
    void Shutdown();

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
    ShowItemInfo& PendingOf(const std::any& user);
    void ShowReady();
    void InternalShow(ShowItemInfo& show);
    void Fail(int itemId, const std::string& asset, const std::string& group, const std::string& error,
              const std::any& userData);
    void InternalHide(ItemInfo info, const std::any& userData);

    std::map<int, ItemInfo> itemInfos_;
    std::map<std::string, std::unique_ptr<ItemGroup>> groups_;
    std::map<int, int> itemsBeingLoaded_;  // item id to load serial
    std::set<int> itemsToReleaseOnLoad_;
    std::deque<ItemInfo> recycleQueue_;
    std::map<int, std::unique_ptr<ShowItemInfo>> pending_;  // by serial, so in request order
    IItemResourceManager::LoadAssetCallbacks callbacks_;
    engine::ObjectPoolManager* pools_ = nullptr;
    IItemResourceManager* resources_ = nullptr;
    IItemHelper* helper_ = nullptr;
    int serial_ = 0;
    bool isShutdown_ = false;
};

}  // namespace Varnok
