#pragma once
// The two bases of every scene entity's logic, and the pause interface the level fans out.

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/services/EntityManager.h"
#include "framework/loaders/OwnerRecords.h"
#include "scene/EntityData.h"
#include "scene/EnumEntity.h"
#include "scene/LevelRun.h"

namespace engine {
class Animator;
class TweenManager;
}  // namespace engine

namespace Varnok {

class DataPlayer;

/// What the level does to all its entities at once: stop, go on at the current speed, or apply
/// the speed multiplier. Each entity kind states its own reaction.
class IPause {
public:
    virtual ~IPause() = default;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    virtual void SpeedUp() = 0;
};

/// Wraps a show record for a show call; the entity's show takes it back out.
inline std::any ShowRecord(EntityData* record) {
    return record ? std::any(record) : std::any();
}

/// Base of every entity logic: it takes the show record at show, places the entity by it and
/// hands the record back to its pool at hide. It also ties the entity to the level entry that
/// showed it: once that run has ended, per-frame updates and every callback made through Guard or
/// DelayedCall are skipped.
class EntityLogicWithData : public engine::EntityLogic {
public:
    /// The tween service behind DelayedCall; the game sets it once.
    static void SetTweens(engine::TweenManager* tweens) { tweens_ = tweens; }

    /// The record of the current showing; null when the show argument was not a record.
    EntityData* m_EntityData = nullptr;
    /// The node's own animator, looked up once at init.
    engine::Animator* CachedAnimation = nullptr;

    /// The record as the concrete class's own type, or null (with an error) when it is another.
    template <class T>
    T* DataAs() const {
        T* data = dynamic_cast<T*>(m_EntityData);
        if (!data)
            engine::Log::Error("{} was shown with a record that is not a {}.", GetNode().Name(), engine::TypeName<T>());
        return data;
    }

    /// The game's player module: the level's, else the data service's; null outside a game.
    static DataPlayer* Player();

    /// True while the level entry that showed this entity runs (always outside a level).
    bool LevelRunning() const { return !run_ || run_->Running(); }

    /// `callback` made safe for animation listeners, collider handlers and timers: it does nothing
    /// once this entity is gone or its level run has ended.
    template <class... Args>
    std::function<void(Args...)> Guard(std::function<void(Args...)> callback) {
        // The checks and the callback travel in the one function: a single allocation. Listeners
        // are moved, never copied, when they are called, so its size costs nothing later.
        return
            [self = engine::Ref<EntityLogicWithData>(this), run = run_, callback = std::move(callback)](Args... args) {
                if (!self || (run && !run->Running())) return;
                callback(std::forward<Args>(args)...);
            };
    }
    std::function<void()> Guard(std::function<void()> callback) { return Guard<>(std::move(callback)); }
    /// Runs `callback` once after `seconds` of game time, through Guard; the timer ends with the entity.
    void DelayedCall(float seconds, std::function<void()> callback);

    void OnInit(const std::any& userData) override;
    void OnShow(const std::any& userData) override;
    void OnHide(bool isShutdown, const std::any& userData) override;
    /// Runs OnLevelUpdate only while the level run goes on.
    void OnUpdate(float elapseSeconds, float realElapseSeconds) final;

protected:
    /// The tween service of the game, or null before it is set.
    static engine::TweenManager* Tweens() { return tweens_; }
    /// The per-frame hook of a concrete entity; an override never calls this one, which stops the calls.
    virtual void OnLevelUpdate(float elapseSeconds, float realElapseSeconds) {
        (void)elapseSeconds;
        (void)realElapseSeconds;
        NoUpdateHook();
    }

private:
    std::shared_ptr<LevelRun> run_;
    static inline engine::TweenManager* tweens_ = nullptr;
};

/// Base of every concrete entity logic: its own subscriber and loaders, each made on first use
/// and released at every hide, so an instance reused from its pool starts without them.
class EntityLogicEx : public EntityLogicWithData {
public:
    /// The services the records work through; the game sets them once.
    static void SetServices(const OwnerServices& services) { services_ = services; }
    static const OwnerServices& Services() { return services_; }

    void Subscribe(std::int32_t id, const engine::EventHandler& handler) { Records().Subscribe(id, handler); }
    template <class O, class C, class A>
    void Subscribe(O* object, void (C::*method)(engine::EventSender, A&)) {
        Records().Subscribe(object, method);
    }
    void UnSubscribe(std::int32_t id, const engine::EventHandler& handler) {
        if (records_) records_->UnSubscribe(id, handler);
    }
    void UnSubscribeAll() {
        if (records_) records_->UnSubscribeAll();
    }

    std::int32_t ShowItem(std::int32_t itemId, ItemLoader::Callback onShowSuccess = {}, std::any userData = {}) {
        return Records().ShowItem(itemId, std::move(onShowSuccess), std::move(userData));
    }
    bool HasItem(std::int32_t serialId) const { return records_ && records_->HasItem(serialId); }
    Item* GetItem(std::int32_t serialId) const { return records_ ? records_->GetItem(serialId) : nullptr; }
    void HideItem(std::int32_t serialId) {
        if (records_) records_->HideItem(serialId);
    }
    void HideItem(const Item* item) {
        if (records_) records_->HideItem(item);
    }
    void HideAllItem() {
        if (records_) records_->HideAllItem();
    }

    /// Shows an entity of this entity's own (a goods sprite, an effect) with its show record.
    std::int32_t ShowEntity(std::int32_t entityId, const std::string& logicType,
                            EntityLoader::Callback onShowSuccess = {}, EntityData* record = nullptr) {
        return Records().ShowEntity(entityId, logicType, std::move(onShowSuccess), ShowRecord(record));
    }
    std::int32_t ShowEntity(EnumEntity kind, const std::string& logicType, EntityLoader::Callback onShowSuccess = {},
                            EntityData* record = nullptr) {
        return ShowEntity(std::int32_t(kind), logicType, std::move(onShowSuccess), record);
    }
    template <class Logic>
    std::int32_t ShowEntity(EnumEntity kind, EntityLoader::Callback onShowSuccess = {}, EntityData* record = nullptr) {
        return ShowEntity(std::int32_t(kind), engine::TypeName<Logic>(), std::move(onShowSuccess), record);
    }
    bool HasEntity(std::int32_t serialId) const { return records_ && records_->HasEntity(serialId); }
    engine::EntityLogic* GetEntity(std::int32_t serialId) const {
        return records_ ? records_->GetEntity(serialId) : nullptr;
    }
    void HideEntity(std::int32_t serialId) {
        if (records_) records_->HideEntity(serialId);
    }
    void HideEntity(const engine::EntityLogic* entity) {
        if (records_) records_->HideEntity(entity);
    }
    void HideAllEntity() {
        if (records_) records_->HideAllEntity();
    }

    /// The base hide, then the subscriptions end, the own entities and then the own items hide.
    void OnHide(bool isShutdown, const std::any& userData) override;

private:
    OwnerRecords& Records();

    std::optional<OwnerRecords> records_;
    static inline OwnerServices services_;
};

/// Registers an entity logic class under the name typed show calls give.
template <class T>
bool RegisterEntityLogic() {
    return engine::EntityClasses::Register<T>(engine::TypeName<T>());
}

}  // namespace Varnok
