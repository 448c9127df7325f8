#pragma once
// The path from an entity kind to the entity service's show call, for the owners' loaders.

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/services/EntityManager.h"
#include "engine/services/Events.h"
#include "framework/loaders/ShowService.h"

namespace Varnok {

class DataEntity;

/// What a show needs of an entity-table row: the asset, its group and the group's pool settings.
struct EntityRow {
    std::string assetName;  // resource name of the prefab
    std::string groupName;
    float instanceAutoReleaseInterval = 60;
    int instanceCapacity = 16;
    float instanceExpireTime = 60;
    int instancePriority = 0;
};

/// Shows entity-table rows through the engine's entity service and reports each outcome as a
/// show event, which the owners' loaders hear. A row's group is added on its first show. A show
/// that cannot start (no row, an unknown logic class) is logged and reported as a failure; its
/// show record goes back to its pool, as nobody else will use it.
class EntityShowService : public ShowService<engine::Entity> {
public:
    /// The asset priority of every show through a loader.
    static constexpr int LoaderPriority = 60;
    using RowLookup = std::function<std::optional<EntityRow>(std::int32_t entityId)>;

    /// Takes over the manager's outcome callbacks.
    EntityShowService(engine::EntityManager& entities, engine::EventService& events, RowLookup rows);
    ~EntityShowService() override;
    EntityShowService(const EntityShowService&) = delete;
    EntityShowService& operator=(const EntityShowService&) = delete;

    /// The rows of the entity table module, with the prefab's resource name.
    static RowLookup RowsOf(const DataEntity& table);

    void Show(std::int32_t serialId, std::int32_t typeId, const std::string& logicType, std::any userData) override;
    bool IsLoading(std::int32_t serialId) const override { return entities_.IsLoadingEntity(serialId); }
    bool Has(std::int32_t serialId) const override { return entities_.HasEntity(serialId); }
    engine::Entity* Get(std::int32_t serialId) const override { return entities_.GetEntity(serialId); }
    std::int32_t SerialOf(const engine::Entity& entity) const override { return entity.Id(); }
    void Hide(std::int32_t serialId) override { entities_.HideEntity(serialId); }

private:
    void OnShown(engine::EntityLogic& entity, const std::any& userData);
    void OnFailed(int serialId, const std::string& asset, const std::string& group, const std::string& error,
                  const std::any& userData);
    void Fail(std::int32_t serialId, const std::string& logicType, const std::string& asset, const std::string& group,
              const std::string& error, const std::any& userData);

    engine::EntityManager& entities_;
    engine::EventService& events_;
    RowLookup rows_;
    std::map<std::int32_t, std::string> logicTypes_;  // serial id to its logic class, until the outcome
};

}  // namespace Varnok
