#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "GameTestSupport.h"
#include "app/Game.h"
#include "app/ProcedureLaunch.h"
#include "engine/services/SaveStore.h"
#include "framework/DataComponent.h"
#include "framework/GameEntry.h"
#include "player/DataPlayer.h"
#include "scene/vehicles/VehicleServices.h"

namespace {
namespace fs = std::filesystem;

// A game without output on a fresh data folder, as the driver starts one.
class GameStart : public ::testing::Test {
protected:
    engine::Platform MakePlatform() const { return gametest::HeadlessPlatform(data_.Path()); }

    gametest::ScratchFolder data_{"test-game-start"};
};

// The player module gets the game's save in the data folder and the tutorial switch of the options.
TEST_F(GameStart, ThePlayerModuleGetsTheSaveAndTheTutorialSwitch) {
    for (bool tutorial : {true, false}) {
        Varnok::Game game(MakePlatform(), Varnok::GameOptions{"en", tutorial});
        ASSERT_EQ(game.ExitCode(), 0) << game.ExitMessage();
        ASSERT_TRUE(Varnok::GameEntry::Data() && Varnok::GameEntry::Data()->Has<Varnok::DataPlayer>());
        auto& player = Varnok::GameEntry::Data()->Get<Varnok::DataPlayer>();
        EXPECT_EQ(player.openGuide, tutorial);
        ASSERT_TRUE(player.GetSaveStore());
        EXPECT_EQ(player.GetSaveStore()->Path(), data_.Path() / engine::SaveStore::kFileName);
    }
}

// Every service the game has is in the registry from the start, the procedure machine among them,
// which a part reaches to find the running level.
TEST_F(GameStart, TheRegistryHoldsTheServicesOfTheGame) {
    Varnok::Game game(MakePlatform(), Varnok::GameOptions{"en", false});
    ASSERT_EQ(game.ExitCode(), 0) << game.ExitMessage();
    using Varnok::GameEntry;
    const std::pair<const char*, const void*> services[] = {
        {"Base", GameEntry::Base()},
        {"Config", GameEntry::Config()},
        {"DataTable", GameEntry::DataTable()},
        {"Download", GameEntry::Download()},
        {"Entity", GameEntry::Entity()},
        {"Event", GameEntry::Event()},
        {"Fsm", GameEntry::Fsm()},
        {"Localization", GameEntry::Localization()},
        {"ObjectPool", GameEntry::ObjectPool()},
        {"Procedure", GameEntry::Procedure()},
        {"Resource", GameEntry::Resource()},
        {"Scene", GameEntry::Scene()},
        {"Setting", GameEntry::Setting()},
        {"Sound", GameEntry::Sound()},
        {"UI", GameEntry::UI()},
        {"WebRequest", GameEntry::WebRequest()},
        {"BuiltinData", GameEntry::BuiltinData()},
        {"Item", GameEntry::Item()},
        {"Data", GameEntry::Data()},
    };
    for (const auto& [name, service] : services) EXPECT_NE(service, nullptr) << name;
    ASSERT_NE(GameEntry::Procedure(), nullptr);
    EXPECT_EQ(GameEntry::Procedure()->CurrentProcedure(),
              GameEntry::Procedure()->GetProcedure<Varnok::ProcedureLaunch>());
}

// The save holds the data folder: a second game on it does not start, and says why.
TEST_F(GameStart, ASecondGameOnTheSameFolderDoesNotStart) {
    Varnok::Game first(MakePlatform(), Varnok::GameOptions{"en", false});
    ASSERT_EQ(first.ExitCode(), 0) << first.ExitMessage();
    Varnok::Game second(MakePlatform(), Varnok::GameOptions{"en", false});
    EXPECT_NE(second.ExitCode(), 0);
    EXPECT_TRUE(second.QuitRequested());
    EXPECT_NE(second.ExitMessage().find("already running"), std::string::npos) << second.ExitMessage();
}

// The vehicles dress their skeletons through a lookup into the running game; a finished game takes it
// away, so that a stage shown after it (the driver's restart, another test) does not read a torn-down game.
TEST_F(GameStart, AFinishedGameLeavesTheVehiclesNoSkeletonLookupIntoIt) {
    {
        Varnok::Game game(MakePlatform(), Varnok::GameOptions{"en", false});
        ASSERT_EQ(game.ExitCode(), 0) << game.ExitMessage();
        ASSERT_TRUE(Varnok::Vehicles::Skeletons()) << "the game hands the vehicles its skeletons";
    }
    EXPECT_FALSE(Varnok::Vehicles::Skeletons());
}

}  // namespace
