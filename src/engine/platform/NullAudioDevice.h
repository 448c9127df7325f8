#pragma once
// The audio device of a machine without sound: voices play in silence for as long as their files last.

#include <map>

#include "engine/services/AudioDevice.h"

namespace engine {

/// Keeps the sound service's timing true without any output, for the driver and machines without audio.
class NullAudioDevice : public IAudioDevice {
public:
    std::uint32_t LoadBuffer(const std::filesystem::path& file) override;
    std::uint32_t StartVoice(std::uint32_t buffer, const VoiceSettings& settings) override;
    void SetVoice(std::uint32_t voice, const VoiceSettings& settings) override;
    void SeekVoice(std::uint32_t voice, float seconds) override;
    void PauseVoice(std::uint32_t voice, bool paused) override;
    void StopVoice(std::uint32_t voice) override;
    bool VoiceActive(std::uint32_t voice) const override;
    void Advance(float seconds) override;

private:
    struct Voice {
        double length = 0;     // seconds of the whole sound
        double remaining = 0;  // seconds of sound left at the voice's pitch
        float pitch = 1;
        bool loop = false, paused = false;
    };
    std::map<std::uint32_t, double> lengths_;  // buffer id to seconds
    std::map<std::uint32_t, Voice> voices_;
    std::uint32_t nextBuffer_ = 1, nextVoice_ = 1;
};

}  // namespace engine
