// The workshop's scene sounds on the real stage: the site hammers while a construction step is built,
// a stove sizzles while its chef cooks, and a table rings when a dish is set down on it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/services/RecordingAudioDevice.h"
#include "engine/services/Sound.h"
#include "framework/GameEntry.h"
#include "framework/events/WorkshopEvents.h"
#include "workshop/WorkshopStage.h"

using namespace Varnok;

namespace {

class WorkshopSoundsTest : public workshop_stage::WorkshopStage {
protected:
    std::shared_ptr<test::RecordingAudioDevice> device = std::make_shared<test::RecordingAudioDevice>();
    engine::SoundService sound{device, test::BakedData() / "audio"};

    void SetUp() override {
        WorkshopStage::SetUp();
        services.RegisterBuiltins(&sound);
    }
    void TearDown() override {
        WorkshopStage::TearDown();
        services.RegisterBuiltins();
    }
    /// How many voices play that baked sound now, after the fades of `seconds`.
    int Playing(const std::string& name, float seconds = 0.5f) {
        sound.Update(seconds);
        int n = 0;
        for (const auto& [voice, file] : device->voices) n += std::filesystem::path(file).stem() == name;
        return n;
    }
};

TEST_F(WorkshopSoundsTest, TheSiteHammersOnlyWhileAStepIsBuilt) {
    EnterWith({{1, 20}});
    Run(0.2f);
    EXPECT_EQ(Playing("effect_workshop_build"), 0);  // the wood is there, the building not begun
    player->BeginBuildWorkshopStep(1);
    Run(0.2f);
    EXPECT_EQ(Playing("effect_workshop_build"), 1);
    Run(1.2f);  // refreshes of the running step do not start a second loop
    EXPECT_EQ(Playing("effect_workshop_build"), 1);
    Advance(player->GetConfigBuildStepTime(1) + 1);
    Run(1.2f);
    EXPECT_EQ(Playing("effect_workshop_build"), 0);
}

TEST_F(WorkshopSoundsTest, AStoveSizzlesWhileItsChefCooksAndAServedTableRings) {
    EnterOpen();
    services.events.Fire(this, CookieEventArgs::Create(1, true));
    services.events.Fire(this, CookieEventArgs::Create(1, true));
    Run(0.05f);
    EXPECT_EQ(Playing("effect_cooking"), 1);
    services.events.Fire(this, CookieEventArgs::Create(0, true));
    services.events.Fire(this, CookieEventArgs::Create(1, false));
    Run(0.05f);
    EXPECT_EQ(Playing("effect_cooking"), 1);  // only chef 0's stove now
    services.events.Fire(this, CookieEventArgs::Create(0, false));
    Run(0.05f);
    EXPECT_EQ(Playing("effect_cooking"), 0);

    // A dish rings only on a table that takes it: none while no step cooks.
    services.events.Fire(this, PutFoodEventArgs::Create(2));
    Run(0.05f);
    EXPECT_EQ(Playing("effect_serve", 0), 0);
    Cooking();
    Run(0.2f);
    services.events.Fire(this, PutFoodEventArgs::Create(2));
    Run(0.05f);
    EXPECT_EQ(Playing("effect_serve", 0), 1);
}

}  // namespace
