#pragma once
// The order car and the workshop supply car: their routes and what each does at its ends.

#include "scene/vehicles/EntityOrderCar.h"

namespace Varnok {

struct AddCommodityEventArgs;

/// Vehicle 1006: from the order storage to the drone's pad. Its route is home, a junction, the
/// loading point and the unloading point; after each unloading pass it sends the drone off.
class Entityqiche1006 : public EntityOrderCar {
public:
    static constexpr int kTakeSorting = 150, kPutSorting = 100;

    void NextPos() override;
    engine::Vec3 Junction() const { return Point(1, 0); }

protected:
    const char* SkeletonFile() const override { return "order_car"; }
    void OnArrive() override;
    void OnAnnounced() override;
    void OnStopped() override;
    void LeaveHome() override { Go(Junction()); }
    engine::Vec3 AfterLoading() const override { return Junction(); }
    void AfterUnload() override;
    void TrackSleep() override;
    void TrackWake() override;
};

/// Vehicle 1007: from the order storage to the workshop. It walks a lane one point at a time:
/// lane point 0 is at the loading point, point 4 the approach of the unloading point, points 2
/// and 3 join home, and the last point is where it comes back to from the unloading point.
class Entityqiche1007 : public EntityOrderCar {
public:
    static constexpr int kTakeSorting = 122, kPutSorting = 100, kMiddleSorting = 210;
    static constexpr float kLowBand = 26.5f, kHighBand = 34.5f;

    void NextPos() override;
    engine::Vec3 Lane(int k) const { return Point(1, k); }
    engine::Vec3 LastLane() const;

protected:
    const char* SkeletonFile() const override { return "supply_car"; }
    void OnArrive() override;
    void OnAnnounced() override;
    void OnStopped() override;
    void LeaveHome() override { Go(Lane(Target() + 2)); }
    engine::Vec3 AfterLoading() const override { return Lane(0); }
    void AfterUnload() override;
    void AfterPut() override;
    void SubscribeMore() override;
    void OnTap() override;
    void OnWake() override;
    void TrackSleep() override;
    void TrackWake() override;

private:
    /// The lane point the car stands on, searched from the first or from the last; -1 when none.
    int LaneStoodOn(bool fromFirst) const;
    void AddCommodityFun(engine::EventSender, AddCommodityEventArgs& e);
};

}  // namespace Varnok
