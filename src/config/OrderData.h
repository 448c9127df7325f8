#pragma once
// The read-only module over the two product-order tables: diamond prices of a cool-down skip and
// the rewards of a normal order by how full the order storage is.

#include <functional>
#include <vector>

#include "config/EconomyRows.h"
#include "config/TableData.h"

namespace Varnok {

/// The diamond price of skipping a cool-down with `RemainTime` seconds or less left.
class OrderGemData : public RowData<DROrderGem> {
public:
    using RowData::RowData;
    int RemainTime() const { return Row().RemainTime; }
    int Gem() const { return Row().Gem; }
};

/// The fish coins, nails and paint of a normal order whose fill percentage lies in the row's range.
class OrderRewardData : public RowData<DROrderReward> {
public:
    using RowData::RowData;
    int OrderRangeMin() const { return Row().OrderRangeMin; }
    int OrderRangeMax() const { return Row().OrderRangeMax; }
    int RewardBiz() const { return Row().RewardBiz; }
    int RewardNail() const { return Row().RewardNail; }
    int RewardPaint() const { return Row().RewardPaint; }
};

/// Both order tables, with the price rows sorted by the seconds they cover.
class DataOrder : public DataBase {
public:
    /// Players with the no-ads privilege pay at most the price of this many seconds.
    static constexpr int kNoAdsPricedSeconds = 36;

    /// The player-state module tells whether the no-ads privilege is active once it has loaded.
    void SetNoAdsSource(std::function<bool()> source) { noAds_ = std::move(source); }

    /// The first row, in table order, whose range holds `orderRandge` (1 to 100); outside that
    /// range, or when no row holds it, raises.
    const OrderRewardData& GetOrderRewardDataByOrderRange(int orderRandge) const;
    /// The cheapest row covering `remainTime` seconds, or the longest row beyond every row; null
    /// only for an empty table.
    const OrderGemData* GetOrderGamDataByRemainTime(int remainTime) const;

    const std::vector<const OrderGemData*>& lstOrderGemData() const { return lstOrderGemData_; }

protected:
    void OnPreload() override;
    void OnLoad() override;

private:
    DataIndex<OrderGemData> dicOrderGemData_;
    DataIndex<OrderRewardData> dicOrderRewardData_;
    std::vector<const OrderGemData*> lstOrderGemData_;
    bool NoAds() const { return noAds_ && noAds_(); }
    std::function<bool()> noAds_;
};

}  // namespace Varnok
