#pragma once
// A mission row: the mission's icon, description, progress bar and reward, and the claim button
// once the target is reached. The main screen's shortcut extends it with a jump button.

#include <string>
#include <utility>

#include "engine/ui/NameIndex.h"
#include "engine/world/Component.h"

namespace Varnok {

class DataMission;
class DataPlayer;
class IRewardCatalog;
class MissionData;
class MissionRecordUnit;
class MissionTypeData;
enum class MissionState : std::int32_t;

/// The row's component, on the root of a row copied from the row template.
class UIMissionItem : public engine::Component {
public:
    static constexpr const char* kYellowBar = "ui_jindu_huang";
    static constexpr const char* kGreenBar = "ui_jindu_lv";

    /// The sprite of a mission kind in atlas "Mission"; empty for a kind without one.
    static std::string MissionIcon(int missionType);
    /// The reward count as rows show it: coins in the compact unit format, others as counts.
    static std::string RewardCountText(int itemType, int id, int count);
    /// The reward's picture as (atlas, sprite): a currency's icon, or the card's, box's or income's own;
    /// both empty for a currency that has none.
    static std::pair<std::string, std::string> RewardIcon(int itemType, int id, int count,
                                                          const IRewardCatalog& catalog);
    /// "done/target": for cash missions both in the compact unit format, else plain digits.
    static std::string ProgressText(const MissionRecordUnit& record);
    /// The bar's share: progress over target, within 0..1.
    static float ProgressShare(const MissionRecordUnit& record);

    /// Finds the widgets, binds the claim button and takes the modules; SetData calls it once.
    virtual void Init();
    virtual void SetData(MissionRecordUnit& record);
    /// Recomputes the state, the progress and the buttons.
    virtual void RefreshUI();

    MissionRecordUnit* Record() const { return record_; }
    MissionState State() const { return missionState; }

    std::unique_ptr<Component> Clone() const override { return nullptr; }

protected:
    void OnClaimClick();
    engine::ui::NameIndex* Index() const;
    template <class T>
    T* Widget(const char* name) const {
        engine::ui::NameIndex* index = Index();
        return index ? index->Find<T>(name) : nullptr;
    }
    void Show(const char* name, bool shown) const;

    MissionRecordUnit* record_ = nullptr;
    const MissionData* missionData_ = nullptr;
    const MissionTypeData* missionTypeData_ = nullptr;
    DataMission* dataMission_ = nullptr;
    DataPlayer* dataPlayer_ = nullptr;
    MissionState missionState{};
    bool initialised_ = false;
};

}  // namespace Varnok
