#pragma once
// The analytics service the game sends its events to, and its local stand-in.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "services/Journal.h"

namespace Varnok {

/// One named parameter of an analytics event: a text or a 64-bit integer.
struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, std::int64_t> value;
};

/// What the analytics service's start-up check hands back when it is ready.
struct AnalyticsApp {
    std::string name;
};

/// The analytics service: a start-up check that completes later, possibly on another thread, and
/// the logging of one event with its parameters.
class IAnalytics {
public:
    virtual ~IAnalytics() = default;
    /// Calls `done` with 0 when the service is ready, another status otherwise.
    virtual void CheckDependencies(std::function<void(int status)> done) = 0;
    /// The service's default application handle, valid after a check that gave 0.
    virtual std::shared_ptr<const AnalyticsApp> DefaultApp() = 0;
    virtual void LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) = 0;
};

/// The stand-in: it is ready at once and writes each event as a journal line whose fields are the
/// event's parameters, integers kept as numbers.
class LocalAnalytics final : public IAnalytics {
public:
    explicit LocalAnalytics(std::shared_ptr<ServiceJournal> journal);
    void CheckDependencies(std::function<void(int status)> done) override;
    std::shared_ptr<const AnalyticsApp> DefaultApp() override;
    void LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) override;

private:
    std::shared_ptr<ServiceJournal> journal_;
    std::shared_ptr<const AnalyticsApp> app_;
};

}  // namespace Varnok
