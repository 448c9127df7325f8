#pragma once
// What an owner's loader needs of the service that shows list items or scene entities by serial
// id, and the outcome events that service fires.

#include <any>
#include <cstdint>
#include <string>

#include "engine/services/Events.h"

namespace engine {
class EntityLogic;
/// What the entity service shows: the logic on the entity's root node.
using Entity = EntityLogic;
}  // namespace engine

namespace Varnok {

class Item;

/// A show that has finished: the object now shown under its serial id.
template <class Object>
struct ShowSuccessEventArgs : engine::Event<ShowSuccessEventArgs<Object>> {
    std::int32_t SerialId = 0;
    std::string LogicType;
    Object* Shown = nullptr;  // owned by the service
    float Duration = 0;
    std::any UserData;
};

/// A show that failed, with the service's reason.
template <class Object>
struct ShowFailureEventArgs : engine::Event<ShowFailureEventArgs<Object>> {
    std::int32_t SerialId = 0;
    std::string LogicType;
    std::string AssetName;
    std::string GroupName;
    std::string ErrorMessage;
    std::any UserData;
};

using ShowItemSuccessEventArgs = ShowSuccessEventArgs<Item>;
using ShowItemFailureEventArgs = ShowFailureEventArgs<Item>;
using ShowEntitySuccessEventArgs = ShowSuccessEventArgs<engine::Entity>;
using ShowEntityFailureEventArgs = ShowFailureEventArgs<engine::Entity>;

/// Shows objects of one kind by serial id. A show ends later, never inside Show, with one
/// success or failure event on the event service.
template <class Object>
class ShowService {
public:
    virtual ~ShowService() = default;

    /// Starts showing the table row `typeId` under `serialId`, with a logic of class `logicType`
    /// (none when empty). A row that does not exist is the service's to report.
    virtual void Show(std::int32_t serialId, std::int32_t typeId, const std::string& logicType, std::any userData) = 0;
    /// True while the show of `serialId` is still loading.
    virtual bool IsLoading(std::int32_t serialId) const = 0;
    /// True while the object of `serialId` is shown and alive.
    virtual bool Has(std::int32_t serialId) const = 0;
    virtual Object* Get(std::int32_t serialId) const = 0;
    /// The serial id an object is shown under.
    virtual std::int32_t SerialOf(const Object& object) const = 0;
    /// Hides a shown object, or cancels a show still loading.
    virtual void Hide(std::int32_t serialId) = 0;
};

}  // namespace Varnok
