// The tutorial switch across starts: a game played with the tutorial off keeps it off, so that a
// later start with the tutorial on still shows the main screen's buttons.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Driver.h"
#include "TestPaths.h"

namespace {

namespace fs = std::filesystem;

struct SwitchRun {
    bool passed = false;
    std::string failure;
    std::vector<std::string> output;
};

SwitchRun PlaySwitched(const fs::path& folder, bool tutorial, const std::string& text) {
    std::string error;
    auto script = drive::ParseScript(text, error);
    EXPECT_TRUE(script) << error;
    drive::DriverOptions options;
    options.dataDir = folder;
    options.tutorial = tutorial;
    options.language = "en";
    options.assetFolder = varnok::test::BinaryDir() / "data";
    drive::Driver driver(options);
    SwitchRun run;
    run.passed = script && driver.Run(*script);
    run.failure = driver.Failure();
    run.output = driver.Output();
    return run;
}

class TutorialSwitch : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("varnok-tutorial-switch-" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }
    fs::path folder_;
};

TEST_F(TutorialSwitch, AGamePlayedWithTheTutorialOffKeepsItOffOnTheNextStart) {
    // A new game with the tutorial on keeps the mission button back for its group.
    const SwitchRun fresh = PlaySwitched(folder_ / "on", true, "wait 3\nabsent task_btn\n");
    EXPECT_TRUE(fresh.passed) << fresh.failure;

    const SwitchRun off = PlaySwitched(folder_ / "off", false, "wait 3\nwhere task_btn\n");
    ASSERT_TRUE(off.passed) << off.failure;
    // The next start has the tutorial on: the buttons are there, and the record holds every group
    // of the tutorial as finished.
    const SwitchRun on = PlaySwitched(folder_ / "off", true,
                                      "wait 3\nwhere task_btn\nwhere order_btn\nwhere manager_btn\n"
                                      "where build_btn\nget /GuideFinishGroup\n");
    ASSERT_TRUE(on.passed) << on.failure;
    ASSERT_EQ(on.output.size(), 5u);
    const auto groups = nlohmann::json::parse(on.output.back());
    ASSERT_TRUE(groups.is_array());
    // The first group of the tutorial and the last.
    for (int group : {101, 206}) EXPECT_NE(std::find(groups.begin(), groups.end(), group), groups.end()) << group;
}

}  // namespace
