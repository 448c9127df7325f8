#pragma once
// Plays skeleton animations on tracks and reports their named events and loop completions exactly.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/Ref.h"

namespace engine {

class AnimationState;
class TrackEntry;

/// Listeners of a track entry or of a whole state. `start` runs when an entry takes its track,
/// `interrupt` when another entry takes the track from it, `end` when it leaves the track for any
/// reason, `complete` at the end of every pass (every loop of a looping one) and `event` at each named event.
struct AnimationListeners {
    std::function<void(TrackEntry&)> start, interrupt, end, complete;
    std::function<void(TrackEntry&, const EventData&)> event;
};

/// One animation playing, or queued, on a track. The state owns it; it stays valid until the
/// update after it left its track, so hold a Ref<TrackEntry> to keep track of it longer.
class TrackEntry : public Trackable {
public:
    const Animation& GetAnimation() const { return *animation_; }
    const std::string& Name() const { return animation_->name; }
    int TrackIndex() const { return track_; }
    /// One pass, in animation seconds.
    float Duration() const { return animation_->duration; }
    /// Time within the current pass.
    float AnimationTime() const;
    /// Animation seconds played since the entry took its track.
    double TrackTime() const;
    int Completions() const { return completions_; }
    /// Jumps within the current pass, for example to start idle loops at different phases. Events
    /// before that time are skipped, not reported.
    void SetAnimationTime(float time);
    bool Looping() const { return loop; }
    /// Multiplies the state's time scale for this entry; 0 holds it still.
    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float scale);

    bool loop = false;
    /// Accepted for the file and call formats; changes are immediate, without blending.
    float mixDuration = 0;
    /// For a queued entry: seconds after the previous entry's next pass end before it starts.
    float delay = 0;
    AnimationListeners listeners;

private:
    friend class AnimationState;
    AnimationState* owner_ = nullptr;
    const Animation* animation_ = nullptr;
    float timeScale_ = 1;
    int track_ = 0;
    double time_ = 0, trackTime_ = 0;
    int completions_ = 0;
    bool holding_ = false;                        // a non-looping entry that completed stays on its last frame
    std::size_t nextEvent_ = 0;                   // the next event of the current pass
    mutable std::vector<std::uint32_t> cursors_;  // key search positions of each timeline, for posing
};

/// Plays animations of one skeleton on numbered tracks; higher tracks pose over lower ones.
/// Update advances time and fires callbacks, in time order across all tracks, however long the
/// frame. A callback may change animations; the replaced entry fires nothing further, and the rest
/// of the frame's time carries into whatever plays next.
class AnimationState {
public:
    explicit AnimationState(std::shared_ptr<const SkeletonData> data);
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    /// Plays `name` on `track` now, dropping what was playing or queued there. Null, with an error
    /// logged, when the skeleton has no such animation.
    TrackEntry* SetAnimation(int track, std::string_view name, bool loop, float mixDuration = 0);
    /// Queues `name` to start `delay` seconds after the track's current pass ends (at once on an empty track).
    TrackEntry* AddAnimation(int track, std::string_view name, bool loop, float delay, float mixDuration = 0);
    void ClearTrack(int track);
    void ClearTracks();
    /// The entry playing on `track`, or null.
    TrackEntry* Current(int track) const;
    /// The duration of an animation of this skeleton; 0 when there is none of that name.
    float Duration(std::string_view name) const;
    const SkeletonData& Data() const { return *data_; }

    void Update(float dt);
    /// Poses `skeleton` as the tracks stand now: bones from their setup pose, then each track's keys.
    void Apply(Skeleton& skeleton) const;

    /// Multiplies every track's rate.
    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float scale);

    /// State seconds that the coming updates may add up to while each of them does no more than count
    /// time: no event, pass end or queued start on any track, and nothing left to free; negative when
    /// the next update has more to do, infinite when nothing will happen until the tracks change.
    double QuietSeconds() const { return depth_ == 0 && retired_.empty() ? quiet_ - kQuietMargin : -1; }
    /// Plays `frames` updates of `dt` each, as that many Update calls would. Meant for updates that
    /// are quiet (QuietSeconds), for which it costs next to nothing; one that is not plays in full.
    void UpdateQuiet(float dt, std::int64_t frames);
    /// For an owner that stops updating the state while it is quiet: `catchUp(owner)` is called once,
    /// before the tracks or their clocks are next read or changed, to play the updates left out
    /// (UpdateQuiet). Null clears it.
    void SetCatchUp(void (*catchUp)(void*), void* owner) {
        catchUp_ = catchUp;
        catchUpOwner_ = owner;
    }

private:
    struct Track {
        std::unique_ptr<TrackEntry> current;
        std::deque<std::unique_ptr<TrackEntry>> queue;
        bool armed = false;  // the queue's head is counting down its delay
        mutable double delayLeft = 0;
        float quietRate = 0;  // the rate the state's quiet time was worked out with
    };
    enum class Happening { None, Event, PassEnd, Start };
    friend class TrackEntry;  // an entry's jump in time ends the state's quiet time
    // Quiet frames are kept back as runs of frames of one length, up to this many runs, and played
    // onto the tracks' clocks together.
    static constexpr int kHeldRuns = 4;
    static constexpr int kLongestRun = 1 << 20;
    // An update takes the short way only while the next happening is further off than this (state
    // seconds): far beyond the rounding that parts the remembered time from the one worked out afresh,
    // so both ways decide alike.
    static constexpr double kQuietMargin = 1e-6;

    Track& TrackAt(int index);
    std::unique_ptr<TrackEntry> MakeEntry(int track, std::string_view name, bool loop, float mix);
    /// Track time to the track's next happening, and which it is.
    double TimeToNext(const Track& track, Happening& kind) const;
    static float Rate(const Track& track);
    void Advance(Track& track, double trackDelta);
    /// Moves the clocks by the quiet frames kept back, each as its own frame would have; first lets
    /// the owner catch up on updates it left out.
    void PlayHeldFrames() const;
    /// Keeps back `frames` more quiet frames of `seconds` state seconds each.
    void Hold(double seconds, std::int64_t frames) const;
    /// Frees the entries retired before this update, keeping a few to be made anew in their place.
    void FreeRetired();
    void Happen(int track, Happening kind);
    void Switch(int track, std::unique_ptr<TrackEntry> entry);
    void Retire(std::unique_ptr<TrackEntry> entry);
    void Notify(TrackEntry& entry, std::function<void(TrackEntry&)> AnimationListeners::*which, const char* what);
    void ApplyEntry(const TrackEntry& entry, Skeleton& skeleton) const;

    // What a quiet frame reads comes first, so that it stays within the first lines of the state.
    int depth_ = 0;
    float timeScale_ = 1;
    // State seconds from the end of the last outermost update to the earliest happening on any track,
    // at the tracks' rates then; negative once something has changed since.
    double quiet_ = -1;
    mutable int heldRuns_ = 0;
    mutable int heldFrames_[kHeldRuns] = {};      // frames in each run kept back
    mutable double heldSeconds_[kHeldRuns] = {};  // the state seconds of each of its frames
    std::vector<std::unique_ptr<TrackEntry>> retired_;
    std::shared_ptr<const SkeletonData> data_;
    std::vector<Track> tracks_;
    std::vector<std::unique_ptr<TrackEntry>> spare_;  // freed entries, made anew, for the next ones
    mutable void (*catchUp_)(void*) = nullptr;
    void* catchUpOwner_ = nullptr;

public:
    AnimationListeners listeners;
};

}  // namespace engine
