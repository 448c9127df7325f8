/*
 * Drives a form manager through opening, stacking, pausing, pooling and closing, and checks which
 * hooks run and in what order. Layout files written to the test's asset folder name a registered
 * logic class, so an opened form appends a line to the shared journal from each hook. OpenForm and
 * CloseForm leave the hooks for later: Frame() updates the resources and then the manager, and
 * that is when the journal fills. Take() hands over the journal and empties it, so an expectation
 * covers just what happened since the previous Take().
 */
#include "engine/services/FormManager.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "ServiceTestKit.h"
#include "engine/ui/LayoutFile.h"
#include "engine/ui/Signal.h"

using namespace engine;
using service_kit::Journal;
using service_kit::Take;

namespace {

/// A form that writes each hook into the journal, with its asset's short name.
class JournalForm : public FormLogic {
public:
    // Shared by the whole class and null by default, in which case OnOpen connects nothing. A test
    // that sets it points it at a local signal, so TearDown puts it back to null.
    static inline ui::Signal<>* broadcast = nullptr;

    // The stem drops folder and extension: "layouts/A.xml" gives "A".
    std::string Who() const { return std::filesystem::path(AssetName()).stem().string(); }
    void OnInit(const std::any& userData) override { Journal().push_back(Who() + " init " + Text(userData)); }
    void OnRecycle() override { Journal().push_back(Who() + " recycle"); }
    void OnOpen(const std::any& userData) override {
        Journal().push_back(Who() + " open " + Text(userData));
        // The lambda captures this, so the connection must not outlive the open period. It is
        // therefore made through OpenConnections(), which is expected to let go when the form
        // closes.
        if (broadcast) OpenConnections().Listen(*broadcast, [this] { Journal().push_back(Who() + " heard"); });
    }
    void OnClose(bool isShutdown, const std::any&) override {
        Journal().push_back(Who() + (isShutdown ? " close shutdown" : " close"));
    }
    void OnPause() override { Journal().push_back(Who() + " pause"); }
    void OnResume() override { Journal().push_back(Who() + " resume"); }
    void OnCover() override { Journal().push_back(Who() + " cover"); }
    void OnReveal() override { Journal().push_back(Who() + " reveal"); }
    void OnRefocus(const std::any&) override { Journal().push_back(Who() + " refocus"); }
    // Frame() strips these lines; a test that wants them calls forms->Update() itself.
    void OnUpdate(float, float) override { Journal().push_back(Who() + " update"); }
    void OnDepthChanged(int groupDepth, int depthInGroup) override {
        Journal().push_back(Who() + " depth " + std::to_string(groupDepth) + " " + std::to_string(depthInGroup));
    }

private:
    // An empty any becomes "-". Anything else must hold a std::string exactly: a string literal
    // would be stored as const char* and make any_cast throw.
    static std::string Text(const std::any& value) {
        return value.has_value() ? std::any_cast<std::string>(value) : std::string("-");
    }
};

/// A form whose open fails.
class ThrowingForm : public JournalForm {
public:
    // Throws before writing anything, so the journal shows no "open" line for such a form.
    void OnOpen(const std::any&) override { throw std::runtime_error("no data"); }
};

// Runs during static initialisation, before any test. SetUp asserts the result, because the
// layouts can name a class only once it is registered.
const bool kFormManagerTestRegistered =
    FormClasses::Register<JournalForm>("JournalForm") && FormClasses::Register<ThrowingForm>("ThrowingForm");

/// The group helper's view of the depths it was given.
struct DepthRecorder : FormGroupHelper {
    // Borrowed from the fixture: the vector must live as long as the group that owns this helper.
    std::vector<int>* depths;
    explicit DepthRecorder(std::vector<int>& out) : depths(&out) {}
    void SetDepth(FormGroup&, int depth) override { depths->push_back(depth); }
};

struct FormManagerTest : service_kit::AssetFolder {
    ui::LayoutLibrary layouts;
    Node uiRoot{"UI"};
    std::unique_ptr<FormManager> forms;
    std::vector<int> groupDepths;

    void SetUp() override {
        AssetFolder::SetUp();
        ASSERT_TRUE(kFormManagerTestRegistered);
        // The three layouts share one logic class and differ only in asset name, which is what
        // Who() prints.
        for (const char* name : {"A", "B", "C"})
            Write(std::string("layouts/") + name + ".xml", R"(<form name="JournalForm"><node name="panel"/></form>)");
        forms = std::make_unique<FormManager>(*resources, layouts, uiRoot);
        ASSERT_TRUE(forms->AddGroup("Main", 2, std::make_unique<DepthRecorder>(groupDepths)));
        // A second group of the same name is refused, and the first keeps its depth of 2.
        ASSERT_FALSE(forms->AddGroup("Main", 3));
    }
    void TearDown() override {
        // The manager goes first: it was built on the folder's resources, and its closing forms
        // may still write to the journal.
        forms.reset();
        JournalForm::broadcast = nullptr;
        AssetFolder::TearDown();
    }
    // Returns the serial id of the request. The user data is taken as std::string so that
    // JournalForm's any_cast matches.
    int Open(const char* name, bool pause = false, std::string user = "u") {
        return forms->OpenForm(std::string("layouts/") + name + ".xml", "Main", 0, pause, std::move(user));
    }
    // A frame without the forms' own updates in the journal.
    void Frame() {
        // Resources come first, so that a load finishing here can lead to an open form within the
        // same frame.
        resources->Update();
        forms->Update(0.1f, 0.1f);
        std::erase_if(Journal(), [](const std::string& line) { return line.ends_with(" update"); });
    }
};

TEST_F(FormManagerTest, OpensAfterTheCallInRequestOrderAndReusesClosedInstances) {
    EXPECT_EQ(Open("A", false, "first"), 1);
    EXPECT_EQ(Open("B", false, "second"), 2);
    EXPECT_TRUE(Journal().empty());
    EXPECT_TRUE(forms->IsLoadingForm("layouts/A.xml"));
    EXPECT_FALSE(forms->HasForm("layouts/A.xml"));
    Frame();
    // In "A depth 2 1" the first number is the group's depth and the second the place in its
    // stack, counted from 1 at the bottom. B arrives on top at 2, and only then is A covered.
    EXPECT_EQ(Take(), (std::vector<std::string>{"A init first", "A open first", "A depth 2 1", "B init second",
                                                "B open second", "B depth 2 2", "A cover"}));
    FormLogic* a = forms->GetForm("layouts/A.xml");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetNode().Name(), "A(Clone)");
    EXPECT_EQ(a->SerialId(), 1);
    EXPECT_EQ(forms->GetForm(2)->AssetName(), "layouts/B.xml");

    EXPECT_TRUE(forms->CloseForm(1));
    EXPECT_TRUE(forms->CloseForm(2));
    EXPECT_FALSE(forms->HasForm(1));  // no longer open at once, though the hooks wait
    EXPECT_TRUE(Journal().empty());
    Frame();
    // A's close moves B from place 2 to 1 before B's own close runs, hence the depth line between
    // them.
    EXPECT_EQ(Take(), (std::vector<std::string>{"A close", "B depth 2 1", "B close"}));
    EXPECT_TRUE(forms->GetAllLoadedForms().empty());

    // Reopened from the pool in the new order, still after the call, without a second init.
    EXPECT_EQ(Open("B", false, "again"), 3);
    EXPECT_EQ(Open("A", false, "again"), 4);
    // Nothing is loading, because both requests are served by pooled instances. They still get
    // fresh serial ids, 3 and 4.
    EXPECT_EQ(resources->Pending(), 0u);
    EXPECT_TRUE(Journal().empty());
    Frame();
    EXPECT_EQ(Take(),
              (std::vector<std::string>{"B open again", "B depth 2 1", "A open again", "A depth 2 2", "B cover"}));
    EXPECT_EQ(forms->GetForm(4), a);

    forms->InstancePool().SetAutoReleaseInterval(1);
    forms->InstancePool().SetExpireTime(10);
    forms->CloseAllLoadedForms();
    Frame();
    Take();
    // Five seconds idle is short of the expire time of 10, so nothing is recycled yet; the next
    // update brings the total to 11.
    forms->Update(5, 5);
    EXPECT_TRUE(Journal().empty());
    forms->Update(6, 6);  // idle past the pool's expire time
    auto recycled = Take();
    // Sorted because the order in which the pool releases instances is not part of the contract
    // tested here.
    std::sort(recycled.begin(), recycled.end());
    EXPECT_EQ(recycled, (std::vector<std::string>{"A recycle", "B recycle"}));
}

TEST_F(FormManagerTest, ASecondOpenWhileLoadingGetsItsOwnInstanceFromOneLoad) {
    int first = Open("A");
    int second = Open("A");
    EXPECT_NE(first, second);
    // Two requests for one asset share a single pending load, yet each ends in an instance with
    // its own init and open.
    EXPECT_EQ(resources->Pending(), 1u);
    EXPECT_TRUE(forms->IsLoadingForm(first));
    EXPECT_TRUE(forms->IsLoadingForm(second));
    Frame();
    EXPECT_FALSE(forms->IsLoadingForm("layouts/A.xml"));
    ASSERT_EQ(forms->GetAllLoadedForms().size(), 2u);
    EXPECT_NE(forms->GetForm(first), forms->GetForm(second));
    EXPECT_EQ(Take(), (std::vector<std::string>{"A init u", "A open u", "A depth 2 1", "A init u", "A open u",
                                                "A depth 2 2", "A cover"}));
}

TEST_F(FormManagerTest, DepthsFollowTheStackAndTheGroup) {
    // SetUp's AddGroup already passed the initial depth to the helper.
    EXPECT_EQ(groupDepths, std::vector<int>{2});
    Open("A");
    Open("B");
    Open("C");
    Frame();
    FormGroup& group = *forms->GetGroup("Main");
    EXPECT_EQ(forms->GetForm("layouts/C.xml")->DepthInGroup(), 3);
    EXPECT_EQ(group.CurrentForm(), forms->GetForm("layouts/C.xml"));
    ASSERT_EQ(group.GetNode().ChildCount(), 3u);
    EXPECT_EQ(group.GetNode().Child(2).Name(), "C(Clone)");  // newest drawn last
    Take();

    group.SetDepth(5);
    EXPECT_EQ(groupDepths, (std::vector<int>{2, 5}));
    // A changed group depth reaches the forms at once, without a frame, from the top of the stack
    // down.
    EXPECT_EQ(Take(), (std::vector<std::string>{"C depth 5 3", "B depth 5 2", "A depth 5 1"}));

    forms->CloseForm(2);
    Frame();
    EXPECT_EQ(Take(), (std::vector<std::string>{"B close", "C depth 5 2"}));
    forms->RefocusForm(*forms->GetForm(1));
    // Refocusing also acts at once. A moves from place 1 to 2 and is revealed, C drops to 1 and is
    // covered, and the refocus hook comes last.
    EXPECT_EQ(Take(), (std::vector<std::string>{"A depth 5 2", "A reveal", "C depth 5 1", "C cover", "A refocus"}));
    EXPECT_EQ(group.GetNode().Child(1).Name(), "A(Clone)");
}

TEST_F(FormManagerTest, AFormThatPausesCoveredOnesStopsTheirUpdates) {
    Open("A");
    Frame();
    Take();
    Open("B", true);
    Frame();
    FormLogic& a = *forms->GetForm(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"B init u", "B open u", "B depth 2 2", "A cover", "A pause"}));
    EXPECT_TRUE(a.IsPaused());
    EXPECT_FALSE(a.GetNode().ActiveSelf());
    // Called directly, since Frame() would erase the very line checked here. Only B reports an
    // update, as A is paused.
    forms->Update(0.1f, 0.1f);
    EXPECT_EQ(Take(), std::vector<std::string>{"B update"});

    Open("C");  // does not pause: B is covered, A stays paused beneath B
    Frame();
    EXPECT_EQ(Take(), (std::vector<std::string>{"C init u", "C open u", "C depth 2 3", "B cover"}));
    forms->CloseForm(2);
    Frame();
    // With B gone nothing above A asks for a pause, so A resumes. It is still covered by C, so its
    // reveal waits until C closes.
    EXPECT_EQ(Take(), (std::vector<std::string>{"B close", "C depth 2 2", "A resume"}));
    EXPECT_TRUE(a.GetNode().ActiveSelf());
    forms->CloseForm(3);
    Frame();
    EXPECT_EQ(Take(), (std::vector<std::string>{"C close", "A reveal"}));
}

TEST_F(FormManagerTest, ClosingWhileLoadingCancelsAndHandlersEndAtClose) {
    ui::Signal<> broadcast;
    JournalForm::broadcast = &broadcast;
    // Takes serial 1 even though it is cancelled, which is why B is closed as 2 below.
    int cancelled = Open("A");
    EXPECT_TRUE(forms->CloseForm(cancelled));
    EXPECT_FALSE(forms->IsLoadingForm(cancelled));
    Open("B");
    Frame();
    EXPECT_FALSE(forms->HasForm("layouts/A.xml"));
    // B sits at place 1 and A left no line at all: a cancelled open does not reach init.
    EXPECT_EQ(Take(), (std::vector<std::string>{"B init u", "B open u", "B depth 2 1"}));

    broadcast();
    EXPECT_EQ(Take(), std::vector<std::string>{"B heard"});
    forms->CloseForm(2);
    Frame();
    // The close has dropped the connection, so the second broadcast adds no "heard" line.
    EXPECT_EQ(broadcast.Size(), 0u);
    broadcast();
    EXPECT_EQ(Take(), std::vector<std::string>{"B close"});
    EXPECT_FALSE(forms->CloseForm(2));
}

TEST_F(FormManagerTest, ALayoutThatCannotBeBuiltIsReportedWithFileAndLine) {
    // The unknown attribute stands on the second line of the file, which is where the ":2:" in the
    // expected message comes from.
    Write("layouts/Bad.xml", "<form name=\"JournalForm\">\n  <node colour=\"red\"/>\n</form>");
    std::vector<std::string> failures;
    forms->onOpenFailure = [&](int serial, const std::string& asset, const std::string& group,
                               const std::string& error) {
        failures.push_back(std::to_string(serial) + " " + asset + " " + group + " " + error);
    };
    forms->OpenForm("layouts/Bad.xml", "Main");
    forms->OpenForm("layouts/Missing.xml", "Main");
    // An unknown group throws from the call itself and does not go through onOpenFailure, so the
    // failure count stays at two.
    EXPECT_THROW(forms->OpenForm("layouts/A.xml", "Nowhere"), std::invalid_argument);
    Frame();
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_TRUE(failures[0].starts_with("1 layouts/Bad.xml Main layouts/Bad.xml:2:")) << failures[0];
    EXPECT_TRUE(failures[1].starts_with("2 layouts/Missing.xml Main")) << failures[1];
    EXPECT_TRUE(forms->GetAllLoadedForms().empty());
    EXPECT_TRUE(forms->GetAllLoadingFormSerialIds().empty());
}

TEST_F(FormManagerTest, AHookThatThrowsStaysWithItsForm) {
    Write("layouts/Broken.xml", R"(<form name="ThrowingForm"/>)");
    forms->OpenForm("layouts/Broken.xml", "Main");
    Open("A");
    Frame();
    // No user data was passed, so init prints "-". The failed open does not undo the form: it
    // keeps its place, gets its depth, is covered by A and counts as loaded.
    EXPECT_EQ(Take(), (std::vector<std::string>{"Broken init -", "Broken depth 2 1", "A init u", "A open u",
                                                "A depth 2 2", "Broken cover"}));
    EXPECT_EQ(forms->GetAllLoadedForms().size(), 2u);
}

TEST_F(FormManagerTest, ALoadThatOutlivesTheManagerIsDropped) {
    Open("A");
    Open("B");
    Frame();
    Take();
    Open("C");  // its layout is still on its way when the manager goes
    // Destroying the manager closes the open forms with the shutdown flag and recycles them
    // without waiting for a frame.
    forms.reset();
    auto journal = Take();
    std::sort(journal.begin(), journal.end());
    EXPECT_EQ(journal, (std::vector<std::string>{"A close shutdown", "A recycle", "B close shutdown", "B recycle"}));
    EXPECT_EQ(uiRoot.ChildCount(), 1u);  // the group node stays with its parent
    // The load for C finishes with no manager to receive it. It must complete without touching the
    // destroyed object, leaving no pending load and no hook.
    resources->Update();
    EXPECT_EQ(resources->Pending(), 0u);
    EXPECT_TRUE(Journal().empty());
}

}  // namespace
