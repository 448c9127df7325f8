// A game killed at a random moment, over and over, on one data folder: each next start reads the
// last save or the one before it, and plays on from there. The game saves every few seconds of
// play, and the driver runs the game many times faster than real time, so most kills fall near a
// write. Runs with the long tests only; VARNOK_KILLS sets the kills of each of the four shards (10
// by default, 50 for the full two hundred).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "TestPaths.h"
#include "engine/services/SaveStore.h"

namespace {
namespace fs = std::filesystem;

int KillsPerShard() {
    const char* text = std::getenv("VARNOK_KILLS");
    int n = text ? std::atoi(text) : 0;
    return n > 0 ? n : 10;
}

// Starts the driver on `folder` with a script that plays for a long while; its output goes to `log`.
pid_t StartGame(const fs::path& folder, const fs::path& script, const fs::path& log) {
    std::string tool = (varnok::test::BinaryDir() / "bin/varnok-drive").string(), data = folder.string(),
                file = script.string();
    std::vector<char*> argv = {tool.data(),
                               const_cast<char*>("--no-tutorial"),
                               const_cast<char*>("--keep-going"),
                               const_cast<char*>("--data-dir"),
                               data.data(),
                               file.data(),
                               nullptr};
    pid_t pid = fork();
    if (pid == 0) {
        int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        dup2(fd, 1);
        dup2(fd, 2);
        execv(argv[0], argv.data());
        _exit(127);
    }
    return pid;
}

class KilledWhileSavingTest : public ::testing::TestWithParam<int> {
protected:
    fs::path root = varnok::test::BinaryDir() / "test-killed-saves" / std::to_string(GetParam());
    void SetUp() override {
        fs::remove_all(root);
        fs::create_directories(root / "data");
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(root);
    }
};

}  // namespace

TEST_P(KilledWhileSavingTest, DISABLED_EachNextStartReadsTheLastSaveOrTheOneBefore) {
    const fs::path data = root / "data", script = root / "play.txt", log = root / "game.log";
    {
        std::FILE* f = std::fopen(script.c_str(), "w");
        ASSERT_TRUE(f);
        std::fputs("wait 36000\n", f);
        std::fclose(f);
    }
    // The first game plays until it has saved once, so that every later start has a save to read.
    {
        pid_t game = StartGame(data, script, log);
        ASSERT_GT(game, 0);
        for (int i = 0; i < 600 && !fs::exists(data / engine::SaveStore::kFileName); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        ::kill(game, SIGKILL);
        waitpid(game, nullptr, 0);
        ASSERT_TRUE(fs::exists(data / engine::SaveStore::kFileName)) << "no save in a minute; see " << log;
    }
    std::mt19937 random(4242u + unsigned(GetParam()));
    for (int kill = 0; kill < KillsPerShard(); ++kill) {
        SCOPED_TRACE("shard " + std::to_string(GetParam()) + " kill " + std::to_string(kill));
        pid_t game = StartGame(data, script, log);
        ASSERT_GT(game, 0);
        // Into the start-up or the play, which saves often.
        std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution<int>(200, 4000)(random)));
        ::kill(game, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(game, &status, 0), game);
        // Killed, not ended on its own: an early end means the game failed to start.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the game ended by itself; see " << log;

        engine::SaveStore store(data, 1);
        auto opened = store.Open();
        ASSERT_EQ(opened.exitCode, 0) << opened.message;
        EXPECT_TRUE(opened.status == engine::SaveStore::Status::Loaded ||
                    opened.status == engine::SaveStore::Status::Recovered)
            << opened.message;
        EXPECT_TRUE(store.Has("userData")) << "a save without the player's record";
    }
}

INSTANTIATE_TEST_SUITE_P(Shards, KilledWhileSavingTest, ::testing::Range(0, 4));
