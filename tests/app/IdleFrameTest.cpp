#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "AllocationCounter.h"
#include "GameTaps.h"
#include "GameTestSupport.h"
#include "app/Game.h"
#include "engine/platform/SdlImageDecoder.h"
#include "engine/platform/SdlRenderer.h"
#include "engine/ui/UiSystem.h"
#include "engine/world/DrawList.h"
#include "engine/world/Node.h"

namespace {
namespace fs = std::filesystem;

// The game from launch on a small headless output, updated and drawn every frame as the window
// runs it. The output is a fifth of the phone's, to keep the rasteriser quick.
class IdleFrame : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        engine::Platform platform = gametest::HeadlessPlatform(data_.Path());
        platform.renderer = engine::SdlRenderer::Headless(150, 312, error);
        ASSERT_TRUE(platform.renderer) << error;
        platform.images = std::make_shared<engine::SdlImageDecoder>();
        fs::create_directories(data_.Path());
        game_ = std::make_unique<Varnok::Game>(platform, Varnok::GameOptions{"en", false});
        ASSERT_EQ(game_->ExitCode(), 0) << game_->ExitMessage();
    }
    void TearDown() override { game_.reset(); }

    // Heap allocations over `frames` frames of update and draw.
    std::uint64_t AllocationsOver(int frames) {
        std::uint64_t before = drive::AllocationCount();
        for (int i = 0; i < frames; ++i) {
            game_->Update(1.0 / 60);
            game_->Draw();
        }
        return drive::AllocationCount() - before;
    }

    bool RunUntilVisible(const std::string& name, double seconds) {
        return gametest::RunUntilVisible(*game_, name, seconds, true);
    }
    void Tap(const std::string& name) { ASSERT_TRUE(gametest::TapWidget(*game_, name)) << name; }

    gametest::ScratchFolder data_{"test-idle-frame"};
    std::unique_ptr<Varnok::Game> game_;
};

// Five seconds alone on the consent screen, and five more in the stage scene after agreeing,
// allocate nothing once the first frames have filled the glyph cache and the ad has loaded.
TEST_F(IdleFrame, AllocatesNothingWhileNothingHappens) {
    ASSERT_TRUE(RunUntilVisible("btnYes", 20));
    AllocationsOver(600);
    EXPECT_EQ(AllocationsOver(300), 0u);
    EXPECT_GT(game_->LastDrawList().indices.size(), 10u * 6) << "the consent screen is drawn";

    Tap("btnYes");
    std::uint64_t loading = 0;
    for (int i = 0; i < 60 * 20 && !game_->InLevel(); ++i) loading += AllocationsOver(1);
    ASSERT_TRUE(game_->InLevel()) << game_->CurrentProcedure();
    EXPECT_GT(loading, 0u) << "the frames that load the stage must be counted";
    AllocationsOver(180);
    EXPECT_EQ(AllocationsOver(300), 0u);
}

}  // namespace
