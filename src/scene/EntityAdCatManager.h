#pragma once
// The ad-booster ship's manager cat: it walks to the offer spot, waits for the player's answer,
// shows it in its bubble and walks back to leave with the ship.

#include <any>
#include <vector>

#include "scene/ManagerCatBase.h"

namespace Varnok {

struct ActivityAdBoosterHandleEventArgs;

class EntityAdCatManager : public ManagerCatBase {
public:
    static constexpr int kOfferPoint = 3;
    static constexpr int kGoldBooster = 1;  // VIP_Gold, the booster this cat offers
    static constexpr int kGuideGroup = 206;

    EntityDataCatJingLi* entityDataCatJingLi = nullptr;
    int posIndex = 0;
    engine::Vec3 tarGetPos;
    bool isIdle = false;

    void OnInit(const std::any& userData) override;
    void OnShow(const std::any& userData) override;
    void OnHide(bool isShutdown, const std::any& userData) override;

    void InitSkeletonName();
    void NextPos();
    void GoToPos();
    void OnAdBoosterHandle(engine::EventSender sender, ActivityAdBoosterHandleEventArgs& e);

    /// The ad cat's route from the scene; empty without one.
    static const std::vector<engine::Vec3>& Route();

protected:
    void OnTap() override;

private:
    void Arrive();
};

}  // namespace Varnok
