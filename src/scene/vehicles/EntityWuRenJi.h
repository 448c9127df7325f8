#pragma once
// The delivery drone: it hands the goods the order car left on its pad to the running order.

#include <any>

#include "engine/anim/AnimationState.h"
#include "engine/services/Events.h"
#include "scene/EntityLogic.h"

namespace engine {
class SkeletonRenderer;
}  // namespace engine

namespace Varnok {

class DataPlayer;
class EntityDataWuRenJi;
struct HaveProductOrderEventArgs;
struct StartWuRenJiEventArgs;

/// One per stage; it does not move. One play of its "wurenji" clip is one delivery, and at its
/// end every good on the pad (storage -1) goes to the running product order.
class EntityWuRenJi : public EntityLogicEx, public IPause {
public:
    static constexpr int kDroneStorage = -1;
    static constexpr const char* kDelivery = "wurenji";

    DataPlayer* dataPlayer = nullptr;
    EntityDataWuRenJi* entityDataWuRenJi = nullptr;
    bool IsPause = false;

    void OnInit(const std::any& userData) override;
    void OnShow(const std::any& userData) override;
    void OnHide(bool isShutdown, const std::any& userData) override;

    /// The order car finished an unloading pass: a delivery starts unless one is under way.
    void StartWuRenJi(engine::EventSender, StartWuRenJiEventArgs& e);
    /// An order started running: with goods on the pad a delivery starts at once.
    void HaveProductOrder(engine::EventSender, HaveProductOrderEventArgs& e);
    void OnCompleteSkeletonAnimationEvent(engine::TrackEntry& entry);
    /// Hands every good on the pad to the running order (also called by tests).
    void HandOver();
    engine::SkeletonRenderer* Skeleton() const { return skeleton_; }

    // A delivery under way is neither slowed nor stopped.
    void Pause() override { IsPause = true; }
    void Resume() override { IsPause = false; }
    void SpeedUp() override {}

private:
    void Deliver();
    engine::SkeletonRenderer* skeleton_ = nullptr;
};

}  // namespace Varnok
