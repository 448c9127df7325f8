/*
 * Tests a store that keeps JSON texts by key and writes them to one save file in the background,
 * with the previous save as backup. A store must be opened before use, and the status of Open
 * tells whether it loaded, recovered, started fresh or was refused. An open store locks its folder
 * and its destructor waits for pending writes, so the tests close one store at the end of a scope
 * before they open the next. Damage is simulated by writing the files directly.
 */
#include "engine/services/SaveStore.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "TestPaths.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

struct SaveStoreTest : ::testing::Test {
    fs::path folder = varnok::test::BinaryDir() / "test-saves" / std::to_string(::getpid());
    fs::path save = folder / SaveStore::kFileName;
    void SetUp() override {
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    // Writes one save with the given coins and waits for it.
    void SaveCoins(int coins) {
        // The store has to be gone when this returns, or the next Open on the folder would be
        // refused as locked.
        SaveStore store(folder, 1);
        ASSERT_EQ(store.Open().exitCode, 0);
        store.Set("userData", nlohmann::json{{"coins", coins}}.dump());
        store.Save();
    }
    // Checks the status of Open and returns the coins, or -1 when there is no user data. Opening
    // is not a pure read: it moves unreadable files aside.
    int LoadCoins(SaveStore::Status expected) {
        SaveStore store(folder, 1);
        auto result = store.Open();
        EXPECT_EQ(result.status, expected) << result.message;
        auto text = store.Get("userData");
        return text ? nlohmann::json::parse(*text)["coins"].get<int>() : -1;
    }
};

}  // namespace

TEST_F(SaveStoreTest, ValuesSurviveASaveAndALoad) {
    // Values that are easily damaged: the limits of signed and unsigned 64-bit integers, a
    // fraction, and keys out of alphabetical order. The result is compared as text, so passing it
    // through nlohmann::json, which sorts keys, would swap "z" and "a" and fail.
    const std::string record = R"({"gold":"123456789012345678901234567890","max":9223372036854775807,)"
                               R"("min":-9223372036854775808,"big":18446744073709551615,"f":0.1,"order":[3,1,2],)"
                               R"("map":{"z":1,"a":2}})";
    {
        SaveStore store(folder, 2);
        auto result = store.Open();
        EXPECT_EQ(result.status, SaveStore::Status::Fresh);
        EXPECT_FALSE(store.Has("userData"));
        store.Set("userData", record);
        store.Set("other", "true");
        store.Save();
        // The destructor waits for the write.
    }
    SaveStore store(folder, 2);
    EXPECT_EQ(store.Open().status, SaveStore::Status::Loaded);
    EXPECT_EQ(store.Get("userData"), record);
    EXPECT_EQ(store.Get("other"), "true");
    EXPECT_EQ(store.Get("none"), std::nullopt);
    // The second constructor argument is the format version that ends up in the file.
    EXPECT_EQ(nlohmann::json::parse(Files::ReadText(save))["formatVersion"], 2);
    // Malformed JSON is refused when it is set, before it can reach a save.
    EXPECT_THROW(store.Set("bad", "{"), std::invalid_argument);
}

TEST_F(SaveStoreTest, EachSaveKeepsThePreviousAsBackup) {
    SaveCoins(1);
    SaveCoins(2);
    SaveCoins(3);
    EXPECT_EQ(nlohmann::json::parse(Files::ReadText(save))["values"]["userData"]["coins"], 3);
    // Only one generation is kept: after saves 1, 2 and 3 the file holds 3, the backup 2, and 1 is
    // gone.
    EXPECT_EQ(nlohmann::json::parse(Files::ReadText(Files::BackupPath(save)))["values"]["userData"]["coins"], 2);
}

TEST_F(SaveStoreTest, AFailedWriteIsLoggedAndLeavesTheOldSave) {
    SaveCoins(5);
    // The error count is shared by the whole process, so the test compares it with an earlier
    // reading and not with zero.
    auto errors = Log::ErrorCount();
    {
        SaveStore store(folder, 1);
        ASSERT_EQ(store.Open().exitCode, 0);
        fs::create_directory(folder / "save.json.tmp");  // the writer's temporary file cannot be made
        store.Set("userData", R"({"coins": 6})");
        store.Save();
        // The write runs in the background; without waiting here the failure might not be counted
        // yet.
        store.Flush();
        EXPECT_EQ(store.WriteFailures(), 1);
        EXPECT_GT(Log::ErrorCount(), errors);
        fs::remove(folder / "save.json.tmp");
    }
    // Loaded, and not Recovered, shows that the failed write left the main file itself in place.
    EXPECT_EQ(LoadCoins(SaveStore::Status::Loaded), 5);
}

TEST_F(SaveStoreTest, ACutShortSaveIsMovedAsideAndTheBackupLoaded) {
    SaveCoins(7);
    // Now the save holds 8 and the backup 7, so reading 7 after the damage proves that the backup
    // was used.
    SaveCoins(8);
    std::string text = Files::ReadText(save);
    std::string cut = text.substr(0, text.size() / 2);
    Files::WriteAtomic(save, cut);
    {
        SaveStore store(folder, 1);
        EXPECT_EQ(store.Open().status, SaveStore::Status::Recovered);
        EXPECT_EQ(nlohmann::json::parse(*store.Get("userData"))["coins"], 7);
        store.Set("userData", R"({"coins": 9})");
        store.Save();
    }
    EXPECT_EQ(Files::ReadText(folder / "save.json.unreadable-1"), cut);  // kept, never overwritten
    EXPECT_EQ(LoadCoins(SaveStore::Status::Loaded), 9);

    // Neither file readable: both are kept aside and the game starts fresh.
    Files::WriteAtomic(save, "not json");
    // This is valid JSON but has no values, which counts as unreadable just like broken text.
    Files::WriteAtomic(Files::BackupPath(save), "{\"formatVersion\": 1}");
    EXPECT_EQ(LoadCoins(SaveStore::Status::Fresh), -1);
    // The number is 2 because the first part of the test already left an unreadable-1. The backup
    // is numbered separately and starts at 1.
    EXPECT_TRUE(fs::exists(folder / "save.json.unreadable-2"));
    EXPECT_TRUE(fs::exists(folder / "save.json.bak.unreadable-1"));
}

TEST_F(SaveStoreTest, ANewerSaveOrASecondGameIsRefusedWithAMessage) {
    Files::WriteAtomic(save, R"({"formatVersion": 4, "values": {"userData": {}}})");
    {
        // The store knows format 3 and the file has format 4, so Open must refuse it.
        SaveStore store(folder, 3);
        auto result = store.Open();
        EXPECT_EQ(result.status, SaveStore::Status::NewerVersion);
        EXPECT_NE(result.exitCode, 0);
        EXPECT_NE(result.message.find("newer version"), std::string::npos) << result.message;
        store.Save();  // refused: the newer save must stay as it is
        store.Flush();
    }
    EXPECT_EQ(nlohmann::json::parse(Files::ReadText(save))["formatVersion"], 4);

    // This store stays open while the second one tries the same folder, and so holds the lock that
    // the second one meets.
    SaveStore first(folder, 4);
    EXPECT_EQ(first.Open().status, SaveStore::Status::Loaded);
    SaveStore second(folder, 4);
    auto result = second.Open();
    EXPECT_EQ(result.status, SaveStore::Status::Locked);
    EXPECT_NE(result.exitCode, 0);
    EXPECT_NE(result.message.find("already running"), std::string::npos) << result.message;
}

TEST_F(SaveStoreTest, RapidSavesEndWithTheLastOne) {
    {
        SaveStore store(folder, 1);
        ASSERT_EQ(store.Open().exitCode, 0);
        // Saves follow one another without waiting. Whatever happens to those in between, the file
        // must end with the last value, 199.
        for (int coins = 0; coins < 200; ++coins) {
            store.Set("userData", nlohmann::json{{"coins", coins}}.dump());
            store.Save();
        }
    }
    EXPECT_EQ(LoadCoins(SaveStore::Status::Loaded), 199);
    EXPECT_FALSE(fs::exists(folder / "save.json.tmp"));
}
