/*
 * Keeps a pool of moving particles and draws them as scaled, fading sprites. Simulate moves the
 * living, spawns what the rate owes and then refits `bounds_`, the box that Bounds hands to
 * culling. Emit only reads the pool, so drawing changes no particle.
 */
#include "engine/world/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "engine/world/Node.h"
#include "engine/world/ParticleMotion.h"
#include "engine/world/SpriteMesh.h"

namespace engine {

void ParticleEmitter::Spawn() {
    if (particles_.size() >= maxParticles) return;
    Particle p;
    p.position = GetNode().WorldPosition().xy();
    p.velocity = {Between(velocityX), Between(velocityY)};
    p.age = 0;
    // The floor keeps Emit's division by `life` away from zero, even for a lifetime range of 0.
    p.life = std::max(Between(lifetime), 1e-3f);
    particles_.push_back(p);
}

void ParticleEmitter::Burst(int count) {
    for (int i = 0; i < count; ++i) Spawn();
}

void ParticleEmitter::Simulate(float dt) {
    if (dt <= 0) return;
    // Runs before spawning, so newcomers stay at age 0 on the emitter until the next step.
    AgeAndMove(particles_, dt, gravity);
    if (rate > 0 && ActiveAndEnabled()) {
        pending_ += rate * dt;
        // Rate 5 with dt 0.5 gives 2.5: two spawn, 0.5 carries over, and the next step makes 3.
        int whole = int(pending_);
        pending_ -= float(whole);
        Burst(whole);
    }
    if (particles_.empty()) {
        bounds_ = {};
        return;
    }
    float x0 = particles_[0].position.x, x1 = x0, y0 = particles_[0].position.y, y1 = y0;
    for (auto& p : particles_) {
        x0 = std::min(x0, p.position.x);
        x1 = std::max(x1, p.position.x);
        y0 = std::min(y0, p.position.y);
        y1 = std::max(y1, p.position.y);
    }
    float pad = std::max(sprite.size.x, sprite.size.y) * std::max(startSize, endSize) / Canvas::kPixelsPerUnit;
    bounds_ = {x0 - pad, y0 - pad, x1 - x0 + 2 * pad, y1 - y0 + 2 * pad};
}

std::unique_ptr<Component> ParticleEmitter::Clone() const {
    auto copy = std::make_unique<ParticleEmitter>(*this);
    copy->particles_.clear();
    copy->pending_ = 0;
    copy->bounds_ = {};
    return copy;
}

bool ParticleEmitter::Bounds(Rect& world) const {
    world = bounds_;
    return true;
}

void ParticleEmitter::Emit(DrawContext& context) {
    constexpr float k = 1 / Canvas::kPixelsPerUnit;
    Rect rect = SpriteRect(sprite);
    for (const Particle& p : particles_) {
        float t = p.age / p.life;
        float size = startSize + (endSize - startSize) * t;
        float alpha = startAlpha + (endAlpha - startAlpha) * t;
        if (size <= 0 || alpha <= 0) continue;
        float s = size * k;
        // Positions are already in world units, so only the sprite's pixel size is scaled by `k`.
        Affine m = context.worldToScreen * Affine{s, 0, 0, s, p.position.x, p.position.y};
        EmitSpriteRect(context.list, sprite, m, rect, color.WithAlpha(alpha));
    }
}

}  // namespace engine
