// Screens opened by id on a real form service over small layouts and a small screen table: the
// drawing order, the safe-area fit, the fades, the records and the rules of opening and closing.

#include "framework/forms/GuiForm.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "config/FrameworkData.h"
#include "engine/anim/Task.h"
#include "engine/anim/Tween.h"
#include "engine/core/Files.h"
#include "engine/ui/LayoutFile.h"
#include "engine/ui/RectTransform.h"
#include "framework/DataServices.h"
#include "framework/events/ScreenEvents.h"
#include "framework/forms/UIExtension.h"
#include "framework/loaders/FakeShowService.h"

using namespace Varnok;
namespace fs = std::filesystem;

namespace {

/// A screen that notes every alpha it is handed; a float argument asks for the timed fade-in.
class ProbeScreen : public GuiFormEx {
public:
    // Fills up over the whole life of the instance and is not cleared on open, so a reused screen
    // still carries the steps of its earlier opening.
    std::vector<float> alphas;
    void OnOpen(const std::any& userData) override {
        // The pointer form of any_cast gives null for an empty or differently typed argument
        // instead of throwing. The type must match exactly: 0.5f takes the timed path, while 0.5
        // is a double and would take the plain one.
        if (const auto* duration = std::any_cast<float>(&userData)) {
            GuiForm::OnOpen(userData, *duration);
        } else {
            GuiForm::OnOpen(userData);
        }
    }
    // Notes the value without touching the canvas group, so tests can compare the steps handed out
    // here with the alpha the form sets by itself.
    void ChangeAlpha(float alpha) override { alphas.push_back(alpha); }
};

// Runs during static initialisation, before any test. The name must equal the form name in the
// layouts that SetUp writes, since that is how a layout finds its screen class.
const bool kGuiFormTestRegistered = engine::FormClasses::Register<ProbeScreen>("ProbeScreen");

// Goes in front of the rows of each .txt table that Write stores.
constexpr const char* kHeader = "#Note\tId\n#string\tint\n";

// One heard event: an added or a removed screen. The defaulted equality lets a test compare the
// whole list at once, order included.
struct Announcement {
    bool opened;
    int depth;
    std::string group;
    bool operator==(const Announcement&) const = default;
};

// Builds a complete form service over files in a temporary folder. The form classes reach their
// services through static state, so TearDown has to undo that state as well as the members, or the
// next test would inherit it.
struct GuiFormTest : ::testing::Test {
    void SetUp() override {
        ASSERT_TRUE(kGuiFormTestRegistered);
        fs::remove_all(folder);
        Write("tables/AssetsPath.txt",
              "main\t1\t\tlayouts/UIMainForm.xml\t\nshortcut\t2\t\tlayouts/UIMissionShortcut.xml\t\n"
              "mask\t3\t\tlayouts/UIGuideMask.xml\t\nshop\t4\t\tlayouts/UIShopForm.xml\t\n"
              "machine\t5\t\tlayouts/UIMachineForm.xml\t\ncurtain\t6\t\tlayouts/UIDownloadForm.xml\t\n"
              "tips\t7\t\tlayouts/UITipsForm.xml\t\n");
        // The number after the screen name is the group id and the next one the asset id: the shop
        // row's 2 and 4 lead to the Popup group and to layouts/UIShopForm.xml. The tips row alone
        // has True, and it is the screen that may be open more than once.
        Write("tables/UIForm.txt",
              "main\t101\t\tUIMainForm\t1\t1\tFalse\tFalse\nshortcut\t139\t\tUIMissionShortcut\t1\t2\tFalse\tFalse\n"
              "mask\t114\t\tUIGuideMaskForm\t2\t3\tFalse\tFalse\nshop\t104\t\tUIShopForm\t2\t4\tFalse\tFalse\n"
              "machine\t116\t\tUIMachineForm\t2\t5\tFalse\tFalse\ncurtain\t108\t\tUIDownloadForm\t2\t6\tFalse\tFalse\n"
              "tips\t137\t\tUITipsForm\t2\t7\tTrue\tFalse\n");
        Write("tables/UIGroup.txt", "main\t1\t\tMain\t20\npopup\t2\t\tPopup\t30\n");
        for (const char* name :
             {"UIMainForm", "UIMissionShortcut", "UIGuideMask", "UIMachineForm", "UIDownloadForm", "UITipsForm"})
            Write(std::string("layouts/") + name + ".xml",
                  R"(<form name="ProbeScreen"><node name="panel" anchor="0.2 0.2 0.8 0.8"/></form>)");
        // The shop differs from the other layouts: it has a fit_node for the inset test, and
        // nested canvases with orders 5 and 7, the inner one inactive, for the depth test.
        Write("layouts/UIShopForm.xml", R"(<form name="ProbeScreen"><node name="fit_node"/>)"
                                        R"(<node name="panel" canvas="5"><node name="sub" active="false" canvas="7"/>)"
                                        R"(</node></form>)");

        // The tables must be on disk before this point, and the data classes added before the
        // load. The group rows read further down exist only after it succeeds.
        services = std::make_unique<test::DataServices>(folder, engine::ResourceMode::Editor);
        services->data->Manager().AddData<DataAssetsPath>();
        services->data->Manager().AddData<DataUI>();
        ASSERT_TRUE(services->PreloadAndLoad());
        items = std::make_unique<test::FakeShowService<Item>>(services->events);
        entities = std::make_unique<test::FakeShowService<engine::Entity>>(services->events);

        auto& root = uiRoot.Add<engine::ui::Canvas>();
        root.SetOutput({1080, 2400});
        forms = std::make_unique<engine::FormManager>(services->resources, layouts, uiRoot);
        for (const auto* group : services->data->Get<DataUI>().GetAllUIGroupData())
            ASSERT_TRUE(forms->AddGroup(group->Row().Name, group->Row().Depth, std::make_unique<GuiGroupHelper>()));
        // Static pointers to members of this fixture are stored here, so they must be cleared
        // before those members go.
        GuiForm::SetServices({&tasks, &tweens, {&services->events, items.get(), entities.get()}});
        services->events.Subscribe(this, &GuiFormTest::OnAdded);
        services->events.Subscribe(this, &GuiFormTest::OnRemoved);
    }
    // Runs even when an assertion ended SetUp early, hence the test for a form manager. The
    // remembered curtain number is static and would otherwise leak into the next test. The forms
    // then go before the services and the fake item and entity services they were wired to.
    void TearDown() override {
        if (forms) UIExtension::CloseDownloadForm(*forms);
        GuiForm::SetServices({});
        forms.reset();
        items.reset();
        entities.reset();
        services.reset();
        fs::remove_all(folder);
    }

    // Tables get the header in front of their rows; layouts are written as they are.
    void Write(const std::string& name, const std::string& rows) {
        fs::create_directories((folder / name).parent_path());
        engine::Files::WriteAtomic(folder / name, name.ends_with(".txt") ? kHeader + rows : rows);
    }
    // The order lets one call complete an opening: finished loads arrive first, then the forms,
    // fades and tweens move on, and the events come last so that what those steps fired is heard
    // in the same frame.
    void Frame(float dt = 0.1f) {
        services->resources.Update();
        forms->Update(dt, dt);
        tasks.Update(dt);
        tweens.Update(dt);
        services->events.Update();
    }
    // Gives null when the screen is not open, and also when it is open but not a ProbeScreen.
    ProbeScreen* Screen(EnumUIForm id) { return dynamic_cast<ProbeScreen*>(UIExtension::GetUIForm(*forms, id)); }
    // The single frame is what finishes the load; until then the screen has a serial number but no
    // instance. A failed open is recorded and gives null, so callers assert on the result before
    // they use it.
    ProbeScreen* OpenAndShow(EnumUIForm id, std::any userData = {}) {
        EXPECT_TRUE(UIExtension::OpenUIForm(*forms, id, std::move(userData)).has_value());
        Frame();
        return Screen(id);
    }
    void OnAdded(engine::EventSender, MainUIAddUIEventArgs& e) { heard.push_back({true, e.Depth, e.UIFormName}); }
    void OnFresh(engine::EventSender, FreshMainUIEventArgs&) { ++fresh; }
    void OnRemoved(engine::EventSender, MainUIRemoveUIEventArgs& e) { heard.push_back({false, e.Depth, e.UIFormName}); }

    // The process id keeps test processes that run at the same time out of each other's files.
    fs::path folder = fs::temp_directory_path() / ("varnok-forms-" + std::to_string(getpid()));
    std::unique_ptr<test::DataServices> services;
    std::unique_ptr<test::FakeShowService<Item>> items;
    std::unique_ptr<test::FakeShowService<engine::Entity>> entities;
    engine::ui::LayoutLibrary layouts;
    engine::Node uiRoot{"UI"};
    std::unique_ptr<engine::FormManager> forms;
    engine::TaskRunner tasks;
    engine::TweenManager tweens;
    std::vector<Announcement> heard;
    int fresh = 0;
};

}  // namespace

TEST_F(GuiFormTest, OpensByIdIntoItsGroupOpaqueAtOnceAndAnnouncesOpenAndClose) {
    ProbeScreen* shop = OpenAndShow(EnumUIForm::UIShopForm);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->CanvasGroup()->alpha, 1.0f);  // the plain open fades over no time at all
    EXPECT_TRUE(shop->alphas.empty());
    EXPECT_FALSE(shop->IsHide());
    EXPECT_TRUE(shop->CachedCanvas()->overrideSorting);
    const auto* rect = shop->GetNode().Get<engine::ui::RectTransform>();
    // Anchors from corner to corner with no size difference make the form fill its parent,
    // whatever the size of the output.
    EXPECT_EQ(rect->AnchorMin(), (engine::Vec2{0, 0}));
    EXPECT_EQ(rect->AnchorMax(), (engine::Vec2{1, 1}));
    EXPECT_EQ(rect->SizeDelta(), (engine::Vec2{0, 0}));

    EXPECT_TRUE(UIExtension::HasUIForm(*forms, EnumUIForm::UIShopForm, "Popup"));
    EXPECT_FALSE(UIExtension::HasUIForm(*forms, EnumUIForm::UIShopForm, "Main"));
    EXPECT_FALSE(UIExtension::HasUIForm(*forms, EnumUIForm::UIShopForm, "Nowhere"));
    EXPECT_EQ(UIExtension::GetUIForm(*forms, EnumUIForm::UIShopForm, "Nowhere"), nullptr);
    EXPECT_FALSE(UIExtension::HasUIForm(*forms, 999));
    // One open screen of the list is enough: the main screen was not opened here, the shop was.
    // The next check names 101 and 116, the main and machine screens, and neither is open.
    EXPECT_TRUE(UIExtension::HasUIFormsActive(*forms, {EnumUIForm::UIMainForm, EnumUIForm::UIShopForm}));
    EXPECT_FALSE(UIExtension::HasUIFormsActive(*forms, std::vector<int>{101, 116}));

    // Each group's canvas sits at a hundred times its depth.
    auto* popup = forms->GetGroup("Popup")->GetNode().Get<engine::ui::Canvas>();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->overrideSorting);
    EXPECT_EQ(popup->sortingOrder, 3000);
    // The order follows a depth change at once, without a frame: 35 times 100 is 3500.
    forms->GetGroup("Popup")->SetDepth(35);
    EXPECT_EQ(popup->sortingOrder, 3500);

    // The form is out of the manager's lookup right after this call, before any frame has run; the
    // frame below is needed for the announcement of the close.
    shop->Close(true);
    EXPECT_TRUE(shop->IsHide());
    EXPECT_FALSE(UIExtension::HasUIForm(*forms, EnumUIForm::UIShopForm));
    Frame();
    // Each announcement carries the group's depth at its own time, so the close reports 35
    // although the screen was opened at 30.
    EXPECT_EQ(heard, (std::vector<Announcement>{{true, 30, "Popup"}, {false, 35, "Popup"}}));
}

// A canvas keeps its distance from the form's own order. The layout gives the panel 5 and the
// inner node 7, so with the form at 203 they stand at 208 and 210.
TEST_F(GuiFormTest, ADepthChangeMovesEveryCanvasOfTheFormByOneStep) {
    ProbeScreen* shop = OpenAndShow(EnumUIForm::UIShopForm);
    ASSERT_NE(shop, nullptr);
    auto* panel = shop->GetNode().Find("panel")->Get<engine::ui::Canvas>();
    auto* hidden = shop->GetNode().FindDeep("sub")->Get<engine::ui::Canvas>();
    EXPECT_EQ(shop->OriginalDepth(), 0);
    // The sum is 30 * 100 for the group, 1 for the place in the group and 0 for the original
    // depth. The panel adds its 5 and stands at 3006.
    EXPECT_EQ(shop->Depth(), 3001);  // group depth 30, first in its group
    EXPECT_EQ(panel->sortingOrder, 3006);

    shop->OnDepthChanged(2, 3);
    EXPECT_EQ(shop->Depth(), 203);
    EXPECT_EQ(panel->sortingOrder, 208);
    EXPECT_EQ(hidden->sortingOrder, 210);  // inactive canvases move too

    // The original depth is added on top of group and place: 2 * 100 + 1 + 4 = 205. The panel
    // moves along from 208 to 210 and does not gather up offsets from earlier changes.
    shop->SetOriginalDepth(4);
    shop->OnDepthChanged(2, 1);
    EXPECT_EQ(shop->Depth(), 205);
    EXPECT_EQ(panel->sortingOrder, 210);
}

TEST_F(GuiFormTest, TheTopInsetKeepsFitNodeBelowTheCutOut) {
    struct Case {
        engine::Vec2 screen;
        engine::Rect safeArea;
        float inset;
    };
    // The inset is the share of the height above the safe area, measured from the bottom: in the
    // last case 2400 - (60 + 2260) = 80, so 80 / 2400. With a full safe area the shape of the
    // screen decides: 2400 / 1080 gets a fixed share, 1920 / 1080 gets none.
    for (const Case& c : {
             Case{{1080, 2400}, {0, 0, 1080, 2400}, 0.04197901f},  // tall, no cut-out reported
             Case{{1080, 1920}, {0, 0, 1080, 1920}, 0.0f},         // ratio 1.7778
             Case{{1080, 2400}, {0, 0, 1080, 2300}, 100.0f / 2400},
             Case{{1080, 2400}, {0, 60, 1080, 2260}, 80.0f / 2400},  // a bottom inset is not the top's
         })
        EXPECT_FLOAT_EQ(GuiForm::SafeAreaTopInset(c.screen, c.safeArea), c.inset)
            << c.screen.x << "x" << c.screen.y << " safe h " << c.safeArea.h;

    // The test output is 1080 x 2400 with a full safe area.
    ProbeScreen* shop = OpenAndShow(EnumUIForm::UIShopForm);
    ASSERT_NE(shop, nullptr);
    // Just the top edge gives way: the upper anchor drops from 1 to about 0.958, while the lower
    // and side anchors stay at the edges.
    const auto* fit = shop->GetNode().Find("fit_node")->Get<engine::ui::RectTransform>();
    EXPECT_EQ(fit->AnchorMin(), (engine::Vec2{0, 0}));
    EXPECT_FLOAT_EQ(fit->AnchorMax().y, 1 - 0.04197901f);
    EXPECT_EQ(fit->AnchorMax().x, 1);

    ProbeScreen* machine = OpenAndShow(EnumUIForm::UIMachineForm);
    ASSERT_NE(machine, nullptr);
    const auto* panel = machine->GetNode().Find("panel")->Get<engine::ui::RectTransform>();
    EXPECT_FLOAT_EQ(panel->AnchorMax().y, 0.8f);  // without "fit_node" nothing moves
}

TEST_F(GuiFormTest, ATimedCloseFadesOutThroughChangeAlphaAndClosesAtZero) {
    ProbeScreen* shop = OpenAndShow(EnumUIForm::UIShopForm);
    ASSERT_NE(shop, nullptr);
    shop->Close(0.5f);
    // Four frames of 0.1 s make 0.4 s of a 0.5 s fade, so the form must still be open. The three
    // that follow bring it to 0.7 s, past the end with room for rounding.
    for (int i = 0; i < 4; ++i) Frame();
    EXPECT_TRUE(shop->IsOpen());
    EXPECT_FALSE(shop->IsHide());  // only the close that may skip its fade marks the form hidden
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_FALSE(UIExtension::HasUIForm(*forms, EnumUIForm::UIShopForm));
    // Steps must fall strictly, so a step reported twice would fail. The last one is compared with
    // a tolerance because it is reached by repeated subtraction, while the group's alpha is set to
    // the target itself and can be compared exactly.
    ASSERT_GE(shop->alphas.size(), 5u);
    for (std::size_t i = 1; i < shop->alphas.size(); ++i) EXPECT_LT(shop->alphas[i], shop->alphas[i - 1]);
    EXPECT_NEAR(shop->alphas.back(), 0.0f, 1e-6f);
    EXPECT_EQ(shop->CanvasGroup()->alpha, 0.0f);

    // The plain close fades over no time: closed by the next frame, no step handed to the screen.
    ProbeScreen* machine = OpenAndShow(EnumUIForm::UIMachineForm);
    ASSERT_NE(machine, nullptr);
    // A close without a time marks the form hidden at once, unlike the timed close above.
    machine->Close();
    EXPECT_TRUE(machine->IsHide());
    Frame();
    EXPECT_FALSE(UIExtension::HasUIForm(*forms, EnumUIForm::UIMachineForm));
    EXPECT_TRUE(machine->alphas.empty());
}

TEST_F(GuiFormTest, ACloseDuringAFadeReplacesIt) {
    ProbeScreen* shop = OpenAndShow(EnumUIForm::UIShopForm);
    ASSERT_NE(shop, nullptr);
    // Ten seconds is far longer than the frames run here, so the fade is surely still going when
    // the second close comes.
    shop->Close(10.0f);
    Frame();
    shop->Close(true);
    // Counted before the next frame: the second close itself must drop the running fade task, not
    // leave it to end later.
    EXPECT_EQ(tasks.Count(), 0u);
    Frame();
    EXPECT_FALSE(shop->IsOpen());
    // The reused instance opens again without the old fade coming back.
    ProbeScreen* again = OpenAndShow(EnumUIForm::UIShopForm);
    // The same address proves that the closed form was reused, which is the case where a surviving
    // fade could still pull the alpha down.
    ASSERT_EQ(again, shop);
    Frame();
    EXPECT_EQ(again->CanvasGroup()->alpha, 1.0f);
}

TEST_F(GuiFormTest, TheTimedOpenTweensAlphaUpThroughChangeAlpha) {
    // The float reaches OnOpen as the user data and becomes the length of the fade-in.
    ProbeScreen* machine = OpenAndShow(EnumUIForm::UIMachineForm, 0.5f);
    ASSERT_NE(machine, nullptr);
    // One frame has passed since the load, so the fade has begun but can't be complete.
    EXPECT_LT(machine->CanvasGroup()->alpha, 1.0f);
    for (int i = 0; i < 6; ++i) Frame();
    EXPECT_EQ(machine->CanvasGroup()->alpha, 1.0f);
    ASSERT_GE(machine->alphas.size(), 4u);
    // Equal neighbours are allowed here, unlike in the fade-out test, because a tween may hand out
    // the same value twice.
    for (std::size_t i = 1; i < machine->alphas.size(); ++i) EXPECT_GE(machine->alphas[i], machine->alphas[i - 1]);
    EXPECT_EQ(machine->alphas.back(), 1.0f);

    // A close stops the fade-in where it is.
    machine->Close(true);
    Frame();
    ProbeScreen* again = OpenAndShow(EnumUIForm::UIMachineForm, 1.0f);
    ASSERT_EQ(again, machine);
    again->Close(true);
    // The reused screen still holds the steps of its first opening, so the test compares the count
    // before and after instead of expecting an empty list.
    const auto steps = again->alphas.size();
    const float alpha = again->CanvasGroup()->alpha;
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(again->alphas.size(), steps);
    EXPECT_EQ(again->CanvasGroup()->alpha, alpha);
}

TEST_F(GuiFormTest, ACloseReleasesSubscriptionsEntitiesAndItems) {
    ProbeScreen* shop = OpenAndShow(EnumUIForm::UIShopForm);
    ASSERT_NE(shop, nullptr);
    EXPECT_FALSE(shop->HasOwnerRecords());
    // The subscription belongs to the screen's owner record although the receiver is this fixture,
    // so closing the screen has to end it while the receiver lives on.
    shop->Owner().Subscribe(this, &GuiFormTest::OnFresh);
    // The returned serial numbers are kept because the close must hide exactly these two, as the
    // lists below show.
    const auto item = shop->Owner().ShowItem(3);
    const auto entity = shop->Owner().ShowEntity(4, "Cat");
    EXPECT_EQ(services->events.Count(FreshMainUIEventArgs::EventId()), 1u);

    shop->Close(true);
    Frame();
    EXPECT_FALSE(shop->HasOwnerRecords());
    EXPECT_EQ(services->events.Count(FreshMainUIEventArgs::EventId()), 0u);
    EXPECT_EQ(items->hidden, (std::vector<std::int32_t>{item}));
    EXPECT_EQ(entities->hidden, (std::vector<std::int32_t>{entity}));
    EXPECT_TRUE(items->loading.empty());
    EXPECT_TRUE(entities->loading.empty());
    // Firing after the close proves more than the count of handlers does: the event is really
    // delivered, and the fixture's handler must not run.
    services->events.Fire(nullptr, FreshMainUIEventArgs::Create());
    services->events.Update();
    EXPECT_EQ(fresh, 0);
}

TEST_F(GuiFormTest, ASingleScreenOpensOnceWhileOpenOrLoadingAndAMultipleOneEveryTime) {
    // The serial number is given out at the request, before the load is done, and the finished
    // form must carry the same one.
    const auto first = UIExtension::OpenUIForm(*forms, EnumUIForm::UIMachineForm);
    EXPECT_TRUE(first.has_value());
    EXPECT_EQ(UIExtension::OpenUIForm(*forms, EnumUIForm::UIMachineForm), std::nullopt);  // still loading
    Frame();
    EXPECT_EQ(UIExtension::OpenUIForm(*forms, 116), std::nullopt);  // open
    EXPECT_EQ(UIExtension::UIFormsCount(*forms), 1);
    EXPECT_EQ(UIExtension::GetUIForm(*forms, EnumUIForm::UIMachineForm)->SerialId(), *first);

    EXPECT_TRUE(UIExtension::OpenUIForm(*forms, EnumUIForm::UITipsForm).has_value());
    EXPECT_TRUE(UIExtension::OpenUIForm(*forms, EnumUIForm::UITipsForm).has_value());
    Frame();
    // One machine screen and two tips: the second tips request came while the first was still
    // loading and was accepted too.
    EXPECT_EQ(UIExtension::UIFormsCount(*forms), 3);
}

TEST_F(GuiFormTest, AnIdWithoutARowWarnsAndOpensNothing) {
    ::testing::internal::CaptureStderr();
    // 999 has no row in the table written by SetUp. The refusal is visible in three ways: no
    // serial number, a warning naming the id, and no load left waiting.
    const auto serial = UIExtension::OpenUIForm(*forms, 999);
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(serial, std::nullopt);
    EXPECT_NE(log.find("Can not load UI form '999' from data table."), std::string::npos) << log;
    EXPECT_TRUE(forms->GetAllLoadingFormSerialIds().empty());
    EXPECT_EQ(UIExtension::GetUIForm(*forms, 999), nullptr);
}

TEST_F(GuiFormTest, TheCurtainIsRememberedUntilClosed) {
    UIExtension::CloseDownloadForm(*forms);  // nothing remembered: nothing happens
    UIExtension::OpenDownloadForm(*forms);
    const auto curtain = UIExtension::DownloadFormId();
    ASSERT_TRUE(curtain.has_value());
    Frame();
    // A second open while the curtain is up must keep the remembered number and start no load, or
    // the first curtain could no longer be closed by its number.
    UIExtension::OpenDownloadForm(*forms);
    EXPECT_EQ(UIExtension::DownloadFormId(), curtain);
    EXPECT_TRUE(forms->GetAllLoadingFormSerialIds().empty());

    UIExtension::CloseDownloadForm(*forms);
    // The number is forgotten by the close itself, without waiting for a frame, so the next open
    // gets a fresh curtain with another serial number.
    EXPECT_EQ(UIExtension::DownloadFormId(), std::nullopt);
    Frame();
    EXPECT_FALSE(UIExtension::HasUIForm(*forms, EnumUIForm::UIDownloadForm));

    UIExtension::OpenDownloadForm(*forms);
    ASSERT_TRUE(UIExtension::DownloadFormId().has_value());
    EXPECT_NE(UIExtension::DownloadFormId(), curtain);
}

TEST_F(GuiFormTest, ACurtainThatWentAnotherWayIsForgottenSoTheNextStageChangeHasOne) {
    // Closed by a close-all instead of its own close: the next curtain still opens.
    UIExtension::OpenDownloadForm(*forms);
    Frame();
    ASSERT_TRUE(UIExtension::HasUIForm(*forms, EnumUIForm::UIDownloadForm));
    // This closes the curtain without going through CloseDownloadForm, so the next open can't rely
    // on the remembered number alone and must find out whether that form still exists.
    UIExtension::CloseAllForm(*forms);
    Frame();
    ASSERT_FALSE(UIExtension::HasUIForm(*forms, EnumUIForm::UIDownloadForm));
    UIExtension::OpenDownloadForm(*forms);
    Frame();
    EXPECT_TRUE(UIExtension::HasUIForm(*forms, EnumUIForm::UIDownloadForm));

    // Left open by a game that quit: the restarted game's forms count from 1 again.
    auto restart = [&] {
        // The new manager is built before the assignment destroys the old one. The remembered
        // curtain number is static and outlives both, which is the situation under test.
        forms = std::make_unique<engine::FormManager>(services->resources, layouts, uiRoot);
        for (const auto* group : services->data->Get<DataUI>().GetAllUIGroupData())
            ASSERT_TRUE(forms->AddGroup(group->Row().Name, group->Row().Depth, std::make_unique<GuiGroupHelper>()));
    };
    restart();
    UIExtension::OpenDownloadForm(*forms);
    Frame();
    EXPECT_TRUE(UIExtension::HasUIForm(*forms, EnumUIForm::UIDownloadForm));

    // The remembered number may then be the main screen's, which the curtain's close leaves alone.
    const int remembered = UIExtension::DownloadFormId().value_or(0);
    restart();
    ProbeScreen* main = nullptr;
    // Each open takes the next serial number, so opening the main screen that many times gives the
    // last instance the curtain's old number. With 2 remembered, the main screen opens, closes and
    // opens again. The close in between is needed because this screen refuses a second open while
    // it is up.
    for (int opens = 0; opens < remembered; ++opens) {
        if (main) {
            forms->CloseForm(*main);
            Frame();
        }
        main = OpenAndShow(EnumUIForm::UIMainForm);
        ASSERT_NE(main, nullptr);
    }
    ASSERT_EQ(main->SerialId(), remembered);
    // The number now matches a live form of another kind, so the close has to check which screen
    // it found and not just that the number exists.
    UIExtension::CloseDownloadForm(*forms);
    Frame();
    EXPECT_TRUE(UIExtension::HasUIForm(*forms, EnumUIForm::UIMainForm));
}

TEST_F(GuiFormTest, ClosingEverythingSparesThePermanentScreensAndWhatIsLoading) {
    for (EnumUIForm id :
         {EnumUIForm::UIMainForm, EnumUIForm::UIMissionShortcut, EnumUIForm::UIGuideMaskForm, EnumUIForm::UIShopForm})
        EXPECT_TRUE(UIExtension::OpenUIForm(*forms, id).has_value());
    Frame();
    EXPECT_EQ(UIExtension::UIFormsCount(*forms), 4);
    // No frame follows this request before the close, so the machine screen is still loading then.
    // It must arrive in the next frame as if nothing had been closed.
    EXPECT_TRUE(UIExtension::OpenUIForm(*forms, EnumUIForm::UIMachineForm).has_value());
    UIExtension::CloseAllForm(*forms);
    Frame();
    EXPECT_FALSE(UIExtension::HasUIForm(*forms, EnumUIForm::UIShopForm));
    for (EnumUIForm id : {EnumUIForm::UIMainForm, EnumUIForm::UIMissionShortcut, EnumUIForm::UIGuideMaskForm,
                          EnumUIForm::UIMachineForm})
        EXPECT_TRUE(UIExtension::HasUIForm(*forms, id)) << static_cast<int>(id);
}

TEST(UIExtensionFadeTest, FadeToAlphaStepsByTheFrameTimeThenSetsTheTarget) {
    engine::TaskRunner runner;
    engine::Node node("panel");
    auto& group = node.Add<engine::ui::CanvasGroup>();
    // A fade takes its first step inside Start, with the time of the latest update, so the runner
    // needs a frame of 0.1 s beforehand.
    runner.Update(0.1f);  // the frame the fade starts in
    std::vector<float> reported;
    runner.Start(UIExtension::FadeToAlpha(runner, group, 0, 0.5f, [&](float a) { reported.push_back(a); }));
    for (int i = 0; i < 8; ++i) runner.Update(0.1f);
    // The group starts at alpha 1 and loses 0.1 / 0.5 = 0.2 a step. The eight updates are more
    // than the fade needs, which shows that nothing is reported after the target.
    const std::vector<float> expected{0.8f, 0.6f, 0.4f, 0.2f, 0.0f};
    ASSERT_EQ(reported.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(reported[i], expected[i], 1e-5f) << i;
    EXPECT_EQ(group.alpha, 0.0f);
    EXPECT_EQ(runner.Count(), 0u);

    // No time: the target at the first step, with nothing reported.
    reported.clear();
    runner.Start(UIExtension::FadeToAlpha(runner, group, 1, 0, [&](float a) { reported.push_back(a); }));
    EXPECT_EQ(group.alpha, 1.0f);
    EXPECT_TRUE(reported.empty());

    auto& slider = node.Add<engine::ui::Slider>();
    runner.Start(UIExtension::SmoothValue(runner, slider, 0.75f, 0.2f));
    // The first step is again taken inside Start: half of the 0.2 s has passed, so the slider
    // stands at half of 0.75.
    EXPECT_NEAR(slider.Value(), 0.375f, 1e-5f);
    for (int i = 0; i < 3; ++i) runner.Update(0.1f);
    EXPECT_EQ(slider.Value(), 0.75f);
}

TEST(GuiFormFontTest, AMissingMainFontIsAnErrorAndChangesNothing) {
    // Gives the static font name a known value, so the test can tell that the empty name did not
    // replace it. The error count is taken as a difference because earlier tests may have logged
    // errors too.
    GuiForm::SetMainFont("title");
    const auto errors = engine::Log::ErrorCount();
    GuiForm::SetMainFont("");
    EXPECT_EQ(engine::Log::ErrorCount(), errors + 1);
    EXPECT_EQ(GuiForm::MainFont(), "title");
}
