/*
 * Runs one shared set of checks over the whole catalogue of event classes instead of a test for
 * each. Every class is described by a Row type that names the class and its payload fields, and
 * all rows are collected in the EventRows tuple. CheckAll receives that tuple and works through
 * the rows, with the ExpectedDefault specialisations giving the reset values of particular fields.
 * IdsOf walks the same tuple to compare event ids. A new event class therefore needs a Row in the
 * tuple, a matching count and, where its reset value is special, a specialisation.
 */
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "engine/services/Events.h"
#include "framework/RecordRows.h"
#include "framework/events/GameEvents.h"

namespace Varnok::testing {

// Specialisations are chosen by the pointer to the field itself, not by its type, so this one
// affects EntityId here and no other std::int32_t field. They must stand in the namespace of the
// primary template and before the first use that would instantiate it for the same field, which is
// why they come ahead of the rows and the tests.
template <>
std::int32_t ExpectedDefault<&HideEntityEventArgs::EntityId>() {
    // An id of 0 would not do as the expected value: HideEntityEventArgs resets its id to -1.
    return -1;
}
// A speed resets to 1, not to 0. The return type has to match the field type, here float, as the
// specialisation must agree with the primary template's signature.
template <>
float ExpectedDefault<&LevelSpeedChangeEventArgs::Speed>() {
    return 1.0f;
}
// The outcome of an advert resets to true, while the two other fields of the same event,
// watchAdType and adId, have no specialisation here. If the default in the event class changes,
// this value has to change with it.
template <>
bool ExpectedDefault<&WatchAdEndEventArgs::watchAdSuccessful>() {
    return true;
}

}  // namespace Varnok::testing

namespace {

using namespace Varnok;
using Varnok::testing::Row;

// Every event class with its payload fields in Create order.
using EventRows = std::tuple<
    Row<PlayerCoinChangeEventArgs, &PlayerCoinChangeEventArgs::LastCoin, &PlayerCoinChangeEventArgs::CurrentCoin>,
    Row<PlayerDiamondChangeEventArgs, &PlayerDiamondChangeEventArgs::LastDiamond,
        &PlayerDiamondChangeEventArgs::CurrentDiamond>,
    Row<PlayerFishCoinChangeEventArgs, &PlayerFishCoinChangeEventArgs::LastFishCoin,
        &PlayerFishCoinChangeEventArgs::CurrentFishCoin>,
    Row<PlayerCatCoinChangeEventArgs, &PlayerCatCoinChangeEventArgs::LastCatCoin,
        &PlayerCatCoinChangeEventArgs::CurrentCatCoin>,
    Row<PlayerCurrencyChangeEventArgs, &PlayerCurrencyChangeEventArgs::changedCurrencyType,
        &PlayerCurrencyChangeEventArgs::changedValue>,
    Row<PlayerWorkshopSandingFishChangeEventArgs, &PlayerWorkshopSandingFishChangeEventArgs::changedValue,
        &PlayerWorkshopSandingFishChangeEventArgs::beforeChangeValue,
        &PlayerWorkshopSandingFishChangeEventArgs::afterChangeValue>,
    Row<OnManagerCardTipsEventArgs, &OnManagerCardTipsEventArgs::value, &OnManagerCardTipsEventArgs::managerid>,
    Row<ManagerConutUpdateEventArgs>, Row<FishUpgradeEventArgs, &FishUpgradeEventArgs::fishId>,
    Row<StarPassLevelUpEventArgs>, Row<CreatFishingCatEventArgs, &CreatFishingCatEventArgs::Index>,
    Row<CreatFeedCatEventArgs, &CreatFeedCatEventArgs::Index>,
    Row<OpenFishpondEventArgs, &OpenFishpondEventArgs::FishpondId>, Row<CheckFeedFishEventArgs>,
    Row<FishAdultEventArgs>, Row<FreshFishFarmUIEventArgs>,
    Row<AddCommodityEventArgs, &AddCommodityEventArgs::storageId, &AddCommodityEventArgs::fishCommodityData>,
    Row<RemoveCommodityEventArgs, &RemoveCommodityEventArgs::storageId, &RemoveCommodityEventArgs::fishCommodityData>,
    Row<TriggerGuideEventArgs, &TriggerGuideEventArgs::GuideGroupId>, Row<GuideItemFinishEventArgs>,
    Row<UIMainGuideCheckEventArgs>,
    Row<MissionMachineLvUpEventArgs, &MissionMachineLvUpEventArgs::MachineId, &MissionMachineLvUpEventArgs::MachineLv>,
    Row<MissionMachineUnlockEventArgs, &MissionMachineUnlockEventArgs::MachineId>,
    Row<MissionPurchaseForestEventArgs, &MissionPurchaseForestEventArgs::ForestId,
        &MissionPurchaseForestEventArgs::IsPurchased>,
    Row<MissionProduceEventArgs, &MissionProduceEventArgs::ProductId, &MissionProduceEventArgs::ProductCount>,
    Row<MissionHarvestEventArgs, &MissionHarvestEventArgs::FishId, &MissionHarvestEventArgs::FishCount>,
    Row<MissionSowEventArgs, &MissionSowEventArgs::FishId, &MissionSowEventArgs::FishCount>,
    Row<MissionCollectEventArgs, &MissionCollectEventArgs::ItemId, &MissionCollectEventArgs::ItemCount>,
    Row<MissionEarnCoinEventArgs, &MissionEarnCoinEventArgs::CoinCount>,
    Row<MissionHireManagerEventArgs, &MissionHireManagerEventArgs::ManagerLv, &MissionHireManagerEventArgs::Count>,
    Row<MissionOpenCrateEventArgs, &MissionOpenCrateEventArgs::BoxId, &MissionOpenCrateEventArgs::OpenCount>,
    Row<MissionNormalOrderCompleteEventArgs>,
    Row<MissionHireWorkerEventArgs, &MissionHireWorkerEventArgs::WorkerId, &MissionHireWorkerEventArgs::WorkerCount>,
    Row<MissionBuildWorkshopEventArgs, &MissionBuildWorkshopEventArgs::StepId>,
    Row<MissionWorkshopOrderCompleteEventArgs>, Row<MissionEnterStageEventArgs, &MissionEnterStageEventArgs::StageId>,
    Row<MissionMachineSpeedLvUpEventArgs, &MissionMachineSpeedLvUpEventArgs::MachineId,
        &MissionMachineSpeedLvUpEventArgs::SpeedLv>,
    Row<MissionMachinePromoteEventArgs, &MissionMachinePromoteEventArgs::MachineId,
        &MissionMachinePromoteEventArgs::PromoteLv>,
    Row<MissionCollectCardEventArgs, &MissionCollectCardEventArgs::CardId, &MissionCollectCardEventArgs::CardCount>,
    Row<MissionCollectFishCoinEventArgs, &MissionCollectFishCoinEventArgs::FishCoinCount>,
    Row<MissionRefreshEventArgs, &MissionRefreshEventArgs::MissionId>,
    Row<ProductOrderCreateEventArgs, &ProductOrderCreateEventArgs::productOrderType>,
    Row<ProductOrderOpenEventArgs, &ProductOrderOpenEventArgs::productOrderType>,
    Row<ProductOrderGoingEventArgs, &ProductOrderGoingEventArgs::productOrderType>,
    Row<ProductOrderFinishRequireEventArgs, &ProductOrderFinishRequireEventArgs::productOrderType>,
    Row<ProductOrderClaimEventArgs, &ProductOrderClaimEventArgs::productOrderType>,
    Row<ProductOrderCancelEventArgs, &ProductOrderCancelEventArgs::productOrderType>,
    Row<ProductOrderEnterCoolingEventArgs, &ProductOrderEnterCoolingEventArgs::productOrderType>,
    Row<HaveProductOrderEventArgs, &HaveProductOrderEventArgs::vehicleId, &HaveProductOrderEventArgs::count,
        &HaveProductOrderEventArgs::state>,
    Row<StopProductOrderEventArgs, &StopProductOrderEventArgs::vehicleId>,
    Row<CreatMachineTipEventArgs, &CreatMachineTipEventArgs::machineId>,
    Row<UpdateMachineCanCreateEventArgs, &UpdateMachineCanCreateEventArgs::machineId,
        &UpdateMachineCanCreateEventArgs::machineLevel>,
    Row<UpdateMachineSpeedEventArgs, &UpdateMachineSpeedEventArgs::machineId, &UpdateMachineSpeedEventArgs::isUp>,
    Row<MachineWakeUpEventArgs, &MachineWakeUpEventArgs::storageId>,
    Row<DroppedCoinsEventArgs, &DroppedCoinsEventArgs::CoinData>,
    Row<HideEntityEventArgs, &HideEntityEventArgs::EntityId>,
    Row<CreatManagerEntityEventArgs, &CreatManagerEntityEventArgs::managerId, &CreatManagerEntityEventArgs::adBooster>,
    Row<ManagerClaimEventArgs, &ManagerClaimEventArgs::managerId>, Row<ManagerBackEntityEventArgs>,
    Row<ManagerUpdateEventArgs, &ManagerUpdateEventArgs::skillId, &ManagerUpdateEventArgs::skillTarget>,
    Row<ManagerAotuStateChangedEventArgs, &ManagerAotuStateChangedEventArgs::managerId>,
    Row<ManagerRedPointChangedTipsEventArgs, &ManagerRedPointChangedTipsEventArgs::managerRedPoint>,
    Row<BuildRedPointChangedTipsEventArgs, &BuildRedPointChangedTipsEventArgs::buildRedPoint>,
    Row<UIMachineRefreshUIEventArgs, &UIMachineRefreshUIEventArgs::RefreshUI>, Row<UIMachineRefreshSelfUIEventArgs>,
    Row<CloseDownLoadFormEventArgs>, Row<ChangeSceneEventArgs, &ChangeSceneEventArgs::SceneId>,
    Row<LevelSpeedChangeEventArgs, &LevelSpeedChangeEventArgs::Speed>,
    Row<BeatIceBrokeEventArgs, &BeatIceBrokeEventArgs::EnumName>, Row<LevelUpEventArgs>,
    Row<UpdateDicCommunityEventArgs, &UpdateDicCommunityEventArgs::machineId>, Row<UpdateIsGetEventArgs>,
    Row<MainUIAddUIEventArgs, &MainUIAddUIEventArgs::Depth, &MainUIAddUIEventArgs::UIFormName>,
    Row<MainUIRemoveUIEventArgs, &MainUIRemoveUIEventArgs::Depth, &MainUIRemoveUIEventArgs::UIFormName>,
    Row<FreshMainUIEventArgs>,
    Row<PopUIEventArgs, &PopUIEventArgs::EnumForm, &PopUIEventArgs::FormParam, &PopUIEventArgs::IsQuickPop>,
    Row<ShowPopUIEventArgs>, Row<LanguageChangeEventArgs>, Row<GotoCarItemEventArgs, &GotoCarItemEventArgs::itemId>,
    Row<CarInfoFormCloseEventArgs>, Row<UICarItemRefreshUIEventArgs>, Row<OnManagerCardRefreshUIEventArgs>,
    Row<OnManagerInfoRefreshUIEventArgs>, Row<OnStorageTipShowEventArgs>,
    Row<ShowRewardPopEventArgs, &ShowRewardPopEventArgs::UIRewardPopupParam>,
    Row<ActivityAdBoosterCreateEventArgs, &ActivityAdBoosterCreateEventArgs::adBooster>,
    Row<ActivityAdBoosterHandleEventArgs, &ActivityAdBoosterHandleEventArgs::adBooster,
        &ActivityAdBoosterHandleEventArgs::IsClaim>,
    Row<ActivityAdBoosterSpeedUpBuffActiveEventArgs, &ActivityAdBoosterSpeedUpBuffActiveEventArgs::IsActive>,
    Row<AdBoosterShipEventArgs, &AdBoosterShipEventArgs::adBooster>, Row<ActivityAdCampRefreshEventArgs>,
    Row<ActivityPiggyBankRefreshEventArgs, &ActivityPiggyBankRefreshEventArgs::AddCount>,
    Row<ActivityPiggyBankAnimEventArgs, &ActivityPiggyBankAnimEventArgs::AddCount>,
    Row<ActivitySpeciallDeliveryRefreshEventArgs, &ActivitySpeciallDeliveryRefreshEventArgs::Reward>,
    Row<ShopEndPayOrUseItemEventArgs, &ShopEndPayOrUseItemEventArgs::ShopItemId,
        &ShopEndPayOrUseItemEventArgs::PayOrUseType, &ShopEndPayOrUseItemEventArgs::IsSuccess>,
    Row<MarkShopItemEventArgs, &MarkShopItemEventArgs::ShopItemId, &MarkShopItemEventArgs::ShopCategoryId>,
    Row<StarterGiftClaimEndEventArgs>, Row<StarPassFreshEventArgs>,
    Row<UITempCurrencyRefreshEventArgs, &UITempCurrencyRefreshEventArgs::itemResourceData,
        &UITempCurrencyRefreshEventArgs::IsTempActive>,
    Row<GiftPop_CloseStarPassFormEventArgs>, Row<GiftPop_LackMatOnCloseWorkshopFormEventArgs>,
    Row<GiftPop_OnFirstEnterStageEventArgs>, Row<GiftPop_OnWorkshopGuideEndEventArgs>,
    Row<GiftPop_OnStarterGuideEndEventArgs>, Row<ShowShopTipEventArgs>,
    Row<CreatShipEventArgs, &CreatShipEventArgs::vehicleId, &CreatShipEventArgs::carBaseData>,
    Row<CarInfoUpdateEventArgs, &CarInfoUpdateEventArgs::vehicleId, &CarInfoUpdateEventArgs::carBaseData>,
    Row<CarStateChangedEventArgs, &CarStateChangedEventArgs::carId>,
    Row<WakeUpCarEventArgs, &WakeUpCarEventArgs::carId>,
    Row<GiftPop_WakeUpCarEventArgs, &GiftPop_WakeUpCarEventArgs::CarId>, Row<StartWuRenJiEventArgs>,
    Row<WorkshopUnlockEventArgs>, Row<WorkshopBuildingRefreshEventArgs>,
    Row<WorkshopAddMaterialEventArgs, &WorkshopAddMaterialEventArgs::MaterialId,
        &WorkshopAddMaterialEventArgs::MaterialCount>,
    Row<WorkshopOrderCreateEventArgs>, Row<WorkshopOrderAcceptEventArgs>, Row<WorkshopOrderBuildingRefreshEventArgs>,
    Row<WorkshopOrderBuildingEndEventArgs>, Row<WorkshopBlueprintUnlockEventArgs>,
    Row<WorkshopAdCdEndEventArgs, &WorkshopAdCdEndEventArgs::adId>,
    Row<CookieEventArgs, &CookieEventArgs::index, &CookieEventArgs::isCookie>,
    Row<PutFoodEventArgs, &PutFoodEventArgs::inedx>, Row<ClearTableEventArgs, &ClearTableEventArgs::tableIndex>,
    Row<GuKeInToTableEventArgs>, Row<RewardVideoLoadEventArgs, &RewardVideoLoadEventArgs::LoadFlag>,
    Row<WatchAdEndEventArgs, &WatchAdEndEventArgs::watchAdType, &WatchAdEndEventArgs::adId,
        &WatchAdEndEventArgs::watchAdSuccessful>>;

// Guards the length of the list at compile time, so a row lost while editing stops the build
// instead of quietly shrinking the tests. It counts rows only: a new event class without a Row
// does not trip it, and adding a Row means raising both the number and the text. The order of the
// fields inside a Row matters too, because it stands for the order of the arguments of Create.
// WatchAdEndEventArgs, for example, lists its type, its id and then its success flag. A Row with
// no fields stands for an event without payload.
static_assert(std::tuple_size_v<EventRows> == 125, "the catalogue has 125 classes");

// Collects the event ids of all classes in the tuple. The tuple argument has no name because its
// value is never read; it is there only so that the compiler can deduce the pack Rows from its
// type. The result is a set, so equal ids merge into one entry, and the test below relies on that.
template <class... Rows>
std::set<std::int32_t> IdsOf(std::tuple<Rows...>) {
    // The fold over Rows calls this lambda once for each row, with an empty Row object whose only
    // purpose is its type. The template parameters of the lambda take that type apart: T becomes
    // the event class, and F takes up the field pointers, however many there are, including none.
    // The ids returned form the braced list from which the set is built. For
    // Row<OpenFishpondEventArgs, &OpenFishpondEventArgs::FishpondId>, T is OpenFishpondEventArgs
    // and the entry is its EventId().
    return {[]<class T, auto... F>(Row<T, F...>){return T::EventId();
}
(Rows{})...
};  // namespace
}

TEST(GameEventsTest, EveryClassCreatesItsPayloadInOrderAndResetsWhenPooled) {
    // The braces make a tuple of default-constructed rows; everything that the check needs is in
    // their types. All classes run inside this single test, so a failure in one of them is
    // reported under this name and not under that of the event class.
    Varnok::testing::CheckAll(EventRows{});
}

// Listeners are found by event id, so two classes with one id could not be told apart.
TEST(GameEventsTest, EveryClassHasItsOwnId) {
    std::set<std::int32_t> ids = IdsOf(EventRows{});
    // With 125 rows the set must hold 125 ids. If two classes shared one, the set would hold 124
    // and the check would fail, though without saying which two. A class listed twice in the tuple
    // would show up in the same way.
    EXPECT_EQ(ids.size(), std::tuple_size_v<EventRows>);
}

}  // namespace
