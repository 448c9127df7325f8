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

// The showcase game on a small headless output, updated and drawn every frame as the window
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

// Five seconds alone, longer than the cat's idle loop, allocate nothing once the first frames
// have filled the glyph cache; after a tap that changes every text, the same holds again.
TEST_F(IdleFrame, AllocatesNothingWhileNothingHappens) {
    AllocationsOver(2);
    EXPECT_EQ(AllocationsOver(300), 0u);
    EXPECT_GT(game_->LastFrame().drawCalls, 10u);

    Tap("lang_btn");
    EXPECT_GT(AllocationsOver(1), 0u) << "a frame where the texts change must be counted";
    AllocationsOver(2);
    EXPECT_EQ(AllocationsOver(300), 0u);
}

}  // namespace
