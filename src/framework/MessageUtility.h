#pragma once
// Named signals without arguments: a static table of callbacks per signal id.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace Varnok {

/// A callback with identity, so the same one can be removed later; copies share the identity.
class MessageCallback {
public:
    MessageCallback() = default;
    template <class F>
    requires(!std::is_same_v<F, MessageCallback>) MessageCallback(F callable)
        : function_(std::make_shared<std::function<void()>>(std::move(callable))) {}
    void operator()() const {
        if (function_ && *function_) (*function_)();
    }
    bool operator==(const MessageCallback& other) const { return function_ == other.function_; }

private:
    std::shared_ptr<std::function<void()>> function_;
};

/// Signals by 32-bit id, each with callbacks called in registration order.
class MessageUtility {
public:
    /// Appends the callback to the signal's list; with an id it is also kept under "signal_id".
    static void AddListener(std::int32_t eventName, const MessageCallback& callBack, std::string_view callBackID = {});
    /// Removes the callback kept under the id from the signal's list; the key entry stays.
    static void RemoveListener(std::int32_t eventName, std::string_view callBackID);
    static void RemoveListener(std::int32_t eventName, const MessageCallback& callBack);
    /// Calls the signal's callbacks in order; signal 0 calls nothing.
    static void SendEvent(std::int32_t eventName);
    static std::size_t ListenerCount(std::int32_t eventName);
    /// Forgets every signal, for a game that stops.
    static void Clear();

private:
    static std::string Key(std::int32_t eventName, std::string_view callBackID);

    static inline std::unordered_map<std::int32_t, std::vector<MessageCallback>> eventDictionary_;
    static inline std::map<std::string, MessageCallback, std::less<>> callBacks_;
};

}  // namespace Varnok
