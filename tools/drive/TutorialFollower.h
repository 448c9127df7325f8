#pragma once
// A player who does what the tutorial asks and nothing more: a tap in the middle of the pointer's
// hole, or on the talk's own button (the dialogue's next arrow, a chart's confirm). The autoplay
// follows the tutorial so, and the driver's `tutorial` command plays a new game through its groups
// so, optionally quitting and restarting after every step or tapping beside the target first.

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Hand.h"

namespace drive {

/// The rectangle the tutorial's pointer form leaves open, when it shows: the only place a
/// player following the tutorial taps.
std::optional<engine::Rect> TutorialHole(const Screen& screen);

/// Where the tutorial asks for a tap now, if anywhere: the middle of the hole, or a live button
/// of the dialogue or a chart. `what` names it for messages.
struct TutorialTarget {
    engine::Vec2 at;
    const SeenWidget* button = nullptr;  // when the tap goes to a button of the talk
    std::string what;
};
std::optional<TutorialTarget> WhereTutorialPoints(const Screen& screen);

/// Whether the tutorial is busy without asking for a tap: a tip follows something in the stage,
/// or the blocker covers the screen while a step waits for its delay.
bool TutorialBusy(const Screen& screen);

/// Taps where the tutorial points, once its pointer has settled. False when it points nowhere.
bool FollowTutorial(Hand& hand, const Screen& screen);

/// When each group of the tutorial became current and when it was finished, in game seconds, as
/// seen by looking now and then. A group that came and went between two looks starts when it is
/// seen finished.
class TutorialWatch {
public:
    /// Looks at the tutorial now; returns what changed since the last look, as diary lines.
    std::vector<std::string> Look(const Hand& hand);
    /// {"group": [start minute, end minute or null], ...}
    nlohmann::json Json() const;

private:
    std::map<int, double> started_, finished_;
};

class TutorialRun {
public:
    enum class Mischief {
        None,
        /// Quits and restarts the game after each step of the tutorial, once per step.
        Restart,
        /// Before each tap the tutorial asks for, taps somewhere else on the screen.
        Stray,
    };

    TutorialRun(Hand& hand, Mischief mischief) : hand_(hand), mischief_(mischief) {}

    /// Follows the tutorial until `group` is finished. Returns an empty text when it was,
    /// else where the tutorial stalled.
    std::string Play(int group, double seconds);
    /// Makes `taps` taps where the tutorial points, waiting up to `seconds` for each.
    std::string Follow(int taps, double seconds);
    /// One line of JSON: taps, restarts, stray taps and game seconds.
    std::string Summary() const;

private:
    bool Finished(int group) const;
    /// Steps completed so far: the finished groups and the unfinished group's highest step.
    std::set<int> Progress() const;
    void Stray(const Screen& screen);
    std::string Where() const;

    Hand& hand_;
    Mischief mischief_;
    std::set<int> restartedAfter_;
    int taps_ = 0, restarts_ = 0, strays_ = 0, strayIndex_ = 0;
    double nextStray_ = 0;
};

}  // namespace drive
