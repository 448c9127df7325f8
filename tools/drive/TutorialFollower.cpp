#include "TutorialFollower.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "Moves.h"
#include "guide/UIGuideBase.h"
#include "player/UserData.h"

namespace drive {
namespace {

// The talk's buttons, in the order a player reads them.
constexpr const char* kTalkForms[] = {"UIDialogueForm",        "UIGuideFlowChart1Form", "UIGuideFlowChart2Form",
                                      "UIGuideFlowChart3Form", "UIGuideFlowChart4Form", "UIGuideFlowChart5Form"};
constexpr const char* kTalkButtons[] = {"nextBtn", "full_btn", "confirm_btn"};

// The groups of the main line, in the order they run on stage 1.
constexpr int kMainLine[] = {101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 113};

// How long a pointer's hole must stand still before the player taps it, and how long to wait
// for it at most (a hole over something that moves never stands quite still).
constexpr double kSettle = 0.3, kSettleAtMost = 2.5;
// How long a screen may stay in front with nothing of the tutorial in it before the player closes it.
constexpr double kIdleAtMost = 4;

// The least game time between two stray taps.
constexpr double kStrayEvery = 1.5;

// Places a stray tap goes: the corners and edges of the screen and its middle, in turn.
constexpr engine::Vec2 kStrayPoints[] = {{375, 780}, {60, 1480},  {690, 80},  {375, 120}, {690, 1480},
                                         {60, 80},   {375, 1400}, {120, 780}, {630, 780}, {375, 500}};

double Distance(engine::Vec2 a, engine::Vec2 b) {
    engine::Vec2 d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y);
}

}  // namespace

std::optional<engine::Rect> TutorialHole(const Screen& screen) {
    // The pointer form frames its hole; a tap there reaches what lies below.
    if (const SeenWidget* frame = screen.Find("hole_frame", "UIGuideForm")) return frame->rect;
    return std::nullopt;
}

std::optional<TutorialTarget> WhereTutorialPoints(const Screen& screen) {
    if (std::optional<engine::Rect> hole = TutorialHole(screen)) {
        engine::Vec2 at = hole->Center();
        at.x = std::clamp(at.x, 1.0f, 749.0f);
        at.y = std::clamp(at.y, 1.0f, 1559.0f);
        return TutorialTarget{at, nullptr, "the pointer's hole"};
    }
    for (const char* form : kTalkForms)
        for (const char* name : kTalkButtons)
            if (const SeenWidget* button = screen.FindLive(name, form))
                return TutorialTarget{button->rect.Center(), button, std::string(form) + "/" + name};
    return std::nullopt;
}

bool TutorialBusy(const Screen& screen) {
    return screen.Shows("UIGuideTipsForm") || screen.Find("mask_img", "UIGuideMask") != nullptr;
}

bool FollowTutorial(Hand& hand, const Screen& screen) {
    std::optional<TutorialTarget> target = WhereTutorialPoints(screen);
    if (!target) return false;
    if (target->button) return hand.Tap(*target->button);
    // Wait for the hole to stand still: it moves with the camera's glide and with what it follows.
    engine::Vec2 last = target->at;
    for (double still = 0, waited = 0; still < kSettle && waited < kSettleAtMost; waited += 0.1) {
        hand.Wait(0.1);
        std::optional<TutorialTarget> now = WhereTutorialPoints(hand.Look());
        if (!now) return true;  // it closed by itself; the next look sees what came instead
        still = Distance(now->at, last) < 2 ? still + 0.1 : 0;
        last = now->at;
    }
    hand.TapAt(last);
    return true;
}

std::vector<std::string> TutorialWatch::Look(const Hand& hand) {
    std::vector<std::string> changes;
    const Varnok::UserData* record = hand.Record();
    if (!record) return changes;
    const double now = hand.Seconds();
    const auto& done = record->GuideFinishGroup;
    const int current = Varnok::UIGuideBase::GroupId;
    if (current > 0 && !started_.contains(current) && std::find(done.begin(), done.end(), current) == done.end()) {
        started_[current] = now;
        changes.push_back(fmt::format("the tutorial's group {} starts", current));
    }
    for (int group : done) {
        if (finished_.contains(group)) continue;
        finished_[group] = now;
        started_.emplace(group, now);
        changes.push_back(fmt::format("the tutorial's group {} is finished", group));
    }
    return changes;
}

nlohmann::json TutorialWatch::Json() const {
    nlohmann::json groups = nlohmann::json::object();
    for (const auto& [group, start] : started_) {
        auto end = finished_.find(group);
        nlohmann::json ended = end == finished_.end() ? nlohmann::json() : nlohmann::json(end->second / 60);
        groups[std::to_string(group)] = nlohmann::json::array({start / 60, ended});
    }
    return groups;
}

bool TutorialRun::Finished(int group) const {
    const Varnok::UserData* record = hand_.Record();
    if (!record) return false;
    const auto& done = record->GuideFinishGroup;
    return std::find(done.begin(), done.end(), group) != done.end();
}

std::set<int> TutorialRun::Progress() const {
    std::set<int> progress;
    const Varnok::UserData* record = hand_.Record();
    if (!record) return progress;
    for (int group : record->GuideFinishGroup) progress.insert(group);
    for (const auto& [group, step] : record->DicGuideLog)
        if (!Finished(group)) progress.insert(step);
    return progress;
}

std::string TutorialRun::Where() const {
    const Varnok::UserData* record = hand_.Record();
    if (!record) return "before the record loaded";
    std::string finished;
    for (int group : record->GuideFinishGroup) finished += (finished.empty() ? "" : " ") + std::to_string(group);
    std::string steps;
    for (const auto& [group, step] : record->DicGuideLog)
        if (!Finished(group)) steps += fmt::format(" group {} at step {}", group, step);
    return fmt::format("finished groups [{}]{}", finished, steps.empty() ? "" : ";" + steps);
}

void TutorialRun::Stray(const Screen& screen) {
    // A tap beside what the tutorial asks for: outside the hole, and not on the talk's button.
    std::optional<TutorialTarget> target = WhereTutorialPoints(screen);
    std::optional<engine::Rect> hole = TutorialHole(screen);
    for (std::size_t tries = 0; tries < std::size(kStrayPoints); ++tries) {
        engine::Vec2 at = kStrayPoints[std::size_t(strayIndex_++) % std::size(kStrayPoints)];
        if (hole && hole->Contains(at)) continue;
        if (target && target->button && target->button->rect.Contains(at)) continue;
        hand_.TapAt(at);
        ++strays_;
        hand_.Wait(0.8);
        // What the tap opened, a player closes again, unless the tutorial now points into it.
        Screen after = hand_.Look();
        if (!WhereTutorialPoints(after) && !AtMain(after)) GoHome(hand_, 6);
        return;
    }
}

std::string TutorialRun::Play(int group, double seconds) {
    const double end = hand_.Seconds() + seconds;
    std::set<int> seen = Progress();
    double idleSince = hand_.Seconds();
    while (!Finished(group)) {
        if (hand_.Seconds() >= end)
            return fmt::format("tutorial: group {} not finished within {:.0f} game seconds; {}", group, seconds,
                               Where());
        if (hand_.Quit()) hand_.Away(1);
        Screen screen = hand_.Look();
        // Beside the pointer, and while a tip follows something or a step waits: every so often.
        if (mischief_ == Mischief::Stray && hand_.Seconds() >= nextStray_ &&
            (WhereTutorialPoints(screen) || TutorialBusy(screen))) {
            Stray(screen);
            nextStray_ = hand_.Seconds() + kStrayEvery;
            screen = hand_.Look();
        }
        if (FollowTutorial(hand_, screen)) {
            ++taps_;
            idleSince = hand_.Seconds();
            hand_.Wait(0.4);
        } else {
            // Nothing to tap: a tip follows something or a step waits for its delay. A screen in
            // front that the tutorial has left alone for a while, a player closes.
            if (TutorialBusy(screen)) idleSince = hand_.Seconds();
            if (!AtMain(screen) && hand_.Seconds() - idleSince > kIdleAtMost) {
                GoHome(hand_, 6);
                idleSince = hand_.Seconds();
            }
            hand_.Wait(0.5);
        }
        if (mischief_ != Mischief::Restart) continue;
        // Quit once after each newly completed step (or group) and start again from the save.
        std::set<int> now = Progress();
        bool advanced = false;
        for (int mark : now)
            if (!seen.contains(mark) && !restartedAfter_.contains(mark)) {
                restartedAfter_.insert(mark);
                advanced = true;
            }
        seen = now;
        if (advanced && !Finished(group)) {
            hand_.Away(2);
            ++restarts_;
        }
    }
    // The main line's groups chain: every one before the goal is finished too.
    for (int earlier : kMainLine) {
        if (earlier == group) break;
        if (!Finished(earlier)) return fmt::format("tutorial: group {} is finished but not {}", group, earlier);
    }
    return {};
}

std::string TutorialRun::Follow(int taps, double seconds) {
    for (int tap = 1; tap <= taps; ++tap) {
        const double end = hand_.Seconds() + seconds;
        while (!FollowTutorial(hand_, hand_.Look())) {
            if (hand_.Seconds() >= end)
                return fmt::format("tutorial: it points nowhere for tap {} of {} within {:.0f} game seconds; {}", tap,
                                   taps, seconds, Where());
            hand_.Wait(0.2);
        }
        ++taps_;
        hand_.Wait(0.4);
    }
    return {};
}

std::string TutorialRun::Summary() const {
    return nlohmann::json{
        {"tutorial_taps", taps_}, {"restarts", restarts_}, {"stray_taps", strays_}, {"game_seconds", hand_.Seconds()}}
        .dump();
}

}  // namespace drive
