// The machine panel's step toggles: each one, switched on, shows that step's machine of the same
// line, and only a step already built can be chosen.

#include <gtest/gtest.h>

#include "GameScreens.h"
#include "config/ProductionData.h"
#include "engine/services/EntityManager.h"
#include "engine/ui/Toggle.h"
#include "engine/world/BoxCollider.h"
#include "engine/world/Camera.h"
#include "engine/world/WorldPointer.h"
#include "framework/forms/FormArguments.h"
#include "player/DataPlayer.h"
#include "player/StageData.h"
#include "player/UserData.h"
#include "scene/EntityMachineArea.h"
#include "scene/LevelControl.h"
#include "scene/SceneTapTargets.h"
#include "screens/UIMachineForm.h"
#include "screens/UIMainForm.h"

namespace Varnok::test {
namespace {

// Adds taps at bare output points to the game fixture, for spots in the world that have no widget
// to name. Unlike Tap, TapAt does not check what lies there, so the tests check that first.
class MachinePanelSteps : public GameScreens {
protected:
    /// A press and release at an output point, as a finger's tap there.
    void TapAt(engine::Vec2 point) {
        engine::InputEvent event;
        event.kind = engine::InputEvent::Kind::Pointer;
        event.position = point;
        for (auto phase : {engine::PointerPhase::Down, engine::PointerPhase::Up}) {
            event.phase = phase;
            game_->HandleInput(event);
        }
        Run(0.1);
    }
};

TEST_F(MachinePanelSteps, ATapOnAnotherMachineAboveTheSheetRetargetsThePanelAndATapBesideItCloses) {
    LevelControl* level = MainLevel();
    ASSERT_TRUE(level && level->mainCamera);
    // Null both for an id without an entry and for an entity of another type. The level keeps
    // ownership.
    auto site = [&](int id) -> EntityMachineArea* {
        const auto* entry = level->dicMachinePointEntities.Get(id);
        return entry ? dynamic_cast<EntityMachineArea*>(entry->Get()) : nullptr;
    };
    ASSERT_TRUE(site(101) && site(201));
    ASSERT_TRUE(site(201)->siteTap && site(201)->siteTap->isGet);
    const MachineData* scraper = GameEntry::Data()->Get<DataMachine>().GetMachineData(101);
    // Hands over the running level, where the next two tests pass null, because this one taps the
    // stage's own sites. The cast only fits the table's const row to the parameter's type.
    OpenForm(
        EnumUIForm::UIMachineForm,
        std::any(static_cast<UIFormArgument*>(UIMachineFormParm::Create(const_cast<MachineData*>(scraper), level))));
    Run(0.5);
    auto* panel = FormAs<UIMachineForm>(EnumUIForm::UIMachineForm);
    ASSERT_TRUE(panel && panel->Machine());
    ASSERT_EQ(panel->Machine()->Id(), 101);

    // The washer's site stands in the upper quarter of the screen, over the panel's backdrop.
    engine::Camera& camera = *level->mainCamera;
    camera.SetOutputSize(game_->Ui().OutputSize());  // as a drawn frame sets it
    engine::Node& washer = site(201)->GetNode();
    const auto* box = washer.Get<engine::BoxCollider>();
    ASSERT_TRUE(box);
    const engine::Vec3 at = washer.WorldPosition();
    const engine::Vec2 centre{at.x + box->offset.x, at.y + box->offset.y};
    // Puts the camera half of its half-height below the washer, which lifts the washer halfway
    // from the middle of the view to its top. With a half-height of 8 the camera sits 4 units
    // under it.
    camera.position = {centre.x, centre.y - 0.5f * camera.HalfHeight()};
    const engine::Vec2 onWasher = camera.WorldToScreen(centre);
    // Climbs to the top of the tree, because Pick searches from the node it is given.
    engine::Node* root = &washer;
    while (root->Parent()) root = root->Parent();
    // Both checks are needed before the tap: the world must find the washer at this point and the
    // UI must find nothing there. A failure after them then lies in the handling of the tap, not
    // in the aim.
    ASSERT_EQ(engine::WorldPointer::Pick(*root, centre), box);
    ASSERT_TRUE(game_->Ui().Raycast(onWasher) == nullptr) << "the backdrop lets the tap through to the machine";
    TapAt(onWasher);
    // Looks the panel up again instead of using the old pointer, which would dangle if the tap had
    // closed the form.
    panel = FormAs<UIMachineForm>(EnumUIForm::UIMachineForm);
    ASSERT_TRUE(panel) << "the tap on a machine does not close the panel";
    EXPECT_EQ(panel->Machine()->Id(), 201) << "it shows the machine tapped";

    // Beside any machine, the backdrop takes the tap and the panel closes.
    const engine::Vec2 beside{4, 4};
    // Makes sure no machine lies under the corner point; over one, the backdrop would let the tap
    // through instead of closing the panel.
    ASSERT_EQ(engine::WorldPointer::Pick(*root, camera.ScreenToWorld(beside)), nullptr);
    ASSERT_TRUE(game_->Ui().Raycast(beside)) << "the backdrop covers the screen above the sheet";
    TapAt(beside);
    Run(0.5);
    EXPECT_FALSE(Form(EnumUIForm::UIMachineForm));
}

TEST_F(MachinePanelSteps, EachToggleShowsItsStepOfTheSameLine) {
    Varnok::StageData* stage = Player().StageData();
    ASSERT_NE(stage, nullptr);
    // The line's sawmill and cutter are built, its sander not.
    for (int id : {201, 301}) {
        MachineBaseData built;
        built.id = id;
        built.level = 1;
        // emplace keeps a record that the stage already has for the id, so this guarantees that a
        // machine exists, not that it has exactly these values.
        stage->dicMachine.emplace(id, built);
    }
    // The sander must be missing from the start, or the check on its toggle below would prove
    // nothing.
    ASSERT_FALSE(stage->dicMachine.contains(401));

    const MachineData* sawmill = GameEntry::Data()->Get<DataMachine>().GetMachineData(201);
    ASSERT_NE(sawmill, nullptr);
    ASSERT_NE(OpenForm(EnumUIForm::UIMachineForm, std::any(static_cast<UIFormArgument*>(UIMachineFormParm::Create(
                                                      const_cast<MachineData*>(sawmill), nullptr)))),
              nullptr);
    auto* panel = FormAs<UIMachineForm>(EnumUIForm::UIMachineForm);
    ASSERT_NE(panel, nullptr);
    auto* cutting = panel->Find<engine::ui::Toggle>("cuttingName_Toggle");
    auto* sanding = panel->Find<engine::ui::Toggle>("sandingName_Toggle");
    auto* sawing = panel->Find<engine::ui::Toggle>("sawmillName_Toggle");
    ASSERT_TRUE(cutting && sanding && sawing);
    EXPECT_TRUE(sawing->IsOn()) << "the shown machine's own step is on";
    EXPECT_TRUE(cutting->interactable);
    EXPECT_FALSE(sanding->interactable) << "machine 401 is not built";

    cutting->SetIsOn(true);
    // Gives the panel six frames to take up the new step before its machine is read.
    Run(0.1);
    ASSERT_NE(panel->Machine(), nullptr);
    EXPECT_EQ(panel->Machine()->Id(), 301);

    // Calls the handler as a toggle going off would. If it acted on false, the panel would jump
    // back to 201 as soon as another step was chosen.
    panel->OnSawmillToggleClick(false);
    EXPECT_EQ(panel->Machine()->Id(), 301) << "switching a step off shows nothing new";
    sawing->SetIsOn(true);
    Run(0.1);
    EXPECT_EQ(panel->Machine()->Id(), 201);
}

TEST_F(MachinePanelSteps, TheManagerButtonClicksWhileAPromotionShortOfTheManagerOpensTheDetailSilently) {
    Varnok::StageData* stage = Player().StageData();
    ASSERT_NE(stage, nullptr);
    const MachineData* sawmill = GameEntry::Data()->Get<DataMachine>().GetMachineData(201);
    ASSERT_NE(sawmill, nullptr);
    ASSERT_FALSE(sawmill->Row().ProgressEvolve.empty());
    const auto* needs =
        GameEntry::Data()->Get<DataMachineManagerStage>().GetByStageAndMachine(Player().userData().stageId, 201);
    // A first entry of 0 would already be met by a manager of level 0, and the case under test
    // could not arise.
    ASSERT_TRUE(needs && !needs->Row().NeedManagerLevel.empty() && needs->Row().NeedManagerLevel[0] > 0);
    // Standing on the first promotion step with the coins for it, but a manager of level 0.
    MachineBaseData built(1, 201);
    built.subNowLevel = sawmill->Row().ProgressEvolve[0];
    built.progress = 2;
    // A price of 10 against the 1000 coins given below rules out the coins as the reason for a
    // refusal.
    built.progressCost = BIorF(10);
    // Replaces any record the stage already has, since the exact sub-level and price matter here.
    stage->dicMachine.insert_or_assign(201, built);
    Player().userData().coin = engine::BigInt(1000);
    // Without its card the manager counts as level 0.
    Player().userData().dicManagerCards.erase(sawmill->Row().ManagerId);

    ASSERT_NE(OpenForm(EnumUIForm::UIMachineForm, std::any(static_cast<UIFormArgument*>(UIMachineFormParm::Create(
                                                      const_cast<MachineData*>(sawmill), nullptr)))),
              nullptr);
    auto* panel = FormAs<UIMachineForm>(EnumUIForm::UIMachineForm);
    ASSERT_NE(panel, nullptr);
    // Confirms the setup through the panel's own state: the coins are enough, but the manager
    // holds the step back.
    ASSERT_TRUE(panel->Speed().isUp);
    ASSERT_FALSE(panel->Speed().canUpSubUpgrade);
    Run(0.2);
    // Taken after the opening has settled, because the recorder has been counting since the game
    // started.
    const std::size_t clicks = audio->Count("ui_button");
    panel->OnJinJiBtnClick();
    Run(0.2);
    EXPECT_NE(Form(EnumUIForm::UIManagerInfoForm), nullptr) << "the detail shows the missing manager level";
    EXPECT_EQ(audio->Count("ui_button"), clicks) << "the promotion tap has no button sound";
    // Closes the detail, so that finding it again below can only be the manager button's doing.
    CloseForm(EnumUIForm::UIManagerInfoForm);
    Run(0.2);
    panel->OnManagaerBtnClick();
    Run(0.2);
    GuiForm* detail = Form(EnumUIForm::UIManagerInfoForm);
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(audio->Count("ui_button"), clicks + 1) << "the manager button clicks";
    // The detail lies over the panel, which stays open beneath it: the detail's close button takes taps
    // and the panel's is covered.
    Run(0.5);
    // Both forms have a node of this name, so each is searched for under its own form; Visible
    // would return just the first match.
    engine::Node* detailClose = detail->GetNode().FindDeep("close_Btn");
    engine::Node* panelClose = panel->GetNode().FindDeep("close_Btn");
    ASSERT_TRUE(detailClose && panelClose);
    // TapPoint gives a point only where the widget is uncovered, so this pair of checks shows
    // which form lies on top.
    EXPECT_TRUE(game_->Ui().TapPoint(*detailClose)) << "the panel covers the manager detail";
    EXPECT_FALSE(game_->Ui().TapPoint(*panelClose));
    EXPECT_NE(Form(EnumUIForm::UIMachineForm), nullptr);
}

TEST_F(MachinePanelSteps, ATapOnAMachineFramesItAboveThePanelAndTheCameraStaysThere) {
    LevelControl* level = MainLevel();
    ASSERT_TRUE(level && level->mainCamera);
    const auto* site = level->dicMachinePointEntities.Get(101);
    ASSERT_TRUE(site && site->Get());
    std::vector<engine::BoxCollider*> colliders;
    site->Get()->GetNode().GetInChildren(colliders);
    ASSERT_FALSE(colliders.empty());
    const engine::Node& body = colliders.front()->GetNode();
    engine::Camera& camera = *level->mainCamera;
    camera.SetOutputSize(game_->Ui().OutputSize());  // as a drawn frame sets it
    // Read before the tap, because the expected camera place is measured in the view as it was
    // when the panel opened.
    const float opened = camera.HalfHeight();
    // A finger's tap: down in one frame, up in a later one.
    engine::InputEvent event;
    // Aims at the collider's middle: its offset is scaled by the node before it is added to the
    // position, then turned into an output point.
    event.position = camera.WorldToScreen(body.WorldPosition().xy() + colliders.front()->offset * body.WorldScale());
    // Runs a frame after each phase, so the press and the release reach the game in different
    // frames.
    for (auto phase : {engine::PointerPhase::Down, engine::PointerPhase::Up}) {
        event.phase = phase;
        game_->HandleInput(event);
        Run(1.0 / 60);
    }
    Run(0.1);
    ASSERT_NE(Form(EnumUIForm::UIMachineForm), nullptr);
    // Two seconds, 120 frames, let the camera finish its move and would also show it drifting
    // back.
    Run(2);
    // The machine stands a tenth of the opening view above the middle, clear of the panel.
    const engine::Vec3 at = site->Get()->GetNode().WorldPosition();
    EXPECT_NEAR(camera.position.x, at.x, 0.01);
    // The whole view is twice the half-height, so 0.2 of the half is a tenth of the view. With a
    // half-height of 10 the camera stops 2 units below the machine, which then stands above the
    // middle.
    EXPECT_NEAR(camera.position.y, at.y - 0.2f * opened, 0.01);
    // Its body and the foot of its site both show.
    for (engine::Vec2 point : {body.WorldPosition().xy(), at.xy()})
        EXPECT_FALSE(game_->Ui().Raycast(camera.WorldToScreen(point))) << "the machine is under the panel";
}

}  // namespace
}  // namespace Varnok::test
