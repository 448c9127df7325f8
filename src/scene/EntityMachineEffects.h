#pragma once
// The static markers around machines and the one-shot effects of a machine built or upgraded.

#include <any>

#include "scene/EntityLogic.h"

namespace engine {
class SkeletonRenderer;
}

namespace Varnok {

class EntityDataMachineUp;

/// A picture placed at a point: a machine's build spot (kind 107), a dashed vehicle-line mark
/// (125) or a map arrow (132). Its entity kind decides the picture.
class EntityMachineUnLock : public EntityLogicEx, public IPause {
public:
    bool IsPause = false;

    void OnShow(const std::any& userData) override;
    void Pause() override { IsPause = true; }
    void Resume() override { IsPause = false; }
    void SpeedUp() override {}
};

/// The burst (kind 131) where a machine or a vehicle has just appeared. It plays once, then
/// hides itself 3 seconds later; pausing does not stop it.
class EntityCreatMachine : public EntityLogicEx, public IPause {
public:
    static constexpr float kLinger = 3;
    engine::SkeletonRenderer* skeleton = nullptr;
    EntityDataMachineUp* record = nullptr;

    void OnInit(const std::any& userData) override;
    void OnShow(const std::any& userData) override;
    void OnHide(bool isShutdown, const std::any& userData) override;
    void Pause() override {}
    void Resume() override {}
    void SpeedUp() override {}

    /// The burst's drawing order at a machine; 200 for an id of no machine line.
    static int SortingOrder(int machineId);
};

/// The two-layer glow (kind 129) on a machine after an upgrade: the back layer plays "hou" behind
/// the model, the front layer "qan" before it; 3 seconds after the back layer ends it hides.
class EntityMachineUp : public EntityLogicEx, public IPause {
public:
    engine::SkeletonRenderer* back = nullptr;
    engine::SkeletonRenderer* front = nullptr;
    EntityDataMachineUp* record = nullptr;

    void OnInit(const std::any& userData) override;
    void OnShow(const std::any& userData) override;
    void OnHide(bool isShutdown, const std::any& userData) override;
    void Pause() override {}
    void Resume() override {}
    void SpeedUp() override {}

    /// The back layer's drawing order at a machine; unset for an id of no machine line.
    static std::optional<int> BackOrder(int machineId);
};

}  // namespace Varnok
