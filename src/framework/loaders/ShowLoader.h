#pragma once
// The objects one owner showed through a show service, by serial id, so that the owner hides
// them all at once when it closes, hides or unloads.

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/services/Events.h"
#include "engine/services/ReferencePool.h"
#include "framework/loaders/ShowService.h"

namespace Varnok {

/// Shared by the item and the entity loaders. Every loader hears every outcome and keeps only
/// its own serials; a serial stays recorded from its show request until it is hidden or fails.
template <class Object>
class ShowLoader : public engine::Reference {
public:
    using Callback = std::function<void(Object&)>;

    /// Records the callback under `serialId` and starts the show. A serial already recorded is a
    /// programming error and throws std::logic_error.
    std::int32_t Show(std::int32_t serialId, std::int32_t typeId, const std::string& logicType, Callback onShowSuccess,
                      std::any userData);

    /// Whether the object of `serialId` was shown through this loader and is still alive.
    bool Has(std::int32_t serialId) const;
    Object* Get(std::int32_t serialId) const;
    /// Every live object shown through this loader, by serial id.
    std::vector<Object*> GetAll() const;

    /// Hides one shown object; a serial not shown through this loader is logged and skipped.
    void Hide(std::int32_t serialId);
    void Hide(const Object* object);
    /// Hides every shown object and cancels every show still loading; serials the service no
    /// longer knows are dropped.
    void HideAll();

    const std::string& Owner() const { return owner_; }
    /// Run by the pool: stops hearing outcomes and forgets everything, without hiding.
    void Clear();

protected:
    /// Starts hearing the service's outcome events; `noun` names the kind in messages.
    void Bind(engine::EventService& events, ShowService<Object>& service, std::string owner, const char* noun);

private:
    void OnSuccess(engine::EventSender, ShowSuccessEventArgs<Object>& e);
    void OnFailure(engine::EventSender, ShowFailureEventArgs<Object>& e);

    engine::EventService* events_ = nullptr;  // the game's, outliving every owner
    ShowService<Object>* service_ = nullptr;  // likewise
    const char* noun_ = "";
    std::string owner_;
    std::map<std::int32_t, Object*> shown_;       // serial id to the shown object
    std::map<std::int32_t, Callback> callbacks_;  // serial id to its callback, which may be empty
    std::vector<std::int32_t> temp_;
};

extern template class ShowLoader<Item>;
extern template class ShowLoader<engine::Entity>;

}  // namespace Varnok
