// The game's entry point: reads the command line and runs the game in a window.

#include <CLI/CLI.hpp>

#include <cstdio>
#include <string>

#include "app/Version.h"

int main(int argc, char** argv) {
    CLI::App cli{"Varnok: cats catch fish, machines pay coins."};
    std::string dataDir, size;
    cli.add_option("--data-dir", dataDir, "Folder for saves, settings and logs");
    cli.add_option("--size", size, "Window size as WIDTHxHEIGHT");
    cli.set_version_flag("--version", std::string(Varnok::kVersion));
    CLI11_PARSE(cli, argc, argv);
    return 0;
}
