#pragma once
// The records a form, list cell or scene entity keeps of what it subscribed to and showed,
// made on first use and released together when the owner closes or hides.

#include <any>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/TypeName.h"
#include "engine/services/Events.h"
#include "engine/services/ReferencePool.h"
#include "framework/loaders/EntityLoader.h"
#include "framework/loaders/EventSubscriber.h"
#include "framework/loaders/ItemLoader.h"

namespace Varnok {

/// The services an owner's records work through; the game's, outliving every owner.
struct OwnerServices {
    engine::EventService* events = nullptr;
    ShowService<Item>* items = nullptr;
    ShowService<engine::Entity>* entities = nullptr;
};

/// One owner's subscriber and loaders, each taken from its pool on first use. The queries answer
/// as for an empty record when the record was never made.
class OwnerRecords {
public:
    OwnerRecords(std::string owner, OwnerServices services) : owner_(std::move(owner)), services_(services) {}
    OwnerRecords(const OwnerRecords&) = delete;
    OwnerRecords& operator=(const OwnerRecords&) = delete;
    ~OwnerRecords() { Release(); }

    void Subscribe(std::int32_t id, const engine::EventHandler& handler) { Subscriber().Subscribe(id, handler); }
    template <class O, class C, class A>
    void Subscribe(O* object, void (C::*method)(engine::EventSender, A&)) {
        Subscriber().Subscribe(object, method);
    }
    void UnSubscribe(std::int32_t id, const engine::EventHandler& handler) {
        if (subscriber_) subscriber_->UnSubscribe(id, handler);
    }
    void UnSubscribeAll() {
        if (subscriber_) subscriber_->UnSubscribeAll();
    }

    std::int32_t ShowItem(std::int32_t itemId, ItemLoader::Callback onShowSuccess = {}, std::any userData = {}) {
        return Items().ShowItem(itemId, std::move(onShowSuccess), std::move(userData));
    }
    std::int32_t ShowItem(std::int32_t itemId, const std::string& logicType, ItemLoader::Callback onShowSuccess = {},
                          std::any userData = {}) {
        return Items().ShowItem(itemId, logicType, std::move(onShowSuccess), std::move(userData));
    }
    template <class Logic>
    std::int32_t ShowItem(std::int32_t itemId, ItemLoader::Callback onShowSuccess = {}, std::any userData = {}) {
        return Items().ShowItem(itemId, engine::TypeName<Logic>(), std::move(onShowSuccess), std::move(userData));
    }
    bool HasItem(std::int32_t serialId) const { return items_ && items_->HasItem(serialId); }
    Item* GetItem(std::int32_t serialId) const { return items_ ? items_->GetItem(serialId) : nullptr; }
    void HideItem(std::int32_t serialId) {
        if (items_) items_->HideItem(serialId);
    }
    void HideItem(const Item* item) {
        if (items_) items_->HideItem(item);
    }
    void HideAllItem() {
        if (items_) items_->HideAllItem();
    }

    std::int32_t ShowEntity(std::int32_t entityId, const std::string& logicType,
                            EntityLoader::Callback onShowSuccess = {}, std::any userData = {}) {
        return Entities().ShowEntity(entityId, logicType, std::move(onShowSuccess), std::move(userData));
    }
    template <class Logic>
    std::int32_t ShowEntity(std::int32_t entityId, EntityLoader::Callback onShowSuccess = {}, std::any userData = {}) {
        return Entities().ShowEntity(entityId, engine::TypeName<Logic>(), std::move(onShowSuccess),
                                     std::move(userData));
    }
    bool HasEntity(std::int32_t serialId) const { return entities_ && entities_->HasEntity(serialId); }
    engine::Entity* GetEntity(std::int32_t serialId) const {
        return entities_ ? entities_->GetEntity(serialId) : nullptr;
    }
    void HideEntity(std::int32_t serialId) {
        if (entities_) entities_->HideEntity(serialId);
    }
    void HideEntity(const engine::Entity* entity) {
        if (entities_) entities_->HideEntity(entity);
    }
    void HideAllEntity() {
        if (entities_) entities_->HideAllEntity();
    }

    /// What the owner does when it closes or hides: ends its subscriptions, then hides its
    /// entities, then its list items, handing each record back to its pool.
    void Release();

private:
    EventSubscriber& Subscriber();
    ItemLoader& Items();
    EntityLoader& Entities();

    std::string owner_;
    OwnerServices services_;
    engine::Pooled<EventSubscriber> subscriber_;
    engine::Pooled<EntityLoader> entities_;
    engine::Pooled<ItemLoader> items_;
};

}  // namespace Varnok
