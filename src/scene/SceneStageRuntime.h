#pragma once
// The scene's side of a stage change.

#include "player/StageRuntime.h"

namespace Varnok {

/// Clears what the scene keeps across level entries when the player moves on to a new stage: the
/// machine sites' registries and every running tween, except the timers of the services that
/// outlive stages.
class SceneStageRuntime final : public IStageRuntime {
public:
    void ClearStageRuntime() override;
};

}  // namespace Varnok
