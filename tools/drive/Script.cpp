/*
 * Splits a script into lines and words, checks each command's name and word count against one
 * table, and returns the commands in script order. Errors found on the way are thrown and caught
 * again in ParseScript, which reports the first one and returns no commands, not even those parsed
 * before it. The meaning of the words is left open: NumberArg converts a word only when a caller
 * asks, and its exceptions reach that caller.
 */
#include "Script.h"

#include <charconv>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>

namespace drive {
namespace {

// Both bounds are inclusive, so equal bounds fix the number of words.
struct Signature {
    std::string_view name;
    std::size_t minArgs, maxArgs;
};

// Every command the driver knows, with how many words may follow it.
constexpr Signature kCommands[] = {
    {"wait", 1, 1},  {"until", 1, 2},    {"absent", 1, 1}, {"tap", 1, 2},    {"hold", 2, 2},     {"drag", 4, 4},
    {"away", 1, 1},  {"clock", 1, 2},    {"text", 1, 1},   {"tree", 0, 0},   {"expect", 3, 3},   {"shot", 1, 1},
    {"audit", 0, 0}, {"stats", 0, 0},    {"grant", 1, 1},  {"get", 1, 1},    {"open", 1, 2},     {"tour", 0, 1},
    {"wheel", 1, 1}, {"autoplay", 1, 3}, {"monkey", 1, 2}, {"camera", 2, 3}, {"tutorial", 1, 3}, {"follow", 0, 2},
    {"home", 0, 0},  {"goods", 0, 0},
};

// A quote opens a quoted word only at the word's start; inside a bare word, as in a"b, it is an
// ordinary character. There is no escape, so a quoted word cannot hold a quote, and "" gives an
// empty word.
std::vector<std::string> SplitWords(std::string_view line, int number) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        if (i >= line.size()) break;
        std::string word;
        if (line[i] == '"') {
            std::size_t close = line.find('"', i + 1);
            if (close == std::string_view::npos)
                throw std::runtime_error(fmt::format("line {}: unclosed quote", number));
            word = std::string(line.substr(i + 1, close - i - 1));
            i = close + 1;
        } else {
            std::size_t end = line.find_first_of(" \t", i);
            if (end == std::string_view::npos) end = line.size();
            word = std::string(line.substr(i, end - i));
            i = end;
        }
        words.push_back(std::move(word));
    }
    return words;
}

}  // namespace

std::optional<std::vector<Command>> ParseScript(std::string_view source, std::string& error) {
    std::vector<Command> commands;
    int number = 0;
    try {
        while (!source.empty()) {
            std::size_t end = source.find('\n');
            // Without a line break left, end is npos and substr takes the rest, so the last line
            // needs no break.
            std::string_view line = source.substr(0, end);
            source = end == std::string_view::npos ? std::string_view{} : source.substr(end + 1);
            // Blank and comment lines count too, so that messages give the line's place in the
            // script.
            ++number;
            // Drops the carriage return of a CRLF line end, which would otherwise stick to the
            // last word.
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            auto words = SplitWords(line, number);
            // The first word may be empty, from "" at the line's start; its [0] is then the
            // terminating null, and the line fails below as an unknown command.
            if (words.empty() || words[0][0] == '#') continue;
            const Signature* signature = nullptr;
            for (const auto& s : kCommands)
                if (s.name == words[0]) signature = &s;
            if (!signature) throw std::runtime_error(fmt::format("line {}: unknown command '{}'", number, words[0]));
            std::size_t count = words.size() - 1;
            if (count < signature->minArgs || count > signature->maxArgs)
                throw std::runtime_error(fmt::format("line {}: '{}' takes {} to {} arguments, not {}", number, words[0],
                                                     signature->minArgs, signature->maxArgs, count));
            // The words and the line are copied, so the commands do not depend on the source text
            // staying alive.
            Command command{number, words[0], {words.begin() + 1, words.end()}, std::string(line)};
            commands.push_back(std::move(command));
        }
    } catch (const std::runtime_error& e) {
        error = e.what();
        return std::nullopt;
    }
    return commands;
}

double NumberArg(const Command& command, std::size_t index) {
    // at() throws std::out_of_range for a missing word, so a caller must check args.size() before
    // it reads an optional argument.
    const std::string& word = command.args.at(index);
    double value = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    // from_chars stops at the first character that does not fit, so "5s" parses as 5 with the end
    // short of the word; the second test refuses it.
    if (ec != std::errc{} || end != word.data() + word.size())
        throw std::runtime_error(fmt::format("line {}: '{}' is not a number", command.line, word));
    return value;
}

}  // namespace drive
