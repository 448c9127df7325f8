// A caught fish's whole road on the first stage: the ship, the four goods cars and one machine of
// every kind bring it from a pond to the order storage, and no good is ever in two places.
#include <gtest/gtest.h>

#include "engine/anim/SkeletonRenderer.h"
#include "engine/world/SortingGroup.h"
#include "scene/EntityMachine.h"
#include "scene/ProductionPlayer.h"
#include "scene/vehicles/Entityship.h"
#include "scene/vehicles/GoodsCars.h"
#include "scene/vehicles/VehicleKit.h"

using namespace Varnok;

namespace {

/// The machines' view of the player module, forwarded to the game's one.
class ForwardingPlayer final : public IProductionPlayer {
public:
    explicit ForwardingPlayer(DataPlayer& player) : player_(player) {}
    UserData& Record() override { return player_.userData(); }
    StageData* Stage() override { return player_.StageData(); }
    bool OpenGuide() const override { return player_.openGuide; }
    float GetCommdity(int storageId, FishCommodityState state) override {
        return float(player_.GetCommdity(storageId, state));
    }
    bool GetIsCanCommdity(int storageId) override { return player_.GetIsCanCommdity(storageId); }
    std::unique_ptr<FishCommodityData> RemoveCommodity(int storageId, FishCommodityState state) override {
        auto goods = player_.RemoveCommodity(storageId, state, 1);
        return goods.empty() ? nullptr : std::move(goods.front());
    }
    void AddCommodity(int storageId, std::unique_ptr<FishCommodityData> good) override {
        player_.AddCommodity(1, storageId, std::move(good));
    }
    void AddCoin(const BIorF&, bool) override {}
    float GetFishSkillPower(int) override { return 1; }
    bool IsInAdCampaignDoubleBuff(int) override { return false; }
    float GetManagerSkillPower(int, int) override { return 1; }
    std::string FishIcon(int) override { return "icon_fish_1"; }
    int FishGrade(int) override { return 1; }

private:
    DataPlayer& player_;
};

class ProductionChainTest : public vehicle_kit::VehicleWorld {
protected:
    void SetUp() override {
        VehicleWorld::SetUp();
        StageRoutes(1);
        forwarding = std::make_unique<ForwardingPlayer>(*player);
        IProductionPlayer::SetCurrent(forwarding.get());
        for (const auto& [id, goods] : Stage().dicCommodity) Capacity(id, 20);
    }
    void TearDown() override {
        IProductionPlayer::SetCurrent(nullptr);
        VehicleWorld::TearDown();
    }
    void Machine(int machineId, const char* skeleton) {
        MachineBaseData& saved = Stage().dicMachine.try_emplace(machineId, MachineBaseData(0, machineId)).first->second;
        saved.id = machineId;
        saved.level = 1;
        saved.progress = 1;
        Stage().dicMachineHaveFish[machineId];
        auto node = std::make_unique<engine::Node>("machine_" + std::to_string(machineId));
        node->Add<engine::SortingGroup>();
        auto load = engine::SkeletonData::Load(vehicle_kit::fs::path(VARNOK_SOURCE_DIR) / "assets/skeletons" /
                                               (std::string(skeleton) + ".xml"));
        ASSERT_TRUE(load.data) << load.error;
        node->AddChild("skeleton").Add<engine::SkeletonRenderer>(load.data);
        auto& machine = node->Add<EntityMachine>();
        machine.OnInit({});
        machine.OnShow(ShowRecord(EntityDataMachine::Create(machineId, 0, nullptr)));
        world.AddChild(std::move(node));
    }
    std::unique_ptr<ForwardingPlayer> forwarding;
};

TEST_F(ProductionChainTest, ACaughtFishTravelsThroughEveryKindOfMachineToTheOrderStorage) {
    Machine(101, "machine_debarker");
    Machine(201, "machine_sawmill");
    Machine(301, "machine_cutting");
    Machine(401, "machine_sanding");
    Car(1001).capactity = 4;
    Car(1001).automation = true;  // its manager keeps it awake
    for (int id : {1002, 1003, 1004, 1005}) Car(id).capactity = 4;
    Stock(1, 3);
    Show<Entityship>(1001, 0);
    Show<Entityqiche1002>(1002, 0);
    Show<Entityqiche1003>(1003, 0);
    Show<Entityqiche1004>(1004, 0);
    Show<Entityqiche1005>(1005, 0);
    bool once = true;
    std::size_t goods = AllGoods().size();
    ASSERT_TRUE(RunUntil(
        [&] {
            once = once && EachGoodOnce() && AllGoods().size() == goods;
            return Count(30) == 3;
        },
        1200, 0.05f));
    EXPECT_TRUE(once) << "a good was lost or in two places";
    for (const auto& good : Stage().dicCommodity[30]) EXPECT_EQ(good->state, FishCommodityState::Sanding);
}

}  // namespace
