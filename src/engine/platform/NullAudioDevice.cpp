// Silent voices that end when their sound would have.

#include "engine/platform/NullAudioDevice.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/SoundFile.h"

namespace engine {

// Keeps only the file's length. Ids start at 1 so that 0 can report a file whose length is not
// known.
std::uint32_t NullAudioDevice::LoadBuffer(const std::filesystem::path& file) {
    auto seconds = SoundFileSeconds(file);
    if (!seconds) return 0;
    lengths_[nextBuffer_] = *seconds;
    return nextBuffer_++;
}

std::uint32_t NullAudioDevice::StartVoice(std::uint32_t buffer, const VoiceSettings& settings) {
    auto length = lengths_.find(buffer);
    if (length == lengths_.end()) return 0;
    voices_[nextVoice_] = Voice{length->second, length->second, settings.pitch, settings.loop, false};
    return nextVoice_++;
}

void NullAudioDevice::SetVoice(std::uint32_t voice, const VoiceSettings& settings) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.pitch = settings.pitch;
}

// A looping voice wraps: 7 s into a 3 s loop gives at = 1 and remaining = 2. Without a loop, a
// seek past the end leaves remaining at or below zero, and VoiceActive then reports the voice as
// ended.
void NullAudioDevice::SeekVoice(std::uint32_t voice, float seconds) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    Voice& v = it->second;
    double at = std::max(0.0, double(seconds));
    if (v.loop && v.length > 0) at = std::fmod(at, v.length);
    v.remaining = v.length - at;
}

void NullAudioDevice::PauseVoice(std::uint32_t voice, bool paused) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.paused = paused;
}

void NullAudioDevice::StopVoice(std::uint32_t voice) {
    voices_.erase(voice);
}

bool NullAudioDevice::VoiceActive(std::uint32_t voice) const {
    auto it = voices_.find(voice);
    return it != voices_.end() && (it->second.loop || it->second.remaining > 0);
}

void NullAudioDevice::Advance(float seconds) {
    // remaining counts seconds of the sound itself, so 0.5 s at pitch 2 uses up 1 s. Looping
    // voices do not run down, and a voice that has ended keeps its entry until StopVoice.
    for (auto& [id, voice] : voices_)
        if (!voice.paused && !voice.loop) voice.remaining -= double(seconds) * voice.pitch;
}

}  // namespace engine
