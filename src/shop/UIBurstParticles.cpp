/*
 * Throws sparkles from a node and draws them as fading quads. Burst appends particles, Update ages
 * and moves them under gravity, and Draw derives size and opacity from each particle's age, so
 * neither is stored.
 */
#include "shop/UIBurstParticles.h"

#include <cmath>
#include <numbers>

#include "engine/world/ParticleMotion.h"

namespace Varnok {

namespace {

// Spread without a random source: the sparkles of a burst follow low-discrepancy sequences, so a
// burst looks scattered and leaves the game's draws untouched.
float Spread(int index, float step) {
    const float x = float(index) * step;
    // Keeps the fraction only: with step 0.618034, index 1 gives 0.618 and index 2 gives 0.236.
    return x - std::floor(x);
}

}  // namespace

void UIBurstParticles::Burst(int count) {
    for (int i = 0; i < count; ++i) {
        // The index runs on across bursts, so a new burst does not repeat the pattern of the last
        // one.
        const int n = serial_++;
        const float angle = Spread(n, 0.618034f) * 2 * std::numbers::pi_v<float>;
        const float speed = speedMin + (speedMax - speedMin) * Spread(n, 0.754878f);
        Particle p;
        // The circle of directions is flattened and lifted: a speed of 500 gives 600 straight up
        // but only 200 straight down.
        p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed * 0.8f + 200};
        p.life = lifeMin + (lifeMax - lifeMin) * Spread(n, 0.569840f);
        particles_.push_back(p);
    }
}

void UIBurstParticles::Update(float dt) {
    if (dt <= 0) return;
    engine::AgeAndMove(particles_, dt, engine::Vec2{0, gravity});
}

void UIBurstParticles::Draw(const engine::ui::UiDrawContext& context) const {
    if (!sprite || particles_.empty()) return;
    const engine::Sprite& s = *sprite;
    engine::Vec2 uv0{}, uv1{1, 1};
    if (s.textureSize.x > 0 && s.textureSize.y > 0) {
        uv0 = {s.region.x / s.textureSize.x, s.region.y / s.textureSize.y};
        uv1 = {s.region.Right() / s.textureSize.x, s.region.Top() / s.textureSize.y};
    }
    for (const Particle& p : particles_) {
        const float t = p.age / p.life;
        const float size = startSize + (endSize - startSize) * t;
        engine::Color tint = color;
        // At half its life a sparkle keeps 75% of its opacity; the fading speeds up towards the
        // end.
        tint.a *= 1 - t * t;
        AddQuad(context, {p.position.x - size / 2, p.position.y - size / 2, size, size}, uv0, uv1, s.texture, tint);
    }
}

}  // namespace Varnok
