// The tutorial's own rows over the baked tables: every step can run on a screen that hosts its
// group, the pointer steps can be ended by a tap, and the first stage pays for the purchases.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>

#include "config/FishFarmData.h"
#include "config/GuideData.h"
#include "config/ProductionData.h"
#include "guide/UIGuideHosts.h"
#include "screens/ScreenFixture.h"

using namespace Varnok;

namespace {

// Checks the guide tables against the hosts without opening real screens. SetUp makes one bare
// node for each form that hosts steps, attaches its host and files the host under its class name,
// which is the name the steps use for their screen. The tests then walk the table's rows and look
// up the hosts by that name. The nodes own their hosts, so the raw pointers in the map are good
// only while `screens` keeps the nodes.
class GuideScriptTest : public test::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        for (const std::string& form : GuideSystem::HostForms()) {
            auto& node = screens.emplace_back(std::make_unique<engine::Node>(form));
            UIGuideBase* host = GuideSystem::AttachHost(*node, form);
            ASSERT_NE(host, nullptr) << form;
            hosts.emplace(std::string(host->ClassName()), host);
        }
    }
    std::vector<std::unique_ptr<engine::Node>> screens;
    // A multimap, because several forms may carry the same kind of host and none of them may be
    // lost.
    std::multimap<std::string, UIGuideBase*> hosts;  // by the Guide table's name of the kind
};

// A host can take a group from either list; the first-line groups and the triggered ones are kept
// apart.
bool Lists(const UIGuideBase& host, int group) {
    auto has = [group](const std::vector<int>& list) {
        return std::find(list.begin(), list.end(), group) != list.end();
    };
    return has(host.GuideGroups) || has(host.TriggerGroups);
}

TEST_F(GuideScriptTest, EveryStepRunsOnAScreenThatListsItsGroup) {
    const DataGuide& guide = Module<DataGuide>();
    ASSERT_FALSE(guide.GetAllData().empty());
    for (int id : guide.GetAllData()) {
        const GuideData& step = *guide.GetGuideData(id);
        auto [first, last] = hosts.equal_range(step.Form());
        ASSERT_NE(first, last) << "step " << id << " names no host screen: " << step.Form();
        // One screen of the kind that lists the group is enough, but each of them must know the
        // step's function, since the step may run on whichever is open. Steps of type 1 are left
        // out there.
        bool listed = false;
        for (auto it = first; it != last; ++it) {
            listed = listed || Lists(*it->second, step.Group());
            if (step.GuideType() != 1) {
                EXPECT_TRUE(it->second->HasStep(step.FuncId())) << "step " << id;
            }
        }
        EXPECT_TRUE(listed) << "step " << id << ": " << step.Form() << " does not list group " << step.Group();
        // A triggered group may start on a later coast, where a screen takes it up only from its
        // trigger list.
        if (step.Group() > 200) {
            bool triggers = false;
            for (auto it = first; it != last; ++it) {
                const std::vector<int>& list = it->second->TriggerGroups;
                triggers = triggers || std::find(list.begin(), list.end(), step.Group()) != list.end();
            }
            EXPECT_TRUE(triggers) << "step " << id << ": " << step.Form() << " takes group " << step.Group()
                                  << " only as a first-line group";
        }
        // Steps of type 1 play a dialogue, so what they need is a dialogue that exists.
        if (step.GuideType() == 1) {
            ASSERT_NE(Module<DataDialogue>().GetDialogByDialogId(step.DialogId()), nullptr) << "step " << id;
        }
    }
}

TEST_F(GuideScriptTest, PointerStepsEndByATapAndOnlyLastRowsFinishTheirGroup) {
    const DataGuide& guide = Module<DataGuide>();
    for (int id : guide.GetAllData()) {
        const GuideData& step = *guide.GetGuideData(id);
        // An empty item type means no task row, so a tap ends the step; an item number left in
        // such a row would contradict that.
        if (step.ItemType().empty()) {
            EXPECT_EQ(step.Item(), 0) << "step " << id;
        }
        // This holds in one direction only: a finish mark must sit on the group's last row, but a
        // last row without a mark passes.
        if (step.FinishMark() == 1) {
            EXPECT_EQ(guide.GetGroup(step.Group())->back(), id) << "step " << id;
        }
        // The ship's tip waits for the ship bought just before to show.
        if (step.Form() == "UIGuideMainForm" && step.FuncId() == 7) {
            EXPECT_GT(step.DelayTime(), 0) << "step " << id;
        }
    }
}

TEST_F(GuideScriptTest, TheGroupsOfTheMainLineFollowEachOtherAndTheTriggeredOnesWaitForIt) {
    const DataGuide& guide = Module<DataGuide>();
    // Each pair is a group and the one that must come before it; 0 means that it waits for none.
    // The numbers are not a plain count: 113 follows 111, and both 201 and 205 wait for 113.
    const std::vector<std::pair<int, int>> chain = {{102, 101}, {103, 102}, {104, 103}, {105, 104}, {106, 105},
                                                    {107, 106}, {108, 107}, {109, 108}, {110, 109}, {111, 110},
                                                    {113, 111}, {201, 113}, {202, 201}, {203, 0},   {205, 113}};
    for (auto [group, previous] : chain) EXPECT_EQ(guide.GetPrevGroup(group), previous) << group;
}

TEST_F(GuideScriptTest, TheFirstStageStartsWithTheCoinsOfTheTutorialsPurchases) {
    const auto& machines = Module<DataMachine>();
    const MachineData* washer = machines.GetMachineData(201);
    const MachineData* scraper = machines.GetMachineData(101);
    ASSERT_TRUE(washer && scraper);
    const FishcatHireData* cat = Module<DataFishcatHire>().GetFishcatHireData(1);
    ASSERT_TRUE(cat);
    // Costs are stored as text and may be large, so they are parsed and added as BigInt. The sum
    // covers the first cat and machines 101 and 201, one of each; dereferencing the result
    // requires each text to be a valid number.
    engine::BigInt needed = *engine::BigInt::Parse(cat->FishWokerCost()) +
                            *engine::BigInt::Parse(scraper->Row().BuildCost) +
                            *engine::BigInt::Parse(washer->Row().BuildCost);
    // The comparison holds only for an untouched record on stage 1, before anything is earned or
    // spent. Having exactly the sum is enough.
    ASSERT_EQ(User().stageId, 1);
    EXPECT_GE(User().coin, needed);  // a new record starts with the stage's coins
}

}  // namespace
