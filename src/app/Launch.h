#pragma once
// What the window and the driver share when they start a game: where things are, and the log.

#include <filesystem>
#include <string>

namespace Varnok {

/// The baked assets beside the program (bin/../data), whatever the working directory.
std::filesystem::path DefaultAssetFolder();
/// The player's folder for saves, settings and logs, unless `--data-dir` names one.
std::filesystem::path DataFolderOr(const std::string& dataDir);
/// The device's culture name from the environment, e.g. "zh-CN" for LANG=zh_CN.UTF-8.
std::string CultureFromEnvironment();

}  // namespace Varnok
