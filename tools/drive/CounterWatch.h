#pragma once
// Watches the countdowns on screen for one that stops: a time left that has ticked at a widget
// and then shows the same for longer than its smallest unit allows, while the game runs.

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "Screen.h"

namespace drive {

/// A time left as a screen writes it.
struct CountdownReading {
    double seconds = 0;  // the time the text shows
    double unit = 1;     // its smallest unit: 1 for "5m 3s" and "00:05:03", 60 for "1h 5m" and "1H:5M"
};

/// Reads a countdown out of a text: a clock "01:02:03" or "02:03", also within other words ("Ends
/// in 01:02:03"), or a whole text of units: "1d 2h", "5m 3s", "3S", "1H:5M", "5分:3秒". Nothing when
/// the text holds none.
/// A clock of two parts ("02:03") may be minutes and seconds or hours and minutes, so its unit is
/// taken as the minute.
std::optional<CountdownReading> ReadCountdown(std::string_view text);

class CounterWatch {
public:
    /// Looks at the countdowns of the screen in front (the topmost one, or the main screen with
    /// what lies on it) at `seconds` of game time. Returns what froze, or an empty text.
    std::string See(const Screen& screen, double seconds);
    /// After a restart nothing on screen is the same widget any more.
    void Forget() { watched_.clear(); }

private:
    struct Watched {
        std::string text;
        CountdownReading reading;
        double since = 0;     // game seconds when it began to show this text
        bool ticked = false;  // it last changed by about the time that passed
    };
    std::map<std::string, Watched> watched_;  // by widget path
};

}  // namespace drive
