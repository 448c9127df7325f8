#pragma once
// One running game, built from a Platform: the window and the driver each run it the same way.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/services/Platform.h"

namespace engine {
class Camera;
class DrawList;
class Node;
class SoundService;
class SpriteBank;
namespace ui {
class UiSystem;
class LayoutLibrary;
}  // namespace ui
}  // namespace engine

namespace Varnok {

/// How a game is started.
struct GameOptions {
    /// "en" or "zh" forces the language; empty keeps the stored setting (or the device's).
    std::string language;
    bool tutorial = true;
    /// Shows the developer button and panel.
    bool developer = false;
};

/// Figures of the last frame, for the driver's stats and the benchmarks.
struct FrameStats {
    std::size_t drawCalls = 0;
    double drawListMs = 0;
    std::size_t textureBytes = 0;
};

/// The whole game: its services, its world and its interface. Update advances everything whether
/// or not anything is drawn; Draw builds the frame's draw list and hands it to the renderer.
class Game {
public:
    /// Starts the game. When it cannot start (another game holds the data folder, a save from a
    /// newer version), `ExitCode()` is non-zero and `ExitMessage()` says why.
    Game(engine::Platform platform, GameOptions options = {});
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    void HandleInput(const engine::InputEvent& event);
    /// Advances the game by `dt` seconds of real time.
    void Update(double dt);
    /// Draws the frame (nothing without a renderer).
    void Draw();
    /// Lays the frame out and builds its draw list as Draw does, without handing it to the
    /// renderer: what is shown and where, at a fraction of the cost of filling the pixels.
    void BuildFrame();

    bool QuitRequested() const { return quit_; }
    /// Saves the stage's record now and waits until it is on disk, for an end that leaves no time
    /// for an orderly quit. Does nothing before a stage runs: until then the record is the one loaded.
    void SaveNow();
    int ExitCode() const { return exitCode_; }
    const std::string& ExitMessage() const { return exitMessage_; }

    const engine::Platform& GetPlatform() const;
    engine::ui::UiSystem& Ui();
    engine::Node& World();
    engine::Camera& GetCamera();
    const FrameStats& LastFrame() const;
    const engine::DrawList& LastDrawList() const;
    /// True once start-up is over and a stage scene runs in the level procedure.
    bool InLevel() const;
    /// True while a start-up screen covers the interface: the consent screen, or the loading screen,
    /// which stays over the stage and its main screen for 1.5 s after they are up and takes the
    /// taps meant for them until it goes.
    bool StartupScreenShown() const;
    /// The name of the current start-up or level procedure, for the driver's messages.
    std::string CurrentProcedure() const;

private:
    struct State;
    std::unique_ptr<State> state_;
    bool quit_ = false;
    int exitCode_ = 0;
    std::string exitMessage_;
};

}  // namespace Varnok
