#pragma once
// A customer of the restaurant: it walks in to its seat, waits for its table's dish, eats, and
// walks out again, dressed in the skin of the blueprint being cooked.

#include <any>
#include <vector>

#include "engine/core/Math.h"
#include "workshop/WorkshopCat.h"

namespace Varnok {

class EntityDataWorkshopGuKe;
class LevelControl;
struct ClearTableEventArgs;
struct PutFoodEventArgs;
struct WorkshopOrderBuildingEndEventArgs;

/// The customer of one seat (entity kind Cat_guke), walking that seat's circle: in to the middle
/// of it, where the seat is, and out along its mirrored second half.
class EntityWorkShopGuKe : public WorkshopCat {
public:
    static constexpr int kOrder = 140;

    int targetIndex = 0;  // the seat, 1..28
    int tableIndex = 0;   // the seat's table once seated; 0 before
    std::vector<engine::Vec3> targetCircle;
    int posIndex = 0;     // the point walked to
    bool isIdle = false;  // seated
    bool isback = false;  // on the way out
    bool isface = false;  // seated facing the viewer

    void OnShow(const std::any& userData) override;

    /// The seated pose of a seat: its clip while waiting or eating, its facing and whether it
    /// faces the viewer.
    struct Pose {
        const char* waiting;
        const char* eating;
        float scaleX;
        bool face;
    };
    static Pose SeatPose(int seat);

protected:
    void OnArrive() override;

private:
    void GoToNextPoint();
    void SitDown();
    void OnPutFood(engine::EventSender sender, PutFoodEventArgs& e);
    void OnClearTable(engine::EventSender sender, ClearTableEventArgs& e);
    void OnBuildingEnd(engine::EventSender sender, WorkshopOrderBuildingEndEventArgs& e);
    void PlayEating();
    EntityDataWorkshopGuKe* Record() const;
    LevelControl* Level() const;
};

}  // namespace Varnok
