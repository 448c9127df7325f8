#include "engine/anim/AnimationState.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <new>
#include <utility>

#include "engine/anim/Tween.h"
#include "engine/core/Log.h"
#include "engine/core/RepeatedSum.h"

namespace engine {
namespace {

constexpr double kNever = std::numeric_limits<double>::infinity();
// A bound on the callbacks of one update, against an animation that keeps restarting itself at no cost.
constexpr int kMaxHappenings = 1 << 20;

// Finds the key at or before `time`, starting from the last position found.
template <class K>
std::uint32_t Seek(const std::vector<K>& keys, float time, std::uint32_t& cursor) {
    if (cursor >= keys.size() || keys[cursor].time > time) cursor = 0;
    while (cursor + 1 < keys.size() && keys[cursor + 1].time <= time) ++cursor;
    return cursor;
}

template <class T>
T Sample(const std::vector<Key<T>>& keys, float time, std::uint32_t& cursor) {
    std::uint32_t i = Seek(keys, time, cursor);
    const Key<T>& a = keys[i];
    if (time <= a.time || i + 1 >= keys.size()) return a.value;
    const Key<T>& b = keys[i + 1];
    float span = b.time - a.time;
    float t = span > 0 ? Evaluate(b.ease, (time - a.time) / span) : 1;
    return Mix(a.value, b.value, t);
}

}  // namespace

float TrackEntry::AnimationTime() const {
    if (owner_) owner_->PlayHeldFrames();
    return float(time_);
}

double TrackEntry::TrackTime() const {
    if (owner_) owner_->PlayHeldFrames();
    return trackTime_;
}

void TrackEntry::SetTimeScale(float scale) {
    if (scale == timeScale_) return;
    if (owner_) {
        owner_->PlayHeldFrames();
        owner_->quiet_ = -1;  // the quiet time was worked out at the old rate
    }
    timeScale_ = scale;
}

void TrackEntry::SetAnimationTime(float time) {
    if (owner_) {
        owner_->PlayHeldFrames();
        owner_->quiet_ = -1;
    }
    time_ = std::clamp(double(time), 0.0, double(animation_->duration));
    const auto& events = animation_->events;
    nextEvent_ = 0;
    while (nextEvent_ < events.size() && double(events[nextEvent_].time) < time_) ++nextEvent_;
}

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}

AnimationState::Track& AnimationState::TrackAt(int index) {
    PlayHeldFrames();
    quiet_ = -1;
    if (index < 0) index = 0;
    if (std::size_t(index) >= tracks_.size()) tracks_.resize(std::size_t(index) + 1);
    return tracks_[std::size_t(index)];
}

TrackEntry* AnimationState::Current(int track) const {
    if (track < 0 || std::size_t(track) >= tracks_.size()) return nullptr;
    return tracks_[std::size_t(track)].current.get();
}

float AnimationState::Duration(std::string_view name) const {
    const Animation* a = data_->FindAnimation(name);
    return a ? a->duration : 0;
}

std::unique_ptr<TrackEntry> AnimationState::MakeEntry(int track, std::string_view name, bool loop, float mix) {
    const Animation* animation = data_->FindAnimation(name);
    if (!animation) {
        Log::Error("Skeleton {} has no animation \"{}\"", data_->name, name);
        return nullptr;
    }
    std::unique_ptr<TrackEntry> entry;
    if (spare_.empty()) {
        entry = std::make_unique<TrackEntry>();
    } else {
        entry = std::move(spare_.back());
        spare_.pop_back();
    }
    entry->owner_ = this;
    entry->animation_ = animation;
    entry->track_ = std::max(0, track);
    entry->loop = loop;
    entry->mixDuration = mix;
    return entry;
}

TrackEntry* AnimationState::SetAnimation(int track, std::string_view name, bool loop, float mixDuration) {
    auto entry = MakeEntry(track, name, loop, mixDuration);
    if (!entry) return nullptr;
    TrackEntry* result = entry.get();
    Track& t = TrackAt(track);
    // Queued entries never started, so they leave without callbacks.
    while (!t.queue.empty()) {
        Retire(std::move(t.queue.front()));
        t.queue.pop_front();
    }
    t.armed = false;
    Switch(result->TrackIndex(), std::move(entry));
    return result;
}

TrackEntry* AnimationState::AddAnimation(int track, std::string_view name, bool loop, float delay, float mixDuration) {
    auto entry = MakeEntry(track, name, loop, mixDuration);
    if (!entry) return nullptr;
    entry->delay = delay;
    TrackEntry* result = entry.get();
    Track& t = TrackAt(track);
    if (!t.current && t.queue.empty() && delay <= 0) {
        Switch(result->TrackIndex(), std::move(entry));
        return result;
    }
    t.queue.push_back(std::move(entry));
    // On an empty track, or after a finished pass that holds, the delay counts from now.
    if (t.queue.size() == 1 && (!t.current || t.current->holding_)) {
        t.armed = true;
        t.delayLeft = std::max(0.0f, delay);
    }
    return result;
}

void AnimationState::ClearTrack(int track) {
    if (track < 0 || std::size_t(track) >= tracks_.size()) return;
    PlayHeldFrames();
    quiet_ = -1;
    Track& t = tracks_[std::size_t(track)];
    while (!t.queue.empty()) {
        Retire(std::move(t.queue.front()));
        t.queue.pop_front();
    }
    t.armed = false;
    if (auto old = std::move(t.current)) {
        TrackEntry& e = *old;
        Retire(std::move(old));
        Notify(e, &AnimationListeners::end, "end");
    }
}

void AnimationState::ClearTracks() {
    for (std::size_t i = 0; i < tracks_.size(); ++i) ClearTrack(int(i));
}

void AnimationState::Retire(std::unique_ptr<TrackEntry> entry) {
    if (entry) retired_.push_back(std::move(entry));
}

void AnimationState::Notify(TrackEntry& entry, std::function<void(TrackEntry&)> AnimationListeners::*which,
                            const char* what) {
    for (auto* l : {&entry.listeners, &listeners}) {
        auto& slot = l->*which;
        if (!slot) continue;
        // Moved out while it runs, so that it may replace itself; put back unless it did. A move
        // allocates nothing, which a copy at every notification would.
        auto callback = std::move(slot);
        slot = nullptr;
        try {
            callback(entry);
        } catch (const std::exception& e) {
            Log::Error("Exception in the {} callback of animation {} of skeleton {}: {}", what, entry.Name(),
                       data_->name, e.what());
        }
        if (!slot) slot = std::move(callback);
    }
}

void AnimationState::Switch(int track, std::unique_ptr<TrackEntry> entry) {
    ++depth_;
    Track& t = TrackAt(track);
    std::unique_ptr<TrackEntry> old = std::move(t.current);
    TrackEntry& next = *entry;
    t.current = std::move(entry);
    if (old) {
        TrackEntry& o = *old;
        Retire(std::move(old));
        Notify(o, &AnimationListeners::interrupt, "interrupt");
        Notify(o, &AnimationListeners::end, "end");
    }
    // The old entry's listeners may already have replaced the new one.
    if (TrackAt(track).current.get() == &next) Notify(next, &AnimationListeners::start, "start");
    --depth_;
}

float AnimationState::Rate(const Track& t) {
    if (t.current) return t.current->timeScale_;
    return t.queue.empty() ? 0 : t.queue.front()->timeScale_;
}

double AnimationState::TimeToNext(const Track& t, Happening& kind) const {
    double best = kNever;
    kind = Happening::None;
    // Ties go to events first, then the pass end, then a queued start.
    if (const TrackEntry* e = t.current.get(); e && !e->holding_) {
        const Animation& a = *e->animation_;
        if (e->nextEvent_ < a.events.size()) {
            best = std::max(0.0, double(a.events[e->nextEvent_].time) - e->time_);
            kind = Happening::Event;
        }
        double toEnd = std::max(0.0, double(a.duration) - e->time_);
        if (toEnd < best) {
            best = toEnd;
            kind = Happening::PassEnd;
        }
    }
    if (t.armed && t.delayLeft < best) {
        best = std::max(0.0, t.delayLeft);
        kind = Happening::Start;
    }
    return best;
}

void AnimationState::Advance(Track& t, double dt) {
    if (TrackEntry* e = t.current.get()) {
        e->trackTime_ += dt;
        if (!e->holding_) e->time_ += dt;
    }
    if (t.armed) t.delayLeft -= dt;
}

void AnimationState::SetTimeScale(float scale) {
    if (scale == timeScale_) return;
    // The updates left out ran at the old rate.
    if (catchUp_) PlayHeldFrames();
    timeScale_ = scale;
}

void AnimationState::Hold(double seconds, std::int64_t frames) const {
    while (frames > 0) {
        int last = heldRuns_ - 1;
        if (last < 0 || std::bit_cast<std::uint64_t>(heldSeconds_[last]) != std::bit_cast<std::uint64_t>(seconds) ||
            heldFrames_[last] == kLongestRun) {
            if (heldRuns_ == kHeldRuns) PlayHeldFrames();
            last = heldRuns_++;
            heldSeconds_[last] = seconds;
            heldFrames_[last] = 0;
        }
        const int add = int(std::min<std::int64_t>(frames, kLongestRun - heldFrames_[last]));
        heldFrames_[last] += add;
        frames -= add;
    }
}

void AnimationState::UpdateQuiet(float dt, std::int64_t frames) {
    const double remaining = double(dt) * double(timeScale_);
    while (frames > 0) {
        // The frames that Update would keep back, the clocks left as they are: each takes the
        // remembered quiet time down by exactly what Update takes off.
        std::int64_t quiet = 0;
        if (depth_ == 0 && retired_.empty() && remaining >= 0) {
            // The quiet time only falls, so all of them are quiet when the last one is.
            const double after = RepeatedSum(quiet_, -remaining, frames);
            if (after > kQuietMargin) {
                quiet_ = after;
                quiet = frames;
            } else {
                while (quiet < frames && quiet_ - remaining > kQuietMargin) {
                    quiet_ -= remaining;
                    ++quiet;
                }
            }
        }
        Hold(remaining, quiet);
        frames -= quiet;
        if (frames > 0) {
            Update(dt);
            --frames;
        }
    }
}

void AnimationState::PlayHeldFrames() const {
    if (catchUp_) {
        auto catchUp = std::exchange(catchUp_, nullptr);
        catchUp(catchUpOwner_);
    }
    if (heldRuns_ == 0) return;
    // As frame by frame: each clock adds exactly what it would have added every frame.
    for (const Track& t : tracks_) {
        TrackEntry* e = t.current.get();
        for (int run = 0; run < heldRuns_; ++run) {
            const double delta = heldSeconds_[run] * t.quietRate;
            const int frames = heldFrames_[run];
            if (e) {
                e->trackTime_ = RepeatedSum(e->trackTime_, delta, frames);
                if (!e->holding_) e->time_ = RepeatedSum(e->time_, delta, frames);
            }
            if (t.armed) t.delayLeft = RepeatedSum(t.delayLeft, -delta, frames);
        }
    }
    heldRuns_ = 0;
}

void AnimationState::FreeRetired() {
    constexpr std::size_t kSpare = 2;
    for (auto& entry : retired_) {
        if (spare_.size() >= kSpare) break;
        // The old entry ends here, as if freed, so that every Ref to it goes null; its memory and its
        // key positions are kept for the next entry.
        std::vector<std::uint32_t> cursors = std::move(entry->cursors_);
        std::fill(cursors.begin(), cursors.end(), 0);
        TrackEntry* place = entry.get();
        place->~TrackEntry();
        new (place) TrackEntry();
        place->cursors_ = std::move(cursors);
        spare_.push_back(std::move(entry));
    }
    retired_.clear();
}

void AnimationState::Update(float dt) {
    double remaining = double(dt) * double(timeScale_);
    if (depth_ == 0) {
        if (!retired_.empty()) FreeRetired();  // nothing can be holding them between updates
        // Most frames of a looping animation reach no event and no pass end: such a frame only moves
        // the clocks by the same amounts as below. It is kept back and played onto them when they are
        // next read or changed, when the quiet time ends, or once frames of too many lengths wait, so
        // that it reads nothing but the state's first lines. Every change to the tracks or their
        // rates ends the quiet time first.
        if (remaining >= 0 && quiet_ - remaining > kQuietMargin) {
            int last = heldRuns_ - 1;
            if (last >= 0 &&
                std::bit_cast<std::uint64_t>(heldSeconds_[last]) == std::bit_cast<std::uint64_t>(remaining) &&
                heldFrames_[last] < kLongestRun) {
                ++heldFrames_[last];
            } else {
                if (heldRuns_ == kHeldRuns) PlayHeldFrames();
                heldSeconds_[heldRuns_] = remaining;
                heldFrames_[heldRuns_++] = 1;
            }
            quiet_ -= remaining;
            return;
        }
    }
    PlayHeldFrames();
    quiet_ = -1;
    ++depth_;
    for (int guard = 0; remaining >= 0; ++guard) {
        if (guard == kMaxHappenings) {
            Log::Error("Skeleton {} fired over {} callbacks in one update; the rest of the frame is skipped",
                       data_->name, kMaxHappenings);
            break;
        }
        // The earliest happening over all tracks, in state time.
        double best = kNever;
        int bestTrack = -1;
        Happening bestKind = Happening::None;
        for (std::size_t i = 0; i < tracks_.size(); ++i) {
            float rate = Rate(tracks_[i]);
            if (rate <= 0) continue;
            Happening kind;
            double toNext = TimeToNext(tracks_[i], kind);
            if (kind == Happening::None) continue;
            double s = toNext / rate;
            if (s < best) {
                best = s;
                bestTrack = int(i);
                bestKind = kind;
            }
        }
        if (bestTrack < 0 || best > remaining) {
            for (auto& t : tracks_) Advance(t, remaining * Rate(t));
            if (depth_ == 1) {  // a nested update's caller carries on changing the tracks
                quiet_ = best - remaining;
                for (auto& t : tracks_) {
                    t.quietRate = Rate(t);
                    // An unset rate never equals itself: such a track has no quiet time.
                    if (t.quietRate != t.quietRate) quiet_ = -1;
                }
            }
            break;
        }
        for (std::size_t i = 0; i < tracks_.size(); ++i) {
            Track& t = tracks_[i];
            if (int(i) != bestTrack) {
                Advance(t, best * Rate(t));
                continue;
            }
            // The track whose happening this is lands on its time exactly.
            Happening kind;
            double exact = TimeToNext(t, kind);
            Advance(t, exact);
        }
        remaining -= best;
        Happen(bestTrack, bestKind);
    }
    --depth_;
}

void AnimationState::Happen(int track, Happening kind) {
    Track& t = tracks_[std::size_t(track)];
    if (kind == Happening::Start) {
        auto next = std::move(t.queue.front());
        t.queue.pop_front();
        // Time past the delay already belongs to the new entry.
        double over = std::max(0.0, -t.delayLeft);
        t.armed = false;
        next->time_ = next->trackTime_ = over;
        Switch(track, std::move(next));  // later queued entries wait for the new entry's pass end
        return;
    }
    TrackEntry& e = *t.current;
    const Animation& a = *e.animation_;
    ++depth_;
    if (kind == Happening::Event) {
        const EventData& data = a.events[e.nextEvent_++].event;
        for (auto* l : {&e.listeners, &listeners}) {
            if (!l->event) continue;
            // Moved out while it runs, as in Notify.
            auto callback = std::move(l->event);
            l->event = nullptr;
            try {
                callback(e, data);
            } catch (const std::exception& ex) {
                Log::Error("Exception in the handler of event \"{}\" of animation {} of skeleton {}: {}", data.name,
                           a.name, data_->name, ex.what());
            }
            if (!l->event) l->event = std::move(callback);
        }
    } else {
        ++e.completions_;
        if (e.loop && a.duration > 0) {
            e.time_ = std::max(0.0, e.time_ - double(a.duration));
            e.nextEvent_ = 0;
        } else {
            e.time_ = a.duration;
            e.holding_ = true;
        }
        Notify(e, &AnimationListeners::complete, "complete");
        // A queued entry counts its delay from this pass end, unless a listener replaced this entry.
        Track& now = tracks_[std::size_t(track)];
        if (now.current.get() == &e && !now.queue.empty() && !now.armed) {
            now.armed = true;
            now.delayLeft = std::max(0.0f, now.queue.front()->delay);
        }
    }
    --depth_;
}

void AnimationState::Apply(Skeleton& skeleton) const {
    PlayHeldFrames();
    skeleton.SetBonesToSetupPose();
    auto& order = skeleton.DrawOrder();
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = int(i);
    for (auto& t : tracks_)
        if (t.current) ApplyEntry(*t.current, skeleton);
}

void AnimationState::ApplyEntry(const TrackEntry& entry, Skeleton& skeleton) const {
    const Animation& a = *entry.animation_;
    float time = float(entry.time_);
    std::size_t timelines = a.bones.size() * 3 + a.slots.size() * 2 + 1;
    if (entry.cursors_.size() != timelines) entry.cursors_.assign(timelines, 0);
    std::uint32_t* cursor = entry.cursors_.data();
    auto& bones = skeleton.Bones();
    for (const BoneTimeline& tl : a.bones) {
        Bone& b = bones[std::size_t(tl.bone)];
        if (!tl.rotate.empty()) b.rotation = b.data->rotation + Sample(tl.rotate, time, cursor[0]);
        if (!tl.translate.empty()) {
            Vec2 v = Sample(tl.translate, time, cursor[1]);
            b.x = b.data->x + v.x;
            b.y = b.data->y + v.y;
        }
        if (!tl.scale.empty()) {
            Vec2 v = Sample(tl.scale, time, cursor[2]);
            b.scaleX = b.data->scaleX * v.x;
            b.scaleY = b.data->scaleY * v.y;
        }
        cursor += 3;
    }
    auto& slots = skeleton.Slots();
    for (const SlotTimeline& tl : a.slots) {
        Slot& s = slots[std::size_t(tl.slot)];
        if (!tl.attachment.empty() && time >= tl.attachment.front().time) {
            const Key<std::string>& key = tl.attachment[Seek(tl.attachment, time, cursor[0])];
            if (s.appliedKey_ != &key) {
                skeleton.SetAttachment(tl.slot, key.value);
                s.appliedKey_ = &key;
            }
        }
        if (!tl.color.empty()) s.color = Sample(tl.color, time, cursor[1]);
        cursor += 2;
    }
    if (!a.drawOrder.empty() && time >= a.drawOrder.front().time) {
        const DrawOrderKey& key = a.drawOrder[Seek(a.drawOrder, time, cursor[0])];
        skeleton.DrawOrder() = key.order;
    }
}

}  // namespace engine
