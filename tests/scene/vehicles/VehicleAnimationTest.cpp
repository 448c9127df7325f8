// What the vehicles ask of their skeletons: work events once per loop, loops long enough to play,
// move clips without work, and a goods slot for every good a ship can carry.
#include <gtest/gtest.h>

#include "TestPaths.h"
#include "config/ManagerData.h"
#include "config/ProductionData.h"
#include "engine/anim/SkeletonData.h"
#include "player/ManagerCardTool.h"
#include "scene/vehicles/VehicleKit.h"

using namespace Varnok;

namespace {

class VehicleAnimationTest : public vehicle_kit::VehicleWorld {
protected:
    // Reads the asset straight from the source tree. A failed load is reported here with its
    // reason and returns null, which callers assert on.
    std::shared_ptr<const engine::SkeletonData> Skeleton(const char* name) {
        auto load =
            engine::SkeletonData::Load(varnok::test::SourceDir() / "assets/skeletons" / (std::string(name) + ".xml"));
        EXPECT_TRUE(load.data) << load.error;
        return load.data;
    }
    static int Events(const engine::Animation& clip, const char* name) {
        int n = 0;
        // Adds one for each key whose event has this name, so repeated events in a clip are all
        // counted.
        for (const auto& key : clip.events) n += key.event.name == name;
        return n;
    }
};

TEST_F(VehicleAnimationTest, CarIdleClipsFireTakeAndPutOncePerLoopAndLastSeveralFramesAtTopSpeed) {
    // The fastest goods car at its top level, with the speed booster on.
    float top = 0;
    for (const VehicleData* row : services.data->Get<DataVehicle>().GetAllVehicleData()) {
        const auto& r = row->Row();
        // Only vehicles without a manager count here; the others do not get their speed from these
        // levels.
        if (r.ManagerId != -1) continue;
        float base = float(r.SpeedBase) / 100, best = base + r.SpeedAdd / 100 * float(r.MaxLevel - 1);
        // A ratio to the base speed, doubled for the booster. A base of 2 that gains 1 per level
        // reaches 12 at level 11: six times the base, twelve with the booster.
        top = std::max(top, best / base * 2);
    }
    // Fails if no row matched, which would leave zero here and make the division below
    // meaningless.
    ASSERT_GT(top, 1);
    for (const char* file : {"car", "order_car", "supply_car"}) {
        auto data = Skeleton(file);
        ASSERT_TRUE(data);
        for (const char* name : {"supercar_front_idle", "supercar_back_idle"}) {
            SCOPED_TRACE(std::string(file) + " " + name);
            const engine::Animation* clip = data->FindAnimation(name);
            ASSERT_NE(clip, nullptr);
            EXPECT_EQ(Events(*clip, "take"), 1);
            EXPECT_EQ(Events(*clip, "put"), 1);
            // At twelve times the speed and 60 frames a second, a clip of 0.8 seconds is over in
            // just 4 frames, the fewest allowed.
            EXPECT_GE(clip->duration / top * 60, 4) << "frames per loop at top speed";
        }
        for (const char* name : {"supercar_front_move", "supercar_back_move"}) EXPECT_TRUE(data->FindAnimation(name));
    }
}

TEST_F(VehicleAnimationTest, TheShipWorksOnlyWhenStillAndHasASlotForEveryGood) {
    auto data = Skeleton("ship");
    ASSERT_TRUE(data);
    for (const char* name : {"chuan_01", "chuan_02"}) EXPECT_EQ(Events(*data->FindAnimation(name), "work"), 1) << name;
    for (const char* name : {"move01", "move02"}) EXPECT_EQ(Events(*data->FindAnimation(name), "work"), 0) << name;
    // The cargo ship's capacity comes from its manager's skill 2, a quarter per good.
    int vehicleManager = services.data->Get<DataVehicle>().GetVehicleData(1001)->Row().ManagerId;
    const ManagerCardData* row = services.data->Get<DataManagerCard>().GetManagerCardData(vehicleManager);
    ASSERT_NE(row, nullptr);
    int most = 0;
    for (int level = 1; level <= 60; ++level) {
        // A fresh card for each level, so that no skill value carries over from the level before.
        ManagerCardInfo card(vehicleManager);
        card.level = level;
        ManagerCardTool::ManagerSkill(card, *row);
        // The division drops the remainder: a power of 67 gives 16 goods. A level without skill 2
        // is passed over.
        if (card.skill.contains(2)) most = std::max(most, int(card.skill.at(2).skillPower) / 4);
    }
    ASSERT_GT(most, 0);
    // Slots count from 1, and at least 16 are required even if the manager's skill allows fewer.
    for (int slot = 1; slot <= std::max(16, most); ++slot)
        EXPECT_GE(data->FindSlot("goods_" + std::to_string(slot)), 0) << "goods_" << slot;
}

}  // namespace
