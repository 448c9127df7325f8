/*
 * Drives a pick-up and delivery loop with three states: take, put and none. The hooks set
 * shipState, and OnArrive then either plays a clip at the end point that matches the state or
 * calls NextPos, which turns the state into the next target. A car in state none that still has
 * goods on board switches to put, so a stopped trip still delivers its load.
 */
#include "framework/events/VehicleEvents.h"
#include "scene/vehicles/OrderCars.h"
#include "services/Tracking.h"

namespace Varnok {
namespace {

bool Entityqiche1006Registered = RegisterEntityLogic<Entityqiche1006>();

}  // namespace

void Entityqiche1006::OnAnnounced() {
    (void)Entityqiche1006Registered;
    shipState = ShipState::take;
    targetFishPondIndex = 0;
    Go(AtOrPointsHome() ? Junction() : LoadingPoint());
}

void Entityqiche1006::OnStopped() {
    if (shipState == ShipState::none) return;
    bool nearLoading = PointsAt(LoadingPoint()) || PointsAt(Junction()) || StandsOn(LoadingPoint());
    shipState = ShipState::none;
    targetFishPondIndex = 0;
    // From the junction it goes on home.
    Go(nearLoading ? Junction() : carSleepPosInfo.pos);
}

void Entityqiche1006::OnArrive() {
    if (shipState == ShipState::take && StandsOn(LoadingPoint())) {
        Play("supercar_back_idle", -1);
        return;
    }
    if (shipState == ShipState::put && StandsOn(UnloadingPoint())) {
        Play("supercar_back_idle", 1);
        return;
    }
    if (shipState == ShipState::none && OnBoard() > 0) {
        shipState = ShipState::put;
    } else if (shipState == ShipState::none && AtHome()) {
        Play("supercar_front_idle", 1);
        return;
    }
    NextPos();
}

void Entityqiche1006::NextPos() {
    switch (shipState) {
        case ShipState::take:
            SetSorting(kTakeSorting);
            Go(LoadingPoint());
            break;
        case ShipState::put:
            SetSorting(kPutSorting);
            Go(UnloadingPoint());
            break;
        case ShipState::none:
            Go(carSleepPosInfo.pos);
            break;
    }
}

void Entityqiche1006::AfterUnload() {
    // Another round needs goods remaining, a car that is awake and something asked from the first
    // take storage. With 3 remaining but 0 asked, the car goes home in state none.
    if (Remaining() <= 0 || isSleep || Asked(Take(0)) <= 0) {
        shipState = ShipState::none;
        carPosInfo.pos = carSleepPosInfo.pos;
    } else {
        carPosInfo.pos = Junction();
        shipState = ShipState::take;
        targetFishPondIndex = 0;
    }
    // The next target is already stored and GotoPos comes last, so the event goes out before the
    // car sets off.
    if (needCount > 0) Fire(StartWuRenJiEventArgs::Create());
    GotoPos();
}

void Entityqiche1006::TrackSleep() {
    if (Tracking* tracking = Tracking::instance.Get()) tracking->SceneOrderVehicleSleepEvent();
}

void Entityqiche1006::TrackWake() {
    if (Tracking* tracking = Tracking::instance.Get()) tracking->SceneOrderVehicleWakeEvent();
}

}  // namespace Varnok
