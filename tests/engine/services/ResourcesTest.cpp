/*
 * Tests loading files by name from a folder, where requests are queued and their results arrive
 * through callbacks during Update. The fixture fills a folder of its own with two small files, and
 * its callbacks turn each result into a journal line, so order and error text can be compared. The
 * tests cover delivery order, refused names, the check against a version list, and text handed to
 * a parser.
 */
#include "engine/services/Resources.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "TestPaths.h"
#include "engine/core/Files.h"
#include "engine/services/Checksum.h"
#include "engine/services/Config.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

struct ResourcesTest : ::testing::Test {
    // The process id keeps test processes that run at the same time out of each other's folders.
    fs::path folder = varnok::test::BinaryDir() / "test-resources" / std::to_string(::getpid());
    std::vector<std::string> journal;
    // The user value is cast back to std::string, so each request must pass a std::string. A bare
    // literal would be stored as a const char pointer and the cast would throw.
    Resources::LoadCallbacks callbacks{
        [this](const std::string& name, std::span<const std::uint8_t> bytes, const std::any& user) {
            journal.push_back(std::any_cast<std::string>(user) + " " + name + " = " +
                              std::string(bytes.begin(), bytes.end()));
        },
        [this](const std::string& name, const std::string& error, const std::any& user) {
            journal.push_back(std::any_cast<std::string>(user) + " " + name + ": " + error);
        }};

    void SetUp() override {
        fs::remove_all(folder);
        fs::create_directories(folder / "config");
        Files::WriteAtomic(folder / "config/a.txt", "A");
        Files::WriteAtomic(folder / "config/b.txt", "B");
    }
    void TearDown() override { fs::remove_all(folder); }
};

}  // namespace

TEST_F(ResourcesTest, ResultsArriveAtTheNextUpdateByPriority) {
    Resources resources(ResourceMode::Packaged, folder);
    // Higher priority is delivered first and equal priorities keep the order of the requests: the
    // two at 100, then the two at 20.
    resources.LoadAsset("config/a.txt", 20, callbacks, std::string("low"));
    resources.LoadAsset("config/b.txt", 100, callbacks, std::string("high"));
    resources.LoadAsset("config/c.txt", 100, callbacks, std::string("missing"));
    resources.LoadAsset("config/a.txt", 20,
                        {[&](const std::string&, std::span<const std::uint8_t>, const std::any&) {
                             journal.push_back("chained request");
                             // A request made inside a callback waits for the following Update,
                             // even though this one is still running. That is why the journal has
                             // 4 entries first and the fifth comes later.
                             resources.LoadAsset("config/b.txt", 0, callbacks, std::string("next"));
                         },
                         nullptr},
                        std::string());
    // Nothing is reported from within LoadAsset, not even the file that does not exist.
    EXPECT_TRUE(journal.empty());
    resources.Update();
    ASSERT_EQ(journal.size(), 4u);
    EXPECT_EQ(journal[0], "high config/b.txt = B");
    // Only the start is compared, since the rest of the message depends on the folder.
    EXPECT_TRUE(journal[1].starts_with("missing config/c.txt: Cannot open '")) << journal[1];
    EXPECT_EQ(journal[2], "low config/a.txt = A");
    EXPECT_EQ(journal[3], "chained request");
    resources.Update();
    ASSERT_EQ(journal.size(), 5u);
    EXPECT_EQ(journal[4], "next config/b.txt = B");
}

TEST_F(ResourcesTest, NamesThatWouldLeaveTheFolderAreRefused) {
    for (const char* name : {"../secret", "config/../../x", "/etc/passwd", "config\\a.txt", "", "config//a.txt",
                             "./config/a.txt", "c:/x"}) {
        EXPECT_FALSE(Resources::IsSafeName(name)) << name;
    }
    EXPECT_TRUE(Resources::IsSafeName("config/a.txt"));
    // Two dots inside a longer name are allowed; they are refused only as a whole path segment.
    EXPECT_TRUE(Resources::IsSafeName("tables/Machine..bytes"));

    // The root is the config folder, so this name would lead to a file that exists. It is refused
    // for its form, and the refusal comes through the error callback rather than as an exception.
    Resources resources(ResourceMode::Editor, folder / "config");
    resources.LoadAsset("../config/a.txt", 0, callbacks, std::string("up"));
    resources.Update();
    ASSERT_EQ(journal.size(), 1u);
    EXPECT_EQ(journal[0], "up ../config/a.txt: Resource name '../config/a.txt' is not allowed.");

    // Each line has a name, a length and a hash separated by tabs. The message must begin with the
    // resource name, which shows that the name was rejected and not the line's format.
    for (const char* line : {"../x\t1\t00000000", "/abs\t1\t00000000", "a\\b\t1\t00000000"}) {
        try {
            VersionList::Parse(std::string("version 1\n") + line + "\n");
            ADD_FAILURE() << line;
        } catch (const std::exception& e) {
            EXPECT_TRUE(std::string(e.what()).starts_with("Resource name '")) << e.what();
        }
    }
}

TEST_F(ResourcesTest, UpdatableResourcesAreUsedOnlyWhenTheyMatchTheList) {
    auto digest = *DigestFile(folder / "config/a.txt");
    VersionList list;
    list.version = 3;
    // One entry for each outcome: a.txt matches, b.txt has the right length of 1 but the checksum
    // of a.txt, and gone.txt is not on disk.
    list.entries = {
        {"config/a.txt", digest.length, digest.crc}, {"config/b.txt", 1, digest.crc}, {"config/gone.txt", 1, 0}};
    // Formatting, parsing and formatting again must give the same text, so nothing is lost on the
    // way to disk.
    EXPECT_EQ(VersionList::Parse(list.Format()).Format(), list.Format());
    Files::WriteAtomic(folder / Resources::kVersionListName, list.Format());
    // This file is on disk but not in the list, so loading it must fail all the same.
    Files::WriteAtomic(folder / "config/unlisted.txt", "U");

    Resources resources(ResourceMode::Updatable, folder);
    EXPECT_FALSE(resources.NeedsVersionListUpdate(3));
    EXPECT_TRUE(resources.NeedsVersionListUpdate(4));
    auto check = resources.CheckResources();
    EXPECT_EQ(check.readyCount, 1);
    ASSERT_EQ(check.toUpdate.size(), 2u);
    EXPECT_EQ(check.toUpdate[0]->name, "config/b.txt");
    EXPECT_EQ(check.toUpdate[1]->name, "config/gone.txt");

    // The equal priorities keep the results in request order, which the comparison with the
    // expected list relies on.
    for (const char* name : {"config/a.txt", "config/b.txt", "config/unlisted.txt"})
        resources.LoadAsset(name, 0, callbacks, std::string("u"));
    resources.Update();
    const std::vector<std::string> expected = {
        "u config/a.txt = A",
        "u config/b.txt: Resource 'config/b.txt' is not ready: its length or hash does not match the version list.",
        "u config/unlisted.txt: Resource 'config/unlisted.txt' is not in the version list.",
    };
    EXPECT_EQ(journal, expected);

    Files::WriteAtomic(folder / Resources::kVersionListName, "version x\n");
    // A list that cannot be parsed counts as out of date, even for the version the folder had
    // before.
    EXPECT_TRUE(Resources(ResourceMode::Updatable, folder).NeedsVersionListUpdate(3));
}

TEST_F(ResourcesTest, TextAssetsFeedTheirReader) {
    // A valid line splits at its tabs into four columns: an empty one, key, note and value. "Bad"
    // has one tab too few and yields three.
    Files::WriteAtomic(folder / "config/DefaultConfig.txt", "#\tkey\tnote\tvalue\n\tSpeed\t\t2.5\n\tBad\t\n");
    Resources resources(ResourceMode::Editor, folder);
    ConfigComponent config;
    std::vector<std::string> results;
    // This and the next callback refer to locals of the test, so the Update that runs them must
    // come before those go out of scope.
    auto parse = [&](std::string_view text, std::string& error) { return config.Parse(text, error); };
    auto done = [&](const std::string& name, const std::string& error, const std::any& user) {
        results.push_back(std::any_cast<std::string>(user) + " " + name + " [" + error + "]");
    };
    resources.LoadText("config/DefaultConfig.txt", 0, parse, done, std::string("preload"));
    resources.LoadText("config/Nothing.txt", 0, parse, done, std::string("preload"));
    resources.Update();
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0],
              "preload config/DefaultConfig.txt [Can not parse config line string '\tBad\t' which column "
              "count is invalid.]");
    EXPECT_TRUE(results[1].starts_with("preload config/Nothing.txt [Cannot open '")) << results[1];
    // The value read before the faulty line stays in place although the load as a whole was
    // reported as failed.
    EXPECT_EQ(config.GetFloat("Speed"), 2.5f);
}
