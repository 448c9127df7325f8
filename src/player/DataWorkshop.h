#pragma once
// The workshop's blueprints and cooking steps, and what a workshop order costs, takes and pays
// once the player's manager and fish skills are applied.

#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "config/TableData.h"
#include "config/WorkshopRows.h"
#include "engine/core/Ref.h"
#include "framework/events/MissionEvents.h"
#include "player/ProductOrder.h"

namespace Varnok {

class DataPlayer;
class WorkshopOrder;

/// One blueprint: a dish the workshop cooks in a fixed number of steps, with its extra rewards parsed.
class WorkshopOrderData final : public RowData<DRWorkshopOrder> {
public:
    explicit WorkshopOrderData(const DRWorkshopOrder& row);

    const std::string& Name() const { return Row().Name; }
    const std::string& Icon() const { return Row().Icon; }
    int MaxStep() const { return Row().MaxStep; }
    int NeedWorkshop() const { return Row().NeedWorkshop; }
    int NeedValue() const { return Row().NeedValue; }
    int UnlockJelly() const { return Row().UnlockJelly; }
    int RequiredWood() const { return Row().RequiredWood; }
    int RequiredNail() const { return Row().RequiredNail; }
    int RequiredPaint() const { return Row().RequiredPaint; }
    int BuildTime() const { return Row().BuildTime; }
    int JellyReward() const { return Row().JellyReward; }
    int GoldRewardMin() const { return Row().GoldRewardMin; }
    int GoldRewardMax() const { return Row().GoldRewardMax; }
    /// The well-formed parts of the extra-reward text; a reward's index is its place in this list.
    const std::vector<RewardEntry>& ExtraReward() const { return rewards; }
    const std::vector<int>& ExtraRewardPercent() const { return Row().ExtraRewardPercent; }
    int ExpressPercent() const { return Row().ExpressPercent; }
    int ExpressReactTime() const { return Row().ExpressReactTime; }
    int ExpressTimeLimit() const { return Row().ExpressTimeLimit; }
    int ExpressRewardMultiple() const { return Row().ExpressRewardMultiple; }
    int OrderWeight() const { return Row().OrderWeight; }
    const std::string& Skin() const { return Row().Skin; }
    /// The material total of index 0 wood, 1 nail, 2 paint; another index gives 0.
    int RequiredMaterial(int materialId) const;

    std::vector<RewardEntry> rewards;
};

/// One cooking step of a blueprint.
class WorkshopStepData final : public RowData<DRWorkshopStep> {
public:
    using RowData::RowData;
    int WorkshopId() const { return Row().WorkshopId; }
    int Step() const { return Row().Step; }
    int RequiredWood() const { return Row().RequiredWood; }
    int RequiredNail() const { return Row().RequiredNail; }
    int RequiredPaint() const { return Row().RequiredPaint; }
    int BuildTime() const { return Row().BuildTime; }
    int CompletePercent() const { return Row().CompletePercent; }
    const std::string& FoodIcon() const { return Row().FoodIcon; }
    const std::string& Skeleton() const { return Row().Skeleton; }
    /// The material of index 0 wood, 1 nail, 2 paint; another index gives 0.
    int RequiredMaterial(int materialId) const;
};

/// Reads "type_id_count|..." into rewards: empty parts and fields are dropped, and a part with
/// other than three fields, or fields that are not numbers (the type may also be its name), is skipped.
std::vector<RewardEntry> ParseWorkshopRewards(const std::string& text);

/// The skill values that scale a workshop order, read from the player at one moment: the first
/// card's power of manager skills 36, 35, 21 and 20 (target -1, 0 when none), the product of the
/// hired cards' skill-21 powers (1 when none), and the fish powers of fish 18 and 21.
struct WorkshopSkills {
    float p36 = 0, p35 = 0, p21 = 0, p20 = 0;
    float a21 = 1;
    float f18 = 0, f21 = 0;
};

/// The data module of the workshop orders: the blueprint and step tables, and every answer about an
/// order that depends on the player's skills, computed anew on each call.
class DataWorkshop final : public DataBase {
public:
    /// The blueprint; an id without a row raises.
    const WorkshopOrderData& GetWorkshopOrderData(int id) const;
    /// The step of a blueprint; a pair without a row raises.
    const WorkshopStepData& GetWorkshopStepData(int workshopId, int step) const;
    /// The step by its row id; an id without a row raises.
    const WorkshopStepData& GetWorkshopStepData(int id) const;
    /// A new list of every blueprint by ascending id; an empty table raises.
    std::vector<const WorkshopOrderData*> GetWorkshopOrderDatas() const;

    /// The skill values of the player now; without a player module, no skill at all.
    WorkshopSkills ReadSkills() const;

    int GetRealNeedMaterialTotalCount(int orderId, int materialId) const {
        return GetRealNeedMaterialTotalCount(orderId, materialId, ReadSkills());
    }
    int GetRealNeedMaterialCount(int orderId, int materialId, int step) const {
        return GetRealNeedMaterialCount(orderId, materialId, step, ReadSkills());
    }
    int GetRealCookingTotalTime(int orderId) const { return GetRealCookingTotalTime(orderId, ReadSkills()); }
    int GetRealCookingTime(int orderId, int step) const { return GetRealCookingTime(orderId, step, ReadSkills()); }
    /// Coins, cat coins, then the extra rewards the order pays, at the player's revenue and skills now.
    std::vector<RewardEntry> GetRealOrderReward(const WorkshopOrder& workshopOrder) const;

    // The same with the skill values given.
    int GetRealNeedMaterialTotalCount(int orderId, int materialId, const WorkshopSkills& skills) const;
    int GetRealNeedMaterialCount(int orderId, int materialId, int step, const WorkshopSkills& skills) const;
    int GetRealCookingTotalTime(int orderId, const WorkshopSkills& skills) const;
    int GetRealCookingTime(int orderId, int step, const WorkshopSkills& skills) const;
    std::vector<RewardEntry> GetRealOrderReward(const WorkshopOrder& workshopOrder,
                                                const engine::BigInt& coinsPerMinute,
                                                const WorkshopSkills& skills) const;

protected:
    void OnPreload() override;
    void OnLoad() override;
    void OnUnload() override;

private:
    void OnMachineBuilding(MissionMachineUnlockEventArgs& args);

    const engine::DataTable<DRWorkshopOrder>* drWorkshopOrders_ = nullptr;
    const engine::DataTable<DRWorkshopStep>* drWorkshopSteps_ = nullptr;
    DataIndex<WorkshopOrderData> dicWorkshopOrderData_;
    DataIndex<WorkshopStepData> dicWorkshopStepData_;
    std::map<std::pair<int, int>, const WorkshopStepData*> dicIdStep2Data_;
    engine::Ref<DataPlayer> dataPlayer_;
};

}  // namespace Varnok
