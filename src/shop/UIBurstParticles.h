#pragma once
// Sparkles thrown out of a point of a screen: a burst of the node's sprite that flies outwards,
// falls, shrinks and fades, in canvas pixels.

#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/world/Sprite.h"

namespace Varnok {

class UIBurstParticles : public engine::ui::Graphic {
public:
    UIBurstParticles() { raycastTarget = false; }

    const engine::Sprite* sprite = nullptr;
    float speedMin = 260, speedMax = 720;  // canvas pixels a second
    float lifeMin = 0.5f, lifeMax = 1.1f;
    float gravity = -900;
    float startSize = 44, endSize = 10;

    /// Throws `count` sparkles from the node's centre.
    void Burst(int count);
    std::size_t Alive() const { return particles_.size(); }

    void Draw(const engine::ui::UiDrawContext& context) const override;
    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<UIBurstParticles>(*this); }

protected:
    void Update(float dt) override;

private:
    struct Particle {
        engine::Vec2 position, velocity;
        float age = 0, life = 1;
    };
    std::vector<Particle> particles_;
    int serial_ = 0;
};

}  // namespace Varnok
