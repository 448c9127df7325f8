/*
 * Keeps the record of what one owner has asked a show service for, so that outcomes on the shared
 * event service can be matched to it and its objects hidden in bulk. A serial enters callbacks_ in
 * Show and joins shown_ when OnSuccess hears of it; OnFailure, Hide and HideAll take it out.
 * Objects are read back through the service, not from the pointers in shown_, so one that has
 * since died is not handed out. Bind must come before Show, and Clear undoes it.
 */
#include "framework/loaders/ShowLoader.h"

#include <stdexcept>
#include <string_view>
#include <utility>

#include "engine/core/Log.h"

namespace Varnok {
namespace {

// What a loader logs of a serial it does not hold and of a failed show, by kind of object.
template <class Object>
struct LoaderTexts;
// The primary template has no body, so a new kind of object needs its own texts here, besides an
// instantiation at the end of the file.
template <>
struct LoaderTexts<Item> {
    static constexpr std::string_view kNotShown = "Can find item('serial id:{0}') ";
    static constexpr std::string_view kFailure = "{0} Show item failure with error message '{1}'.";
};
template <>
struct LoaderTexts<engine::Entity> {
    static constexpr std::string_view kNotShown = "Can find entity('serial id:{0}') ";
    static constexpr std::string_view kFailure = "{0} Show entity failure with error message '{1}'.";
};

}  // namespace

template <class Object>
void ShowLoader<Object>::Bind(engine::EventService& events, ShowService<Object>& service, std::string owner,
                              const char* noun) {
    events_ = &events;
    service_ = &service;
    noun_ = noun;
    owner_ = std::move(owner);
    events_->Subscribe(this, &ShowLoader::OnSuccess);
    events_->Subscribe(this, &ShowLoader::OnFailure);
}

template <class Object>
std::int32_t ShowLoader<Object>::Show(std::int32_t serialId, std::int32_t typeId, const std::string& logicType,
                                      Callback onShowSuccess, std::any userData) {
    if (!service_) throw std::logic_error(fmt::format("The {} loader of '{}' is not bound.", noun_, owner_));
    if (callbacks_.contains(serialId)) {
        throw std::logic_error(fmt::format("Serial id '{}' is already shown by '{}'.", serialId, owner_));
    }
    // Recorded before the service is called, because both outcome handlers take a serial missing
    // from callbacks_ for another owner's. An empty callback is recorded too.
    callbacks_.emplace(serialId, std::move(onShowSuccess));
    service_->Show(serialId, typeId, logicType, std::move(userData));
    return serialId;
}

template <class Object>
bool ShowLoader<Object>::Has(std::int32_t serialId) const {
    return shown_.contains(serialId) && service_->Has(serialId);
}

template <class Object>
Object* ShowLoader<Object>::Get(std::int32_t serialId) const {
    return Has(serialId) ? service_->Get(serialId) : nullptr;
}

template <class Object>
std::vector<Object*> ShowLoader<Object>::GetAll() const {
    std::vector<Object*> all;
    for (const auto& [serial, object] : shown_) {
        if (Object* live = Get(serial)) all.push_back(live);
    }
    return all;
}

template <class Object>
void ShowLoader<Object>::Hide(std::int32_t serialId) {
    // A show still loading is in callbacks_ but not yet in shown_, so it ends here too and goes on
    // loading; HideAll does cancel it.
    if (!shown_.contains(serialId)) {
        engine::Log::Error(LoaderTexts<Object>::kNotShown, serialId);
        return;
    }
    shown_.erase(serialId);
    callbacks_.erase(serialId);
    service_->Hide(serialId);
}

template <class Object>
void ShowLoader<Object>::Hide(const Object* object) {
    if (object && service_) Hide(service_->SerialOf(*object));
}

template <class Object>
void ShowLoader<Object>::HideAll() {
    // Every serial asked for is still in the callbacks, whether shown or in flight: a show in
    // flight would otherwise appear later without an owner and never be hidden.
    temp_.clear();
    for (const auto& entry : callbacks_) temp_.push_back(entry.first);
    // Walks a copy, since OnFailure erases from callbacks_ and would upset a loop over the map
    // itself if an event came in meanwhile.
    for (std::int32_t serial : temp_) {
        if (service_->IsLoading(serial) || service_->Has(serial)) service_->Hide(serial);
    }
    temp_.clear();
    shown_.clear();
    callbacks_.clear();
}

template <class Object>
void ShowLoader<Object>::Clear() {
    if (events_) {
        // Names the same object and method that Bind subscribed. A second Clear finds events_ null
        // and skips this.
        events_->Unsubscribe(ShowSuccessEventArgs<Object>::EventId(),
                             engine::EventHandler(this, &ShowLoader::OnSuccess));
        events_->Unsubscribe(ShowFailureEventArgs<Object>::EventId(),
                             engine::EventHandler(this, &ShowLoader::OnFailure));
    }
    events_ = nullptr;
    service_ = nullptr;
    owner_.clear();
    shown_.clear();
    callbacks_.clear();
    temp_.clear();
}

template <class Object>
void ShowLoader<Object>::OnSuccess(engine::EventSender, ShowSuccessEventArgs<Object>& e) {
    auto it = callbacks_.find(e.SerialId);
    if (it == callbacks_.end()) return;  // another owner's show
    shown_[e.SerialId] = e.Shown;
    if (it->second && e.Shown) it->second(*e.Shown);
}

template <class Object>
void ShowLoader<Object>::OnFailure(engine::EventSender, ShowFailureEventArgs<Object>& e) {
    if (callbacks_.erase(e.SerialId) == 0) return;
    engine::Log::Warning(LoaderTexts<Object>::kFailure, owner_, e.ErrorMessage);
}

template class ShowLoader<Item>;
template class ShowLoader<engine::Entity>;

}  // namespace Varnok
