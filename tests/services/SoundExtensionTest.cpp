// Sounds and music played by sound-table id, group volumes kept in the settings, weighted sound choice.
#include "services/SoundExtension.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>

#include "TestPaths.h"
#include "app/DataModules.h"
#include "config/FrameworkData.h"
#include "engine/services/RecordingAudioDevice.h"
#include "engine/services/Settings.h"
#include "engine/world/Node.h"
#include "framework/DataServices.h"

using namespace Varnok;
namespace fs = std::filesystem;

namespace {

// Runs a real sound service over a device that only records, with the baked game tables and a
// settings file in a scratch folder. The data services are given plain pointers to the sound
// service and the settings, so they must be registered again whenever the settings object is
// replaced.
class SoundExtensionTest : public ::testing::Test {
protected:
    // The order matters: the data modules have to be started and loaded before the loops can ask
    // for sound rows and groups, and the folder must be cleared before files are put into it.
    void SetUp() override {
        test::AddGameConfig(services.config);
        ASSERT_TRUE(services.data->Start(DataModuleOrder()));
        ASSERT_TRUE(services.PreloadAndLoad());
        folder = Scratch();
        fs::remove_all(folder);
        // Every sound row gets a file, so the service can play any of them.
        for (const auto* row : GameEntry::Data()->Get<DataSound>().GetAllSoundData()) {
            // An asset path may contain folders of its own, so the parent folder is created for
            // each file. The content is a single letter and no real audio, which is enough for the
            // recording device.
            fs::path file = folder / "audio" / (row->AssetPath() + ".ogg");
            fs::create_directories(file.parent_path());
            std::ofstream(file) << "x";
        }
        // Groups take their names and voice counts from the table. Without them, volume and mute
        // calls would be treated as naming an invalid group.
        for (const auto* group : GameEntry::Data()->Get<DataSound>().GetAllSoundGroupData())
            sound.AddGroup(group->Row().Name, group->Row().SoundAgentCount);
        OpenSettings();
    }
    // The remembered music belongs to SoundExtension itself and not to the fixture, so it has to
    // be cleared between tests.
    void TearDown() override { SoundExtension::Reset(); }

    // Tests run side by side in processes of their own, so each keeps its files apart.
    static fs::path Scratch() {
        return varnok::test::BinaryDir() / "test-scratch" / ("sound-extension-" + std::to_string(getpid()));
    }

    // Registers a settings store read afresh from its file, as at a new start.
    void OpenSettings() {
        // The new store is built while the old one still exists, so it sees only what the old one
        // had already written, not anything saved on destruction. The old store dies with the
        // assignment, and the next line replaces the pointer to it.
        settings = std::make_unique<engine::Settings>(folder / "settings.json");
        services.RegisterBuiltins(&sound, settings.get());
    }
    // An empty serial counts as not playing, so one check covers both a refused and a stopped
    // sound.
    bool Playing(std::optional<std::uint64_t> serial) const { return serial && sound.IsPlaying(*serial); }

    test::DataServices services{test::BakedData()};
    fs::path folder;
    std::shared_ptr<test::RecordingAudioDevice> device = std::make_shared<test::RecordingAudioDevice>();
    // Calls Scratch() because folder is still empty while the members are initialised. Both give
    // the same path, since the process id does not change.
    engine::SoundService sound{device, Scratch() / "audio"};
    std::unique_ptr<engine::Settings> settings;
};

}  // namespace

TEST_F(SoundExtensionTest, PlaysTheRowWithItsGroupAndPlayParameters) {
    auto serial = SoundExtension::PlaySound(sound, EnumSound::ui_popup);
    ASSERT_TRUE(Playing(serial));
    const auto* row = GameEntry::Data()->Get<DataSound>().GetSoundDataBySoundId(124);
    ASSERT_TRUE(row);
    EXPECT_EQ(sound.ActiveVoices(row->GetSoundGroupData().Row().Name), 1);
    auto options = SoundExtension::OptionsOf(*row, std::nullopt);
    EXPECT_EQ(options.priority, row->SoundPlayParam().Row().Priority);
    EXPECT_FLOAT_EQ(options.volume, row->SoundPlayParam().Row().Volume);

    // The music row loops and fades in; a spatial row takes its position, a flat one ignores it.
    const auto& music = *GameEntry::Data()->Get<DataSound>().GetSoundDataBySoundId(101);
    auto musicOptions = SoundExtension::OptionsOf(music, engine::Vec3{5, 6, 0});
    EXPECT_TRUE(musicOptions.loop);
    EXPECT_FLOAT_EQ(musicOptions.fadeIn, 1.5f);
    EXPECT_EQ(musicOptions.group, "Music");
    EXPECT_FALSE(musicOptions.position);
    const auto& pond = *GameEntry::Data()->Get<DataSound>().GetSoundDataBySoundId(103);
    auto pondOptions = SoundExtension::OptionsOf(pond, engine::Vec3{5, 6, 0});
    ASSERT_TRUE(pondOptions.position);
    EXPECT_FLOAT_EQ(pondOptions.position->x, 5);

    // None and an id without a row both give an empty result, with or without a position.
    EXPECT_FALSE(SoundExtension::PlaySound(sound, EnumSound::None));
    EXPECT_FALSE(SoundExtension::PlaySound(sound, EnumSound::None, engine::Vec3{}));
    EXPECT_FALSE(SoundExtension::PlaySound(sound, 9999));  // no such row
    // Only the first call opened a voice: the refused ones did not, and OptionsOf merely works out
    // values.
    EXPECT_EQ(device->voices.size(), 1u);
}

// Looks from rows to names and from names to rows. Two names sharing one id would pass both loops,
// for example three names over two rows, and only the comparison of sizes at the end would catch
// it.
TEST_F(SoundExtensionTest, EveryRowHasItsEnumNameAndEveryNameItsRow) {
    const DataSound& sounds = GameEntry::Data()->Get<DataSound>();
    for (const SoundData* row : sounds.GetAllSoundData()) {
        auto named = std::find_if(std::begin(kEnumSoundNames), std::end(kEnumSoundNames),
                                  [&](const EnumSoundName& n) { return int(n.sound) == row->Row().Id; });
        ASSERT_NE(named, std::end(kEnumSoundNames)) << "sound row " << row->Row().Id << " has no EnumSound name";
        EXPECT_EQ(named->name, row->Row().Name) << row->Row().Id;
    }
    for (const EnumSoundName& named : kEnumSoundNames)
        EXPECT_NE(sounds.GetSoundDataBySoundId(int(named.sound)), nullptr) << named.name << " has no sound row";
    EXPECT_EQ(std::size(kEnumSoundNames), sounds.GetAllSoundData().size());
}

TEST_F(SoundExtensionTest, ABoundSoundFollowsItsEntityUntilTheEntityIsGone) {
    auto entity = std::make_unique<engine::Node>("pond");
    entity->SetPosition(engine::Vec3{10, 0, 0});
    auto serial = SoundExtension::PlaySound(sound, EnumSound::effect_fish1, entity.get());  // spatial, 30 at most
    ASSERT_TRUE(Playing(serial));
    // The highest voice key, which is the one just started, as this test plays a single sound.
    const std::uint32_t voice = device->settings.rbegin()->first;
    // Pan is the sideways offset divided by the row's maximum distance, here 10 / 30, about 0.33.
    EXPECT_FLOAT_EQ(device->settings[voice].pan, 10.0f / 30);
    sound.Update(1);  // faded in
    EXPECT_FLOAT_EQ(device->settings[voice].gain, 0.5f);
    // Moving the node changes nothing by itself; the sound picks up the new position at the next
    // Update.
    entity->SetPosition(engine::Vec3{-40, 0, 0});
    sound.Update(0.1f);
    EXPECT_FLOAT_EQ(device->settings[voice].gain, 0) << "beyond the row's maximum distance";
    entity->SetPosition(engine::Vec3{-5, 0, 0});
    sound.Update(0.1f);
    EXPECT_FLOAT_EQ(device->settings[voice].pan, -5.0f / 30);
    // The sound has to notice that its node is gone and not read it again. It plays on from the
    // last known place, x = -5, so the pan stays at -5 / 30.
    entity.reset();
    sound.Update(0.1f);
    EXPECT_TRUE(Playing(serial));
    EXPECT_FLOAT_EQ(device->settings[voice].pan, -5.0f / 30);
}

// Needs no fixture, because OptionsOf works from the row alone. Nearly every parameter has a value
// of its own, so two swapped fields would show up.
TEST(SoundExtensionOptions, EveryPlayParameterReachesTheSound) {
    DRSound sound;
    sound.Id = 7;
    DRSoundGroup group;
    group.Name = "SFX";
    DRSoundPlayParam param;
    param.Time = 0.5f, param.Loop = true, param.Priority = 3, param.Volume = 0.7f, param.FadeInSeconds = 0.2f;
    param.Pitch = 1.2f, param.PanStereo = -0.4f, param.SpatialBlend = 0.6f, param.MaxDistance = 30;
    param.DopplerLevel = 0.8f;
    SoundGroupData groupData(group);
    SoundPlayParamData paramData(param);
    SoundData row(sound, "sfx/x", groupData, paramData);
    auto options = SoundExtension::OptionsOf(row, engine::Vec3{5, 6, 7});
    EXPECT_EQ(options.group, "SFX");
    EXPECT_FLOAT_EQ(options.startTime, 0.5f);
    EXPECT_TRUE(options.loop);
    EXPECT_EQ(options.priority, 3);
    EXPECT_FLOAT_EQ(options.volume, 0.7f);
    EXPECT_FLOAT_EQ(options.fadeIn, 0.2f);
    EXPECT_FLOAT_EQ(options.pitch, 1.2f);
    EXPECT_FLOAT_EQ(options.pan, -0.4f);
    ASSERT_TRUE(options.position);
    EXPECT_FLOAT_EQ(options.position->y, 6);
    EXPECT_FLOAT_EQ(options.spatialBlend, 0.6f);
    EXPECT_FLOAT_EQ(options.maxDistance, 30);
    EXPECT_FLOAT_EQ(options.dopplerLevel, 0.8f);
    // The row sees this change although it was built earlier, so it reads the original struct,
    // which must outlive it. Mute wins over the volume of 0.7 set above.
    param.Mute = true;
    EXPECT_FLOAT_EQ(SoundExtension::OptionsOf(row, std::nullopt).volume, 0) << "a muted row plays silent";
}

TEST_F(SoundExtensionTest, FormsPlayTheirSoundsOnlyOnceTheGameGaveThemSome) {
    const std::string group =
        GameEntry::Data()->Get<DataSound>().GetSoundDataBySoundId(124)->GetSoundGroupData().Row().Name;
    // The form services are shared by all forms, so the previous ones are kept and put back at the
    // end. The checks in between do not return early, so a failed one still reaches that line.
    const FormServices before = GuiForm::Services();
    // With no services set, the call must be silently ignored rather than fail.
    GuiForm::SetServices({});
    GuiForm::PlayUISound(124);
    EXPECT_EQ(sound.ActiveVoices(group), 0);
    GuiForm::SetServices({nullptr, nullptr, {}, &FormSounds::Instance()});
    GuiForm::PlayUISound(124);
    GuiForm::PlayUISound(9999);  // no such row
    // One voice stands for the valid id; the unknown one added nothing.
    EXPECT_EQ(sound.ActiveVoices(group), 1);
    GuiForm::SetServices(before);
}

TEST_F(SoundExtensionTest, AtMostOneMusicPlaysThroughIt) {
    auto first = SoundExtension::PlayMusic(sound, EnumSound::BGM);
    ASSERT_TRUE(Playing(first));
    EXPECT_FALSE(SoundExtension::PlayMusic(sound, EnumSound::None));
    EXPECT_TRUE(Playing(first));  // 0 leaves the music playing
    EXPECT_EQ(SoundExtension::MusicSerialId(), first);

    auto second = SoundExtension::PlayMusic(sound, 101);
    ASSERT_TRUE(Playing(second));
    // No Update runs between the two calls, so the first piece must have been stopped inside
    // PlayMusic.
    EXPECT_FALSE(sound.IsPlaying(*first));  // stopped at once, not faded
    EXPECT_EQ(sound.ActiveVoices("Music"), 1);

    SoundExtension::StopMusic(sound);
    EXPECT_FALSE(sound.IsPlaying(*second));
    EXPECT_FALSE(SoundExtension::MusicSerialId());
    // A sound started with PlaySound is not remembered as music, so StopMusic leaves it alone.
    auto other = SoundExtension::PlaySound(sound, EnumSound::ui_button);
    SoundExtension::StopMusic(sound);  // nothing remembered: nothing stopped
    EXPECT_TRUE(Playing(other));
}

TEST_F(SoundExtensionTest, GroupVolumeAndMuteAreSavedAtOnceAndRestored) {
    // Zero is a real setting here and must not be mistaken for a missing one. That is why the
    // checks below ask Has and pass 1 as the default: a lost value would read as 1.
    SoundExtension::SetVolume(sound, "SFX", 0);
    SoundExtension::Mute(sound, "Music", true);
    EXPECT_FLOAT_EQ(SoundExtension::GetVolume(sound, "SFX"), 0);
    EXPECT_TRUE(SoundExtension::IsMuted(sound, "Music"));
    EXPECT_FALSE(SoundExtension::IsMuted(sound, "SFX"));

    // A new start reads the file as it stands after the writes.
    OpenSettings();
    ASSERT_TRUE(settings->Has("Setting.SFXVolume"));
    EXPECT_FLOAT_EQ(settings->GetFloat("Setting.SFXVolume", 1), 0);
    EXPECT_TRUE(settings->GetBool("Setting.MusicMuted"));
    // Stands for the next start of the game: a new service knows no volumes, so the group is added
    // first and then given the stored value.
    engine::SoundService restarted{device, folder / "audio"};
    restarted.AddGroup("SFX", 6);
    restarted.SetGroupVolume("SFX", settings->GetFloat(SoundExtension::VolumeKey("SFX"), 1));
    EXPECT_FLOAT_EQ(SoundExtension::GetVolume(restarted, "SFX"), 0);
}

// An empty and an unknown name behave alike: volume reads as 0 and mute as true, even right after
// a call to unmute. No setting is stored and no group is created by asking.
TEST_F(SoundExtensionTest, InvalidGroupsChangeAndStoreNothing) {
    for (const std::string group : {"", "NoSuchGroup"}) {
        SCOPED_TRACE(group);
        SoundExtension::SetVolume(sound, group, 0.5f);
        SoundExtension::Mute(sound, group, false);
        EXPECT_FLOAT_EQ(SoundExtension::GetVolume(sound, group), 0);
        EXPECT_TRUE(SoundExtension::IsMuted(sound, group));
        EXPECT_FALSE(settings->Has(SoundExtension::VolumeKey(group)));
        EXPECT_FALSE(settings->Has(SoundExtension::MutedKey(group)));
        EXPECT_FALSE(sound.HasGroup(group));
    }
}

// Weights 1 and 3 split the range from 0 to 4: the first item owns values below 1, the second
// those from 1 up to but not including 4. So 0.99 gives the first and 1 the second. At 4 no
// running sum is greater, and the choice falls back to the first item. With no items there is no
// result at all.
TEST(RandomSoundTest, WeightedChoiceByRunningSum) {
    RandomSound random;
    EXPECT_FALSE(random.Pick(0));
    EXPECT_FALSE(random.GetRandomSound());
    random.weightedItems = {{EnumSound::effect_meow, 1}, {EnumSound::ui_popup, 3}};
    EXPECT_EQ(random.TotalWeight(), 4);
    struct Case {
        float r;
        EnumSound expected;
    };
    for (auto [r, expected] :
         {Case{0, EnumSound::effect_meow}, Case{0.99f, EnumSound::effect_meow}, Case{1, EnumSound::ui_popup},
          Case{3.99f, EnumSound::ui_popup}, Case{4, EnumSound::effect_meow}}) {
        SCOPED_TRACE(r);
        EXPECT_EQ(random.Pick(r), expected);
    }
}
