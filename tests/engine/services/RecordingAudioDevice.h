#pragma once
// An audio device that plays nothing and keeps what it was asked to play.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

#include "engine/services/AudioDevice.h"

namespace Varnok::test {

/// Keeps the file of every loaded buffer, the file, last settings and last seek of every started voice; a
/// voice plays until it is stopped.
struct RecordingAudioDevice : engine::IAudioDevice {
    std::map<std::uint32_t, std::string> buffers;  // by buffer: the file's name with its extension
    std::map<std::uint32_t, std::string> voices;   // by voice: its buffer's file name
    std::map<std::uint32_t, engine::VoiceSettings> settings;
    std::map<std::uint32_t, float> seeks;  // by voice: where it was last moved to, in seconds
    std::uint32_t next = 1;

    std::uint32_t LoadBuffer(const std::filesystem::path& file) override {
        buffers[next] = file.filename().string();
        return next++;
    }
    std::uint32_t StartVoice(std::uint32_t buffer, const engine::VoiceSettings& s) override {
        voices[next] = buffers.at(buffer);
        settings[next] = s;
        return next++;
    }
    void SetVoice(std::uint32_t voice, const engine::VoiceSettings& s) override { settings[voice] = s; }
    void SeekVoice(std::uint32_t voice, float seconds) override { seeks[voice] = seconds; }
    void PauseVoice(std::uint32_t, bool) override {}
    void StopVoice(std::uint32_t voice) override { voices.erase(voice); }
    bool VoiceActive(std::uint32_t voice) const override { return voices.count(voice) != 0; }
};

}  // namespace Varnok::test
