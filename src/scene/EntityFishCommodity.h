#pragma once
// One good shown in the scene, on a pile, an area or a car.

#include <any>

#include "scene/EntityLogic.h"

namespace engine {
class SpriteRenderer;
}  // namespace engine

namespace Varnok {

/// A goods sprite: whoever shows it sets its icon and position; it only mirrors itself by its
/// record, and always on the quay and the storages beside it (6 to 10).
class EntityFishCommodity : public EntityLogicEx, public IPause {
public:
    engine::SpriteRenderer* sprite = nullptr;  // the child "sprite"
    EntityDataFishCommodity* entityDataMachineCommodity = nullptr;
    bool IsPause = false;

    void OnInit(const std::any& userData) override;
    void OnShow(const std::any& userData) override;

    void Pause() override { IsPause = true; }
    void Resume() override { IsPause = false; }
    void SpeedUp() override {}
};

}  // namespace Varnok
