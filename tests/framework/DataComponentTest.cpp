/*
 * Tests the register of data modules: the order in which their life cycle steps run, how they are
 * created from class names, how they are looked up and removed, and when they count as preloaded.
 * Probe modules append each step to a shared journal, so a test compares the whole sequence as a
 * list of strings. Some tests use a bare DataManager, others go through DataServices, which also
 * puts the component into GameEntry. The last test checks the game's real module list instead of
 * probes.
 */
#include "framework/DataComponent.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <set>

#include "app/DataModules.h"
#include "engine/core/Files.h"
#include "framework/DataServices.h"

using namespace Varnok;
namespace fs = std::filesystem;

namespace {

// Shared by the probes of all tests, so the fixture empties it before each one.
std::vector<std::string> journal;

// Modules that write their life cycle into the journal under their letter.
template <char L>
struct DataComponentProbe : DataBase {
    void OnInit() override { journal.push_back(std::string("init ") + L); }
    void OnPreload() override { journal.push_back(std::string("preload ") + L); }
    void OnLoad() override { journal.push_back(std::string("load ") + L); }
    void OnUnload() override { journal.push_back(std::string("unload ") + L); }
    void OnShutdown() override { journal.push_back(std::string("shutdown ") + L); }
};
using A = DataComponentProbe<'a'>;
using B = DataComponentProbe<'b'>;
using C = DataComponentProbe<'c'>;
using D = DataComponentProbe<'d'>;

// A module that requests the tables it is given.
struct Requester : DataBase {
    // Filled in by the test before the preload; each name becomes one table request.
    std::vector<std::string> names;
    void OnPreload() override {
        for (const auto& name : names) LoadDataTable(name);
    }
};

// Registration lets Start create these two from their names, Varnok.Data.A and Varnok.Data.B. The
// other probes are not registered and are added as objects.
VARNOK_DATA_MODULE(A);
VARNOK_DATA_MODULE(B);

// Keeps the last character of each name, so Varnok.Data.B gives B, in the manager's own order.
std::vector<std::string> Letters(const DataManager& manager) {
    std::vector<std::string> letters;
    for (auto* data : manager.GetAllData()) letters.push_back(data->Name().substr(data->Name().size() - 1));
    return letters;
}

class DataComponentTest : public ::testing::Test {
protected:
    void SetUp() override { journal.clear(); }
};

}  // namespace

// Higher priorities run first, and equal ones keep the order in which they were added: d has 10, a
// and c have 5, b has 0. Shutdown walks that list from the end, so a module can still rely on
// those initialised before it.
TEST_F(DataComponentTest, PrioritiesOrderTheRunAndShutdownGoesBackwards) {
    DataManager manager;
    manager.AddData(std::make_unique<A>(), 5);
    manager.AddData(std::make_unique<B>(), 0);
    manager.AddData(std::make_unique<C>(), 5);
    manager.AddData(std::make_unique<D>(), 10);
    manager.InitAllData();
    EXPECT_EQ(journal, (std::vector<std::string>{"init d", "init a", "init c", "init b"}));
    journal.clear();
    manager.Shutdown();
    EXPECT_EQ(journal, (std::vector<std::string>{"shutdown b", "shutdown c", "shutdown a", "shutdown d"}));
    EXPECT_EQ(manager.DataCount(), 0u);
}

TEST_F(DataComponentTest, StartCreatesTheListedClassesInListOrder) {
    // The folder is only a placeholder, since these probes request no files.
    test::DataServices services(fs::temp_directory_path());
    ASSERT_TRUE(services.data->Start({"Varnok.Data.B", "Varnok.Data.A"}));
    EXPECT_EQ(journal, (std::vector<std::string>{"init b", "init a"}));
    EXPECT_EQ(Letters(services.data->Manager()), (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(GameEntry::Data()->Get<A>().Name(), "Varnok.Data.A");
    EXPECT_TRUE(services.data->IsPreloadReady());  // nothing was requested
    journal.clear();
    services.data->PreLoadAllData();
    services.data->LoadAllData();
    // Shutdown alone does not run the unload step, even after a load: the journal goes straight
    // from load to shutdown.
    services.data->Shutdown();
    EXPECT_EQ(journal,
              (std::vector<std::string>{"preload b", "preload a", "load b", "load a", "shutdown a", "shutdown b"}));
}

// Start is all or nothing. The valid first name must not leave a module behind when the second is
// unknown or names a class that is no DataBase, and no module may have been initialised by then.
TEST_F(DataComponentTest, AnUnknownNameOrAClassThatIsNoModuleRegistersNothing) {
    struct NotAModule {};
    TypeUtility::Register<NotAModule>("Varnok.Data.NotAModule");
    test::DataServices services(fs::temp_directory_path());
    EXPECT_FALSE(services.data->Start({"Varnok.Data.A", "Varnok.Data.Nope"}));
    EXPECT_FALSE(services.data->Start({"Varnok.Data.A", "Varnok.Data.NotAModule"}));
    EXPECT_EQ(services.data->Manager().DataCount(), 0u);
    EXPECT_TRUE(journal.empty());
}

TEST_F(DataComponentTest, LookUpIsByExactClass) {
    DataManager manager;
    auto& a = manager.AddData<A>();
    manager.AddData<B>();
    EXPECT_EQ(&manager.GetData<A>(), &a);
    EXPECT_EQ(manager.GetData("Varnok.Data.A"), &a);
    EXPECT_EQ(manager.GetData("Varnok.Data.C"), nullptr);
    // An empty name is a wrong call and throws, while an unknown name just gives null.
    EXPECT_THROW(manager.GetData(""), std::invalid_argument);
    try {
        // Asking for the base class must not return some derived module, although both registered
        // ones would fit.
        manager.GetData<DataBase>();
        FAIL() << "the base class is not a registered class";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "Data Type 'Varnok.DataBase' is not exist.");
    }
    EXPECT_THROW(manager.AddData<A>(), std::runtime_error);
    EXPECT_THROW(manager.AddData(nullptr), std::invalid_argument);
    // Removal goes by the object's identity: this one has a registered class but was never added.
    A other;
    EXPECT_THROW(manager.RemoveData(&other), std::runtime_error);  // another instance of a registered class

    // Removing a module runs unload and then shutdown on it, even if it was never initialised or
    // loaded. The later initialisation reaches the remaining module only.
    manager.RemoveData<A>();
    EXPECT_EQ(journal, (std::vector<std::string>{"unload a", "shutdown a"}));
    EXPECT_FALSE(manager.HasData<A>());
    journal.clear();
    manager.InitAllData();
    EXPECT_EQ(journal, (std::vector<std::string>{"init b"}));
}

TEST_F(DataComponentTest, AFailedTableKeepsItsModuleNotReady) {
    fs::path folder = fs::temp_directory_path() / ("varnok-data-" + std::to_string(getpid()));
    fs::create_directories(folder / "tables");
    engine::Files::WriteAtomic(folder / "tables/TabDesc.bytes", std::string("\x05\x07\x01\x61\x01\x62", 6));
    engine::Files::WriteAtomic(folder / "tables/UIGroup.bytes", std::string("\x09\x01", 2));  // cut short
    {
        test::DataServices services(folder);
        auto& module = services.data->Manager().AddData<Requester>();
        module.names = {"TabDesc", "UIGroup", "Level"};
        services.data->PreLoadAllData();
        // Still false because no load has been delivered yet; the updates below deliver them.
        EXPECT_FALSE(module.IsPreloadReady());
        while (services.resources.Pending() > 0) services.resources.Update();
        EXPECT_FALSE(module.IsPreloadReady());
        // One table arrives, one is cut short and one has no file. Both failures leave their flags
        // false, so the module stays not ready after the queue is empty. The map lists the paths
        // alphabetically, not in request order.
        EXPECT_EQ(module.LoadedFlags(),
                  (std::map<std::string, bool>{
                      {"tables/Level.bytes", false}, {"tables/TabDesc.bytes", true}, {"tables/UIGroup.bytes", false}}));
    }
    fs::remove_all(folder);
}

// The list is written by hand apart from the registrations, so each name must create a class and
// must not appear twice.
TEST_F(DataComponentTest, TheGameListNamesEachRegisteredModuleOnce) {
    const auto& order = DataModuleOrder();
    std::set<std::string> seen;
    for (const auto& name : order) {
        EXPECT_TRUE(DataClasses::Create(name)) << name;
        EXPECT_TRUE(seen.insert(name).second) << name << " twice";
    }
    // A name that is not in the list gets the position past the end, so a missing DataAssetsPath
    // or DataPoolParam fails the comparisons below.
    auto at = [&](const std::string& name) { return std::find(order.begin(), order.end(), name) - order.begin(); };
    // The modules named here must come after the paths and pool parameters in the list, which sets
    // the order of their steps.
    for (const char* joined : {"DataScene", "DataSound", "DataUI", "DataEntity", "DataItem"}) {
        EXPECT_LT(at("Varnok.Data.DataAssetsPath"), at(std::string("Varnok.Data.") + joined));
        EXPECT_LT(at("Varnok.Data.DataPoolParam"), at(std::string("Varnok.Data.") + joined));
    }
}
