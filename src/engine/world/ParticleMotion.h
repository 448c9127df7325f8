#pragma once
// The life step that every kind of particle shares: age, expire, fall and move.

#include <cstddef>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

/// Ages each particle by dt and moves the living ones under `acceleration`. The expired are
/// dropped without keeping the order of the rest (they are drawn by age anyway). A particle needs
/// `position`, `velocity` (Vec2), `age` and `life` (seconds).
template <class Particle>
void AgeAndMove(std::vector<Particle>& particles, float dt, Vec2 acceleration) {
    for (std::size_t i = 0; i < particles.size();) {
        Particle& p = particles[i];
        p.age += dt;
        if (p.age >= p.life) {
            p = particles.back();
            particles.pop_back();
            continue;
        }
        p.velocity += acceleration * dt;
        p.position += p.velocity * dt;
        ++i;
    }
}

}  // namespace engine
