/*
 * The tests append to a ServiceJournal in a scratch folder and read the file back as parsed lines.
 * A shared FixedClock supplies the time, so stamps compare exactly and move only when a test adds
 * to clock->now. One test covers what a line holds and reopening, the other the size bound and the
 * step into an older file.
 */
#include "services/Journal.h"

#include "services/ServiceTestSupport.h"

using namespace Varnok;
using Varnok::testing::FixedClock;
using Varnok::testing::ReadLines;
using Varnok::testing::ScratchFolder;

TEST(ServiceJournalTest, LinesCarryTimeServiceEventAndTypedFields) {
    ScratchFolder folder("journal-fields");
    auto clock = std::make_shared<FixedClock>();
    // Nothing in this test creates "sub", so the lines can be read back only if the journal makes
    // the missing folder.
    ServiceJournal journal(folder.path / "sub" / ServiceJournal::kFileName, clock);
    journal.Append("review", "launch_flow",
                   {{"ok", true}, {"error", std::int64_t(-7)}, {"revenue", 0.25}, {"info", std::string("a\"b")}});
    clock->now += 5;
    journal.Append("attribution", "connect");

    auto lines = ReadLines(journal.Path());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["time"], 1'700'000'000'000);
    EXPECT_EQ(lines[0]["service"], "review");
    EXPECT_EQ(lines[0]["event"], "launch_flow");
    EXPECT_EQ(lines[0]["ok"], true);
    EXPECT_EQ(lines[0]["error"], -7);
    EXPECT_EQ(lines[0]["revenue"], 0.25);
    EXPECT_EQ(lines[0]["info"], "a\"b");
    EXPECT_EQ(lines[1]["time"], 1'700'000'000'005);

    // A journal opened again on the same file appends after what is there.
    ServiceJournal reopened(journal.Path(), clock);
    reopened.Append("analytics", "Open_Noad");
    EXPECT_EQ(ReadLines(journal.Path()).size(), 3u);
}

TEST(ServiceJournalTest, TheFileStaysWithinItsBoundAndKeepsOneOlderGeneration) {
    ScratchFolder folder("journal-bound");
    auto clock = std::make_shared<FixedClock>();
    constexpr std::uintmax_t kBound = 4096;
    ServiceJournal journal(folder.path / ServiceJournal::kFileName, clock, kBound);
    const std::string padding(100, 'x');
    // Each line carries 100 bytes of padding, so 500 of them exceed 50,000 bytes against a bound
    // of 4096. The journal has to roll over more than ten times, which also puts the replacing of
    // an existing older file to the test.
    for (int i = 0; i < 500; ++i) {
        journal.Append("analytics", "tick", {{"n", std::int64_t(i)}, {"pad", padding}});
        ASSERT_LE(std::filesystem::file_size(journal.Path()), kBound) << "after line " << i;
    }
    ASSERT_TRUE(std::filesystem::exists(journal.OlderPath()));
    EXPECT_LE(std::filesystem::file_size(journal.OlderPath()), kBound);
    EXPECT_FALSE(std::filesystem::exists(folder.path / "services.jsonl.2"));

    // Nothing is lost inside the two generations: the older one ends where the current one starts,
    // and the newest line is the last one written.
    auto older = ReadLines(journal.OlderPath());
    auto current = ReadLines(journal.Path());
    ASSERT_FALSE(older.empty());
    ASSERT_FALSE(current.empty());
    EXPECT_EQ(older.back()["n"].get<int>() + 1, current.front()["n"].get<int>());
    EXPECT_EQ(current.back()["n"], 499);
}
