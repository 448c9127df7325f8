/*
 * Fired records wait in a queue until Update hands them, one at a time, to the handlers listed
 * under the record's id and then releases them. queueMutex_ covers the queue alone and is not held
 * while a handler runs, so a handler may itself fire. During delivery, removals are only marked
 * and a shutdown is put off, because Deliver still holds a reference to the handler list.
 * EventSubscriptions sits on top and remembers one owner's pairs so that they can be ended
 * together.
 */
#include "engine/services/Events.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace engine {

std::int32_t detail::NextEventId() {
    static std::atomic<std::int32_t> last{0};
    // Atomic, so two classes first used on different threads still get different ids. The first is
    // 1, above the 0 an EventClass starts with.
    return ++last;
}

EventService::~EventService() {
    DropAll();
}

void EventService::Subscribe(std::int32_t id, const EventHandler& handler) {
    if (!handler) throw std::invalid_argument("Event handler is invalid.");
    // Check skips slots marked removed, so a handler unsubscribed during a delivery can subscribe
    // again at once; it gets a new slot at the end.
    if (Check(id, handler)) throw std::invalid_argument(fmt::format("Event '{0}' not allow duplicate handler.", id));
    handlers_[id].slots.push_back({handler, false});
}

void EventService::Unsubscribe(std::int32_t id, const EventHandler& handler) {
    auto it = handlers_.find(id);
    if (it != handlers_.end()) {
        HandlerList& list = it->second;
        for (std::size_t i = 0; i < list.slots.size(); ++i) {
            Slot& slot = list.slots[i];
            if (slot.removed || !(slot.handler == handler)) continue;
            if (list.walking > 0) {
                // A delivery is walking this list by index: mark now, compact when it is done.
                slot.removed = true;
                list.dirty = true;
            } else {
                list.slots.erase(list.slots.begin() + std::ptrdiff_t(i));
            }
            return;
        }
    }
    throw std::invalid_argument(fmt::format("Event '{0}' not exists specified handler.", id));
}

bool EventService::Check(std::int32_t id, const EventHandler& handler) const {
    auto it = handlers_.find(id);
    if (it == handlers_.end()) return false;
    return std::any_of(it->second.slots.begin(), it->second.slots.end(),
                       [&](const Slot& s) { return !s.removed && s.handler == handler; });
}

std::size_t EventService::Count(std::int32_t id) const {
    auto it = handlers_.find(id);
    if (it == handlers_.end()) return 0;
    return std::size_t(
        std::count_if(it->second.slots.begin(), it->second.slots.end(), [](const Slot& s) { return !s.removed; }));
}

void EventService::Fire(EventSender sender, EventArgs* record) {
    if (!record) throw std::invalid_argument("Event is invalid.");
    std::lock_guard lock(queueMutex_);
    queue_.push_back({sender, record});
}

std::size_t EventService::QueuedCount() const {
    std::lock_guard lock(queueMutex_);
    // Entries before head_ were already taken: 5 entries with head_ at 2 count as 3, without the
    // record being delivered.
    return queue_.size() - head_;
}

void EventService::Update() {
    if (delivering_) {
        Log::Error("Events are already being delivered; a nested update is ignored.");
        return;
    }
    delivering_ = true;
    for (;;) {
        Entry entry;
        {
            std::lock_guard lock(queueMutex_);
            if (head_ == queue_.size()) {
                // Emptied, not shrunk: a steady frame allocates nothing.
                queue_.clear();
                head_ = 0;
                break;
            }
            // Copied out so that the lock is gone before handlers run; a Fire from a handler takes
            // the same mutex. If the last of 3 records makes a handler fire another, head_ is 3
            // but the size is 4, and the loop goes on.
            entry = queue_[head_++];
        }
        Deliver(entry);
        entry.record->Release();
    }
    delivering_ = false;
    // delivering_ has to be false by now, or Shutdown would only set shutdownPending_ again.
    if (shutdownPending_) Shutdown();
}

void EventService::Deliver(const Entry& entry) {
    auto it = handlers_.find(entry.record->Id());
    if (it == handlers_.end()) return;
    HandlerList& list = it->second;  // map nodes stay put when other ids are added
    ++list.walking;
    // Handlers subscribed while this record is delivered first see the next record.
    std::size_t count = list.slots.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (list.slots[i].removed) continue;
        EventHandler handler = list.slots[i].handler;  // the list may grow while it runs
        try {
            handler(entry.sender, *entry.record);
        } catch (const std::exception& e) {
            Log::Error("Event '{}' handler failed with exception '{}'.", entry.record->Name(), e.what());
        } catch (...) {
            Log::Error("Event '{}' handler failed with an unknown exception.", entry.record->Name());
        }
    }
    // With slots A, B, C where A removes B, index 1 is skipped, C still runs at index 2, and only
    // then does the list shrink to A, C.
    if (--list.walking == 0 && list.dirty) {
        std::erase_if(list.slots, [](const Slot& s) { return s.removed; });
        list.dirty = false;
    }
}

void EventService::Shutdown() {
    // Clearing handlers_ now would destroy the list Deliver is walking, so Update comes back here
    // once the queue is empty.
    if (delivering_) {
        shutdownPending_ = true;
        return;
    }
    shutdownPending_ = false;
    DropAll();
}

void EventService::DropAll() {
    std::vector<Entry> pending;
    {
        std::lock_guard lock(queueMutex_);
        // Starts at head_ because earlier entries belong to Update, which releases them itself;
        // copying them too would release them twice.
        pending.assign(queue_.begin() + std::ptrdiff_t(head_), queue_.end());
        queue_.clear();
        head_ = 0;
    }
    for (const Entry& e : pending) e.record->Release();
    handlers_.clear();
}

Pooled<EventSubscriptions> EventSubscriptions::Create(EventService& service, std::string owner) {
    Pooled<EventSubscriptions> record = ReferencePool::Take<EventSubscriptions>();
    record->service_ = &service;
    record->owner_ = std::move(owner);
    return record;
}

void EventSubscriptions::Subscribe(std::int32_t id, const EventHandler& handler) {
    if (!handler) throw std::invalid_argument("Event handler is invalid.");
    if (!service_) throw std::logic_error("Event subscriptions are not bound to an event service.");
    // The service goes first: if it throws for a duplicate, no pair is recorded, and
    // UnsubscribeAll cannot end a subscription made elsewhere.
    service_->Subscribe(id, handler);
    pairs_.emplace_back(id, handler);
}

void EventSubscriptions::Unsubscribe(std::int32_t id, const EventHandler& handler) {
    auto it =
        std::find_if(pairs_.begin(), pairs_.end(), [&](const auto& p) { return p.first == id && p.second == handler; });
    if (it == pairs_.end()) throw std::invalid_argument(fmt::format("Event '{0}' not exists specified handler.", id));
    pairs_.erase(it);
    service_->Unsubscribe(id, handler);
}

void EventSubscriptions::UnsubscribeAll() {
    for (const auto& [id, handler] : pairs_) {
        try {
            service_->Unsubscribe(id, handler);
        } catch (const std::exception& e) {
            // The service was shut down (or the pair removed behind our back); nothing to undo.
            Log::Warning("{}: {}", owner_, e.what());
        }
    }
    pairs_.clear();
}

void EventSubscriptions::Clear() {
    // Has to come before service_ is reset, since UnsubscribeAll calls through it.
    if (!pairs_.empty() && service_) UnsubscribeAll();
    pairs_.clear();
    service_ = nullptr;
    owner_.clear();
}

}  // namespace engine
