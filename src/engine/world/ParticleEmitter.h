#pragma once
// Short-lived sprites thrown out of a point.

#include <functional>
#include <vector>

#include "engine/world/Drawable.h"
#include "engine/world/Sprite.h"

namespace engine {

/// Emits particles at a steady rate and in bursts. Each lives a random time within `lifetime`,
/// starts with a random velocity within the ranges (world units a second), falls with `gravity`,
/// and goes from the start to the end size (a factor on the sprite) and alpha over its life.
/// Particles live in world space, so moving the emitter leaves the flying ones behind. They
/// advance in Update whether or not they are drawn; randomness comes from the source passed in.
class ParticleEmitter : public Drawable {
public:
    struct Range {
        float min = 0, max = 0;
    };

    /// `random` returns numbers in [0, 1).
    explicit ParticleEmitter(std::function<float()> random) : random_(std::move(random)) {}

    Sprite sprite;
    Color color;
    float rate = 0;  // particles a second while enabled
    Range lifetime{1, 1};
    Range velocityX, velocityY;
    Vec2 gravity{0, -9.8f};
    float startSize = 1, endSize = 1;
    float startAlpha = 1, endAlpha = 0;
    std::size_t maxParticles = 500;

    /// Emits `count` particles now.
    void Burst(int count);
    /// Advances the particles by dt seconds (Update calls it).
    void Simulate(float dt);
    std::size_t Alive() const { return particles_.size(); }
    void Clear() { particles_.clear(); }

    bool Bounds(Rect& world) const override;
    void Emit(DrawContext& context) override;
    /// A copy of the settings and the random source, without the particles in flight.
    std::unique_ptr<Component> Clone() const override;

protected:
    void Update(float dt) override { Simulate(dt); }

private:
    struct Particle {
        Vec2 position, velocity;
        float age, life;
    };
    float Between(Range r) { return r.min + (r.max - r.min) * random_(); }
    void Spawn();

    std::function<float()> random_;
    std::vector<Particle> particles_;
    float pending_ = 0;  // fraction of a particle owed by the rate
    Rect bounds_;
};

}  // namespace engine
