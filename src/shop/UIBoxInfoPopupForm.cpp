/*
 * Shows what a box can give and how likely each reward is. OnOpen takes the shop item from its
 * argument and hands it to Show, which walks the box's ratio entries and the ready-made card nodes
 * side by side. Each entry gets its frames through EntryGrade and ShopScreenRules, and some reward
 * types also feed the two description lines. The form class and its sample are registered during
 * static initialisation.
 */
#include "shop/UIBoxInfoPopupForm.h"

#include "config/ManagerRows.h"
#include "config/ShopData.h"
#include "engine/core/Log.h"
#include "framework/DataBase.h"
#include "player/shop/DataShop.h"
#include "screenkit/FormSamples.h"
#include "screenkit/ScreenServices.h"
#include "services/ItemResourceData.h"
#include "shop/ShopCardKit.h"
#include "shop/ShopScreenRules.h"

namespace Varnok {

namespace {

const bool kUIBoxInfoPopupFormRegistered = engine::FormClasses::Register<UIBoxInfoPopupForm>("UIBoxInfoPopupForm");
// The tour shows the golden crate: a random manager, revenue minutes, yarn and diamonds.
const bool kUIBoxInfoPopupFormSample = FormSamples::Register(121, [](LevelControl*) -> std::any {
    const DataShop* shop = ShopCardKit::Shop();
    return shop ? std::any(&shop->GetShopItemData(402)) : std::any();
});

// The grade that frames an entry: a manager card's own, the first card of a random manager's
// catalogue, 0 for the rest.
int EntryGrade(const RandomBoxRatioData& entry) {
    const auto* cards = DataBase::Table<DRManagerCard>("ManagerCard");
    // Without the table, and for a manager id that has no row, the grade falls back to 0.
    if (!cards) return 0;
    if (entry.RewardType() == int(EnumItemType::Manager)) {
        const DRManagerCard* card = cards->Get(entry.RewardId());
        return card ? card->Grade : 0;
    }
    if (entry.RewardType() == int(EnumItemType::RandomManager))
        for (const auto& row : cards->Rows())
            if (row->CatalogType == entry.RewardId()) return row->Grade;
    return 0;
}

}  // namespace

void UIBoxInfoPopupForm::OnOpen(const std::any& userData) {
    ScreenForm::OnOpen(userData);
    // Wired before the argument is checked, so a pop-up opened without an item can still be
    // closed.
    OnClick("btnClose", [this] {
        PlayButtonSound();
        Close();
    });
    SetTextKey("title", "UISpecialDeliveryRateInfoForm_title");
    const ShopItemData* item = nullptr;
    // The pointer form of any_cast gives null instead of throwing, and it matches the exact type:
    // the argument has to hold a const ShopItemData*, not a ShopItemData*.
    if (const auto* shared = std::any_cast<const ShopItemData*>(&userData)) item = *shared;
    if (!item) {
        engine::Log::Error("UIBoxInfoPopupForm needs a box item");
        return;
    }
    Show(*item);
    PopIn("panel");
}

void UIBoxInfoPopupForm::Show(const ShopItemData& item) {
    DataShop* shop = ShopCardKit::Shop();
    engine::Node* cards = Find("cards");
    if (!shop || !cards) return;
    const auto& info = item.ItemInfo();
    const ItemResourceData box = ShopCardKit::Reward(info[0], info[1], engine::BigInt(info[2]));
    SetSprite("boxIcon", box.Atlas, box.Icon);
    const auto& entries = shop->GetRandomBoxRatioDatas(info[1]);
    SetTextKey("boxName", entries.front()->BoxName());
    // Both lines are cleared first because the code below writes them only for certain rewards;
    // otherwise the text of the box shown before would stay.
    SetText("boxDesc1", "");
    SetText("boxDesc2", "");
    const RandomBoxRatioData* currency = nullptr;
    const RandomBoxRatioData* revenue = nullptr;
    const auto& children = cards->Children();
    // The cards are a fixed set of nodes: with 8 cards and 5 entries, cards 0 to 4 are filled and
    // 5 to 7 hidden. Entries beyond the last card are not visited, so they reach neither a card
    // nor the description.
    for (std::size_t i = 0; i < children.size(); ++i) {
        engine::Node& card = *children[i];
        card.SetActive(i < entries.size());
        if (i >= entries.size()) continue;
        const RandomBoxRatioData& entry = *entries[i];
        const ShopScreenRules::OddsLine line = ShopScreenRules::Odds(entry, EntryGrade(entry));
        const auto frames = ShopScreenRules::RewardFrames(line.grade);
        ShopCardKit::SetSprite(card, "bg1", "Shop", frames.first);
        ShopCardKit::SetSprite(card, "bg2", "Shop", frames.second);
        const ItemResourceData reward =
            ShopCardKit::Reward(entry.RewardType(), entry.RewardId(), engine::BigInt(entry.RewardCountMax()));
        ShopCardKit::SetSprite(card, "cardIcon", reward.Atlas, reward.Icon);
        ShopCardKit::SetText(card, "cardRatio", line.ratio);
        ShopCardKit::SetText(card, "cardRarity", line.rarityKey.empty() ? "" : ScreenText::Get(line.rarityKey));
        switch (EnumItemType(entry.RewardType())) {
            case EnumItemType::Currency:
                currency = &entry;
                break;
            case EnumItemType::RandomManager:
                SetText("boxDesc1",
                        fmt::format("-{0}:{1}-{2}", reward.Name, entry.RewardCountMin(), entry.RewardCountLimit()));
                break;
            case EnumItemType::RevenueByTime:
                revenue = &entry;
                break;
            case EnumItemType::Fish:
            case EnumItemType::RandomFish:
                break;  // fish cards, which the draw gives like any reward, need no line of their own
            // The card is already filled at this point, so a reward type without a case costs only
            // a log entry.
            default:
                engine::Log::Error("新设定需要添加");
                break;
        }
    }
    // The sentence names both rewards, so it is written only when the box has both; a box with
    // just one leaves the line empty.
    if (currency && revenue) {
        auto name = [](const RandomBoxRatioData& e) {
            return ShopCardKit::Reward(e.RewardType(), e.RewardId(), engine::BigInt(1)).Name;
        };
        SetText("boxDesc2", ScreenText::Format("boxDesc2", {name(*revenue), name(*currency)}));
    }
}

}  // namespace Varnok
