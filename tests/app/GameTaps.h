#pragma once
// Playing a whole test game by its widgets: waiting for one to show and tapping it as a finger would.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "GameTestSupport.h"
#include "app/Game.h"
#include "engine/platform/SdlImageDecoder.h"
#include "engine/platform/SdlRenderer.h"
#include "engine/ui/UiSystem.h"
#include "engine/world/Node.h"

namespace gametest {

/// The visible widget of that name, or null.
inline engine::Node* VisibleWidget(Varnok::Game& game, const std::string& name) {
    engine::Node* found = nullptr;
    for (const auto& widget : game.Ui().VisibleWidgets())
        if (widget.node->Name() == name) found = widget.node;
    return found;
}

/// Runs frames (drawn too when `draw`) until the widget shows; false after `seconds` of game time.
inline bool RunUntilVisible(Varnok::Game& game, const std::string& name, double seconds, bool draw) {
    for (int i = 0; i < int(seconds * 60); ++i) {
        if (VisibleWidget(game, name)) return true;
        game.Update(1.0 / 60);
        if (draw) game.Draw();
    }
    return false;
}

/// A press and a release on the widget; false when it is not visible or cannot be hit.
inline bool TapWidget(Varnok::Game& game, const std::string& name) {
    engine::Node* target = VisibleWidget(game, name);
    std::optional<engine::Vec2> point = target ? game.Ui().TapPoint(*target) : std::nullopt;
    if (!point) return false;
    engine::InputEvent event;
    event.kind = engine::InputEvent::Kind::Pointer;
    event.position = *point;
    for (auto phase : {engine::PointerPhase::Down, engine::PointerPhase::Up}) {
        event.phase = phase;
        game.HandleInput(event);
    }
    return true;
}

/// A new game on `folder` without the tutorial, agreed to and run until its first stage is up, with
/// the loading screen still over it; null when it does not get there, with the reason in `error`.
/// The scene needs its sprites, so the game gets a small headless output and the image decoder.
/// `clock`, when given, replaces the fixed one.
inline std::unique_ptr<Varnok::Game> EnterStage(const std::filesystem::path& folder, std::string& error,
                                                std::shared_ptr<engine::IClock> clock = nullptr) {
    engine::Platform platform = HeadlessPlatform(folder);
    if (clock) platform.clock = std::move(clock);
    platform.renderer = engine::SdlRenderer::Headless(150, 312, error);
    if (!platform.renderer) return nullptr;
    platform.images = std::make_shared<engine::SdlImageDecoder>();
    std::filesystem::create_directories(folder);
    auto game = std::make_unique<Varnok::Game>(platform, Varnok::GameOptions{"en", false});
    if (game->ExitCode() != 0) {
        error = game->ExitMessage();
        return nullptr;
    }
    if (!RunUntilVisible(*game, "btnYes", 20, false) || !TapWidget(*game, "btnYes")) {
        error = "no consent screen";
        return nullptr;
    }
    for (int i = 0; i < 60 * 20 && !game->InLevel(); ++i) game->Update(1.0 / 60);
    if (!game->InLevel()) {
        error = "stuck in " + game->CurrentProcedure();
        return nullptr;
    }
    return game;
}

/// As EnterStage, and on until the loading screen has gone, so that taps reach the stage's screens.
inline std::unique_ptr<Varnok::Game> StartInLevel(const std::filesystem::path& folder, std::string& error,
                                                  std::shared_ptr<engine::IClock> clock = nullptr) {
    auto game = EnterStage(folder, error, std::move(clock));
    if (game && !RunUntilUncovered(*game)) {
        error = "the loading screen stays over the stage";
        return nullptr;
    }
    return game;
}

}  // namespace gametest
