/*
 * Runs a small data module through preload, load and unload against real services over a temporary
 * folder. Its requests for a configuration and a dictionary are made in the preload step, arrive
 * while the resources are updated, and set one flag per file; the module is ready when its flags
 * are set. Subscriptions made in the load step have to end with the unload.
 */
#include "framework/DataBase.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/core/Files.h"
#include "framework/DataServices.h"

using namespace Varnok;
namespace fs = std::filesystem;

namespace {

struct PingEventArgs : engine::Event<PingEventArgs> {
    int value = 0;
};

// A module that requests a configuration file and a dictionary, and counts pings while subscribed.
struct Reader : DataBase {
    // Set by a test after the module is added and before the preload; an empty name requests
    // nothing.
    std::string config, dictionary;
    int pings = 0;
    void OnPreload() override {
        if (!config.empty()) LoadConfig(config);
        if (!dictionary.empty()) LoadDictionary(dictionary);
    }
    void OnLoad() override {
        // The handler captures this module, so it must not stay subscribed once the module is
        // gone.
        Subscribe(PingEventArgs::EventId(),
                  engine::EventHandler::From([this](engine::EventSender, engine::EventArgs&) { ++pings; }));
    }
};

class DataBaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(folder / "config");
        fs::create_directories(folder / "localization/English");
    }
    void TearDown() override { fs::remove_all(folder); }
    // The process id keeps test processes running at the same time out of each other's folder.
    fs::path folder = fs::temp_directory_path() / ("varnok-database-" + std::to_string(getpid()));
};

}  // namespace

TEST_F(DataBaseTest, ConfigurationAndDictionaryArriveIntoTheirServices) {
    // Columns are separated by tabs: an unused first one, key, note and value. The line starting
    // with # is a heading.
    engine::Files::WriteAtomic(folder / "config/Tuning.txt", "#\tkey\tnote\tvalue\n\torder_cooltime\t\t30\n");
    engine::Files::WriteAtomic(folder / "localization/English/Words.json",
                               R"([{"language": "English", "dic": {"hello": "Hello"}}])");
    test::DataServices services(folder);
    auto& reader = services.data->Manager().AddData<Reader>();
    reader.config = "Tuning";
    reader.dictionary = "Words";
    EXPECT_TRUE(services.PreloadAndLoad());
    // The flags are keyed by the baked path, not by the short name that was requested.
    EXPECT_EQ(reader.LoadedFlags(),
              (std::map<std::string, bool>{{"config/Tuning.txt", true}, {"localization/English/Words.json", true}}));
    EXPECT_EQ(services.config.GetInt("order_cooltime"), 30);
    EXPECT_EQ(services.dictionary.Get("hello"), "Hello");
}

TEST_F(DataBaseTest, ABadConfigurationLeavesItsFlagUnset) {
    // The key appears twice, which makes the whole file fail. Its flag stays false, and the wait
    // ends because nothing is pending any more.
    engine::Files::WriteAtomic(folder / "config/Tuning.txt", "\tone\t\t1\n\tone\t\t2\n");
    test::DataServices services(folder);
    auto& reader = services.data->Manager().AddData<Reader>();
    reader.config = "Tuning";
    EXPECT_FALSE(services.PreloadAndLoad());
    EXPECT_FALSE(reader.IsPreloadReady());
}

TEST_F(DataBaseTest, UnloadEndsTheModulesSubscriptions) {
    test::DataServices services(folder);
    auto& reader = services.data->Manager().AddData<Reader>();
    EXPECT_TRUE(services.PreloadAndLoad());  // nothing requested: ready at once
    services.events.Fire(nullptr, PingEventArgs::Create(1));
    services.events.Update();
    EXPECT_EQ(reader.pings, 1);
    services.data->UnLoadAllData();
    // The second ping must leave the count at 1, which shows that unloading removed the handler.
    services.events.Fire(nullptr, PingEventArgs::Create(2));
    services.events.Update();
    EXPECT_EQ(reader.pings, 1);
    EXPECT_EQ(services.events.Count(PingEventArgs::EventId()), 0u);
}
