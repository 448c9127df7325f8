#pragma once
// The driver's script language: one command a line, words separated by blanks.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace drive {

/// One parsed line of a script.
struct Command {
    int line = 0;
    std::string name;               // "wait", "tap", ...
    std::vector<std::string> args;  // the words after the name; a quoted word may hold blanks
    std::string text;               // the line as written, for messages
};

/// Parses a whole script. Blank lines and lines starting with '#' are skipped. Unknown commands
/// and wrong argument counts are errors, reported as "line N: reason" in `error`.
std::optional<std::vector<Command>> ParseScript(std::string_view source, std::string& error);

/// Reads a number argument, or fails with a message naming the command.
double NumberArg(const Command& command, std::size_t index);

}  // namespace drive
