#pragma once
// The game's data modules over the baked tables with a fresh player record, a set clock and
// counters of the events the screens fire; for the rules behind the screens.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/DataModules.h"
#include "engine/core/Clock.h"
#include "framework/DataServices.h"
#include "framework/RandomUtility.h"
#include "framework/TimeUtility.h"
#include "player/DataPlayer.h"

namespace Varnok::test {

/// Counts the deliveries of one event class and keeps a copy of each.
template <class E>
struct Seen {
    std::vector<E> events;
    engine::EventHandler handler = engine::EventHandler::From(
        [this](engine::EventSender, engine::EventArgs& args) { events.push_back(static_cast<E&>(args)); });
    std::size_t size() const { return events.size(); }
};

class ScreenFixture : public ::testing::Test {
protected:
    struct FixedClock : engine::IClock {
        std::int64_t ms = 1'800'000'000'000;
        std::int64_t NowUnixMs() const override { return ms; }
        std::int32_t UtcOffsetSeconds() const override { return 0; }
    };

    void SetUp() override {
        TimeUtility::SetClock(clock);
        RandomUtility::SetRandom(std::make_shared<engine::Random>(3));
        services = std::make_unique<DataServices>(BakedData());
        AddGameConfig(services->config);
        ASSERT_TRUE(services->data->Start(DataModuleOrder()));
        ASSERT_TRUE(services->PreloadAndLoad());
        player = &services->data->Get<DataPlayer>();
    }
    void TearDown() override {
        counters.clear();
        services.reset();
        TimeUtility::SetClock(nullptr);
    }

    template <class T>
    const T& Module() {
        return services->data->Get<T>();
    }
    UserData& User() { return player->userData(); }
    /// Delivers the queued events.
    void Deliver() { services->events.Update(); }
    template <class E>
    Seen<E>& Watch() {
        auto seen = std::make_shared<Seen<E>>();
        services->events.Subscribe(E::EventId(), seen->handler);
        counters.push_back(seen);
        return *seen;
    }

    std::shared_ptr<FixedClock> clock = std::make_shared<FixedClock>();
    std::unique_ptr<DataServices> services;
    DataPlayer* player = nullptr;
    std::vector<std::shared_ptr<void>> counters;
};

}  // namespace Varnok::test
