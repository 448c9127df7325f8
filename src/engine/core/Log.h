#pragma once
// The game's log: levels Info, Warning, Error and Fatal, formatted with fmt.

#include <fmt/format.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error, Fatal };

namespace Log {

void Write(LogLevel level, std::string_view message);

/// Sends the log to a size-bounded file in `folder` (the terminal keeps warnings and worse).
void OpenFile(const std::string& folder);
/// Lowest level echoed to the terminal; Warning by default.
void SetConsoleLevel(LogLevel level);
/// Log lines of level Error and up since start, for the driver and tests.
std::uint64_t ErrorCount();

template <class... A>
void Debug(fmt::format_string<A...> f, A&&... a) {
    Write(LogLevel::Debug, fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void Info(fmt::format_string<A...> f, A&&... a) {
    Write(LogLevel::Info, fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void Warning(fmt::format_string<A...> f, A&&... a) {
    Write(LogLevel::Warning, fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void Error(fmt::format_string<A...> f, A&&... a) {
    Write(LogLevel::Error, fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void Fatal(fmt::format_string<A...> f, A&&... a) {
    Write(LogLevel::Fatal, fmt::format(f, std::forward<A>(a)...));
}

}  // namespace Log
}  // namespace engine
