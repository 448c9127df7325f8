#pragma once
// Named pools of reusable objects (cell and entity instances), released when idle too long or
// when a pool holds more than its capacity.

#include <cstddef>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/OrderedMap.h"

namespace engine {

/// One pooled object: the name it is spawned by (as a rule its asset), the target it stands for
/// (the instance it wraps, used as its key) and the hooks the pool calls.
class PoolObject {
public:
    PoolObject(std::string name, const void* target) : name_(std::move(name)), target_(target) {}
    PoolObject(const PoolObject&) = delete;
    PoolObject& operator=(const PoolObject&) = delete;
    virtual ~PoolObject() = default;

    const std::string& Name() const { return name_; }
    const void* Target() const { return target_; }
    bool Locked() const { return locked_; }
    int Priority() const { return priority_; }
    int SpawnCount() const { return spawnCount_; }
    bool InUse() const { return spawnCount_ > 0; }
    /// Pool time of the last spawn or unspawn.
    double LastUseTime() const { return lastUseTime_; }
    /// An object may veto its release, for example while something still refers to it.
    virtual bool CustomCanReleaseFlag() const { return true; }

protected:
    virtual void OnSpawn() {}
    virtual void OnUnspawn() {}
    /// Runs once before the pool destroys the object; here it unloads what it holds.
    virtual void Release(bool isShutdown) { (void)isShutdown; }

private:
    friend class ObjectPoolBase;
    std::string name_;
    const void* target_;  // identity only, never dereferenced by the pool
    bool locked_ = false;
    int priority_ = 0;
    int spawnCount_ = 0;
    double lastUseTime_ = 0;
};

/// The rules of one pool, whatever its object class. In single-spawn mode an object is handed
/// out once until it comes back; in multi-spawn mode it may be out several times.
///
/// Release rule: an object is releasable when it is not in use, not locked and does not veto.
/// Releasing first drops releasable objects idle for at least the expire time, then, while the
/// pool holds more than its capacity, the releasable ones of lowest priority, least recently
/// used first. It runs every auto-release interval, when capacity or expire time change and when
/// an unspawn or a registration leaves the pool over capacity.
class ObjectPoolBase {
public:
    static constexpr float kNever = std::numeric_limits<float>::max();

    ObjectPoolBase(std::string name, bool allowMultiSpawn, float autoReleaseInterval, int capacity, float expireTime,
                   int priority);
    ObjectPoolBase(const ObjectPoolBase&) = delete;
    ObjectPoolBase& operator=(const ObjectPoolBase&) = delete;
    virtual ~ObjectPoolBase();

    const std::string& Name() const { return name_; }
    bool AllowMultiSpawn() const { return allowMultiSpawn_; }
    std::size_t Count() const { return objects_.size(); }
    std::size_t CanReleaseCount() const;

    float AutoReleaseInterval() const { return autoReleaseInterval_; }
    void SetAutoReleaseInterval(float seconds) { autoReleaseInterval_ = seconds; }
    int Capacity() const { return capacity_; }
    void SetCapacity(int capacity);
    float ExpireTime() const { return expireTime_; }
    void SetExpireTime(float seconds);
    int Priority() const { return priority_; }
    void SetPriority(int priority) { priority_ = priority; }

    bool CanSpawn(std::string_view name) const { return FindSpawnable(name) != nullptr; }
    /// Returns an object to the pool. Throws std::invalid_argument for an unknown target and
    /// std::logic_error for one that is not out.
    void Unspawn(const void* target);
    void SetLocked(const void* target, bool locked);
    void SetObjectPriority(const void* target, int priority);
    /// Releases one object now, if it is releasable.
    bool ReleaseObject(const void* target);
    /// Applies the release rule.
    void Release();
    void ReleaseAllUnused();
    /// Advances the pool's clock and runs the release rule every auto-release interval.
    void Update(float elapsed, float realElapsed);
    /// Releases every object, in use or not, telling each that this is a shutdown.
    void Shutdown();

protected:
    PoolObject* SpawnObject(std::string_view name);
    void RegisterObject(std::unique_ptr<PoolObject> object, bool spawned);
    PoolObject* Find(const void* target) const;

private:
    PoolObject* FindSpawnable(std::string_view name) const;
    bool Releasable(const PoolObject& object) const;
    void Destroy(std::size_t index, bool isShutdown);

    std::string name_;
    bool allowMultiSpawn_;
    float autoReleaseInterval_;
    int capacity_;
    float expireTime_;
    int priority_;
    double now_ = 0;
    double sinceRelease_ = 0;
    std::vector<std::unique_ptr<PoolObject>> objects_;  // in registration order
};

/// A pool of objects of class T (derived from PoolObject).
template <class T>
class ObjectPool : public ObjectPoolBase {
    static_assert(std::is_base_of_v<PoolObject, T>);

public:
    using ObjectPoolBase::ObjectPoolBase;

    /// A free object spawned by `name` (the first registered one), or null when none is free.
    T* Spawn(std::string_view name = {}) { return static_cast<T*>(SpawnObject(name)); }
    /// Hands a new object to the pool; `spawned` counts it as out already.
    void Register(std::unique_ptr<T> object, bool spawned) { RegisterObject(std::move(object), spawned); }
    using ObjectPoolBase::Unspawn;
    void Unspawn(const T& object) { Unspawn(object.Target()); }
    T* Get(const void* target) const { return static_cast<T*>(Find(target)); }
};

/// The game's pools by name.
class ObjectPoolManager {
public:
    template <class T>
    ObjectPool<T>& CreateSingleSpawnObjectPool(std::string name, float autoReleaseInterval = ObjectPoolBase::kNever,
                                               int capacity = std::numeric_limits<int>::max(),
                                               float expireTime = ObjectPoolBase::kNever, int priority = 0) {
        return Create<T>(std::move(name), false, autoReleaseInterval, capacity, expireTime, priority);
    }
    template <class T>
    ObjectPool<T>& CreateMultiSpawnObjectPool(std::string name, float autoReleaseInterval = ObjectPoolBase::kNever,
                                              int capacity = std::numeric_limits<int>::max(),
                                              float expireTime = ObjectPoolBase::kNever, int priority = 0) {
        return Create<T>(std::move(name), true, autoReleaseInterval, capacity, expireTime, priority);
    }
    /// The pool of that name if it holds objects of class T.
    template <class T>
    ObjectPool<T>* GetObjectPool(const std::string& name) const {
        const auto* pool = pools_.Get(name);
        return pool ? dynamic_cast<ObjectPool<T>*>(pool->get()) : nullptr;
    }
    bool HasObjectPool(const std::string& name) const { return pools_.contains(name); }
    bool DestroyObjectPool(const std::string& name);
    std::size_t Count() const { return pools_.size(); }

    void Update(float elapsed, float realElapsed);
    void ReleaseAllUnused();
    void Shutdown();

private:
    template <class T>
    ObjectPool<T>& Create(std::string name, bool multi, float interval, int capacity, float expire, int priority) {
        if (pools_.contains(name)) throw std::invalid_argument("Already exist object pool '" + name + "'.");
        auto pool = std::make_unique<ObjectPool<T>>(name, multi, interval, capacity, expire, priority);
        ObjectPool<T>& result = *pool;
        pools_.emplace(std::move(name), std::move(pool));
        return result;
    }

    OrderedMap<std::string, std::unique_ptr<ObjectPoolBase>> pools_;
};

}  // namespace engine
