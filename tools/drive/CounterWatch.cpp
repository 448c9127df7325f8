#include "CounterWatch.h"

#include <fmt/format.h>

#include <regex>
#include <set>

#include "Moves.h"

namespace drive {
namespace {

// Unit words, longest first so that "小时" is not read as "时".
constexpr std::pair<std::string_view, double> kUnits[] = {
    {"小时", 3600}, {"天", 86400}, {"时", 3600}, {"分", 60}, {"秒", 1}, {"d", 86400}, {"D", 86400},
    {"h", 3600},    {"H", 3600},   {"m", 60},    {"M", 60},  {"s", 1},  {"S", 1}};

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// "1d 2h", "5M:3S", "5分:3秒", "59S", the whole text: numbers each followed by a unit, apart by
// spaces or colons. One number with a letter ("5m", "3s", "2M") is how amounts are written too, so a
// single part counts only with a unit that no amount uses: "S" or a Chinese one.
std::optional<CountdownReading> ReadUnits(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    CountdownReading reading{0, 0};
    int parts = 0;
    bool amountLike = false;
    std::size_t i = 0;
    while (i < text.size()) {
        if (!IsDigit(text[i])) return std::nullopt;
        double value = 0;
        for (; i < text.size() && IsDigit(text[i]); ++i) value = value * 10 + (text[i] - '0');
        double unit = 0;
        std::string_view word;
        for (const auto& [name, seconds] : kUnits)
            if (text.substr(i, name.size()) == name) {
                unit = seconds;
                word = name;
                break;
            }
        // Units run from large to small.
        if (unit == 0 || (parts > 0 && unit >= reading.unit)) return std::nullopt;
        i += word.size();
        reading.seconds += value * unit;
        reading.unit = unit;
        amountLike = word.size() == 1 && word != "S";
        ++parts;
        while (i < text.size() && (text[i] == ' ' || text[i] == ':')) ++i;
    }
    if (parts > 1 || (parts == 1 && !amountLike)) return reading;
    return std::nullopt;
}

}  // namespace

std::optional<CountdownReading> ReadCountdown(std::string_view text) {
    static const std::regex clock(R"((^|[^\d:])(\d{1,3}):(\d{2})(:(\d{2}))?($|[^\d:]))");
    std::match_results<std::string_view::const_iterator> m;
    if (std::regex_search(text.begin(), text.end(), m, clock)) {
        double a = std::stod(m[2].str()), b = std::stod(m[3].str());
        if (m[5].matched) return CountdownReading{a * 3600 + b * 60 + std::stod(m[5].str()), 1};
        return CountdownReading{a * 60 + b, 60};
    }
    return ReadUnits(text);
}

std::string CounterWatch::See(const Screen& screen, double seconds) {
    // The screen in front: the topmost that is not part of the main one, else the main layer.
    std::string front;
    for (const SeenWidget& w : screen.widgets)
        if (!IsMainLayer(w.form)) front = w.form;
    std::set<std::string> shown;
    std::string frozen;
    for (const SeenWidget& w : screen.widgets) {
        if (w.kind != "Text" || (front.empty() ? !IsMainLayer(w.form) : w.form != front)) continue;
        std::optional<CountdownReading> reading = ReadCountdown(w.text);
        if (!reading || !shown.insert(w.path).second) continue;
        auto [it, fresh] = watched_.try_emplace(w.path, Watched{w.text, *reading, seconds, false});
        Watched& watched = it->second;
        if (fresh) continue;
        if (watched.text != w.text) {
            // A tick takes off about the time that passed; a jump is a new countdown, or a
            // duration of another kind, such as a cycle made shorter.
            double dropped = watched.reading.seconds - reading->seconds;
            watched.ticked = dropped > 0 && dropped <= seconds - watched.since + 2 * reading->unit;
            watched.text = w.text;
            watched.reading = *reading;
            watched.since = seconds;
            continue;
        }
        // Only a countdown seen to tick is one; one at its end may stop. Twice the unit allows
        // for a screen that writes its countdown once a second, a little after the clock.
        double still = seconds - watched.since;
        if (watched.ticked && reading->seconds > reading->unit && still > 2 * reading->unit + 1 && frozen.empty())
            frozen = fmt::format("the countdown {} stays at \"{}\" for {:.0f} s of play", w.path, w.text, still);
    }
    std::erase_if(watched_, [&](const auto& entry) { return !shown.contains(entry.first); });
    return frozen;
}

}  // namespace drive
