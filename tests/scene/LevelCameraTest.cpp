// Where the camera stands when a level opens.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "app/GameTaps.h"
#include "engine/world/Camera.h"

namespace {

// A new game opens over the production line, the stage scene's point "camera_production", and
// not on the empty meadow at the world's origin.
TEST(LevelCamera, ANewGameOpensOverTheProductionLine) {
    gametest::ScratchFolder data{"test-level-camera"};
    std::string error;
    std::unique_ptr<Varnok::Game> game = gametest::StartInLevel(data.Path(), error);
    ASSERT_TRUE(game) << error;
    game->Update(1.0 / 60);
    const engine::Vec2 at = game->GetCamera().position;
    EXPECT_NEAR(at.x, 7, 1e-4);
    EXPECT_NEAR(at.y, 28, 1e-4);
}

}  // namespace
