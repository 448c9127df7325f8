/*
 * Exercises file writing, moving aside and folder locks on a real disk folder, then the choice of
 * the user data folder from the environment. WriteAtomic fills a ".tmp" file beside the target
 * before replacing it, which is why the tests look for that name. Errors must arrive as FileError
 * naming the path.
 */
#include "engine/core/Files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include "TestPaths.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A fresh folder under the build tree, removed afterwards.
struct FilesTest : ::testing::Test {
    // GoogleTest builds a new fixture for each test, so this uses the running test's name; the
    // process id keeps parallel runs apart.
    fs::path folder = varnok::test::BinaryDir() / "test-files" /
                      (std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                       std::to_string(::getpid()));
    void SetUp() override {
        // Clears what a run that ended before TearDown may have left under the same name.
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
};

}  // namespace

TEST_F(FilesTest, AtomicWriteReplacesAndKeepsTheBackup) {
    auto path = folder / "save.json";
    Files::WriteAtomic(path, "first", true);
    // The first write had no older file to back up.
    EXPECT_FALSE(fs::exists(Files::BackupPath(path)));
    Files::WriteAtomic(path, "second", true);
    Files::WriteAtomic(path, "third", true);
    EXPECT_EQ(Files::ReadText(path), "third");
    // The backup holds just the version before the last write: "first" is gone after the third
    // one.
    EXPECT_EQ(Files::ReadText(Files::BackupPath(path)), "second");
    EXPECT_FALSE(fs::exists(folder / "save.json.tmp"));
}

TEST_F(FilesTest, FailedWriteLeavesTheOldFile) {
    // A folder in the temporary file's place makes the write fail even for root.
    auto path = folder / "save.json";
    Files::WriteAtomic(path, "old", true);
    fs::create_directory(folder / "save.json.tmp");
    EXPECT_THROW(Files::WriteAtomic(path, "new", true), FileError);
    EXPECT_EQ(Files::ReadText(path), "old");
    // The failure comes before any backup is made, so a failed write leaves no trace of the
    // attempt there either.
    EXPECT_FALSE(fs::exists(Files::BackupPath(path)));
}

TEST_F(FilesTest, WriteIntoAMissingFolderFailsNamingThePath) {
    auto path = folder / "missing" / "save.json";
    try {
        Files::WriteAtomic(path, "x");
        FAIL() << "no error";
    } catch (const FileError& e) {
        // The folder is not created on demand, and the error names the temporary file because that
        // is the one being opened.
        EXPECT_NE(std::string(e.what()).find("missing/save.json.tmp"), std::string::npos) << e.what();
    }
}

TEST_F(FilesTest, ReadingAMissingFileNamesThePath) {
    try {
        Files::ReadBytes(folder / "nothing.txt");
        FAIL() << "no error";
    } catch (const FileError& e) {
        EXPECT_NE(std::string(e.what()).find("nothing.txt"), std::string::npos);
    }
}

TEST_F(FilesTest, MoveAsideNeverOverwrites) {
    auto path = folder / "save.json";
    Files::WriteAtomic(path, "one");
    auto first = Files::MoveAside(path, "unreadable");
    Files::WriteAtomic(path, "two");
    // The first write's name is taken, so the number goes up to 2 and both old contents survive.
    auto second = Files::MoveAside(path, "unreadable");
    EXPECT_EQ(first.filename(), "save.json.unreadable-1");
    EXPECT_EQ(second.filename(), "save.json.unreadable-2");
    EXPECT_EQ(Files::ReadText(first), "one");
    EXPECT_EQ(Files::ReadText(second), "two");
    EXPECT_FALSE(fs::exists(path));
}

TEST_F(FilesTest, SecondLockOnAFolderIsRefusedUntilTheFirstEnds) {
    auto first = FolderLock::TryAcquire(folder);
    ASSERT_TRUE(first);
    // Refused even within the same process, so the lock does not depend on a second program.
    EXPECT_FALSE(FolderLock::TryAcquire(folder));
    first.reset();
    EXPECT_TRUE(FolderLock::TryAcquire(folder));
}

TEST(Files, UserDataFolderFollowsTheEnvironment) {
    const char* savedXdg = std::getenv("XDG_DATA_HOME");
    // Copied because setenv may invalidate the pointer from getenv; afterwards savedXdg serves
    // just to tell unset from set.
    std::string xdg = savedXdg ? savedXdg : "";
    ::setenv("XDG_DATA_HOME", "/tmp/xdg", 1);
    EXPECT_EQ(Files::UserDataFolder(), fs::path("/tmp/xdg/varnok"));
    ::setenv("XDG_DATA_HOME", "", 1);
    // An empty variable counts as unset and leads to the folder under HOME.
    EXPECT_EQ(Files::UserDataFolder(), fs::path(std::getenv("HOME")) / ".local/share/varnok");
    // Puts the environment back for later tests in this process, removing the variable if it was
    // not there before.
    if (savedXdg)
        ::setenv("XDG_DATA_HOME", xdg.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
}
