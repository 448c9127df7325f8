// Reward descriptors from reward parts and from fields: look, grade, names and the record behind them.
#include "services/ItemResourceData.h"

#include <gtest/gtest.h>

#include <map>

#include "app/DataModules.h"
#include "config/ManagerData.h"
#include "config/ProductionData.h"
#include "engine/services/Localization.h"
#include "framework/DataServices.h"

using namespace Varnok;

namespace {

// A few hand-made rows; texts are "T:" + key, so a test sees which key was localised.
class FakeCatalog : public IRewardCatalog {
public:
    // Fills the plain rows first and builds the card and machine objects last, because those are
    // made from the finished rows.
    FakeCatalog() {
        cardRow.Id = 12, cardRow.Icon = "icon_manager_12", cardRow.Name = "manager_name_12";
        cardRow.Desc = "manager_desc_12", cardRow.Grade = 3;
        fish.Id = 2, fish.Icon = "icon_fish_2", fish.Name = "fish_name_2", fish.SkillDesc = "fish_skill_2";
        fish.Grade = 2;
        package.Id = 4, package.Title = "package_title_4", package.UpDesc = "package_up_4";
        // Box 7 gets two entries with different icons and names, so the look test can tell that
        // the first entry supplies the box's look.
        for (int child : {1, 2}) {
            auto& entry = boxRows[child];
            entry.BoxID = 7, entry.ChildId = child, entry.BoxIcon = "icon_box_" + std::to_string(child);
            entry.BoxName = "box_name_" + std::to_string(child);
        }
        machineRow.Id = 101, machineRow.Name = "machine_name_101", machineRow.Desc = "machine_desc_101";
        // One icon per machine level, separated by bars: level 1 takes the first and level 3 the
        // third.
        machineRow.MachineIcon = "icon_m_1|icon_m_2|icon_m_3";
        card = std::make_unique<ManagerCardData>(cardRow);
        machine = std::make_unique<MachineData>(machineRow);
    }
    std::string Text(const std::string& key) const override { return "T:" + key; }
    // Returns pointers into boxRows, which stay valid as long as the catalogue because map entries
    // do not move. An unknown box gives an empty list, where the other lookups give null.
    std::vector<const DRRandomBoxRatio*> BoxEntries(int boxId) const override {
        if (boxId != 7) return {};
        return {&boxRows.at(1), &boxRows.at(2)};
    }
    const ManagerCardData* ManagerCard(int id) const override { return id == 12 ? card.get() : nullptr; }
    const DRFish* Fish(int id) const override { return id == 2 ? &fish : nullptr; }
    const DRPackage* Package(int id) const override { return id == 4 ? &package : nullptr; }
    const MachineData* Machine(int id) const override { return id == 101 ? machine.get() : nullptr; }

    DRManagerCard cardRow;
    DRFish fish;
    DRPackage package;
    std::map<int, DRRandomBoxRatio> boxRows;
    DRMachine machineRow;
    // Declared after the rows they are built from, so they are destroyed before them.
    std::unique_ptr<ManagerCardData> card;
    std::unique_ptr<MachineData> machine;
};

// One expected look. Texts with the "T:" prefix went through Text; those without it were taken
// over as the raw key or a fixed placeholder.
struct Look {
    const char* part;
    const char* icon;
    const char* atlas;
    int quality;
    const char* name;
    const char* describe;
};

}  // namespace

TEST(ItemResourceDataTest, RewardPartsGiveTheLookOfTheirType) {
    FakeCatalog catalog;
    const Look cases[] = {
        {"1_2_50", "icon_zuanshi", "Icon", 0, "T:ShopCategory_Name_1006", "?????"},
        {"1_1_5", "icon_jinbi", "Icon", 0, "T:item_name_1", "?????"},
        {"1_7_1", "ui_guanggaoquan", "Icon", 0, "T:ShopCategory_Name_1003", "?????"},
        {"1_8_1", "ui_tongxingzheng_goumaixingxing", "StarPass", 0, "T:item_name_8", "?????"},
        {"1_9_1", "icon_shezhi", "Icon", 0, "T:item_name_9", "?????"},
        {"1_10_1", "icon_shezhi", "Icon", 0, "???", "?????"},
        {"2_7_1", "icon_box_1", "Shop", 0, "T:box_name_1", ""},
        {"2_7_1_2", "icon_box_1", "Shop", 2, "T:box_name_1", ""},
        {"3_12_1", "icon_manager_12", "Manager", 3, "T:manager_name_12", "manager_desc_12"},
        {"3_12_1_4", "icon_manager_12", "Manager", 4, "T:manager_name_12", "manager_desc_12"},
        {"4_2_1", "icon_kaixiang_zika", "Shop", 2, "T:random_manage_2", "?????"},
        {"4_4_1", "icon_kaixiang_lanka", "Shop", 1, "T:random_manage_4", "?????"},
        {"4_5_1", "icon_shezhi", "Shop", 0, "???", "?????"},
        {"5_1_60", "icon_jinbi", "Icon", 0, "T:item_name_1", "?????"},
        {"5_2_60", "icon_shezhi", "Icon", 0, "???", "?????"},
        {"6_2_1", "icon_fish_2", "FishIcon", 2, "T:fish_name_2", "fish_skill_2"},
        {"6_2_1_5", "icon_fish_2", "FishIcon", 5, "T:fish_name_2", "fish_skill_2"},
        {"7_4_1", "icon_shezhi", "Icon", 0, "T:package_title_4", "T:package_up_4"},
        {"8_6_1", "icon_shezhi", "Icon", 0, "???", "?????"},
        {"9_101_1", "icon_m_1", "MachineCarIcon", 0, "T:machine_name_101", "T:machine_desc_101"},
        {"10_3_1_2", "icon_shezhi", "Icon", 0, "???", "?????"},
        {"42_1_1", "icon_shezhi", "Icon", 0, "???", "?????"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.part);
        auto item = ItemResourceData::Create(c.part, catalog);
        // Must stop here on failure, since the checks below dereference the result.
        ASSERT_TRUE(item);
        EXPECT_EQ(item->Icon, c.icon);
        EXPECT_EQ(item->Atlas, c.atlas);
        EXPECT_EQ(item->Quality, c.quality);
        EXPECT_EQ(item->Name, c.name);
        EXPECT_EQ(item->Describe, c.describe);
    }
}

TEST(ItemResourceDataTest, PiecesAmountsAndRecords) {
    FakeCatalog catalog;
    auto diamonds = ItemResourceData::Create("1_2_50", catalog);
    ASSERT_TRUE(diamonds);
    EXPECT_EQ(diamonds->Type(), EnumItemType::Currency);
    EXPECT_EQ(diamonds->Id, 2);
    EXPECT_EQ(diamonds->Number, engine::BigInt(50));
    // A currency has no table row behind it, so the variant stays at its empty alternative.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(diamonds->DataConfig));

    // Thirty digits do not fit a 64-bit integer, so the amount has to be parsed as a big integer
    // directly from the text.
    auto huge = ItemResourceData::Create("1_1_123456789012345678901234567890", catalog);
    ASSERT_TRUE(huge);
    EXPECT_EQ(huge->Number, *engine::BigInt::Parse("123456789012345678901234567890"));

    auto extra = ItemResourceData::Create("1_2_5_1_9", catalog);
    ASSERT_TRUE(extra);
    EXPECT_EQ(extra->Quality, 0);  // currencies take no grade, and the fifth piece is ignored
    EXPECT_EQ(extra->Number, engine::BigInt(5));

    // Covers too few pieces, an empty piece and a letter in each position. "1_2_5_q" shows that a
    // grade must be a number even for a currency, which ignores its value. Each of these gives an
    // empty result and not a partly filled descriptor.
    for (const char* broken : {"1_2", "", "1", "1__5", "a_2_5", "1_2_x", "1_2_5_q"}) {
        SCOPED_TRACE(broken);
        EXPECT_FALSE(ItemResourceData::Create(broken, catalog));
    }

    auto card = ItemResourceData::Create("3_12_1", catalog);
    // Checks the alternative before std::get, which throws when the variant holds another type.
    ASSERT_TRUE(card && std::holds_alternative<const ManagerCardData*>(card->DataConfig));
    // Compares addresses: the descriptor points at the catalogue's own object, so the catalogue
    // has to outlive it.
    EXPECT_EQ(std::get<const ManagerCardData*>(card->DataConfig), catalog.card.get());
    auto box = ItemResourceData::Create("2_7_1", catalog);
    ASSERT_TRUE(box);
    // A box keeps all its entries, although only the first one decides its look.
    EXPECT_EQ(std::get<std::vector<const DRRandomBoxRatio*>>(box->DataConfig).size(), 2u);

    // The machine's level picks its icon, so the same reward part shows the look of a given level.
    auto third = ItemResourceData::Create(9, 101, 1, 0, 3, catalog);
    // The arguments are type, id, number, grade and level, so this is machine 101 at level 3. A
    // text part has no place for a level and shows the first icon.
    EXPECT_EQ(third.Icon, "icon_m_3");
    EXPECT_EQ(std::get<const MachineData*>(third.DataConfig), catalog.machine.get());
    // Level 4 is past the three icons listed and falls back to the general icon instead of reading
    // beyond the list.
    auto beyond = ItemResourceData::Create(9, 101, 1, 0, 4, catalog);
    EXPECT_EQ(beyond.Icon, "icon_shezhi");

    // Filling again resets the look but keeps the record of the earlier fill.
    third.StructureData(1, 10, 7, 0, 1, catalog);
    EXPECT_EQ(third.Name, "???");
    EXPECT_EQ(third.Atlas, "Icon");
    // The descriptor is now a currency but still holds the machine pointer, so after a refill the
    // alternative in DataConfig does not tell the item's type.
    EXPECT_EQ(std::get<const MachineData*>(third.DataConfig), catalog.machine.get());
}

TEST(ItemResourceDataTest, GameCatalogReadsCardsMachinesAndLocalisedTexts) {
    // The order matters: the configuration is added and the modules are started before the tables
    // load, and the catalogue can only read cards and machines after that.
    test::DataServices services{test::BakedData()};
    test::AddGameConfig(services.config);
    ASSERT_TRUE(services.data->Start(DataModuleOrder()));
    ASSERT_TRUE(services.PreloadAndLoad());
    engine::TextTable texts;
    // Each row holds a number, the key, the English text and the Chinese text. Only two keys are
    // given, so other names show what happens without a text.
    texts.Parse("1\titem_name_1\tCoins\t金币\n2\tmanager_name_12\tCaptain Salt\t盐船长\n", "rewards.tsv");
    GameRewardCatalog catalog(texts);

    auto card = ItemResourceData::Create("3_12_1", catalog);
    ASSERT_TRUE(card);
    EXPECT_EQ(card->Icon, "icon_manager_12");
    // The expected grade is read from the table itself, so rebalancing the card does not break
    // this test.
    EXPECT_EQ(card->Quality, GameEntry::Data()->Get<DataManagerCard>().GetManagerCardData(12)->Row().Grade);
    EXPECT_EQ(card->Name, "Captain Salt");
    // The switch happens after the catalogue was built and still takes effect, so texts are looked
    // up when a descriptor is created. The catalogue depends on this table, which is declared
    // first and so outlives it.
    texts.SetLanguage(engine::Language::ChineseSimplified);
    EXPECT_EQ(ItemResourceData::Create("1_1_3", catalog)->Name, "金币");

    // Here the level picks the icon from the game's own machine table, not from a hand-made row.
    auto machine = ItemResourceData::Create(9, 101, 1, 0, 3, catalog);
    EXPECT_EQ(machine.Icon, "machine_debarker_3");
    EXPECT_EQ(machine.Name, "machine_name_101");  // no text row: the key itself
}
