#pragma once
// The keys that identify the game to the outside services, read from the settings.

#include <string>

namespace engine {
class Settings;
}

namespace Varnok {

/// The three keys. They come from settings so that a build can carry its own, and they are never
/// written to the log or the service journal.
struct ServiceKeys {
    static constexpr const char* kSdkKeySetting = "Services.AdSdkKey";
    static constexpr const char* kAdUnitSetting = "Services.RewardedAdUnit";
    static constexpr const char* kAttributionKeySetting = "Services.AttributionApiKey";

    std::string sdkKey;          // the ad service's key, 86 letters and digits
    std::string adUnitId;        // the one rewarded-video unit, 16 lowercase hexadecimal digits
    std::string attributionKey;  // the attribution service's key, 32 capitals and digits

    /// The keys the game ships with, used for any setting that is absent.
    static ServiceKeys Shipped();
    static ServiceKeys Read(const engine::Settings& settings);
};

}  // namespace Varnok
