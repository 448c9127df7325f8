#pragma once
// A manager card's cat: it idles at its home point, walks to its second point and back, shows
// its claim bubble and opens the manager's detail when tapped.

#include <any>
#include <vector>

#include "scene/ManagerCatBase.h"

namespace engine {
class TrackEntry;
}  // namespace engine

namespace Varnok {

class ManagerCardData;
class ManagerClaim;
struct ManagerClaimEventArgs;

/// Where a card cat stands: walking (`idle`: no new move starts), at point 0 (`go`: the next
/// move goes to point 1), at point 1 (`come`: back to point 0) or elsewhere (`None`: the last
/// move again).
enum class CatManagerState { None = 0, idle = 1, go = 2, come = 3 };

class EntityCatManager : public ManagerCatBase {
public:
    static constexpr int kDiamondCard = 21, kCardCard = 38;

    const ManagerCardData* managerCardData = nullptr;
    EntityDataCatJingLi* entityDataCatJingLi = nullptr;
    CatManagerState catManagerState = CatManagerState::None;
    engine::Vec3 targetPosition;
    bool isTween = false;
    bool onlyOne = false;
    Varnok::ManagerClaim* managerClaim = nullptr;

    void OnInit(const std::any& userData) override;
    void OnShow(const std::any& userData) override;
    void OnHide(bool isShutdown, const std::any& userData) override;

    void InitSkeletonName();
    void RandomWait();
    void NextState();
    CatManagerState GetSkeletonAnimationState() const;
    void MoveOrIdle();
    void OnCompleteSkeletonAnimationEvent(engine::TrackEntry& trackEntry);
    void ManagerClaim(engine::EventSender sender, ManagerClaimEventArgs& e);

    int ManagerId() const;
    /// The cat's walking points from the scene; empty without them.
    const std::vector<engine::Vec3>& Points() const;

protected:
    void OnLevelUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnTap() override;

private:
    bool HasClaim() const { return ManagerId() == kDiamondCard || ManagerId() == kCardCard; }
    const std::string& CurrentClip() const;

    int showing_ = 0;  // counts the showings, so that timers know their own
};

}  // namespace Varnok
