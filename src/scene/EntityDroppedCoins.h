#pragma once
// The floating coin label that rises where coins were paid.

#include <any>
#include <functional>
#include <memory>

#include "scene/EntityLogic.h"

namespace engine {
class Font;
class SkeletonRenderer;
class SpriteRenderer;
class WorldText;
}  // namespace engine

namespace Varnok {

class IProductionPlayer;

/// A coin and "+amount" that rise for two seconds above a machine or a pond fish, then ask the
/// level to hide them. The payer only fires the event; the level shows and hides the label.
class EntityDroppedCoins : public EntityLogicEx, public IPause {
public:
    static constexpr float kRiseSeconds = 2;
    /// Where the label's text finds its font; the game sets it once.
    static void SetFontSource(std::function<std::shared_ptr<const engine::Font>()> source) {
        fontSource_ = std::move(source);
    }

    engine::SkeletonRenderer* coinAnimation = nullptr;
    engine::Node* coin = nullptr;
    engine::WorldText* nember_text = nullptr;
    engine::SpriteRenderer* coin_icon = nullptr;
    IProductionPlayer* dataPlayer = nullptr;
    Varnok::EneityDataDroppedCoins* EneityDataDroppedCoins = nullptr;
    bool hide = true;
    bool IsPause = false;

    void OnInit(const std::any& userData) override;
    void OnShow(const std::any& userData) override;
    void OnHide(bool isShutdown, const std::any& userData) override;

    void Pause() override;
    void Resume() override;
    void SpeedUp() override;

private:
    float SpeedMultiplier() const;
    void SetTextAlpha(float alpha);

    static inline std::function<std::shared_ptr<const engine::Font>()> fontSource_;
};

}  // namespace Varnok
