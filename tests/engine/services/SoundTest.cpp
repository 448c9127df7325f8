/*
 * Drives the sound service against a fake audio device and reads the outcome from the settings
 * each voice was last given. Play turns an asset name into a buffer and a voice; later calls
 * rewrite that voice's gain, pan, pitch or pause flag, and Update moves fades, followed positions
 * and Doppler on by the seconds it is handed. No real time passes, so the expected values can be
 * worked out by hand. The tests keep references into the device's voice map, which hold until that
 * voice is stopped.
 */
#include "engine/services/Sound.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include "TestPaths.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Remembers what the service asked of it; a test ends a voice by clearing its `active` flag.
struct FakeDevice : IAudioDevice {
    struct Voice {
        std::string file;
        VoiceSettings settings;
        float seekedTo = 0;
        bool active = true, paused = false;
    };
    std::map<std::uint32_t, std::string> buffers;
    std::map<std::uint32_t, Voice> voices;
    std::set<std::uint32_t> stopped;
    // Buffers and voices draw from one counter that starts at 1, so no id is 0 and a later voice
    // has a higher id. Last() and the begin() lookups below rely on that order.
    std::uint32_t next = 1;

    std::uint32_t LoadBuffer(const fs::path& file) override {
        buffers[next] = file.filename().string();
        return next++;
    }
    std::uint32_t StartVoice(std::uint32_t buffer, const VoiceSettings& settings) override {
        // at() throws for a buffer that was not loaded, so a wrong id fails the test instead of
        // starting a nameless voice.
        voices[next] = Voice{buffers.at(buffer), settings};
        return next++;
    }
    void SetVoice(std::uint32_t voice, const VoiceSettings& settings) override { voices.at(voice).settings = settings; }
    void SeekVoice(std::uint32_t voice, float seconds) override { voices.at(voice).seekedTo = seconds; }
    void PauseVoice(std::uint32_t voice, bool paused) override { voices.at(voice).paused = paused; }
    // The voice leaves the map here, so any later call with its id throws from at(). The id stays
    // in stopped for counting.
    void StopVoice(std::uint32_t voice) override { stopped.insert(voice), voices.erase(voice); }
    bool VoiceActive(std::uint32_t voice) const override { return voices.at(voice).active; }
};

class SoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = varnok::test::BinaryDir() / "test-scratch" / ("sound-" + std::to_string(getpid()));
        fs::create_directories(folder / "ui");
        // The fake device takes only the file name from a path, so one letter of content will do.
        for (const char* name : {"click.ogg", "coin.ogg", "ui/tap.wav"}) std::ofstream(folder / name) << "x";
    }
    // The device voice playing a serial, found through the service's start order.
    FakeDevice::Voice& Last() { return device->voices.rbegin()->second; }

    fs::path folder;
    // Shared with the service, so the test can look at the voices while the service uses them.
    std::shared_ptr<FakeDevice> device = std::make_shared<FakeDevice>();
};

}  // namespace

TEST_F(SoundTest, FullGroupReplacesLowestOldestOrRefusesLowerPriority) {
    SoundService sound(device, folder);
    sound.AddGroup("sfx", 2);
    auto with = [](int priority) {
        SoundOptions o;
        o.priority = priority;
        return o;
    };
    // Declarators are initialised left to right, so a is older than b.
    auto a = sound.Play("click", with(0)), b = sound.Play("coin", with(0));
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    auto c = sound.Play("click", with(0));  // equal priority: the oldest gives way
    EXPECT_FALSE(sound.IsPlaying(a));
    EXPECT_TRUE(sound.IsPlaying(b));
    auto d = sound.Play("coin", with(1));  // b and c are equal; b is older
    EXPECT_FALSE(sound.IsPlaying(b));
    EXPECT_TRUE(sound.IsPlaying(c));
    EXPECT_EQ(sound.Play("click", with(-1)), 0u);  // lower than everything playing
    auto e = sound.Play("click", with(1));         // c is the lowest, even though d is older
    EXPECT_FALSE(sound.IsPlaying(c));
    EXPECT_TRUE(sound.IsPlaying(d));
    EXPECT_TRUE(sound.IsPlaying(e));
    // Only two of the five started sounds are left, the limit of the group.
    EXPECT_EQ(sound.ActiveVoices("sfx"), 2);
    EXPECT_EQ(device->voices.size(), 2u);
    // a, b and c gave way. The refused play of priority -1 stopped nothing.
    EXPECT_EQ(device->stopped.size(), 3u);

    // A voice fading out no longer counts against the limit.
    sound.Stop(d, 1.0f);
    EXPECT_TRUE(sound.IsPlaying(d));
    // f has priority 0 against two sounds of priority 1. If the fading d still counted, the group
    // would be full and f refused.
    auto f = sound.Play("coin", with(0));
    EXPECT_NE(f, 0u);
    EXPECT_TRUE(sound.IsPlaying(e));
    EXPECT_EQ(device->voices.size(), 3u);

    // Groups are apart: another group's limit is its own.
    sound.AddGroup("music", 1);
    SoundOptions music;
    music.group = "music";
    EXPECT_NE(sound.Play("ui/tap", music), 0u);
    // Asset names carry no extension: ui/tap finds a .wav where click finds an .ogg.
    EXPECT_EQ(Last().file, "tap.wav");
    // These are e and f. ActiveVoices leaves out the fading d, as the limit does.
    EXPECT_EQ(sound.ActiveVoices("sfx"), 2);
}

TEST_F(SoundTest, FadesGroupVolumeAndMuteSetTheGain) {
    SoundService sound(device, folder);
    SoundOptions o;
    o.group = "music";
    o.volume = 0.8f;
    o.fadeIn = 1;
    o.loop = true;
    o.pitch = 1.5f;
    auto serial = sound.Play("click", o);
    // Valid until the fade-out ends and the voice is erased; after the last Update only the device
    // itself is asked.
    FakeDevice::Voice& voice = Last();
    EXPECT_FLOAT_EQ(voice.settings.gain, 0);
    EXPECT_TRUE(voice.settings.loop);
    EXPECT_FLOAT_EQ(voice.settings.pitch, 1.5f);
    // Half of the one second fade: 0.5 x 0.8 = 0.4.
    sound.Update(0.5f);
    EXPECT_FLOAT_EQ(voice.settings.gain, 0.4f);
    sound.Update(0.75f);
    EXPECT_FLOAT_EQ(voice.settings.gain, 0.8f);  // the fade stops at full volume
    // Group changes reach a playing voice at once, without an Update: 0.8 x 0.5 = 0.4. Muting does
    // not overwrite the group volume, so unmuting brings back 0.4.
    sound.SetGroupVolume("music", 0.5f);
    EXPECT_FLOAT_EQ(voice.settings.gain, 0.4f);
    sound.SetGroupMuted("music", true);
    EXPECT_FLOAT_EQ(voice.settings.gain, 0);
    sound.SetGroupMuted("music", false);
    EXPECT_FLOAT_EQ(voice.settings.gain, 0.4f);

    // Paused, the fade-out waits.
    sound.Stop(serial, 2);
    sound.Pause(serial);
    EXPECT_TRUE(voice.paused);
    // Longer than the whole two second fade: if paused time counted, the voice would be gone by
    // now.
    sound.Update(5);
    EXPECT_FLOAT_EQ(voice.settings.gain, 0.4f);
    sound.Resume(serial);
    EXPECT_FALSE(voice.paused);
    // One of two seconds: half of 0.4 is left. The next second completes the fade and removes the
    // voice.
    sound.Update(1);
    EXPECT_FLOAT_EQ(voice.settings.gain, 0.2f);
    EXPECT_TRUE(sound.IsPlaying(serial));
    sound.Update(1);
    EXPECT_FALSE(sound.IsPlaying(serial));
    EXPECT_TRUE(device->voices.empty());
}

TEST_F(SoundTest, PositionPansAndFadesWithDistance) {
    SoundService sound(device, folder);
    sound.SetListener({100, 0});
    sound.SetAttenuation(100, 500);
    SoundOptions o;
    o.position = Vec2{400, 0};
    auto serial = sound.Play("click", o);
    FakeDevice::Voice& voice = Last();
    // The fade is linear between the two attenuation distances: (500 - 300) / (500 - 100) = 0.5.
    EXPECT_FLOAT_EQ(voice.settings.gain, 0.5f);  // 300 away: half way from near to far
    // Pan is the horizontal offset over the far distance: 300 / 500 = 0.6.
    EXPECT_FLOAT_EQ(voice.settings.pan, 0.6f);
    // Now 600 to the other side, beyond the far distance. The pan of -600 / 500 is held at -1.
    sound.SetPosition(serial, {-500, 0});
    EXPECT_FLOAT_EQ(voice.settings.gain, 0);
    EXPECT_FLOAT_EQ(voice.settings.pan, -1);
    // The sound is about 58 away, inside the near distance of 100, so it is at full gain. Moving
    // the listener updates the voice without an Update.
    sound.SetListener({-450, 30});
    EXPECT_FLOAT_EQ(voice.settings.gain, 1);
}

TEST_F(SoundTest, EndedMissingAndStoppedSoundsLeaveNoVoice) {
    SoundService sound(device, folder);
    // A missing asset is no error to catch: Play answers with serial 0 and starts nothing.
    EXPECT_EQ(sound.Play("nothing-here"), 0u);
    EXPECT_TRUE(device->voices.empty());

    auto a = sound.Play("click"), b = sound.Play("coin"), c = sound.Play("ui/tap");
    // The map is ordered by id and a was started first, so begin() is its voice.
    device->voices.at(device->voices.begin()->first).active = false;  // a played out
    sound.Update(0.016f);
    EXPECT_FALSE(sound.IsPlaying(a));
    EXPECT_TRUE(sound.IsPlaying(b));
    // Sounds played without options belong to sfx, so this ends both b and c.
    sound.StopGroup("sfx");
    EXPECT_FALSE(sound.IsPlaying(b));
    EXPECT_FALSE(sound.IsPlaying(c));
    EXPECT_TRUE(device->voices.empty());
    EXPECT_EQ(device->buffers.size(), 3u);  // each asset is loaded once
    sound.Play("click");
    EXPECT_EQ(device->buffers.size(), 3u);
}

TEST_F(SoundTest, SuspendHoldsEverythingAndResumeKeepsOwnPauses) {
    SoundService sound(device, folder);
    auto held = sound.Play("click"), running = sound.Play("coin");
    // The first and last ids are held and running, as only two voices exist.
    auto& heldVoice = device->voices.begin()->second;
    auto& runningVoice = device->voices.rbegin()->second;
    sound.Pause(held);
    sound.SetSuspended(true);
    EXPECT_TRUE(heldVoice.paused);
    EXPECT_TRUE(runningVoice.paused);
    EXPECT_EQ(sound.Play("coin"), 0u);  // nothing starts in the background
    runningVoice.active = false;        // while suspended, Update neither fades nor drops voices
    sound.Update(1);
    EXPECT_TRUE(sound.IsPlaying(running));
    runningVoice.active = true;
    sound.SetSuspended(false);
    // A sound's own pause is kept apart from the suspension: lifting the suspension frees running,
    // while held waits for its own Resume.
    EXPECT_TRUE(heldVoice.paused);
    EXPECT_FALSE(runningVoice.paused);
    sound.Resume(held);
    EXPECT_FALSE(heldVoice.paused);
}

TEST_F(SoundTest, OwnMaximumDistanceSilencesAndBlendMixesFlatAndPositioned) {
    SoundService sound(device, folder);
    sound.SetAttenuation(10, 1500);
    SoundOptions o;
    o.maxDistance = 30;
    o.position = Vec2{20, 0};
    auto serial = sound.Play("click", o);
    FakeDevice::Voice& voice = Last();
    // (30 - 20) / (30 - 10) = 0.5. The sound's own maximum also replaces the far distance in the
    // pan.
    EXPECT_FLOAT_EQ(voice.settings.gain, 0.5f);  // half way from 10 to its own 30, not to 1500
    EXPECT_FLOAT_EQ(voice.settings.pan, 20.0f / 30);
    // Exactly at the maximum is already silent. The second point shows that vertical distance
    // counts as well.
    for (Vec2 at : {Vec2{30, 0}, Vec2{0, -31}, Vec2{200, 200}}) {
        sound.SetPosition(serial, at);
        EXPECT_FLOAT_EQ(voice.settings.gain, 0) << at.x << "," << at.y;
    }
    sound.SetPosition(serial, {5, 0});
    EXPECT_FLOAT_EQ(voice.settings.gain, 1);

    // A maximum distance inside the near distance: full up to it, silent beyond.
    o.maxDistance = 5;
    // With the maximum of 5 below the near distance of 10 there is no stretch to fade over, so the
    // gain steps from 1 at 4 to 0 at 6.
    o.position = Vec2{4, 0};
    auto close = sound.Play("coin", o);
    EXPECT_FLOAT_EQ(Last().settings.gain, 1);
    sound.SetPosition(close, {6, 0});
    EXPECT_FLOAT_EQ(Last().settings.gain, 0);

    // Half spatial: half of the distance fade and half way from the flat pan to the positioned one.
    o.maxDistance = 30;
    o.position = Vec2{-50, 0};
    o.spatialBlend = 0.5f;
    o.pan = 1;
    // At 50 away the positioned gain is 0 and the flat one 1, giving 0.5. The positioned pan is
    // held at -1 and the flat one is 1, giving 0.
    sound.Play("coin", o);
    EXPECT_FLOAT_EQ(Last().settings.gain, 0.5f);
    EXPECT_FLOAT_EQ(Last().settings.pan, 0);
}

TEST_F(SoundTest, StartsAtItsStartTime) {
    SoundService sound(device, folder);
    SoundOptions o;
    o.startTime = 1.25f;
    sound.Play("click", o);
    EXPECT_FLOAT_EQ(Last().seekedTo, 1.25f);
    sound.Play("coin");
    EXPECT_FLOAT_EQ(Last().seekedTo, 0);
}

TEST_F(SoundTest, GroupThatAvoidsSamePriorityGivesWayOnlyToHigher) {
    SoundService sound(device, folder);
    sound.AddGroup("pond", 1, true);
    // Both groups hold one voice, so the second Play in each meets a full group, and only the flag
    // differs.
    sound.AddGroup("sfx", 1, false);
    auto with = [](const char* group, int priority) {
        SoundOptions o;
        o.group = group;
        o.priority = priority;
        return o;
    };
    auto pond = sound.Play("click", with("pond", 5));
    ASSERT_NE(pond, 0u);
    EXPECT_EQ(sound.Play("coin", with("pond", 5)), 0u);
    EXPECT_TRUE(sound.IsPlaying(pond));
    auto higher = sound.Play("coin", with("pond", 6));
    EXPECT_NE(higher, 0u);
    EXPECT_FALSE(sound.IsPlaying(pond));

    auto first = sound.Play("click", with("sfx", 5));
    EXPECT_NE(sound.Play("coin", with("sfx", 5)), 0u);  // without the flag the equal one replaces
    EXPECT_FALSE(sound.IsPlaying(first));
}

TEST_F(SoundTest, DopplerBendsPitchByRelativeSpeedAlongTheLine) {
    SoundService sound(device, folder);
    sound.SetAttenuation(10, 1000);
    const float c = SoundService::kSpeedOfSound;
    SoundOptions o;
    o.position = Vec2{100, 0};
    o.pitch = 1.5f;
    o.dopplerLevel = 1;
    auto moving = sound.Play("click", o);
    FakeDevice::Voice& voice = Last();
    o.dopplerLevel = 0;
    // The same sound with a Doppler level of 0 is the control: its pitch has to stay at 1.5 while
    // the listener moves.
    sound.Play("coin", o);
    FakeDevice::Voice& plain = Last();

    sound.SetListener({10, 0});  // 10 units toward the sound in a tenth of a second
    sound.Update(0.1f);
    EXPECT_FLOAT_EQ(voice.settings.pitch, 1.5f * (c + 100) / c);
    EXPECT_FLOAT_EQ(plain.settings.pitch, 1.5f);
    // Speed comes from the movement since the last Update, so with none the pitch returns to the
    // sound's own value; shifts do not add up.
    sound.Update(0.1f);  // standing still again
    EXPECT_FLOAT_EQ(voice.settings.pitch, 1.5f);

    // A moving sound divides where a moving listener multiplies: 10 units away in 0.1 s gives c /
    // (c + 100).
    sound.SetPosition(moving, {110, 0});  // the sound moves away as fast
    sound.Update(0.1f);
    EXPECT_FLOAT_EQ(voice.settings.pitch, 1.5f * c / (c + 100));
    sound.SetListener({10, 200});  // a cut of the view, faster than sound: no shift
    sound.Update(0.1f);
    EXPECT_FLOAT_EQ(voice.settings.pitch, 1.5f);
}

TEST_F(SoundTest, FollowingSoundGoesWhereItsThingGoesAndStaysWhenItIsGone) {
    SoundService sound(device, folder);
    sound.SetAttenuation(10, 1000);
    SoundOptions o;
    o.position = Vec2{0, 0};
    o.maxDistance = 30;
    auto serial = sound.Play("click", o);
    FakeDevice::Voice& voice = Last();
    std::optional<Vec2> thing = Vec2{20, 0};
    // The callback reads thing through a reference, so the test steers the sound by assigning to
    // it; thing has to live until the last Update.
    sound.Follow(serial, [&thing] { return thing; });
    sound.Update(0.1f);
    EXPECT_FLOAT_EQ(voice.settings.gain, 0.5f);
    thing = Vec2{35, 0};
    sound.Update(0.1f);
    EXPECT_FLOAT_EQ(voice.settings.gain, 0);
    thing.reset();  // gone: the sound stays where it was last
    // The sound stayed at 35, so it is now 10 away, exactly the near distance, and at full gain.
    sound.SetListener({25, 0});
    sound.Update(0.1f);
    EXPECT_FLOAT_EQ(voice.settings.gain, 1);

    auto flat = sound.Play("coin");  // without a position there is nothing to follow
    sound.Follow(flat, [] { return std::optional<Vec2>(Vec2{500, 0}); });
    sound.Update(0.1f);
    // If it were followed, 475 units of distance would give (1000 - 475) / 990, about 0.53,
    // instead of 1.
    EXPECT_FLOAT_EQ(Last().settings.gain, 1);
}
