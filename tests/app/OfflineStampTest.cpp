// The time away that the offline earnings count starts when the player leaves the stage.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GameTaps.h"
#include "GameTestSupport.h"
#include "framework/DataComponent.h"
#include "framework/GameEntry.h"
#include "player/DataPlayer.h"

namespace {

/// A clock that stands still until the test moves it.
class MovedClock : public engine::IClock {
public:
    std::int64_t NowUnixMs() const override { return nowMs; }
    std::int32_t UtcOffsetSeconds() const override { return 0; }
    std::int64_t nowMs = 1780304400000;
};

Varnok::DataPlayer& Player() {
    return Varnok::GameEntry::Data()->Get<Varnok::DataPlayer>();
}

TEST(OfflineStamp, TheTimeAwayBeginsWhenTheStageIsLeftNotAtTheLastAutosave) {
    gametest::ScratchFolder folder("test-offline-stamp");
    auto clock = std::make_shared<MovedClock>();
    std::string error;
    auto game = gametest::StartInLevel(folder.Path(), error, clock);
    ASSERT_TRUE(game) << error;
    // Past the first autosave, then half a minute more of play before the player quits.
    for (int i = 0; i < 60 * 12; ++i) game->Update(1.0 / 60);
    clock->nowMs += 30'000;
    game->Update(1.0 / 60);
    const int notCounted = Player().GetOfflineProfitBeginMinutes();
    game.reset();

    clock->nowMs += std::int64_t(notCounted + 10) * 60'000;
    engine::Platform platform = gametest::HeadlessPlatform(folder.Path());
    platform.clock = clock;
    platform.renderer = engine::SdlRenderer::Headless(150, 312, error);
    platform.images = std::make_shared<engine::SdlImageDecoder>();
    Varnok::Game back(platform, Varnok::GameOptions{"en", false});
    ASSERT_EQ(back.ExitCode(), 0) << back.ExitMessage();
    for (int i = 0; i < 60 * 20 && !back.InLevel(); ++i) back.Update(1.0 / 60);
    ASSERT_TRUE(back.InLevel()) << back.CurrentProcedure();
    EXPECT_DOUBLE_EQ(Player().GetOfflineMinutes(Player().userData().modeType), 10.0)
        << "the half minute played after the autosave is not time away";
}

}  // namespace
