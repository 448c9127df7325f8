/*
 * Runs the curl web client, and the resource updates built on it, against a small HTTP server on
 * the local machine. Requests are started first and answered later: callbacks arrive while Update
 * is called, so each test starts its work and then calls Pump until a callback has set a result or
 * filled a journal. The order and wording of those journals are part of what is checked. Files go
 * to a folder of the process that the fixture empties before a test and removes after it.
 */
#include "engine/platform/CurlWeb.h"

#include <arpa/inet.h>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <thread>

#include "TestPaths.h"
#include "engine/core/Files.h"
#include "engine/platform/TestHttpServer.h"
#include "engine/services/Checksum.h"
#include "engine/services/Resources.h"

using namespace engine;
using engine::test::TestHttpServer;
namespace fs = std::filesystem;

namespace {

// Runs the web client's deliveries until `done` holds, for at most ten seconds.
bool Pump(IWeb& web, const std::function<bool()>& done, const std::function<void()>& alsoEachFrame = nullptr) {
    // A steady clock is used so that a change of the system time can neither cut the wait short
    // nor stretch it.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The condition is tested before the deadline and before the first Update, so work that is
    // already done returns true at once.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        // Callbacks run inside this call on the test's thread, which is why they may write to
        // plain locals without a lock.
        web.Update();
        if (alsoEachFrame) alsoEachFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

std::uint32_t CrcOf(const std::string& text) {
    return Crc32(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

struct CurlWebTest : ::testing::Test {
    // The process id separates the folders of test processes that run at the same time.
    fs::path folder = varnok::test::BinaryDir() / "test-web" / std::to_string(::getpid());
    void SetUp() override {
        // Files left by an earlier process with the same id would make downloads look finished
        // before they start.
        fs::remove_all(folder);
        fs::create_directories(folder);
        // The test server is local: a proxy set for the machine must not be asked for it.
        ::setenv("no_proxy", "127.0.0.1", 1);
        ::setenv("NO_PROXY", "127.0.0.1", 1);
    }
    void TearDown() override { fs::remove_all(folder); }
};

}  // namespace

TEST_F(CurlWebTest, RequestsAreDeliveredOnTheCallingThreadAtUpdate) {
    TestHttpServer server([](const std::string& method, const std::string& path, const std::string& body) {
        if (path == "/echo") return TestHttpServer::Response{200, method + ":" + body};
        return TestHttpServer::Response{404, "no"};
    });
    CurlWeb web;
    std::vector<std::string> journal;
    // The user value comes back as the std::any given with the request. The cast needs exactly
    // std::string inside, so the requests below wrap their names; a bare literal would be stored
    // as a const char* and the cast would throw.
    auto ok = [&](const std::vector<std::uint8_t>& bytes, const std::any& user) {
        journal.push_back(std::any_cast<std::string>(user) + " ok " + std::string(bytes.begin(), bytes.end()));
    };
    auto failed = [&](const std::string& reason, const std::any& user) {
        journal.push_back(std::any_cast<std::string>(user) + " failed " + reason);
    };
    auto mainThread = std::this_thread::get_id();
    web.Get(server.Url("/echo"), std::string("get"), ok, failed);
    web.Post(
        server.Url("/echo"), "{\"a\":1}", "application/json", std::string("post"),
        [&](const std::vector<std::uint8_t>& bytes, const std::any& user) {
            EXPECT_EQ(std::this_thread::get_id(), mainThread);
            ok(bytes, user);
        },
        failed);
    web.Get(server.Url("/missing"), std::string("missing"), ok, failed);
    // Nothing is expected to listen on this port, so the connection itself fails instead of giving
    // an HTTP status. The end of that message comes from the system, so only its beginning is
    // compared below.
    web.Get("http://127.0.0.1:1/nothing", std::string("refused"), ok, failed);
    // No callback may run inside Get or Post, even for a request that fails quickly; all four wait
    // for Update.
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(web.Pending(), 4u);
    ASSERT_TRUE(Pump(web, [&] { return journal.size() == 4; }));
    EXPECT_EQ(web.Pending(), 0u);
    // The journal is checked by index, so answers must be delivered in the order the requests were
    // made.
    EXPECT_EQ(journal[0], "get ok GET:");
    EXPECT_EQ(journal[1], "post ok POST:{\"a\":1}");
    EXPECT_EQ(journal[2], "missing failed Request to '" + server.Url("/missing") + "' failed with HTTP status 404.");
    EXPECT_TRUE(journal[3].starts_with("refused failed Request to 'http://127.0.0.1:1/nothing' failed: "))
        << journal[3];
}

TEST_F(CurlWebTest, DownloadsAreCheckedBeforeTheyReplaceAFile) {
    const std::string content(100000, 'v');
    TestHttpServer server([&](const std::string&, const std::string&, const std::string&) {
        return TestHttpServer::Response{200, content};
    });
    CurlWeb web;
    struct Case {
        std::int64_t length;
        std::optional<std::uint32_t> crc;
        std::string error;  // empty for success
    };
    const std::string url = server.Url("/file.bin");
    // Three outcomes: a good file, a checksum that differs in one bit, and a length one byte
    // short. The last has no checksum, so only the length can refuse it.
    const Case cases[] = {
        {100000, CrcOf(content), ""},
        {100000, CrcOf(content) ^ 1,
         fmt::format("Hash mismatch for '{}': expected {:08x}, received {:08x}.", url, CrcOf(content) ^ 1,
                     CrcOf(content))},
        {99999, std::nullopt, "Length mismatch for '" + url + "': expected 99999 bytes, received 100000."},
    };
    for (const auto& c : cases) {
        auto target = folder / "sub" / "file.bin";
        Files::WriteAtomic(folder / "old.bin", "old");
        fs::create_directories(target.parent_path());
        // The target is put back to the old content in each round, since the first case replaces
        // it. From the second round on the file exists, and without the overwrite option the copy
        // would throw.
        fs::copy_file(folder / "old.bin", target, fs::copy_options::overwrite_existing);
        // Unset means no callback has run yet, an empty string means success, and other text is
        // the reason for the failure.
        std::optional<std::string> result;
        std::int64_t lastProgress = 0;
        IWeb::Download download;
        download.url = url;
        download.path = target;
        download.length = c.length;
        download.crc = c.crc;
        download.progress = [&](std::int64_t received, std::int64_t, const std::any&) { lastProgress = received; };
        download.success = [&](const std::any&) { result = ""; };
        download.failure = [&](const std::string& reason, const std::any&) { result = reason; };
        web.StartDownload(std::move(download));
        ASSERT_TRUE(Pump(web, [&] { return result.has_value(); }));
        EXPECT_EQ(*result, c.error);
        // A refused download must leave the earlier file as it was, byte for byte.
        EXPECT_EQ(Files::ReadText(target), c.error.empty() ? content : "old");
        // All 100000 bytes arrive in every case, also when 99999 were expected, so a refusal comes
        // after the transfer and not during it.
        EXPECT_EQ(lastProgress, 100000);
        // The data is collected beside the target under this name, and the partial file must be
        // gone after success and failure alike.
        EXPECT_FALSE(fs::exists(folder / "sub" / "file.bin.download"));
    }
}

TEST_F(CurlWebTest, UpdatableResourcesDownloadWithRetriesAndChecks) {
    const std::string machine = "machine table bytes", atlas = "atlas";
    VersionList list;
    list.version = 7;
    list.entries = {{"tables/Machine.bytes", static_cast<std::int64_t>(machine.size()), CrcOf(machine)},
                    {"art/atlas.png", static_cast<std::int64_t>(atlas.size()), CrcOf(atlas)}};
    const std::string listText = list.Format();
    // Atomic because the server may call its handler on another thread.
    std::atomic<int> machineTries{0};
    TestHttpServer server([&](const std::string&, const std::string& path, const std::string&) {
        if (path == "/v7/version.list") return TestHttpServer::Response{200, listText};
        // Tries one and two get a 503 and the third gets the data, so with a limit of two retries
        // the last try allowed succeeds.
        if (path == "/res/tables/Machine.bytes")
            return ++machineTries <= 2 ? TestHttpServer::Response{503, "busy"} : TestHttpServer::Response{200, machine};
        // The wrong body has the same five bytes of length as the right one, so only the checksum
        // can tell them apart.
        if (path == "/res/art/atlas.png") return TestHttpServer::Response{200, "atlaz"};  // always corrupt
        return TestHttpServer::Response{404, ""};
    });
    CurlWeb web;
    Resources resources(ResourceMode::Updatable, folder / "updates");
    // The update folder is empty, so no list is known and any version asks for an update.
    EXPECT_TRUE(resources.NeedsVersionListUpdate(7));

    std::optional<std::string> listResult;
    resources.UpdateVersionList(
        web, server.Url("/v7/version.list"), static_cast<std::int64_t>(listText.size()), CrcOf(listText),
        [&] { listResult = ""; }, [&](const std::string& error) { listResult = error; });
    ASSERT_TRUE(Pump(web, [&] { return listResult.has_value(); }));
    ASSERT_EQ(*listResult, "");
    EXPECT_FALSE(resources.NeedsVersionListUpdate(7));
    auto check = resources.CheckResources();
    EXPECT_EQ(check.readyCount, 0);
    ASSERT_EQ(check.toUpdate.size(), 2u);
    // 19 bytes for the table and 5 for the atlas make 24.
    EXPECT_EQ(check.updateLength, static_cast<std::int64_t>(machine.size() + atlas.size()));

    std::vector<std::string> journal;
    std::optional<bool> complete;
    Resources::UpdateCallbacks callbacks;
    callbacks.start = [&](const std::string& name, std::int64_t) { journal.push_back("start " + name); };
    callbacks.success = [&](const std::string& name, std::int64_t) { journal.push_back("ok " + name); };
    callbacks.failure = [&](const std::string& name, const std::string&, const std::string&, int retry, int limit) {
        journal.push_back(fmt::format("failed {} {}/{}", name, retry, limit));
    };
    callbacks.complete = [&](bool all) { complete = all; };
    // The last argument is the retry limit: two retries after the first try give at most three
    // requests for one file.
    resources.UpdateResources(web, server.Url("/res/"), callbacks, 2);
    ASSERT_TRUE(Pump(web, [&] { return complete.has_value(); }));
    EXPECT_FALSE(*complete);
    // The number before the slash counts the retries already used, so the first failure reads 0/2.
    // The atlas starts only after the table is done, which shows that files are fetched one after
    // another and that one failure does not undo another file's success.
    const std::vector<std::string> expected = {
        "start tables/Machine.bytes", "failed tables/Machine.bytes 0/2",
        "start tables/Machine.bytes", "failed tables/Machine.bytes 1/2",
        "start tables/Machine.bytes", "ok tables/Machine.bytes",
        "start art/atlas.png",        "failed art/atlas.png 0/2",
        "start art/atlas.png",        "failed art/atlas.png 1/2",
        "start art/atlas.png",        "failed art/atlas.png 2/2",
    };
    EXPECT_EQ(journal, expected);
    EXPECT_EQ(server.Hits("/res/art/atlas.png"), 3);
    EXPECT_FALSE(fs::exists(folder / "updates/art/atlas.png"));

    std::vector<std::string> loads;
    Resources::LoadCallbacks load{[&](const std::string& name, std::span<const std::uint8_t> bytes, const std::any&) {
                                      loads.push_back(name + " = " + std::string(bytes.begin(), bytes.end()));
                                  },
                                  [&](const std::string& name, const std::string& error, const std::any&) {
                                      loads.push_back(name + ": " + error);
                                  }};
    resources.LoadAsset("tables/Machine.bytes", 0, load);
    resources.LoadAsset("art/atlas.png", 0, load);
    // Both answers, the bytes and the refusal, must be in by the end of this one Update, in the
    // order the loads were asked for.
    resources.Update();
    ASSERT_EQ(loads.size(), 2u);
    EXPECT_EQ(loads[0], "tables/Machine.bytes = " + machine);
    EXPECT_EQ(loads[1],
              "art/atlas.png: Resource 'art/atlas.png' is not ready: its length or hash does not match the "
              "version list.");
    EXPECT_EQ(resources.CheckResources().readyCount, 1);
}

TEST_F(CurlWebTest, AVersionListWithAHostileNameIsRefusedWhole) {
    // The first line gives the version; each further line holds a name, a length and a checksum in
    // eight hex digits, separated by tabs.
    const std::string good = "version 1\nok.txt\t2\t" + fmt::format("{:08x}", CrcOf("ok")) + "\n";
    // The first entry is acceptable and the second climbs out of the folder, so this shows that
    // one bad name refuses the whole list.
    const std::string hostile = "version 2\nok.txt\t2\t00000000\n../../escape.txt\t2\t00000000\n";
    TestHttpServer server([&](const std::string&, const std::string& path, const std::string&) {
        return TestHttpServer::Response{200, path == "/good" ? good : hostile};
    });
    CurlWeb web;
    Resources resources(ResourceMode::Updatable, folder / "updates");
    // The length and checksum passed on are those of the very text the server sends, so the
    // transfer checks pass and only the content of the list can be refused.
    auto update = [&](const std::string& path, const std::string& list) {
        std::optional<std::string> result;
        resources.UpdateVersionList(
            web, server.Url(path), static_cast<std::int64_t>(list.size()), CrcOf(list), [&] { result = ""; },
            [&](const std::string& error) { result = error; });
        EXPECT_TRUE(Pump(web, [&] { return result.has_value(); }));
        return result.value_or("timed out");
    };
    EXPECT_EQ(update("/good", good), "");
    EXPECT_EQ(update("/hostile", hostile),
              "The downloaded version list is refused: Resource name '../../escape.txt' is not allowed.");
    ASSERT_TRUE(resources.Versions());
    EXPECT_EQ(resources.Versions()->version, 1);  // the old list stays in force
    EXPECT_EQ(Files::ReadText(folder / "updates" / Resources::kVersionListName), good);
    // The refused text must not stay behind under its temporary name either.
    EXPECT_FALSE(fs::exists(folder / "updates" / "version.list.new"));
}
