#pragma once
// The install-attribution service, connected at start and on every return to the foreground.

#include <memory>
#include <string>

#include "services/Journal.h"
#include "services/SceneService.h"

namespace Varnok {

/// A connection to the attribution service, made for one API key.
class IAttributionClient {
public:
    virtual ~IAttributionClient() = default;
    virtual void SetEventCaching(bool enabled) = 0;
    virtual void Connect() = 0;
};

class IAttribution {
public:
    virtual ~IAttribution() = default;
    virtual std::shared_ptr<IAttributionClient> GetClient(const std::string& apiKey) = 0;
};

/// The stand-in: each connect is a journal line; the key itself is never written.
class LocalAttribution final : public IAttribution {
public:
    explicit LocalAttribution(std::shared_ptr<ServiceJournal> journal) : journal_(std::move(journal)) {}
    std::shared_ptr<IAttributionClient> GetClient(const std::string& apiKey) override;

private:
    std::shared_ptr<ServiceJournal> journal_;
};

/// Connects the attribution service when the scene starts and whenever the game is resumed.
class AttributionService final : public SceneService<AttributionService> {
public:
    void Start() { Connect(); }
    /// The application's pause state changed; a return to the foreground connects again.
    void OnApplicationPause(bool paused);

private:
    friend class SceneService<AttributionService>;
    AttributionService(std::shared_ptr<IAttribution> attribution, std::string apiKey)
        : attribution_(std::move(attribution)), apiKey_(std::move(apiKey)) {}
    void Connect();

    std::shared_ptr<IAttribution> attribution_;
    std::string apiKey_;
};

}  // namespace Varnok
