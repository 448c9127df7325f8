/*
 * Holds the player's persistent data as plain public members and lists them once more in a
 * compile-time field list. That list is what saving, loading and comparing walk, so a member takes
 * part only when it appears in both places. Loading writes just the fields found in the text,
 * which makes the initialisers below double as defaults for saves that lack a field. Missions,
 * workshop orders and the contents of stages are owned through unique pointers, so other modules
 * can keep raw or weak references while the lists around them grow or shrink. Rules live in the
 * modules that use the record; nothing here checks a value.
 */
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
    // Order is part of the value: SameSaved walks two maps in step, so the same entries in a
    // different order compare unequal, and the save text follows that order too.
    template <class V>
    using IntMap = engine::OrderedMap<int, V>;
    template <class V>
    using TextMap = engine::OrderedMap<std::string, V>;
    using Ticks = std::int64_t;

    int exp = 0;
    // Starts at 1. A save without this field also reads as level 1, because loading leaves missing
    // fields as they were built.
    int level = 1;
    // A big integer, so it can pass the 64-bit range; the save form writes it as a decimal string
    // rather than a JSON number.
    engine::BigInt coin;
    int diamond = 0;
    int nail = 0;
    int paint = 0;
    int adTicket = 0;
    int passExp = 0;
    engine::BigInt villageCoin;
    IntMap<Fish> dicFish;
    // Two levels of map, a text key and then an int key to a number, saved as an object within an
    // object, such as {"k":{"5":2}}.
    TextMap<IntMap<int>> userDailyFreeShopItems;
    TextMap<IntMap<int>> userDailyAdLimitShopItems;
    // Claimed missions stay here with their flag set. DataMission keeps raw pointers to these
    // records in three containers, so erasing one or replacing the list, as a load does, requires
    // InitAfterLoadDataPlayer to run again before those pointers are used.
    std::vector<std::unique_ptr<MissionRecordUnit>> allMissions;
    TextMap<Ticks> dicEvent2Ticks;
    // A stored map replaces this one whole and is not merged with it: a save holding only the
    // Normal entry leaves only Normal after loading, so a reader should not take the three zero
    // entries for granted.
    engine::OrderedMap<ProductOrderType, Ticks> dicOrderCoolEndTicks{
        {ProductOrderType::Normal, 0}, {ProductOrderType::Mananger, 0}, {ProductOrderType::Workshop, 0}};
    int totalProductNormalOrderCount = 0;
    bool isWorkshopBuildingUnlock = false;
    std::vector<std::pair<int, int>> workshopBuildInfo;
    int workshopSandingFish = 0;
    // The pair is saved by position, so key 4 with {2, true} becomes "4":[2,true]. Swapping or
    // inserting components would change how existing saves are read.
    IntMap<std::pair<int, bool>> dicWorkshopBlueprintInfo;
    // Orders are held by pointer, so moving one from here to workshopGoingOrder keeps its address,
    // and a weak holder of the order still finds the same object.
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
    // A count, despite sharing its key type and 64-bit value type with the two tick maps below it.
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
    // Separate from currentStage below; both start at 1, and nothing in this class keeps the two
    // in step.
    int stageId = 1;
    int modeType = 0;
    int currentStage = 1;
    // Each StageData owns its goods, cells and orders through unique pointers, so this record
    // cannot be copied. Pass it by reference or move it.
    IntMap<StageData> dicStageData;
    IntMap<int> DicItem;
    std::int64_t FirstOpenTime = 0;
    std::vector<std::int64_t> UserActualVisitTimeStamp;
    // Unix seconds, as are the fields next to it, while the members declared as Ticks count 100
    // ns. Convert before comparing the two kinds: one second is 10,000,000 ticks.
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
    // Starts true, so a save written without this field loads as if the first placement were still
    // to come. isFirstOpenManagerInfo and isFirstTipManagerInfo follow the same pattern.
    bool machine201FirstPut = true;
    // DataMission counts the cards at or above a mission's target level to raise the progress of
    // manager missions.
    IntMap<ManagerCardInfo> dicManagerCards;
    bool isFirstOpenManagerInfo = true;
    bool isFirstTipManagerInfo = true;
    // While false, DataMission::JumpToMissionTarget opens no workshop screen for a workshop order
    // mission.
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

    // A new member needs an entry here as well; without one it is neither saved, loaded nor
    // compared, and the compiler gives no warning. The entries keep declaration order, which is
    // also the order of the save text.
    static constexpr auto Fields() {
        using S = UserData;
        // The string is the stored name and the pointer the member, so the two may differ.
        // Renaming the member is harmless if the string stays; changing the string makes older
        // saves report the old name as unknown and leaves the member at its initial value.
        return MakeFields(
            Field("exp", &S::exp), Field("level", &S::level), Field("coin", &S::coin), Field("diamond", &S::diamond),
            Field("nail", &S::nail), Field("paint", &S::paint), Field("adTicket", &S::adTicket),
            Field("passExp", &S::passExp), Field("villageCoin", &S::villageCoin), Field("dicFish", &S::dicFish),
            Field("userDailyFreeShopItems", &S::userDailyFreeShopItems),
            Field("userDailyAdLimitShopItems", &S::userDailyAdLimitShopItems), Field("allMissions", &S::allMissions),
            Field("dicEvent2Ticks", &S::dicEvent2Ticks), Field("dicOrderCoolEndTicks", &S::dicOrderCoolEndTicks),
            Field("totalProductNormalOrderCount", &S::totalProductNormalOrderCount),
            Field("isWorkshopBuildingUnlock", &S::isWorkshopBuildingUnlock),
            Field("workshopBuildInfo", &S::workshopBuildInfo), Field("workshopSandingFish", &S::workshopSandingFish),
            Field("dicWorkshopBlueprintInfo", &S::dicWorkshopBlueprintInfo),
            Field("workshopNoticeBoardOrders", &S::workshopNoticeBoardOrders),
            Field("workshopGoingOrder", &S::workshopGoingOrder),
            Field("workshopOrderTotalCount", &S::workshopOrderTotalCount),
            Field("userPiggyBankInfo", &S::userPiggyBankInfo),
            Field("userSpecialDeliveryInfo", &S::userSpecialDeliveryInfo),
            Field("userSpecialDeliveryUsedInfo", &S::userSpecialDeliveryUsedInfo),
            Field("userAdCampaignWatchAdCount", &S::userAdCampaignWatchAdCount),
            Field("userAdCampaignBuffEndTicks", &S::userAdCampaignBuffEndTicks),
            Field("userOfflineTicks", &S::userOfflineTicks),
            Field("userOfflineRewardExist", &S::userOfflineRewardExist),
            Field("userAdBoosterCreateCount", &S::userAdBoosterCreateCount),
            Field("userAdBoosterLimitTicks", &S::userAdBoosterLimitTicks),
            Field("userAdBoosterBuffEndTicks", &S::userAdBoosterBuffEndTicks),
            Field("userPrivilegeInfo", &S::userPrivilegeInfo), Field("userPackagePurchased", &S::userPackagePurchased),
            Field("userGiftPopCondition", &S::userGiftPopCondition),
            Field("userGiftPopCdCount", &S::userGiftPopCdCount),
            Field("userStarterGiftClaimSteps", &S::userStarterGiftClaimSteps), Field("isStarterPop", &S::isStarterPop),
            Field("speedUpValueByAdBooster", &S::speedUpValueByAdBooster), Field("fishCoin", &S::fishCoin),
            Field("catCoin", &S::catCoin), Field("stageId", &S::stageId), Field("modeType", &S::modeType),
            Field("currentStage", &S::currentStage), Field("dicStageData", &S::dicStageData),
            Field("DicItem", &S::DicItem), Field("FirstOpenTime", &S::FirstOpenTime),
            Field("UserActualVisitTimeStamp", &S::UserActualVisitTimeStamp),
            Field("LastActiveTime", &S::LastActiveTime), Field("nextDayUpdateTs", &S::nextDayUpdateTs),
            Field("GuideFinishGroup", &S::GuideFinishGroup), Field("DicGuideLog", &S::DicGuideLog),
            Field("catchFishNum", &S::catchFishNum), Field("ShopGoldRecords", &S::ShopGoldRecords),
            Field("ShopPackBuyRecord", &S::ShopPackBuyRecord),
            Field("SpecialOfferPackStartTime", &S::SpecialOfferPackStartTime),
            Field("SpecialOfferPacksBuyed", &S::SpecialOfferPacksBuyed),
            Field("maxGoldenTVBuyed", &S::maxGoldenTVBuyed), Field("adCountPerHour", &S::adCountPerHour),
            Field("lastAdTime", &S::lastAdTime), Field("isSkipAdActive", &S::isSkipAdActive),
            Field("listSkins", &S::listSkins), Field("machine201FirstPut", &S::machine201FirstPut),
            Field("dicManagerCards", &S::dicManagerCards), Field("isFirstOpenManagerInfo", &S::isFirstOpenManagerInfo),
            Field("isFirstTipManagerInfo", &S::isFirstTipManagerInfo), Field("workShopOpen", &S::workShopOpen),
            Field("activityOpen", &S::activityOpen), Field("villageOpen", &S::villageOpen),
            Field("dicCommodityNum", &S::dicCommodityNum), Field("allGetFish", &S::allGetFish),
            Field("allProductOrderGoodsSubmittedNum", &S::allProductOrderGoodsSubmittedNum),
            Field("allGetFish_activity", &S::allGetFish_activity),
            Field("allProductOrderGoodsSubmittedNum_activity", &S::allProductOrderGoodsSubmittedNum_activity),
            Field("allProductOrder_activity", &S::allProductOrder_activity), Field("StarPassLevel", &S::StarPassLevel),
            Field("StarPassEndTime", &S::StarPassEndTime), Field("StarPassAddTimes", &S::StarPassAddTimes),
            Field("dicStarPassRecived", &S::dicStarPassRecived), Field("dicStarPassMission", &S::dicStarPassMission));
    }
};

}  // namespace Varnok
