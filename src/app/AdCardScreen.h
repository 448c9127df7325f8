#pragma once
// Draws the local ad provider's card: full screen, animated, with a countdown, over everything.

#include <memory>

#include "engine/core/Ref.h"
#include "engine/world/Component.h"

namespace engine::ui {
class Canvas;
class Text;
}  // namespace engine::ui

namespace Varnok {

class LocalAdProvider;

/// The card's screen. It shows while the provider shows a card and takes every touch meanwhile;
/// its close button ends the card early, which earns nothing.
class AdCardScreen : public engine::Component {
public:
    explicit AdCardScreen(std::shared_ptr<LocalAdProvider> ads) : ads_(std::move(ads)) {}

    void Start() override;
    void Update(float dt) override;

private:
    void Refresh();

    std::shared_ptr<LocalAdProvider> ads_;
    engine::Ref<engine::Node> card_;
    engine::Ref<engine::Node> picture_;
    engine::Ref<engine::ui::Text> countdown_;
    engine::Ref<engine::Node> fill_;
};

}  // namespace Varnok
