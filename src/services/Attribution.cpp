/*
 * Connects to the attribution service through a new client at scene start and on each resume; the
 * local client records the connection in the journal.
 */
#include "services/Attribution.h"

namespace Varnok {

namespace {

class LocalAttributionClient final : public IAttributionClient {
public:
    LocalAttributionClient(std::shared_ptr<ServiceJournal> journal, bool keyGiven)
        : journal_(std::move(journal)), keyGiven_(keyGiven) {}
    void SetEventCaching(bool enabled) override { caching_ = enabled; }
    void Connect() override {
        journal_->Append("attribution", "connect", {{"event_caching", caching_}, {"key_given", keyGiven_}});
    }

private:
    std::shared_ptr<ServiceJournal> journal_;
    bool keyGiven_;
    bool caching_ = false;
};

}  // namespace

std::shared_ptr<IAttributionClient> LocalAttribution::GetClient(const std::string& apiKey) {
    // Passes on whether a key was given, not the key.
    return std::make_shared<LocalAttributionClient>(journal_, !apiKey.empty());
}

void AttributionService::OnApplicationPause(bool paused) {
    if (!paused) Connect();
}

void AttributionService::Connect() {
    auto client = attribution_->GetClient(apiKey_);
    // Must precede Connect, which journals the caching flag as it stands then.
    client->SetEventCaching(true);
    client->Connect();
}

}  // namespace Varnok
