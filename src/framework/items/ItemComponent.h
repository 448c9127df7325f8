#pragma once
// The scene-side face of the list-item module: the service the game shows cells through, the
// per-instance item, and the logic bases of every list cell.

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/services/Events.h"
#include "engine/services/LogicRegistry.h"
#include "engine/services/ObjectPool.h"
#include "engine/services/ReferencePool.h"
#include "engine/services/Resources.h"
#include "engine/world/Component.h"
#include "engine/world/Node.h"
#include "framework/items/ItemManager.h"
#include "framework/loaders/OwnerRecords.h"
#include "framework/loaders/ShowService.h"

namespace Varnok {

/// Ids of the item table, one per cell layout.
enum class EnumItem : std::int32_t {
    None = 0,
    UIItemGoods = 1001,
    UIFishCardItem = 1002,
    UIManagerCardItem = 1003,
    UIItemToggleControl = 1004,
    UIItemXXXManagerCards = 1005,
    UIXXXManagerCardItems = 1006,
    UIStageCell = 1007,
    UIStarPassCell = 1008,
    UIStarPassItemNormal = 1009,
    UIStarPassItemPremium = 1010,
    UIStarPassItemSpecial = 1011,
    UIStarPassMissionCell = 1012,
    UICarItem = 1013,
    UIItemGuideCatCatch = 1014,
    UIItemGuideMachine = 1015,
    UIItemStageUnlock = 1016,
    UIItemGuideTransportPlane = 1017,
    UIItemGuideMission = 1018,
};

class ItemComponent;
class ItemLogic;

/// Cell logic classes by name, as show calls give them.
using ItemClasses = engine::LogicRegistry<ItemLogic>;
/// Registers a cell logic class under the name the loaders' typed shows use.
template <class T>
bool RegisterItemLogic() {
    return ItemClasses::Register<T>(engine::TypeName<T>());
}

struct ShowItemUpdateEventArgs : engine::Event<ShowItemUpdateEventArgs> {
    std::int32_t ItemId = 0;
    std::string ItemLogicType, ItemAssetName, ItemGroupName;
    float Progress = 0;
    std::any UserData;
};
struct ShowItemDependencyAssetEventArgs : engine::Event<ShowItemDependencyAssetEventArgs> {
    std::int32_t ItemId = 0;
    std::string ItemLogicType, ItemAssetName, ItemGroupName, DependencyAssetName;
    int LoadedCount = 0, TotalCount = 0;
    std::any UserData;
};
struct HideItemCompleteEventArgs : engine::Event<HideItemCompleteEventArgs> {
    std::int32_t ItemId = 0;
    std::string ItemAssetName;
    IItemGroup* ItemGroup = nullptr;
    std::any UserData;
};

/// What a show asks of the service besides the asset: the logic class and the caller's argument.
struct ShowItemInfo : engine::Reference {
    std::string ItemLogicType;
    std::any UserData;
    void Clear() {
        ItemLogicType.clear();
        UserData.reset();
    }
};

/// A loaded cell asset: its name and the layout text every instance is built from.
struct ItemAsset {
    std::string name;
    std::string text;
};

/// One cell instance's face to the module: its id, group and logic, and the place in the scene it
/// returns to when recycled.
class Item : public engine::Component, public IItem {
public:
    int Id() const override { return id_; }
    const std::string& ItemAssetName() const override { return assetName_; }
    engine::Node* InstanceHandle() const override { return &GetNode(); }
    IItemGroup* GetItemGroup() const override { return group_; }
    ItemLogic* Logic() const { return logic_.Get(); }
    ItemComponent* Service() const { return service_; }

    void OnInit(int itemId, const std::string& itemAssetName, IItemGroup& itemGroup, bool isNewInstance,
                const std::any& userData) override;
    void OnRecycle() override;
    void OnShow(const std::any& userData) override;
    void OnHide(bool isShutdown, const std::any& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

private:
    friend class DefaultItemHelper;
    enum class Hook { OnInit, OnShow, OnHide, OnUpdate, OnRecycle };
    /// Runs one logic hook, logging an exception with the hook, the item's id and its asset.
    void Guard(Hook hook, const std::function<void()>& call) const;

    int id_ = 0;
    std::string assetName_;
    IItemGroup* group_ = nullptr;       // the module's, outliving its items
    ItemComponent* service_ = nullptr;  // likewise
    engine::Ref<ItemLogic> logic_;
    engine::Ref<engine::Node> initRoot_;
    engine::Vec3 initPosition_{};
    float initRotation_ = 0;
    engine::Vec2 initScale_{1, 1};
};

/// Base of a cell's logic: available and visible from its show to its hide.
class ItemLogic : public engine::Component {
public:
    Varnok::Item* GetItem() const { return item_.Get(); }
    const std::string& Name() const { return GetNode().Name(); }
    void SetName(std::string name) { GetNode().SetName(std::move(name)); }
    bool Available() const { return available_; }
    bool Visible() const { return available_ && visible_; }
    void SetVisible(bool visible);
    engine::Node* CachedTransform() const { return cachedTransform_.Get(); }

    virtual void OnInit(const std::any& userData);
    virtual void OnRecycle() {}
    virtual void OnShow(const std::any& userData);
    virtual void OnHide(bool isShutdown, const std::any& userData);
    virtual void OnUpdate(float elapseSeconds, float realElapseSeconds) {
        (void)elapseSeconds;
        (void)realElapseSeconds;
    }

protected:
    virtual void InternalSetVisible(bool visible) { GetNode().SetActive(visible); }

private:
    bool available_ = false;
    bool visible_ = false;
    engine::Ref<Varnok::Item> item_;
    engine::Ref<engine::Node> cachedTransform_;
    int originalLayer_ = 0;
    engine::Ref<engine::Node> originalTransform_;
};

/// Base of every list cell: it owns a subscriber and loaders of its own, made on first use and
/// released when the cell hides.
class ItemLogicEx : public ItemLogic {
public:
    OwnerRecords& Records();

    void Subscribe(std::int32_t id, const engine::EventHandler& handler) { Records().Subscribe(id, handler); }
    void UnSubscribe(std::int32_t id, const engine::EventHandler& handler) {
        if (records_) records_->UnSubscribe(id, handler);
    }
    void UnSubscribeAll() {
        if (records_) records_->UnSubscribeAll();
    }
    std::int32_t ShowItem(EnumItem item, ItemLoader::Callback onShowSuccess = {}, std::any userData = {}) {
        return Records().ShowItem(static_cast<std::int32_t>(item), std::move(onShowSuccess), std::move(userData));
    }
    template <class Logic>
    std::int32_t ShowItem(EnumItem item, ItemLoader::Callback onShowSuccess = {}, std::any userData = {}) {
        return Records().ShowItem<Logic>(static_cast<std::int32_t>(item), std::move(onShowSuccess),
                                         std::move(userData));
    }
    std::int32_t ShowItem(std::int32_t itemId, ItemLoader::Callback onShowSuccess = {}, std::any userData = {}) {
        return Records().ShowItem(itemId, std::move(onShowSuccess), std::move(userData));
    }
    template <class Logic>
    std::int32_t ShowItem(std::int32_t itemId, ItemLoader::Callback onShowSuccess = {}, std::any userData = {}) {
        return Records().ShowItem<Logic>(itemId, std::move(onShowSuccess), std::move(userData));
    }
    bool HasItem(std::int32_t serialId) const { return records_ && records_->HasItem(serialId); }
    Varnok::Item* GetItem(std::int32_t serialId) const { return records_ ? records_->GetItem(serialId) : nullptr; }
    using ItemLogic::GetItem;
    void HideItem(std::int32_t serialId) {
        if (records_) records_->HideItem(serialId);
    }
    void HideItem(const Varnok::Item* item) {
        if (records_) records_->HideItem(item);
    }
    void HideAllItem() {
        if (records_) records_->HideAllItem();
    }
    std::int32_t ShowEntity(std::int32_t entityId, const std::string& logicType,
                            EntityLoader::Callback onShowSuccess = {}, std::any userData = {}) {
        return Records().ShowEntity(entityId, logicType, std::move(onShowSuccess), std::move(userData));
    }
    template <class Logic>
    std::int32_t ShowEntity(std::int32_t entityId, EntityLoader::Callback onShowSuccess = {}, std::any userData = {}) {
        return Records().ShowEntity<Logic>(entityId, std::move(onShowSuccess), std::move(userData));
    }
    bool HasEntity(std::int32_t serialId) const { return records_ && records_->HasEntity(serialId); }
    engine::Entity* GetEntity(std::int32_t serialId) const {
        return records_ ? records_->GetEntity(serialId) : nullptr;
    }
    void HideEntity(std::int32_t serialId) {
        if (records_) records_->HideEntity(serialId);
    }
    void HideEntity(const engine::Entity* entity) {
        if (records_) records_->HideEntity(entity);
    }
    void HideAllEntity() {
        if (records_) records_->HideAllEntity();
    }

    void OnHide(bool isShutdown, const std::any& userData) override;

private:
    std::optional<OwnerRecords> records_;
};

/// Marks a group's node under the instance root.
class DefaultItemGroupHelper : public IItemGroupHelper {
public:
    explicit DefaultItemGroupHelper(engine::Node& node) : node_(&node) {}
    engine::Node* GetNode() const { return node_.Get(); }

private:
    engine::Ref<engine::Node> node_;
};

/// Builds cell instances from layout text; instances wait under `root` until they join a group.
class DefaultItemHelper : public IItemHelper {
public:
    using InstanceBuilder =
        std::function<std::unique_ptr<engine::Node>(const std::string& assetName, std::string_view text)>;
    DefaultItemHelper(ItemComponent& service, engine::Node& root, InstanceBuilder builder)
        : service_(&service), root_(&root), builder_(std::move(builder)) {}

    engine::Node* InstantiateItem(const std::any& asset) override;
    IItem* CreateItem(engine::Node& instance, IItemGroup& itemGroup, const std::any& userData) override;
    void ReleaseItem(const std::any& asset, engine::Node* instance) override;

private:
    ItemComponent* service_;
    engine::Ref<engine::Node> root_;
    InstanceBuilder builder_;
};

/// The row of the item table a show needs: the cell's asset and its group.
struct ItemRow {
    std::string assetName;
    std::string groupName;
};
/// One group's pool settings, as the group table gives them.
struct ItemGroupSetting {
    std::string name;
    float instanceAutoReleaseInterval = 60;
    int instanceCapacity = 16;
    float instanceExpireTime = 60;
    int instancePriority = 0;
};

/// The scene's settings of the item service.
struct ItemComponentSettings {
    bool enableShowItemUpdateEvent = false;
    bool enableShowItemDependencyAssetEvent = false;
    std::vector<ItemGroupSetting> itemGroups;
};

/// The item service: it creates the helpers, holds the instance root, turns the module's notices
/// into events and shows table rows for the owners' loaders.
class ItemComponent : public ShowService<Item> {
public:
    static constexpr int DefaultPriority = 0;
    /// The priority of every show through an owner's loader.
    static constexpr int LoaderPriority = 70;
    using RowLookup = std::function<std::optional<ItemRow>(std::int32_t itemId)>;

    /// Instances go under an "Item Instances" node beneath `parent`; assets load through
    /// `resources`, events queue on `events`.
    ItemComponent(engine::Node& parent, IItemResourceManager& resources, engine::ObjectPoolManager& pools,
                  engine::EventService& events, DefaultItemHelper::InstanceBuilder builder,
                  const ItemComponentSettings& settings = {});
    ~ItemComponent() override;
    ItemComponent(const ItemComponent&) = delete;
    ItemComponent& operator=(const ItemComponent&) = delete;

    ItemManager& Manager() { return manager_; }
    engine::Node& InstanceRoot() const { return *instanceRoot_; }
    /// Where a cell's own loaders show entities; none when the scene has no entity service.
    void SetEntityService(ShowService<engine::Entity>* entities) { entities_ = entities; }
    /// Table rows for shows by item id.
    void SetRowLookup(RowLookup lookup) { rows_ = std::move(lookup); }
    OwnerServices CellServices() { return {&events_, this, entities_}; }

    int ItemCount() const { return manager_.ItemCount(); }
    int ItemGroupCount() const { return manager_.ItemGroupCount(); }
    bool HasItemGroup(const std::string& name) const { return manager_.HasItemGroup(name); }
    IItemGroup* GetItemGroup(const std::string& name) const { return manager_.GetItemGroup(name); }
    std::vector<IItemGroup*> GetAllItemGroups() const { return manager_.GetAllItemGroups(); }
    bool AddItemGroup(const std::string& name, float instanceAutoReleaseInterval = 60, int instanceCapacity = 16,
                      float instanceExpireTime = 60, int instancePriority = 0);
    /// Adds every group of the table; a group that cannot be added is logged and skipped.
    void AddItemGroups(const std::vector<ItemGroupSetting>& groups);

    bool HasItem(int itemId) const { return manager_.HasItem(itemId); }
    Item* GetItem(int itemId) const { return static_cast<Item*>(manager_.GetItem(itemId)); }
    std::vector<Item*> GetItems(const std::string& assetName) const;
    std::vector<Item*> GetAllLoadedItems() const;
    std::vector<int> GetAllLoadingItemIds() const { return manager_.GetAllLoadingItemIds(); }
    bool IsLoadingItem(int itemId) const { return manager_.IsLoadingItem(itemId); }
    bool IsValidItem(const Item* item) const { return manager_.IsValidItem(item); }

    void ShowItem(int itemId, const std::string& logicType, const std::string& assetName, const std::string& groupName,
                  int priority = DefaultPriority, std::any userData = {});
    void HideItem(int itemId, std::any userData = {});
    void HideItem(Item* item, std::any userData = {});
    void HideAllLoadedItems(std::any userData = {}) { manager_.HideAllLoadedItems(std::move(userData)); }
    void HideAllLoadingItems();
    void SetItemInstanceLocked(Item* item, bool locked);
    void SetInstancePriority(Item* item, int priority);

    void Update(float elapseSeconds, float realElapseSeconds) { manager_.Update(elapseSeconds, realElapseSeconds); }
    void Shutdown();

    // The owners' loaders show through these.
    void Show(std::int32_t serialId, std::int32_t typeId, const std::string& logicType, std::any userData) override;
    bool IsLoading(std::int32_t serialId) const override { return IsLoadingItem(serialId); }
    bool Has(std::int32_t serialId) const override { return HasItem(serialId); }
    Item* Get(std::int32_t serialId) const override { return GetItem(serialId); }
    std::int32_t SerialOf(const Item& item) const override { return item.Id(); }
    void Hide(std::int32_t serialId) override { HideItem(serialId); }

private:
    /// The component's record inside the module's user data, or null.
    static ShowItemInfo* InfoOf(const std::any& userData);
    /// Returns a show's record to its pool; only outcomes and cancellations end a record.
    void Finish(int itemId, ShowItemInfo* info);
    void OnSuccess(const ShowItemSuccessNotice& notice);
    void OnFailure(const ShowItemFailureNotice& notice);
    void OnUpdate(const ShowItemUpdateNotice& notice);
    void OnDependency(const ShowItemDependencyAssetNotice& notice);
    void OnHideComplete(const HideItemCompleteNotice& notice);

    ItemManager manager_;
    engine::EventService& events_;
    engine::Ref<engine::Node> instanceRoot_;
    DefaultItemHelper helper_;
    std::vector<std::unique_ptr<DefaultItemGroupHelper>> groupHelpers_;
    std::map<int, ShowItemInfo*> inFlight_;  // item id to its record, from show to outcome
    ShowService<engine::Entity>* entities_ = nullptr;
    RowLookup rows_;
};

/// Loads cell assets through the resource service; a load reports no progress of its own.
class ResourceItemLoader : public IItemResourceManager {
public:
    explicit ResourceItemLoader(engine::Resources& resources) : resources_(&resources) {}
    void LoadAsset(const std::string& name, int priority, const LoadAssetCallbacks& callbacks,
                   std::any userData) override;

private:
    engine::Ref<engine::Resources> resources_;
};

}  // namespace Varnok
