#pragma once
// Decoding of sound files (Ogg Vorbis, WAV) into 16-bit samples.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace engine {

/// Interleaved 16-bit samples of one decoded file.
struct DecodedSound {
    int channels = 0;
    int sampleRate = 0;
    std::vector<std::int16_t> samples;
    double Seconds() const { return channels ? double(samples.size()) / channels / sampleRate : 0; }
};

/// Decodes the whole file; nothing when it cannot be read.
std::optional<DecodedSound> DecodeSoundFile(const std::filesystem::path& file);
/// Length in seconds from the file's header alone; nothing when it cannot be read.
std::optional<double> SoundFileSeconds(const std::filesystem::path& file);

}  // namespace engine
