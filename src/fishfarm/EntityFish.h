#pragma once
// One pond cell with two fish slots: growth, the redraw of its fish, and the end of a catch or a feed.

#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/services/Fsm.h"
#include "scene/EntityLogic.h"
#include "scene/LevelManager.h"

namespace engine {
class SkeletonRenderer;
}  // namespace engine

namespace Varnok {

class EntityCatFisher;
class FishEntityLocalData;

/// A pond cell. Its slots are the stage record's cell, changed in place, so growth goes on by the
/// device clock while the game is closed; the half-second growth tick follows level time.
class EntityFish : public EntityLogicEx, public IPause {
public:
    bool hide = true;
    bool isCatch = false;   // a catching cat has chosen this cell
    bool isBeFeed = false;  // at least one feeding cat is assigned
    std::vector<engine::Ref<EntityCatFisher>> feeCat;
    float growHandleTime = 0;  // seconds to the next growth step
    bool IsPause = false;
    engine::SkeletonRenderer* fishSkeleton = nullptr;      // the two fish and their shadows
    engine::SkeletonRenderer* fishJumpSkeleton = nullptr;  // an adult jumping

    void OnInit(const std::any& userData) override;
    void OnShow(const std::any& userData) override;
    void OnHide(bool isShutdown, const std::any& userData) override;

    // The catching cat's calls.
    void OnCatch() { isCatch = true; }
    bool IsHasAdultFish() const;
    engine::Vec3 GetFishPosition() const;
    /// Completes the catch of one slot: into the pond storage, or waiting in the cell when it is full.
    void OnCatchEnd(int index);
    /// The cat is done with the cell.
    void OnCatchEnd() { isCatch = false; }

    // The feeding assignment's and the feeding cat's calls.
    void OnFeed(EntityCatFisher& cat);
    void FeedEnd(EntityCatFisher& cat);

    void ChangeStatus();
    void GrowHandle();
    void PutToWarehouse(int index);

    /// The cell's saved record, pond and place in the grid; null and 0 before a show.
    FishEntityLocalData* Cell() const;
    int FishpondId() const;
    GridCell GridPosition() const;

    /// Builds the state machine, named after the entity's node, and starts it in its first state.
    void AddFsmState();
    void StartFsm();

    void Pause() override;
    void Resume() override;
    void SpeedUp() override;

    /// The animation of a pair of slot states; empty when the cell shows no fish.
    static const char* PairAnimation(int state0, int state1);
    /// The picture that a cell's attachment ("fish_clown_medium/tail") shows for a fish whose swimming
    /// picture is `kindSprite` ("fish_goldfish_small_gold/body"): the kind's art at the cell's size and
    /// part, "fish_goldfish_medium_gold/tail"; the attachment itself when either name is not of that form.
    static std::string KindSprite(std::string_view cellAttachment, std::string_view kindSprite);

protected:
    void OnLevelUpdate(float elapseSeconds, float realElapseSeconds) override;

private:
    /// Dresses the cell's two fish in the art of their kinds.
    void DressForKinds();
    void Pay(const engine::BigInt& coins);
    void RemoveFeeder(const EntityCatFisher& cat);

    std::unique_ptr<engine::Fsm<EntityFish>> fsm_;
};

}  // namespace Varnok
