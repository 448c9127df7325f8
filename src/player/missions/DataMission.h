#pragma once
// The missions: the mission tables, the live views of the saved progress records, the progress
// that game events report, the claim and the shortcut jumps.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "config/EconomyRows.h"
#include "config/TableData.h"
#include "engine/core/BigInt.h"
#include "framework/DataBase.h"
#include "framework/events/MissionEvents.h"
#include "player/MissionRecordUnit.h"

namespace Varnok {

class DataPlayer;
class IPlayerScene;

/// The kinds of mission, each counting one sort of progress.
enum class MissionType : std::int32_t {
    LevelUp = 1,
    Unlock = 2,
    ForestBuy = 3,
    Produce = 4,
    TreeHarvest = 5,
    TreePlant = 6,
    CollectionItem = 7,
    EarnCash = 8,
    ManagerEmployment = 9,
    OpenBox = 10,
    Order = 11,
    WorkerEmployment = 12,
    Workshop = 13,
    WorkshopOrder = 14,
    Sawmill = 15,
    Optimize = 16,
    Promotion = 17,
    CollectCard = 18,
    CollectFish = 19,
};

/// Whether an event's value adds to the progress or replaces it.
enum class MissionValueRefreshType : std::int32_t { Add = 1, Override = 2 };

/// How the mission list shows a mission; derived, never stored.
enum class MissionState : std::int32_t { Hidden = 0, Going = 1, RequireFinished = 2, AllCompleted = 3 };

/// One mission row, with its reward split into item type, id and count.
class MissionData : public RowData<DRMission> {
public:
    /// Raises "mission reward split count is not 3" for a reward of another shape.
    explicit MissionData(const DRMission& row);
    int Type() const { return Row().Type; }
    int TargetId() const { return Row().TargetId; }
    int TargetValue() const { return Row().TargetValue; }
    const std::string& Reward() const { return Row().Reward; }
    const std::array<int, 3>& RewardIntArray() const { return rewards_; }

private:
    std::array<int, 3> rewards_{};
};

/// One mission type: its description and whether it counts while not shown.
class MissionTypeData : public RowData<DRMissionType> {
public:
    using RowData::RowData;
    const std::string& Desc() const { return Row().Desc; }
    bool IsCumulative() const { return Row().IsCumulative == 1; }
};

/// The mission module: three missions are shown at a time, in saved order; each advances on its
/// kind's event, and a claim pays the reward and brings in the next unclaimed mission.
class DataMission : public DataBase {
public:
    static constexpr int MaxGoingMissionCountAtOneTime = 3;

    DataMission();

    /// Where the descriptions take their texts: the texts in the player's language, set by the
    /// game; left empty, the dictionary.
    static std::function<std::string(const std::string& key)>& TextSource() {
        static std::function<std::string(const std::string&)> source;
        return source;
    }

    /// Level start: the records, the subscriptions and the views; `scene` may be null.
    void InitAfterLoadDataPlayer(IPlayerScene* scene);
    /// Level release: ends the event subscriptions.
    void UnSubscribeAllMissionEvent();

    /// The shown missions, after the hire-manager repair; the list itself, not a copy.
    const std::vector<MissionRecordUnit*>& GetGoingMissionList();
    /// Shown missions whose target is reached.
    int GetFinishedMissionCount() const;
    const MissionData* GetMissionData(int missionId) const;
    /// Raises "do not have missionTypeData, missionTypeId = {0}" for a type without a row.
    const MissionTypeData& GetMissionTypeData(int missionTypeId) const;
    MissionRecordUnit* GetMissionRecordUnit(int missionId) const;
    /// True when the mission's record exists and is claimed; an absent record is not claimed.
    bool IsMissionRewardReceived(int missionId) const;
    std::string GetMissionDesc(int missionId) const;
    /// The claim: only a mission that is unclaimed and has reached its target pays.
    void CompleteMission(int missionId);
    void GetMissionReward(const MissionData& missionData);
    void JumpToMissionTarget(int missionId);

    /// The common progress update of every handler.
    void Handle1(std::int32_t eventId, int eventTargetId, const engine::BigInt& eventTargetValue,
                 MissionValueRefreshType missionValueRefreshType);

    void HandleMissionMachineLvUpEvent(engine::EventSender sender, MissionMachineLvUpEventArgs& e);
    void HandleMissionMachineUnlockEvent(engine::EventSender sender, MissionMachineUnlockEventArgs& e);
    void HandleMissionPurchaseForestEvent(engine::EventSender sender, MissionPurchaseForestEventArgs& e);
    void HandleMissionProduceEvent(engine::EventSender sender, MissionProduceEventArgs& e);
    void HandleMissionHarvestEvent(engine::EventSender sender, MissionHarvestEventArgs& e);
    void HandleMissionSowEvent(engine::EventSender sender, MissionSowEventArgs& e);
    void HandleMissionCollectEvent(engine::EventSender sender, MissionCollectEventArgs& e);
    void HandleMissionEarnCoinEvent(engine::EventSender sender, MissionEarnCoinEventArgs& e);
    void HandleMissionHireManagerEvent(engine::EventSender sender, MissionHireManagerEventArgs& e);
    void HandleMissionOpenCrateEvent(engine::EventSender sender, MissionOpenCrateEventArgs& e);
    void HandleMissionNormOrderCompleteEvent(engine::EventSender sender, MissionNormalOrderCompleteEventArgs& e);
    void HandleMissionHireWorkerEvent(engine::EventSender sender, MissionHireWorkerEventArgs& e);
    void HandleMissionBuildWorkshopEvent(engine::EventSender sender, MissionBuildWorkshopEventArgs& e);
    void HandleMissionWorkshopOrderCompleteEvent(engine::EventSender sender, MissionWorkshopOrderCompleteEventArgs& e);
    void HandleMissionEnterStageEvent(engine::EventSender sender, MissionEnterStageEventArgs& e);
    void HandleMissionMachineSpeedLvUpEvent(engine::EventSender sender, MissionMachineSpeedLvUpEventArgs& e);
    void HandleMissionMachinePromoteEvent(engine::EventSender sender, MissionMachinePromoteEventArgs& e);

protected:
    void OnPreload() override;
    void OnLoad() override;

private:
    /// Creates the records of a new player and refreshes targets from the table.
    void TryCreateAllMission();
    void SubscribeAll();
    void FixMissinBug();
    static void Update(MissionRecordUnit& record, const engine::BigInt& value, MissionValueRefreshType mode);

    DataIndex<MissionData> dicMissionData_;
    DataIndex<MissionTypeData> dicMissionTypeData_;
    std::map<int, MissionRecordUnit*> dicId2MissionRecordUnit_;
    std::map<int, std::vector<MissionRecordUnit*>> dicCumulativeMissions_;
    std::vector<MissionRecordUnit*> goingMissionList_;
    std::unordered_map<std::int32_t, int> eventId2MissionType_;
    std::vector<std::pair<std::int32_t, engine::EventHandler>> subscriptions_;
    DataPlayer* dataPlayer_ = nullptr;
    IPlayerScene* levelControl_ = nullptr;
    bool loaded_ = false;
};

}  // namespace Varnok
