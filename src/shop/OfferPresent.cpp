/*
 * Turns reward texts and numbers into descriptors, opens screens on the game's form manager and
 * starts a reward's flight to its counter. Both Reward overloads draw on one catalog, built on
 * first use. FlyReward announces the reward as an event and then goes through Open, which drops
 * the request when there is no form manager.
 */
#include "shop/OfferPresent.h"

#include "framework/FindData.h"
#include "framework/GameEntry.h"
#include "framework/events/ShopEvents.h"
#include "framework/forms/FormArguments.h"
#include "framework/forms/UIExtension.h"
#include "player/DataPlayer.h"
#include "screenkit/ScreenServices.h"

namespace Varnok::OfferPresent {

namespace {

const IRewardCatalog* Catalog() {
    static std::unique_ptr<GameRewardCatalog> catalog;
    static const engine::TextTable* made = nullptr;
    // Without the game's texts (tests) names read as their keys.
    static const engine::TextTable keysOnly;
    const engine::TextTable* texts = ScreenServices::Get().texts ? ScreenServices::Get().texts : &keysOnly;
    // A change of the text table's address rebuilds the catalog and destroys the former one, so a
    // returned pointer must not be kept across calls.
    if (made != texts) {
        catalog = std::make_unique<GameRewardCatalog>(*texts);
        made = texts;
    }
    return catalog.get();
}

}  // namespace

DataPlayer* Player() {
    return FindData<DataPlayer>();
}

bool Open(EnumUIForm form, std::any argument) {
    engine::FormManager* ui = GameEntry::UI();
    if (!ui) return false;
    UIExtension::OpenUIForm(*ui, form, std::move(argument));
    return true;
}

std::optional<ItemResourceData> Reward(const std::string& text) {
    const IRewardCatalog* catalog = Catalog();
    if (!catalog) return std::nullopt;
    return ItemResourceData::Create(text, *catalog);
}

ItemResourceData Reward(int itemType, int id, const engine::BigInt& count) {
    if (const IRewardCatalog* catalog = Catalog()) return ItemResourceData::Create(itemType, id, count, 1, 0, *catalog);
    ItemResourceData plain;
    plain.ItemType = itemType;
    plain.Id = id;
    plain.Number = count;
    return plain;
}

void FlyReward(const ItemResourceData& reward, engine::Vec3 start, engine::Vec3 end, bool fromCentre) {
    // The reward is copied into shared ownership because the caller's reference may end before the
    // flight does.
    auto shared = std::make_shared<ItemResourceData>(reward);
    auto param = UIItemsFlyParam::Create(shared, start, end, fromCentre);
    if (engine::EventService* events = GameEntry::Event())
        events->Fire(nullptr, UITempCurrencyRefreshEventArgs::Create(param->itemResourceData.get(), true));
    Open(EnumUIForm::UIItemsFlyForm, std::any(param));
}

}  // namespace Varnok::OfferPresent
