#pragma once
// Audio output through OpenAL: the default device for play, a loopback device for tests.

#include <memory>
#include <vector>

#include "engine/services/AudioDevice.h"

namespace engine {

/// Plays decoded buffers on OpenAL sources; each voice is one source, panned by its position.
class OpenAlAudioDevice : public IAudioDevice {
public:
    /// The machine's default output; null when none opens.
    static std::unique_ptr<OpenAlAudioDevice> OpenDefault();
    /// Mixes into memory instead of a speaker (stereo float at `sampleRate`); null without loopback support.
    static std::unique_ptr<OpenAlAudioDevice> OpenLoopback(int sampleRate = 44100);
    ~OpenAlAudioDevice() override;

    /// Loopback only: mixes the next `frames` frames, interleaved left and right.
    std::vector<float> Render(int frames);

    std::uint32_t LoadBuffer(const std::filesystem::path& file) override;
    std::uint32_t StartVoice(std::uint32_t buffer, const VoiceSettings& settings) override;
    void SetVoice(std::uint32_t voice, const VoiceSettings& settings) override;
    void SeekVoice(std::uint32_t voice, float seconds) override;
    void PauseVoice(std::uint32_t voice, bool paused) override;
    void StopVoice(std::uint32_t voice) override;
    bool VoiceActive(std::uint32_t voice) const override;

    struct State;  // the OpenAL handles, kept out of this header

private:
    explicit OpenAlAudioDevice(std::unique_ptr<State> state);
    void MakeCurrent() const;
    std::unique_ptr<State> state_;
};

/// The default OpenAL output, or a silent device (with one warning) when none opens.
std::unique_ptr<IAudioDevice> OpenAudioDevice();

}  // namespace engine
