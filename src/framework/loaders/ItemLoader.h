#pragma once
// The list items one owner showed, and the serial ids they are shown under.

#include <any>
#include <cstdint>
#include <string>

#include "engine/core/TypeName.h"
#include "engine/services/ReferencePool.h"
#include "framework/loaders/ShowLoader.h"

namespace Varnok {

/// Hands out the serial ids of shown list items: the counter plus one, never reused.
class ItemExtension {
public:
    static std::int32_t GenerateSerialId() { return ++serialId_; }
    static std::int32_t LastSerialId() { return serialId_; }

private:
    static inline std::int32_t serialId_ = 0;
};

/// The list items an owner showed, so that it hides them all when it closes or hides. Pooled.
class ItemLoader : public ShowLoader<Item> {
public:
    /// A loader of `owner` (named in messages) that shows through `items` and hears its outcomes
    /// on `events`.
    static engine::Pooled<ItemLoader> Create(std::string owner, ShowService<Item>& items, engine::EventService& events);

    /// Shows the item row `itemId` as a bare layout; `onShowSuccess` runs at the dispatch that
    /// delivers the show, never inside this call. Returns the new serial id.
    std::int32_t ShowItem(std::int32_t itemId, Callback onShowSuccess = {}, std::any userData = {}) {
        return ShowItem(itemId, std::string(), std::move(onShowSuccess), std::move(userData));
    }
    /// The same with a logic of class `logicType`.
    std::int32_t ShowItem(std::int32_t itemId, const std::string& logicType, Callback onShowSuccess = {},
                          std::any userData = {}) {
        return Show(ItemExtension::GenerateSerialId(), itemId, logicType, std::move(onShowSuccess),
                    std::move(userData));
    }
    template <class Logic>
    std::int32_t ShowItem(std::int32_t itemId, Callback onShowSuccess = {}, std::any userData = {}) {
        return ShowItem(itemId, engine::TypeName<Logic>(), std::move(onShowSuccess), std::move(userData));
    }

    bool HasItem(std::int32_t serialId) const { return Has(serialId); }
    Item* GetItem(std::int32_t serialId) const { return Get(serialId); }
    void HideItem(std::int32_t serialId) { Hide(serialId); }
    void HideItem(const Item* item) { Hide(item); }
    void HideAllItem() { HideAll(); }
};

}  // namespace Varnok
