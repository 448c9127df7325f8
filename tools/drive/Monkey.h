#pragma once
// Random play: taps anywhere and on widgets and scene objects, drags, wheel turns, the back key,
// the dock's screens, waits and restarts, with the game's soundness checked after each.

#include <cstdint>
#include <optional>
#include <random>
#include <string>

#include "CounterWatch.h"
#include "Hand.h"

namespace drive {

class Monkey {
public:
    /// Steps that may pass away from the main screen before the monkey has to find its way back.
    static constexpr int kStepsAway = 30;
    /// Every so many steps the frame is drawn in full, pixels and all; the checks in between read
    /// the laid-out frame only.
    static constexpr int kDrawEvery = 50;
    /// Every so many steps a line on standard error tells how far a long run has come.
    static constexpr int kReportEvery = 1000;

    Monkey(Hand& hand, std::uint64_t seed) : hand_(hand), seed_(seed), random_(seed) {}

    /// Makes `count` random moves. Returns the first breach as "monkey seed S, step N (MOVE): what",
    /// or an empty text when every check held.
    std::string Run(int count);
    /// The step under way, for a report from a crash.
    int Step() const { return step_; }
    std::uint64_t Seed() const { return seed_; }
    /// What the last move was, in words.
    const std::string& LastMove() const { return move_; }
    /// "monkey seed S, step N (MOVE)" of the move under way in the running monkey, or "" between
    /// runs; safe to read from a signal handler.
    static const char* CrashNote();

private:
    void Move();
    /// Names the move under way, also for a crash report.
    void Say(std::string move);
    /// Goes back to the main screen by the screens' close buttons and, where the tutorial holds the
    /// screen, by doing what it asks; false, with what was in front in `stuck`, when it cannot.
    bool GoHomeAsPlayer(int taps, std::string* stuck);
    /// Why the game is unsound now, or empty.
    std::string Check();
    int Below(int n) { return int(random_() % std::uint64_t(n)); }
    double Between(double low, double high) { return low + (high - low) * double(random_() >> 11) * 0x1.0p-53; }
    engine::Vec2 AnyPoint() { return {float(Between(0, 750)), float(Between(0, 1560))}; }

    Hand& hand_;
    std::uint64_t seed_;
    std::mt19937_64 random_;
    int step_ = 0, awayFromMain_ = 0;
    std::uint64_t errors_ = 0;
    std::string move_;
    CounterWatch counters_;
    /// The screen as the last check saw it, while no frame has run since.
    std::optional<Screen> seen_;
};

}  // namespace drive
