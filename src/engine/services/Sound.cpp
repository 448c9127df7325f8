// Voice bookkeeping of the sound service: limits, priorities, fades and the gains sent to the device.

#include "engine/services/Sound.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

// The device must not be null; it is used without a check from here on.
SoundService::SoundService(std::shared_ptr<IAudioDevice> device, std::filesystem::path audioFolder)
    : device_(std::move(device)), audioFolder_(std::move(audioFolder)) {}

SoundService::~SoundService() {
    // The device is shared and may outlive the service, so its voices are stopped here.
    for (const auto& voice : voices_) device_->StopVoice(voice.deviceVoice);
}

void SoundService::AddGroup(const std::string& name, int voiceLimit, bool avoidBeingReplacedBySamePriority) {
    // A group that exists already keeps its volume and mute; only the limit and the replacement
    // rule change.
    Group& group = groups_[name];
    group.voiceLimit = voiceLimit;
    group.avoidSamePriority = avoidBeingReplacedBySamePriority;
}

SoundService::Group& SoundService::GroupNamed(const std::string& name) {
    auto it = groups_.find(name);
    if (it != groups_.end()) return it->second;
    return groups_[name];
}

std::uint32_t SoundService::BufferFor(const std::string& asset) {
    auto it = buffers_.find(asset);
    if (it != buffers_.end()) return it->second;
    std::uint32_t buffer = 0;
    for (const char* extension : {".ogg", ".wav"}) {
        std::filesystem::path file = audioFolder_ / (asset + extension);
        std::error_code ec;
        // A file that exists but does not load leaves the buffer 0, and the next extension is
        // tried.
        if (std::filesystem::exists(file, ec) && (buffer = device_->LoadBuffer(file))) break;
    }
    // Warned once: a missing sound must not flood the log every time it would play.
    if (!buffer) Log::Warning("Sound '{}' cannot be loaded from {}", asset, audioFolder_.string());
    // Failures are stored as 0 too, so a missing asset is looked for on disk once and stays
    // missing for the life of the service.
    buffers_[asset] = buffer;
    return buffer;
}

// Frees a voice in a full group for a sound of this priority, or says that it must be refused.
bool SoundService::MakeRoom(const std::string& group, int priority) {
    const Group& settings = GroupNamed(group);
    const int limit = settings.voiceLimit;
    Voice* victim = nullptr;
    int count = 0;
    for (auto& voice : voices_) {
        // Voices fading out do not count, so a group may briefly sound more voices than its limit.
        if (voice.group != group || voice.stopping) continue;
        ++count;
        // The strict comparison keeps the earliest voice among equals, and voices_ is in start
        // order, so the oldest of the lowest priority is the one to go.
        if (!victim || voice.options.priority < victim->options.priority) victim = &voice;
    }
    if (count < limit) return true;
    // No victim in a full group means a limit of 0 or less, which refuses every sound. Otherwise,
    // with voices of priority 2 and 1 and a limit of 2, a sound of priority 0 is refused and one
    // of priority 1 replaces the voice of priority 1, unless the group avoids that.
    if (!victim || priority < victim->options.priority) return false;
    if (settings.avoidSamePriority && priority == victim->options.priority) return false;
    std::uint64_t serial = victim->serial;
    device_->StopVoice(victim->deviceVoice);
    Remove(serial);
    return true;
}

std::uint64_t SoundService::Play(const std::string& asset, const SoundOptions& options) {
    std::uint32_t buffer = BufferFor(asset);
    // MakeRoom comes last because it may stop another voice, which must not happen for a sound
    // already refused for another reason.
    if (suspended_ || !buffer || !MakeRoom(options.group, options.priority)) return 0;
    Voice voice;
    voice.serial = nextSerial_;
    voice.group = options.group;
    voice.options = options;
    // A fade-in of 2 seconds starts at level 0 and rises by 0.5 a second; the device gets the
    // silent gain from the start.
    if (options.fadeIn > 0) voice.level = 0, voice.fadeRate = 1 / options.fadeIn;
    // Without this the first Update would measure a speed from the world's origin.
    if (options.position) voice.lastPosition = *options.position;
    voice.sent = SettingsOf(voice);
    voice.deviceVoice = device_->StartVoice(buffer, voice.sent);
    if (!voice.deviceVoice) return 0;
    if (options.startTime > 0) device_->SeekVoice(voice.deviceVoice, options.startTime);
    // Serials start at 1 and advance only for a sound that started, so 0 is free to mean refused.
    ++nextSerial_;
    voices_.push_back(std::move(voice));
    return voices_.back().serial;
}

void SoundService::Stop(std::uint64_t serial, float fadeOut) {
    Voice* voice = Find(serial);
    if (!voice) return;
    if (fadeOut <= 0 || voice->level <= 0) {
        device_->StopVoice(voice->deviceVoice);
        Remove(serial);
        return;
    }
    voice->stopping = true;
    // Fades from the present level, even in the middle of a fade-in: level 0.5 over 2 seconds
    // falls by 0.25 a second. Update removes the voice once it reaches 0.
    voice->fadeRate = -voice->level / fadeOut;
}

void SoundService::StopGroup(const std::string& group, float fadeOut) {
    // Serials are collected first because Stop may erase from voices_ during the walk.
    std::vector<std::uint64_t> serials;
    for (const auto& voice : voices_)
        if (voice.group == group) serials.push_back(voice.serial);
    for (auto serial : serials) Stop(serial, fadeOut);
}

void SoundService::Pause(std::uint64_t serial) {
    if (Voice* voice = Find(serial); voice && !voice->paused) {
        voice->paused = true;
        // While suspended the device voice is held already; the flag alone makes
        // SetSuspended(false) leave it paused. Resume works the same way round.
        if (!suspended_) device_->PauseVoice(voice->deviceVoice, true);
    }
}

void SoundService::Resume(std::uint64_t serial) {
    if (Voice* voice = Find(serial); voice && voice->paused) {
        voice->paused = false;
        if (!suspended_) device_->PauseVoice(voice->deviceVoice, false);
    }
}

void SoundService::SetSuspended(bool suspended) {
    if (suspended == suspended_) return;
    suspended_ = suspended;
    for (auto& voice : voices_)
        if (!voice.paused) device_->PauseVoice(voice.deviceVoice, suspended);
}

void SoundService::SetPosition(std::uint64_t serial, Vec2 position) {
    if (Voice* voice = Find(serial)) {
        voice->options.position = position;
        Push(*voice);
    }
}

void SoundService::Follow(std::uint64_t serial, std::function<std::optional<Vec2>()> where) {
    if (Voice* voice = Find(serial); voice && voice->options.position) voice->follow = std::move(where);
}

void SoundService::SetGroupVolume(const std::string& group, float volume) {
    // Negative volumes become 0; values above 1 pass and amplify.
    GroupNamed(group).volume = std::max(0.0f, volume);
    PushAll();
}

void SoundService::SetGroupMuted(const std::string& group, bool muted) {
    GroupNamed(group).muted = muted;
    PushAll();
}

float SoundService::GroupVolume(const std::string& group) const {
    auto it = groups_.find(group);
    return it == groups_.end() ? 1.0f : it->second.volume;
}

bool SoundService::GroupMuted(const std::string& group) const {
    auto it = groups_.find(group);
    return it != groups_.end() && it->second.muted;
}

void SoundService::SetListener(Vec2 position) {
    listener_ = position;
    PushAll();
}

void SoundService::SetAttenuation(float nearDistance, float farDistance) {
    nearDistance_ = std::max(0.0f, nearDistance);
    // Keeps the far distance above 0, since SettingsOf divides by it.
    farDistance_ = std::max(nearDistance_ + 1e-3f, farDistance);
    PushAll();
}

bool SoundService::IsPlaying(std::uint64_t serial) const {
    return Find(serial) != nullptr;
}

int SoundService::ActiveVoices(const std::string& group) const {
    return int(
        std::count_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.group == group && !v.stopping; }));
}

void SoundService::Update(float seconds) {
    if (suspended_) return;  // nothing plays, so nothing fades or ends
    device_->Advance(seconds);
    // Speeds are what moved since the last update; a jump faster than sound is a cut, not motion.
    auto speed = [seconds](Vec2 from, Vec2 to) {
        // A zero time step gives no speed instead of a division by zero. Moving 100 units in 0.1
        // seconds is 1000 a second, above the limit, and so counts as a cut.
        Vec2 velocity = seconds > 0 ? (to - from) * (1 / seconds) : Vec2{};
        return velocity.Length() < kSpeedOfSound ? velocity : Vec2{};
    };
    const Vec2 listenerVelocity = speed(lastListener_, listener_);
    lastListener_ = listener_;
    bool anyEnded = false;
    for (auto& voice : voices_) {
        if (voice.follow) {
            // The callback runs while voices_ is being walked, so it must not start or stop
            // sounds.
            if (std::optional<Vec2> at = voice.follow()) voice.options.position = *at;
        }
        if (voice.options.position) {
            voice.doppler = DopplerOf(voice, listenerVelocity, speed(voice.lastPosition, *voice.options.position));
            // Done before the pause check, so a sound that moved while paused does not resume with
            // all that distance counted as one step.
            voice.lastPosition = *voice.options.position;
        }
        if (voice.paused) continue;
        if (voice.fadeRate != 0) {
            voice.level = std::clamp(voice.level + voice.fadeRate * seconds, 0.0f, 1.0f);
            // Exact comparison works because clamp returns the bounds themselves.
            if (voice.level == 0 || voice.level == 1) voice.fadeRate = 0;
        }
        if ((voice.stopping && voice.level == 0) || !device_->VoiceActive(voice.deviceVoice)) {
            device_->StopVoice(voice.deviceVoice);
            voice.ended = anyEnded = true;
            continue;
        }
        Push(voice);
    }
    // Marked, then swept in place: the end of a sound needs no list of its own.
    if (anyEnded) std::erase_if(voices_, [](const Voice& v) { return v.ended; });
}

VoiceSettings SoundService::SettingsOf(const Voice& voice) const {
    auto group = groups_.find(voice.group);
    float groupGain = 1;
    // Muting zeroes the gain but leaves the stored volume, which returns on unmuting.
    if (group != groups_.end()) groupGain = group->second.muted ? 0 : group->second.volume;
    VoiceSettings settings;
    settings.gain = voice.options.volume * voice.level * groupGain;
    settings.pitch = voice.options.pitch * voice.doppler;
    settings.pan = std::clamp(voice.options.pan, -1.0f, 1.0f);
    settings.loop = voice.options.loop;
    if (voice.options.position) {
        // A sound's own maximum distance takes the place of the far distance, and the fade begins no later.
        const float far = voice.options.maxDistance > 0 ? voice.options.maxDistance : farDistance_;
        const float near = std::min(nearDistance_, far);
        Vec2 offset = *voice.options.position - listener_;
        float distance = offset.Length();
        // With near 300 and far 1500, distance 900 gives (1500 - 900) / 1200 = 0.5. A maximum
        // distance of 200 pulls near down to 200 as well, so the sound is full up to there and
        // then silent.
        float fade = distance >= far ? 0.0f : far > near ? std::min(1.0f, (far - distance) / (far - near)) : 1.0f;
        const float blend = std::clamp(voice.options.spatialBlend, 0.0f, 1.0f);
        // Blend 0 leaves the gain alone and 1 applies the whole fade; blend 0.5 with fade 0.5
        // gives 0.75.
        settings.gain *= 1 - blend + blend * fade;
        // Moves from the sound's own pan towards the one its position gives: own pan 0, offset 750
        // of 1500 and blend 0.5 give 0.25.
        settings.pan += blend * (std::clamp(offset.x / far, -1.0f, 1.0f) - settings.pan);
    }
    return settings;
}

// The pitch factor of a sound heard by a moving listener: (c + listener speed toward the sound) over
// (c + sound speed away from the listener), both scaled by the sound's Doppler level.
float SoundService::DopplerOf(const Voice& voice, Vec2 listenerVelocity, Vec2 velocity) const {
    const float level = voice.options.dopplerLevel;
    if (level <= 0 || !voice.options.position) return 1;
    Vec2 offset = *voice.options.position - listener_;
    float distance = offset.Length();
    // At the listener's own spot there is no direction to measure along.
    if (distance <= 0) return 1;
    Vec2 toSound = offset * (1 / distance);
    const float limit = kSpeedOfSound / 2;  // keeps the shift within a factor of three either way
    float towards =
        std::clamp(level * (listenerVelocity.x * toSound.x + listenerVelocity.y * toSound.y), -limit, limit);
    // Positive when the sound recedes, which lowers the pitch: 34.3 a second at level 1 with a
    // still listener gives 343 / 377.3, about 0.91.
    float away = std::clamp(level * (velocity.x * toSound.x + velocity.y * toSound.y), -limit, limit);
    return (kSpeedOfSound + towards) / (kSpeedOfSound + away);
}

void SoundService::Push(Voice& voice) {
    VoiceSettings settings = SettingsOf(voice);
    // The device hears only of changes, so pushing every voice in each update costs little when
    // nothing moved.
    if (settings == voice.sent) return;
    voice.sent = settings;
    device_->SetVoice(voice.deviceVoice, settings);
}

void SoundService::PushAll() {
    for (auto& voice : voices_) Push(voice);
}

// The pointer goes into voices_ and is valid only until a voice is added or removed.
SoundService::Voice* SoundService::Find(std::uint64_t serial) {
    auto it = std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.serial == serial; });
    return it == voices_.end() ? nullptr : &*it;
}

const SoundService::Voice* SoundService::Find(std::uint64_t serial) const {
    return const_cast<SoundService*>(this)->Find(serial);
}

void SoundService::Remove(std::uint64_t serial) {
    std::erase_if(voices_, [&](const Voice& v) { return v.serial == serial; });
}

}  // namespace engine
