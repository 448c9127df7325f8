/*
 * Plays one short tone through SoundService on a silent device, on an OpenAL loopback and on
 * whatever OpenAudioDevice returns. On the loopback a test pulls the mixed samples with Render and
 * measures them, so sound is checked without speakers. The silent device has no samples to
 * inspect, and its voices are aged by Update alone. After rendering, a test still calls Update
 * before it expects the service to drop a finished voice.
 */
#include <gtest/gtest.h>
#include <sndfile.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <vector>

#include "TestPaths.h"
#include "engine/platform/NullAudioDevice.h"
#include "engine/platform/OpenAlAudioDevice.h"
#include "engine/services/Sound.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Writes a quarter second of a 440 Hz tone, the sound every test here plays.
fs::path ToneFolder() {
    // The process id keeps test processes that run side by side from writing the same file.
    fs::path folder = varnok::test::BinaryDir() / "test-scratch" / ("audio-device-" + std::to_string(getpid()));
    fs::create_directories(folder);
    SF_INFO info{};
    info.samplerate = 44100;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open((folder / "tone.wav").c_str(), SFM_WRITE, &info);
    // 11025 samples at 44100 a second last 0.25 s; the timings in the tests below rest on this
    // length.
    std::vector<float> tone(44100 / 4);
    for (std::size_t i = 0; i < tone.size(); ++i) tone[i] = 0.5f * std::sin(2 * 3.14159265f * 440 * float(i) / 44100);
    sf_writef_float(file, tone.data(), sf_count_t(tone.size()));
    sf_close(file);
    return folder;
}

// Root mean square of the left and right channels.
std::pair<double, double> Loudness(const std::vector<float>& stereo) {
    // The samples alternate left and right, so a step of two visits one frame. The buffer must
    // hold at least one frame, since an empty one divides zero by zero and gives NaN.
    double left = 0, right = 0;
    for (std::size_t i = 0; i + 1 < stereo.size(); i += 2)
        left += stereo[i] * stereo[i], right += stereo[i + 1] * stereo[i + 1];
    const std::size_t frameCount = stereo.size() / 2;
    const double frames = double(frameCount);
    return {std::sqrt(left / frames), std::sqrt(right / frames)};
}

}  // namespace

TEST(OpenAlAudioDevice, LoopbackRendersPlayedSoundsWhereTheyArePanned) {
    auto device = std::shared_ptr<OpenAlAudioDevice>(OpenAlAudioDevice::OpenLoopback(44100));
    ASSERT_NE(device, nullptr) << "OpenAL has no loopback device";
    SoundService sound(device, ToneFolder());

    EXPECT_EQ(Loudness(device->Render(2205)), (std::pair<double, double>{0, 0}));  // nothing plays yet

    SoundOptions left;
    left.pan = -1;
    auto serial = sound.Play("tone", left);
    ASSERT_NE(serial, 0u);
    auto [l, r] = Loudness(device->Render(4410));
    // A sine of amplitude 0.5 has a root mean square near 0.35, so 0.05 proves the tone is heard
    // without fixing the exact gain of the panning.
    EXPECT_GT(l, 0.05);
    EXPECT_GT(l, 2 * r);

    sound.Stop(serial);
    SoundOptions right;
    right.pan = 1;
    right.volume = 0.5f;
    sound.Play("tone", right);
    auto [l2, r2] = Loudness(device->Render(4410));
    EXPECT_GT(r2, 2 * l2);
    EXPECT_LT(r2, l);  // half the volume

    sound.StopGroup("sfx");
    auto [l3, r3] = Loudness(device->Render(4410));
    EXPECT_EQ(l3 + r3, 0);

    // A sound that does not loop ends by itself, and the service lets its voice go.
    auto once = sound.Play("tone");
    // Half a second of output is twice the length of the tone, so its voice has run out by the
    // time Update looks.
    device->Render(44100 / 2);
    sound.Update(0.5f);
    EXPECT_FALSE(sound.IsPlaying(once));
}

TEST(NullAudioDevice, VoicesLastAsLongAsTheirFilesAtTheirPitch) {
    auto device = std::make_shared<NullAudioDevice>();
    SoundService sound(device, ToneFolder());
    SoundOptions fast, looped;
    fast.pitch = 2;
    looped.loop = true;
    auto normal = sound.Play("tone"), quick = sound.Play("tone", fast), loop = sound.Play("tone", looped);
    ASSERT_NE(normal, 0u);
    EXPECT_EQ(sound.Play("missing"), 0u);
    // After 0.2 s the normal voice has 0.05 s left, while the one at double pitch lasted only
    // 0.125 s.
    sound.Update(0.2f);
    EXPECT_TRUE(sound.IsPlaying(normal));
    EXPECT_FALSE(sound.IsPlaying(quick));  // 0.25 s at double speed is over
    // The total is now 0.3 s, past the 0.25 s of the tone; only the loop goes on.
    sound.Update(0.1f);
    EXPECT_FALSE(sound.IsPlaying(normal));
    EXPECT_TRUE(sound.IsPlaying(loop));
}

TEST(OpenAudioDevice, GivesAWorkingDeviceWithOrWithoutSpeakers) {
    std::shared_ptr<IAudioDevice> device = OpenAudioDevice();
    ASSERT_NE(device, nullptr);
    SoundService sound(device, ToneFolder());
    auto serial = sound.Play("tone");
    EXPECT_NE(serial, 0u);
    sound.Stop(serial);
    EXPECT_FALSE(sound.IsPlaying(serial));
}

TEST(AudioDevices, StartTimeSkipsIntoTheSoundAndPastTheEndEndsIt) {
    // The silent device: the 0.25 s tone started 0.2 s in has 0.05 s left; a loop wraps round.
    auto silent = std::make_shared<NullAudioDevice>();
    SoundService quiet(silent, ToneFolder());
    SoundOptions late, looped;
    late.startTime = 0.2f;
    // Four whole turns of 0.25 s fit into 1.1 s, so the loop starts 0.1 s into the tone.
    looped.startTime = 1.1f;
    looped.loop = true;
    auto tail = quiet.Play("tone", late), loop = quiet.Play("tone", looped), whole = quiet.Play("tone");
    quiet.Update(0.1f);
    EXPECT_FALSE(quiet.IsPlaying(tail));
    EXPECT_TRUE(quiet.IsPlaying(whole));
    EXPECT_TRUE(quiet.IsPlaying(loop));

    auto device = std::shared_ptr<OpenAlAudioDevice>(OpenAlAudioDevice::OpenLoopback(44100));
    ASSERT_NE(device, nullptr) << "OpenAL has no loopback device";
    SoundService sound(device, ToneFolder());
    tail = sound.Play("tone", late);
    ASSERT_NE(tail, 0u);
    std::vector<float> mixed = device->Render(4410);  // 0.1 s: the last 0.05 s of the tone, then nothing
    // Each frame is two floats, hence the factor 2. The tone's last 0.05 s fill 2205 frames: the
    // first 1500 lie well inside it, and the check for silence starts at 2600 to leave the mixer
    // room to fade out.
    std::vector<float> start(mixed.begin(), mixed.begin() + 2 * 1500), end(mixed.begin() + 2 * 2600, mixed.end());
    EXPECT_GT(Loudness(start).first, 0.05);
    EXPECT_LT(Loudness(end).first, 1e-4);
    sound.Update(0.1f);
    EXPECT_FALSE(sound.IsPlaying(tail));

    late.startTime = 0.3f;  // past the end of a sound that does not loop
    // Whether a serial is given for this is left open; the test asks only that nothing is heard
    // and nothing is playing after the next Update.
    auto gone = sound.Play("tone", late);
    EXPECT_LT(Loudness(device->Render(4410)).first, 1e-4);
    sound.Update(0.1f);
    EXPECT_FALSE(sound.IsPlaying(gone));
}
