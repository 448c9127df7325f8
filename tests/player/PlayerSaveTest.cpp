/*
 * Takes whole player records through the save store and back, with files in a real folder. Each
 * test starts with two saves made one after the other, so the main file holds the newer record and
 * the backup the older one. The tests then damage the file, block a write or empty the folder, and
 * reopen the store to see which record comes back and with what status.
 */
#include "player/PlayerSave.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "TestPaths.h"
#include "engine/core/Files.h"
#include "engine/services/SaveStore.h"
#include "player/RecordFiller.h"
#include "player/UserData.h"

using namespace Varnok;
namespace Files = engine::Files;
using engine::SaveStore;
namespace fs = std::filesystem;

namespace {

/// A save folder of its own, with two full records saved one after the other.
struct PlayerSaveTest : ::testing::Test {
    // The process id in the path keeps test runs going on at the same time out of each other's
    // files.
    fs::path folder = varnok::test::BinaryDir() / "test-player-saves" / std::to_string(::getpid());
    fs::path save = folder / SaveStore::kFileName;
    UserData older, newer;

    void SetUp() override {
        fs::remove_all(folder);
        fs::create_directories(folder);
        Varnok::testing::DistinctFiller().Fill(older);
        Varnok::testing::DistinctFiller().Fill(newer);
        // Each filler counts from the same start, so both records are equal until here. One change
        // is at the top level and one deep inside a stage.
        newer.diamond += 1;
        newer.dicStageData.begin()->second.usedIDs.insert(99999);
        Write(older);
        Write(newer);
    }
    void TearDown() override { fs::remove_all(folder); }

    // Every call opens a store of its own, like a separate session of the game.
    void Write(const UserData& record) {
        SaveStore store(folder, PlayerSave::kFormatVersion);
        ASSERT_EQ(store.Open().exitCode, 0);
        PlayerSave::Put(store, record);
        store.Save();
    }
    // Opens the folder as a starting game does and reads the record into a fresh one.
    UserData Read(SaveStore::Status expected) {
        SaveStore store(folder, PlayerSave::kFormatVersion);
        auto result = store.Open();
        EXPECT_EQ(result.status, expected) << result.message;
        UserData record;
        EXPECT_TRUE(PlayerSave::Take(store, record));
        return record;
    }
};

}  // namespace

TEST_F(PlayerSaveTest, TheWholeRecordComesBackFromTheFile) {
    EXPECT_TRUE(Read(SaveStore::Status::Loaded) == newer);
    EXPECT_FALSE(Read(SaveStore::Status::Loaded) == older);
}

TEST_F(PlayerSaveTest, ASaveCutShortOrNotJsonIsKeptAsideAndTheBackupLoads) {
    const std::string full = Files::ReadText(save);
    const std::string damaged[] = {full.substr(0, full.size() / 2), full.substr(0, full.size() - 3),
                                   "\x01\x02 not json at all"};
    int aside = 0;
    for (const std::string& text : damaged) {
        SCOPED_TRACE(aside);
        // The round before left a damaged save behind, so both files are written anew.
        Write(older);
        Write(newer);  // the backup now holds `older`
        Files::WriteAtomic(save, text);
        EXPECT_TRUE(Read(SaveStore::Status::Recovered) == older);
        ++aside;
        // The files set aside are numbered from 1 and never overwritten, which is why the counter
        // goes up before the name is built.
        EXPECT_EQ(Files::ReadText(folder / ("save.json.unreadable-" + std::to_string(aside))), text);
    }
}

TEST_F(PlayerSaveTest, AFailedWriteLeavesTheOldSave) {
    {
        SaveStore store(folder, PlayerSave::kFormatVersion);
        ASSERT_EQ(store.Open().exitCode, 0);
        fs::create_directory(folder / "save.json.tmp");  // the temporary file cannot be written, as on a full disk
        UserData changed;
        PlayerSave::Put(store, changed);
        store.Save();
        // The failure is counted only once the write has been tried, so the store is flushed
        // first.
        store.Flush();
        EXPECT_EQ(store.WriteFailures(), 1);
        fs::remove(folder / "save.json.tmp");
    }
    EXPECT_TRUE(Read(SaveStore::Status::Loaded) == newer);
}

TEST_F(PlayerSaveTest, AStoreWithoutARecordLeavesTheFreshOne) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    SaveStore store(folder, PlayerSave::kFormatVersion);
    EXPECT_EQ(store.Open().status, SaveStore::Status::Fresh);
    UserData record;
    record.exp = 4;
    EXPECT_FALSE(PlayerSave::Take(store, record));
    EXPECT_EQ(record.exp, 4);
    // Valid JSON that is not an object is no record either: Take refuses it and leaves the given
    // one unchanged.
    store.Set(PlayerSave::kKey, "[1]");
    EXPECT_FALSE(PlayerSave::Take(store, record));
    EXPECT_EQ(record.exp, 4);
}
