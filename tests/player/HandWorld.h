#pragma once
// What the player fixtures built on hand-made tables share: a clock moved by hand, the writing of a
// table given as text rows, and the game's own rewarded videos run on a frame clock.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "config/HandMadeTables.h"
#include "engine/anim/Tween.h"
#include "engine/core/Files.h"
#include "engine/services/Events.h"
#include "engine/services/Platform.h"
#include "services/LocalAdProvider.h"
#include "services/RewardedAdService.h"
#include "services/ServiceKeys.h"

namespace Varnok::test {

/// A clock that moves only when told.
class HandClock final : public engine::IClock {
public:
    std::int64_t NowUnixMs() const override { return ms; }
    std::int32_t UtcOffsetSeconds() const override { return offset; }
    std::int64_t ms = 1'800'000'000'000;
    std::int32_t offset = 0;
};

/// The frame clock's timers and, once started, the game's own rewarded videos on them.
struct AdRig {
    engine::TweenManager timers;
    std::shared_ptr<LocalAdProvider> adProvider;
    std::unique_ptr<RewardedAdService> ads;  // before the timers it uses, in destruction

    /// Starts the videos and waits until one is loaded.
    void StartAds(engine::EventService& events) {
        adProvider = std::make_shared<LocalAdProvider>();
        ads =
            RewardedAdService::Create(adProvider, timers, events, ServiceKeys::Shipped(), RewardedAdService::Runtime{});
        ASSERT_TRUE(ads);
        ads->Start();
        RunFrames(events, 2);
        ASSERT_TRUE(ads->RewardVideoIsReady());
    }
    /// Runs the frame clock for `seconds` at 60 frames a second; the player's clock stays.
    void RunFrames(engine::EventService& events, float seconds) {
        for (int i = 0; i < int(seconds * 60); ++i) {
            if (adProvider) adProvider->Update(1 / 60.0f);
            timers.Update(1 / 60.0f);
            events.Update();
        }
    }
};

}  // namespace Varnok::test
