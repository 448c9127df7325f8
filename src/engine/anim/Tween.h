#pragma once
// Tweens: values that move to a target over time, with delays, loops, sequences and callbacks.

#include <functional>
#include <limits>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/anim/Ease.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Node;
class TweenManager;
class Sequence;

enum class LoopType { Restart, Yoyo };

/// One timed change of a value, or a plain delay when it changes nothing. The manager owns it and
/// deletes it once it has completed or been killed; hold a Ref<Tween> to reach it later.
class Tween : public Trackable {
public:
    ~Tween() override = default;

    Tween& SetDelay(float seconds);
    Tween& SetEase(Ease ease);
    /// Number of passes; -1 repeats forever. Yoyo runs every second pass backwards.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    /// Follows the unscaled frame time, so it keeps going while the game's time is slowed or stopped.
    Tween& SetUnscaled(bool unscaled = true);
    /// Ends the tween, without a callback, when `owner` is destroyed.
    Tween& SetLink(const Trackable& owner);
    Tween& OnComplete(std::function<void()> callback);
    /// Runs after every update that leaves it running; the update that ends it runs OnComplete instead.
    Tween& OnUpdate(std::function<void()> callback);
    /// Runs at the end of every pass, the last one included.
    Tween& OnStepComplete(std::function<void()> callback);
    /// Lets a callback run only if `open(context)` answers true when it is due; the tween itself goes
    /// on either way. The tween holds the context until it ends. A plain function and a shared
    /// context, so that guarding a callback costs no allocation.
    Tween& SetGate(bool (*open)(const void* context), std::shared_ptr<const void> context);

    void Pause() { paused_ = true; }
    void Play() { paused_ = false; }
    /// Back to the start values and the delay; a completed or killed tween stays as it is.
    void Restart();
    /// Jumps to the end value and runs the completion callback.
    void Complete();
    /// Stops where it is, without callbacks.
    void Kill() { killed_ = true; }

    bool Paused() const { return paused_; }
    bool Completed() const { return completed_; }
    /// Neither completed nor killed.
    bool Active() const { return !completed_ && !killed_; }
    bool Unscaled() const { return unscaled_; }
    /// One pass, without the delay.
    float Duration() const { return duration_; }
    /// Time played after the delay, over all passes.
    float Elapsed() const { return position_; }
    /// True when the tween changes or depends on `object`.
    virtual bool Involves(const Trackable& object) const;

protected:
    explicit Tween(float duration) : duration_(duration) {}
    /// Runs once when the delay is over, to take the start values.
    virtual void Begin() {}
    /// Shows the pass at eased progress `progress` (0 at the start value, 1 at the end value).
    virtual void Sample(float /*progress*/) {}
    /// Puts the parts of a sequence back to their start before a pass begins again.
    virtual void RewindParts() {}

    Ref<Trackable> target_;
    bool hasTarget_ = false;
    float duration_ = 0;
    Ease ease_ = Ease::OutQuad;
    bool begun_ = false;

private:
    friend class TweenManager;
    friend class Sequence;

    bool Alive() const { return (!hasTarget_ || target_) && (!hasLink_ || link_); }
    /// Time over all passes; infinite for endless loops.
    float Total() const;
    /// Delay plus every pass, as a sequence places it.
    float Span() const { return delay_ + (loops_ < 0 ? duration_ : Total()); }
    void Advance(float dt);
    /// Shows the time `local` after this tween's own start (delay included), for sequences.
    void Seek(float local);
    /// Shows position `p` after the delay, running the pass and completion callbacks it crosses.
    void Render(float p);
    float PassProgress(int pass, float local) const;
    /// Back to the start of the first pass, its callbacks armed again.
    void Rewind();
    void Fire(const std::function<void()>& callback, const char* what);

    Ref<Trackable> link_;
    bool hasLink_ = false;
    bool (*gate_)(const void*) = nullptr;
    std::shared_ptr<const void> gateContext_;
    float delay_ = 0, delayLeft_ = 0, position_ = 0;
    int loops_ = 1, pass_ = 0;
    LoopType loopType_ = LoopType::Restart;
    bool unscaled_ = false, paused_ = false, completed_ = false, killed_ = false;
    std::function<void()> onComplete_, onUpdate_, onStepComplete_;
};

/// Value types a tween can move, mixed channel by channel.
inline float Mix(float a, float b, float t) {
    return Lerp(a, b, t);
}
inline Vec2 Mix(Vec2 a, Vec2 b, float t) {
    return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t)};
}
inline Vec3 Mix(Vec3 a, Vec3 b, float t) {
    return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t)};
}
Color Mix(Color a, Color b, float t);

/// A tween of one value read and written through a getter and a setter.
template <class T>
class PropertyTween final : public Tween {
public:
    PropertyTween(std::function<T()> get, std::function<void(T)> set, T to, float duration)
        : Tween(duration), get_(std::move(get)), set_(std::move(set)), to_(to) {}

private:
    void Begin() override { from_ = get_(); }
    void Sample(float progress) override { set_(Mix(from_, to_, progress)); }

    std::function<T()> get_;
    std::function<void(T)> set_;
    T from_{}, to_;
};

/// Tweens played one after another or side by side as one tween. Its children belong to it.
class Sequence final : public Tween {
public:
    /// Adds a tween after everything added so far.
    Sequence& Append(Tween& tween);
    /// Adds a tween at the same start as the one added last.
    Sequence& Join(Tween& tween);
    /// Adds a tween at a fixed time from the sequence's start.
    Sequence& Insert(float time, Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float time, std::function<void()> callback);
    bool Involves(const Trackable& object) const override;

private:
    friend class TweenManager;
    explicit Sequence(TweenManager& manager) : Tween(0), manager_(&manager) { ease_ = Ease::Linear; }
    void Place(float start, Tween& tween);
    void Begin() override;
    void Sample(float progress) override;
    void RewindParts() override;

    struct Item {
        std::unique_ptr<Tween> tween;
        float start = 0;
    };
    TweenManager* manager_;
    std::vector<Item> items_;
    float lastStart_ = 0, shown_ = 0;
};

/// Owns and runs the tweens and timers of one clock. Update it once a frame with the frame's time.
class TweenManager {
public:
    TweenManager() = default;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    /// Moves a value from whatever `get` returns when the tween begins to `to`. With a target the
    /// tween stops, without touching it, once the target is destroyed.
    template <class T>
    Tween& To(std::function<T()> get, std::function<void(T)> set, T to, float duration,
              const Trackable* target = nullptr) {
        auto tween = std::make_unique<PropertyTween<T>>(std::move(get), std::move(set), to, duration);
        if (target) {
            tween->target_ = const_cast<Trackable*>(target);
            tween->hasTarget_ = true;
        }
        return Adopt(std::move(tween));
    }

    // Helpers on nodes, each targeting the node.
    Tween& Move(Node& node, Vec3 worldPosition, float duration);
    Tween& Move(Node& node, Vec2 worldPosition, float duration);
    Tween& LocalMove(Node& node, Vec3 position, float duration);
    Tween& LocalMove(Node& node, Vec2 position, float duration);
    Tween& Scale(Node& node, Vec2 scale, float duration);
    Tween& Scale(Node& node, float scale, float duration) { return Scale(node, Vec2{scale, scale}, duration); }
    Tween& Rotate(Node& node, float degrees, float duration);

    /// Fades anything referable that has `float Alpha()` and `SetAlpha(float)`.
    template <class T>
    Tween& Fade(T& target, float alpha, float duration) {
        static_assert(std::is_base_of_v<Trackable, T>, "a faded object must be referable");
        T* object = &target;
        return To<float>([object] { return float(object->Alpha()); }, [object](float a) { object->SetAlpha(a); }, alpha,
                         duration, &target);
    }

    Sequence& NewSequence();
    /// Calls `callback` once after `seconds`; with an owner it is dropped when the owner is destroyed.
    Tween& DelayedCall(float seconds, std::function<void()> callback, const Trackable* owner = nullptr);
    /// Calls `callback` every `seconds`, `count` times (-1: until killed).
    Tween& Every(float seconds, std::function<void()> callback, int count = -1, const Trackable* owner = nullptr);

    /// Advances every tween: the scaled ones by `dt`, the unscaled ones by `unscaledDt`. Tweens made
    /// during this call start at the next one.
    void Update(float dt, float unscaledDt);
    void Update(float dt) { Update(dt, dt); }

    /// Kills every tween that changes or depends on `object`; returns how many.
    int Kill(const Trackable& object, bool complete = false);
    void KillAll(bool complete = false);
    /// Kills every tween except those that change or depend on `keep`.
    void KillAllExcept(const Trackable& keep);
    /// Tweens neither completed nor killed.
    std::size_t ActiveCount() const;
    bool IsTweening(const Trackable& object) const;

private:
    friend class Sequence;
    Tween& Adopt(std::unique_ptr<Tween> tween);
    /// Takes a fresh tween away from the manager, for a sequence.
    std::unique_ptr<Tween> Take(Tween& tween);
    void Sweep();
    /// A new timer, made in the memory of one that ended if there is one.
    std::unique_ptr<Tween> NewTimer(float seconds);

    std::vector<std::unique_ptr<Tween>> tweens_, added_;
    /// Ended timers, each destroyed and made anew blank in place, for the next timers: the game
    /// starts several a second.
    std::vector<std::unique_ptr<Tween>> spareTimers_;
    bool updating_ = false;
};

}  // namespace engine
