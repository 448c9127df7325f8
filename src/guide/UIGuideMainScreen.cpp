// The main screen's tutorial steps: level objects, feature buttons and the mission shortcut.

#include "engine/anim/Tween.h"
#include "engine/services/EntityManager.h"
#include "engine/ui/NameIndex.h"
#include "engine/world/Camera.h"
#include "framework/GameEntry.h"
#include "framework/events/ScreenEvents.h"
#include "guide/GuideForms.h"
#include "guide/GuideScreen.h"
#include "guide/UIGuideHosts.h"
#include "player/DataPlayer.h"
#include "player/PlayerServices.h"
#include "scene/CameraControl.h"
#include "scene/LevelControl.h"
#include "scene/LevelManager.h"
#include "scene/vehicles/EntityVehicle.h"
#include "screens/UIMainForm.h"
#include "services/Tracking.h"

namespace Varnok {

namespace {

constexpr float kGlideSeconds = 0.5f;

// A reference whose Get yields nothing gives null, so the lookups below treat a vanished entity
// just like one that was never there.
engine::Node* NodeOf(const engine::Ref<engine::EntityLogic>& entity) {
    engine::EntityLogic* logic = entity.Get();
    return logic ? &logic->GetNode() : nullptr;
}

// Takes the first reference in list order that still has an entity behind it. Null therefore means
// that the list is empty or that none of its references yields an entity.
engine::Node* First(const std::vector<engine::Ref<engine::EntityLogic>>& entities) {
    for (const auto& entity : entities)
        if (engine::Node* node = NodeOf(entity)) return node;
    return nullptr;
}

// Works on a map from id to a single entity reference. An unknown id and a reference without an
// entity both come back as null, so callers need one check for both.
template <class Map>
engine::Node* ById(const Map& map, int id) {
    auto it = map.find(id);
    return it == map.end() ? nullptr : NodeOf(it->second);
}

engine::Vec2 At(const engine::Node& node) {
    engine::Vec3 world = node.WorldPosition();
    return {world.x, world.y};
}

}  // namespace

// The number in each pair is the step's function number, and a step method runs through here only
// when it has a pair. The gaps belong to other hosts: 2 is a step of the fish-farm host, 5 and 6
// of the build panel's. A new step needs its declaration in the class and its pair here.
bool UIGuideMainScreen::Dispatch(int funcId, bool run) {
    return RunStep(
        this, funcId, run,
        {{1, &UIGuideMainScreen::Execute1},   {3, &UIGuideMainScreen::Execute3},   {4, &UIGuideMainScreen::Execute4},
         {7, &UIGuideMainScreen::Execute7},   {8, &UIGuideMainScreen::Execute8},   {9, &UIGuideMainScreen::Execute9},
         {11, &UIGuideMainScreen::Execute11}, {12, &UIGuideMainScreen::Execute12}, {13, &UIGuideMainScreen::Execute13},
         {15, &UIGuideMainScreen::Execute15}, {16, &UIGuideMainScreen::Execute16}, {17, &UIGuideMainScreen::Execute17},
         {21, &UIGuideMainScreen::Execute21}, {22, &UIGuideMainScreen::Execute22}, {23, &UIGuideMainScreen::Execute23},
         {25, &UIGuideMainScreen::Execute25}, {26, &UIGuideMainScreen::Execute26}, {29, &UIGuideMainScreen::Execute29},
         {31, &UIGuideMainScreen::Execute31}, {34, &UIGuideMainScreen::Execute34}, {35, &UIGuideMainScreen::Execute35},
         {38, &UIGuideMainScreen::Execute38}, {39, &UIGuideMainScreen::Execute39}, {40, &UIGuideMainScreen::Execute40},
         {41, &UIGuideMainScreen::Execute41}, {43, &UIGuideMainScreen::Execute43}, {44, &UIGuideMainScreen::Execute44},
         {45, &UIGuideMainScreen::Execute45}, {47, &UIGuideMainScreen::Execute47}, {49, &UIGuideMainScreen::Execute49},
         {50, &UIGuideMainScreen::Execute50}, {51, &UIGuideMainScreen::Execute51}, {52, &UIGuideMainScreen::Execute52},
         {54, &UIGuideMainScreen::Execute54}, {55, &UIGuideMainScreen::Execute55}});
}

// The level is reached through the UIMainForm on this host's own node, not kept in a field. It is
// looked up anew on each call and may be null, so each step checks it before use.
LevelControl* UIGuideMainScreen::Level() const {
    auto* screen = GetNode().Get<UIMainForm>();
    return screen ? screen->Level() : nullptr;
}

// A vehicle id maps to a list of entities, where a machine id maps to one, hence First here and
// ById in the two lookups below.
engine::Node* UIGuideMainScreen::Car(int vehicleId) const {
    LevelControl* level = Level();
    if (!level) return nullptr;
    auto it = level->dicCarEntities.find(vehicleId);
    return it == level->dicCarEntities.end() ? nullptr : First(it->second);
}

engine::Node* UIGuideMainScreen::Machine(int machineId) const {
    LevelControl* level = Level();
    return level ? ById(level->dicMachineEntities, machineId) : nullptr;
}

engine::Node* UIGuideMainScreen::BuildPoint(int machineId) const {
    LevelControl* level = Level();
    return level ? ById(level->dicMachinePointEntities, machineId) : nullptr;
}

engine::Node* UIGuideMainScreen::ShortcutWidget(std::string_view name) const {
    return uiMissionShortItem_uIbehavior ? uiMissionShortItem_uIbehavior->Find(name) : nullptr;
}

bool UIGuideMainScreen::SeaCell(int x, int y, engine::Vec2& world) const {
    // The sea's tiles are laid out on the stage's map grid, whose cells the steps name.
    LevelControl* level = Level();
    // On failure world is left as it was, so a caller may read it only after a true result. Steps
    // 35 and 41 put their glide behind that test.
    if (!level || !level->levelManager) return false;
    world = level->levelManager->GridToWorld({x, y});
    return true;
}

// With makeActive a hidden button is switched on before the pointer opens on it. A name without a
// widget hands null to PointAt, which step 1 also does on purpose.
void UIGuideMainScreen::PointAtButton(std::string_view name, bool makeActive) {
    engine::Node* button = Widget(name);
    if (button && makeActive) button->SetActive(true);
    PointAt(button);
}

void UIGuideMainScreen::PointAt(engine::Node* target) {
    // A screen opened by a tap that went past a tip would stand between the player and what the
    // pointer shows, under a dim that takes every other press; it goes first.
    GuideForms::CloseCovering();
    OpenGuideForm(target);
}

// Keeps a missing object from holding up the tutorial: step 8 without a car 1002, say, goes
// straight on. Steps 3, 7 and 23 do not use this and pass even a null target to OpenGuideTips.
void UIGuideMainScreen::TipOr(engine::Node* target) {
    if (target) {
        OpenGuideTips(target);
    } else {
        NextGuide();
    }
}

// Moves the camera in one go, for steps that open the pointer on the target right afterwards. What
// still moves the camera has to end first, then the goal is clamped, and only then is the position
// written.
void UIGuideMainScreen::CameraJump(engine::Vec2 to) const {
    LevelControl* level = Level();
    engine::Camera* camera = level ? level->mainCamera : nullptr;
    if (!camera) return;
    // A glide or a coast still under way (a screen that showed where its goods went, say) would
    // carry the camera off again and the hole with it, out of the screen.
    if (engine::TweenManager* tweens = LevelControl::Services().tweens) {
        // CameraGlide hands this host to its tween, so this ends a glide begun by an earlier step;
        // the next line does the same for tweens held by the camera control.
        tweens->Kill(*this);
        if (level->CameraControl) tweens->Kill(*level->CameraControl);
    }
    if (level->CameraControl) {
        level->CameraControl->StopMove();
        // Changes to in place, so the camera gets the clamped point. Without a camera control the
        // point is used as it came.
        level->CameraControl->ClampPosition(to);
    }
    camera->position = to;
}

// Starts the movement and returns at once. The steps call NextGuide straight after it, so the next
// step can begin while the camera is still under way for up to half a second.
void UIGuideMainScreen::CameraGlide(engine::Vec2 to, bool stopInertia) const {
    LevelControl* level = Level();
    engine::Camera* camera = level ? level->mainCamera : nullptr;
    engine::TweenManager* tweens = LevelControl::Services().tweens;
    if (!camera) return;
    // A coast left over from a drag would write the camera position along with the tween. Steps 52
    // and 54 pass false and leave it alone.
    if (stopInertia && level->CameraControl) level->CameraControl->StopMove();
    // Without the tween service the camera still ends up at the goal, only without the movement.
    if (!tweens) {
        camera->position = to;
        return;
    }
    // Ends this host's previous glide, so that two of them never write the same position in turn.
    tweens->Kill(*this);
    tweens
        ->To<engine::Vec2>([camera] { return camera->position; }, [camera](engine::Vec2 p) { camera->position = p; },
                           to, kGlideSeconds, this)
        .SetEase(engine::Ease::OutCirc);
}

// Step 1 points at the middle of the screen, where the camera has put the pond.
void UIGuideMainScreen::Execute1() {
    PointAt(nullptr);
}

// With no level or no such entity the null goes on to OpenGuideTips; the step is not skipped as it
// would be with TipOr.
void UIGuideMainScreen::Execute3() {
    LevelControl* level = Level();
    OpenGuideTips(level ? First(level->entityCatCatches) : nullptr);
}

void UIGuideMainScreen::Execute4() {
    PointAtButton("build_btn", true);
}

void UIGuideMainScreen::Execute7() {
    LevelControl* level = Level();
    OpenGuideTips(level ? First(level->entityShips) : nullptr);
}

void UIGuideMainScreen::Execute8() {
    TipOr(Car(1002));
}

// Needs the build point itself, so without one the step is passed over. The camera jumps before
// the pointer opens, so that the pointer finds its target already in view and at rest.
void UIGuideMainScreen::Execute9() {
    engine::Node* point = BuildPoint(101);
    if (!point) {
        NextGuide();
        return;
    }
    CameraJump(At(*point));
    PointAt(point);
}

// Machine 101 is the one whose build point step 9 showed.
void UIGuideMainScreen::Execute11() {
    TipOr(Machine(101));
}
void UIGuideMainScreen::Execute12() {
    TipOr(Car(1003));
}
void UIGuideMainScreen::Execute13() {
    TipOr(Car(1004));
}
void UIGuideMainScreen::Execute15() {
    TipOr(Machine(201));
}
void UIGuideMainScreen::Execute16() {
    TipOr(Car(1005));
}
void UIGuideMainScreen::Execute17() {
    PointAtButton("order_btn", true);
}

// A car that is awake is already on its way and needs no tap: the hole would follow it off the
// screen while the dim holds every other press, so the step completes at once.
bool UIGuideMainScreen::Asleep(const engine::Node* car) {
    const auto* vehicle = car ? car->Get<EntityVehicle>() : nullptr;
    // A null car, or a node without an EntityVehicle, counts as not asleep, so steps 21 and 43
    // pass over a missing car just as they do over one that is awake.
    return vehicle && vehicle->isSleep;
}

void UIGuideMainScreen::Execute21() {
    engine::Node* car = Car(1006);
    if (!Asleep(car)) {
        NextGuide();
        return;
    }
    // The dereference needs no null check of its own, because Asleep returns true only for a car
    // that exists.
    CameraJump(At(*car));
    PointAt(car);
}

void UIGuideMainScreen::Execute22() {
    TipOr(Car(1006));
}

void UIGuideMainScreen::Execute23() {
    LevelControl* level = Level();
    // One reference in spite of the plural name, hence NodeOf and not First.
    OpenGuideTips(level ? NodeOf(level->wurenjiEntities) : nullptr);
}

// Applies only while the claim mask is active. Step 29 covers the opposite case, with the mask not
// shown and the jump button active.
void UIGuideMainScreen::Execute25() {
    engine::Node* mask = ShortcutWidget("ClaimGuideMask");
    if (Active(mask)) {
        PointAt(mask);
    } else {
        NextGuide();
    }
}

void UIGuideMainScreen::Execute26() {
    // Passes false, so the button keeps whatever active state it already has, unlike the other
    // feature buttons pointed at here.
    PointAtButton("task_btn", false);
}

void UIGuideMainScreen::Execute29() {
    engine::Node* mask = ShortcutWidget("ClaimGuideMask");
    engine::Node* jump = ShortcutWidget("btnJump");
    if (!Shown(mask) && Active(jump)) {
        PointAt(jump);
        return;
    }
    // The one step here that does not fall back on NextGuide: it skips the guide and then has the
    // group checked, in that order.
    SkipGuide();
    CheckGuideGroup();
}

void UIGuideMainScreen::Execute31() {
    PointAtButton("manager_btn", true);
}
void UIGuideMainScreen::Execute34() {
    OpenFlowChart(EnumUIForm::UIGuideFlowChart2Form);
}

// Asks for no tap: the camera sets off for cell (8, 52) of the map grid, and the step completes
// whether or not the level could give that cell a position.
void UIGuideMainScreen::Execute35() {
    engine::Vec2 pond;
    if (SeaCell(8, 52, pond)) CameraGlide(pond, true);
    NextGuide();
}

// Only brings the first ship into view; step 39 is the one that points at it. With no ship the
// camera stays put and the step still completes.
void UIGuideMainScreen::Execute38() {
    LevelControl* level = Level();
    if (engine::Node* ship = level ? First(level->entityShips) : nullptr) CameraGlide(At(*ship), true);
    NextGuide();
}

void UIGuideMainScreen::Execute39() {
    LevelControl* level = Level();
    PointAt(level ? First(level->entityShips) : nullptr);
}

void UIGuideMainScreen::Execute40() {
    OpenFlowChart(EnumUIForm::UIGuideFlowChart4Form);
}

// Same pattern as step 35, with cell (60, 18).
void UIGuideMainScreen::Execute41() {
    engine::Vec2 shore;
    if (SeaCell(60, 18, shore)) CameraGlide(shore, true);
    NextGuide();
}

void UIGuideMainScreen::Execute43() {
    engine::Node* car = Car(1007);
    if (!Asleep(car)) {
        NextGuide();
        return;
    }
    LevelControl* level = Level();
    if (level && level->CameraControl) level->CameraControl->StopMove();
    CameraJump(At(*car));
    PointAt(car);
}

void UIGuideMainScreen::Execute44() {
    LevelControl* level = Level();
    engine::Node* bubble = level ? NodeOf(level->workshopBubbleEnity) : nullptr;
    if (bubble) {
        // The bubble floats beside the site it shares its anchor with; the hole goes round what takes the tap.
        PointAt(&GuideScreen::TapArea(*bubble));
    } else {
        NextGuide();
    }
}

void UIGuideMainScreen::Execute45() {
    PointAtButton("stage_btn", true);
}

void UIGuideMainScreen::Execute47() {
    // The cat sits in the machine map under id -1. It is looked up before the tickets are handed
    // out, so a level without it passes the step over and gives nothing.
    engine::Node* cat = Machine(-1);
    if (!cat) {
        NextGuide();
        return;
    }
    // A player without tickets is given three, so that the booster can be claimed without an ad.
    if (dataPlayer && dataPlayer->userData().adTicket == 0) {
        dataPlayer->AddAdTicket(3);
        // Reports the same amount that was just added, so the two threes have to change together.
        // A player who holds even one ticket gets neither the gift nor the event.
        if (Tracking* tracking = Tracking::instance.Get()) tracking->GetAdTicketEvent("Guide", 3);
    }
    LevelControl* level = Level();
    if (level && level->CameraControl) level->CameraControl->StopMove();
    CameraJump(At(*cat));
    PointAt(cat);
}

void UIGuideMainScreen::Execute49() {
    LevelControl* level = Level();
    if (engine::Node* manager = level ? ById(level->dicCatManagerEntities, 1) : nullptr)
        CameraGlide(At(*manager), true);
    // Comes before NextGuide, so that a form opened by the next step is not closed along with the
    // old ones.
    GuideForms::CloseAll();
    NextGuide();
}

void UIGuideMainScreen::Execute50() {
    LevelControl* level = Level();
    // Asks for the warehouse position of fishpond 1, which needs the level manager as well as the
    // level. Without either, the step completes with no camera movement.
    engine::Node* warehouse =
        level && level->levelManager ? level->levelManager->GetFishpondWarehousePosNode(1) : nullptr;
    if (warehouse) CameraGlide(At(*warehouse), true);
    NextGuide();
}

// Does not wait for the gift form to be closed: the main screen's refresh event goes out and the
// next step follows at once.
void UIGuideMainScreen::Execute51() {
    GuideForms::Open(EnumUIForm::UIFreeAdGiftForm);
    PlayerServices::Fire(this, FreshMainUIEventArgs::Create());
    NextGuide();
}

void UIGuideMainScreen::Execute52() {
    // Leaves a coast running, unlike the glides of steps 35, 38, 41, 49 and 50.
    if (engine::Node* point = BuildPoint(101)) CameraGlide(At(*point), false);
    NextGuide();
}

void UIGuideMainScreen::Execute54() {
    // No test for sleep as in step 21, since the car is only shown here and no tap on it is
    // awaited.
    if (engine::Node* car = Car(1006)) CameraGlide(At(*car), false);
    NextGuide();
}

void UIGuideMainScreen::Execute55() {
    GuideForms::CloseAll();
    NextGuide();
}

}  // namespace Varnok
