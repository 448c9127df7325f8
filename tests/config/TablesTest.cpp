// Every real table against its row class: text and baked bytes agree, and damage gives an error.

#include <gtest/gtest.h>

#include <filesystem>

#include "TestPaths.h"
#include "config/EconomyRows.h"
#include "config/ManagerData.h"
#include "config/ProductionRows.h"
#include "config/RowClass.h"
#include "engine/core/Files.h"
#include "framework/DataServices.h"

using namespace Varnok;
namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

namespace {

// Reads each registered row class from the designers' text and from the baked bytes and expects
// the same table, then feeds the parsers small or damaged input. Both files are found by the row
// class's table name. The table tests share one path: create an empty table, parse into it, then
// look at the result, the error text and, for text input, the failed line. Others work on single
// rows, checking their exact bytes, their registration, and the columns and skill texts read from
// them.
const fs::path kSourceTables = varnok::test::SourceDir() / "assets/tables";

std::string TableText(const RowClassInfo& rowClass) {
    return engine::Files::ReadText(kSourceTables / (rowClass.tableName + ".txt"));
}

Bytes BakedBytes(const RowClassInfo& rowClass) {
    return engine::Files::ReadBytes(test::BakedData() / "tables" / (rowClass.tableName + ".bytes"));
}

}  // namespace

TEST(Tables, EveryTableReadsTheSameFromTextAndBakedBytes) {
    const auto& all = RowClasses::All();
    // A fixed count, so adding or removing a table means changing it here too.
    ASSERT_EQ(all.size(), 50u);
    std::size_t files = 0;
    // The comparison adds 1 for a text file and 0 for anything else. Only the number is compared
    // here; a file under a wrong name fails in the loop below, where its row class reads it.
    for (const auto& entry : fs::directory_iterator(kSourceTables)) files += entry.path().extension() == ".txt";
    EXPECT_EQ(files, all.size()) << "a table file without a row class, or a row class without a file";

    std::size_t rows = 0;
    for (const auto& rowClass : all) {
        SCOPED_TRACE(rowClass.tableName);
        // The full name is built from the table name: Machine gives Varnok.DRMachine.
        EXPECT_EQ(rowClass.fullName, "Varnok.DR" + rowClass.tableName);
        auto text = rowClass.create({});
        auto bytes = rowClass.create({});
        std::string error;
        ASSERT_TRUE(text->ParseText(TableText(rowClass), error)) << error << " at line " << text->FailedLine();
        ASSERT_TRUE(bytes->ParseBytes(BakedBytes(rowClass), error)) << error;
        // CompareTables answers with the first difference as text, and with empty text when the
        // tables agree.
        EXPECT_EQ(CompareTables(rowClass, *text, *bytes), "");
        rows += text->Count();
    }
    EXPECT_GT(rows, 1000u);  // the designers' data, not empty files
}

TEST(Tables, TheComparisonNamesTheFirstDifferentCell) {
    const auto* rowClass = RowClasses::Find("TabDesc");
    ASSERT_TRUE(rowClass);
    auto a = rowClass->create({});
    auto b = rowClass->create({});
    std::string error;
    ASSERT_TRUE(a->ParseText("x\t7\tnote\ttab_a\tdesc_a\n", error));
    ASSERT_TRUE(b->ParseText("x\t7\tnote\ttab_a\tdesc_b\n", error));
    // Rows are counted from 1, and the cell is named by its column, with both values quoted.
    EXPECT_EQ(CompareTables(*rowClass, *a, *b), "row 1 (Id 7), column Desc: 'desc_a' against 'desc_b'");
    auto c = rowClass->create({});
    // Tables of different length are reported by their counts, without naming a cell.
    EXPECT_EQ(CompareTables(*rowClass, *a, *c), "1 rows against 0");
}

TEST(Tables, RowClassesWriteTheirExactRecords) {
    DRTabDesc tab;
    tab.Id = 7;
    tab.Tab = "a";
    tab.Desc = "b";
    DRMachineMultiple multiple;
    multiple.Id = 1;
    multiple.MachineId = 101;
    multiple.Level = 5;
    multiple.RevenueMultiple = 2000;
    engine::ByteWriter a, b;
    tab.WriteDataRow(a);
    multiple.WriteDataRow(b);
    // The id takes one byte, and each string is its length followed by its characters.
    EXPECT_EQ(a.Bytes(), (Bytes{0x07, 0x01, 0x61, 0x01, 0x62}));
    // Ints are stored seven bits to a byte, lowest bits first, with the high bit set while more
    // follow. 2000 is 15 * 128 + 80, so it becomes 0xD0 (80 with the high bit) and 0x0F; 101 and 5
    // are below 128 and take one byte each.
    EXPECT_EQ(b.Bytes(), (Bytes{0x01, 0x65, 0x05, 0xD0, 0x0F}));
}

TEST(Tables, ADamagedTableGivesItsError) {
    const auto* machine = RowClasses::Find("Machine");
    ASSERT_TRUE(machine);
    Bytes baked = BakedBytes(*machine);
    // The cases below cut pieces off these bytes, so the file must hold real data for the cuts to
    // mean anything.
    ASSERT_GT(baked.size(), 40u);
    struct Case {
        const char* what;
        Bytes bytes;
        const char* error;
    };
    // A record starts with its length in the same seven-bit form. 0x7F promises 127 bytes where
    // one follows; the fifth 0xFF still asks for another byte; 0x02 matches the two bytes after
    // it, which are too few for Machine's columns. The error given is a fragment to be found in
    // the message, not the whole message.
    const Case cases[] = {
        {"the last record cut short", Bytes(baked.begin(), baked.end() - 1), ""},
        {"a record cut inside its length", Bytes(baked.begin(), baked.begin() + 1), ""},
        {"a length past the end", Bytes{0x7F, 0x01}, ""},
        {"a sixth length byte", Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}, "7 bit encoded int is invalid."},
        {"a record too short for its columns", Bytes{0x02, 0x01, 0x00},
         "Can not parse data row bytes for data table 'Varnok.DRMachine'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new table for each case, so rows read before one failure cannot affect the next.
        auto table = machine->create({});
        std::string error;
        EXPECT_FALSE(table->ParseBytes(c.bytes, error));
        EXPECT_FALSE(error.empty());
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

TEST(Tables, ABadCellNamesItsTableAndLine) {
    const auto* storage = RowClasses::Find("Storage");
    ASSERT_TRUE(storage);
    struct Case {
        std::string text;
        int line;
        const char* reason;
    };
    const Case cases[] = {
        {"# header\nok\t1\t0\t3\t2\t2\t2\t1\nbad\t2\t0\tthree\t2\t2\t2\t2\n", 3, "'three' is not an int."},
        {"short\t1\t0\t3\n", 1, "Cell 4 is missing"},
        {"a\t1\t0\t3\t2\t2\t2\t1\nb\t1\t0\t3\t2\t2\t2\t1\n", 2, "Already exist '1' in data table 'Varnok.DRStorage'."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto table = storage->create({});
        std::string error;
        EXPECT_FALSE(table->ParseText(c.text, error));
        EXPECT_EQ(table->FailedLine(), c.line);
        // The message carries both the table's full name and the reason for the cell.
        EXPECT_NE(error.find("Can not parse data row string for data table 'Varnok.DRStorage'"), std::string::npos)
            << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(Tables, EveryRowClassIsInTheTableServicesRegistry) {
    engine::RowRegistry registry;
    RowClasses::RegisterAll(registry);
    // The registry is asked by full name, while RowClasses::Find takes the bare table name, such
    // as Storage.
    for (const auto& rowClass : RowClasses::All()) EXPECT_TRUE(registry.Find(rowClass.fullName)) << rowClass.fullName;
    EXPECT_FALSE(registry.Find("Varnok.DRNope"));
}

TEST(Tables, ManagerAutoColumnsAnswerByName) {
    DRManagerAuto row;
    row.Id = 3;
    row.Id12Level = 4;
    row.Id10014Level = 9;
    ManagerAutoData data(row);
    EXPECT_EQ(data.Stage(), 3);
    // The card number picks the column: 12 reads Id12Level.
    EXPECT_EQ(data.LevelOfCard(12), 4);
    EXPECT_EQ(data.Level("Id10014Level"), 9);
    EXPECT_EQ(data.LevelOfCard(99), std::nullopt);
    EXPECT_EQ(data.Level("Id"), std::nullopt);  // the key is not a level column
}

TEST(Tables, SkillTextsParseInTextOrder) {
    // A bar separates the pairs and an underscore the key from its value; values may be negative.
    auto effects = ManagerCardData::ParseSkillEffects("3_15|12_-1");
    ASSERT_EQ(effects.size(), 2u);
    EXPECT_EQ(effects.front().first, 3);
    EXPECT_EQ(effects.at(3), 15);
    EXPECT_EQ(effects.at(12), -1);
    auto powers = ManagerUpgradeData::ParseSkillPowers("3600_1.5|0_0.25");
    // These numbers are exact as floats, so comparing with == is sound.
    EXPECT_EQ(powers, (SkillPowers{{3600.0f, 1.5f}, {0.0f, 0.25f}}));
    // A missing value, a key or value that is not a number, and a repeated key each raise; a bad
    // pair is not skipped.
    for (const char* bad : {"", "3", "3_x", "a_1", "3_1|3_2"})
        EXPECT_THROW(ManagerCardData::ParseSkillEffects(bad), std::exception) << bad;
    // One good pair does not save the text: the whole parse fails.
    EXPECT_THROW(ManagerUpgradeData::ParseSkillPowers("1_2|oops"), std::exception);
}
