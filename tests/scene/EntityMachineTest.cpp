// A production machine driven by its real clips: the cycle, the pay, the wait on a full output and the held good.
#include "scene/EntityMachine.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <utility>
#include <vector>

#include "TestPaths.h"
#include "app/DataModules.h"
#include "config/ProductionRows.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/services/SaveStore.h"
#include "engine/world/Node.h"
#include "engine/world/SortingGroup.h"
#include "framework/DataBase.h"
#include "framework/DataServices.h"
#include "framework/events/SceneEvents.h"
#include "player/DataPlayer.h"
#include "player/PlayerSave.h"
#include "player/StageData.h"
#include "player/UserData.h"

using namespace Varnok;
namespace fs = std::filesystem;

namespace {

/// The real player module with helpers to stock storages, count them and set their room.
struct Shelf {
    // Borrowed from the data services; the fixture sets it in SetUp before any helper is used.
    DataPlayer* player = nullptr;

    StageData* Stage() { return player->StageData(); }
    UserData& Record() { return player->userData(); }
    /// Puts a fresh good of `fishId` into a storage, as a ship or the machine before does.
    void Stock(int storageId, int fishId, FishCommodityState state = FishCommodityState::Freeze) {
        auto good = std::make_unique<FishCommodityData>();
        // The id is drawn from the stage's own list of used ids, so stocked goods can be told
        // apart, as the held-good test needs.
        good->id = UniqueIDManager::GetNextID(Stage()->usedIDs);
        good->fishId = fishId;
        good->state = state;
        player->AddCommodity(1, storageId, std::move(good));
    }
    std::size_t Count(int storageId) { return Stage()->dicCommodity[storageId].size(); }
    /// A storage's capacity in half-units: a whole good of states 1 to 3 weighs 2, one of states 4 and 5 weighs 1.
    void Room(int storageId, int halfUnits) { Record().dicCommodityNum.insert_or_assign(storageId, halfUnits); }
    float Coins() { return Record().coin.ToFloat(); }
    /// Every storage of the stage with room for ten goods and nothing in it.
    void Empty() {
        // 20 half-units are ten whole goods. Clearing the storages also removes whatever the
        // freshly loaded stage put there, so the counts in the tests start from zero.
        for (int id = 1; id <= 40; ++id) {
            Stage()->dicCommodity[id].clear();
            Room(id, 20);
        }
    }
};

class EntityMachineTest : public ::testing::Test {
protected:
    // The config must be in place before the data modules start and load, and the services must be
    // set before a machine is shown. The guide is switched off and the purse emptied so that coins
    // come only from the machine under test.
    void SetUp() override {
        test::AddGameConfig(services.config);
        ASSERT_TRUE(services.data->Start(DataModuleOrder()));
        ASSERT_TRUE(services.PreloadAndLoad());
        EntityLogicEx::SetServices({&services.events, nullptr, nullptr});
        player.player = &services.data->Get<DataPlayer>();
        player.player->openGuide = false;
        player.Empty();
        player.Record().coin = engine::BigInt(0);
    }
    void TearDown() override {
        // The machines are destroyed while the shared services are still set, and only then are
        // the services taken away.
        machines.clear();
        EntityLogicEx::SetServices({});
    }

    /// A built machine with a cycle of `seconds` paying `revenue`, shown on its real skeleton.
    EntityMachine& Show(int machineId, float seconds, BIorF revenue = BIorF(100)) {
        // Show writes the saved record first because the machine reads its cycle and revenue from
        // there. progress holds the length of the cycle in seconds, from which the machine derives
        // its animation speed.
        MachineBaseData& saved = player.Stage()->dicMachine[machineId];
        saved.id = machineId;
        saved.level = 1;
        saved.progress = seconds;
        saved.revenue = std::move(revenue);
        // The bare index creates the machine's slot for a held good if there is none, and leaves a
        // good that is already there alone.
        player.Stage()->dicMachineHaveFish[machineId];
        return ShowModel(machineId);
    }
    // Shows a machine on whatever record the stage already has, which the save test needs. Without
    // `data` the skeleton is picked by the hundreds of the id, so 101 gets the debarker, 201 the
    // sawmill, 301 the cutting machine and other hundreds the sanding machine.
    EntityMachine& ShowModel(int machineId, std::shared_ptr<const engine::SkeletonData> data = nullptr) {
        auto node = std::make_unique<engine::Node>("machine");
        node->Add<engine::SortingGroup>();
        std::string file = machineId / 100 == 1   ? "machine_debarker"
                           : machineId / 100 == 2 ? "machine_sawmill"
                           : machineId / 100 == 3 ? "machine_cutting"
                                                  : "machine_sanding";
        if (!data) {
            auto load = engine::SkeletonData::Load(varnok::test::SourceDir() / "assets/skeletons" / (file + ".xml"));
            EXPECT_TRUE(load.data) << load.error;
            data = load.data;
        }
        // The sorting group and the skeleton child are put on the node before the machine is added
        // and initialised, so that it finds them.
        node->AddChild("skeleton").Add<engine::SkeletonRenderer>(data);
        auto& machine = node->Add<EntityMachine>();
        machine.OnInit({});
        machine.OnShow(ShowRecord(EntityDataMachine::Create(machineId, 0, nullptr)));
        // The fixture takes the node and with it the machine, so the returned reference holds only
        // until machines is cleared.
        machines.push_back(std::move(node));
        return machine;
    }
    /// Runs the machine's animation and the event queue for `seconds` in frames of 1/60 s,
    /// noting every state it enters.
    void Run(EntityMachine& machine, float seconds) {
        // Rounding gives whole frames: 1.45 s become 87. In each frame the clip moves first, then
        // the events it fired are delivered, and then the state is noted if it differs from the
        // last one, so a state entered and left within one frame goes unrecorded.
        for (int frame = 0; frame < int(std::lround(seconds * 60)); ++frame) {
            machine.Skeleton()->Advance(1.0f / 60);
            services.events.Update();
            if (states.empty() || states.back() != machine.state) states.push_back(machine.state);
        }
    }
    // Fire only queues the event; the Update right after delivers it, so callers can check the new
    // state without running a frame.
    void WakeUp(int storageId) {
        services.events.Fire(nullptr, MachineWakeUpEventArgs::Create(storageId));
        services.events.Update();
    }

    test::DataServices services{test::BakedData()};
    Shelf player;
    // Owns the shown nodes. Tests clear it by hand where a machine must be gone before the next
    // step.
    std::vector<std::unique_ptr<engine::Node>> machines;
    std::vector<MachineStateEnum> states;
};

using S = MachineStateEnum;

}  // namespace

TEST(MachineTraitsTest, ColoursOrdersFishKindsProductsAndStoragesById) {
    struct Case {
        int id, color, order, fish1, fish2;
        FishCommodityState product;
    };
    using F = FishCommodityState;
    // The hundreds of the id decide the product. The last digit is the colour for the later
    // machines, while the debarkers 101 and 102 have colours 1 and 3. They take one kind of fish,
    // which shows as a second id of 0.
    for (Case c : {Case{101, 1, 121, 4, 0, F::Debarker}, Case{102, 3, 131, 5, 0, F::Debarker},
                   Case{201, 1, 141, 6, 15, F::Sawmill}, Case{202, 2, 131, 7, 16, F::Sawmill},
                   Case{203, 3, 121, 8, 17, F::Sawmill}, Case{302, 2, 131, 10, 16, F::Cutting},
                   Case{401, 1, 141, 12, 15, F::Sanding}, Case{403, 3, 121, 14, 17, F::Sanding}}) {
        MachineTraits traits = MachineTraits::Of(c.id);
        EXPECT_EQ(traits.color, c.color) << c.id;
        EXPECT_EQ(traits.sortingOrder, c.order) << c.id;
        EXPECT_EQ(traits.fishId1, c.fish1) << c.id;
        EXPECT_EQ(traits.fishId2, c.fish2) << c.id;
        EXPECT_EQ(traits.product, c.product) << c.id;
    }
    // This longer id takes its colour and order from its last three digits, here 102, but its fish
    // kinds and product stay empty, which differs from the 0 that 101 gives for its second kind.
    MachineTraits second = MachineTraits::Of(10102);
    EXPECT_EQ(second.color, 3);
    EXPECT_EQ(second.sortingOrder, 131);
    EXPECT_FALSE(second.fishId1 || second.fishId2 || second.product);

    DRStorage in, out, late;
    in.Id = 12, in.Type = 0, in.AttachIds = 201;
    out.Id = 13, out.Type = 1, out.AttachIds = 201;
    late.Id = 18, late.Type = 0, late.AttachIds = 301;
    EXPECT_EQ(MachineStorages::Of(201, {&in, &out, &late}).input, 12);
    EXPECT_EQ(MachineStorages::Of(201, {&in, &out, &late}).output, 13);
    // Machine 301 takes its goods from storage 13, the output of 201, although row 18 is an input
    // attached to 301 as well.
    EXPECT_EQ(MachineStorages::Of(301, {&in, &out, &late}).input, 13);
    // The state is the whole part before the dash, so worksleep is not mistaken for work, and an
    // unknown word gives None.
    EXPECT_EQ(MachineStateOfClip("worksleep-blue"), S::worksleep);
    EXPECT_EQ(MachineStateOfClip("jump-red"), S::None);
}

TEST_F(EntityMachineTest, OneGoodGoesThroughSleepWorkOverAndBackToSleepInTheCycleTime) {
    // The second pass halves the cycle but must pay and deliver the same. The fixture lives
    // through both passes, so the state list, the coins, the output and the machine are reset by
    // hand.
    for (int speedUp : {1, 2}) {
        states.clear();
        player.Record().speedUpValueByAdBooster = speedUp;
        player.Record().coin = engine::BigInt(0);
        player.Stock(7, 4);
        EntityMachine& machine = Show(101, 2.0f, BIorF(250));
        EXPECT_EQ(machine.MachineCommodityf1, 7);
        EXPECT_EQ(machine.MachineCommodityf2, 8);
        EXPECT_EQ(machine.state, S::sleep);
        // The first sleep loop ends before work starts; 0.4 s of over follows 1 s of work.
        float sleep = 2.4f / machine.machineSpeed;
        // No wake-up is fired, so the machine finds the good by itself when its sleep loop ends.
        // The two runs stop 0.05 s before and 0.05 s after that moment.
        Run(machine, sleep - 0.05f);
        EXPECT_EQ(machine.state, S::sleep);
        EXPECT_EQ(player.Count(7), 1u);
        Run(machine, 0.1f);
        EXPECT_EQ(machine.state, S::work);
        EXPECT_EQ(player.Count(7), 0u) << "take removed the good";
        ASSERT_TRUE(machine.ishave && machine.fish);
        // The machine only points at its good; the stage's record owns it, which is why it can be
        // saved.
        EXPECT_EQ(player.Stage()->dicMachineHaveFish[101].get(), machine.fish);
        ASSERT_TRUE(machine.Skeleton()->GetSkeleton().CurrentSkin());
        EXPECT_EQ(machine.Skeleton()->GetSkeleton().CurrentSkin()->Name(), "combinedSkin");
        float cycle = 2.0f / float(speedUp);
        // Work began 0.05 s ago, so this stops 0.05 s before the end of the cycle: the good is
        // already put down but over is still playing. The next 0.1 s crosses into sleep.
        Run(machine, cycle - 0.1f);
        EXPECT_EQ(machine.state, S::over);
        EXPECT_EQ(player.Coins(), 250.0f);
        EXPECT_EQ(player.Count(8), 1u);
        EXPECT_EQ(player.Stage()->dicCommodity[8].back()->state, FishCommodityState::Debarker);
        // Handing the good on must clear both the machine's flag and the saved slot, or the same
        // good would be delivered again after a restart.
        EXPECT_FALSE(machine.ishave);
        EXPECT_EQ(player.Stage()->dicMachineHaveFish[101], nullptr);
        Run(machine, 0.1f);
        EXPECT_EQ(states, (std::vector<S>{S::sleep, S::work, S::over, S::sleep}));
        player.Stage()->dicCommodity[8].clear();
        machines.clear();
    }
}

TEST_F(EntityMachineTest, PaymentIsTheSavedRevenueTimesTheFishPowersAndTheCampaignDouble) {
    struct Case {
        int machineId;
        float revenue;
        int level1, level2;  // the fish cards' levels, 0 for a kind not owned (power 1)
        bool doubleBuff;
    };
    // 101 has no second fish kind, so the card of kind 15 never counts for it.
    for (Case c : {Case{101, 1234.75f, 0, 0, false}, Case{101, 1000, 2, 3, false}, Case{201, 1000, 2, 2, false},
                   Case{201, 1234.75f, 3, 2, true}, Case{301, 10, 2, 0, true}}) {
        player.Record().coin = engine::BigInt(0);
        player.Record().dicFish.clear();
        bool buff = c.doubleBuff;
        // The campaign's double revenue runs until its end stamp.
        player.Record().userAdCampaignBuffEndTicks.insert_or_assign(player.Record().modeType,
                                                                    buff ? std::int64_t(1) << 62 : 0);
        MachineTraits traits = MachineTraits::Of(c.machineId);
        int fish1 = traits.fishId1.value();
        if (c.level1) player.Record().dicFish.insert_or_assign(fish1, Fish::Create(fish1, c.level1, 0));
        if (c.level2) player.Record().dicFish.insert_or_assign(15, Fish::Create(15, c.level2, 0));
        float power1 = player.player->GetFishSkillPower(fish1);
        int fish2 = traits.fishId2.value_or(0);
        // The id 0 means no second kind and counts as a factor of 1, so it leaves the product
        // unchanged.
        float power2 = fish2 != 0 ? player.player->GetFishSkillPower(fish2) : 1.0f;
        if (c.level1) {
            EXPECT_GT(power1, 1.0f) << "a levelled card raises the pay";
        }
        // The fraction is cut only after all factors are applied. With both powers at 1, a revenue
        // of 1234.75 doubled is 2469.5 and pays 2469, where cutting first would give 2468.
        BIorF value = BIorF(c.revenue) * BIorF(power1) * BIorF(power2) * BIorF(buff ? 2.0f : 1.0f);
        float paid = EntityMachine::IntegerPart(value).bi.ToFloat();
        EntityMachine& machine = Show(c.machineId, 1.0f, BIorF(c.revenue));
        player.Stock(machine.MachineCommodityf1, 4);
        WakeUp(machine.MachineCommodityf1);
        // 0.6 s of a 1 s cycle reaches the payment but not a second one.
        Run(machine, 0.6f);
        EXPECT_FLOAT_EQ(player.Coins(), paid) << c.machineId << " " << c.revenue << " " << power1 << " " << power2;
        machines.clear();
    }
}

TEST_F(EntityMachineTest, AFullOutputHoldsTheGoodInWorksleepUntilThereIsRoom) {
    // With no room at all, not even one good can be put down.
    player.Room(8, 0);
    player.Stock(7, 4);
    // A cycle of 1.4 s equals 1 s of work plus 0.4 s of over, so the speed is 1 and the clips run
    // at their own length.
    EntityMachine& machine = Show(101, 1.4f);
    WakeUp(7);
    Run(machine, 5);
    EXPECT_EQ(machine.state, S::worksleep);
    EXPECT_TRUE(machine.ishave);
    EXPECT_EQ(player.Coins(), 100.0f) << "paid once at chengpin, not again while waiting";
    EXPECT_EQ(player.Count(8), 0u);
    // Two half-units are room for one whole good. Room only writes the record and fires no event,
    // so the waiting machine has to notice the change by itself.
    player.Room(8, 2);
    Run(machine, 1.6f);
    EXPECT_EQ(player.Count(8), 1u);
    EXPECT_EQ(machine.state, S::sleep);
    // Work comes first because the wake-up had already ended the sleep before the first frame was
    // noted.
    EXPECT_EQ(states, (std::vector<S>{S::work, S::worksleep, S::over, S::sleep}));
}

TEST_F(EntityMachineTest, CuttingMachineSleepsOnAFullOutputButAWakeUpStillStartsWork) {
    // A cut good weighs one half-unit, so the first one uses up the whole output.
    player.Room(19, 1);
    player.Stage()->dicCommodity[19];
    player.Stock(13, 9, FishCommodityState::Sawmill);
    player.Stock(13, 9, FishCommodityState::Sawmill);
    EntityMachine& machine = Show(301, 1.4f);
    EXPECT_EQ(machine.MachineCommodityf1, 13);
    WakeUp(13);
    Run(machine, 1.45f);
    // The first good filled the output; with one more waiting it sleeps instead of working.
    EXPECT_EQ(player.Count(19), 1u);
    Run(machine, 3);
    EXPECT_EQ(machine.state, S::sleep);
    EXPECT_EQ(player.Count(13), 1u);
    // A wake-up does not look at the output, so work starts at once. The second good is taken and
    // processed, and the machine then waits with it in worksleep, which leaves the input empty.
    WakeUp(13);
    EXPECT_EQ(machine.state, S::work);
    Run(machine, 1.2f);
    EXPECT_EQ(machine.state, S::worksleep);
    EXPECT_EQ(player.Count(13), 0u);
}

TEST_F(EntityMachineTest, SawmillStartsWorkAfterOverEvenWithAFullOutput) {
    player.Room(13, 2);
    player.Stock(12, 6, FishCommodityState::Debarker);
    player.Stock(12, 6, FishCommodityState::Debarker);
    EntityMachine& machine = Show(201, 1.4f);
    WakeUp(12);
    // Work, over and work again take 1 + 0.4 + 1 = 2.4 s, so 2.5 s end just inside worksleep.
    // Unlike the cutting machine, the sawmill does not sleep in between.
    Run(machine, 2.5f);
    EXPECT_EQ(player.Count(13), 1u);
    EXPECT_EQ(machine.state, S::worksleep);
    EXPECT_EQ(states, (std::vector<S>{S::work, S::over, S::work, S::worksleep}));
}

TEST_F(EntityMachineTest, TheHeldGoodComesBackFromTheSaveAndIsHandedOnWhenThereIsRoom) {
    // The process id in the path keeps test processes that run side by side out of each other's
    // saves.
    fs::path folder = varnok::test::BinaryDir() / "test-machine-saves" / std::to_string(::getpid());
    fs::remove_all(folder);
    fs::create_directories(folder);
    player.Room(8, 0);
    player.Stock(7, 4);
    int heldId = 0;
    {
        EntityMachine& machine = Show(101, 1.4f);
        WakeUp(7);
        Run(machine, 3);
        ASSERT_TRUE(machine.fish);
        // The id is copied because the good itself does not outlive the reload below.
        heldId = machine.fish->id;
        auto store = std::make_shared<engine::SaveStore>(folder, PlayerSave::kFormatVersion);
        ASSERT_EQ(store->Open().exitCode, 0);
        player.player->SetSaveStore(store);
        player.player->SaveData();
        // The save has to be written out before the second store opens the same folder.
        store->Flush();
        player.player->SetSaveStore(nullptr);
        // The machine points into the player's record, so it is removed before LoadData replaces
        // that record.
        machines.clear();
    }
    {
        // A restart: the player module reads the record back from the save.
        auto store = std::make_shared<engine::SaveStore>(folder, PlayerSave::kFormatVersion);
        ASSERT_EQ(store->Open().exitCode, 0);
        player.player->SetSaveStore(store);
        player.player->LoadData();
        player.player->SetSaveStore(nullptr);
    }
    fs::remove_all(folder);
    player.Room(8, 2);
    states.clear();
    // ShowModel is used instead of Show so that the loaded machine record is not overwritten with
    // test values.
    EntityMachine& machine = ShowModel(101);
    ASSERT_TRUE(machine.ishave && machine.fish);
    EXPECT_EQ(machine.fish->id, heldId);
    // The good already has its product state in the save, so the work done before the restart is
    // not lost.
    EXPECT_EQ(machine.fish->state, FishCommodityState::Debarker);
    Run(machine, 4);
    EXPECT_EQ(machine.state, S::sleep) << "an empty input keeps it asleep with the good held";
    EXPECT_TRUE(machine.ishave);
    player.Stock(7, 4);
    WakeUp(7);
    // 1.45 s cover the whole 1.4 s cycle that delivers the held good and the first 0.05 s of the
    // next, in which the new good is taken.
    Run(machine, 1.45f);
    EXPECT_EQ(player.Count(8), 1u);
    EXPECT_EQ(player.Stage()->dicCommodity[8].front()->id, heldId);
    // The held good went on first; the next pass then took the new one.
    EXPECT_EQ(player.Count(7), 0u);
    ASSERT_TRUE(machine.fish);
    EXPECT_NE(machine.fish->id, heldId);
}

TEST_F(EntityMachineTest, APassWithNothingToTakeDoesNothing) {
    EntityMachine& machine = Show(101, 1.4f);
    // A wake-up starts work even with an empty input. Take then finds nothing, and the later
    // events of the pass must neither pay nor deliver.
    WakeUp(7);
    EXPECT_EQ(machine.state, S::work);
    Run(machine, 1.45f);
    EXPECT_FALSE(machine.ishave);
    EXPECT_EQ(machine.fish, nullptr);
    EXPECT_EQ(player.Coins(), 0.0f);
    EXPECT_EQ(player.Count(8), 0u);
    EXPECT_EQ(machine.state, S::sleep);
}

TEST_F(EntityMachineTest, PauseStopsTheEventsAndResumeGoesOnAtTheMachineSpeed) {
    player.Stock(7, 4);
    EntityMachine& machine = Show(101, 1.4f);
    WakeUp(7);
    machine.Pause();
    // With a time scale of 0 the clip stands still however often it is advanced, so take is not
    // reached in these ten seconds.
    Run(machine, 10);
    EXPECT_EQ(player.Count(7), 1u);
    EXPECT_EQ(machine.Skeleton()->State().TimeScale(), 0.0f);
    // After the pause one full cycle is still needed, as the clip goes on from where it stopped.
    machine.Resume();
    EXPECT_EQ(machine.Skeleton()->State().TimeScale(), machine.machineSpeed);
    Run(machine, 1.45f);
    EXPECT_EQ(player.Count(8), 1u);
}

TEST_F(EntityMachineTest, ASkeletonWithoutTheColourClipsPlaysAndTimesTheRadClips) {
    auto load = engine::SkeletonData::Parse(R"(<skeleton name="plain" atlas="Scene">
  <bone name="root"/>
  <animation name="sleep-rad" duration="0.5"/>
  <animation name="work-rad" duration="2"><event time="0.1" name="take"/><event time="1" name="chengpin"/></animation>
  <animation name="over-rad" duration="0.5"><event time="0.2" name="put"/></animation>
  <animation name="worksleep-rad" duration="0.5"/>
</skeleton>)",
                                            "plain");
    ASSERT_TRUE(load.data) << load.error;
    // The record is filled by hand because Show would load the real skeleton.
    player.Stage()->dicMachine[102] = MachineBaseData(1, 102);
    player.Stage()->dicMachine[102].progress = 5;
    player.Stage()->dicMachine[102].revenue = BIorF(40);
    player.Stock(9, 5);
    EntityMachine& machine = ShowModel(102, load.data);
    EXPECT_EQ(machine.machineColor, 3);
    EXPECT_EQ(machine.AnimationName(S::work), "work-rad");
    // The 2 s of work and 0.5 s of over give 2.5 s; spread over a cycle of 5 s that is a speed of
    // 0.5.
    EXPECT_EQ(machine.machineAllDuration, 2.5f);
    EXPECT_EQ(machine.machineSpeed, 0.5f);
    WakeUp(9);
    // At half speed the pay comes after 2 s, over starts at 4 s and put fires 0.4 s later, so 4.9
    // s lie inside over and 5.1 s past the end of the cycle.
    Run(machine, 4.9f);
    EXPECT_EQ(player.Count(10), 1u);
    EXPECT_EQ(player.Coins(), 40.0f);
    EXPECT_EQ(machine.state, S::over);
    Run(machine, 0.2f);
    EXPECT_EQ(machine.state, S::sleep);
}
