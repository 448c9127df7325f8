// The game's entry point: reads the command line and runs the game in a window.

#include <CLI/CLI.hpp>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "app/Game.h"
#include "app/Launch.h"
#include "app/Version.h"
#include "engine/core/Log.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/OpenAlAudioDevice.h"
#include "engine/platform/SdlImageDecoder.h"
#include "engine/platform/SdlWindow.h"
#include "engine/platform/SystemClock.h"
#include "screenkit/ScreenServices.h"

// Sets up in order of dependence: options, window, platform services, game, then the frame loop.
// The exit code is 2 for a malformed size, 1 when no window opens, the game's own code when it
// fails to start, and 0 after a normal quit.
int main(int argc, char** argv) {
    CLI::App cli{"Varnok: cats catch fish, machines pay coins."};
    std::string dataDir, size;
    bool developer = false, noTutorial = false;
    cli.add_option("--data-dir", dataDir, "Folder for saves, settings and logs");
    cli.add_option("--size", size, "Window size as WIDTHxHEIGHT, e.g. 450x936");
    cli.add_flag("--no-tutorial", noTutorial, "Start with the tutorial off");
    cli.add_flag("--developer", developer, "Show the developer button and panel");
    cli.set_version_flag("--version", std::string(Varnok::kVersion));
    // The macro returns from main on --help, --version or a bad option, so none of these opens a
    // window.
    CLI11_PARSE(cli, argc, argv);

    engine::SdlWindow::Options options;
    // Without --size the window keeps the default width and height of its options.
    if (!size.empty() && !engine::SdlWindow::ParseSize(size, options.width, options.height)) {
        std::fprintf(stderr, "varnok: --size takes WIDTHxHEIGHT, such as 450x936, not '%s'\n", size.c_str());
        return 2;
    }
    std::string error;
    auto window = engine::SdlWindow::Open(options, error);
    if (!window) {
        std::fprintf(stderr, "varnok: %s\n", error.c_str());
        return 1;
    }

    engine::Platform platform;
    platform.clock = std::make_shared<engine::SystemClock>();
    platform.renderer = window->Renderer();
    platform.audio = engine::OpenAudioDevice();
    platform.images = std::make_shared<engine::SdlImageDecoder>();
    platform.locale = Varnok::CultureFromEnvironment();
    platform.seed = std::random_device{}();
    platform.dataFolder = Varnok::DataFolderOr(dataDir);
    platform.assetFolder = Varnok::DefaultAssetFolder();
    // This lambda and the clipboard one hold a reference to the local `window`. It is declared
    // before `game`, so it is destroyed after it.
    platform.openUrl = [&window](const std::string& url) { window->OpenUrl(url); };

    Varnok::GameOptions gameOptions;
    gameOptions.developer = developer;
    gameOptions.tutorial = !noTutorial;
    Varnok::Game game(platform, gameOptions);
    Varnok::ScreenServices::Get().setClipboard = [&window](const std::string& text) { window->SetClipboard(text); };
    // The constructor reports a failed start through the exit code, which has to be checked before
    // the loop uses the game.
    if (game.ExitCode() != 0) {
        std::fprintf(stderr, "varnok: %s\n", game.ExitMessage().c_str());
        return game.ExitCode();
    }
    // A display that goes away (its server ended) takes the window with it: the game saves and ends.
    engine::SdlWindow::OnDisplayLost([&game] { game.SaveNow(); });
    engine::FramePacer pacer(60);
    std::vector<engine::InputEvent> events;
    while (!game.QuitRequested()) {
        // The vector is reused between frames; clearing it keeps old input from being handled
        // twice.
        events.clear();
        engine::SdlWindow::Frame frame = window->NextFrame(pacer, events);
        // Input goes in before the update, so a tap takes effect in the same frame.
        for (const auto& event : events) game.HandleInput(event);
        game.Update(frame.dt);
        // Only drawing is skipped when the window asks for none; input and game time still
        // advance.
        if (frame.draw) {
            game.Draw();
            window->Renderer()->Present();
        }
    }
    return 0;
}
