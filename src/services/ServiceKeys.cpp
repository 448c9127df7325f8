/*
 * Supplies the three service keys, each taken from the settings or, where absent, from the
 * built-in set.
 */
#include "services/ServiceKeys.h"

#include "engine/services/Settings.h"

namespace Varnok {

ServiceKeys ServiceKeys::Shipped() {
    return {"Zq4Ty8Mn2PvX6cR0dW3sLh9Ke5Jb1GfU7aN4oY2iHm8Qz6Vx0ErT3wB9kD5lCj1Sg7Fp4uAe2Wn8Yt6ObI0Kc5",
            "e84f2d09ba7c5d1f", "KX3PLMWZ8DNVUE4CAYTH2FRSQ9BGJE6N"};
}

// Each key falls back separately, so settings with just one key still yield three.
ServiceKeys ServiceKeys::Read(const engine::Settings& settings) {
    ServiceKeys shipped = Shipped();
    return {settings.GetString(kSdkKeySetting, shipped.sdkKey), settings.GetString(kAdUnitSetting, shipped.adUnitId),
            settings.GetString(kAttributionKeySetting, shipped.attributionKey)};
}

}  // namespace Varnok
