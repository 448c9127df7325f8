#pragma once
// The scene entities one owner showed, and the serial ids they are shown under.

#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/TypeName.h"
#include "engine/services/ReferencePool.h"
#include "framework/loaders/ShowLoader.h"

namespace Varnok {

/// Hands out the serial ids of shown entities: the counter plus one, never reused.
class EntityExtension {
public:
    static std::int32_t GenerateSerialId() { return ++serialId_; }
    static std::int32_t LastSerialId() { return serialId_; }

private:
    static inline std::int32_t serialId_ = 0;
};

/// The entities an owner showed, so that it hides them all when it hides or unloads. Pooled.
class EntityLoader : public ShowLoader<engine::Entity> {
public:
    static engine::Pooled<EntityLoader> Create(std::string owner, ShowService<engine::Entity>& entities,
                                               engine::EventService& events);

    /// Shows the entity row `entityId` with a logic of class `logicType` under a new serial id,
    /// which it returns; `onShowSuccess` runs at the dispatch that delivers the show.
    std::int32_t ShowEntity(std::int32_t entityId, const std::string& logicType, Callback onShowSuccess = {},
                            std::any userData = {}) {
        return Show(EntityExtension::GenerateSerialId(), entityId, logicType, std::move(onShowSuccess),
                    std::move(userData));
    }
    template <class Logic>
    std::int32_t ShowEntity(std::int32_t entityId, Callback onShowSuccess = {}, std::any userData = {}) {
        return ShowEntity(entityId, engine::TypeName<Logic>(), std::move(onShowSuccess), std::move(userData));
    }
    /// The same under the caller's serial id.
    template <class Logic>
    std::int32_t ShowEntity(std::int32_t entityId, std::int32_t serialId, Callback onShowSuccess,
                            std::any userData = {}) {
        const std::string logicType = engine::TypeName<Logic>();
        return Show(serialId, entityId, logicType, std::move(onShowSuccess), std::move(userData));
    }

    bool HasEntity(std::int32_t serialId) const { return Has(serialId); }
    engine::Entity* GetEntity(std::int32_t serialId) const { return Get(serialId); }
    std::vector<engine::Entity*> GetAllEntities() const { return GetAll(); }
    void HideEntity(std::int32_t serialId) { Hide(serialId); }
    void HideEntity(const engine::Entity* entity) { Hide(entity); }
    void HideAllEntity() { HideAll(); }
};

}  // namespace Varnok
