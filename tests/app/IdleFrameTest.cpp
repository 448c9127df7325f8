#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "AllocationCounter.h"
#include "app/Game.h"
#include "engine/platform/NullAudioDevice.h"
#include "engine/platform/SdlImageDecoder.h"
#include "engine/platform/SdlRenderer.h"
#include "engine/ui/UiSystem.h"
#include "engine/world/Node.h"

namespace {
namespace fs = std::filesystem;

class FixedClock : public engine::IClock {
public:
    std::int64_t NowUnixMs() const override { return 1780304400000; }
    std::int32_t UtcOffsetSeconds() const override { return 0; }
};

// The game from launch on a small headless output, updated and drawn every frame as the window
// runs it. The output is a fifth of the phone's, to keep the rasteriser quick.
class IdleFrame : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        engine::Platform platform;
        platform.clock = std::make_shared<FixedClock>();
        platform.renderer = engine::SdlRenderer::Headless(150, 312, error);
        ASSERT_TRUE(platform.renderer) << error;
        platform.audio = std::make_shared<engine::NullAudioDevice>();
        platform.images = std::make_shared<engine::SdlImageDecoder>();
        platform.dataFolder = data_;
        platform.assetFolder = fs::path(VARNOK_BINARY_DIR) / "data";
        fs::create_directories(data_);
        game_ = std::make_unique<Varnok::Game>(platform, Varnok::GameOptions{"en", false});
        ASSERT_EQ(game_->ExitCode(), 0) << game_->ExitMessage();
    }
    void TearDown() override {
        game_.reset();
        std::error_code ignored;
        fs::remove_all(data_, ignored);
    }

    // Heap allocations over `frames` frames of update and draw.
    std::uint64_t AllocationsOver(int frames) {
        std::uint64_t before = drive::AllocationCount();
        for (int i = 0; i < frames; ++i) {
            game_->Update(1.0 / 60);
            game_->Draw();
        }
        return drive::AllocationCount() - before;
    }

    // Runs frames until the widget shows; false after `seconds` of game time.
    bool RunUntilVisible(const std::string& name, double seconds) {
        for (int i = 0; i < int(seconds * 60); ++i) {
            for (const auto& widget : game_->Ui().VisibleWidgets())
                if (widget.node->Name() == name) return true;
            game_->Update(1.0 / 60);
            game_->Draw();
        }
        return false;
    }

    void Tap(const std::string& name) {
        engine::Node* target = nullptr;
        for (const auto& widget : game_->Ui().VisibleWidgets())
            if (widget.node->Name() == name) target = widget.node;
        ASSERT_TRUE(target) << name;
        std::optional<engine::Vec2> point = game_->Ui().TapPoint(*target);
        ASSERT_TRUE(point) << name;
        engine::InputEvent event;
        event.kind = engine::InputEvent::Kind::Pointer;
        event.position = *point;
        for (auto phase : {engine::PointerPhase::Down, engine::PointerPhase::Up}) {
            event.phase = phase;
            game_->HandleInput(event);
        }
    }

    fs::path data_ = fs::path(VARNOK_BINARY_DIR) / "test-idle-frame" / std::to_string(::getpid());
    std::unique_ptr<Varnok::Game> game_;
};

// Five seconds alone on the consent screen, and five more in the stage scene after agreeing,
// allocate nothing once the first frames have filled the glyph cache and the ad has loaded.
TEST_F(IdleFrame, AllocatesNothingWhileNothingHappens) {
    ASSERT_TRUE(RunUntilVisible("btnYes", 20));
    AllocationsOver(600);
    EXPECT_EQ(AllocationsOver(300), 0u);
    EXPECT_GT(game_->LastFrame().drawCalls, 10u);

    Tap("btnYes");
    std::uint64_t loading = 0;
    for (int i = 0; i < 60 * 20 && !game_->InLevel(); ++i) loading += AllocationsOver(1);
    ASSERT_TRUE(game_->InLevel()) << game_->CurrentProcedure();
    EXPECT_GT(loading, 0u) << "the frames that load the stage must be counted";
    AllocationsOver(180);
    EXPECT_EQ(AllocationsOver(300), 0u);
}

}  // namespace
