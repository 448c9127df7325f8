#pragma once
// What a stage change asks of the running scene, which the player module may not include.

namespace Varnok {

/// The scene's side of a stage change: it forgets the machine sites it has shown and stops the
/// running timers, so nothing of the old stage acts on the new one. The scene sets it at start.
class IStageRuntime {
public:
    virtual ~IStageRuntime() = default;
    virtual void ClearStageRuntime() = 0;
};

}  // namespace Varnok
