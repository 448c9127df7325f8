#include <gtest/gtest.h>

#include <string>

#include "GameTaps.h"
#include "LevelGameTest.h"

namespace {

// Each case begins the moment the stage is up, with the loading screen still over it.
class Overlays : public gametest::LevelGameTest {
protected:
    Overlays() : LevelGameTest(false) {}
};

// Whether a tap on the visible widget would reach it, rather than whatever covers it.
bool Reachable(Varnok::Game& game, const std::string& name) {
    engine::Node* widget = gametest::VisibleWidget(game, name);
    return widget && game.Ui().TapPoint(*widget).has_value();
}

// The loading screen lingers a moment after the stage is up; while it shows, it covers the main
// screen, which then comes to the front in one piece.
TEST_F(Overlays, TheLoadingScreenCoversTheMainScreenUntilItGoes) {
    ASSERT_TRUE(gametest::RunUntilVisible(*game, "settings_btn", 10, false));
    ASSERT_TRUE(gametest::VisibleWidget(*game, "progress")) << "the loading screen went before the main screen came";
    EXPECT_FALSE(Reachable(*game, "settings_btn"));
    ASSERT_TRUE(game->StartupScreenShown());
    ASSERT_TRUE(gametest::RunUntilUncovered(*game, 2));
    EXPECT_FALSE(gametest::VisibleWidget(*game, "progress"));
    EXPECT_TRUE(Reachable(*game, "settings_btn"));
}

// A rewarded video covers the screen that asked for it, and only its own close button takes a tap.
TEST_F(Overlays, TheAdCardCoversThePopUpThatAskedForIt) {
    ASSERT_TRUE(gametest::RunUntilUncovered(*game));
    ASSERT_TRUE(gametest::TapWidget(*game, "double_return_btn"));
    ASSERT_TRUE(gametest::RunUntilVisible(*game, "btnWatchAd", 5, false));
    ASSERT_TRUE(Reachable(*game, "btnClose"));
    ASSERT_TRUE(gametest::TapWidget(*game, "btnWatchAd"));
    ASSERT_TRUE(gametest::RunUntilVisible(*game, "countdown_tmp", 5, false));
    EXPECT_FALSE(Reachable(*game, "btnClose"));
    EXPECT_FALSE(Reachable(*game, "settings_btn"));
    EXPECT_TRUE(Reachable(*game, "close_btn"));
}

}  // namespace
