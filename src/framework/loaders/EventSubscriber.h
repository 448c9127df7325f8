#pragma once
// The events one owner subscribed to, ended all at once when it closes, hides or unloads.

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

#include "engine/services/Events.h"
#include "engine/services/ReferencePool.h"

namespace Varnok {

/// The (event id, handler) pairs of one form, list cell, entity or data module. Pooled.
class EventSubscriber : public engine::Reference {
public:
    /// A subscriber of `owner` (named in messages) on `events`.
    static engine::Pooled<EventSubscriber> Create(std::string owner, engine::EventService& events);

    /// Throws std::invalid_argument with "Event handler is invalid." for an empty handler.
    void Subscribe(std::int32_t id, const engine::EventHandler& handler) { pairs_->Subscribe(id, handler); }
    template <class O, class C, class A>
    void Subscribe(O* object, void (C::*method)(engine::EventSender, A&)) {
        Subscribe(std::remove_const_t<A>::EventId(), engine::EventHandler(object, method));
    }
    /// Throws std::invalid_argument with "Event '{id}' not exists specified handler." when the
    /// pair was not subscribed here.
    void UnSubscribe(std::int32_t id, const engine::EventHandler& handler) { pairs_->Unsubscribe(id, handler); }
    /// Ends every pair, in the order they were subscribed.
    void UnSubscribeAll() { pairs_->UnsubscribeAll(); }

    std::size_t Count() const { return pairs_ ? pairs_->Count() : 0; }
    const std::string& Owner() const { return owner_; }
    /// Run by the pool: ends what is still subscribed and forgets the owner.
    void Clear();

private:
    engine::Pooled<engine::EventSubscriptions> pairs_;
    std::string owner_;
};

}  // namespace Varnok
