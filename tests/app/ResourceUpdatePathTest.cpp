// The updatable path of start-up against an HTTP server on the loopback interface: the version
// check, the version-list update, the resource check and the downloads with their retries.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

#include "app/BuiltinData.h"
#include "app/ProcedureLaunch.h"
#include "app/ProcedureLevel.h"
#include "app/ProcedureLoadingScene.h"
#include "app/ProcedurePreload.h"
#include "app/ProcedureUpdate.h"
#include "engine/core/Files.h"
#include "engine/platform/CurlWeb.h"
#include "engine/platform/TestHttpServer.h"
#include "engine/services/Checksum.h"
#include "framework/DataServices.h"
#include "services/ServiceTestSupport.h"

using namespace Varnok;
using engine::test::TestHttpServer;
namespace fs = std::filesystem;

namespace {

// Gives the hash as the version list writes it: eight lowercase hex digits, padded with zeros on
// the left, so a checksum of 0x1a becomes "0000001a".
std::string Crc(const std::string& text) {
    auto crc = engine::Crc32(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    return fmt::format("{:08x}", crc);
}

// The same 32 bits as a signed number, the form the version reply carries. A checksum of
// 0xffffffff comes out as -1 here and as "ffffffff" in the list.
int SignedCrc(const std::string& text) {
    return int(engine::Crc32(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size())));
}

/// What the server holds: a version reply, a version list and the resources, with a counter of
/// how often each resource was asked for so that a test can spoil the first answers.
struct Server {
    // Filled by SetFiles and served as it stands at the time of the request; a test may append
    // lines to it before start-up.
    std::string list;
    std::map<std::string, std::string> files;
    std::map<std::string, int> corruptFirst;  // path -> number of spoilt answers before the good one
    std::map<std::string, int> asked;
    std::mutex mutex;
    // Declared last, so the members its handler uses are built before the server starts and
    // outlive it. The handler holds `this`, so a Server has to stay where it was built.
    TestHttpServer http{[this](const std::string&, const std::string& path, const std::string&) {
        std::lock_guard lock(mutex);
        // The tests' check address contains {0}, which start-up replaces with the platform name,
        // here Linux.
        if (path == "/version/Linux.json") return TestHttpServer::Response{200, Reply()};
        if (path == "/res/version.list") return TestHttpServer::Response{200, list};
        // Cuts off the five characters of "/res/", so "/res/config/a.txt" is looked up as
        // "config/a.txt".
        auto it = files.find(path.substr(5));
        if (!path.starts_with("/res/") || it == files.end()) return TestHttpServer::Response{404, "missing"};
        // The count goes up on each request for a known resource, but the value before the
        // increase is compared. With one spoilt answer set, the first request sees 0 < 1 and gets
        // damaged bytes, the second sees 1 < 1 and gets the good ones, and the count ends at 2. A
        // path without an entry has a limit of 0 and is never spoilt.
        if (asked[path]++ < corruptFirst[path]) {
            // Of the right length, so that only the hash shows the damage.
            std::string spoilt = it->second;
            // Flips the lowest bit of the last byte, so "bravo bravo" ends in 'n' instead of 'o'.
            // The text must not be empty.
            spoilt.back() ^= 1;
            return TestHttpServer::Response{200, spoilt};
        }
        return TestHttpServer::Response{200, it->second};
    }};

    std::string Reply() const {
        // The prefix comes with backslashes, which the check turns into slashes.
        std::string prefix;
        // Each backslash is doubled because the prefix goes into a JSON string, where a single one
        // would start an escape.
        for (char c : http.Url("\\res\\")) prefix += c == '\\' ? std::string("\\\\") : std::string(1, c);
        // Built anew for each request, so length and hash fit the list even after a test has added
        // to it. The list is served uncompressed, which is why the zip fields repeat the plain
        // values.
        return fmt::format(R"({{"ForceUpdateGame":false,"LatestGameVersion":"0.2.0","InternalGameVersion":2,)"
                           R"("InternalResourceVersion":2,"UpdatePrefixUri":"{}","VersionListLength":{},)"
                           R"("VersionListHashCode":{},"VersionListZipLength":{},"VersionListZipHashCode":{}}})",
                           prefix, list.size(), SignedCrc(list), list.size(), SignedCrc(list));
    }
    void SetFiles(std::map<std::string, std::string> contents) {
        files = std::move(contents);
        // The header's version is the same 2 that the reply gives as its internal resource
        // version. Each line after it holds name, length and hash, separated by tabs.
        list = "version 2\n";
        for (const auto& [name, text] : files) list += fmt::format("{}\t{}\t{}\n", name, text.size(), Crc(text));
    }
};

/// The services of the updatable path, with the update procedures and the preload they end in.
struct ResourceUpdatePathTest : ::testing::Test {
    Varnok::testing::ScratchFolder folder{"resource-update"};
    Server server;
    std::unique_ptr<test::DataServices> services;
    engine::CurlWeb web;
    engine::Settings settings{folder.path / "settings.json"};
    BaseComponent base;
    std::unique_ptr<BuiltinDataComponent> builtin;
    std::unique_ptr<engine::ProcedureManager> procedures;

    // The proxy exceptions keep curl from sending the loopback requests through a proxy set in the
    // environment.
    void SetUp() override {
        ::setenv("no_proxy", "127.0.0.1", 1);
        ::setenv("NO_PROXY", "127.0.0.1", 1);
        // The downloads are accepted only once the version list names them with their length and hash.
        fs::create_directories(folder.path / "res");
    }
    void TearDown() override {
        // The procedures are shut down while the services they reach through GameEntry still
        // exist; the services go last. The check for null is needed because a test may already
        // have taken everything down itself.
        if (procedures) procedures->Shutdown();
        procedures.reset();
        builtin.reset();
        services.reset();
    }

    void Start(const std::string& buildInfo) {
        services = std::make_unique<test::DataServices>(folder.path / "res", engine::ResourceMode::Updatable);
        // Only the services this path uses are filled in. They are fixture members or belong to
        // `services`, so they outlive the procedures.
        GameServices registry;
        registry.base = &base;
        registry.config = &services->config;
        registry.dataTable = services->tables.get();
        registry.download = &web;
        registry.webRequest = &web;
        registry.event = &services->events;
        registry.localization = &services->dictionary;
        registry.resource = &services->resources;
        registry.setting = &settings;
        GameEntry::InitBuiltinComponents(registry);
        builtin = std::make_unique<BuiltinDataComponent>(buildInfo, "", StartupScreenHost{});
        builtin->InitBuildInfo();
        GameEntry::InitCustomComponents(builtin.get(), nullptr, services->data.get());
        // The placeholders take resources done, resources in total, bytes received and bytes in
        // total, in that order.
        services->dictionary.Add("UpdateResource.Tips", "{0}/{1} {2}/{3}");
        std::vector<std::unique_ptr<engine::ProcedureBase>> list;
        list.push_back(std::make_unique<ProcedureCheckVersion>());
        list.push_back(std::make_unique<ProcedureUpdateVersion>());
        list.push_back(std::make_unique<ProcedureCheckResources>());
        list.push_back(std::make_unique<ProcedureUpdateResources>());
        // The preload, with no caches, only marks the end of the path here.
        list.push_back(std::make_unique<ProcedurePreload>(nullptr, nullptr));
        procedures = std::make_unique<engine::ProcedureManager>(std::move(list));
        procedures->Start<ProcedureCheckVersion>();
    }

    std::string BuildInfoFor(const std::string& url) {
        // The address is inserted as an argument and not formatted again, so its own {0} survives
        // for the version check to fill in.
        return fmt::format(R"({{"GameVersion":"0.1.0","InternalGameVersion":1,"CheckVersionUrl":"{}"}})", url);
    }

    /// Runs frames until the current procedure is P, for at most ten seconds of real time.
    template <class P>
    bool RunUntil() {
        // The limit is in real time because the server and the transfers run in real time, however
        // much game time the frames report.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // Without a current procedure the cast gives null, so the loop goes on until the deadline
        // and then reports failure.
        while (!dynamic_cast<P*>(procedures->CurrentProcedure())) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            // No Game object runs here, so the transfers, the resource service and the procedures
            // are each stepped by hand.
            web.Update();
            services->resources.Update();
            procedures->Update(1 / 60.0f, 1 / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    /// Runs frames for a while of real time.
    void RunFor(double seconds) {
        // Counts real seconds, with a pause of two milliseconds after each frame, so the number of
        // frames varies from run to run.
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            web.Update();
            procedures->Update(1 / 60.0f, 1 / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
};

}  // namespace

TEST_F(ResourceUpdatePathTest, DownloadsTheListAndTheResourcesWithARetryThenPreloads) {
    server.SetFiles({{"config/a.txt", "alpha"}, {"art/b.atlas", "bravo bravo"}});
    server.corruptFirst["/res/art/b.atlas"] = 1;  // a damaged download, then a good one
    Start(BuildInfoFor(server.http.Url("/version/{0}.json")));

    // The result is kept first so that a failure can name the procedure in which start-up got
    // stuck.
    const bool preloaded = RunUntil<ProcedurePreload>();
    const auto* current = procedures->CurrentProcedure();
    ASSERT_TRUE(preloaded) << "stuck in " << (current ? engine::TypeName(typeid(*current)) : "no procedure");
    // The reply spelled this prefix with backslashes; the stored one has forward slashes.
    EXPECT_EQ(services->resources.UpdatePrefixUri(), server.http.Url("/res/"));
    EXPECT_EQ(engine::Files::ReadText(folder.path / "res" / "config/a.txt"), "alpha");
    EXPECT_EQ(engine::Files::ReadText(folder.path / "res" / "art/b.atlas"), "bravo bravo");
    ASSERT_TRUE(services->resources.Versions());
    EXPECT_EQ(services->resources.Versions()->version, 2);
    EXPECT_EQ(server.asked["/res/art/b.atlas"], 2);

    auto* update = procedures->GetProcedure<ProcedureUpdateResources>();
    EXPECT_EQ(update->UpdateSuccessCount(), 2);
    // The damaged try was dropped from the records and started again: one record per resource, all received.
    ASSERT_EQ(update->LengthData().size(), 2u);
    for (const auto& data : update->LengthData()) EXPECT_EQ(data.Length, data.TotalZipLength) << data.Name;
    EXPECT_FLOAT_EQ(update->Progress(), 1.0f);
    // "alpha" has 5 bytes and "bravo bravo" 11, which makes 16. The damaged try adds nothing to
    // either sum.
    EXPECT_EQ(update->Tips(), "2/2 16 Bytes/16 Bytes");
}

TEST_F(ResourceUpdatePathTest, AnUpToDateFolderGoesStraightToThePreload) {
    server.SetFiles({{"config/a.txt", "alpha"}});
    fs::create_directories(folder.path / "res" / "config");
    // The local list is byte for byte the one the reply describes, so its length and hash match
    // and it need not be fetched.
    engine::Files::WriteAtomic(folder.path / "res" / "version.list", server.list);
    engine::Files::WriteAtomic(folder.path / "res" / "config/a.txt", "alpha");
    Start(BuildInfoFor(server.http.Url("/version/{0}.json")));

    ASSERT_TRUE(RunUntil<ProcedurePreload>());
    // The server's own hit counts show that nothing was requested, which the finished files alone
    // would not prove.
    EXPECT_EQ(server.http.Hits("/res/version.list"), 0);
    EXPECT_EQ(server.http.Hits("/res/config/a.txt"), 0);
    EXPECT_TRUE(procedures->GetProcedure<ProcedureUpdateResources>()->LengthData().empty());
}

TEST_F(ResourceUpdatePathTest, ADownloadThatStaysDamagedStopsTheStartUp) {
    server.SetFiles({{"config/a.txt", "alpha"}});
    // Far more than the number of tries, so no good answer is ever served.
    server.corruptFirst["/res/config/a.txt"] = 100;
    Start(BuildInfoFor(server.http.Url("/version/{0}.json")));

    ASSERT_TRUE(RunUntil<ProcedureUpdateResources>());
    RunFor(1.5);
    EXPECT_TRUE(dynamic_cast<ProcedureUpdateResources*>(procedures->CurrentProcedure()));
    // One try and three retries, then the final failure keeps its record.
    EXPECT_EQ(server.asked["/res/config/a.txt"], 4);
    // Damaged bytes must not be left under the resource's final name, where a later start could
    // find them.
    EXPECT_FALSE(fs::exists(folder.path / "res" / "config/a.txt"));
    EXPECT_EQ(procedures->GetProcedure<ProcedureUpdateResources>()->UpdateSuccessCount(), 0);
}

TEST_F(ResourceUpdatePathTest, AVersionListWithAHostileNameIsRefusedAndNothingLeavesTheFolder) {
    server.SetFiles({{"config/a.txt", "alpha"}});
    // Added after SetFiles has built the list. The reply's length and hash are computed from the
    // longer text, so the list arrives intact and only the name in it can be the reason for
    // refusing it.
    server.list += fmt::format("../../escape.txt\t2\t{}\n", Crc("no"));
    server.files["../../escape.txt"] = "no";
    Start(BuildInfoFor(server.http.Url("/version/{0}.json")));

    ASSERT_TRUE(RunUntil<ProcedureUpdateVersion>());
    RunFor(1.0);
    EXPECT_TRUE(dynamic_cast<ProcedureUpdateVersion*>(procedures->CurrentProcedure()));
    EXPECT_FALSE(fs::exists(folder.path / "res" / "version.list"));
    EXPECT_FALSE(fs::exists(folder.path / "escape.txt"));
    // The list is refused as a whole: even its well-formed entry is not downloaded.
    EXPECT_EQ(server.http.Hits("/res/config/a.txt"), 0);
}

TEST_F(ResourceUpdatePathTest, FailuresOfTheCheckStayInTheProcedure) {
    struct Case {
        const char* what;
        std::string buildInfo;
    };
    // The last address answers 404.
    for (const Case& c : {Case{"no build information", ""}, Case{"unreadable build information", "{not json"},
                          Case{"a version check that fails", BuildInfoFor(server.http.Url("/res/nothing-{0}"))}}) {
        SCOPED_TRACE(c.what);
        Varnok::testing::LogCapture log;
        Start(c.buildInfo);
        RunFor(0.5);
        EXPECT_TRUE(dynamic_cast<ProcedureCheckVersion*>(procedures->CurrentProcedure()));
        EXPECT_FALSE(procedures->GetProcedure<ProcedureCheckVersion>()->CheckVersionComplete());
        // Each case takes its services down in the same order as TearDown, because the next Start
        // builds new ones in their place.
        procedures->Shutdown();
        procedures.reset();
        builtin.reset();
        services.reset();
    }
}

TEST(ProcedureUpdateResourcesTest, ProgressIsZeroWhileNothingIsKnownToDownload) {
    engine::Dictionary dictionary;
    dictionary.Add("UpdateResource.Tips", "{0}/{1} {4}");
    GameServices registry;
    registry.localization = &dictionary;
    // The text of Tips comes from the registered dictionary, the only service this test needs. The
    // procedure runs without a manager, and its callbacks are called by hand.
    GameEntry::InitBuiltinComponents(registry);
    ProcedureUpdateResources update;
    update.OnResourceUpdateStart("a", 10);
    update.OnResourceUpdateChanged("a", 5);
    // 5 of 10 bytes.
    EXPECT_FLOAT_EQ(update.Progress(), 0.5f);
    // A retry removes the only record: 0 of 0 bytes is no progress, not a division by zero.
    update.OnResourceUpdateFailure("a", "http://x/a", "broken", 0, 3);
    EXPECT_TRUE(update.LengthData().empty());
    EXPECT_EQ(update.Progress(), 0.0f);
    EXPECT_EQ(update.Tips(), "0/0 0");
    // Started twice: the received length goes back to 0.
    update.OnResourceUpdateStart("b", 8);
    update.OnResourceUpdateChanged("b", 8);
    update.OnResourceUpdateStart("b", 8);
    // The restart also reuses the record: the reset length is found at index 0, and the count
    // below is still 1.
    EXPECT_EQ(update.LengthData().at(0).Length, 0);
    // The final failure keeps its record.
    update.OnResourceUpdateFailure("b", "http://x/b", "broken", 3, 3);
    EXPECT_EQ(update.LengthData().size(), 1u);
    // The dictionary is local to this test, so the shared registry is cleared before it goes out
    // of scope.
    GameEntry::Clear();
}

TEST(ProcedureUpdateResourcesTest, ByteLengthsReadInTheirUnit) {
    // The cases sit on the borders between units. The unit is chosen from the exact length before
    // rounding, so 1048575 bytes are still KB: 1023.999 is rounded to "1024.00 KB", and one byte
    // more reads "1.00 MB".
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "0 Bytes"},
        {1023, "1023 Bytes"},
        {1024, "1.00 KB"},
        {1024 * 1024 - 1, "1024.00 KB"},
        {1024 * 1024, "1.00 MB"},
        {std::int64_t(3) << 30, "3.00 GB"},
        {std::int64_t(1) << 40, "1.00 TB"},
        {std::int64_t(1) << 50, "1.00 PB"},
        {std::int64_t(1) << 60, "1.00 EB"},
    };
    for (const auto& [bytes, text] : cases) EXPECT_EQ(ProcedureUpdateResources::GetByteLengthString(bytes), text);
}

TEST(VersionInfoTest, ReadsTheReplyAndRefusesWhatIsNotAnObject) {
    auto info = VersionInfo::Parse(
        R"({"ForceUpdateGame":true,"LatestGameVersion":"1.2","InternalGameVersion":7,"InternalResourceVersion":9,)"
        R"("UpdatePrefixUri":"http://h/r","VersionListLength":10,"VersionListHashCode":-5,)"
        R"("VersionListZipLength":11,"VersionListZipHashCode":4294967295})");
    ASSERT_TRUE(info);
    EXPECT_TRUE(info->ForceUpdateGame);
    EXPECT_EQ(info->LatestGameVersion, "1.2");
    EXPECT_EQ(info->InternalResourceVersion, 9);
    EXPECT_EQ(info->VersionListHashCode, -5);
    // The reply wrote this hash as an unsigned number, 4294967295, whose 32 bits are -1 when read
    // as signed. The other hash was already written as negative and stays as it is.
    EXPECT_EQ(info->VersionListZipHashCode, -1);
    // An array is valid JSON, so this case fails on its type and the next one on its syntax.
    EXPECT_FALSE(VersionInfo::Parse("[1, 2]"));
    EXPECT_FALSE(VersionInfo::Parse("not json"));
}
