#pragma once
// Events about rewarded videos: a video finished loading, and a feature's ad request ended.

#include <string>

#include "engine/services/Events.h"

namespace Varnok {

/// How a rewarded-ad request was satisfied.
enum class EnumWatchAdType { None = 0, RealAd = 1, AdTicketSkip = 2, Noad = 3 };

/// A rewarded video finished loading (true) or failed to load (false).
struct RewardVideoLoadEventArgs : engine::Event<RewardVideoLoadEventArgs> {
    bool LoadFlag = false;
};

/// A feature's ad request ended, either way; handlers tell the requests apart by `adId`.
struct WatchAdEndEventArgs : engine::Event<WatchAdEndEventArgs> {
    EnumWatchAdType watchAdType = EnumWatchAdType::None;
    std::string adId;
    bool watchAdSuccessful = true;  // a record starts and is cleared as a success
};

}  // namespace Varnok
