/*
 * Shows and hides pooled items for the game and turns the item manager's notices into events. A
 * show puts the logic type and the caller's data into a pooled ShowItemInfo, which travels through
 * the manager as user data; the success and failure handlers copy its contents, give the record
 * back through Finish and then fire the event. The map of records by item id lets a cancelled load
 * and Shutdown give records back as well. The helper builds, adopts and destroys the nodes, and
 * the loader turns resource bytes into the ItemAsset that the helper reads.
 */
#include "framework/items/ItemComponent.h"

#include <fmt/format.h>

#include <exception>
#include <utility>

#include "engine/core/Log.h"

namespace Varnok {

// Null when the asset is not an ItemAsset or the builder makes no node; otherwise the new node is
// owned by the root as its child.
engine::Node* DefaultItemHelper::InstantiateItem(const std::any& asset) {
    const auto* loaded = std::any_cast<ItemAsset>(&asset);
    if (!loaded) return nullptr;
    std::unique_ptr<engine::Node> instance = builder_(loaded->name, loaded->text);
    if (!instance) return nullptr;
    return &root_->AddChild(std::move(instance));
}

IItem* DefaultItemHelper::CreateItem(engine::Node& instance, IItemGroup& itemGroup, const std::any& userData) {
    (void)userData;
    auto* groupHelper = dynamic_cast<DefaultItemGroupHelper*>(&itemGroup.Helper());
    if (groupHelper && groupHelper->GetNode() && instance.Parent() != groupHelper->GetNode()) {
        instance.SetParent(*groupHelper->GetNode(), true);
    }
    // An instance that already carries an Item keeps it, along with the logic attached to it.
    Item* item = instance.Get<Item>();
    if (!item) item = &instance.Add<Item>();
    item->service_ = service_;
    return item;
}

void DefaultItemHelper::ReleaseItem(const std::any& asset, engine::Node* instance) {
    (void)asset;  // the layout text goes with the last copy of the asset
    if (instance) instance->Destroy();
}

void ResourceItemLoader::LoadAsset(const std::string& name, int priority, const LoadAssetCallbacks& callbacks,
                                   std::any userData) {
    // Here the failure arrives before this call returns, so a caller must be ready for it inside
    // LoadAsset.
    if (!resources_) {
        callbacks.failure(name, "NotReady", "Resource component is invalid.", userData);
        return;
    }
    engine::Resources::LoadCallbacks load;
    // The callbacks are captured by value, as the load may end after the caller's reference is
    // gone. The bytes become the layout text, and the duration is reported as 0.
    load.success = [callbacks](const std::string& asset, std::span<const std::uint8_t> bytes, const std::any& user) {
        callbacks.success(asset, ItemAsset{asset, std::string(bytes.begin(), bytes.end())}, 0.0f, user);
    };
    load.failure = [callbacks](const std::string& asset, const std::string& error, const std::any& user) {
        callbacks.failure(asset, "AssetError", error, user);
    };
    resources_->LoadAsset(name, priority, std::move(load), std::move(userData));
}

ItemComponent::ItemComponent(engine::Node& parent, IItemResourceManager& resources, engine::ObjectPoolManager& pools,
                             engine::EventService& events, DefaultItemHelper::InstanceBuilder builder,
                             const ItemComponentSettings& settings)
    : events_(events),
      instanceRoot_(&parent.AddChild("Item Instances")),
      helper_(*this, *instanceRoot_, std::move(builder)) {
    // These handlers capture `this`, so the component must stay at its address while the manager
    // can call them.
    manager_.showItemSuccess = [this](const ShowItemSuccessNotice& n) { OnSuccess(n); };
    manager_.showItemFailure = [this](const ShowItemFailureNotice& n) { OnFailure(n); };
    manager_.hideItemComplete = [this](const HideItemCompleteNotice& n) { OnHideComplete(n); };
    // With the setting off no handler is set, and the matching event does not fire; the same goes
    // for the dependency notice below.
    if (settings.enableShowItemUpdateEvent) {
        manager_.showItemUpdate = [this](const ShowItemUpdateNotice& n) { OnUpdate(n); };
    }
    if (settings.enableShowItemDependencyAssetEvent) {
        manager_.showItemDependencyAsset = [this](const ShowItemDependencyAssetNotice& n) { OnDependency(n); };
    }
    instanceRoot_->SetScale(1.0f);
    manager_.SetResourceManager(&resources);
    manager_.SetObjectPoolManager(&pools);
    manager_.SetItemHelper(&helper_);
    AddItemGroups(settings.itemGroups);
}

ItemComponent::~ItemComponent() {
    Shutdown();
}

void ItemComponent::Shutdown() {
    // The manager goes first, since its pending shows carry pointers to the records released
    // below. Clearing the map leaves a second call no records to release.
    manager_.Shutdown();
    for (auto& [id, info] : inFlight_) engine::ReferencePool::Release(info);
    inFlight_.clear();
}

bool ItemComponent::AddItemGroup(const std::string& name, float instanceAutoReleaseInterval, int instanceCapacity,
                                 float instanceExpireTime, int instancePriority) {
    // A duplicate name stops here, before a node or helper is made for it.
    if (manager_.HasItemGroup(name)) return false;
    engine::Node& node = instanceRoot_->AddChild(fmt::format("Item Group - {0}", name));
    node.SetScale(1.0f);
    // The manager gets a bare pointer, and the unique_ptr keeps that address valid when the vector
    // grows.
    groupHelpers_.push_back(std::make_unique<DefaultItemGroupHelper>(node));
    return manager_.AddItemGroup(name, instanceAutoReleaseInterval, instanceCapacity, instanceExpireTime,
                                 instancePriority, groupHelpers_.back().get());
}

void ItemComponent::AddItemGroups(const std::vector<ItemGroupSetting>& groups) {
    for (const ItemGroupSetting& g : groups) {
        bool added = false;
        // One bad group does not stop the rest. A throw logs both the error and the warning below;
        // a duplicate name logs only the warning.
        try {
            added = AddItemGroup(g.name, g.instanceAutoReleaseInterval, g.instanceCapacity, g.instanceExpireTime,
                                 g.instancePriority);
        } catch (const std::exception& e) {
            engine::Log::Error("{}", e.what());
        }
        if (!added) engine::Log::Warning("Add item group '{0}' failure.", g.name);
    }
}

std::vector<Item*> ItemComponent::GetItems(const std::string& assetName) const {
    std::vector<Item*> items;
    // The cast holds because the helper given to the manager, DefaultItemHelper, creates nothing
    // but Item objects.
    for (IItem* item : manager_.GetItems(assetName)) items.push_back(static_cast<Item*>(item));
    return items;
}

std::vector<Item*> ItemComponent::GetAllLoadedItems() const {
    std::vector<Item*> items;
    for (IItem* item : manager_.GetAllLoadedItems()) items.push_back(static_cast<Item*>(item));
    return items;
}

void ItemComponent::ShowItem(int itemId, const std::string& logicType, const std::string& assetName,
                             const std::string& groupName, int priority, std::any userData) {
    ShowItemInfo* info = engine::ReferencePool::Acquire<ShowItemInfo>();
    info->ItemLogicType = logicType;
    info->UserData = std::move(userData);
    try {
        manager_.ShowItem(itemId, assetName, groupName, priority, info);
    } catch (...) {
        engine::ReferencePool::Release(info);
        throw;
    }
    inFlight_[itemId] = info;
}

void ItemComponent::Show(std::int32_t serialId, std::int32_t typeId, const std::string& logicType, std::any userData) {
    // Without a row source or a row the request ends with the log line; no failure event is fired.
    std::optional<ItemRow> row = rows_ ? rows_(typeId) : std::nullopt;
    if (!row) {
        engine::Log::Error("Can not load item id '{0}' from data table.", typeId);
        return;
    }
    ShowItem(serialId, logicType, row->assetName, row->groupName, LoaderPriority, std::move(userData));
}

void ItemComponent::HideItem(int itemId, std::any userData) {
    // Asked before the hide, which ends the loading state. A cancelled load gives its record back
    // here, while a loaded item's record went back in OnSuccess.
    bool cancelling = manager_.IsLoadingItem(itemId);
    manager_.HideItem(itemId, std::move(userData));
    if (cancelling) {
        auto it = inFlight_.find(itemId);
        if (it != inFlight_.end()) Finish(itemId, it->second);
    }
}

void ItemComponent::HideItem(Item* item, std::any userData) {
    if (!item) {
        engine::Log::Warning("Item is invalid.");
        return;
    }
    HideItem(item->Id(), std::move(userData));
}

void ItemComponent::HideAllLoadingItems() {
    // Goes through HideItem so that each cancelled show also gives back its record.
    for (int id : manager_.GetAllLoadingItemIds()) HideItem(id);
}

void ItemComponent::SetItemInstanceLocked(Item* item, bool locked) {
    if (!item) return engine::Log::Warning("Item is invalid.");
    IItemGroup* group = item->GetItemGroup();
    if (!group) return engine::Log::Warning("Item group is invalid.");
    group->SetItemInstanceLocked(item->InstanceHandle(), locked);
}

void ItemComponent::SetInstancePriority(Item* item, int priority) {
    if (!item) return engine::Log::Warning("Item is invalid.");
    IItemGroup* group = item->GetItemGroup();
    if (!group) return engine::Log::Warning("Item group is invalid.");
    group->SetItemInstancePriority(item->InstanceHandle(), priority);
}

ShowItemInfo* ItemComponent::InfoOf(const std::any& userData) {
    // An empty value or one of another type gives null, and the handlers then report an empty
    // logic type and no data.
    ShowItemInfo* const* info = std::any_cast<ShowItemInfo*>(&userData);
    return info ? *info : nullptr;
}

void ItemComponent::Finish(int itemId, ShowItemInfo* info) {
    auto it = inFlight_.find(itemId);
    // The same id may have been shown again: if 7 was cancelled and now maps to a new record,
    // finishing the old one must leave that entry alone.
    if (it != inFlight_.end() && it->second == info) inFlight_.erase(it);
    // A record already in the pool is not released a second time.
    if (info && !info->InPool()) engine::ReferencePool::Release(info);
}

void ItemComponent::OnSuccess(const ShowItemSuccessNotice& notice) {
    auto* item = static_cast<Item*>(notice.Item);
    ShowItemInfo* info = InfoOf(notice.UserData);
    // Copied out first, because once Finish has released the record another show may take it and
    // overwrite it.
    std::string logicType = info ? info->ItemLogicType : std::string();
    std::any userData = info ? info->UserData : std::any();
    Finish(item->Id(), info);
    events_.Fire(this, ShowItemSuccessEventArgs::Create(item->Id(), std::move(logicType), item, notice.Duration,
                                                        std::move(userData)));
}

void ItemComponent::OnFailure(const ShowItemFailureNotice& notice) {
    engine::Log::Warning(
        "Show item failure, item id '{0}', asset name '{1}', item group name '{2}', error message '{3}'.",
        notice.ItemId, notice.ItemAssetName, notice.ItemGroupName, notice.ErrorMessage);
    // Same order as in OnSuccess: copy, finish, fire.
    ShowItemInfo* info = InfoOf(notice.UserData);
    std::string logicType = info ? info->ItemLogicType : std::string();
    std::any userData = info ? info->UserData : std::any();
    Finish(notice.ItemId, info);
    events_.Fire(this,
                 ShowItemFailureEventArgs::Create(notice.ItemId, std::move(logicType), notice.ItemAssetName,
                                                  notice.ItemGroupName, notice.ErrorMessage, std::move(userData)));
}

void ItemComponent::OnUpdate(const ShowItemUpdateNotice& notice) {
    // The show still needs its record, so progress only reads it.
    ShowItemInfo* info = InfoOf(notice.UserData);
    // The event is given copies, so it does not depend on the record once that has gone back.
    events_.Fire(this, ShowItemUpdateEventArgs::Create(notice.ItemId, info ? info->ItemLogicType : std::string(),
                                                       notice.ItemAssetName, notice.ItemGroupName, notice.Progress,
                                                       info ? info->UserData : std::any()));
}

void ItemComponent::OnDependency(const ShowItemDependencyAssetNotice& notice) {
    ShowItemInfo* info = InfoOf(notice.UserData);
    events_.Fire(this, ShowItemDependencyAssetEventArgs::Create(
                           notice.ItemId, info ? info->ItemLogicType : std::string(), notice.ItemAssetName,
                           notice.ItemGroupName, notice.DependencyAssetName, notice.LoadedCount, notice.TotalCount,
                           info ? info->UserData : std::any()));
}

void ItemComponent::OnHideComplete(const HideItemCompleteNotice& notice) {
    // The hide's own data goes out as given; no ShowItemInfo is unwrapped here.
    events_.Fire(this, HideItemCompleteEventArgs::Create(notice.ItemId, notice.ItemAssetName, notice.ItemGroup,
                                                         notice.UserData));
}

}  // namespace Varnok
