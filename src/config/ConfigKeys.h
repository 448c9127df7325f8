#pragma once
// The keys of the configuration file that the game reads, with the type each is read as and the
// default its readers pass.

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/services/Config.h"

/// Every fixed key: its constant, its name and, for numbers, the default its readers pass.
#define VARNOK_CONFIG_KEYS(INT, FLOAT, TEXT)                                                  \
    INT(kOfflineRewardOnTimeMin, "offline_reward_on_time_min", std::nullopt)                  \
    INT(kOfflineRewardOnTimeMax, "offline_reward_on_time_max", std::nullopt)                  \
    FLOAT(kOfflineRewardMultiple, "offline_reward_multiple", std::nullopt)                    \
    INT(kOfflineRewardDiamondCost, "offline_reward_diamond_cost", std::nullopt)               \
    INT(kOfflineRewardDiamondCostNoAds, "offline_reward_diamond_cost_no_ads", std::nullopt)   \
    TEXT(kOfflineDoubleRewardMainPlacement, "offline_double_reward_main_placement")           \
    TEXT(kOfflineDoubleRewardEventPlacement, "offline_double_reward_event_placement")         \
    TEXT(kOfflineDoubleRewardVillagePlacement, "offline_double_reward_village_placement")     \
    INT(kOrderCooltime, "order_cooltime", 0)                                                  \
    INT(kOrderSubscribeCooltime, "order_subscribe_cooltime", 0)                               \
    INT(kOrderWorkspaceCooltime, "order_workspace_cooltime", 0)                               \
    TEXT(kOrderRefreshOrderPlacement, "order_refresh_order_placement")                        \
    TEXT(kOrderDoubleRewardPlacement, "order_double_reward_placement")                        \
    INT(kLumberpassExpOrder, "lumberpass_exp_order", std::nullopt)                            \
    INT(kPiggiyBankDepositOrder, "piggiy_bank_deposit_order", std::nullopt)                   \
    FLOAT(kOrderCashMin, "order_cash_min", 0.0f)                                              \
    FLOAT(kOrderCashMax, "order_cash_max", 1.0f)                                              \
    FLOAT(kOrderRegularMin, "order_regular_min", 0.0f)                                        \
    FLOAT(kOrderRegularMax, "order_regular_max", 1.0f)                                        \
    INT(kOrderBoxPercent, "order_box_percent", 0)                                             \
    INT(kOrderWorkshopMaterialPercent, "order_workshop_material_percent", 0)                  \
    INT(kPiggiyBankDepositMission, "piggiy_bank_deposit_mission", std::nullopt)               \
    FLOAT(kPiggiyBankDepositUsegem, "piggiy_bank_deposit_usegem", std::nullopt)               \
    INT(kFishFarmStartTime, "fish_farm_start_time", std::nullopt)                             \
    TEXT(kAdcampMainPlacement, "adcamp_main_placement")                                       \
    TEXT(kAdcampEventPlacement, "adcamp_event_placement")                                     \
    TEXT(kAdcampVillagePlacement, "adcamp_village_placement")                                 \
    TEXT(kAdcampRewardMain, "adcamp_reward_main")                                             \
    TEXT(kAdcampRewardEvent, "adcamp_reward_event")                                           \
    TEXT(kAdcampRewardVillage, "adcamp_reward_village")                                       \
    INT(kAdcampRevenueMultiple, "adcamp_revenue_multiple", std::nullopt)                      \
    INT(kAdcampBoxNeedValue, "adcamp_box_need_value", std::nullopt)                           \
    INT(kAdcampDurationAdd, "adcamp_duration_add", std::nullopt)                              \
    INT(kAdcampDurationMax, "adcamp_duration_max", std::nullopt)                              \
    TEXT(kVipAdsPlacement, "vip_ads_placement")                                               \
    TEXT(kTreeAddPlacement, "tree_add_placement")                                             \
    TEXT(kMaterialAdsPlacement, "material_ads_placement")                                     \
    TEXT(kSpeedX2Placement, "speed_x2_placement")                                             \
    TEXT(kSpeedSalePlacement, "speed_sale_placement")                                         \
    INT(kVipAdsCoolTime, "vip_ads_cool_time", std::nullopt)                                   \
    INT(kTreeAddAdsCoolTime, "tree_add_ads_cool_time", std::nullopt)                          \
    INT(kMaterialAdsCoolTime, "material_ads_cool_time", std::nullopt)                         \
    INT(kSpeedX2AdsCoolTime, "speed_x2_ads_cool_time", std::nullopt)                          \
    INT(kSpeedSaleAdsCoolTime, "speed_sale_ads_cool_time", std::nullopt)                      \
    INT(kTreeAddBtnTime, "tree_add_btn_time", 0)                                              \
    INT(kSpeedX2BtnTime, "speed_x2_btn_time", 0)                                              \
    INT(kSpeedX2OnTime, "speed_x2_on_time", std::nullopt)                                     \
    INT(kSpeedSaleAdsOnTime, "speed_sale_ads_on_time", std::nullopt)                          \
    INT(kVipAdsFactoryIncomeConst, "vip_ads_factory_income_const", std::nullopt)              \
    FLOAT(kVipAdsRewardMultipleMin, "vip_ads_reward_multiple_min", std::nullopt)              \
    FLOAT(kVipAdsRewardMultipleMax, "vip_ads_reward_multiple_max", std::nullopt)              \
    INT(kTreeAddMinCount, "tree_add_min_count", std::nullopt)                                 \
    INT(kTreeAddMaxCount, "tree_add_max_count", std::nullopt)                                 \
    INT(kTreeAddNeedSlot, "tree_add_need_slot", std::nullopt)                                 \
    INT(kMaterialAdsReward, "material_ads_reward", std::nullopt)                              \
    INT(kMaterialAdsRewardMax, "material_ads_reward_max", std::nullopt)                       \
    FLOAT(kMaterialAdsStorageMultiple, "material_ads_storage_multiple", std::nullopt)         \
    INT(kLumberpassSchedule, "lumberpass_schedule", std::nullopt)                             \
    INT(kLumberpassExp, "lumberpass_exp", std::nullopt)                                       \
    INT(kLumberpassExpCostBase, "lumberpass_exp_cost_base", std::nullopt)                     \
    INT(kLumberpassExpCostAdd, "lumberpass_exp_cost_add", std::nullopt)                       \
    INT(kLumberpassExpWorkshop, "lumberpass_exp_workshop", std::nullopt)                      \
    INT(kPiggiyBankOpenMin, "piggiy_bank_open_min", std::nullopt)                             \
    INT(kShopFreecrateAdCd, "shop_freecrate_ad_cd", std::nullopt)                             \
    INT(kPackageStarterStageCondition1, "package_starter_stage_condition_1", std::nullopt)    \
    INT(kPackageStarterStageCondition2, "package_starter_stage_condition_2", std::nullopt)    \
    INT(kPackageStarterStageCondition3, "package_starter_stage_condition_3", std::nullopt)    \
    TEXT(kPackageStarterConditionDesc1, "package_starter_condition_desc_1")                   \
    TEXT(kPackageStarterConditionDesc2, "package_starter_condition_desc_2")                   \
    TEXT(kPackageStarterConditionDesc3, "package_starter_condition_desc_3")                   \
    TEXT(kPackageStarterReward1, "package_starter_reward_1")                                  \
    TEXT(kPackageStarterReward2, "package_starter_reward_2")                                  \
    TEXT(kPackageStarterReward3, "package_starter_reward_3")                                  \
    INT(kWorkshopConstructionTime01, "workshop_construction_time_01", std::nullopt)           \
    INT(kWorkshopConstructionTime02, "workshop_construction_time_02", std::nullopt)           \
    INT(kWorkshopConstructionWood01, "workshop_construction_wood_01", std::nullopt)           \
    INT(kWorkshopConstructionWood02, "workshop_construction_wood_02", std::nullopt)           \
    INT(kWorkshopConstructionTimeSkipCooltime, "workshop_construction_time_skip_cooltime", 0) \
    TEXT(kWorkshopTimeSkipPlacement, "workshop_time_skip_placement")                          \
    INT(kWorkshopOrderSkipTime, "workshop_order_skip_time", std::nullopt)                     \
    INT(kWorkshopOrderSkipCooltime, "workshop_order_skip_cooltime", std::nullopt)             \
    INT(kWorkshopOrderDiaSecond, "workshop_order_dia_second", std::nullopt)                   \
    INT(kWorkshopOrderRefreshTime, "workshop_order_refresh_time", std::nullopt)               \
    TEXT(kWorkshopRefreshOrderPlacement, "workshop_refresh_order_placement")                  \
    FLOAT(kWorkshopRewardGoldMultiple, "workshop_reward_gold_multiple", 0.0f)                 \
    INT(kPiggiyBankDepositWorkshop, "piggiy_bank_deposit_workshop", std::nullopt)             \
    TEXT(kWorkshopCookingTime, "workshop_cooking_time")                                       \
    TEXT(kWorkshopEatingTime, "workshop_eating_time")                                         \
    TEXT(kFishpondFishXWeight, "fishpond_fish_x_weight")                                      \
    FLOAT(kFishpondFishTaskWeightN, "fishpond_fish_task_weight_n", std::nullopt)              \
    FLOAT(kFishpondFishXK1, "fishpond_fish_x_k1", std::nullopt)                               \
    FLOAT(kFishpondFishXM1, "fishpond_fish_x_m1", std::nullopt)                               \
    FLOAT(kFishpondFishXK2, "fishpond_fish_x_k2", std::nullopt)                               \
    FLOAT(kFishpondFishXM2, "fishpond_fish_x_m2", std::nullopt)                               \
    INT(kPiggiyBankDepositMachinary, "piggiy_bank_deposit_machinary", std::nullopt)           \
    INT(kManagerPurchaseBizDia, "manager_purchase_biz_dia", 0)                                \
    TEXT(kFishMaterialName, "fish_material_name")                                             \
    INT(kTutorialFishCatchTime, "tutorial_fish_catch_time", std::nullopt)

namespace Varnok {

/// A key read as an int; without a default a missing key raises the configuration's error.
struct IntKey {
    std::string name;
    std::optional<int> fallback;
    int Get(const engine::ConfigComponent& config) const;
    /// From the game's configuration service.
    int Get() const;
};

/// A key read as a float.
struct FloatKey {
    std::string name;
    std::optional<float> fallback;
    float Get(const engine::ConfigComponent& config) const;
    float Get() const;
};

/// A key read as a text; no text key has a default.
struct TextKey {
    std::string name;
    std::string Get(const engine::ConfigComponent& config) const;
    std::string Get() const;
};

namespace ConfigKeys {

#define VARNOK_INT_KEY(constant, name, fallback) inline const IntKey constant{name, fallback};
#define VARNOK_FLOAT_KEY(constant, name, fallback) inline const FloatKey constant{name, fallback};
#define VARNOK_TEXT_KEY(constant, name) inline const TextKey constant{name};
VARNOK_CONFIG_KEYS(VARNOK_INT_KEY, VARNOK_FLOAT_KEY, VARNOK_TEXT_KEY)
#undef VARNOK_INT_KEY
#undef VARNOK_FLOAT_KEY
#undef VARNOK_TEXT_KEY

/// Every fixed key, in catalogue order.
using AnyKey = std::variant<const IntKey*, const FloatKey*, const TextKey*>;
const std::vector<AnyKey>& AllFixedKeys();

/// Play modes that pick one of three keys: 0 main, 1 event, 2 village.
enum class PlayMode { Main = 0, Event = 1, Village = 2 };

/// The wake time of a vehicle, "vehicle_{id}_wake_time", default -1.
IntKey VehicleWakeTime(int vehicleId);
/// The ad placement of the doubled offline reward of a mode; another mode logs an error and names no key.
std::optional<TextKey> OfflineDoubleRewardPlacement(int mode);
/// The ad placement of the watch-ads campaign of a mode; another mode logs an error.
std::optional<TextKey> AdCampPlacement(int mode);
/// The reward text of the campaign box of a mode; another mode logs an error.
std::optional<TextKey> AdCampReward(int mode);
/// The ad placement of ad booster kind 1 to 5; another kind logs an error.
std::optional<TextKey> BoosterPlacement(int kind);
/// The cool-down of ad booster kind 1 to 5, seconds; another kind logs an error.
std::optional<IntKey> BoosterCoolTime(int kind);
/// How long booster kind 1, 2 or 4 stays offered; kinds 3 and 5 have no key (no limit, 0).
std::optional<IntKey> BoosterOfferTime(int kind);
/// The buff duration of booster kind 4 or 5; kinds 1 to 3 have no key (0).
std::optional<IntKey> BoosterBuffTime(int kind);
/// The cool-down after a product order of type 0 normal, 1 manager, 2 workshop; another type names no key.
std::optional<IntKey> OrderCoolTime(int orderType);
/// The duration and wood of workshop construction step 1 or 2; another step raises.
const IntKey& WorkshopConstructionTime(int step);
const IntKey& WorkshopConstructionWood(int step);
/// The condition value, description and reward of starter-pack stage 1 to 3; another stage logs an error.
std::optional<IntKey> StarterPackCondition(int stage);
std::optional<TextKey> StarterPackConditionDesc(int stage);
std::optional<TextKey> StarterPackReward(int stage);
/// A reward-text part that names a key: its value, or the empty text when the key is missing.
std::string NamedRewardText(const std::string& key);

}  // namespace ConfigKeys
}  // namespace Varnok
