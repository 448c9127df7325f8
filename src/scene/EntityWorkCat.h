#pragma once
// Prototypes of cats working at a machine by hand. The running game shows none of them: its
// machines do the work alone. They are kept for building scenes with working cats later.

#include <any>
#include <optional>
#include <string>
#include <string_view>

#include "scene/EntityLogic.h"
#include "scene/WorkCatNames.h"

namespace engine {
struct EventData;
class SkeletonRenderer;
class TrackEntry;
}  // namespace engine

namespace Varnok {

struct BeatIceBrokeEventArgs;

/// The work state named by a clip ("beat_01_A" ...), if it names one.
std::optional<CatWorkStateEnum> CatWorkStateOf(std::string_view clip);
/// The look of the stun processing area named by a clip, its numbered variants included
/// ("machine_101_bing2" is the ice look).
std::optional<StunProcessingAreaStateEnum> StunProcessingAreaStateOf(std::string_view clip);

/// A cat at a machine: its skeleton under "role" plays one work state at a time; clips ending in
/// "01" face the viewer.
class EntityWorkCat : public EntityLogicEx, public IPause {
public:
    CatWorkStateEnum state = CatWorkStateEnum::idle_01;
    bool isProcessDone = false;
    MachineEnum equipmentEnum = MachineEnum::Debarker_1;
    bool IsPause = false;

    void OnInit(const std::any& userData) override;
    void OnShow(const std::any& userData) override;
    void OnHide(bool isShutdown, const std::any& userData) override;

    void ChangedSkeletonAnimationState(CatWorkStateEnum stateEnum, bool loop);
    bool IsFace() const;
    void TurnLeft();
    void TurnRight();

    void Pause() override;
    void Resume() override;
    void SpeedUp() override {}

    engine::SkeletonRenderer* Skeleton() const { return skeleton_; }

protected:
    virtual void OnAnimationEvent(const engine::EventData& e) = 0;
    virtual void OnAnimationInterrupt() {}

private:
    engine::SkeletonRenderer* skeleton_ = nullptr;
};

/// The cat that breaks the ice off frozen fish: "beat" announces the broken ice at its machine,
/// "take" and "put" change what it carries. A and D turn it.
class EntityStunCat : public EntityWorkCat {
public:
    /// A key the scene's developer pressed ("A" or "D").
    void OnKey(std::string_view key);

protected:
    void OnAnimationEvent(const engine::EventData& e) override;
    void OnAnimationInterrupt() override { isProcessDone = false; }
};

/// The ice block a stun cat beats: it shatters when its machine's ice is broken.
class EntityStunProcessingArea : public EntityLogicEx, public IPause {
public:
    StunProcessingAreaStateEnum state = StunProcessingAreaStateEnum::machine_101_kong;
    MachineEnum equipmentEnum = MachineEnum::Debarker_1;
    bool IsPause = false;

    void OnInit(const std::any& userData) override;
    void OnShow(const std::any& userData) override;
    void OnHide(bool isShutdown, const std::any& userData) override;
    void OnBeatIceBroke(engine::EventSender sender, BeatIceBrokeEventArgs& e);

    void Pause() override;
    void Resume() override;
    void SpeedUp() override {}

    engine::SkeletonRenderer* Skeleton() const { return skeleton_; }

private:
    engine::SkeletonRenderer* skeleton_ = nullptr;
};

}  // namespace Varnok
