// The production line of a stage on the real scene classes: the level shows the sites, piles and
// models of the built machines from the baked prefabs, and every machine works its goods, pays,
// hands on, waits on a full output and keeps the good it holds over a restart.

#include "StageWorld.h"
#include "framework/events/SceneEvents.h"

using namespace Varnok;
using stage_world::InputState;

namespace {

using MachineLineTest = stage_world::StageWorld;

TEST_F(MachineLineTest, EveryBuiltMachineHasItsSiteItsModelAndItsPilesAtItsAnchors) {
    BuildStageThree();
    Enter();
    ASSERT_EQ(MachineIds().size(), 11u);
    for (int id : MachineIds()) {
        ASSERT_TRUE(level->dicMachinePointEntities.contains(id)) << id;
        EntityMachine* model = Model(id);
        ASSERT_TRUE(model) << id;
        engine::Vec3 anchor = MachinePositionData::GetPosition(std::to_string(id));
        EXPECT_NE(anchor.x * anchor.x + anchor.y * anchor.y, 0.0f) << id;
        EXPECT_EQ(model->GetNode().Position().x, anchor.x) << id;
        EXPECT_EQ(level->dicMachinePointEntities[id]->GetNode().Position().y, anchor.y) << id;
        EXPECT_EQ(model->machineBaseData, player->StageData()->dicMachine.Get(id)) << id;
        EXPECT_TRUE(MachineController::entityAreas.contains(id));
    }
    EXPECT_EQ(level->dicMachineUnLockPointEntities.size(), 11u) << "a build spot for every machine of the mode";
}

TEST_F(MachineLineTest, EachMachineWorksPaysHandsOnWaitsOnAFullOutputAndKeepsItsGoodOverARestart) {
    BuildStageThree();
    Enter();
    std::vector<int> ids = MachineIds();
    ASSERT_EQ(ids.size(), 11u);
    std::map<int, int> input, output;
    for (int id : ids) {
        ASSERT_TRUE(Model(id)) << id;
        input[id] = Model(id)->MachineCommodityf1;
        output[id] = Model(id)->MachineCommodityf2;
    }
    auto goods = [&](int storageId) -> auto& {
        return player->StageData()->dicCommodity[storageId];
    };
    std::vector<std::unique_ptr<FishCommodityData>> taken;  // outlives the events that name them
    // One machine at a time, the others paused, so that the next line does not take the product away.
    auto only = [&](int id) {
        level->Pause();
        Model(id)->Resume();
    };
    auto wake = [&](int storageId) { services.events.Fire(nullptr, MachineWakeUpEventArgs::Create(storageId)); };

    for (int id : ids) {
        only(id);
        EntityMachine& machine = *Model(id);
        Stock(input[id], InputState(id));
        engine::BigInt before = player->userData().coin;
        BIorF value = EntityMachine::IntegerPart(machine.CycleValue());
        wake(input[id]);
        for (int i = 0; i < 400 && (goods(output[id]).empty() || machine.ishave); ++i) Run(0.1f);
        ASSERT_EQ(goods(output[id]).size(), 1u) << id << " handed its product on";
        EXPECT_EQ(player->userData().coin - before, value.bi) << id << " paid its cycle value once";
        EXPECT_GT(value.f, 0.0f) << id;
        EXPECT_EQ(int(goods(output[id]).back()->state), id / 100 + 1) << id << " made its product";
        EXPECT_TRUE(goods(input[id]).empty()) << id;
        // Taken as a car takes goods, so that the pile's queued events still find them.
        const FishCommodityData& product = *goods(output[id]).back();
        for (auto& good : player->RemoveCommodity(output[id], product.state, int(goods(output[id]).size())))
            taken.push_back(std::move(good));
    }

    // Every output full: woken in its sleep, each machine takes its good, works it and waits holding it.
    level->Resume();
    Run(5);
    for (int id : ids) ASSERT_EQ(Model(id)->state, MachineStateEnum::sleep) << id;
    for (int id : ids) player->userData().dicCommodityNum.insert_or_assign(output[id], 0);
    for (int id : ids) Stock(input[id], InputState(id));
    for (int id : ids) wake(input[id]);
    Run(15);
    std::map<int, int> held;
    for (int id : ids) {
        EntityMachine& machine = *Model(id);
        ASSERT_TRUE(machine.fish) << id << " state " << int(machine.state) << " in " << goods(input[id]).size()
                                  << " out " << goods(output[id]).size() << " speed " << machine.machineSpeed;
        EXPECT_EQ(machine.state, MachineStateEnum::worksleep) << id;
        held[id] = machine.fish->id;
    }

    // A restart: the record is saved and read back, and the level is entered again.
    player->SaveData();
    store->Flush();
    Leave();
    player->SetSaveStore(nullptr);
    store.reset();
    store = std::make_shared<engine::SaveStore>(folder, PlayerSave::kFormatVersion);
    ASSERT_EQ(store->Open().exitCode, 0);
    player->SetSaveStore(store);
    player->LoadData();
    MachineController::Clear();
    Enter();
    for (int id : ids) {
        ASSERT_TRUE(Model(id) && Model(id)->fish) << id;
        EXPECT_EQ(Model(id)->fish->id, held[id]) << id << " holds its good again";
    }
    for (int id : ids) {
        only(id);
        EntityMachine& machine = *Model(id);
        player->userData().dicCommodityNum.insert_or_assign(output[id], 40);
        std::vector<std::unique_ptr<FishCommodityData>> full;  // outlives the events that name them
        if (!goods(output[id]).empty())
            full = player->RemoveCommodity(output[id], goods(output[id]).front()->state, int(goods(output[id]).size()));
        Stock(input[id], InputState(id));
        wake(input[id]);
        for (int i = 0; i < 400 && machine.fish && machine.fish->id == held[id]; ++i) Run(0.1f);
        ASSERT_FALSE(goods(output[id]).empty()) << id;
        EXPECT_EQ(goods(output[id]).front()->id, held[id]) << id << " handed on the good it kept";
    }
}

TEST_F(MachineLineTest, AMachineEarnsItsCoinsPerMinuteWhileItsInputNeverRunsDry) {
    BuildStageThree();
    Enter();
    const int id = 201;
    EntityMachine* model = Model(id);
    ASSERT_TRUE(model);
    level->Pause();
    model->Resume();
    const MachineBaseData& saved = *player->StageData()->dicMachine.Get(id);
    player->userData().dicCommodityNum.insert_or_assign(model->MachineCommodityf2, 4000);
    for (int i = 0; i < 60; ++i) Stock(model->MachineCommodityf1, InputState(id));
    // The first pass waits for the sleep loop to end; count from the first payment on.
    player->userData().coin = engine::BigInt(0);
    for (int i = 0; i < 600 && player->userData().coin == engine::BigInt(0); ++i) Run(1.0f / 30);
    engine::BigInt first = player->userData().coin;
    Run(60);
    float cycleValue = EntityMachine::IntegerPart(model->CycleValue()).f;
    float perMinute = (player->userData().coin - first).ToFloat();
    EXPECT_NEAR(perMinute, cycleValue * 60 / saved.progress, cycleValue * 1.01f);
}

}  // namespace
