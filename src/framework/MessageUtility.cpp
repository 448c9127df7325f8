/*
 * Keeps the listeners of each event number in the order they were added and calls them on
 * SendEvent. A second table remembers callbacks by event and id, so that a listener can be removed
 * without the caller holding the callback.
 */
#include "framework/MessageUtility.h"

#include <algorithm>

#include <fmt/format.h>

namespace Varnok {

std::string MessageUtility::Key(std::int32_t eventName, std::string_view callBackID) {
    return fmt::format("{}_{}", eventName, callBackID);
}

void MessageUtility::AddListener(std::int32_t eventName, const MessageCallback& callBack, std::string_view callBackID) {
    eventDictionary_[eventName].push_back(callBack);
    // Adding again under the same event and id makes the id refer to the newer callback.
    if (!callBackID.empty()) callBacks_[Key(eventName, callBackID)] = callBack;
}

void MessageUtility::RemoveListener(std::int32_t eventName, std::string_view callBackID) {
    if (callBackID.empty() || !eventDictionary_.contains(eventName)) return;
    auto stored = callBacks_.find(Key(eventName, callBackID));
    if (stored != callBacks_.end()) RemoveListener(eventName, stored->second);
}

void MessageUtility::RemoveListener(std::int32_t eventName, const MessageCallback& callBack) {
    auto list = eventDictionary_.find(eventName);
    if (list == eventDictionary_.end()) return;
    // Only the first equal entry goes, so a callback added twice needs two removals.
    auto it = std::find(list->second.begin(), list->second.end(), callBack);
    if (it != list->second.end()) list->second.erase(it);
}

void MessageUtility::SendEvent(std::int32_t eventName) {
    if (eventName == 0) return;
    auto list = eventDictionary_.find(eventName);
    if (list == eventDictionary_.end()) return;
    // A callback may add or remove listeners, so walk a copy.
    std::vector<MessageCallback> callbacks = list->second;
    // A listener removed during the round is still called in it, and one added waits for the next
    // send.
    for (const MessageCallback& callback : callbacks) callback();
}

std::size_t MessageUtility::ListenerCount(std::int32_t eventName) {
    auto list = eventDictionary_.find(eventName);
    return list == eventDictionary_.end() ? 0 : list->second.size();
}

void MessageUtility::Clear() {
    eventDictionary_.clear();
    callBacks_.clear();
}

}  // namespace Varnok
