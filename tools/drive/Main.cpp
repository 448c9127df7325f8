// varnok-drive: runs the real game without a window from a script (see docs/driver.md).

#include <CLI/CLI.hpp>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include "Driver.h"
#include "Script.h"
#include "app/Launch.h"
#include "engine/core/Log.h"
#include "engine/platform/SdlWindow.h"

int main(int argc, char** argv) {
    CLI::App cli{"Runs Varnok without a window from a script of commands."};
    drive::DriverOptions options;
    std::string dataDir, save, size, script;
    bool noTutorial = false;
    cli.add_option("--data-dir", dataDir, "Folder for saves, settings and logs (default: a temporary one)");
    cli.add_option("--save", save, "Start from a copy of this save")->check(CLI::ExistingFile);
    // Options bound straight to a field keep the default from DriverOptions when the argument is
    // absent.
    cli.add_option("--seed", options.seed, "Seed of the game's random source");
    cli.add_option("--lang", options.language, "Language: en or zh")->check(CLI::IsMember({"en", "zh"}));
    cli.add_option("--size", size, "Output size as WIDTHxHEIGHT (default 750x1560)");
    cli.add_flag("--no-tutorial", noTutorial, "Start with the tutorial off");
    cli.add_flag("--developer", options.developer, "Show the developer button and panel");
    cli.add_flag("--from-launch", options.fromLaunch, "Start the script at the first frame");
    cli.add_option("SCRIPT", script, "Script file, or - for standard input")->required();
    // The macro returns from main by itself on a bad argument or a help request, so everything
    // below can rely on parsed values.
    CLI11_PARSE(cli, argc, argv);

    options.dataDir = dataDir;
    options.save = save;
    options.tutorial = !noTutorial;
    options.assetFolder = Varnok::DefaultAssetFolder();
    // With no size given, the width and height keep their defaults. Exit code 2 marks a bad size
    // or an unreadable script, 1 a script that fails to parse or run.
    if (!size.empty() && !engine::SdlWindow::ParseSize(size, options.width, options.height)) {
        std::fprintf(stderr, "varnok-drive: --size takes WIDTHxHEIGHT, not '%s'\n", size.c_str());
        return 2;
    }

    std::string source;
    if (script == "-") {
        // Stream buffer iterators keep whitespace, so the line breaks of the script survive.
        source.assign(std::istreambuf_iterator<char>(std::cin), {});
    } else {
        std::ifstream file(script);
        if (!file) {
            std::fprintf(stderr, "varnok-drive: cannot read %s\n", script.c_str());
            return 2;
        }
        std::ostringstream text;
        text << file.rdbuf();
        source = text.str();
    }
    std::string error;
    // The whole script is parsed before the driver is built, so a syntax error on the last line
    // ends the program before any command runs.
    auto commands = drive::ParseScript(source, error);
    if (!commands) {
        std::fprintf(stderr, "varnok-drive: %s\n", error.c_str());
        return 1;
    }
    drive::Driver driver(options);
    bool ok = driver.Run(*commands);
    // Output is printed before the result is tested, so what the commands ahead of a failure
    // produced still reaches standard output, while the reason goes to standard error.
    for (const auto& line : driver.Output()) std::printf("%s\n", line.c_str());
    if (!ok) {
        std::fprintf(stderr, "varnok-drive: %s\n", driver.Failure().c_str());
        return 1;
    }
    return 0;
}
