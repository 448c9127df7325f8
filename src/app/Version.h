#pragma once
// The game's version, shown by --version and stored in saves.

#include <string_view>

namespace Varnok {
inline constexpr std::string_view kVersion = "0.1.0";
}
