/*
 * Turns an entity id into a show call on the engine's entity manager and reports the outcome as an
 * event. Show looks up the table row, checks the logic class, adds the group if needed and starts
 * the show. The manager's callbacks later lead to OnShown or OnFailed, which take the logic class
 * name remembered under the serial id. Failures found before the start and those reported later
 * both end in Fail, which releases the show record and fires the failure event.
 */
#include "scene/EntityShowService.h"

#include <exception>

#include "config/FrameworkData.h"
#include "engine/core/Log.h"
#include "framework/AssetUtility.h"
#include "scene/EntityData.h"

namespace Varnok {
namespace {

/// The show record inside a show's argument, if it carries one.
EntityData* RecordIn(const std::any& userData) {
    // The pointer form of any_cast gives null on a mismatch instead of throwing. It matches only
    // the exact type EntityData*, so a pointer stored as a derived type is not found.
    const auto* record = std::any_cast<EntityData*>(&userData);
    return record ? *record : nullptr;
}

}  // namespace

EntityShowService::EntityShowService(engine::EntityManager& entities, engine::EventService& events, RowLookup rows)
    : entities_(entities), events_(events), rows_(std::move(rows)) {
    entities_.onShowSuccess = [this](engine::EntityLogic& entity, const std::any& userData) {
        OnShown(entity, userData);
    };
    entities_.onShowFailure = [this](int serialId, const std::string& asset, const std::string& group,
                                     const std::string& error,
                                     const std::any& userData) { OnFailed(serialId, asset, group, error, userData); };
}

EntityShowService::~EntityShowService() {
    // The callbacks capture `this`, so they must not outlive the service.
    entities_.onShowSuccess = nullptr;
    entities_.onShowFailure = nullptr;
}

EntityShowService::RowLookup EntityShowService::RowsOf(const DataEntity& table) {
    // The table is captured by reference and must outlive the returned lookup.
    return [&table](std::int32_t entityId) -> std::optional<EntityRow> {
        const Data::EntityData* data = table.GetEntityData(entityId);
        if (!data) return std::nullopt;
        EntityRow row;
        row.assetName = AssetUtility::ResourceName(data->AssetPath());
        const EntityGroupData& group = data->Group();
        row.groupName = group.Row().Name;
        // A group without pool settings keeps the defaults of EntityRow: capacity 16, both times
        // 60, priority 0.
        if (const PoolParamData* pool = group.PoolParam()) {
            row.instanceAutoReleaseInterval = pool->Row().InstanceAutoReleaseInterval;
            row.instanceCapacity = pool->Row().InstanceCapacity;
            row.instanceExpireTime = pool->Row().InstanceExpireTime;
            row.instancePriority = pool->Row().InstancePriority;
        }
        return row;
    };
}

void EntityShowService::Show(std::int32_t serialId, std::int32_t typeId, const std::string& logicType,
                             std::any userData) {
    // An empty lookup function counts as a missing row, since calling it would throw.
    std::optional<EntityRow> row = rows_ ? rows_(typeId) : std::nullopt;
    if (!row) {
        engine::Log::Error("Can not load entity id '{0}' from data table.", typeId);
        Fail(serialId, logicType, {}, {}, "no entity row", userData);
        return;
    }
    // An empty class name is let through; only a name that is given must be registered.
    if (!logicType.empty() && !engine::EntityClasses::Has(logicType)) {
        engine::Log::Error("Entity logic type '{}' is not registered; entity {} ({}) is not shown.", logicType, typeId,
                           row->assetName);
        Fail(serialId, logicType, row->assetName, row->groupName, "unregistered logic class", userData);
        return;
    }
    // The pool settings count only when the group is added: if a later row names the same group
    // with other settings, the first ones stay.
    if (!entities_.HasEntityGroup(row->groupName))
        entities_.AddEntityGroup(row->groupName, row->instanceAutoReleaseInterval, row->instanceCapacity,
                                 row->instanceExpireTime, row->instancePriority);
    try {
        // The argument is passed without a move, because the catch block still needs it to release
        // the record.
        entities_.ShowEntity(serialId, logicType, row->assetName, row->groupName, LoaderPriority, userData);
    } catch (const std::exception& e) {
        engine::Log::Error("Can not show entity {} ({}): {}", typeId, row->assetName, e.what());
        Fail(serialId, logicType, row->assetName, row->groupName, e.what(), userData);
        return;
    }
    // Reached only when ShowEntity did not throw, so a show that failed to start leaves no entry
    // behind.
    logicTypes_[serialId] = logicType;
}

void EntityShowService::OnShown(engine::EntityLogic& entity, const std::any& userData) {
    std::string logicType;
    // The entry is taken out with the outcome, so the map holds pending shows only. An unknown id
    // reports an empty class name.
    if (auto it = logicTypes_.find(entity.Id()); it != logicTypes_.end()) {
        logicType = std::move(it->second);
        logicTypes_.erase(it);
    }
    events_.Fire(this, ShowEntitySuccessEventArgs::Create(entity.Id(), std::move(logicType), &entity, 0.0f, userData));
}

void EntityShowService::OnFailed(int serialId, const std::string& asset, const std::string& group,
                                 const std::string& error, const std::any& userData) {
    std::string logicType;
    if (auto it = logicTypes_.find(serialId); it != logicTypes_.end()) {
        logicType = std::move(it->second);
        logicTypes_.erase(it);
    }
    engine::Log::Error("Show entity failure: {} in group {}: {}", asset, group, error);
    Fail(serialId, logicType, asset, group, error, userData);
}

void EntityShowService::Fail(std::int32_t serialId, const std::string& logicType, const std::string& asset,
                             const std::string& group, const std::string& error, const std::any& userData) {
    // The InPool test keeps a record that is already back from being released twice. The event
    // then carries an empty argument, so no listener receives the released record.
    if (EntityData* record = RecordIn(userData); record && !record->InPool()) record->Release();
    events_.Fire(this, ShowEntityFailureEventArgs::Create(serialId, logicType, asset, group, error, std::any()));
}

}  // namespace Varnok
