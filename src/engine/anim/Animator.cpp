/*
 * Runs a state machine whose states play clips, and supplies two kinds of clip: one starts a
 * skeleton animation on a track, the other drives setter functions from float keys. Parameters are
 * stored as ints and tested by the transitions' conditions. Advance, called with each frame's
 * time, takes condition-only transitions first, then moves the clock, reports pass ends, samples
 * the clip and finally tries the exit-time transitions. Every state change goes through Enter,
 * which resets the clock and pass count. Names become indices when a transition is built, so its
 * states and parameters have to be added before it.
 */
#include "engine/anim/Animator.h"

#include <algorithm>

#include "engine/anim/SkeletonRenderer.h"
#include "engine/core/Log.h"

namespace engine {

// CurrentState returns a reference, so before any state is entered it needs a string that outlives
// the call.
const std::string Animator::kNone;

SkeletonClip::SkeletonClip(SkeletonRenderer& renderer, std::string animation, int track)
    : renderer_(&renderer), animation_(std::move(animation)), track_(track) {}

// A result of 0, for a missing renderer or an unknown animation, makes Advance treat the clip as
// ending at once.
float SkeletonClip::Duration() const {
    return renderer_ ? renderer_->State().Duration(animation_) : 0;
}

void SkeletonClip::Enter(bool loop) {
    if (renderer_) renderer_->State().SetAnimation(track_, animation_, loop);
}

// Keys must be in ascending time order, because Sample's scan stops at the first later key. An
// empty list is turned away since Sample reads the first key unconditionally.
PropertyClip& PropertyClip::Add(std::function<void(float)> set, std::vector<Key<float>> keys, const Trackable* owner) {
    if (keys.empty()) return *this;
    // The flag lets Sample tell a track that never had an owner from one whose owner is gone; the
    // latter is skipped, so its setter no longer runs.
    Track track{std::move(set), std::move(keys), {}, owner != nullptr};
    if (owner) track.owner = const_cast<Trackable*>(owner);
    tracks_.push_back(std::move(track));
    return *this;
}

void PropertyClip::Sample(float time) {
    for (auto& t : tracks_) {
        if (t.owned && !t.owner) continue;
        const auto& keys = t.keys;
        std::size_t i = 0;
        while (i + 1 < keys.size() && keys[i + 1].time <= time) ++i;
        float value = keys[i].value;
        // Before the first key and after the last, the nearest key's value holds. Between two keys
        // the later one's ease applies: with 10 at 1 s and 20 at 3 s, linear easing gives 15 at 2
        // s.
        if (time > keys[i].time && i + 1 < keys.size()) {
            float span = keys[i + 1].time - keys[i].time;
            float u = span > 0 ? Evaluate(keys[i + 1].ease, (time - keys[i].time) / span) : 1;
            value = Lerp(keys[i].value, keys[i + 1].value, u);
        }
        t.set(value);
    }
}

Animator::Transition& Animator::Transition::When(Animator& animator, std::string_view parameter, AnimatorTest test,
                                                 int value) {
    int index = animator.FindParameter(parameter);
    if (index < 0)
        Log::Error("Animator transition names the unknown parameter \"{}\"", parameter);
    else
        conditions.push_back({index, test, value});
    return *this;
}

int Animator::AddParameter(std::string name, AnimatorParameterType type, int initial) {
    // Bools and triggers start as 0 or 1 whatever is passed, so an initial 5 becomes 1.
    parameters_.push_back({std::move(name), type, type == AnimatorParameterType::Int ? initial : initial != 0});
    return int(parameters_.size()) - 1;
}

int Animator::AddState(std::string name, std::shared_ptr<AnimatorClip> clip, bool loop, float speed) {
    states_.push_back({std::move(name), std::move(clip), loop, speed});
    return int(states_.size()) - 1;
}

Animator::Transition& Animator::AddTransition(std::string_view from, std::string_view to) {
    Transition t;
    // An empty name gives -1, which TryTransitions reads as a transition from any state.
    t.from = from.empty() ? -1 : FindState(from);
    t.to = FindState(to);
    if ((!from.empty() && t.from < 0) || t.to < 0)
        Log::Error("Animator transition from \"{}\" to \"{}\" names an unknown state", from, to);
    transitions_.push_back(std::move(t));
    return transitions_.back();
}

int Animator::FindParameter(std::string_view name) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name) return int(i);
    return -1;
}

int Animator::FindState(std::string_view name) const {
    for (std::size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return int(i);
    return -1;
}

void Animator::SetInteger(std::string_view name, int value) {
    int i = FindParameter(name);
    if (i < 0) {
        Log::Warning("Animator has no parameter \"{}\"", name);
        return;
    }
    parameters_[std::size_t(i)].value = value;
}

void Animator::SetBool(std::string_view name, bool value) {
    SetInteger(name, value ? 1 : 0);
}
// The trigger stays set across frames until a transition that tests it is taken or ResetTrigger
// clears it.
void Animator::SetTrigger(std::string_view name) {
    SetInteger(name, 1);
}
void Animator::ResetTrigger(std::string_view name) {
    SetInteger(name, 0);
}

int Animator::GetInteger(std::string_view name) const {
    int i = FindParameter(name);
    return i < 0 ? 0 : parameters_[std::size_t(i)].value;
}

const std::string& Animator::CurrentState() const {
    return current_ < 0 ? kNone : states_[std::size_t(current_)].name;
}

// Covers the current pass only: 5 s into a looping 2 s clip this gives 0.5, while the exit-time
// test in Advance works with 2.5.
float Animator::NormalizedTime() const {
    if (current_ < 0) return 0;
    float d = states_[std::size_t(current_)].clip ? states_[std::size_t(current_)].clip->Duration() : 0;
    return d > 0 ? time_ / d : 1;
}

// Ignores transitions and conditions; naming the current state restarts it.
void Animator::Play(std::string_view state) {
    int i = FindState(state);
    if (i < 0) {
        Log::Warning("Animator has no state \"{}\"", state);
        return;
    }
    Enter(i);
}

bool Animator::Holds(const Transition& t) const {
    for (auto& c : t.conditions) {
        int v = parameters_[std::size_t(c.parameter)].value;
        bool ok = false;
        switch (c.test) {
            case AnimatorTest::If:
                ok = v != 0;
                break;
            case AnimatorTest::IfNot:
                ok = v == 0;
                break;
            case AnimatorTest::Equals:
                ok = v == c.value;
                break;
            case AnimatorTest::NotEquals:
                ok = v != c.value;
                break;
            case AnimatorTest::Greater:
                ok = v > c.value;
                break;
            case AnimatorTest::Less:
                ok = v < c.value;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

// Transitions are tried in the order they were added and the first that qualifies wins, so at most
// one is taken per call.
bool Animator::TryTransitions(bool atExitTime, float normalised) {
    for (const Transition& t : transitions_) {
        if (t.to < 0 || (t.from >= 0 && t.from != current_) || t.hasExitTime != atExitTime) continue;
        if (t.from < 0 && t.to == current_) continue;  // an any-state transition does not re-enter its target
        // Holds is true for an empty condition list, so without this line such a transition would
        // fire at once.
        if (t.conditions.empty() && !t.hasExitTime) continue;
        if (atExitTime && normalised < t.exitTime) continue;
        if (!Holds(t)) continue;
        // Triggers are used up before Enter, so one set again by the onStateEnter callback
        // survives.
        for (auto& c : t.conditions)
            if (parameters_[std::size_t(c.parameter)].type == AnimatorParameterType::Trigger)
                parameters_[std::size_t(c.parameter)].value = 0;
        Enter(t.to);
        return true;
    }
    return false;
}

void Animator::Enter(int state) {
    current_ = state;
    time_ = 0;
    passes_ = 0;
    State& s = states_[std::size_t(state)];
    if (s.clip) {
        s.clip->Enter(s.loop);
        s.clip->Sample(0);
    }
    // Fired last, so the callback finds the new state current and its clip already sampled at 0.
    Fire(onStateEnter, s.name);
}

void Animator::Fire(const std::function<void(const std::string&)>& callback, const std::string& state) {
    if (!callback) return;
    try {
        callback(state);
    } catch (const std::exception& e) {
        Log::Error("Exception in an animator callback of state {}: {}", state, e.what());
    }
}

void Animator::Advance(float dt) {
    if (states_.empty()) return;
    if (current_ < 0) Enter(0);
    // A chain of condition-only transitions settles within the frame, with a bound against cycles.
    for (int i = 0; i < int(states_.size()) && TryTransitions(false, 0); ++i) {
    }
    // Looked up only now, since the transitions above may have changed the current state.
    State* s = &states_[std::size_t(current_)];
    float duration = s->clip ? s->clip->Duration() : 0;
    time_ += dt * s->speed;
    // Report every pass end the frame crossed.
    if (duration > 0) {
        // A looping 0.5 s clip whose clock reaches 1.2 reports two ends and carries on at 0.2.
        while (time_ >= duration) {
            int state = current_;
            ++passes_;
            if (s->loop) time_ -= duration;
            Fire(onClipEnd, s->name);
            // The local state and duration belong to the state just left, so the rest of the
            // frame's time is dropped.
            if (current_ != state) return;  // a callback changed the state
            if (!s->loop) {
                time_ = duration;
                break;
            }
        }
    } else if (passes_ == 0) {
        ++passes_;
        Fire(onClipEnd, s->name);
    }
    if (s->clip) s->clip->Sample(time_);
    // Looping states count whole passes, so an exit time of 1.5 is reached halfway through the
    // second pass.
    float normalised = duration > 0 ? (float(passes_) * (s->loop ? 1.0f : 0.0f) + time_ / duration) : 1;
    TryTransitions(true, normalised);
}

}  // namespace engine
