/*
 * Walks a car along a lane of numbered points between its loading and unloading points. A trip
 * starts from OnAnnounced or, when goods arrive while the car idles at home, from AddCommodityFun.
 * After that each arrival calls NextPos, which finds the lane point under the car and steps to a
 * neighbour, with shipState giving the direction: down for take, up for put, towards home for
 * none. A car that leaves the lane has to be sent back to one of its points, since NextPos can
 * only step from there.
 */
#include <algorithm>

#include "engine/world/Node.h"
#include "framework/events/CurrencyEvents.h"
#include "framework/events/GoodsEvents.h"
#include "framework/events/ShopEvents.h"
#include "framework/forms/EnumUIForm.h"
#include "framework/forms/FormArguments.h"
#include "framework/forms/UIExtension.h"
#include "player/DataPlayer.h"
#include "player/UserData.h"
#include "scene/vehicles/OrderCars.h"
#include "scene/vehicles/VehicleServices.h"
#include "services/Tracking.h"

namespace Varnok {
namespace {

bool Entityqiche1007Registered = RegisterEntityLogic<Entityqiche1007>();
constexpr int kLaneList = 1;
constexpr int kWorkshopPage = 2;

}  // namespace

engine::Vec3 Entityqiche1007::LastLane() const {
    int size = int(CarController::Points(VehicleId(), kLaneList).size());
    return Lane(size - 1);
}

void Entityqiche1007::SubscribeMore() {
    (void)Entityqiche1007Registered;
    Subscribe(this, &Entityqiche1007::AddCommodityFun);
}

void Entityqiche1007::OnAnnounced() {
    engine::Log::Info("Workshop supply car: {} goods asked", needCount);
    // A single take storage with nothing asked keeps the state as it is. AddCommodityFun can start
    // the trip later, once goods come in.
    for (int storage : carBaseData->takeIndex)
        if (Asked(storage) <= 0) return;
    shipState = ShipState::take;
    targetFishPondIndex = 0;
    // Elsewhere the move under way goes on, now in state take.
    if (AtOrPointsHome()) LeaveHome();
}

void Entityqiche1007::AddCommodityFun(engine::EventSender, AddCommodityEventArgs& e) {
    if (!carBaseData) return;
    const auto& take = carBaseData->takeIndex;
    if (std::find(take.begin(), take.end(), e.storageId) == take.end()) return;
    // Only a car that is idle, awake, at home and has room may start here. Without this test,
    // goods arriving during a trip would reset its state and target.
    if (shipState != ShipState::none || isSleep || !AtHome() || OnBoard() >= carBaseData->capactity) return;
    if (Remaining() <= 0 || Asked(kOrderStorage) <= 0) return;
    shipState = ShipState::take;
    targetFishPondIndex = 0;
    LeaveHome();
}

void Entityqiche1007::OnStopped() {
    targetFishPondIndex = 0;
    shipState = ShipState::none;
    if (StandsOn(LoadingPoint()) || PointsAt(LoadingPoint())) {
        Go(Lane(0));
    } else if (StandsOn(UnloadingPoint()) || PointsAt(UnloadingPoint())) {
        // Off the lane nothing would move it again: back to the lane's end, and home from there.
        Go(LastLane());
    }
    // Elsewhere the move under way goes on and the lane takes the car home.
}

// The search direction matters when the car stands on two lane points at once. If points 1 and 5
// overlap, a search from the first gives 1 and one from the last gives 5.
int Entityqiche1007::LaneStoodOn(bool fromFirst) const {
    const auto& lane = CarController::Points(VehicleId(), kLaneList);
    int n = int(lane.size());
    for (int i = 0; i < n; ++i) {
        int k = fromFirst ? i : n - 1 - i;
        if (StandsOn(lane[std::size_t(k)])) return k;
    }
    return -1;
}

void Entityqiche1007::NextPos() {
    int t = Target();
    // Put walks upwards and so takes the lowest match; take and none take the highest.
    int k = LaneStoodOn(shipState == ShipState::put);
    // Between lane points there is no neighbour to step to, so the car keeps its present target.
    if (k < 0) {
        GotoPos();
        return;
    }
    // With t = 0, take steps 2, 1, 0 and then to the loading point, and put steps 0 to 4 and then
    // to the unloading point. In state none, points 0 and 1 lead up, points from 4 on lead down,
    // and 2 and 3 turn off to home.
    switch (shipState) {
        case ShipState::take:
            if (k == t) {
                SetSorting(kTakeSorting);
                Go(LoadingPoint());
            } else {
                Go(Lane(k - 1));
            }
            break;
        case ShipState::put:
            if (k == t + 4) {
                SetSorting(kPutSorting);
                Go(UnloadingPoint());
            } else {
                Go(Lane(k + 1));
            }
            break;
        case ShipState::none:
            if (k < t + 2)
                Go(Lane(k + 1));
            else if (k > t + 3)
                Go(Lane(k - 1));
            else
                Go(carSleepPosInfo.pos);
            break;
    }
}

void Entityqiche1007::OnArrive() {
    // Standing on the spot is not enough: the car must also be heading for it. Otherwise it would
    // stop while still on its way to another point.
    if (shipState == ShipState::take && PointsAt(LoadingPoint()) && StandsOn(LoadingPoint())) {
        Play("supercar_back_idle", -1);
        return;
    }
    if (shipState == ShipState::put && PointsAt(UnloadingPoint()) && StandsOn(UnloadingPoint())) {
        Play("supercar_back_idle", 1);
        return;
    }
    if (shipState == ShipState::none) {
        if (OnBoard() == 0 && AtHome()) {
            Play("supercar_front_idle", 1);
            return;
        }
        if (OnBoard() > 0) shipState = ShipState::put;
    }
    if (StandsOn(carPosInfo.pos)) NextPos();
    // The car passes behind the buildings of the middle band and in front of those below it.
    float y = Position().y;
    // This runs after NextPos, so the band's order replaces the one set there. A car at y = 30
    // gets 210 and one at y = 20 gets 122, while from 34.5 up the order stays as it was.
    if (y >= kLowBand && y < kHighBand)
        SetSorting(kMiddleSorting);
    else if (y < kLowBand)
        SetSorting(kTakeSorting);
}

void Entityqiche1007::AfterUnload() {
    // Both outcomes drive to the last lane point; the state alone decides whether NextPos then
    // walks down to the loading point or turns off to home.
    if (Remaining() <= 0 || isSleep)
        shipState = ShipState::none;
    else
        shipState = Asked(Take(0)) > 0 ? ShipState::take : ShipState::none;
    targetFishPondIndex = 0;
    Go(LastLane());
}

void Entityqiche1007::AfterPut() {
    if (DataPlayer* player = Vehicles::Player()) player->userData().allProductOrderGoodsSubmittedNum += 1;
    Fire(ManagerConutUpdateEventArgs::Create());
}

void Entityqiche1007::OnWake() {
    Fire(GiftPop_OnWorkshopGuideEndEventArgs::Create());
    EntityOrderCar::OnWake();
}

void Entityqiche1007::OnTap() {
    DataPlayer* player = Vehicles::Player();
    if (!player || !player->userData().workShopOpen) return;
    UIFormArgument* argument = UIWorkshopParam::Create(kWorkshopPage);
    // A supplied openForm callback takes precedence, and the form manager is used only without
    // one.
    if (const auto& open = LevelControl::Services().openForm) {
        open(int(EnumUIForm::UIWorkshopForm), std::any(argument));
        return;
    }
    if (engine::FormManager* ui = LevelControl::Services().ui)
        UIExtension::OpenUIForm(*ui, EnumUIForm::UIWorkshopForm, std::any(argument));
}

void Entityqiche1007::TrackSleep() {
    if (Tracking* tracking = Tracking::instance.Get()) tracking->SceneWorkshopVehicleSleepEvent();
}

void Entityqiche1007::TrackWake() {
    if (Tracking* tracking = Tracking::instance.Get()) tracking->SceneWorkshopVehicleWakeEvent();
}

}  // namespace Varnok
