#pragma once
// Queued events: one small pooled record class per kind of change, delivered once a frame to the
// handlers subscribed under the class's id.

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/services/ReferencePool.h"

namespace engine {

/// Who fired an event; it identifies the firer and is never dereferenced by the service.
using EventSender = const void*;

class EventArgs;

/// What the service knows of one event class: its id, its name for messages, and how to give a
/// record back to the class's pool.
struct EventClass {
    std::int32_t id = 0;
    std::string name;
    void (*release)(EventArgs&) = nullptr;
};

namespace detail {
/// Ids are handed out in order of first use, so they are distinct for the run (and only for it).
std::int32_t NextEventId();
}  // namespace detail

/// Base of every event record, as the service sees it.
class EventArgs : public Reference {
public:
    std::int32_t Id() const { return class_->id; }
    const std::string& Name() const { return class_->name; }
    /// Clears the record and returns it to its pool; the service does this after delivery.
    void Release() { class_->release(*this); }

protected:
    explicit EventArgs(const EventClass& eventClass) : class_(&eventClass) {}
    // A copy keeps the class (only records of one class are ever assigned); the pool state is never copied.
    EventArgs(const EventArgs&) noexcept = default;
    EventArgs& operator=(const EventArgs&) noexcept = default;

private:
    const EventClass* class_;
};

/// The base an event class derives from, naming itself:
///
///     struct PlayerDiamondChangeEventArgs : Event<PlayerDiamondChangeEventArgs> {
///         std::int64_t LastDiamond = 0;
///         std::int64_t CurrentDiamond = 0;
///     };
///
/// It gives the class a static EventId() fixed at first use, a pooled Create(fields...) that
/// takes every payload field in declaration order, and a Clear() that resets all fields to their
/// defaults. A class whose reset differs declares its own Clear(), which the pool then calls.
template <class T>
class Event : public EventArgs {
public:
    Event() : EventArgs(Class()) {}

    static std::int32_t EventId() { return Class().id; }
    static const std::string& EventName() { return Class().name; }

    /// A record from the pool with the payload set, ready to fire.
    template <class... Fields>
    static T* Create(Fields&&... fields) {
        T* record = ReferencePool::Acquire<T>();
        if constexpr (sizeof...(Fields) == 0) {
            *record = T{};
        } else {
            *record = T{{}, std::forward<Fields>(fields)...};
        }
        return record;
    }

    void Clear() { static_cast<T&>(*this) = T{}; }

private:
    static const EventClass& Class() {
        static const EventClass eventClass{detail::NextEventId(), TypeName<T>(), &ReleaseRecord};
        return eventClass;
    }
    static void ReleaseRecord(EventArgs& record) { ReferencePool::Release(static_cast<T*>(&record)); }
};

/// A callable with identity: two handlers made from the same function, or from the same method
/// bound to the same object, compare equal, so the same binding can be unsubscribed later. A
/// method taking a derived record type only runs for records of that class. A method bound to
/// a Trackable object is skipped once the object is gone.
class EventHandler {
public:
    using Function = void (*)(EventSender, EventArgs&);

    EventHandler() = default;
    EventHandler(Function function) : invoke_(function ? &InvokeFunction : nullptr) {
        std::memcpy(target_, &function, sizeof(function));
    }
    // The object may be of a class derived from the method's, as when a form binds a method of
    // its base class.
    template <class O, class C, class A>
    requires std::is_base_of_v<C, O> EventHandler(O* object, void (C::*method)(EventSender, A&)) {
        Bind<O, C, decltype(method), A, true>(object, method);
    }
    template <class O, class C, class A>
    requires std::is_base_of_v<C, O> EventHandler(O* object, void (C::*method)(A&)) {
        Bind<O, C, decltype(method), A, false>(object, method);
    }
    /// A handler from any callable. Each call makes a new identity; copies of the result share it.
    template <class F>
    static EventHandler From(F&& callable) {
        EventHandler handler;
        handler.callable_ = std::make_shared<std::function<void(EventSender, EventArgs&)>>(std::forward<F>(callable));
        handler.invoke_ = &InvokeCallable;
        return handler;
    }

    explicit operator bool() const { return invoke_ != nullptr; }
    bool operator==(const EventHandler& o) const {
        return invoke_ == o.invoke_ && object_ == o.object_ && callable_ == o.callable_ &&
               std::memcmp(target_, o.target_, sizeof(target_)) == 0;
    }
    void operator()(EventSender sender, EventArgs& args) const { invoke_(*this, sender, args); }

private:
    using Invoker = void (*)(const EventHandler&, EventSender, EventArgs&);
    static constexpr std::size_t kTargetBytes = 4 * sizeof(void*);

    template <class O, class C, class M, class A, bool WithSender>
    void Bind(O* object, M method) {
        static_assert(sizeof(M) <= kTargetBytes, "method pointer too large for an event handler");
        if (!object || !method) return;
        object_ = static_cast<C*>(object);
        std::memcpy(target_, &method, sizeof(method));
        if constexpr (std::is_base_of_v<Trackable, O>) alive_ = object->Handle();
        invoke_ = &InvokeMethod<C, M, A, WithSender>;
    }

    static void InvokeFunction(const EventHandler& h, EventSender sender, EventArgs& args) {
        Function function;
        std::memcpy(&function, h.target_, sizeof(function));
        function(sender, args);
    }
    static void InvokeCallable(const EventHandler& h, EventSender sender, EventArgs& args) {
        (*h.callable_)(sender, args);
    }
    template <class C, class M, class A, bool WithSender>
    static void InvokeMethod(const EventHandler& h, EventSender sender, EventArgs& args) {
        if (h.alive_ && !*h.alive_) return;
        M method;
        std::memcpy(&method, h.target_, sizeof(method));
        C* object = static_cast<C*>(const_cast<void*>(h.object_));
        using Record = std::remove_const_t<A>;
        if constexpr (std::is_same_v<Record, EventArgs>) {
            Call<WithSender>(object, method, sender, args);
        } else {
            static_assert(std::is_base_of_v<Event<Record>, Record>, "a handler takes an event record");
            if (args.Id() != Record::EventId()) return;  // a record of another class is ignored
            Call<WithSender>(object, method, sender, static_cast<Record&>(args));
        }
    }
    template <bool WithSender, class C, class M, class R>
    static void Call(C* object, M method, EventSender sender, R& record) {
        if constexpr (WithSender) {
            (object->*method)(sender, record);
        } else {
            (object->*method)(record);
        }
    }

    Invoker invoke_ = nullptr;
    const void* object_ = nullptr;             // identity of the bound object, never owned
    unsigned char target_[kTargetBytes] = {};  // the function or method pointer's bytes
    std::shared_ptr<std::function<void(EventSender, EventArgs&)>> callable_;
    std::shared_ptr<Trackable*> alive_;  // set for Trackable objects: null inside once it died
};

/// Queues fired records and delivers them on the main thread. Fire may be called from any
/// thread; subscribing, unsubscribing and Update belong to the main thread.
class EventService {
public:
    EventService() = default;
    EventService(const EventService&) = delete;
    EventService& operator=(const EventService&) = delete;
    ~EventService();

    /// Adds a handler under `id`, after the ones already there. Throws std::invalid_argument for
    /// an empty handler or one already subscribed under this id.
    void Subscribe(std::int32_t id, const EventHandler& handler);
    /// A method taking a record class, subscribed under that class's id.
    template <class O, class C, class A>
    void Subscribe(O* object, void (C::*method)(EventSender, A&)) {
        Subscribe(std::remove_const_t<A>::EventId(), EventHandler(object, method));
    }
    template <class O, class C, class A>
    void Subscribe(O* object, void (C::*method)(A&)) {
        Subscribe(std::remove_const_t<A>::EventId(), EventHandler(object, method));
    }
    /// Removes a handler; safe during delivery, also for a handler that has not run yet.
    /// Throws std::invalid_argument when it is not subscribed under `id`.
    void Unsubscribe(std::int32_t id, const EventHandler& handler);
    bool Check(std::int32_t id, const EventHandler& handler) const;
    std::size_t Count(std::int32_t id) const;

    /// Queues the record and returns at once; the service releases it after delivery. Null
    /// throws std::invalid_argument.
    void Fire(EventSender sender, EventArgs* record);
    /// Delivers the queue oldest first until it is empty, including what handlers fire meanwhile.
    /// Each handler's exception is logged with the event's name and the others still run.
    void Update();
    std::size_t QueuedCount() const;
    /// Drops every handler and releases undelivered records; during Update it happens at the end.
    void Shutdown();

private:
    struct Entry {
        EventSender sender = nullptr;
        EventArgs* record = nullptr;  // lent by its pool until released
    };
    struct Slot {
        EventHandler handler;
        bool removed = false;
    };
    struct HandlerList {
        std::vector<Slot> slots;
        int walking = 0;  // deliveries in progress over this list
        bool dirty = false;
    };

    void Deliver(const Entry& entry);
    void DropAll();

    mutable std::mutex queueMutex_;
    std::vector<Entry> queue_;
    std::size_t head_ = 0;
    std::unordered_map<std::int32_t, HandlerList> handlers_;
    bool delivering_ = false;
    bool shutdownPending_ = false;
};

/// The (event id, handler) pairs one owner subscribed, so that the owner ends them all at once
/// when it closes, hides or unloads. Pooled: take one with Create and hand it back when done.
class EventSubscriptions : public Reference {
public:
    static Pooled<EventSubscriptions> Create(EventService& service, std::string owner);

    /// Subscribes on the service and records the pair. Throws for an empty handler.
    void Subscribe(std::int32_t id, const EventHandler& handler);
    template <class O, class C, class A>
    void Subscribe(O* object, void (C::*method)(EventSender, A&)) {
        Subscribe(std::remove_const_t<A>::EventId(), EventHandler(object, method));
    }
    template <class O, class C, class A>
    void Subscribe(O* object, void (C::*method)(A&)) {
        Subscribe(std::remove_const_t<A>::EventId(), EventHandler(object, method));
    }
    /// Throws std::invalid_argument when the pair was not recorded here.
    void Unsubscribe(std::int32_t id, const EventHandler& handler);
    /// Ends every recorded subscription, in the order they were made.
    void UnsubscribeAll();
    std::size_t Count() const { return pairs_.size(); }
    const std::string& Owner() const { return owner_; }
    /// Run by the pool: ends what is still subscribed, then forgets the service and the owner.
    void Clear();

private:
    EventService* service_ = nullptr;  // the game's service, which outlives every owner
    std::string owner_;
    std::vector<std::pair<std::int32_t, EventHandler>> pairs_;
};

}  // namespace engine
