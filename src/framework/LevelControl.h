#pragma once
// Where the stage's level controller plugs into the level procedure.

#include <functional>
#include <memory>

#include "framework/GameTypes.h"

namespace engine {
class Node;
}

namespace Varnok {

/// The running stage of one level scene: built on entry, updated once a frame, told of the
/// scene-level events the level procedure hears, and released when the level is left.
class ILevelControl {
public:
    virtual ~ILevelControl() = default;
    /// Builds the stage from the player's stage record.
    virtual void OnEnter() = 0;
    virtual void Update(float elapsed, float realElapsed) = 0;
    virtual void OnLevelUp() = 0;
    virtual void HideEntity(int entityId) = 0;
    virtual void CheckFeedFish() = 0;
    virtual void CreateFishingCat(int index) = 0;
    virtual void CreateFisherCat(int index) = 0;
    virtual void CreateFishpondWarehouse(int fishpondId) = 0;
    virtual void OnOpenFishPond(int fishpondId) = 0;
    virtual void SpeedUp() = 0;
    /// Resumes a paused or sped-up level.
    virtual void Resume() = 0;
    virtual void OnCreateDroppedCoins(EneityDataDroppedCoins* coinData) = 0;
    /// Resumes the level and hides every entity of it, before the level is left.
    virtual void Quick() = 0;
};

/// Makes the level controller of a scene's "LevelManager" object. The stage registers its maker
/// once, beside its code: `static const bool kSet = LevelControlFactory::Set(...)`.
class LevelControlFactory {
public:
    using Maker = std::function<std::unique_ptr<ILevelControl>(engine::Node& levelManager)>;

    static bool Set(Maker maker) {
        MakerSlot() = std::move(maker);
        return true;
    }
    static bool IsSet() { return bool(MakerSlot()); }
    /// Null when no maker is registered.
    static std::unique_ptr<ILevelControl> Create(engine::Node& levelManager) {
        return MakerSlot() ? MakerSlot()(levelManager) : nullptr;
    }

private:
    static Maker& MakerSlot() {
        static Maker maker;
        return maker;
    }
};

}  // namespace Varnok
