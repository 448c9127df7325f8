#pragma once
// A whole-game test that begins each case in a new game's first stage.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GameTaps.h"

namespace gametest {

/// Starts a new game without the tutorial on a scratch folder of its own and runs it into its first
/// stage before each case, on until the loading screen has gone unless `uncovered` is false; the
/// case fails at once when it does not get there.
class LevelGameTest : public ::testing::Test {
protected:
    explicit LevelGameTest(bool uncovered = true) : uncovered_(uncovered) {}

    void SetUp() override {
        std::string error;
        game = uncovered_ ? StartInLevel(folder_.Path(), error) : EnterStage(folder_.Path(), error);
        ASSERT_TRUE(game) << error;
    }
    void TearDown() override { game.reset(); }

    /// Runs `seconds` of game time at 60 frames a second, without drawing.
    void RunFor(double seconds) {
        for (int i = 0; i < int(seconds * 60); ++i) game->Update(1.0 / 60);
    }

    std::unique_ptr<Varnok::Game> game;

private:
    bool uncovered_;
    ScratchFolder folder_{"test-level-game"};
};

}  // namespace gametest
