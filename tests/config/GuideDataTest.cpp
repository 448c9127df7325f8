// The tutorial's table modules on hand-made rows: steps by group in ascending id, each group's
// previous group from its first row, and dialogue lines by dialogue.

#include "config/GuideData.h"

#include "player/HandTables.h"

using namespace Varnok;

namespace {

// Only the id and the two groups vary. The fixed cells "4", 9, "0.5" and the form name are read
// back by the step test, so changing them here breaks it; the cells must stay in the table's
// column order.
std::string Step(int id, int group, int prevGroup) {
    return test::Row("", id, "", group, prevGroup, 2, 0, 0, 0, "4", "", "guide_desc", 0, "", 0, 0, 0, "UIGuideMainForm",
                     "", 9, "0.5", 0, 0, 0);
}

// The 1 after the key is the value that the dialogue test reads back through Left.
std::string Line(int id, int dialogId, const std::string& key) {
    return test::Row("", id, "", dialogId, key, 1, "cat", "cat_name", 0, "", "");
}

class GuideDataTest : public test::HandTables {
protected:
    void SetUp() override {
        HandTables::SetUp();
        // Group 101's rows out of id order, its first row naming no previous group.
        Table("Guide", Step(3, 101, 0) + Step(1, 101, 7) + Step(2, 101, 0) + Step(10, 201, 101));
        // The ids of dialogue 1 are out of order too, so sorting can be told from table order.
        Table("Dialogue", Line(5, 1, "dialogue_b") + Line(4, 1, "dialogue_a") + Line(6, 2, "dialogue_c"));
        services = std::make_unique<test::DataServices>(folder);
        services->dictionary.Add("dialogue_a", "Hello there");
        // Modules have to be registered before PreloadAndLoad, which fills them.
        services->data->Manager().AddData<DataGuide>();
        services->data->Manager().AddData<DataDialogue>();
        ASSERT_TRUE(services->PreloadAndLoad());
    }
    const DataGuide& Guide() { return Module<DataGuide>(); }
    const DataDialogue& Dialogue() { return Module<DataDialogue>(); }
};

}  // namespace

TEST_F(GuideDataTest, StepsRunInAscendingIdAndTheFirstRowNamesThePreviousGroup) {
    ASSERT_NE(Guide().GetGroup(101), nullptr);
    EXPECT_EQ(*Guide().GetGroup(101), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Guide().GetPrevGroup(101), 0);  // row 3 comes first in the table, not row 1's 7
    EXPECT_EQ(Guide().GetPrevGroup(201), 101);
    // An unknown group gives -1, which keeps it apart from the 0 of a known group that names no
    // previous one.
    EXPECT_EQ(Guide().GetPrevGroup(999), -1);
    EXPECT_EQ(Guide().GetGroup(999), nullptr);
    EXPECT_EQ(Guide().GetGuideIdByGroupIndex(101, 2), 3);
    // The index counts from 0, so group 101 with its three steps ends at 2; past the end, as for
    // an unknown group, the id is 0.
    EXPECT_EQ(Guide().GetGuideIdByGroupIndex(101, 3), 0);
    EXPECT_EQ(Guide().GetGuideIdByGroupIndex(999, 0), 0);
    ASSERT_NE(Guide().GetGuideDataByGroupIndex(101, 0), nullptr);
    EXPECT_EQ(Guide().GetGuideDataByGroupIndex(101, 0)->Id(), 1);
    EXPECT_EQ(Guide().GetGuideDataByGroupIndex(101, 5), nullptr);
    // The full list keeps the table's row order, unlike the sorted lists by group.
    EXPECT_EQ(Guide().GetAllData(), (std::vector<int>{3, 1, 2, 10}));
    const GuideData* step = Guide().GetGuideData(10);
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->FuncId(), 9);
    // The cell's text "4" arrives as a list with one number.
    EXPECT_EQ(step->TypeParameter(), std::vector<int>{4});
    EXPECT_FLOAT_EQ(step->DelayTime(), 0.5f);
    EXPECT_EQ(step->Form(), "UIGuideMainForm");
    EXPECT_FALSE(Guide().showMask);
}

TEST_F(GuideDataTest, DialogueLinesComeByDialogueInAscendingIdWithTheirText) {
    ASSERT_NE(Dialogue().GetDialogByDialogId(1), nullptr);
    EXPECT_EQ(*Dialogue().GetDialogByDialogId(1), (std::vector<int>{4, 5}));
    EXPECT_EQ(Dialogue().GetDialogByDialogId(3), nullptr);
    EXPECT_EQ(Dialogue().GetDialogueData(4)->Dialog(), "Hello there");
    EXPECT_EQ(Dialogue().GetDialogueData(4)->IDialogIdd(), 1);
    EXPECT_EQ(Dialogue().GetDialogueData(4)->Left(), 1);
    EXPECT_EQ(Dialogue().GetDialogueData(9), nullptr);
    EXPECT_EQ(Dialogue().GetAllData(), (std::vector<int>{5, 4, 6}));
}

TEST_F(GuideDataTest, AMissingTableRaisesTheModulesOwnMessage) {
    // Assigning alone would build the new services while the old ones were still alive, so the old
    // ones go first.
    services.reset();  // one game's services at a time
    services = std::make_unique<test::DataServices>(folder);
    services->data->Manager().AddData<DataEmoji>();
    try {
        services->data->LoadAllData();  // the table was never requested
        FAIL() << "the load went on without its table";
    } catch (const std::runtime_error& e) {
        // The whole message is compared, so a runtime_error from another cause fails here too.
        EXPECT_STREQ(e.what(), "Can not get data table DREmoji");
    }
}
