/*
 * Builds a pooled subscriber for an owner and empties it again.
 */
#include "framework/loaders/EventSubscriber.h"

#include <utility>

namespace Varnok {

engine::Pooled<EventSubscriber> EventSubscriber::Create(std::string owner, engine::EventService& events) {
    engine::Pooled<EventSubscriber> subscriber = engine::ReferencePool::Take<EventSubscriber>();
    // Must use owner before the next line moves it away, leaving its value unspecified.
    subscriber->pairs_ = engine::EventSubscriptions::Create(events, owner);
    subscriber->owner_ = std::move(owner);
    return subscriber;
}

void EventSubscriber::Clear() {
    pairs_.Reset();
    owner_.clear();
}

}  // namespace Varnok
