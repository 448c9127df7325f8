/*
 * Takes one customer through a visit: OnShow places it at the entrance, GoToNextPoint and OnArrive
 * then call each other from point to point, and SitDown ends the way in. Table events act on it
 * only while isIdle says it is seated; isback tells the way out from the way in. Seats are lent by
 * WorkShopController, so a customer that cannot stay hands its seat number back.
 */
#include "workshop/EntityWorkShopGuKe.h"

#include "engine/anim/SkeletonRenderer.h"
#include "framework/events/WorkshopEvents.h"
#include "player/DataWorkshop.h"
#include "player/PlayerServices.h"
#include "player/WorkshopOrder.h"
#include "scene/LevelControl.h"
#include "workshop/WorkShopController.h"

namespace Varnok {

namespace {

const bool kEntityWorkShopGuKeRegistered = RegisterEntityLogic<EntityWorkShopGuKe>();

}  // namespace

// Seat numbers start at 1 and the remainder picks the place at the table: 1 and 2 face the viewer,
// 3 and 0 turn their backs, and scaleX mirrors each pair. With four seats to a table, seat 6 gives
// 2 and sits like seat 2, while seat 28 gives 0 and takes the default.
EntityWorkShopGuKe::Pose EntityWorkShopGuKe::SeatPose(int seat) {
    switch (seat % WorkShopController::kSeatsPerTable) {
        case 1:
            return {"idle_zheng", "eat_zheng", -1, true};
        case 2:
            return {"idle_zheng", "eat_zheng", 1, true};
        case 3:
            return {"idle_bei", "eat_bei", 1, false};
        default:
            return {"idle_bei", "eat_bei", -1, false};
    }
}

EntityDataWorkshopGuKe* EntityWorkShopGuKe::Record() const {
    return dynamic_cast<EntityDataWorkshopGuKe*>(m_EntityData);
}

LevelControl* EntityWorkShopGuKe::Level() const {
    EntityDataWorkshopGuKe* record = Record();
    return record ? record->levelControl : nullptr;
}

void EntityWorkShopGuKe::OnShow(const std::any& userData) {
    WorkshopCat::OnShow(userData);
    (void)kEntityWorkShopGuKeRegistered;
    EntityDataWorkshopGuKe* record = Record();
    if (!record) {
        engine::Log::Error("EntityDataWorkshopGuKe is nil");
        return;
    }
    isback = false;
    SetOrder(kOrder);
    isIdle = false;
    isface = false;
    StopMove();
    posIndex = 0;
    PlaceAt(WorkShopController::Entrance());
    tableIndex = 0;
    targetIndex = record->target;
    targetCircle = WorkShopController::GuKeCircle(targetIndex);
    // Reading the order can drop an expired one: without it there is no skin and no meal, so the
    // seat goes back and the customer does not come.
    WorkshopOrder* order = GoingOrder();
    if (!order) {
        WorkShopController::AddNumbers(targetIndex);
        HideSelf(Level());
        return;
    }
    const DataWorkshop* workshop = PlayerServices::Module<DataWorkshop>();
    if (workshop && Skeleton()) {
        const std::string& skin = workshop->GetWorkshopOrderData(order->configWorkshopOrderId).Skin();
        if (!Skeleton()->GetSkeleton().SetSkin(skin)) engine::Log::Error("The customers have no skin {}.", skin);
    }
    GoToNextPoint();
    Subscribe(this, &EntityWorkShopGuKe::OnClearTable);
    Subscribe(this, &EntityWorkShopGuKe::OnBuildingEnd);
    Subscribe(this, &EntityWorkShopGuKe::OnPutFood);
}

// Does nothing past the end of the circle. posIndex names the target from the start of the walk,
// not from its end, which OnBuildingEnd relies on when it turns a customer round.
void EntityWorkShopGuKe::GoToNextPoint() {
    int next = posIndex + 1;
    if (next < 0 || next >= int(targetCircle.size())) return;
    posIndex = next;
    engine::Vec3 target = targetCircle[std::size_t(posIndex)];
    MoveTo(target, target.y > Position().y ? "move_bei" : "move_zheng");
}

void EntityWorkShopGuKe::OnArrive() {
    // The way out mirrors the way in, so the place alone does not give the direction; isback does.
    if (!isback && IsAt(WorkShopController::SeatPoint(targetIndex))) {
        SitDown();
        return;
    }
    if (isback && IsAt(WorkShopController::Entrance())) {
        HideSelf(Level());
        return;
    }
    GoToNextPoint();
}

void EntityWorkShopGuKe::SitDown() {
    isIdle = true;
    tableIndex = WorkShopController::TableOfSeat(targetIndex);
    WorkShopController::IntoTable(tableIndex);
    Pose pose = SeatPose(targetIndex);
    SetFacing(pose.scaleX);
    isface = pose.face;
    Play(WorkShopController::NeedsFood(tableIndex) ? pose.waiting : pose.eating);
    // Fired last, so that listeners find the customer already entered at its table.
    PlayerServices::Fire(this, GuKeInToTableEventArgs::Create());
}

void EntityWorkShopGuKe::PlayEating() {
    Play(isface ? "eat_zheng" : "eat_bei");
}

void EntityWorkShopGuKe::OnPutFood(engine::EventSender, PutFoodEventArgs& e) {
    if (isIdle && tableIndex == e.inedx) PlayEating();
}

void EntityWorkShopGuKe::OnClearTable(engine::EventSender, ClearTableEventArgs& e) {
    if (!isIdle || tableIndex != e.tableIndex) return;
    // Cleared before it walks off, so that a later dish on this table cannot start the eating clip
    // on the way out.
    isIdle = false;
    isback = true;
    WorkShopController::AddNumbers(targetIndex);
    GoToNextPoint();
}

void EntityWorkShopGuKe::OnBuildingEnd(engine::EventSender, WorkshopOrderBuildingEndEventArgs&) {
    WorkShopController::Clear();
    WorkshopOrder* order = GoingOrder();
    if (!order) {
        StopMove();
        HideSelf(Level());
        return;
    }
    if (isback) return;
    isback = true;
    if (order->workshopOrderState != WorkshopOrderState::Accept &&
        order->workshopOrderState != WorkshopOrderState::Completed)
        return;
    int half = int(targetCircle.size()) / 2;
    if (posIndex == half) {
        isIdle = false;  // stands up, or turns round on the last step to the seat
    } else if (posIndex < half) {
        // With nine points the seat is point 4. A customer walking from 1 to 2 gets 8 - 2 = 6, the
        // twin of 2, and GoToNextPoint then sends it to 7, the twin of 1, where it came from.
        posIndex = int(targetCircle.size()) - 1 - posIndex;  // turns round on the mirrored path
    } else {
        return;
    }
    StopMove();
    GoToNextPoint();
}

}  // namespace Varnok
