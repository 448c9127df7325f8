#pragma once
// The one way the game plays sounds and music by sound-table id and keeps group volumes in the settings.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/services/Sound.h"
#include "framework/forms/GuiForm.h"

namespace engine {
class Node;
}

namespace Varnok {

class SoundData;

/// The sounds by name and sound-table id; each names its sound row (the row's Name is the member's name).
#define VARNOK_ENUM_SOUNDS(X)      \
    X(BGM, 101)                    \
    X(effect_fish1, 103)           \
    X(effect_fishing_2, 105)       \
    X(effect_fisher, 106)          \
    X(effect_droppingbag, 109)     \
    X(effect_fireworks, 110)       \
    X(effect_getcoin, 111)         \
    X(effect_getitem, 112)         \
    X(effect_machineappear, 113)   \
    X(effect_machineLvup, 114)     \
    X(effect_meow, 115)            \
    X(effect_managerLvup, 116)     \
    X(effect_rewardresult, 117)    \
    X(effect_getbox, 118)          \
    X(effect_tipget, 119)          \
    X(effect_levelup, 120)         \
    X(effect_ship, 121)            \
    X(effect_tutorial_appear, 122) \
    X(ui_button, 123)              \
    X(ui_popup, 124)               \
    X(ui_load, 125)                \
    X(effect_getcoin_scene, 126)   \
    X(effect_fish2, 127)           \
    X(effect_fish3, 128)           \
    X(effect_fish4, 129)           \
    X(effect_fish5, 130)           \
    X(effect_car, 132)             \
    X(ui_booster, 133)             \
    X(effect_cooking, 134)         \
    X(effect_serve, 135)           \
    X(effect_workshop_build, 136)

/// Sound-table ids; each member equals the id of its sound row.
enum class EnumSound : std::int32_t {
    None = 0,
#define VARNOK_SOUND_MEMBER(name, id) name = id,
    VARNOK_ENUM_SOUNDS(VARNOK_SOUND_MEMBER)
#undef VARNOK_SOUND_MEMBER
};

/// Every member but None with its name, in id order, for checks against the sound table.
struct EnumSoundName {
    EnumSound sound;
    std::string_view name;
};
inline constexpr EnumSoundName kEnumSoundNames[] = {
#define VARNOK_SOUND_NAME(name, id) {EnumSound::name, #name},
    VARNOK_ENUM_SOUNDS(VARNOK_SOUND_NAME)
#undef VARNOK_SOUND_NAME
};

/// Plays rows of the sound module onto the sound service and writes group volumes through to the settings.
/// A serial of nullopt means nothing was played.
class SoundExtension {
public:
    /// Nothing for EnumSound::None; otherwise the row of that id, at the binding node's position when one is given.
    static std::optional<std::uint64_t> PlaySound(engine::SoundService& sound, EnumSound enumSound,
                                                  const engine::Node* bindingEntity = nullptr);
    static std::optional<std::uint64_t> PlaySound(engine::SoundService& sound, int soundId,
                                                  const engine::Node* bindingEntity = nullptr);
    /// Nothing for EnumSound::None; otherwise the row at a world position.
    static std::optional<std::uint64_t> PlaySound(engine::SoundService& sound, EnumSound enumSound,
                                                  engine::Vec3 worldPosition);
    /// Nothing for None, and the current music goes on; otherwise stops the music and starts the row.
    static std::optional<std::uint64_t> PlayMusic(engine::SoundService& sound, EnumSound enumSound);
    static std::optional<std::uint64_t> PlayMusic(engine::SoundService& sound, int musicId);
    /// Stops the remembered music at once and forgets it.
    static void StopMusic(engine::SoundService& sound);
    static std::optional<std::uint64_t> MusicSerialId() { return s_MusicSerialId; }

    /// Sets the group's volume and stores it under "Setting.{group}Volume", saved at once.
    static void SetVolume(engine::SoundService& sound, const std::string& groupName, float volume);
    /// 0 for an unknown group.
    static float GetVolume(const engine::SoundService& sound, const std::string& groupName);
    /// Sets the group's mute flag and stores it under "Setting.{group}Muted", saved at once.
    static void Mute(engine::SoundService& sound, const std::string& groupName, bool mute);
    /// True for an unknown group.
    static bool IsMuted(const engine::SoundService& sound, const std::string& groupName);

    /// Plays one sound row with the parameters of its play-parameter row.
    static std::optional<std::uint64_t> PlayRow(engine::SoundService& sound, const SoundData& row,
                                                std::optional<engine::Vec3> worldPosition);
    /// The sound options that a sound row's play parameters give.
    static engine::SoundOptions OptionsOf(const SoundData& row, std::optional<engine::Vec3> worldPosition);

    /// Forgets the remembered music, for a game that stops.
    static void Reset() { s_MusicSerialId.reset(); }

    static std::string VolumeKey(const std::string& groupName);
    static std::string MutedKey(const std::string& groupName);

private:
    static std::optional<std::uint64_t> PlayById(engine::SoundService& sound, int soundId,
                                                 std::optional<engine::Vec3> worldPosition);
    static bool CheckGroup(const engine::SoundService& sound, const std::string& groupName);

    static inline std::optional<std::uint64_t> s_MusicSerialId;
};

/// One choice of a RandomSound and its weight.
struct WeightedSound {
    EnumSound sound = EnumSound::None;
    std::int32_t weight = 1;
};

/// Picks one of several sounds by weight, such as the varied meows of a cat.
class RandomSound {
public:
    std::vector<WeightedSound> weightedItems;

    std::int64_t TotalWeight() const;
    /// The first sound whose running weight sum exceeds `r`; the first sound when none does.
    std::optional<EnumSound> Pick(float r) const;
    /// Pick() on a uniform draw from 0 to the total weight, both ends included, from the game's random source.
    std::optional<EnumSound> GetRandomSound() const;
};

/// The forms' sounds: plays rows of the sound module onto the game's sound service.
class FormSounds final : public IUISounds {
public:
    static FormSounds& Instance();
    void PlayUISound(int uiSoundId) override;
};

}  // namespace Varnok
