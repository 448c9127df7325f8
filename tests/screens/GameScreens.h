/*
 * Boots a full headless game for each test and offers helpers to find widgets, tap them, open
 * forms, and watch sounds and events. Start builds the platform, taps through the opening prompt
 * and steps frames until the stage is uncovered, so a test body begins in a running level. Time
 * moves in frames of 1/60 s that the helpers step by hand, so a test must run frames before it
 * looks for the effect of an animation or a closing form.
 */
#pragma once
// A whole headless game on the stage with the tutorial off, for the screens that need the
// running game: its forms, tweens, events and sounds. Taps go through the real hit test.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/Game.h"
#include "app/GameTestSupport.h"
#include "engine/platform/NullAudioDevice.h"
#include "engine/platform/SdlImageDecoder.h"
#include "engine/platform/SdlRenderer.h"
#include "engine/ui/UiSystem.h"
#include "engine/world/Node.h"
#include "framework/GameEntry.h"
#include "framework/forms/GuiForm.h"
#include "framework/forms/UIExtension.h"
#include "player/DataPlayer.h"
#include "scene/LevelControl.h"
#include "screens/ScreenFixture.h"
#include "screens/UIMainForm.h"

namespace Varnok::test {

/// Silent audio that remembers which sound files were started, in order.
class RecordingAudio : public engine::NullAudioDevice {
public:
    // Keeps the file's stem under its buffer number, because StartVoice is given the number alone:
    // "ui_button.wav" is later counted as "ui_button".
    std::uint32_t LoadBuffer(const std::filesystem::path& file) override {
        std::uint32_t buffer = NullAudioDevice::LoadBuffer(file);
        names_[buffer] = file.stem().string();
        return buffer;
    }
    std::uint32_t StartVoice(std::uint32_t buffer, const engine::VoiceSettings& settings) override {
        started.push_back(names_[buffer]);
        return NullAudioDevice::StartVoice(buffer, settings);
    }
    // Counts from the start of the game, including sounds made while it loads. To test one action,
    // take the count before it and compare.
    std::size_t Count(const std::string& name) const {
        return std::size_t(std::count(started.begin(), started.end(), name));
    }

    std::vector<std::string> started;

private:
    std::map<std::uint32_t, std::string> names_;
};

class GameScreens : public ::testing::Test {
protected:
    void SetUp() override { Start(false); }
    // The game goes first, so the handlers subscribed through Watch are still alive while it shuts
    // down.
    void TearDown() override {
        game_.reset();
        seen_.clear();
    }

    void Start(bool developer) {
        // Ends any earlier game before the next is built; the assignment below would otherwise
        // construct the new one while the old one still lives.
        game_.reset();
        engine::Platform platform = gametest::HeadlessPlatform(data_.Path());
        audio = std::make_shared<RecordingAudio>();
        platform.audio = audio;
        std::string error;
        platform.renderer = engine::SdlRenderer::Headless(375, 780, error);
        ASSERT_TRUE(platform.renderer) << error;
        platform.images = std::make_shared<engine::SdlImageDecoder>();
        std::filesystem::create_directories(data_.Path());
        GameOptions options{"en", false, developer};
        game_ = std::make_unique<Game>(platform, options);
        ASSERT_EQ(game_->ExitCode(), 0) << game_->ExitMessage();
        ASSERT_TRUE(RunUntilVisible("btnYes", 20));
        Tap("btnYes");
        // Waits at most 1800 frames, 30 s of game time, and stops as soon as the level runs and
        // the main form is open.
        for (int i = 0; i < 60 * 30 && !(game_->InLevel() && Form(EnumUIForm::UIMainForm)); ++i) Run(1.0 / 60);
        ASSERT_TRUE(game_->InLevel()) << game_->CurrentProcedure();
        Run(1);
        ASSERT_TRUE(gametest::RunUntilUncovered(*game_)) << "the loading screen stays over the stage";
    }

    // Rounds to whole frames and steps at least one: 0.6 s is 36 frames, and 0 s still gives one.
    void Run(double seconds) {
        for (int i = 0, n = std::max(1, int(std::lround(seconds * 60))); i < n; ++i) game_->Update(1.0 / 60);
    }
    // Returns the first visible widget of that name, or null. Where several share a name, pick the
    // node yourself and use TapNode.
    engine::Node* Visible(const std::string& name) {
        for (const auto& widget : game_->Ui().VisibleWidgets())
            if (widget.node->Name() == name) return widget.node;
        return nullptr;
    }
    // Looks before each step, so a widget already visible costs no frame; the last look covers the
    // final step.
    bool RunUntilVisible(const std::string& name, double seconds) {
        for (int i = 0; i < int(seconds * 60); ++i) {
            if (Visible(name)) return true;
            game_->Update(1.0 / 60);
        }
        return Visible(name) != nullptr;
    }
    void Tap(const std::string& name) {
        engine::Node* target = Visible(name);
        ASSERT_TRUE(target) << name << " is not visible";
        TapNode(target);
    }
    /// A tap on that very widget, where several share its name.
    void TapNode(engine::Node* target) {
        ASSERT_TRUE(target);
        std::optional<engine::Vec2> point = game_->Ui().TapPoint(*target);
        ASSERT_TRUE(point) << target->Name() << " is covered";
        engine::InputEvent event;
        event.kind = engine::InputEvent::Kind::Pointer;
        event.position = *point;
        // Press and release both arrive before the next frame, which is stepped once after them.
        for (auto phase : {engine::PointerPhase::Down, engine::PointerPhase::Up}) {
            event.phase = phase;
            game_->HandleInput(event);
        }
        game_->Update(1.0 / 60);
    }

    DataPlayer& Player() { return GameEntry::Data()->Get<DataPlayer>(); }
    GuiForm* Form(EnumUIForm form) { return UIExtension::GetUIForm(*GameEntry::UI(), form); }
    // Null when the form is closed and also when it is of another type.
    template <class T>
    T* FormAs(EnumUIForm form) {
        return dynamic_cast<T*>(Form(form));
    }
    /// The component C of the node called `name` somewhere under `form`, or null.
    template <class C>
    C* InForm(GuiForm& form, const char* name) {
        engine::Node* node = form.GetNode().FindDeep(name);
        return node ? node->Get<C>() : nullptr;
    }
    /// The running stage's controller, as the open main screen holds it; null without either.
    LevelControl* MainLevel() {
        auto* main = FormAs<UIMainForm>(EnumUIForm::UIMainForm);
        return main ? main->Level() : nullptr;
    }
    /// Opens a form through the screen table and lets it show.
    GuiForm* OpenForm(EnumUIForm form, std::any argument = {}) {
        UIExtension::OpenUIForm(*GameEntry::UI(), form, std::move(argument));
        Run(1.0 / 60);
        return Form(form);
    }
    // Does nothing to a form that is not open, but steps a frame either way.
    void CloseForm(EnumUIForm form) {
        if (GuiForm* open = Form(form)) UIExtension::CloseUIForm(*GameEntry::UI(), *open);
        Run(1.0 / 60);
    }
    // The returned record stays valid until TearDown, because seen_ shares its ownership.
    template <class E>
    Seen<E>& Watch() {
        auto seen = std::make_shared<Seen<E>>();
        GameEntry::Event()->Subscribe(E::EventId(), seen->handler);
        seen_.push_back(seen);
        return *seen;
    }

    std::shared_ptr<RecordingAudio> audio;
    // Declared before game_, so it is destroyed after it and the folder outlives the game that
    // uses it.
    gametest::ScratchFolder data_{"test-game-screens"};
    std::unique_ptr<Game> game_;
    // Held as void pointers so that watchers of different event types fit in one list.
    std::vector<std::shared_ptr<void>> seen_;
};

}  // namespace Varnok::test
