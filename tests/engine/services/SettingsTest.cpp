/*
 * Checks that the settings store writes each change to its JSON file, reads it back by type and
 * copes with a file it cannot parse. The store is judged from outside, by opening another one on
 * the same path. The folder carries the process id, so runs side by side do not share a file.
 */
#include "engine/services/Settings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "TestPaths.h"
#include "engine/core/Files.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

struct SettingsTest : ::testing::Test {
    fs::path folder = varnok::test::BinaryDir() / "test-settings" / std::to_string(::getpid());
    // Initialised from folder, so folder has to be declared first.
    fs::path path = folder / "settings.json";
    // Only removes: the first test opens its store with no folder there yet.
    void SetUp() override { fs::remove_all(folder); }
    void TearDown() override { fs::remove_all(folder); }
};

}  // namespace

TEST_F(SettingsTest, EveryWriteIsOnDiskAtOnce) {
    {
        Settings settings(path);
        EXPECT_EQ(settings.GetInt("Setting.Language"), 0);
        EXPECT_EQ(settings.GetFloat("Setting.SFXVolume", 1.0f), 1.0f);
        settings.SetInt("Setting.Language", 40);
        // Zero, because the read falls back to 1: a lost write would show.
        settings.SetFloat("Setting.SFXVolume", 0.0f);
        settings.SetBool("Agreement", true);
        settings.SetString("first_session", "no");
        settings.SetBool("Setting.MusicMuted", true);
        settings.Remove("Setting.MusicMuted");
        // Read back by a second store while the first is still open: nothing waits for a close.
        Settings other(path);
        EXPECT_EQ(other.GetInt("Setting.Language"), 40);
        EXPECT_EQ(other.GetFloat("Setting.SFXVolume", 1.0f), 0.0f);
        EXPECT_TRUE(other.GetBool("Agreement"));
        EXPECT_EQ(other.GetString("first_session"), "no");
        EXPECT_FALSE(other.Has("Setting.MusicMuted"));
    }
    Settings reopened(path);
    EXPECT_TRUE(reopened.Has("Agreement"));
    EXPECT_EQ(reopened.GetInt("Agreement", 7), 7);  // a bool is not an int
    EXPECT_EQ(reopened.GetFloat("Setting.Language"), 40.0f);
}

TEST_F(SettingsTest, AnUnreadableFileIsKeptAsideAndTheSettingsStartEmpty) {
    fs::create_directories(folder);
    // The text breaks off inside the word true, so it cannot parse as JSON.
    Files::WriteAtomic(path, "{\"Agreement\": tr");
    Settings settings(path);
    EXPECT_FALSE(settings.Has("Agreement"));
    EXPECT_EQ(Files::ReadText(folder / "settings.json.unreadable-1"), "{\"Agreement\": tr");
    settings.SetBool("Agreement", true);
    EXPECT_TRUE(Settings(path).GetBool("Agreement"));
}
