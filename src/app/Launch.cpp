/*
 * Works out the data folders and turns the locale variables into a culture name that start-up can
 * compare with names such as zh-CN.
 */
#include "app/Launch.h"

#include <cstdlib>

#include "engine/core/Files.h"

namespace Varnok {

std::filesystem::path DefaultAssetFolder() {
    return engine::Files::ProgramFolder().parent_path() / "data";
}

std::filesystem::path DataFolderOr(const std::string& dataDir) {
    return dataDir.empty() ? engine::Files::UserDataFolder() : std::filesystem::path(dataDir);
}

std::string CultureFromEnvironment() {
    // LC_ALL wins over LC_MESSAGES, which wins over LANG, as for any program.
    const char* value = nullptr;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* v = std::getenv(name); v && *v) {
            value = v;
            break;
        }
    if (!value) return "en-US";
    std::string culture(value);
    // Cuts the encoding and modifier: sr_RS@latin becomes sr_RS, then sr-RS, while C.UTF-8 becomes
    // C and falls back to en-US.
    culture = culture.substr(0, culture.find_first_of(".@"));
    for (char& c : culture)
        if (c == '_') c = '-';
    return culture == "C" || culture == "POSIX" || culture.empty() ? "en-US" : culture;
}

}  // namespace Varnok
