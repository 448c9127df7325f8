/*
 * Keeps objects for reuse: they are spawned by name, handed back by target address, and released
 * once idle too long or when the pool is over capacity. Registering, unspawning and the timer in
 * Update all lead to the same Release pass, and objects leave the list through Destroy. Capacity
 * is a soft limit, since objects in use or locked stay even when the count is above it. The
 * manager at the end passes updates, releases and shutdown on to its named pools.
 */
#include "engine/services/ObjectPool.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"

namespace engine {

ObjectPoolBase::ObjectPoolBase(std::string name, bool allowMultiSpawn, float autoReleaseInterval, int capacity,
                               float expireTime, int priority)
    : name_(std::move(name)),
      allowMultiSpawn_(allowMultiSpawn),
      autoReleaseInterval_(autoReleaseInterval),
      capacity_(0),
      expireTime_(0),
      priority_(priority) {
    if (capacity < 0) throw std::invalid_argument("Capacity is invalid.");
    // Written as a negated comparison so that NaN, which compares false with everything, is
    // refused too.
    if (!(expireTime >= 0)) throw std::invalid_argument("ExpireTime is invalid.");
    capacity_ = capacity;
    expireTime_ = expireTime;
}

ObjectPoolBase::~ObjectPoolBase() {
    Shutdown();
}

std::size_t ObjectPoolBase::CanReleaseCount() const {
    return std::size_t(std::count_if(objects_.begin(), objects_.end(), [&](const auto& o) { return Releasable(*o); }));
}

void ObjectPoolBase::SetCapacity(int capacity) {
    if (capacity < 0) throw std::invalid_argument("Capacity is invalid.");
    if (capacity_ == capacity) return;
    capacity_ = capacity;
    Release();
}

void ObjectPoolBase::SetExpireTime(float seconds) {
    if (!(seconds >= 0)) throw std::invalid_argument("ExpireTime is invalid.");
    if (expireTime_ == seconds) return;
    expireTime_ = seconds;
    Release();
}

// Searches in order of registration, so with multi-spawn the first object of a name is handed out
// again and again while its count rises.
PoolObject* ObjectPoolBase::FindSpawnable(std::string_view name) const {
    for (const auto& o : objects_)
        if (o->name_ == name && (allowMultiSpawn_ || !o->InUse())) return o.get();
    return nullptr;
}

PoolObject* ObjectPoolBase::Find(const void* target) const {
    for (const auto& o : objects_)
        if (o->target_ == target) return o.get();
    return nullptr;
}

PoolObject* ObjectPoolBase::SpawnObject(std::string_view name) {
    PoolObject* object = FindSpawnable(name);
    if (!object) return nullptr;
    ++object->spawnCount_;
    object->lastUseTime_ = now_;
    object->OnSpawn();
    return object;
}

// The pool owns the object from here on. One registered unspawned into a pool of capacity 0 can be
// destroyed by the Release below before this returns, so the caller can't count on its pointer.
void ObjectPoolBase::RegisterObject(std::unique_ptr<PoolObject> object, bool spawned) {
    if (!object) throw std::invalid_argument("Object is invalid.");
    PoolObject& added = *object;
    added.lastUseTime_ = now_;
    objects_.push_back(std::move(object));
    if (spawned) {
        ++added.spawnCount_;
        added.OnSpawn();
    }
    if (Count() > std::size_t(capacity_)) Release();
}

void ObjectPoolBase::Unspawn(const void* target) {
    PoolObject* object = Find(target);
    if (!object) throw std::invalid_argument("Can not find target in object pool '" + name_ + "'.");
    if (!object->InUse()) throw std::logic_error("Spawn count of a target in object pool '" + name_ + "' is 0.");
    // Idle time runs from the return, not from the spawn.
    object->lastUseTime_ = now_;
    --object->spawnCount_;
    object->OnUnspawn();
    // Must stay last, because Release may destroy the object that was just returned.
    if (Count() > std::size_t(capacity_) && !object->InUse()) Release();
}

void ObjectPoolBase::SetLocked(const void* target, bool locked) {
    PoolObject* object = Find(target);
    if (!object) throw std::invalid_argument("Can not find target in object pool '" + name_ + "'.");
    // Unlocking starts no release by itself; the object becomes a candidate for the next pass.
    object->locked_ = locked;
}

void ObjectPoolBase::SetObjectPriority(const void* target, int priority) {
    PoolObject* object = Find(target);
    if (!object) throw std::invalid_argument("Can not find target in object pool '" + name_ + "'.");
    object->priority_ = priority;
}

bool ObjectPoolBase::Releasable(const PoolObject& object) const {
    return !object.InUse() && !object.locked_ && object.CustomCanReleaseFlag();
}

// The object leaves the list before its Release hook runs, so a search of the pool from inside the
// hook no longer finds it. A standard exception is logged and the object is freed all the same.
void ObjectPoolBase::Destroy(std::size_t index, bool isShutdown) {
    std::unique_ptr<PoolObject> object = std::move(objects_[index]);
    objects_.erase(objects_.begin() + std::ptrdiff_t(index));
    try {
        object->Release(isShutdown);
    } catch (const std::exception& e) {
        Log::Error("Object pool '{}' could not release '{}': {}", name_, object->name_, e.what());
    }
}

// False means either an unknown target or one that can't be released now.
bool ObjectPoolBase::ReleaseObject(const void* target) {
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        if (objects_[i]->target_ != target) continue;
        if (!Releasable(*objects_[i])) return false;
        Destroy(i, false);
        return true;
    }
    return false;
}

void ObjectPoolBase::Release() {
    sinceRelease_ = 0;
    // Idle too long: released whatever the capacity.
    for (std::size_t i = 0; i < objects_.size();) {
        const PoolObject& o = *objects_[i];
        // With an expire time of 60, an object last used at 100 goes in the first pass at 160 or
        // later. After Destroy the next object has moved into slot i, so i stays.
        if (Releasable(o) && o.lastUseTime_ + double(expireTime_) <= now_) {
            Destroy(i, false);
        } else {
            ++i;
        }
    }
    // Lowest priority goes first, and the longest unused among equals. With capacity 2 and objects
    // of priority 5, 1 and 1 last used at 10, 30 and 20, the third one goes.
    while (Count() > std::size_t(capacity_)) {
        std::size_t best = objects_.size();
        for (std::size_t i = 0; i < objects_.size(); ++i) {
            const PoolObject& o = *objects_[i];
            if (!Releasable(o)) continue;
            if (best == objects_.size() || o.priority_ < objects_[best]->priority_ ||
                (o.priority_ == objects_[best]->priority_ && o.lastUseTime_ < objects_[best]->lastUseTime_))
                best = i;
        }
        if (best == objects_.size()) break;  // everything left is in use or locked
        Destroy(best, false);
    }
}

// Ignores expire time and capacity, but still spares objects in use or locked.
void ObjectPoolBase::ReleaseAllUnused() {
    sinceRelease_ = 0;
    for (std::size_t i = 0; i < objects_.size();) {
        if (Releasable(*objects_[i])) {
            Destroy(i, false);
        } else {
            ++i;
        }
    }
}

void ObjectPoolBase::Update(float elapsed, float realElapsed) {
    (void)elapsed;  // pools age in real time, so a paused game still frees memory
    now_ += double(realElapsed);
    sinceRelease_ += double(realElapsed);
    // An interval of 0 makes a pass on every update.
    if (sinceRelease_ >= double(autoReleaseInterval_)) Release();
}

// Doesn't ask Releasable, so objects in use or locked go too, the last in the list first.
void ObjectPoolBase::Shutdown() {
    while (!objects_.empty()) Destroy(objects_.size() - 1, true);
}

bool ObjectPoolManager::DestroyObjectPool(const std::string& name) {
    auto* pool = pools_.Get(name);
    if (!pool) return false;
    (*pool)->Shutdown();
    pools_.erase(name);
    return true;
}

void ObjectPoolManager::Update(float elapsed, float realElapsed) {
    for (auto& [name, pool] : pools_) pool->Update(elapsed, realElapsed);
}

void ObjectPoolManager::ReleaseAllUnused() {
    for (auto& [name, pool] : pools_) pool->ReleaseAllUnused();
}

void ObjectPoolManager::Shutdown() {
    // Every pool is emptied before the first one is freed, so a hook that runs here can still
    // reach the other pool objects.
    for (auto& [name, pool] : pools_) pool->Shutdown();
    pools_.clear();
}

}  // namespace engine
