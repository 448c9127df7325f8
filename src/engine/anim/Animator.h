#pragma once
// A small state machine of clips driven by named int, bool and trigger parameters.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/SkeletonData.h"
#include "engine/core/Ref.h"
#include "engine/world/Component.h"

namespace engine {

class SkeletonRenderer;

/// What an animator state plays. The animator keeps the time; a clip shows it.
class AnimatorClip {
public:
    virtual ~AnimatorClip() = default;
    /// One pass in seconds.
    virtual float Duration() const = 0;
    /// Called when its state is entered.
    virtual void Enter(bool /*loop*/) {}
    /// Shows the clip at `time` seconds into the current pass.
    virtual void Sample(float /*time*/) {}
};

/// Plays a skeleton animation on a track of a skeleton component; the component advances it.
class SkeletonClip final : public AnimatorClip {
public:
    SkeletonClip(SkeletonRenderer& renderer, std::string animation, int track = 0);
    float Duration() const override;
    void Enter(bool loop) override;

private:
    Ref<SkeletonRenderer> renderer_;
    std::string animation_;
    int track_;
};

/// Keyed float properties, such as a widget's scale or alpha, set through setters.
class PropertyClip final : public AnimatorClip {
public:
    explicit PropertyClip(float duration) : duration_(duration) {}
    /// Adds keyed values written through `set`; with an owner the track stops when it is destroyed.
    PropertyClip& Add(std::function<void(float)> set, std::vector<Key<float>> keys, const Trackable* owner = nullptr);
    float Duration() const override { return duration_; }
    void Sample(float time) override;

private:
    struct Track {
        std::function<void(float)> set;
        std::vector<Key<float>> keys;
        Ref<Trackable> owner;
        bool owned = false;
    };
    float duration_;
    std::vector<Track> tracks_;
};

enum class AnimatorParameterType { Int, Bool, Trigger };
/// If and IfNot test a bool or a trigger; the others compare an int with the condition's value.
enum class AnimatorTest { If, IfNot, Equals, NotEquals, Greater, Less };

/// A state machine of clips on a node. Transitions without exit time are taken as soon as their
/// conditions hold; those with one wait until the clip's normalised time reaches it. A trigger
/// stays set until a transition uses it. Every pass end of a clip is reported to `onClipEnd`.
class Animator : public Component {
public:
    struct Transition {
        int from = -1;  // -1: from any state
        int to = 0;
        struct Condition {
            int parameter;
            AnimatorTest test;
            int value;
        };
        std::vector<Condition> conditions;
        bool hasExitTime = false;
        float exitTime = 1;  // normalised: 1 is the end of the first pass

        Transition& When(Animator& animator, std::string_view parameter, AnimatorTest test, int value = 0);
        Transition& ExitTime(float normalised) {
            hasExitTime = true;
            exitTime = normalised;
            return *this;
        }
    };

    int AddParameter(std::string name, AnimatorParameterType type, int initial = 0);
    /// Adds a state; the first one added is where the animator starts.
    int AddState(std::string name, std::shared_ptr<AnimatorClip> clip, bool loop = false, float speed = 1);
    /// From state `from` ("" for any state) to `to`; add conditions with When.
    Transition& AddTransition(std::string_view from, std::string_view to);

    void SetInteger(std::string_view name, int value);
    void SetBool(std::string_view name, bool value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    int GetInteger(std::string_view name) const;
    bool GetBool(std::string_view name) const { return GetInteger(name) != 0; }

    /// Jumps to a state at its start.
    void Play(std::string_view state);
    const std::string& CurrentState() const;
    /// Time in the current state over its clip's duration; 1 at the end of the first pass.
    float NormalizedTime() const;
    void Advance(float dt);

    /// Runs at every pass end of a clip, with its state's name.
    std::function<void(const std::string& state)> onClipEnd;
    /// Runs when a state is entered, with its name.
    std::function<void(const std::string& state)> onStateEnter;

protected:
    void Update(float dt) override { Advance(dt); }

private:
    struct Parameter {
        std::string name;
        AnimatorParameterType type;
        int value;
    };
    struct State {
        std::string name;
        std::shared_ptr<AnimatorClip> clip;
        bool loop;
        float speed;
    };
    int FindParameter(std::string_view name) const;
    int FindState(std::string_view name) const;
    bool Holds(const Transition& t) const;
    /// Takes the first transition that holds now; returns whether one was taken.
    bool TryTransitions(bool atExitTime, float normalised);
    void Enter(int state);
    void Fire(const std::function<void(const std::string&)>& callback, const std::string& state);

    std::vector<Parameter> parameters_;
    std::vector<State> states_;
    std::vector<Transition> transitions_;
    int current_ = -1;
    float time_ = 0;
    int passes_ = 0;
    static const std::string kNone;
};

}  // namespace engine
