#pragma once
// What the sound service needs from the machine's audio output; the platform folder implements it.

#include <cstdint>
#include <filesystem>

namespace engine {

/// How one voice sounds now. Gain is linear; pan runs from -1 (left) to 1 (right).
struct VoiceSettings {
    float gain = 1;
    float pitch = 1;
    float pan = 0;
    bool loop = false;
    constexpr bool operator==(const VoiceSettings&) const = default;
};

/// An audio output that plays decoded buffers on voices. Ids are never 0; 0 means "failed".
class IAudioDevice {
public:
    virtual ~IAudioDevice() = default;
    /// Reads and decodes a sound file (Ogg Vorbis or WAV) once; 0 when it cannot be read.
    virtual std::uint32_t LoadBuffer(const std::filesystem::path& file) = 0;
    /// Starts a buffer playing; 0 when no voice is free.
    virtual std::uint32_t StartVoice(std::uint32_t buffer, const VoiceSettings& settings) = 0;
    virtual void SetVoice(std::uint32_t voice, const VoiceSettings& settings) = 0;
    /// Moves a voice to `seconds` into its sound: a looping voice wraps round, another one past its end ends.
    virtual void SeekVoice(std::uint32_t voice, float seconds) = 0;
    virtual void PauseVoice(std::uint32_t voice, bool paused) = 0;
    /// Stops a voice and frees it; its id is not used again.
    virtual void StopVoice(std::uint32_t voice) = 0;
    /// False once a voice that does not loop has played to its end.
    virtual bool VoiceActive(std::uint32_t voice) const = 0;
    /// Game time passing, for devices without a clock of their own.
    virtual void Advance(float seconds) { (void)seconds; }
};

}  // namespace engine
