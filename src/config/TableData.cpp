/*
 * Splits cell texts for the table modules, keeping empty pieces so that positions hold: "a||b"
 * gives "a", "" and "b".
 */
#include "config/TableData.h"

namespace Varnok {

std::vector<std::string> SplitKeepingEmpty(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (true) {
        std::size_t bar = text.find(separator, start);
        pieces.push_back(text.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) return pieces;
        start = bar + 1;
    }
}

}  // namespace Varnok
