// The main screen's tutorial hooks in a running stage: which lessons a refresh sets off.

#include <gtest/gtest.h>

#include <algorithm>

#include "framework/events/GuideEvents.h"
#include "framework/events/ScreenEvents.h"
#include "framework/events/VehicleEvents.h"
#include "player/CarTool.h"
#include "player/StageData.h"
#include "scene/LevelControl.h"
#include "scene/vehicles/Entityship.h"
#include "screens/GameScreens.h"
#include "screens/UIMainForm.h"

namespace Varnok::test {
namespace {

class MainScreenGuide : public GameScreens {};

TEST_F(MainScreenGuide, TheSleepingShipLessonWaitsUntilTheShipStandsOnItsSpot) {
    ASSERT_TRUE(MainLevel());
    LevelControl& level = *MainLevel();
    // A new stage has no boat yet: buy the first one.
    CarBaseData* record = Player().StageData()->dicCars.Get(1001);
    ASSERT_NE(record, nullptr);
    CarTool::CarAdd(*record);
    GameEntry::Event()->Fire(nullptr, CreatShipEventArgs::Create(1001, record));
    Run(1);
    ASSERT_FALSE(level.entityShips.empty());
    auto* ship = dynamic_cast<Entityship*>(level.entityShips.front().Get());
    ASSERT_TRUE(ship && ship->carBaseData);

    // Every lesson but the sleeping ship's is behind the player, so no other one takes the screen.
    Player().openGuide = true;
    Player().userData().GuideFinishGroup.clear();
    for (int group = 1; group < 1000; ++group)
        if (group != 202) Player().AddGuideGroupFinish(group);
    ship->Pause();
    ship->isSleep = true;
    ship->carBaseData->wakeUpState = false;
    auto& triggers = Watch<TriggerGuideEventArgs>();
    auto shipLessons = [&] {
        return std::count_if(triggers.events.begin(), triggers.events.end(),
                             [](const TriggerGuideEventArgs& e) { return e.GuideGroupId == 202; });
    };
    auto refresh = [&] {
        GameEntry::Event()->Fire(nullptr, FreshMainUIEventArgs::Create());
        Run(2.0 / 60);
    };

    ship->GetNode().SetWorldPosition(ship->carSleepPosInfo.pos + engine::Vec3{3, 0, 0});
    refresh();
    EXPECT_EQ(shipLessons(), 0) << "the ship fell asleep out on a trip and is not yet home";

    ship->GetNode().SetWorldPosition(ship->carSleepPosInfo.pos);
    refresh();
    EXPECT_EQ(shipLessons(), 1) << "asleep on its spot";
}

}  // namespace
}  // namespace Varnok::test
