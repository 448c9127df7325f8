/*
 * Builds one section of the shop and keeps its cards current while it is open. OnOpen fills the
 * title and the counter, then clones either pack cards or rows of product cards under "cards", and
 * last applies the no-ads rule to what was built. The later calls, by second, by frame or after a
 * purchase, walk the card lists filled at that time. The builders append to those lists, so
 * OnClose has to empty them before the section is opened again. The section can hide its own root,
 * and no method here shows it again.
 */
#include "shop/UIShopPackage.h"

#include <algorithm>

#include "config/ShopData.h"
#include "engine/core/Log.h"
#include "engine/ui/Layout.h"
#include "framework/IntStringUtility.h"
#include "player/DataPlayer.h"
#include "player/shop/DataShop.h"
#include "services/ItemResourceData.h"
#include "shop/ShopCardKit.h"
#include "shop/ShopScreenRules.h"

namespace Varnok {

namespace {

constexpr int kAdTicket = int(EnumCurrencyType::AdTicket);
// Compared with a pack's PackageType to find the cards that go once the player has no ads.
constexpr int kNoAdsPack = 3;

// Judges the whole category by its first item: the item's info must hold the currency type in
// field 0 and the ticket id in field 1. An empty category answers false before front() is reached.
bool SellsAdTickets(const ShopCategoryData& category) {
    if (category.ItemId().empty()) return false;
    const DataShop* shop = ShopCardKit::Shop();
    if (!shop) return false;
    const auto& info = shop->GetShopItemData(category.ItemId().front()).ItemInfo();
    return info[0] == int(EnumItemType::Currency) && info[1] == kAdTicket;
}

// The player's amount of a currency, for the section's counter; empty for one it does not show.
std::string Balance(const UserData& user, int currency) {
    switch (EnumCurrencyType(currency)) {
        case EnumCurrencyType::Coin:
            return IntStringUtility::BigIntegerToString(user.coin);
        case EnumCurrencyType::Diamond:
            return IntStringUtility::IntToString(user.diamond);
        case EnumCurrencyType::FishCoin:
            return IntStringUtility::IntToString(user.fishCoin);
        case EnumCurrencyType::CatCoin:
            return IntStringUtility::IntToString(user.catCoin);
        case EnumCurrencyType::AdTicket:
            return std::to_string(user.adTicket);
        default:
            return {};
    }
}

}  // namespace

// Both groups are the row patterns that OpenProducts clones. They are hidden here so that an empty
// pattern does not show among the real rows, which is why a cloned row is switched on by hand.
void UIShopPackage::Init() {
    engine::Node* root = root_.Get();
    if (!root) return;
    ShopCardKit::SetActive(*root, "group_prop", false);
    ShopCardKit::SetActive(*root, "group_box", false);
}

bool UIShopPackage::CheckActiveCondition(const std::string& condition) {
    const DataPlayer* player = ShopCardKit::Player();
    return player && ShopScreenRules::ListingConditionMet(*player, condition);
}

void UIShopPackage::OnOpen(const ShopCategoryData& category) {
    engine::Node* root = root_.Get();
    DataShop* shop = ShopCardKit::Shop();
    DataPlayer* player = ShopCardKit::Player();
    // Keeps the address, not a copy, so the category must live as long as the section uses it. The
    // refresh calls read it again later.
    category_ = &category;
    if (!root || !shop || !player) return;
    ShopCardKit::SetTextKey(*root, "title", category.Name());
    const ShopItemData* first = category.ItemId().empty() ? nullptr : &shop->GetShopItemData(category.ItemId().front());
    // The first item stands for the whole section. Its info reads as type, id and amount, and the
    // type and id decide which icon and which balance the counter shows.
    if (category.ShowCurrency() == 1 && first) {
        ShopCardKit::SetActive(*root, "currencyInfo", true);
        ShopCardKit::SetActive(*root, "temp_currencyInfo", false);
        const auto& info = first->ItemInfo();
        const ItemResourceData reward = ShopCardKit::Reward(info[0], info[1], engine::BigInt(info[2]));
        ShopCardKit::SetSprite(*root, "currencyIcon", reward.Atlas, reward.Icon);
        ShopCardKit::SetSprite(*root, "temp_currencyIcon", reward.Atlas, reward.Icon);
        // Besides the tickets, a section of another currency shows the player's amount of it; a
        // section of another reward has no counter.
        const bool currency = info[0] == int(EnumItemType::Currency);
        ShopCardKit::SetActive(*root, "currencyInfo", currency);
        if (currency) ShopCardKit::SetText(*root, "currencyCount", Balance(player->userData(), info[1]));
        // Flying tickets land on the ticket counter that is shown: the fly-in looks for this tag.
        // Only the tickets' own section carries it, so that no ticket lands on another currency.
        if (SellsAdTickets(category))
            for (const char* counter : {"currencyInfo", "temp_currencyInfo"})
                if (engine::Node* node = ShopCardKit::Node(*root, counter)) node->SetTag("Ad Ticket");
    } else {
        ShopCardKit::SetActive(*root, "currencyInfo", false);
        ShopCardKit::SetActive(*root, "temp_currencyInfo", false);
    }
    // Kept for the later refreshes, which must know whether the section was built from packs.
    isGift_ = shop->IsGiftCategory(category);
    if (isGift_)
        OpenGifts();
    else
        OpenProducts();
    // Comes after the cards are built, because it hides cards that must already be in giftItems_.
    RefreshNoad();
}

void UIShopPackage::OpenGifts() {
    engine::Node* root = root_.Get();
    engine::Node* cards = root ? ShopCardKit::Node(*root, "cards") : nullptr;
    DataShop* shop = ShopCardKit::Shop();
    DataPlayer* player = ShopCardKit::Player();
    if (!cards || !templates_.giftItem || !shop || !player) return;
    for (int id : category_->ItemId()) {
        const ShopItemData& item = shop->GetShopItemData(id);
        // For a pack item, field 1 of the info is the id of the pack it sells.
        const PackageData& pack = shop->GetPackageData(item.ItemInfo()[1]);
        if (!ShopScreenRules::IsPackListed(*player, *shop, pack)) continue;
        engine::Node& node = cards->AddChild(templates_.giftItem->Clone());
        node.SetName("gift_" + std::to_string(pack.Id()));
        node.SetActive(true);
        auto& gift = *giftItems_.emplace_back(std::make_unique<UIShopGiftItem>(node));
        gift.Init();
        gift.SetData(item, pack);
    }
    // Packs that are not listed got no card above, so a category may end up with none at all.
    HideWhenEmpty();
}

void UIShopPackage::OpenProducts() {
    engine::Node* root = root_.Get();
    engine::Node* cards = root ? ShopCardKit::Node(*root, "cards") : nullptr;
    DataShop* shop = ShopCardKit::Shop();
    if (!cards || !shop) return;
    // Boxes and other products differ in both the card and the row they are cloned from; the two
    // choices must agree.
    const bool boxes = shop->IsBoxCategory(*category_);
    engine::Node* card = (boxes ? templates_.productBox : templates_.productProp).Get();
    engine::Node* row = ShopCardKit::Node(*root, boxes ? "group_box" : "group_prop");
    if (!card || !row) return;
    // Boxes that cannot be opened are dropped before the ids are split into rows, so they leave no
    // gap in a row.
    std::vector<int> shown;
    for (int id : category_->ItemId()) {
        const ShopItemData& item = shop->GetShopItemData(id);
        if (boxes && !shop->CanOpenBox(item.ItemInfo()[1])) continue;
        shown.push_back(id);
    }
    for (const std::vector<int>& ids : ShopScreenRules::ProductRows(*category_, shown)) {
        engine::Node& group = cards->AddChild(row->Clone());
        group.SetActive(true);
        productGroups_.emplace_back(&group);
        for (int id : ids) {
            engine::Node& node = group.AddChild(card->Clone());
            node.SetName("product_" + std::to_string(id));
            node.SetActive(true);
            // Held by pointer because the product's tip handler captures its address, which must
            // not change when the list grows.
            auto& product = *shopItems_.emplace_back(std::make_unique<UIShopProduct>(node));
            product.OnOpen(shop->GetShopItemData(id));
        }
    }
    // Runs once, after the last card is added, so that the layout takes in all the rows.
    engine::ui::RebuildLayout(*root);
}

// Hides the section when no pack card is visible. An empty list counts as none visible, so calling
// this for a product section would hide it with all its products; the callers therefore test
// isGift_ first or run for packs alone.
void UIShopPackage::HideWhenEmpty() {
    engine::Node* root = root_.Get();
    if (!root) return;
    const bool any = std::any_of(giftItems_.begin(), giftItems_.end(), [](const auto& g) { return g->Visible(); });
    if (!any) root->SetActive(false);
}

void UIShopPackage::RefreshNoad() {
    engine::Node* root = root_.Get();
    const DataPlayer* player = ShopCardKit::Player();
    if (!root || !category_ || !player || !player->NoAds()) return;
    // Tested before isGift_, since the ticket section goes as a whole whatever kind of cards it
    // holds.
    if (SellsAdTickets(*category_)) {
        root->SetActive(false);
        return;
    }
    if (!isGift_) return;
    for (auto& gift : giftItems_)
        if (gift->Package() && gift->Package()->PackageType() == kNoAdsPack) gift->Hide();
    HideWhenEmpty();
}

// Cards are hidden but stay in giftItems_, so they still get their ticks, and HideWhenEmpty has to
// ask for visibility and not for the size of the list.
void UIShopPackage::RefreshGift() {
    const DataPlayer* player = ShopCardKit::Player();
    if (!isGift_ || !player) return;
    for (auto& gift : giftItems_)
        if (gift->Package() && !player->CanShowPackage(gift->Package()->Id())) gift->Hide();
    HideWhenEmpty();
}

// The packs tick first because a countdown that ends hides its card; the check after it then takes
// the section away in the same second.
void UIShopPackage::UpdateSecond() {
    for (auto& gift : giftItems_) gift->UpdateSecond();
    if (isGift_) HideWhenEmpty();
    for (auto& product : shopItems_) product->UpdateSecond();
}

void UIShopPackage::Update(float elapsed) {
    for (auto& product : shopItems_) product->Update(elapsed);
}

void UIShopPackage::ChangeAlpha(float alpha) {
    for (auto& gift : giftItems_) gift->ChangeAlpha(alpha);
}

// Passed on to all the product cards; each decides from the id and the way of payment whether it
// is concerned.
void UIShopPackage::OnPayOrUseEnd(int shopItemId, PayOrUseType way) {
    for (auto& product : shopItems_) product->OnPayOrUseEnd(shopItemId, way);
}

// Any currency reward refreshes the section's own balance, but the swap between the two counters
// is for ad tickets alone. With isTempActive the temporary counter takes the normal one's place;
// without it the normal one returns, its text already brought up to date.
void UIShopPackage::OnTempCurrency(const ItemResourceData* reward, bool isTempActive) {
    engine::Node* root = root_.Get();
    const DataPlayer* player = ShopCardKit::Player();
    if (!root || !reward || !category_ || !player || category_->ShowCurrency() != 1) return;
    if (reward->Type() != EnumItemType::Currency) return;
    const int tickets = player->userData().adTicket;
    const auto& first = ShopCardKit::Shop()->GetShopItemData(category_->ItemId().front()).ItemInfo();
    ShopCardKit::SetText(*root, "currencyCount", Balance(player->userData(), first[1]));
    if (reward->Id != kAdTicket) return;
    ShopCardKit::SetActive(*root, "temp_currencyInfo", isTempActive);
    ShopCardKit::SetActive(*root, "currencyInfo", !isTempActive);
    if (isTempActive) {
        // The player's tickets already include the reward, so the amount before it is worked out
        // backwards: 12 tickets after a reward of 5 show as 7 while the tickets fly. A number that
        // does not fit 64 bits counts as 0.
        const std::int64_t before = tickets - reward->Number.ToInt64().value_or(0);
        ShopCardKit::SetText(*root, "temp_currencyCount", IntStringUtility::IntToString(before));
    }
}

// Searches the product cards and not the pack cards, so the id of a pack's item gives null.
engine::Node* UIShopPackage::TryFindShopItem(int shopItemId) const {
    for (const auto& product : shopItems_)
        if (product->Item() && product->Item()->Id() == shopItemId) return product->Root();
    return nullptr;
}

void UIShopPackage::OnClose() {
    // Unbinds the badges while the cards still exist. The destructor closes a card again, which
    // then finds nothing left to unbind.
    for (auto& product : shopItems_) product->OnClose();
    shopItems_.clear();
    giftItems_.clear();
    productGroups_.clear();
}

}  // namespace Varnok
