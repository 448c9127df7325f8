/*
 * Checks typed data tables in their two stored forms, length-prefixed bytes and tab-separated
 * text, and then the DataTables service that loads them as assets. A row type lists its columns
 * once in Columns, and reading and writing both follow that order. The first tests call ParseBytes
 * and ParseText directly and compare rows or exact error texts. The LoaderTest cases go through
 * Resources: LoadDataTable accepts or refuses a name at once, and the outcome of an accepted load
 * reaches the callbacks during resources->Update().
 */
#include "engine/services/DataTable.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "TestPaths.h"
#include "engine/core/Files.h"
#include "engine/services/Resources.h"

using namespace engine;
using Bytes = std::vector<std::uint8_t>;
namespace fs = std::filesystem;

namespace {

/// A row with one column of each type; cell 3 of its text form is a designer note.
struct DRProbe : Row<DRProbe> {
    // Cell 0 is ignored, cell 1 is the Id and cell 3 is passed over, so Count is read from cell 2
    // and Title from cell 4. The byte form holds no note.
    static constexpr std::array NoteCells{3};
    int Count = 0;
    std::string Title;
    bool Enabled = false;
    float Scale = 0;
    std::vector<int> Ids;
    // The order of the arguments is the storage order in both forms; swapping two of them changes
    // how existing data is read.
    void Columns(auto& column) { column(Count, Title, Enabled, Scale, Ids); }
    // Compares Id as well, which comes from the Row base and is not among the columns. Scale is
    // compared exactly, so the round trip has to keep each bit that matters to the value.
    bool operator==(const DRProbe& o) const {
        return Id == o.Id && Count == o.Count && Title == o.Title && Enabled == o.Enabled && Scale == o.Scale &&
               Ids == o.Ids;
    }
};

DRProbe Probe(int id, int count, std::string title, bool enabled, float scale, std::vector<int> ids) {
    DRProbe row;
    row.Id = id;
    row.Count = count;
    row.Title = std::move(title);
    row.Enabled = enabled;
    row.Scale = scale;
    row.Ids = std::move(ids);
    return row;
}

/// Two text columns, as in the table of tab descriptions.
struct DRPair : Row<DRPair> {
    std::string Tab, Desc;
    void Columns(auto& column) { column(Tab, Desc); }
};

// For input that must be refused: a parse that succeeds is recorded as a test failure here, and
// the caller's comparison then sees whatever text was left in error.
std::string ParseError(DataTableBase& table, const Bytes& bytes) {
    std::string error;
    EXPECT_FALSE(table.ParseBytes(bytes, error));
    return error;
}

}  // namespace

TEST(DataTable, RowsRoundTripThroughTheByteForm) {
    // Covers the edges of each type: empty text and list, a negative id, text beyond ASCII, and
    // both ends of the int range. The lowest int is written as -2147483647 - 1 because the literal
    // 2147483648 does not fit an int. The 200 characters need a length above 127, which no longer
    // fits one 7-bit group.
    const DRProbe rows[] = {
        Probe(1, 0, "", false, 0.0f, {}),
        Probe(-7, 300, "\u00e9t\u00e9", true, -2.5f, {1, -1, 2147483647}),
        Probe(2147483647, -2147483647 - 1, std::string(200, 'x'), true, 1e-30f, std::vector<int>(40, 9)),
    };
    DataTable<DRProbe> table("Varnok.DRProbe", "");
    for (auto& row : rows) table.Add(std::make_unique<DRProbe>(row));
    DataTable<DRProbe> copy("Varnok.DRProbe", "");
    std::string error;
    ASSERT_TRUE(copy.ParseBytes(table.ToBytes(), error)) << error;
    ASSERT_EQ(copy.Count(), 3u);
    // Rows() keeps the order in which rows were added, not the order of ids: -7 stands between 1
    // and 2147483647.
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(*copy.Rows()[i], rows[i]) << i;
    EXPECT_EQ(*copy.Get(-7), rows[1]);
    EXPECT_EQ(copy.Get(5), nullptr);
}

TEST(DataTable, RecordsHaveTheirExactBytes) {
    DataTable<DRPair> table("Varnok.DRPair", "");
    auto row = std::make_unique<DRPair>();
    row->Id = 7;
    row->Tab = "a";
    row->Desc = "b";
    table.Add(std::move(row));
    // The first byte counts what follows it in the record: 5 bytes, namely the id 7, then length 1
    // and 'a', then length 1 and 'b'.
    EXPECT_EQ(table.ToBytes(), (Bytes{0x05, 0x07, 0x01, 0x61, 0x01, 0x62}));

    // A longer record than its columns need: the rest is skipped and the next record follows it.
    DataTable<DRPair> read("Varnok.DRPair", "");
    std::string error;
    // The first record claims 7 bytes but its columns use 5, so the two 0xEE bytes are skipped by
    // means of the length. The next record starts at 0x03 and holds id 8 with two empty strings.
    ASSERT_TRUE(read.ParseBytes(Bytes{0x07, 0x07, 0x01, 0x61, 0x01, 0x62, 0xEE, 0xEE, 0x03, 0x08, 0x00, 0x00}, error))
        << error;
    ASSERT_EQ(read.Count(), 2u);
    EXPECT_EQ(read.Rows()[0]->Desc, "b");
    EXPECT_EQ(read.Rows()[1]->Id, 8);
    EXPECT_EQ(read.Rows()[1]->Tab, "");

    DataTable<DRPair> empty("Varnok.DRPair", "");
    EXPECT_TRUE(empty.ParseBytes(Bytes{}, error));
    EXPECT_EQ(empty.Count(), 0u);
}

TEST(DataTable, ByteFormErrorsUseTheirTexts) {
    struct Case {
        Bytes bytes;
        std::string error;
    };
    const std::string prefix = "Can not parse data row bytes for data table 'Varnok.DRPair.Extra' with exception '";
    // Errors inside a record carry the prefix and count offsets from the record's start: in the
    // second case the text length at offset 1 asks for a byte at offset 2 of 2. A duplicate id, or
    // a fault in the record length itself, is reported without the prefix, and the offset then
    // counts from the start of the whole input.
    const Case cases[] = {
        {{0x06, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}, prefix + "7 bit encoded int is invalid.'."},
        {{0x02, 0x07, 0x01}, prefix + "Cannot read 1 bytes at offset 2: only 0 of 2 bytes are left.'."},
        {{0x03, 0x07, 0x05, 0x61}, prefix + "Cannot read 5 bytes at offset 2: only 1 of 3 bytes are left.'."},
        {{0x03, 0x07, 0x00, 0x00, 0x03, 0x07, 0x00, 0x00}, "Already exist '7' in data table 'Varnok.DRPair.Extra'."},
        {{0x09, 0x07}, "Cannot read 9 bytes at offset 1: only 1 of 2 bytes are left."},
        {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}, "7 bit encoded int is invalid."},
    };
    for (const auto& c : cases) {
        DataTable<DRPair> table("Varnok.DRPair", "Extra");
        EXPECT_EQ(ParseError(table, c.bytes), c.error);
    }
}

TEST(DataTable, TextRowsSkipNotesCommentsAndQuotes) {
    const std::string text =
        "#\tId\tCount\tnote\tTitle\n"
        "# 5\t6\t7\n"
        "\r\n"
        "x\t1\t\"12\"\tany note\thello world\tTRUE\t1.25\t1,2,-3\r\n"
        "\n"
        "x\t2\t -4 \t\t\"quoted\"\tfalse\t-0.5\t7\tignored\tcells\r"
        "x\t3\t+5\t\t\tTrue\t3\t0";
    DataTable<DRProbe> table("Varnok.DRProbe", "");
    std::string error;
    ASSERT_TRUE(table.ParseText(text, error)) << error;
    EXPECT_EQ(table.FailedLine(), 0);
    ASSERT_EQ(table.Count(), 3u);
    // Quotes around "12" are dropped before the number is read, and the note in cell 3 does not
    // reach Title.
    EXPECT_EQ(*table.Rows()[0], Probe(1, 12, "hello world", true, 1.25f, {1, 2, -3}));
    // Spaces around -4 are accepted, and the cells after the last column are ignored.
    EXPECT_EQ(*table.Rows()[1], Probe(2, -4, "quoted", false, -0.5f, {7}));
    EXPECT_EQ(*table.Rows()[2], Probe(3, 5, "", true, 3.0f, {0}));
}

TEST(DataTable, TextFormErrorsUseTheirTexts) {
    // Rebuilds the two layers of message, row inside table, around the innermost reason; each
    // layer closes with its own quote and full stop, hence the doubled ending.
    auto wrap = [](const std::string& inner) {
        return "Can not parse data table string with exception 'Can not parse data row string for data table "
               "'Varnok.DRProbe' with exception '" +
               inner + "'.'.";
    };
    struct Case {
        std::string line, error;
    };
    // Cells count from 0, so a row of 7 cells ends at cell 6 and the list in cell 7 is missing. An
    // empty list cell is an error and does not give an empty list, and a decimal comma is refused.
    const Case cases[] = {
        {"x\t1\t2\tn\tt\ttrue\t1", wrap("Cell 7 is missing: the row has 7 cells.")},
        {"x\t1\t2.5\tn\tt\ttrue\t1\t1", wrap("'2.5' is not an int.")},
        {"x\t1\t+-2\tn\tt\ttrue\t1\t1", wrap("'+-2' is not an int.")},
        {"x\t1\t2\tn\tt\tyes\t1\t1", wrap("'yes' is not True or False.")},
        {"x\t1\t2\tn\tt\ttrue\t1,5\t1", wrap("'1,5' is not a number.")},
        {"x\t1\t2\tn\tt\ttrue\t1\t", wrap("'' is not an int.")},
        {"x\t1\t2\tn\tt\ttrue\t1\t1,,2", wrap("'' is not an int.")},
        {"x\t1\t2\tn\tt\ttrue\t1\t1\nx\t1\t2\tn\tt\ttrue\t1\t1",
         wrap("Already exist '1' in data table 'Varnok.DRProbe'.")},
    };
    for (const auto& c : cases) {
        DataTable<DRProbe> table("Varnok.DRProbe", "");
        std::string error;
        EXPECT_FALSE(table.ParseText("# header\r\n\r\n" + c.line, error)) << c.line;
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(table.FailedLine(), c.line.find('\n') == std::string::npos ? 3 : 4) << c.line;
    }
}

namespace {

// A packaged asset folder with a table loader over it.
struct LoaderTest : ::testing::Test {
    // The process id in the path keeps test processes that run side by side out of each other's
    // files.
    fs::path folder = varnok::test::BinaryDir() / "test-tables" / std::to_string(::getpid());
    RowRegistry registry;
    std::unique_ptr<Resources> resources;
    std::unique_ptr<DataTables> tables;
    std::vector<std::string> journal;

    void SetUp() override {
        // Clears what an earlier run with the same process id may have left if it ended before
        // TearDown.
        fs::remove_all(folder);
        fs::create_directories(folder / "tables");
        registry.Register<DRPair>("Varnok.DRPair");
        resources = std::make_unique<Resources>(ResourceMode::Packaged, folder);
        tables = std::make_unique<DataTables>(registry, *resources);
        tables->SetCallbacks(
            [this](const std::string& asset, const std::any& user) {
                // The cast throws unless the user data is a std::string, so each load through this
                // service has to pass one, even an empty one.
                journal.push_back("ok " + asset + " " + std::any_cast<std::string>(user));
            },
            [this](const std::string& asset, const std::string& error, const std::any& user) {
                journal.push_back("failed " + asset + " " + std::any_cast<std::string>(user) + ": " + error);
            });
    }
    void TearDown() override { fs::remove_all(folder); }
};

}  // namespace

TEST_F(LoaderTest, LoadsNamedTablesAtTheNextUpdate) {
    Files::WriteAtomic(folder / "tables/Pair.bytes", std::string("\x05\x07\x01\x61\x01\x62", 6));
    // The explicit length is needed because the bytes contain zeros; without it the string would
    // end after the second byte.
    Files::WriteAtomic(folder / "tables/Pair_Extra.bytes", std::string("\x03\x09\x00\x00\x03\x0A\x00\x00", 8));
    // A result that tests false means the load was accepted. For "Pair_Extra" the part before the
    // underscore selects the row class DRPair, and the rest names the table.
    EXPECT_FALSE(tables->LoadDataTable("Pair", std::string("module A")));
    EXPECT_FALSE(tables->LoadDataTable("Pair_Extra", std::string("module B")));
    // A missing file is no reason to refuse the call; it shows up as a failure at the update.
    EXPECT_FALSE(tables->LoadDataTable("Pair_Missing", std::string("module C")));
    EXPECT_TRUE(journal.empty());
    resources->Update();
    ASSERT_EQ(journal.size(), 3u);
    EXPECT_EQ(journal[0], "ok tables/Pair.bytes module A");
    EXPECT_EQ(journal[1], "ok tables/Pair_Extra.bytes module B");
    EXPECT_TRUE(journal[2].starts_with("failed tables/Pair_Missing.bytes module C: Cannot open")) << journal[2];

    auto* pair = tables->Get<DRPair>("Varnok.DRPair");
    ASSERT_TRUE(pair);
    EXPECT_EQ(pair->Get(7)->Desc, "b");
    auto* extra = tables->Get<DRPair>("Varnok.DRPair", "Extra");
    ASSERT_TRUE(extra);
    EXPECT_EQ(extra->FullName(), "Varnok.DRPair.Extra");
    EXPECT_EQ(extra->Count(), 2u);
}

TEST_F(LoaderTest, RefusedNamesOnlyWarn) {
    EXPECT_EQ(tables->LoadDataTable("", std::string()), "Data table name is invalid.");
    EXPECT_EQ(tables->LoadDataTable("Pair_A_B", std::string()), "Data table name is invalid.");
    EXPECT_EQ(tables->LoadDataTable("Nope", std::string()),
              "Can not get data row type with class name 'Varnok.DRNope'.");
    EXPECT_FALSE(tables->LoadDataTable("Pair", std::string()));
    // The first load is still waiting for its asset, yet its table already exists, so the same
    // name is refused before any update.
    EXPECT_EQ(tables->LoadDataTable("Pair", std::string()), "Already exist data table 'Varnok.DRPair'.");
    EXPECT_EQ(tables->Find("Varnok.DRPair", "A"), nullptr);
    resources->Update();
    EXPECT_EQ(journal.size(), 1u);  // only the one accepted load reports
}

TEST_F(LoaderTest, ABrokenTableReportsFailureAndTextAssetsReadAsText) {
    Files::WriteAtomic(folder / "tables/Pair.bytes", std::string("\x03\x07\x00\x00\x03\x07\x00\x00", 8));
    Files::WriteAtomic(folder / "tables/Pair.txt", "#\tId\tnote\n\t4\t\"x\"\t\"y\"\n");
    tables->LoadDataTable("Pair", std::string("bytes"));
    // A second service over the same resources, switched to the text form by its last argument. It
    // holds tables of its own, so its DRPair does not clash with the one in the first service.
    DataTables textTables(registry, *resources, false);
    textTables.SetCallbacks([this](const std::string& asset, const std::any&) { journal.push_back("ok " + asset); },
                            nullptr);
    textTables.LoadDataTable("Pair", std::string("text"));
    resources->Update();
    ASSERT_EQ(journal.size(), 2u);
    EXPECT_EQ(journal[0], "failed tables/Pair.bytes bytes: Already exist '7' in data table 'Varnok.DRPair'.");
    EXPECT_EQ(journal[1], "ok tables/Pair.txt");
    // DRPair declares no note cells, so the header's word "note" has no effect: cell 2 is Tab and
    // cell 3 is Desc.
    EXPECT_EQ(textTables.Get<DRPair>("Varnok.DRPair")->Get(4)->Desc, "y");

    Resources sources(ResourceMode::Editor, folder);
    // Without the third argument the form follows the resource mode: text in the editor, bytes
    // when packaged.
    EXPECT_EQ(DataTables(registry, sources).AssetName("Pair"), "tables/Pair.txt");
    EXPECT_EQ(tables->AssetName("Pair"), "tables/Pair.bytes");
}

TEST_F(LoaderTest, ALoadOutlivedByItsTableOrItsServiceEndsQuietly) {
    Files::WriteAtomic(folder / "tables/Pair.bytes", std::string("\x05\x07\x01\x61\x01\x62", 6));
    tables->LoadDataTable("Pair", std::string("destroyed table"));
    // Destroying the table does not silence its load; the caller still gets one report, a failure
    // that names the reason. The name is free again at once, as the next load shows.
    tables->Destroy("Varnok.DRPair");
    resources->Update();
    ASSERT_EQ(journal.size(), 1u);
    EXPECT_EQ(journal[0],
              "failed tables/Pair.bytes destroyed table: The data table was destroyed before its asset arrived.");

    tables->LoadDataTable("Pair", std::string("destroyed service"));
    tables.reset();
    resources->Update();  // must not touch the destroyed service
    EXPECT_EQ(journal.size(), 1u);
}
