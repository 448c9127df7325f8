/*
 * Turns game happenings into analytics events that each carry an action_name and an action_type.
 * The event methods differ in how they build these two values, and all of them end in Send, which
 * logs a standard exception instead of letting it reach the game. Start launches the service's
 * dependency check, whose callback puts the app handle into a slot that App reads under the same
 * mutex.
 */
#include "services/Tracking.h"

#include <array>
#include <exception>

#include "engine/core/Log.h"
#include "engine/services/Settings.h"

namespace Varnok {

namespace {
constexpr const char* kFirstSession = "first_session";
}

Tracking::Tracking(std::shared_ptr<IAnalytics> analytics, engine::Settings& settings)
    : analytics_(std::move(analytics)), settings_(settings) {}

void Tracking::Start() {
    try {
        // The check may finish on a background thread; it only keeps the handle, which the
        // events do not wait for.
        analytics_->CheckDependencies([slot = app_, service = std::weak_ptr<IAnalytics>(analytics_)](int status) {
            if (status != 0) {
                engine::Log::Error("The analytics service is not ready: status {}.", status);
                return;
            }
            auto analytics = service.lock();
            if (!analytics) return;
            // The handle is fetched before locking, so the mutex covers just the assignment.
            auto app = analytics->DefaultApp();
            std::lock_guard lock(slot->mutex);
            slot->app = std::move(app);
        });
        // Written only when absent, so a stored value survives later starts. An exception from the
        // check above skips this line.
        if (!settings_.Has(kFirstSession)) settings_.SetInt(kFirstSession, 1);
    } catch (const std::exception& e) {
        engine::Log::Error("Starting the analytics failed: {}", e.what());
    }
}

// Returns a shared copy, which stays usable after the lock is released.
std::shared_ptr<const AnalyticsApp> Tracking::App() const {
    std::lock_guard lock(app_->mutex);
    return app_->app;
}

void Tracking::Gain(std::string_view name, OneText actionName, std::string_view position, Id num) {
    Send(name, fmt::vformat(fmt::string_view(actionName), fmt::make_format_args(position)), num);
}

void Tracking::Spend(std::string_view name, OneText actionName, std::string_view position, Id num) {
    // The minus sign makes the amount text: 50 goes out as "-50", while Gain passes its number on
    // unchanged.
    Send(name, fmt::vformat(fmt::string_view(actionName), fmt::make_format_args(position)), fmt::format("-{0}", num));
}

// Without a pattern the name is the prefix: "level" with part "3" gives action name "level_3" and
// type "level".
void Tracking::Text(std::string_view name, const Part& part) {
    Send(name, fmt::format("{0}_{1}", name, part.text), std::string(name));
}

void Tracking::Text(std::string_view name, OnePart actionName, const Part& part, std::string_view actionType) {
    Send(name, fmt::vformat(fmt::string_view(actionName), fmt::make_format_args(part.text)), std::string(actionType));
}

void Tracking::Number(std::string_view name, OnePart actionName, const Part& first, Id type) {
    Send(name, fmt::vformat(fmt::string_view(actionName), fmt::make_format_args(first.text)), type);
}

// The parts fill the pattern by position, so "{0}_{1}" with "a" and "b" gives "a_b".
void Tracking::Number(std::string_view name, TwoParts actionName, const Part& first, const Part& second, Id type) {
    Send(name, fmt::vformat(fmt::string_view(actionName), fmt::make_format_args(first.text, second.text)), type);
}

void Tracking::Plain(std::string_view name) {
    Send(name, std::string(name), std::string(name));
}

void Tracking::Send(std::string_view name, std::string actionName, std::variant<std::string, std::int64_t> actionType) {
    const std::array<AnalyticsParameter, 2> parameters{AnalyticsParameter{"action_name", std::move(actionName)},
                                                       AnalyticsParameter{"action_type", std::move(actionType)}};
    try {
        analytics_->LogEvent(name, parameters);
    } catch (const std::exception& e) {
        engine::Log::Error("Sending the analytics event {} failed: {}", name, e.what());
    }
}

}  // namespace Varnok
