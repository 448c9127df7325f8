#pragma once
// A production machine on the stage: its work animation paces taking, finishing, paying and handing on a good.

#include <any>
#include <string>

#include "engine/anim/AnimationState.h"
#include "framework/BIorF.h"
#include "scene/EntityLogic.h"
#include "scene/MachineTraits.h"

namespace engine {
class SkeletonRenderer;
class SortingGroup;
}  // namespace engine

namespace Varnok {

class FishCommodityData;
class DataPlayer;
class MachineBaseData;
struct MachineWakeUpEventArgs;
struct UpdateMachineSpeedEventArgs;

/// One built machine's model. It has no timer: its animation's speed makes one work pass and one
/// over pass last the machine's cycle time, and the named events inside the clips move goods and
/// coins. The good being worked on lives in the stage record, so it survives hides and reloads.
class EntityMachine : public EntityLogicEx, public IPause {
public:
    int machineId = 0;
    MachineBaseData* machineBaseData = nullptr;  // in the stage record
    int MachineCommodityf1 = 0;                  // input storage
    int MachineCommodityf2 = 0;                  // output storage
    bool ishave = false;
    FishCommodityData* fish = nullptr;  // in the stage record's held goods
    MachineStateEnum state = MachineStateEnum::None;
    float machineAllDuration = 0;
    float machineSpeed = 1;
    int machineColor = 1;
    engine::SortingGroup* sortingGroup = nullptr;
    std::string catSkin = "mao_01";
    int fishId1 = 0, fishId2 = 0;
    bool IsPause = false;

    void OnInit(const std::any& userData) override;
    void OnShow(const std::any& userData) override;
    void OnHide(bool isShutdown, const std::any& userData) override;

    void UpdateMachineSpeed();
    void UpdateMachineSpeed(engine::EventSender sender, UpdateMachineSpeedEventArgs& e);
    void ChangedSkeletonAnimationState(MachineStateEnum stateEnum, bool isLoop);
    MachineStateEnum GetSkeletonAnimationState() const;
    void OnCompleteSkeletonAnimationEvent(engine::TrackEntry& trackEntry);
    void HandleSkeletonAnimationEvent(engine::TrackEntry& trackEntry, const engine::EventData& e);
    void MachineWakeUp(engine::EventSender sender, MachineWakeUpEventArgs& e);
    /// Adds the skeleton's skin of that name to `combinedSkin`; a missing one is logged and left out.
    static void AddSkinToCombinedSkin(const engine::SkeletonData& skeleton, engine::Skin& combinedSkin,
                                      const std::string& skinName);

    void Pause() override;
    void Resume() override;
    void SpeedUp() override;

    /// The revenue one "chengpin" pays now: the saved revenue times the fish kinds' powers, doubled
    /// in the ad campaign's double buff.
    BIorF CycleValue() const;
    /// The whole coins of an amount, which is what a pass pays.
    static BIorF IntegerPart(const BIorF& value);
    /// The clip of a state in this machine's colour, or its "-rad" fallback.
    std::string AnimationName(MachineStateEnum stateEnum) const;
    engine::SkeletonRenderer* Skeleton() const { return skeleton_; }

private:
    void Take();
    void Chengpin();
    void Put();
    void Product();
    void Daizi();
    void DressWorker();
    void LogDesignerFactors() const;
    void SetHeldGood(std::unique_ptr<FishCommodityData> good);
    void Decide();
    bool InputHasGoods() const;
    bool OutputHasRoom() const;
    bool InDoubleBuff() const;

    DataPlayer* player_ = nullptr;
    engine::SkeletonRenderer* skeleton_ = nullptr;
    std::optional<MachineTraits> traits_;
};

}  // namespace Varnok
