#pragma once
// Sound effects and music: named groups with voice limits and priorities, fades, 2D positions, Doppler.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/services/AudioDevice.h"

namespace engine {

/// How to play one sound.
struct SoundOptions {
    std::string group = "sfx";
    bool loop = false;
    float volume = 1;  // linear, before the group's volume
    float fadeIn = 0;  // seconds from silence to full volume
    float pitch = 1;
    float pan = 0;                 // -1 left .. 1 right, when there is no position
    float startTime = 0;           // seconds into the sound where it starts
    std::optional<Vec2> position;  // in the world; pans and fades with distance from the listener
    float spatialBlend = 1;        // with a position: 0 sounds flat, 1 fully from its position
    float maxDistance = 0;         // with a position: silent from this distance on; 0 for the service's
    float dopplerLevel = 0;        // with a position: how far relative motion bends the pitch (1 natural)
    int priority = 0;              // a full group gives way to higher priority, and to equal unless it avoids that
};

/// Plays sounds by asset name on an audio device, which may be silent; time comes in through Update.
class SoundService {
public:
    static constexpr int kDefaultVoiceLimit = 8;
    /// World units a second; listener and sound speeds along the line between them shift the pitch.
    static constexpr float kSpeedOfSound = 343;

    /// `audioFolder` holds the baked sounds: asset "ui/click" is audioFolder/ui/click.ogg (or .wav).
    SoundService(std::shared_ptr<IAudioDevice> device, std::filesystem::path audioFolder);
    ~SoundService();

    /// Declares a group; playing into an unknown group creates it with the default limit. A group that avoids
    /// replacement by the same priority refuses a sound, when full, unless some voice has a lower priority.
    void AddGroup(const std::string& name, int voiceLimit, bool avoidBeingReplacedBySamePriority = false);

    /// Returns the sound's serial, or 0 when it is refused (group full of higher priorities, missing asset).
    std::uint64_t Play(const std::string& asset, const SoundOptions& options = {});
    void Stop(std::uint64_t serial, float fadeOut = 0);
    void StopGroup(const std::string& group, float fadeOut = 0);
    void Pause(std::uint64_t serial);
    void Resume(std::uint64_t serial);
    /// Holds every sound while the game is in the background; sounds paused on their own stay paused after.
    void SetSuspended(bool suspended);
    bool Suspended() const { return suspended_; }
    /// Moves a positioned sound, such as an engine hum that follows a truck.
    void SetPosition(std::uint64_t serial, Vec2 position);
    /// Lets a positioned sound follow something: at every update it moves to where `where` says, and it
    /// stays put once `where` gives nothing (the thing is gone).
    void Follow(std::uint64_t serial, std::function<std::optional<Vec2>()> where);

    void SetGroupVolume(const std::string& group, float volume);
    void SetGroupMuted(const std::string& group, bool muted);
    float GroupVolume(const std::string& group) const;
    bool GroupMuted(const std::string& group) const;
    /// True for a group declared or played into so far.
    bool HasGroup(const std::string& group) const { return groups_.count(group) != 0; }

    /// The world point that hears; sounds fade linearly from `nearDistance` to silence at `farDistance`, or
    /// at their own maximum distance when they have one. Its motion between updates counts for Doppler.
    void SetListener(Vec2 position);
    void SetAttenuation(float nearDistance, float farDistance);

    /// True while the sound plays or is paused, and while it fades out.
    bool IsPlaying(std::uint64_t serial) const;
    /// Voices of a group that count against its limit (those fading out do not).
    int ActiveVoices(const std::string& group) const;

    /// Advances fades and drops sounds that have ended.
    void Update(float seconds);

private:
    struct Group {
        int voiceLimit = kDefaultVoiceLimit;
        float volume = 1;
        bool muted = false;
        bool avoidSamePriority = false;
    };
    struct Voice {
        std::uint64_t serial = 0;
        std::string group;
        std::uint32_t deviceVoice = 0;
        SoundOptions options;
        float level = 1;     // fade level, 0..1
        float fadeRate = 0;  // level change per second
        bool stopping = false;
        bool paused = false;
        bool ended = false;  // stopped in this update, removed at its end
        Vec2 lastPosition;   // where it was at the last update, for its speed
        std::function<std::optional<Vec2>()> follow;
        float doppler = 1;  // pitch factor of the relative motion at the last update
        VoiceSettings sent;
    };

    Group& GroupNamed(const std::string& name);
    std::uint32_t BufferFor(const std::string& asset);
    bool MakeRoom(const std::string& group, int priority);
    VoiceSettings SettingsOf(const Voice& voice) const;
    float DopplerOf(const Voice& voice, Vec2 listenerVelocity, Vec2 velocity) const;
    void Push(Voice& voice);
    void PushAll();
    Voice* Find(std::uint64_t serial);
    const Voice* Find(std::uint64_t serial) const;
    void Remove(std::uint64_t serial);

    std::shared_ptr<IAudioDevice> device_;
    std::filesystem::path audioFolder_;
    std::map<std::string, Group> groups_;
    std::map<std::string, std::uint32_t> buffers_;  // 0 for an asset that failed to load
    std::vector<Voice> voices_;                     // in start order, so the oldest comes first
    std::uint64_t nextSerial_ = 1;
    Vec2 listener_;
    Vec2 lastListener_;  // where the listener was at the last update
    float nearDistance_ = 300, farDistance_ = 1500;
    bool suspended_ = false;
};

}  // namespace engine
