/*
 * Turns sound-table ids into playing sounds: the id is looked up in the game's sound data, the
 * row's parameters become sound options, and the sound service answers with a serial that the
 * caller may keep. Music goes through the same path but shares one remembered serial, so starting
 * a track first stops the last one. Volume and mute changes are checked against the service's
 * groups, applied there, and then stored in the settings under a key made from the group's name.
 * Weighted picks and the forms' UI sounds rest on the same ids.
 */
#include "services/SoundExtension.h"

#include "config/FrameworkData.h"
#include "engine/core/Log.h"
#include "engine/world/Node.h"
#include "framework/DataComponent.h"
#include "framework/GameEntry.h"
#include "framework/RandomUtility.h"

namespace Varnok {

namespace Log = engine::Log;

// A given position is reduced to x and y and left unset for a flat row, so callers can pass one
// without looking at the blend first.
engine::SoundOptions SoundExtension::OptionsOf(const SoundData& row, std::optional<engine::Vec3> worldPosition) {
    const auto& param = row.SoundPlayParam().Row();
    engine::SoundOptions options;
    options.group = row.GetSoundGroupData().Row().Name;
    options.loop = param.Loop;
    // The service has no per-sound mute, so a muted row plays silent and still holds its voice.
    options.volume = param.Mute ? 0.0f : param.Volume;
    options.fadeIn = param.FadeInSeconds;
    options.pitch = param.Pitch;
    options.pan = param.PanStereo;
    options.startTime = param.Time;
    options.priority = param.Priority;
    // Only a spatial row hears its position; a flat one (blend 0) sounds the same anywhere.
    if (worldPosition && param.SpatialBlend > 0) options.position = engine::Vec2{worldPosition->x, worldPosition->y};
    options.spatialBlend = param.SpatialBlend;
    options.maxDistance = param.MaxDistance;
    options.dopplerLevel = param.DopplerLevel;
    return options;
}

std::optional<std::uint64_t> SoundExtension::PlayRow(engine::SoundService& sound, const SoundData& row,
                                                     std::optional<engine::Vec3> worldPosition) {
    std::uint64_t serial = sound.Play(row.AssetPath(), OptionsOf(row, worldPosition));
    // A serial of 0 is taken as nothing played and becomes nullopt, so a serial handed to a caller
    // is never 0.
    if (!serial) return std::nullopt;
    return serial;
}

std::optional<std::uint64_t> SoundExtension::PlayById(engine::SoundService& sound, int soundId,
                                                      std::optional<engine::Vec3> worldPosition) {
    auto* data = GameEntry::Data();
    // A missing data component and an unknown id both end as a null row, so they share the warning
    // below.
    const SoundData* row = data ? data->Get<DataSound>().GetSoundDataBySoundId(soundId) : nullptr;
    if (!row) {
        Log::Warning("Sound {} has no sound row", soundId);
        return std::nullopt;
    }
    return PlayRow(sound, *row, worldPosition);
}

std::optional<std::uint64_t> SoundExtension::PlaySound(engine::SoundService& sound, EnumSound enumSound,
                                                       const engine::Node* bindingEntity) {
    // None is filtered out before the lookup and so gives no warning; the int overload has no such
    // check and passes 0 on to the table.
    if (enumSound == EnumSound::None) return std::nullopt;
    return PlaySound(sound, static_cast<int>(enumSound), bindingEntity);
}

std::optional<std::uint64_t> SoundExtension::PlaySound(engine::SoundService& sound, int soundId,
                                                       const engine::Node* bindingEntity) {
    std::optional<engine::Vec3> at;
    if (bindingEntity) at = bindingEntity->WorldPosition();
    std::optional<std::uint64_t> serial = PlayById(sound, soundId, at);
    // Attached: the sound goes where the entity goes, and stays where it was last when the entity is gone.
    if (serial && bindingEntity) {
        // The lambda outlives this call, so it holds the node through a Ref, which goes empty when
        // the node is destroyed, and not through the raw pointer.
        sound.Follow(*serial, [node = engine::Ref<const engine::Node>(bindingEntity)]() -> std::optional<engine::Vec2> {
            if (const engine::Node* n = node.Get()) return n->WorldPosition().xy();
            return std::nullopt;
        });
    }
    return serial;
}

std::optional<std::uint64_t> SoundExtension::PlaySound(engine::SoundService& sound, EnumSound enumSound,
                                                       engine::Vec3 worldPosition) {
    if (enumSound == EnumSound::None) return std::nullopt;
    // The point is fixed: no Follow is registered, so the sound does not move with anything after
    // it starts.
    return PlayById(sound, static_cast<int>(enumSound), worldPosition);
}

std::optional<std::uint64_t> SoundExtension::PlayMusic(engine::SoundService& sound, EnumSound enumSound) {
    // This test has to come before the int overload, which stops the current music before it looks
    // at the id.
    if (enumSound == EnumSound::None) return std::nullopt;
    return PlayMusic(sound, static_cast<int>(enumSound));
}

std::optional<std::uint64_t> SoundExtension::PlayMusic(engine::SoundService& sound, int musicId) {
    // Stopping comes first because the assignment below overwrites the only stored serial;
    // otherwise the old track would play on with no serial left to stop it by. If the new id has
    // no row, the old music is still stopped and nothing is remembered.
    StopMusic(sound);
    s_MusicSerialId = PlayById(sound, musicId, std::nullopt);
    return s_MusicSerialId;
}

void SoundExtension::StopMusic(engine::SoundService& sound) {
    if (!s_MusicSerialId) return;
    sound.Stop(*s_MusicSerialId, 0);
    // Forgetting the serial makes a second StopMusic do nothing.
    s_MusicSerialId.reset();
}

// Gate for the four volume and mute methods: a refused name reaches neither the service nor the
// settings, so an empty name cannot create a key such as "Setting.Volume".
bool SoundExtension::CheckGroup(const engine::SoundService& sound, const std::string& groupName) {
    if (groupName.empty()) {
        Log::Warning("Sound group is invalid.");
        return false;
    }
    if (!sound.HasGroup(groupName)) {
        Log::Warning("Sound group '{0}' is invalid.", groupName);
        return false;
    }
    return true;
}

// The service is changed before the settings, and a missing settings component only means that the
// volume is not stored; it still applies to the running game. Mute works the same way.
void SoundExtension::SetVolume(engine::SoundService& sound, const std::string& groupName, float volume) {
    if (!CheckGroup(sound, groupName)) return;
    sound.SetGroupVolume(groupName, volume);
    // The settings store saves on every write, which is what lets the next start restore the volume.
    if (auto* settings = GameEntry::Setting()) settings->SetFloat(VolumeKey(groupName), volume);
}

float SoundExtension::GetVolume(const engine::SoundService& sound, const std::string& groupName) {
    if (!CheckGroup(sound, groupName)) return 0;
    return sound.GroupVolume(groupName);
}

void SoundExtension::Mute(engine::SoundService& sound, const std::string& groupName, bool mute) {
    if (!CheckGroup(sound, groupName)) return;
    sound.SetGroupMuted(groupName, mute);
    if (auto* settings = GameEntry::Setting()) settings->SetBool(MutedKey(groupName), mute);
}

// A group named "Music" gives "Setting.MusicVolume". Values already saved are found by this text,
// so a changed format would no longer find them.
std::string SoundExtension::VolumeKey(const std::string& groupName) {
    return fmt::format("Setting.{0}Volume", groupName);
}

std::string SoundExtension::MutedKey(const std::string& groupName) {
    return fmt::format("Setting.{0}Muted", groupName);
}

bool SoundExtension::IsMuted(const engine::SoundService& sound, const std::string& groupName) {
    // A refused group reads as muted here and as volume 0 in GetVolume, so both answers mean
    // silence.
    if (!CheckGroup(sound, groupName)) return true;
    return sound.GroupMuted(groupName);
}

// The sum is 64 bits wide, so several large 32-bit weights can be added without overflowing.
std::int64_t RandomSound::TotalWeight() const {
    std::int64_t total = 0;
    for (const auto& item : weightedItems) total += item.weight;
    return total;
}

// With weights 1, 2 and 1 the running sums are 1, 3 and 4: r = 0.5 gives the first sound, r = 1
// the second because the comparison is strict, and r = 3.5 the third. For r of 0 or more, the loop
// never chooses an item of weight 0, since it adds nothing to the sum.
std::optional<EnumSound> RandomSound::Pick(float r) const {
    if (weightedItems.empty()) return std::nullopt;
    std::int64_t sum = 0;
    for (const auto& item : weightedItems) {
        sum += item.weight;
        if (static_cast<float>(sum) > r) return item.sound;
    }
    // Reached when r is not below the total, as when the draw lands exactly on its upper end, or
    // when all weights are 0.
    return weightedItems.front().sound;
}

std::optional<EnumSound> RandomSound::GetRandomSound() const {
    // Checked before the draw, so an empty list takes no number from the random source.
    if (weightedItems.empty()) return std::nullopt;
    return Pick(RandomUtility::RandomFloat(0, static_cast<float>(TotalWeight())));
}

}  // namespace Varnok

namespace Varnok {

FormSounds& FormSounds::Instance() {
    static FormSounds sounds;
    return sounds;
}

void FormSounds::PlayUISound(int uiSoundId) {
    // Without a sound service the request is dropped. The serial is not kept, so a UI sound cannot
    // be stopped from here.
    if (engine::SoundService* sound = GameEntry::Sound()) SoundExtension::PlaySound(*sound, uiSoundId);
}

}  // namespace Varnok
