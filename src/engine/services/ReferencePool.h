#pragma once
// Per-class pools of small records (events, subscriptions, show requests) that are reused
// instead of allocated in every frame.

#include <concepts>
#include <cstddef>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/core/TypeName.h"

namespace engine {

/// Base of every pooled record. It carries the pool's bookkeeping, which copying and assigning
/// leave alone, so a record may reset itself by assigning a fresh value to itself.
class Reference {
public:
    Reference() = default;
    Reference(const Reference&) noexcept {}
    Reference& operator=(const Reference&) noexcept { return *this; }

    /// True while the record waits in its pool.
    bool InPool() const { return inPool_; }

private:
    friend class ReferencePool;
    bool inPool_ = false;
};

template <class T>
concept PooledRecord = std::derived_from<T, Reference> && std::default_initializable<T> && requires(T& t) {
    t.Clear();
};

/// Counters of one class's pool, for tests and the driver's statistics.
struct ReferencePoolInfo {
    std::size_t unused = 0;    // waiting in the pool
    std::size_t inUse = 0;     // handed out and not yet returned
    std::size_t acquired = 0;  // Acquire calls
    std::size_t released = 0;  // Release calls
    std::size_t created = 0;   // records constructed
};

template <class T>
class Pooled;

/// The pools, one per record class. The pool owns every record it ever made; Acquire lends one
/// out and Release clears it (T::Clear) and takes it back. Safe to use from any thread.
class ReferencePool {
public:
    template <PooledRecord T>
    static T* Acquire() {
        Collection<T>& c = Of<T>();
        std::lock_guard lock(c.mutex);
        ++c.info.acquired;
        T* record;
        if (c.free.empty()) {
            c.all.push_back(std::make_unique<T>());
            record = c.all.back().get();
            ++c.info.created;
            // Room for every record made, so that handing one back never allocates.
            c.free.reserve(c.all.capacity());
        } else {
            record = c.free.back();
            c.free.pop_back();
        }
        record->inPool_ = false;
        return record;
    }

    /// A record that returns to the pool by itself when the handle is reset or destroyed.
    template <PooledRecord T>
    static Pooled<T> Take() {
        return Pooled<T>(Acquire<T>());
    }

    /// Clears the record and puts it back. Releasing null or a record already in the pool is a
    /// programming error and throws.
    template <PooledRecord T>
    static void Release(T* record) {
        if (!record) throw std::invalid_argument("Reference is invalid.");
        if (record->inPool_) throw std::logic_error("The reference '" + TypeName<T>() + "' is already in the pool.");
        record->Clear();
        Collection<T>& c = Of<T>();
        std::lock_guard lock(c.mutex);
        ++c.info.released;
        record->inPool_ = true;
        c.free.push_back(record);
    }

    template <PooledRecord T>
    static ReferencePoolInfo Info() {
        Collection<T>& c = Of<T>();
        std::lock_guard lock(c.mutex);
        ReferencePoolInfo info = c.info;
        info.unused = c.free.size();
        info.inUse = c.all.size() - c.free.size();
        return info;
    }

    /// Destroys the records waiting in the pool; those in use stay valid.
    template <PooledRecord T>
    static void Trim() {
        Collection<T>& c = Of<T>();
        std::lock_guard lock(c.mutex);
        std::erase_if(c.all, [](const std::unique_ptr<T>& r) { return r->inPool_; });
        c.free.clear();
    }

private:
    template <class T>
    struct Collection {
        std::mutex mutex;
        std::vector<std::unique_ptr<T>> all;
        std::vector<T*> free;  // a subset of `all`
        ReferencePoolInfo info;
    };

    template <class T>
    static Collection<T>& Of() {
        static Collection<T> collection;
        return collection;
    }
};

/// Sole use of a pooled record: it goes back to its pool when this handle is reset or dies.
/// (Unconstrained so that a class can name Pooled<Itself> before it is complete.)
template <class T>
class Pooled {
public:
    Pooled() = default;
    Pooled(Pooled&& other) noexcept : record_(std::exchange(other.record_, nullptr)) {}
    Pooled& operator=(Pooled&& other) noexcept {
        if (this != &other) {
            Reset();
            record_ = std::exchange(other.record_, nullptr);
        }
        return *this;
    }
    ~Pooled() { Reset(); }

    T* Get() const { return record_; }
    T* operator->() const { return record_; }
    T& operator*() const { return *record_; }
    explicit operator bool() const { return record_ != nullptr; }
    void Reset() {
        if (record_) ReferencePool::Release(std::exchange(record_, nullptr));
    }

private:
    friend class ReferencePool;
    explicit Pooled(T* record) : record_(record) {}
    T* record_ = nullptr;  // lent by the pool, which owns it
};

}  // namespace engine
