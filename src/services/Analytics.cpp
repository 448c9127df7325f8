/*
 * Stands in for the analytics service: the start-up check answers inside the call itself, and an
 * event becomes one journal line.
 */
#include "services/Analytics.h"

#include <vector>

namespace Varnok {

LocalAnalytics::LocalAnalytics(std::shared_ptr<ServiceJournal> journal)
    : journal_(std::move(journal)), app_(std::make_shared<AnalyticsApp>(AnalyticsApp{"local"})) {}

void LocalAnalytics::CheckDependencies(std::function<void(int status)> done) {
    if (done) done(0);
}

std::shared_ptr<const AnalyticsApp> LocalAnalytics::DefaultApp() {
    return app_;
}

void LocalAnalytics::LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) {
    std::vector<JournalField> fields;
    fields.reserve(parameters.size());
    for (const auto& parameter : parameters) {
        JournalField field{parameter.name, {}};
        // Assigns whichever alternative the variant holds, so an integer reaches the journal field
        // as a number and not as text.
        std::visit([&](const auto& value) { field.value = value; }, parameter.value);
        fields.push_back(std::move(field));
    }
    journal_->Append("analytics", name, fields);
}

}  // namespace Varnok
