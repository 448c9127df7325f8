/*
 * Animates values over time and runs timers. TweenManager owns the tweens: new ones wait in added_
 * until the next Update moves them to tweens_, advances them and sweeps out those that have ended.
 * Advance works off the delay and hands a position to Render, which turns it into a pass and an
 * eased progress for Sample and fires the callbacks. A Sequence is a tween that takes others out
 * of added_ and places them with Seek from its own Sample instead of advancing them. During an
 * update nothing is deleted from tweens_, so callbacks may kill tweens or make new ones.
 */
#include "engine/anim/Tween.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "engine/core/Log.h"
#include "engine/world/Node.h"

namespace engine {

Color Mix(Color a, Color b, float t) {
    auto channel = [t](std::uint8_t x, std::uint8_t y) {
        // An ease may overshoot, so the value is clamped before the cast: 280 would otherwise wrap
        // to 24. Halfway from 0 to 255 rounds to 128.
        float v = Lerp(float(x), float(y), t);
        return std::uint8_t(std::lround(std::clamp(v, 0.0f, 255.0f)));
    };
    return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b), channel(a.a, b.a)};
}

Tween& Tween::SetDelay(float seconds) {
    // delayLeft_ counts down in Advance, while delay_ keeps the full value for Restart and Seek.
    delay_ = delayLeft_ = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::SetEase(Ease ease) {
    ease_ = ease;
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    // Any negative count means endless; 0 is raised to a single pass.
    loops_ = count < 0 ? -1 : std::max(1, count);
    loopType_ = type;
    return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
    unscaled_ = unscaled;
    return *this;
}

Tween& Tween::SetLink(const Trackable& owner) {
    link_ = const_cast<Trackable*>(&owner);
    hasLink_ = true;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    onComplete_ = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    onUpdate_ = std::move(callback);
    return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> callback) {
    onStepComplete_ = std::move(callback);
    return *this;
}

Tween& Tween::SetGate(bool (*open)(const void* context), std::shared_ptr<const void> context) {
    // Fire asks the gate just before a callback; while it is closed the callback is dropped, not
    // put off. The tween shares ownership of the context.
    gate_ = open;
    gateContext_ = std::move(context);
    return *this;
}

bool Tween::Involves(const Trackable& object) const {
    return (hasTarget_ && target_.Get() == &object) || (hasLink_ && link_.Get() == &object);
}

float Tween::Total() const {
    // The delay is not included. An endless tween of zero length totals 0, so Render finishes it
    // at once instead of dividing by its duration.
    if (loops_ < 0) return duration_ > 0 ? std::numeric_limits<float>::infinity() : 0;
    return duration_ * float(loops_);
}

void Tween::Restart() {
    if (!Active()) return;
    if (!Alive()) {
        killed_ = true;
        return;
    }
    Rewind();
    delayLeft_ = delay_;
    paused_ = false;
}

void Tween::Complete() {
    if (!Active()) return;
    if (!Alive()) {
        killed_ = true;
        return;
    }
    if (!begun_) {
        begun_ = true;
        Begin();
    }
    // An endless tween ends with the pass under way.
    float end = loops_ < 0 ? duration_ * float(pass_ + 1) : Total();
    // Fixing the loop count makes Total equal to end, so Render takes its finishing branch. In
    // pass_ 2 with a duration of 1, loops_ becomes 3 and the tween ends at 3.
    if (loops_ < 0) loops_ = pass_ + 1;
    Render(end);
}

void Tween::Fire(const std::function<void()>& callback, const char* what) {
    if (!callback) return;
    try {
        // The gate runs inside the try as well, so a standard exception from either is logged and
        // the tween carries on.
        if (gate_ && !gate_(gateContext_.get())) return;
        callback();
    } catch (const std::exception& e) {
        Log::Error("Exception in a tween's {} callback: {}", what, e.what());
    }
}

void Tween::Advance(float dt) {
    if (!Active() || paused_) return;
    if (!Alive()) {
        killed_ = true;
        return;
    }
    if (delayLeft_ > 0) {
        delayLeft_ -= dt;
        if (delayLeft_ > 0) return;
        // The part of the frame beyond the delay is played: with 0.1 left and a dt of 0.25, the
        // tween starts 0.15 in.
        dt = -delayLeft_;
        delayLeft_ = 0;
    }
    if (!begun_) {
        begun_ = true;
        Begin();
    }
    Render(position_ + dt);
    if (Active()) Fire(onUpdate_, "update");
}

// Shows the tween at a time on its own clock, delay included, in either direction. A Sequence
// drives its children this way; the update callback is not fired.
void Tween::Seek(float local) {
    if (!Alive()) {
        killed_ = true;
        return;
    }
    if (killed_) return;
    if (local < delay_) {
        // Going back before the start, as a looping sequence does: show the start values again.
        if (begun_ && (position_ > 0 || completed_)) {
            // A zero-length tween completes at position 0, so completed_ is tested besides
            // position_. Clearing it lets a sequenced callback fire again on the next way forward.
            completed_ = false;
            pass_ = 0;
            position_ = 0;
            Sample(Evaluate(ease_, 0));
        }
        return;
    }
    if (!begun_) {
        begun_ = true;
        Begin();
    }
    float p = std::min(local - delay_, Total());
    // Staying at or past the end must not fire the completion callbacks again.
    if (completed_ && p >= Total()) return;
    if (p < Total()) completed_ = false;
    // Render only counts passes upwards, so going back sets the pass here, without step callbacks.
    // With a duration of 1, going from 2.5 to 1.5 sets pass_ to 1.
    if (p < position_) pass_ = duration_ > 0 ? int(p / duration_) : 0;
    Render(p);
}

void Tween::Rewind() {
    completed_ = false;
    pass_ = 0;
    position_ = 0;
    // Before Begin there are no start values to show.
    if (!begun_) return;
    RewindParts();
    Sample(Evaluate(ease_, 0));
}

float Tween::PassProgress(int pass, float local) const {
    float t = duration_ > 0 ? std::clamp(local / duration_, 0.0f, 1.0f) : 1.0f;
    // Time is flipped before easing, so an odd pass retraces the same curve: a quarter into it,
    // the ease is evaluated at 0.75.
    bool backwards = loopType_ == LoopType::Yoyo && pass % 2 == 1;
    return Evaluate(ease_, backwards ? 1 - t : t);
}

void Tween::Render(float p) {
    float total = Total();
    if (p >= total) {
        // Run the passes crossed on the way, then land exactly on the last pass's end.
        int last = loops_ < 0 ? 0 : loops_ - 1;
        for (; pass_ < last; ++pass_) {
            Sample(PassProgress(pass_, duration_));
            Fire(onStepComplete_, "step");
            // The callback may have killed the tween or destroyed what it is tied to, so both are
            // asked before going on.
            if (!Active() || !Alive()) return;
            if (loopType_ == LoopType::Restart) RewindParts();
        }
        position_ = total;
        Sample(PassProgress(last, duration_));
        completed_ = true;
        Fire(onStepComplete_, "step");
        Fire(onComplete_, "complete");
        return;
    }
    // Total is 0 for a zero duration and the branch above takes it, so this does not divide by
    // zero. With a duration of 1 and 3 loops, a jump from 0.5 to 2.2 ends passes 0 and 1, each
    // with its step callback, then samples pass 2 at 0.2.
    int pass = int(p / duration_);
    if (loops_ > 0) pass = std::min(pass, loops_ - 1);  // rounding must not reach past the last pass
    for (; pass_ < pass; ++pass_) {
        Sample(PassProgress(pass_, duration_));
        Fire(onStepComplete_, "step");
        if (!Active() || !Alive()) return;
        if (loopType_ == LoopType::Restart) RewindParts();
    }
    position_ = p;
    Sample(PassProgress(pass_, p - float(pass_) * duration_));
}

void Sequence::Place(float start, Tween& tween) {
    if (begun_) {
        Log::Warning("A tween was added to a sequence that is already playing; it is ignored");
        return;
    }
    // Taking the tween out of added_ moves its ownership here, so the manager no longer advances
    // it by itself.
    auto owned = manager_->Take(tween);
    if (!owned) {
        Log::Warning("A tween that is already playing or sequenced cannot join a sequence");
        return;
    }
    // Join reuses this start. Appending a span of 1 and joining a span of 2 puts both at 0 and
    // makes the duration 2, where the next Append starts.
    lastStart_ = start;
    duration_ = std::max(duration_, start + owned->Span());
    items_.push_back({std::move(owned), start});
}

Sequence& Sequence::Append(Tween& tween) {
    Place(duration_, tween);
    return *this;
}

Sequence& Sequence::Join(Tween& tween) {
    Place(lastStart_, tween);
    return *this;
}

Sequence& Sequence::Insert(float time, Tween& tween) {
    Place(std::max(0.0f, time), tween);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    // lastStart_ stays, so a Join after an interval still starts with the tween placed last.
    if (!begun_) duration_ += std::max(0.0f, seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    return InsertCallback(duration_, std::move(callback));
}

Sequence& Sequence::InsertCallback(float time, std::function<void()> callback) {
    // The callback is a zero-length timer placed like any child, so a following Join starts at its
    // time.
    return Insert(time, manager_->DelayedCall(0, std::move(callback)));
}

// A child's object counts as the sequence's own, so killing by that object ends the whole
// sequence.
bool Sequence::Involves(const Trackable& object) const {
    if (Tween::Involves(object)) return true;
    for (auto& item : items_)
        if (item.tween->Involves(object)) return true;
    return false;
}

void Sequence::Begin() {
    // Children are not begun here; each begins when Seek first reaches its start, from the values
    // found then.
    shown_ = 0;
}

void Sequence::RewindParts() {
    // Latest first, so each value ends on the start of its earliest part.
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) it->tween->Rewind();
    shown_ = 0;
}

void Sequence::Sample(float progress) {
    // Children get time relative to their start: at time 2.5, one placed at 2 is shown at 0.5. A
    // negative result means its start is not reached.
    float time = progress * duration_;
    // Children are shown in time order going forwards and in reverse going backwards, so each
    // one starts from the value its predecessor left.
    if (time >= shown_) {
        for (auto& item : items_) item.tween->Seek(time - item.start);
    } else {
        for (auto it = items_.rbegin(); it != items_.rend(); ++it) it->tween->Seek(time - it->start);
    }
    shown_ = time;
}

Tween& TweenManager::Adopt(std::unique_ptr<Tween> tween) {
    // Moving the pointer between lists leaves the tween in place, so the reference holds until the
    // tween is deleted or its timer recycled.
    Tween& result = *tween;
    added_.push_back(std::move(tween));
    return result;
}

std::unique_ptr<Tween> TweenManager::Take(Tween& tween) {
    // Only a tween made since the last update can join: it has not started.
    for (auto it = added_.begin(); it != added_.end(); ++it) {
        if (it->get() != &tween) continue;
        auto owned = std::move(*it);
        added_.erase(it);
        return owned;
    }
    return nullptr;
}

Tween& TweenManager::Move(Node& node, Vec3 worldPosition, float duration) {
    Node* n = &node;
    return To<Vec3>([n] { return n->WorldPosition(); }, [n](Vec3 p) { n->SetWorldPosition(p); }, worldPosition,
                    duration, &node);
}

Tween& TweenManager::Move(Node& node, Vec2 worldPosition, float duration) {
    Node* n = &node;
    return To<Vec2>([n] { return n->WorldPosition().xy(); },
                    [n](Vec2 p) {
                        // z is read afresh at every step, so changes made to it during the tween
                        // survive.
                        n->SetWorldPosition(Vec3{p.x, p.y, n->WorldPosition().z});
                    },
                    worldPosition, duration, &node);
}

Tween& TweenManager::LocalMove(Node& node, Vec3 position, float duration) {
    Node* n = &node;
    return To<Vec3>([n] { return n->Position(); }, [n](Vec3 p) { n->SetPosition(p); }, position, duration, &node);
}

Tween& TweenManager::LocalMove(Node& node, Vec2 position, float duration) {
    Node* n = &node;
    return To<Vec2>([n] { return n->Position().xy(); }, [n](Vec2 p) { n->SetPosition(p); }, position, duration, &node);
}

Tween& TweenManager::Scale(Node& node, Vec2 scale, float duration) {
    Node* n = &node;
    return To<Vec2>([n] { return n->Scale(); }, [n](Vec2 s) { n->SetScale(s); }, scale, duration, &node);
}

Tween& TweenManager::Rotate(Node& node, float degrees, float duration) {
    Node* n = &node;
    return To<float>([n] { return n->Rotation(); }, [n](float r) { n->SetRotation(r); }, degrees, duration, &node);
}

Sequence& TweenManager::NewSequence() {
    auto sequence = std::unique_ptr<Sequence>(new Sequence(*this));
    // Being in added_ too, a new sequence can itself be placed in another one until the next
    // update.
    return static_cast<Sequence&>(Adopt(std::move(sequence)));
}

namespace {

// A tween that changes nothing: its only effect is its callbacks.
class Timer final : public Tween {
public:
    explicit Timer(float seconds) : Tween(std::max(0.0f, seconds)) { ease_ = Ease::Linear; }
};

constexpr std::size_t kSpareTimers = 32;

}  // namespace

std::unique_ptr<Tween> TweenManager::NewTimer(float seconds) {
    if (spareTimers_.empty()) return std::make_unique<Timer>(seconds);
    std::unique_ptr<Tween> timer = std::move(spareTimers_.back());
    spareTimers_.pop_back();
    auto* place = static_cast<Timer*>(timer.get());
    // Building the timer anew in the same memory clears loops, links and callbacks of its last
    // use, and the unique_ptr still points to it.
    place->~Timer();
    new (place) Timer(seconds);
    return timer;
}

Tween& TweenManager::DelayedCall(float seconds, std::function<void()> callback, const Trackable* owner) {
    Tween& timer = Adopt(NewTimer(seconds));
    if (owner) timer.SetLink(*owner);
    // The wait is the timer's duration, not a delay. Even with 0 seconds the callback runs in a
    // later Update, not inside this call.
    return timer.OnComplete(std::move(callback));
}

Tween& TweenManager::Every(float seconds, std::function<void()> callback, int count, const Trackable* owner) {
    Tween& timer = Adopt(NewTimer(seconds));
    if (owner) timer.SetLink(*owner);
    // Each pass end calls back, so one long frame may call several times: every 0.5 seconds, a
    // first dt of 1.2 calls twice.
    return timer.SetLoops(count).OnStepComplete(std::move(callback));
}

void TweenManager::Update(float dt, float unscaledDt) {
    // Tweens made since the last update join now; those made during this one wait for the next.
    for (auto& tween : added_) tweens_.push_back(std::move(tween));
    added_.clear();
    updating_ = true;
    std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Tween& tween = *tweens_[i];
        try {
            tween.Advance(tween.Unscaled() ? unscaledDt : dt);
        } catch (const std::exception& e) {
            // A setter or getter that throws ends its own tween only.
            Log::Error("Exception in a tween's update; the tween is killed: {}", e.what());
            tween.Kill();
        }
    }
    updating_ = false;
    Sweep();
}

void TweenManager::Sweep() {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        std::unique_ptr<Tween>& tween = tweens_[i];
        if (tween->Active()) {
            if (kept != i) tweens_[kept] = std::move(tween);
            ++kept;
            continue;
        }
        // Only a Timer's memory can be reused by NewTimer; other tweens, and timers beyond the
        // cap, are deleted.
        auto* timer = dynamic_cast<Timer*>(tween.get());
        if (!timer || spareTimers_.size() >= kSpareTimers) {
            tween.reset();
            continue;
        }
        // Ended as if deleted, so that its callbacks go now and every Ref to it turns null; only
        // its memory is kept.
        timer->~Timer();
        // A live Timer has to stand here, as its destructor runs again on reuse or when the pool
        // is freed.
        new (timer) Timer(0);
        spareTimers_.push_back(std::move(tween));
    }
    tweens_.resize(kept);
}

int TweenManager::Kill(const Trackable& object, bool complete) {
    int count = 0;
    for (auto* list : {&tweens_, &added_})
        for (std::size_t i = 0; i < list->size(); ++i) {
            // Indexing, not iterators, because Complete runs callbacks that may add tweens and
            // make added_ reallocate.
            Tween& tween = *(*list)[i];
            if (!tween.Active() || !tween.Involves(object)) continue;
            if (complete) tween.Complete();
            tween.Kill();
            ++count;
        }
    // Sweep covers tweens_ only: a tween killed in added_ joins at the next update and is dropped
    // at its end.
    if (!updating_) Sweep();
    return count;
}

void TweenManager::KillAllExcept(const Trackable& keep) {
    for (auto* list : {&tweens_, &added_})
        for (auto& tween : *list)
            if (tween->Active() && !tween->Involves(keep)) tween->Kill();
    if (!updating_) Sweep();
}

void TweenManager::KillAll(bool complete) {
    for (auto* list : {&tweens_, &added_})
        for (std::size_t i = 0; i < list->size(); ++i) {
            if (complete) (*list)[i]->Complete();
            (*list)[i]->Kill();
        }
    // Update still refers to the tweens in its loop, so during one they are only marked and its
    // final Sweep removes them.
    if (!updating_) {
        tweens_.clear();
        added_.clear();
    }
}

// A sequence counts as one, since its children are in neither list.
std::size_t TweenManager::ActiveCount() const {
    std::size_t count = 0;
    for (auto* list : {&tweens_, &added_})
        for (auto& t : *list) count += t->Active() ? 1 : 0;
    return count;
}

bool TweenManager::IsTweening(const Trackable& object) const {
    for (auto* list : {&tweens_, &added_})
        for (auto& t : *list)
            if (t->Active() && t->Involves(object)) return true;
    return false;
}

}  // namespace engine
