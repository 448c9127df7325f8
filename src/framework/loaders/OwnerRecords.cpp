/*
 * Makes an owner's subscriber and loaders on first use and releases them in a fixed order. A
 * missing service throws before Create runs, leaving the record unset.
 */
#include "framework/loaders/OwnerRecords.h"

#include <stdexcept>

#include <fmt/format.h>

namespace Varnok {

namespace {
// With owner "Shop" and what "list-item", a null service throws "'Shop' has no list-item service."
template <class S>
S& Need(S* service, const std::string& owner, const char* what) {
    if (!service) throw std::logic_error(fmt::format("'{}' has no {} service.", owner, what));
    return *service;
}
}  // namespace

// Subscriptions end first, so events raised by the hides below no longer reach handlers subscribed
// here.
void OwnerRecords::Release() {
    if (subscriber_) {
        subscriber_->UnSubscribeAll();
        subscriber_.Reset();
    }
    if (entities_) {
        entities_->HideAllEntity();
        entities_.Reset();
    }
    if (items_) {
        items_->HideAllItem();
        items_.Reset();
    }
}

EventSubscriber& OwnerRecords::Subscriber() {
    if (!subscriber_) subscriber_ = EventSubscriber::Create(owner_, Need(services_.events, owner_, "event"));
    return *subscriber_;
}

ItemLoader& OwnerRecords::Items() {
    if (!items_) {
        // Argument evaluation order is unspecified, so with both services null either message may
        // appear.
        items_ = ItemLoader::Create(owner_, Need(services_.items, owner_, "list-item"),
                                    Need(services_.events, owner_, "event"));
    }
    return *items_;
}

EntityLoader& OwnerRecords::Entities() {
    if (!entities_) {
        entities_ = EntityLoader::Create(owner_, Need(services_.entities, owner_, "entity"),
                                         Need(services_.events, owner_, "event"));
    }
    return *entities_;
}

}  // namespace Varnok
