/*
 * Drives two per-frame behaviours: a particle burst that fires when the local wall clock reaches a
 * stored time, and a constant turn added to a node's rotation.
 */
#include "framework/SceneComponents.h"

#include <cmath>

#include "engine/world/Node.h"
#include "framework/TimeUtility.h"

namespace Varnok {

std::int64_t IntervalParticleSystemPlayer::NowLocalMs() {
    const engine::IClock* clock = TimeUtility::Clock();
    // Without a clock the time stands at 0, so a positive interval never elapses.
    if (!clock) return 0;
    return clock->NowUnixMs() + std::int64_t(clock->UtcOffsetSeconds()) * 1000;
}

std::int64_t IntervalParticleSystemPlayer::IntervalMs() const {
    return std::llround(double(interval) * 1000.0);
}

void IntervalParticleSystemPlayer::Start() {
    m_NextPlayTime = NowLocalMs() + IntervalMs();
}

void IntervalParticleSystemPlayer::Update(float /*dt*/) {
    auto* effect = particleSystemToPlay.Get();
    if (!effect) return;
    // Wall-clock time: a clock set back waits until it passes the stored time again.
    std::int64_t now = NowLocalMs();
    if (m_NextPlayTime > now) return;
    effect->Clear();
    effect->Burst(burstCount);
    // Counted from now, not from the planned time, so a long pause is followed by one burst and no
    // catch-up series.
    m_NextPlayTime = now + IntervalMs();
}

void Rotator::Update(float /*dt*/) {
    auto& node = GetNode();
    node.SetRotation(node.Rotation() + rotationSpeed.z);
}

}  // namespace Varnok
