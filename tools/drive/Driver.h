#pragma once
// Runs the real game without a window, on a simulated clock, from a script.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "Hand.h"
#include "Script.h"
#include "app/Game.h"

namespace engine {
class Node;
}

namespace drive {

/// How the driver was started.
struct DriverOptions {
    std::filesystem::path dataDir;  // empty: a fresh temporary folder, removed at the end
    std::filesystem::path save;     // a save to start from
    std::uint64_t seed = 1;
    std::string language;  // "en", "zh" or empty
    int width = 750, height = 1560;
    bool tutorial = true;
    bool developer = false;
    bool fromLaunch = false;
    /// Logged errors are reported at the end instead of stopping the run, for looking at a game
    /// whose parts are still missing; the run still fails.
    bool keepGoing = false;
    std::filesystem::path assetFolder;
};

/// A wall clock that only moves when the driver says so.
class SimulatedClock;

/// The game under a script: 60 frames a second of game time, as fast as the machine allows.
class Driver : private Hand {
public:
    explicit Driver(DriverOptions options);
    ~Driver() override;

    /// Runs every command; the first that fails prints "line N: reason" and ends the run.
    bool Run(const std::vector<Command>& script);
    /// One line of output per printing command (get, text, tree, stats).
    const std::vector<std::string>& Output() const { return output_; }
    const std::string& Failure() const { return failure_; }

private:
    void Start();
    /// Runs start-up to the stage, agreeing to the consent when asked.
    void ReachStage();
    void Stop();
    void Frames(double seconds);
    void Frame();
    /// Opens a screen by id; the build panel takes a vehicle to scroll to, the machine panel a machine id.
    void OpenForm(const Command& c);
    void Execute(const Command& command);
    /// `camera X Y [HALF]`: puts the stage camera over a world point, zoomed to HALF, both kept
    /// within the stage's bounds and zoom range, and prints where it ended up.
    void MoveCamera(const Command& c);
    engine::Node* FindNode(const std::string& name);
    engine::Vec2 TapPointOf(const Command& command, std::size_t first);
    /// The output point of the first stage object in view that a look names so (`fishpond_1`,
    /// `machine_ditan`); none when no object has that name, and an error when none of them is in view.
    std::optional<engine::Vec2> ObjectPoint(const std::string& name);
    void Pointer(engine::PointerPhase phase, engine::Vec2 point);
    std::string TextOf(const std::string& name);
    void Fail(const Command& command, const std::string& reason);
    /// Opens every screen that has a sample argument in turn, audits it and, given a folder, draws
    /// it to FOLDER/<id>.png.
    void Tour(const std::string& folder);
    /// `autoplay SECONDS`, `autoplay stage N [SECONDS]`: plays as a player would, by taps alone.
    void RunAutoplay(const Command& c);
    /// `monkey COUNT [SEED]`: random moves with the game's soundness checked after each.
    void RunMonkey(const Command& c);
    /// Follows the tutorial until a group is finished, with or without mischief on the way.
    void RunTutorial(const Command& c);
    engine::Vec2 CanvasToOutput(engine::Vec2 canvas) const;
    engine::Vec2 OutputToCanvas(engine::Vec2 output) const;
    void TapOutput(engine::Vec2 point);
    void DragOutput(engine::Vec2 from, engine::Vec2 to);

    // What the autoplay and the monkey act through.
    Screen Look() override;
    void Draw() override;
    bool Tap(const SeenWidget& widget) override;
    bool Tap(const SeenObject& object) override;
    void TapAt(engine::Vec2 canvas) override;
    void Drag(engine::Vec2 from, engine::Vec2 to) override;
    void Wheel(float notches) override;
    void Key(const std::string& name) override;
    void Wait(double seconds) override;
    void Away(double seconds) override;
    bool Quit() const override;
    double Seconds() const override { return handSeconds_; }
    const Varnok::UserData* Record() const override;

    DriverOptions options_;
    bool ownsDataDir_ = false;
    std::shared_ptr<SimulatedClock> clock_;
    std::unique_ptr<Varnok::Game> game_;
    std::vector<std::string> output_;
    std::string failure_;
    std::vector<double> updateMs_;
    double gameSeconds_ = 0, statsWallStart_ = 0, handSeconds_ = 0;
    std::uint64_t statsErrors_ = 0, statsFrames_ = 0, statsAllocations_ = 0;
};

}  // namespace drive
