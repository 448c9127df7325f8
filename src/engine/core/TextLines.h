#pragma once
// The line walk every text form shares (tables, configuration, the baker's checks), so that each
// numbers lines alike.

#include <string_view>
#include <type_traits>

namespace engine {

/// Calls `line(text, number)` for every non-empty line, numbered from 1; a line ends at CR, LF or
/// CR LF. A `line` that returns bool stops the walk by returning false, and the walk then returns
/// false.
template <class F>
bool ForEachLine(std::string_view text, F&& line) {
    std::size_t start = 0;
    int number = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        ++number;
        if (end > start) {
            std::string_view content = text.substr(start, end - start);
            if constexpr (std::is_same_v<std::invoke_result_t<F&, std::string_view, int>, bool>) {
                if (!line(content, number)) return false;
            } else {
                line(content, number);
            }
        }
        start = end + 1;
        if (end < text.size() && text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
    }
    return true;
}

}  // namespace engine
