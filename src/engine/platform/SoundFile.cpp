// Sound file decoding with libsndfile.

#include "engine/platform/SoundFile.h"

#include <sndfile.h>

namespace engine {

std::optional<DecodedSound> DecodeSoundFile(const std::filesystem::path& file) {
    SF_INFO info{};
    SNDFILE* handle = sf_open(file.c_str(), SFM_READ, &info);
    if (!handle) return std::nullopt;
    DecodedSound sound;
    sound.channels = info.channels;
    sound.sampleRate = info.samplerate;
    // A frame is one sample for each channel, so 1000 stereo frames need 2000 samples.
    sound.samples.resize(std::size_t(info.frames) * std::size_t(info.channels));
    sf_count_t read = sf_readf_short(handle, sound.samples.data(), info.frames);
    sf_close(handle);
    if (read <= 0) return std::nullopt;
    // The header may promise more frames than were decoded; cutting the buffer drops the unfilled
    // zeros at its end.
    sound.samples.resize(std::size_t(read) * std::size_t(info.channels));
    return sound;
}

std::optional<double> SoundFileSeconds(const std::filesystem::path& file) {
    SF_INFO info{};
    SNDFILE* handle = sf_open(file.c_str(), SFM_READ, &info);
    if (!handle) return std::nullopt;
    sf_close(handle);
    // 88200 frames at 44100 per second give 2.0; a rate of 0 cannot be divided by and gives 0.0.
    return info.samplerate > 0 ? double(info.frames) / info.samplerate : 0.0;
}

}  // namespace engine
