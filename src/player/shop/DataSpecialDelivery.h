#pragma once
// The special delivery: a daily set of draw slots, each drawn once a local day for free, for
// diamonds or for one rewarded ad, from the weighted pool of the player's delivery level.

#include <string>
#include <vector>

#include "config/EconomyRows.h"
#include "config/TableData.h"

namespace Varnok {

class DataPlayer;

/// How a slot is paid.
enum class SD_Button_Type : int { Ad = -1, Free = 0, Diamond = 1 };

/// One slot: its price kind, its diamond price and its ad placement.
class SpecialDeliveryData : public RowData<DRSpecialDelivery> {
public:
    using RowData::RowData;
    int PriceType() const { return Row().PriceType; }
    int Cost() const { return Row().Cost; }
    const std::string& AdId() const { return Row().AdId; }
};

/// One pool part as numbers: item type, id (a currency, a card catalogue, ...) and count.
struct GachaReward {
    int itemType = 0, id = 0, count = 0;
};

/// One delivery level: the draws it takes, its level-up reward and its pool, parsed when wrapped.
class SpecialDeliveryLvData : public RowData<DRSpecialDeliveryLv> {
public:
    /// Raises on a pool whose parts and weights do not pair up or whose part is not three fields.
    explicit SpecialDeliveryLvData(const DRSpecialDeliveryLv& row);
    int Exp() const { return Row().Exp; }
    const std::string& UpgradeReward() const { return Row().UpgradeReward; }
    const std::string& GachaInfo() const { return Row().GachaInfo; }
    const std::vector<int>& GachaRatio() const { return Row().GachaRatio; }
    const std::vector<std::string>& GachaInfos() const { return gachaInfos_; }
    const std::vector<GachaReward>& GachaRewards() const { return gachaRewards_; }
    /// Each weight over the weights' actual total.
    const std::vector<float>& GachaRatioFloat() const { return gachaRatioFloat_; }

private:
    std::vector<std::string> gachaInfos_;
    std::vector<GachaReward> gachaRewards_;
    std::vector<float> gachaRatioFloat_;
};

/// The slots and levels, the saved level and today's drawn slots, and the draw itself. It loads
/// after the player record, whose (level, exp) pair it seeds.
class DataSpecialDelivery : public DataBase {
public:
    /// Raises "can not get SpecialDeliveryData, id = {0}" for a slot without a row.
    const SpecialDeliveryData& GetSpecialDeliveryData(int id) const;
    /// The slot's row, or null.
    const SpecialDeliveryData* FindSpecialDeliveryData(int id) const { return slots_.Find(id); }
    /// Raises "can not get SpecialDeliveryLvData, id = {0}" for a level without a row.
    const SpecialDeliveryLvData& GetSpecialDeliveryLvData(int id) const;
    int GetSDLv() const;
    int GetSDExp() const;
    int GetMaxLv() const { return maxLevel_; }
    bool IsMaxLv() const { return GetSDLv() >= maxLevel_; }
    /// True while the slot has not been drawn today.
    bool IsDeliveryOpened(int index) const;
    void SaveDeliveryOpenedInfo(int index);

    /// The player taps a slot: pays its price, then draws.
    void DrawReward(int index);
    void TryCostDrawReward(int index);
    void DrawRewardSuccessful(int index);
    /// A pool part of the current level, drawn by weight.
    int GetRandomGachaIndex() const;
    /// The first part whose running weight total reaches `roll` (0 to 9999); 0 when none does.
    static int PickGachaIndex(const std::vector<int>& weights, int roll);
    void CheckUpgrade();
    /// Seeds a new record's pair at level 1 with no exp.
    void InitSpecialDelivery();

protected:
    void OnPreload() override;
    void OnLoad() override;
    void OnUnload() override;

private:
    DataPlayer& Player() const;
    std::pair<int, int>& Info() const;
    /// The text granted for a pool part or level-up reward, or empty when it grants nothing.
    std::string RewardText(const GachaReward& part, bool ownedCardsOnly) const;

    DataIndex<SpecialDeliveryData> slots_;
    DataIndex<SpecialDeliveryLvData> levels_;
    int maxLevel_ = 0;
};

}  // namespace Varnok
