#pragma once
// The fish-farm tables: fish kinds, cat hiring and training, ponds and fish-card levels.

#include <string>
#include <vector>

#include "config/RowClass.h"

namespace Varnok {

/// One fish kind, which is also a kind of good in the chain.
struct DRFish : engine::Row<DRFish> {
    // GrowTime in milliseconds; FishRevenueMultiple a percentage of the catch income; MaterialIcon one sprite per goods
    // state.
    int EventId = 0;
    std::string Name, Icon, MaterialIcon, Animation;
    int Grade = 0, GrowTime = 0, FishTimeMultiple = 0, FishRevenueMultiple = 0;
    std::string SkillIcon, SkillTitle, SkillDesc;
    int SkillType = 0;
    std::vector<int> SkillTarget;
    VARNOK_COLUMNS(EventId, Name, Icon, MaterialIcon, Animation, Grade, GrowTime, FishTimeMultiple, FishRevenueMultiple,
                   SkillIcon, SkillTitle, SkillDesc, SkillType, SkillTarget)
};
VARNOK_ROW(DRFish);

/// The price of hiring the next catching and feeding cat.
struct DRFishcatHire : engine::Row<DRFishcatHire> {
    std::string FishWokerCost, FarmWorkerCost;
    VARNOK_COLUMNS(FishWokerCost, FarmWorkerCost)
};
VARNOK_ROW(DRFishcatHire);

/// One training level of the fish-farm cats: prices, catch time and income.
struct DRFishcatUpgrade : engine::Row<DRFishcatUpgrade> {
    // Prices and incomes are big numbers; FishTime in milliseconds.
    std::string FishWorkerCost;
    int FishTime = 0;
    std::string FishIncome, FarmWorkerCost, FarmIncome;
    VARNOK_COLUMNS(FishWorkerCost, FishTime, FishIncome, FarmWorkerCost, FarmIncome)
};
VARNOK_ROW(DRFishcatUpgrade);

/// One fish pond: its count, the pond before it and its price.
struct DRFishpond : engine::Row<DRFishpond> {
    int Quantity = 0, NeedFishpond = 0;
    std::string Cost, IconDesc;
    VARNOK_COLUMNS(Quantity, NeedFishpond, Cost, IconDesc)
};
VARNOK_ROW(DRFishpond);

/// One level of a fish card: its power and upgrade price.
struct DRFishUpgrade : engine::Row<DRFishUpgrade> {
    // RevenueMultiple is the card's power in thousandths.
    int FishId = 0, Level = 0, RevenueMultiple = 0, CardCost = 0, JellyCost = 0;
    VARNOK_COLUMNS(FishId, Level, RevenueMultiple, CardCost, JellyCost)
};
VARNOK_ROW(DRFishUpgrade);

}  // namespace Varnok
