#pragma once
// The whole saved state of the player.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/BigInt.h"
#include "engine/core/OrderedMap.h"
#include "framework/GameTypes.h"
#include "player/FishFarmRecords.h"
#include "player/ManagerCardInfo.h"
#include "player/MissionRecordUnit.h"
#include "player/PlayerTypes.h"
#include "player/SavedRecord.h"
#include "player/ShopRecords.h"
#include "player/StageData.h"
#include "player/WorkshopOrder.h"

namespace Varnok {

/// The player record: balances, counters, deadlines, tutorial progress, shop and live-event
/// bookkeeping, manager cards, fish kinds and one stage record per stage reached. Ticks are local
/// 100 ns ticks from year 1; "Ts", "Time" and "TimeStamp" fields are Unix seconds.
class UserData : public SavedRecord<UserData> {
public:
    template <class V>
    using IntMap = engine::OrderedMap<int, V>;
    template <class V>
    using TextMap = engine::OrderedMap<std::string, V>;
    using Ticks = std::int64_t;

    int exp = 0;
    int level = 1;
    engine::BigInt coin;
    int diamond = 0;
    int nail = 0;
    int paint = 0;
    int adTicket = 0;
    int passExp = 0;
    engine::BigInt villageCoin;
    IntMap<Fish> dicFish;
    TextMap<IntMap<int>> userDailyFreeShopItems;
    TextMap<IntMap<int>> userDailyAdLimitShopItems;
    std::vector<std::unique_ptr<MissionRecordUnit>> allMissions;
    TextMap<Ticks> dicEvent2Ticks;
    engine::OrderedMap<ProductOrderType, Ticks> dicOrderCoolEndTicks{
        {ProductOrderType::Normal, 0}, {ProductOrderType::Mananger, 0}, {ProductOrderType::Workshop, 0}};
    int totalProductNormalOrderCount = 0;
    bool isWorkshopBuildingUnlock = false;
    std::vector<std::pair<int, int>> workshopBuildInfo;
    int workshopSandingFish = 0;
    IntMap<std::pair<int, bool>> dicWorkshopBlueprintInfo;
    std::vector<std::unique_ptr<WorkshopOrder>> workshopNoticeBoardOrders;
    std::vector<std::unique_ptr<WorkshopOrder>> workshopGoingOrder;
    int workshopOrderTotalCount = 0;
    std::vector<std::pair<int, int>> userPiggyBankInfo;
    std::vector<std::pair<int, int>> userSpecialDeliveryInfo;
    TextMap<std::vector<int>> userSpecialDeliveryUsedInfo;
    TextMap<IntMap<std::pair<int, bool>>> userAdCampaignWatchAdCount;
    IntMap<Ticks> userAdCampaignBuffEndTicks;
    IntMap<Ticks> userOfflineTicks;
    IntMap<bool> userOfflineRewardExist;
    engine::OrderedMap<EnumAdBooster, std::int64_t> userAdBoosterCreateCount;
    engine::OrderedMap<EnumAdBooster, Ticks> userAdBoosterLimitTicks;
    engine::OrderedMap<EnumAdBooster, Ticks> userAdBoosterBuffEndTicks;
    IntMap<Privilege> userPrivilegeInfo;
    std::vector<int> userPackagePurchased;
    IntMap<int> userGiftPopCondition;
    IntMap<int> userGiftPopCdCount;
    std::vector<int> userStarterGiftClaimSteps;
    bool isStarterPop = false;
    int speedUpValueByAdBooster = 1;
    int fishCoin = 0;
    int catCoin = 0;
    int stageId = 1;
    int modeType = 0;
    int currentStage = 1;
    IntMap<StageData> dicStageData;
    IntMap<int> DicItem;
    std::int64_t FirstOpenTime = 0;
    std::vector<std::int64_t> UserActualVisitTimeStamp;
    std::int64_t LastActiveTime = 0;
    std::int64_t nextDayUpdateTs = 0;
    std::vector<int> GuideFinishGroup;
    IntMap<int> DicGuideLog;
    int catchFishNum = 0;
    IntMap<ShopGoldBuyInfo> ShopGoldRecords;
    IntMap<bool> ShopPackBuyRecord;
    IntMap<std::int64_t> SpecialOfferPackStartTime;
    IntMap<std::int64_t> SpecialOfferPacksBuyed;
    bool maxGoldenTVBuyed = false;
    int adCountPerHour = 0;
    std::int64_t lastAdTime = 0;
    bool isSkipAdActive = false;
    std::vector<int> listSkins;
    bool machine201FirstPut = true;
    IntMap<ManagerCardInfo> dicManagerCards;
    bool isFirstOpenManagerInfo = true;
    bool isFirstTipManagerInfo = true;
    bool workShopOpen = false;
    bool activityOpen = false;
    bool villageOpen = false;
    IntMap<int> dicCommodityNum;
    int allGetFish = 0;
    int allProductOrderGoodsSubmittedNum = 0;
    int allGetFish_activity = 0;
    int allProductOrderGoodsSubmittedNum_activity = 0;
    int allProductOrder_activity = 0;
    int StarPassLevel = 0;
    std::int64_t StarPassEndTime = 0;
    int StarPassAddTimes = 0;
    IntMap<StarPassLocationData> dicStarPassRecived;
    IntMap<StarPassMissionLocationData> dicStarPassMission;

    static constexpr auto Fields() {
        using S = UserData;
        return MakeFields(
            "exp", &S::exp, "level", &S::level, "coin", &S::coin, "diamond", &S::diamond, "nail", &S::nail, "paint",
            &S::paint, "adTicket", &S::adTicket, "passExp", &S::passExp, "villageCoin", &S::villageCoin, "dicFish",
            &S::dicFish, "userDailyFreeShopItems", &S::userDailyFreeShopItems, "userDailyAdLimitShopItems",
            &S::userDailyAdLimitShopItems, "allMissions", &S::allMissions, "dicEvent2Ticks", &S::dicEvent2Ticks,
            "dicOrderCoolEndTicks", &S::dicOrderCoolEndTicks, "totalProductNormalOrderCount",
            &S::totalProductNormalOrderCount, "isWorkshopBuildingUnlock", &S::isWorkshopBuildingUnlock,
            "workshopBuildInfo", &S::workshopBuildInfo, "workshopSandingFish", &S::workshopSandingFish,
            "dicWorkshopBlueprintInfo", &S::dicWorkshopBlueprintInfo, "workshopNoticeBoardOrders",
            &S::workshopNoticeBoardOrders, "workshopGoingOrder", &S::workshopGoingOrder, "workshopOrderTotalCount",
            &S::workshopOrderTotalCount, "userPiggyBankInfo", &S::userPiggyBankInfo, "userSpecialDeliveryInfo",
            &S::userSpecialDeliveryInfo, "userSpecialDeliveryUsedInfo", &S::userSpecialDeliveryUsedInfo,
            "userAdCampaignWatchAdCount", &S::userAdCampaignWatchAdCount, "userAdCampaignBuffEndTicks",
            &S::userAdCampaignBuffEndTicks, "userOfflineTicks", &S::userOfflineTicks, "userOfflineRewardExist",
            &S::userOfflineRewardExist, "userAdBoosterCreateCount", &S::userAdBoosterCreateCount,
            "userAdBoosterLimitTicks", &S::userAdBoosterLimitTicks, "userAdBoosterBuffEndTicks",
            &S::userAdBoosterBuffEndTicks, "userPrivilegeInfo", &S::userPrivilegeInfo, "userPackagePurchased",
            &S::userPackagePurchased, "userGiftPopCondition", &S::userGiftPopCondition, "userGiftPopCdCount",
            &S::userGiftPopCdCount, "userStarterGiftClaimSteps", &S::userStarterGiftClaimSteps, "isStarterPop",
            &S::isStarterPop, "speedUpValueByAdBooster", &S::speedUpValueByAdBooster, "fishCoin", &S::fishCoin,
            "catCoin", &S::catCoin, "stageId", &S::stageId, "modeType", &S::modeType, "currentStage", &S::currentStage,
            "dicStageData", &S::dicStageData, "DicItem", &S::DicItem, "FirstOpenTime", &S::FirstOpenTime,
            "UserActualVisitTimeStamp", &S::UserActualVisitTimeStamp, "LastActiveTime", &S::LastActiveTime,
            "nextDayUpdateTs", &S::nextDayUpdateTs, "GuideFinishGroup", &S::GuideFinishGroup, "DicGuideLog",
            &S::DicGuideLog, "catchFishNum", &S::catchFishNum, "ShopGoldRecords", &S::ShopGoldRecords,
            "ShopPackBuyRecord", &S::ShopPackBuyRecord, "SpecialOfferPackStartTime", &S::SpecialOfferPackStartTime,
            "SpecialOfferPacksBuyed", &S::SpecialOfferPacksBuyed, "maxGoldenTVBuyed", &S::maxGoldenTVBuyed,
            "adCountPerHour", &S::adCountPerHour, "lastAdTime", &S::lastAdTime, "isSkipAdActive", &S::isSkipAdActive,
            "listSkins", &S::listSkins, "machine201FirstPut", &S::machine201FirstPut, "dicManagerCards",
            &S::dicManagerCards, "isFirstOpenManagerInfo", &S::isFirstOpenManagerInfo, "isFirstTipManagerInfo",
            &S::isFirstTipManagerInfo, "workShopOpen", &S::workShopOpen, "activityOpen", &S::activityOpen,
            "villageOpen", &S::villageOpen, "dicCommodityNum", &S::dicCommodityNum, "allGetFish", &S::allGetFish,
            "allProductOrderGoodsSubmittedNum", &S::allProductOrderGoodsSubmittedNum, "allGetFish_activity",
            &S::allGetFish_activity, "allProductOrderGoodsSubmittedNum_activity",
            &S::allProductOrderGoodsSubmittedNum_activity, "allProductOrder_activity", &S::allProductOrder_activity,
            "StarPassLevel", &S::StarPassLevel, "StarPassEndTime", &S::StarPassEndTime, "StarPassAddTimes",
            &S::StarPassAddTimes, "dicStarPassRecived", &S::dicStarPassRecived, "dicStarPassMission",
            &S::dicStarPassMission);
    }
};

}  // namespace Varnok
