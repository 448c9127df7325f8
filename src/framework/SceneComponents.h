#pragma once
// Two small scene behaviours: a particle effect replayed on a wall-clock interval, and a steady spin.

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/world/Component.h"
#include "engine/world/ParticleEmitter.h"

namespace Varnok {

/// Replays a particle effect every `interval` seconds of device local time, such as a sparkle on a chest.
class IntervalParticleSystemPlayer : public engine::Component {
public:
    /// The effect, set in the scene; nothing plays while it is unset or gone.
    engine::Ref<engine::ParticleEmitter> particleSystemToPlay;
    float interval = 1;
    /// Particles one play emits, after the effect's particles in flight are cleared.
    int burstCount = 12;

    /// Local time of the next play, in milliseconds since the epoch.
    std::int64_t NextPlayTimeMs() const { return m_NextPlayTime; }

protected:
    void Start() override;
    void Update(float dt) override;

private:
    static std::int64_t NowLocalMs();
    std::int64_t IntervalMs() const;

    std::int64_t m_NextPlayTime = 0;
};

/// Spins its node by a fixed angle per frame, not per second, so it turns slower when frames are fewer.
class Rotator : public engine::Component {
public:
    /// Degrees added per frame about the local x, y and z axes. A flat scene turns only about z; x and y
    /// would tilt out of the picture plane, which nothing here draws.
    engine::Vec3 rotationSpeed;

protected:
    void Update(float dt) override;
};

}  // namespace Varnok
