// The badge trees of the shop, the special delivery and the workshop, rebuilt at every level start.

#include "framework/events/GameEvents.h"
#include "player/DataPlayer.h"
#include "player/DataWorkshop.h"
#include "player/PlayerServices.h"
#include "player/shop/DataShop.h"
#include "player/shop/DataSpecialDelivery.h"

namespace Varnok {

namespace {

constexpr int kWorkshopStorageSkill = 24;
constexpr int kSlots = 6;
// The managers whose badges count for the workshop; a badge on another manager leaves the
// workshop's manager entry dark.
constexpr std::array kWorkshopManagers{15, 22, 23, 24, 25};

// True for the kinds a player can take for nothing or through an ad or ad ticket; the other kinds
// do not light a badge.
bool Takeable(PayOrUseType type) {
    return type == PayOrUseType::Free || type == PayOrUseType::Ad_Noad || type == PayOrUseType::Ad_Ticket ||
           type == PayOrUseType::Ad_View;
}

}  // namespace

// Builds one leaf per shop item under a tab per shop type. The item map holds plain pointers to
// leaves that belong to the tabs, so it is cleared before the tabs are destroyed.
void DataPlayer::InitShopRedPoints() {
    dicShopItemData2RedPointData_.clear();
    dicShopModeType2RedPointData_.clear();
    auto* events = GameEntry::Event();
    // Badges need the event component. Without it the maps stay empty, and GetShopRedPointData
    // answers null.
    if (!events) return;
    DataShop& shop = Shop();
    for (int shopType = 0; shopType <= 2; ++shopType) {
        if (!shop.HasShopCategories(shopType)) continue;
        for (const auto& [categoryId, category] : shop.GetShopCategoryDatas(shopType)) {
            for (int id : category->ItemId()) {
                // An item listed in several categories gets one leaf, under the first shop type
                // that lists it; id 0 marks an unused entry.
                if (id == 0 || dicShopItemData2RedPointData_.contains(id)) continue;
                const ShopItemData* item = &shop.GetShopItemData(id);
                auto leaf =
                    RedPointData::Create(*events, [&shop, item] { return Takeable(shop.GetPayOrUseType(*item)); },
                                         {ShopEndPayOrUseItemEventArgs::EventId()});
                auto& tab = dicShopModeType2RedPointData_[shopType];
                // The tab is created with its first item, so a shop type without items has no
                // entry in the map.
                if (!tab) tab = RedPointData::Create(*events, {});
                dicShopItemData2RedPointData_[id] = &tab->AddChildRedPoint(std::move(leaf));
            }
        }
    }
}

void DataPlayer::InitSpecialDeliveryRedPoints() {
    // The slot map points into the tree owned by the main badge, so it is emptied before the tree
    // goes.
    dicSDRedPoints_.clear();
    sdRedPointMainData_.reset();
    auto* events = GameEntry::Event();
    if (!events) return;
    sdRedPointMainData_ = RedPointData::Create(*events, {});
    for (int slot = 1; slot <= kSlots; ++slot) {
        // The slot number is captured by value because the loop variable is gone by the time the
        // leaf is evaluated again.
        auto leaf = RedPointData::Create(*events,
                                         [slot] {
                                             // The module is looked up at each evaluation, so the
                                             // leaf stays dark while it is absent and holds no
                                             // pointer to it.
                                             const auto* delivery = PlayerServices::Module<DataSpecialDelivery>();
                                             const auto* data =
                                                 delivery ? delivery->FindSpecialDeliveryData(slot) : nullptr;
                                             return data && SD_Button_Type(data->PriceType()) == SD_Button_Type::Free &&
                                                    delivery->IsDeliveryOpened(slot);
                                         },
                                         {ActivitySpeciallDeliveryRefreshEventArgs::EventId()});
        dicSDRedPoints_[slot] = &sdRedPointMainData_->AddChildRedPoint(std::move(leaf));
    }
}

// Builds three branches, for blueprints, managers and storage, and hangs them under the main badge
// at the end. The plain pointers are dropped first because they refer to nodes the old main badge
// owns.
void DataPlayer::InitWorkshopRedPoints() {
    dicBlueprintRedPoints_.clear();
    blueprintPageRedPointData_ = workshopStorageRedPointData_ = workshopPageRedPointData_ = nullptr;
    workshopManagerRedPointData_ = nullptr;
    workshopMainRedPointData_.reset();
    auto* events = GameEntry::Event();
    if (!events) return;
    auto page = RedPointData::Create(*events, {});
    for (const auto* blueprint : Workshop().GetWorkshopOrderDatas()) {
        int id = blueprint->Id();
        auto leaf = RedPointData::Create(
            *events, [this, id] { return CanUnlockBlueprint(id) && !IsBluePrintItemUnlock(id); },
            {WorkshopBlueprintUnlockEventArgs::EventId(), MissionWorkshopOrderCompleteEventArgs::EventId(),
             MissionCollectEventArgs::EventId()});
        dicBlueprintRedPoints_[id] = &page->AddChildRedPoint(std::move(leaf));
    }
    auto storage = RedPointData::Create(
        *events,
        [this] {
            BIorF power = GetManagerSkillPower(kWorkshopStorageSkill, -1);
            // The capacity is cut to a whole number, 12.7 to 12, unless the power has outgrown the
            // float; then the integer form is used.
            engine::BigInt capacity = power.Overflowed() ? power.bi : BIorF(std::trunc(power.f)).bi;
            for (int index = 0; index < 3; ++index)
                if (engine::BigInt(GetWorkshopStorageMatCount(index)) < capacity) return false;
            return true;
        },
        {WorkshopOrderBuildingRefreshEventArgs::EventId(), PlayerWorkshopSandingFishChangeEventArgs::EventId(),
         MissionCollectEventArgs::EventId()});
    auto storagePage = RedPointData::Create(*events, {});
    workshopStorageRedPointData_ = &storagePage->AddChildRedPoint(std::move(storage));
    auto manager = RedPointData::Create(
        *events,
        [this] {
            // The list comes through an optional hook; without the hook or without a list the
            // badge stays dark.
            auto badges = getManagerRedPoints ? getManagerRedPoints() : std::nullopt;
            if (!badges) return false;
            for (int id : *badges)
                if (std::find(kWorkshopManagers.begin(), kWorkshopManagers.end(), id) != kWorkshopManagers.end())
                    return true;
            return false;
        },
        {ManagerRedPointChangedTipsEventArgs::EventId()});
    workshopMainRedPointData_ = RedPointData::Create(*events, {});
    // Moving a branch hands over its ownership without relocating the node, so the leaf pointers
    // stored earlier remain usable.
    blueprintPageRedPointData_ = &workshopMainRedPointData_->AddChildRedPoint(std::move(page));
    workshopManagerRedPointData_ = &workshopMainRedPointData_->AddChildRedPoint(std::move(manager));
    workshopPageRedPointData_ = &workshopMainRedPointData_->AddChildRedPoint(std::move(storagePage));
}

RedPointData* DataPlayer::GetShopRedPointData(int shopItemId) const {
    auto it = dicShopItemData2RedPointData_.find(shopItemId);
    return it == dicShopItemData2RedPointData_.end() ? nullptr : it->second;
}

// Raises for a shop type without a tab, whereas the three other lookups answer null for an unknown
// id. A caller has to know that the type has items.
RedPointData* DataPlayer::GetShopBtnRedPointData(int shopType) const {
    return dicShopModeType2RedPointData_.at(shopType).get();
}

RedPointData* DataPlayer::GetSDButtonRedPointData(int index) const {
    auto it = dicSDRedPoints_.find(index);
    return it == dicSDRedPoints_.end() ? nullptr : it->second;
}

RedPointData* DataPlayer::GetBlueprintRedPointData(int wsOrderId) const {
    auto it = dicBlueprintRedPoints_.find(wsOrderId);
    return it == dicBlueprintRedPoints_.end() ? nullptr : it->second;
}

}  // namespace Varnok
