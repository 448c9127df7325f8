/*
 * Runs one workshop chef through a loop of cooking, carrying the dish to a table and walking home.
 * Cookie starts a countdown, OnCatUpdate drains it, and CookingEnded takes the dish and asks for a
 * table. SetOffFor then loads the route, and OnArrive leads the chef from point to point, serves
 * at the table and calls Cookie again at home. If no table is available the chef waits, idle with
 * the dish, until OnGuKeInToTable finds one. The flags isCooking, haveFood and isIdle carry this
 * state between the calls.
 */
#include "workshop/EntityWorkShopChuShi.h"

#include "config/ConfigKeys.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/world/Node.h"
#include "engine/world/SpriteRenderer.h"
#include "framework/events/WorkshopEvents.h"
#include "player/DataWorkshop.h"
#include "player/PlayerServices.h"
#include "player/WorkshopOrder.h"
#include "scene/LevelControl.h"
#include "scene/LevelLogicNames.h"
#include "workshop/WorkShopController.h"

namespace Varnok {

namespace {

// Registered during static initialisation; OnInit names the constant only to mark it as used.
const bool kEntityWorkShopChuShiRegistered = RegisterEntityLogic<EntityWorkShopChuShi>();

// A missing order counts as not cooking, so callers can pass GoingOrder's result unchecked.
bool Cooking(const WorkshopOrder* order) {
    return order && order->workshopOrderState == WorkshopOrderState::Building;
}

}  // namespace

void EntityWorkShopChuShi::OnInit(const std::any& userData) {
    WorkshopCat::OnInit(userData);
    (void)kEntityWorkShopChuShiRegistered;
    engine::Node& node = GetNode();
    time_worldCanvas = node.Find("time_worldCanvas");
    time_bg = time_worldCanvas ? time_worldCanvas->Find("time_bg") : nullptr;
    // Each lookup depends on the one before it; if a node is missing, time_img stays null and
    // SetTimeBarFill draws nothing.
    engine::Node* fill = time_bg ? time_bg->Find("time_img") : nullptr;
    time_img = fill ? fill->Get<engine::SpriteRenderer>() : nullptr;
    // The bar's sprites hang from their own pivots: place the track centred on the canvas node.
    if (engine::SpriteRenderer* track = time_bg ? time_bg->Get<engine::SpriteRenderer>() : nullptr)
        PlaceRect(*track, *time_bg, {-kTrackWidth / 2, -kTrackHeight / 2, kTrackWidth, kTrackHeight}, {});
    // Events in the skeleton's clips lead to OnAnimationEvent, which puts the dish in the slot
    // that the current clip uses.
    if (engine::SkeletonRenderer* skeleton = Skeleton())
        skeleton->State().listeners.event = Guard(std::function<void(engine::TrackEntry&, const engine::EventData&)>(
            [this](engine::TrackEntry&, const engine::EventData& e) { OnAnimationEvent(e); }));
}

void EntityWorkShopChuShi::OnShow(const std::any& userData) {
    WorkshopCat::OnShow(userData);
    // With the wrong kind of record the chef neither starts nor subscribes to the workshop's
    // events.
    if (!dynamic_cast<EntityDataWorkshopChuShi*>(m_EntityData)) {
        engine::Log::Error("EntityDataWorkshopChuShi is nil");
        return;
    }
    // Two chefs side by side wear different furs.
    if (Skeleton()) Skeleton()->GetSkeleton().SetSkin(ChefIndex() % 2 == 0 ? "cat_chef" : "cat_chef_grey");
    ResetAtHome();
    // The times must be loaded before Cookie, which looks up the current step's entry in them.
    cookingTimes = WorkShopController::SecondsList(ConfigKeys::kWorkshopCookingTime.Get(PlayerServices::Config()));
    Cookie();
    Subscribe(this, &EntityWorkShopChuShi::OnGuKeInToTable);
    Subscribe(this, &EntityWorkShopChuShi::OnBuildingEnd);
    Subscribe(this, &EntityWorkShopChuShi::OnBuildingRefresh);
}

void EntityWorkShopChuShi::OnHide(bool isShutdown, const std::any& userData) {
    // Cooking and the dish are cleared before the base class hides the chef.
    isCooking = false;
    ClearDish();
    WorkshopCat::OnHide(isShutdown, userData);
}

// Without a record the index is 0, the same as the first chef's.
int EntityWorkShopChuShi::ChefIndex() const {
    EntityDataWorkshopChuShi* record = Record();
    return record ? record->i : 0;
}

EntityDataWorkshopChuShi* EntityWorkShopChuShi::Record() const {
    return dynamic_cast<EntityDataWorkshopChuShi*>(m_EntityData);
}

LevelControl* EntityWorkShopChuShi::Level() const {
    EntityDataWorkshopChuShi* record = Record();
    return record ? record->levelControl : nullptr;
}

float EntityWorkShopChuShi::TimeBarFill() const {
    return timeBarFill_;
}

// Drops the walk, the dish and the countdown and puts the chef at its home point. It starts
// nothing: the callers follow it with Cookie to take up the order's current state.
void EntityWorkShopChuShi::ResetAtHome() {
    ShowTimeBar(false);
    StopMove();
    cookingTime = cookingNowTime = 0;
    isCooking = false;
    SetOrder(kKitchenOrder);
    isIdle = false;
    haveFood = false;
    ClearDish();
    posIndex = 0;
    // With the old route gone, GoToNextPoint has nowhere to lead until SetOffFor loads a new one.
    targetCircle.clear();
    engine::Vec3 home = WorkShopController::ChefHome(ChefIndex());
    PlaceAt(home);
    tarGetPos = home;
    targetIndex = 0;
}

// Matches the chef to the current order: it cooks if the order is being built and idles otherwise.
// With no order the method returns early and leaves the animation and time bar as they are.
void EntityWorkShopChuShi::Cookie() {
    isIdle = false;
    WorkshopOrder* order = GoingOrder();
    if (!order) return;
    int chef = ChefIndex();
    // Chef 0 cooks with its back to the viewer, the others face it, mirrored.
    SetFacing(chef == 0 ? 1.0f : -1.0f);
    if (Cooking(order)) {
        ShowTimeBar(true);
        SetTimeBarFill(1);
        Play(chef == 0 ? "zuofan02" : "zuo01fan");
        // The number of completed steps is also the index of the one in progress: with two done,
        // cookingTimes[2] is the third step's time.
        std::size_t step = std::size_t(order->completedStep);
        if (step >= cookingTimes.size()) {
            engine::Log::Error("The workshop's cooking times have no entry for step {}.", step + 1);
            // A zero time makes the next unpaused update end the cooking, so the chef does not get
            // stuck on a missing entry.
            cookingTime = 0;
        } else {
            cookingTime = cookingTimes[step];
        }
        cookingNowTime = cookingTime;
        isCooking = true;
        // Announces that this chef has started; CookingEnded sends the matching event with false
        // on both of its paths.
        PlayerServices::Fire(this, CookieEventArgs::Create(chef, true));
    } else {
        PlayIdle();
        isIdle = true;
        isCooking = false;
    }
}

void EntityWorkShopChuShi::OnCatUpdate(float, float realElapseSeconds) {
    if (IsPause || !isCooking) return;
    cookingNowTime -= realElapseSeconds;
    // The bar shows the time left, not the time spent: 5 of 20 seconds gives 0.25. A zero cooking
    // time gives an empty bar instead of a division by zero.
    SetTimeBarFill(cookingTime > 0 ? cookingNowTime / cookingTime : 0);
    if (cookingNowTime <= 0) CookingEnded();
}

void EntityWorkShopChuShi::CookingEnded() {
    ShowTimeBar(false);
    isCooking = false;
    // Reading the order may end its step, the last one too: a dish only comes of a step still cooking.
    if (!Cooking(GoingOrder())) {
        PlayerServices::Fire(this, CookieEventArgs::Create(ChefIndex(), false));
        PlayIdle();
        return;
    }
    haveFood = true;
    // Table numbers start at 1; 0 means that there is no table to serve now.
    targetIndex = WorkShopController::GetTable();
    PlayerServices::Fire(this, CookieEventArgs::Create(ChefIndex(), false));
    // Both slots get the dish because the walking clips use different ones: run01_2 shows "goods"
    // and run02_2 shows "good2".
    PutDish("goods");
    PutDish("good2");
    if (targetIndex == 0) {
        PlayIdle();
        // Idle together with haveFood is the state OnGuKeInToTable looks for when it sends a
        // waiting chef off.
        isIdle = true;
        return;
    }
    SetOffFor(targetIndex);
}

void EntityWorkShopChuShi::SetOffFor(int table) {
    // Clearing isIdle keeps a later guest event from sending a chef who is already on the way.
    isIdle = false;
    targetIndex = table;
    targetCircle = WorkShopController::ChefCircle(table);
    posIndex = 0;
    GoToNextPoint();
}

void EntityWorkShopChuShi::GoToNextPoint() {
    // Past the last point, or with an empty route, the chef simply stays where it is.
    if (posIndex < 0 || posIndex >= int(targetCircle.size())) return;
    engine::Vec3 next = targetCircle[std::size_t(posIndex)];
    // The index moves on before the walk begins, so the arrival finds the following point.
    ++posIndex;
    GoTo(next);
}

void EntityWorkShopChuShi::GoTo(engine::Vec3 target) {
    // The run01 clips are for walking down and run02 for up or level; the ending _2 means with a
    // dish and _1 without. Going from y 2 to y 1 with a dish plays run01_2.
    bool down = target.y < Position().y;
    const char* clip = down ? (haveFood ? "run01_2" : "run01_1") : (haveFood ? "run02_2" : "run02_1");
    MoveTo(target, clip);
}

void EntityWorkShopChuShi::OnArrive() {
    // The door is passed both ways. With a dish the chef takes the dining room's drawing order and
    // follows its route; without one it takes the kitchen's order and goes straight home, leaving
    // the rest of the route unused.
    if (IsAt(WorkShopController::KitchenDoor())) {
        if (haveFood) {
            SetOrder(kDiningOrder);
        } else {
            SetOrder(kKitchenOrder);
            GoTo(WorkShopController::ChefHome(ChefIndex()));
            return;
        }
    }
    // Reaching home closes the loop, and Cookie decides between the next dish and idling.
    if (IsAt(WorkShopController::ChefHome(ChefIndex()))) {
        Cookie();
        return;
    }
    if (targetIndex > 0 && IsAt(WorkShopController::ServingPoint(targetIndex))) {
        // The clip's name is read once, before Play changes the animation, so both tests look at
        // the clip the chef arrived with.
        std::string clip = CurrentAnimation();
        if (clip.find("run01_2") != std::string::npos) Play("idle01");
        if (clip.find("run02_2") != std::string::npos) Play("idle02");
        PlayerServices::Fire(this, PutFoodEventArgs::Create(targetIndex));
        // From here on GoTo picks the empty-handed clips and the door leads the chef home.
        haveFood = false;
        ClearDish();
    }
    GoToNextPoint();
}

void EntityWorkShopChuShi::OnGuKeInToTable(engine::EventSender, GuKeInToTableEventArgs&) {
    // Only a chef standing with a finished dish responds; if GetTable returns 0 it goes on
    // waiting.
    if (!haveFood || !isIdle) return;
    int table = WorkShopController::GetTable();
    if (table != 0) SetOffFor(table);
}

void EntityWorkShopChuShi::OnBuildingEnd(engine::EventSender, WorkshopOrderBuildingEndEventArgs&) {
    WorkshopOrder* order = GoingOrder();
    // A missing order is treated like a completed one: the chef leaves the scene.
    if (!order || order->workshopOrderState == WorkshopOrderState::Completed) {
        HideSelf(Level());
        return;
    }
    // Only an order back in the Accept state resets the chef; in other states it carries on with
    // what it is doing.
    if (order->workshopOrderState != WorkshopOrderState::Accept) return;
    ResetAtHome();
    // The burst uses the chef's position, so it comes after the reset and appears at home.
    ShowBurst();
    Cookie();
}

void EntityWorkShopChuShi::OnBuildingRefresh(engine::EventSender, WorkshopOrderBuildingRefreshEventArgs&) {
    // For an order being built, this starts the countdown again from the step's full time.
    Cookie();
}

void EntityWorkShopChuShi::OnAnimationEvent(const engine::EventData&) {
    std::string clip = CurrentAnimation();
    if (clip == "run02_2") PutDish("good2");
    if (clip == "run01_2") PutDish("goods");
}

// Chef 0 is seen from behind and uses idle02; the others face the viewer, mirrored, with idle01,
// matching the poses in Cookie.
void EntityWorkShopChuShi::PlayIdle() {
    SetFacing(ChefIndex() == 0 ? 1.0f : -1.0f);
    Play(ChefIndex() == 0 ? "idle02" : "idle01");
}

void EntityWorkShopChuShi::PutDish(const char* slot) {
    WorkshopOrder* order = GoingOrder();
    // If the order is not cooking, the slot keeps what it had.
    if (!Cooking(order) || !Skeleton()) return;
    const DataWorkshop* workshop = PlayerServices::Module<DataWorkshop>();
    if (!workshop) return;
    // Step data is numbered from 1, unlike cookingTimes: with two steps completed this asks for
    // step 3.
    const WorkshopStepData& step =
        workshop->GetWorkshopStepData(order->configWorkshopOrderId, order->completedStep + 1);
    Skeleton()->GetSkeleton().SetAttachment(slot, step.Skeleton());
}

void EntityWorkShopChuShi::ClearDish() {
    if (!Skeleton()) return;
    Skeleton()->GetSkeleton().SetAttachment("goods", "");
    Skeleton()->GetSkeleton().SetAttachment("good2", "");
}

void EntityWorkShopChuShi::ShowTimeBar(bool shown) {
    if (time_worldCanvas) time_worldCanvas->SetActive(shown);
}

void EntityWorkShopChuShi::SetTimeBarFill(float fill) {
    // The last frame of a countdown can go below zero, so the fill is held between 0 and 1.
    timeBarFill_ = fill < 0 ? 0 : fill > 1 ? 1 : fill;
    if (!time_img || !time_bg) return;
    // The fill keeps its left edge inside the track and shrinks towards it.
    float width = (kTrackWidth - 2 * kFillInset) * timeBarFill_;
    engine::Node& fillNode = time_img->GetNode();
    // A fill narrower than half its height is hidden altogether.
    fillNode.SetActive(width >= kFillHeight / 2);
    PlaceRect(*time_img, fillNode, {-kTrackWidth / 2 + kFillInset, -kFillHeight / 2, width, kFillHeight},
              time_bg->Position().xy() * 100.0f);
}

// Sizes a sprite to a rectangle in pixels and places its node so that the pivot falls at the right
// spot inside it. The parent's offset is subtracted because the node's position is local. A
// rectangle from x -50 with width 100 puts a centred pivot at 0 and a left-edge pivot at -50,
// which is -0.5 world units.
void EntityWorkShopChuShi::PlaceRect(engine::SpriteRenderer& sprite, engine::Node& node, engine::Rect pixels,
                                     engine::Vec2 parentPixels) {
    sprite.SetSlicedSize({pixels.w, pixels.h});
    engine::Vec2 pivot = sprite.sprite.pivot;
    engine::Vec2 at{pixels.x + pivot.x * pixels.w - parentPixels.x, pixels.y + pivot.y * pixels.h - parentPixels.y};
    node.SetPosition(at * 0.01f);
}

void EntityWorkShopChuShi::ShowBurst() {
    LevelControl* level = Level();
    if (!level) return;
    // The callback can run after the chef has gone, so it holds a reference and tests it before
    // reading the position.
    engine::Ref<EntityWorkShopChuShi> self(this);
    level->ShowEntity(
        EnumEntity::EntityCreatMachine, LevelLogic::EntityCreatMachine,
        [self](engine::EntityLogic& burst) {
            if (self) burst.GetNode().SetWorldPosition(self->Position());
        },
        EntityDataMachineUp::Create(level, 1001, true));
}

}  // namespace Varnok
