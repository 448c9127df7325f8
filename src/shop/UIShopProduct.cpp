/*
 * Draws one product card and keeps its buy button, badge and revenue text in step with the
 * player's state. OnOpen stores the item, sets up the button, binds the badge and ends in Refresh,
 * which draws the rest. After that a revenue card may be recomputed by the second, and a finished
 * purchase sets the button up again. OnClose releases the badge, and the destructor calls it as
 * well.
 */
#include "shop/UIShopProduct.h"

#include "config/ShopData.h"
#include "engine/ui/Button.h"
#include "framework/BIorF.h"
#include "framework/GameEntry.h"
#include "framework/IntStringUtility.h"
#include "framework/RedPointData.h"
#include "framework/forms/EnumUIForm.h"
#include "framework/forms/FormArguments.h"
#include "framework/forms/UIExtension.h"
#include "player/DataPlayer.h"
#include "player/shop/DataShop.h"
#include "screenkit/ScreenForm.h"
#include "screenkit/ScreenServices.h"
#include "shop/ShopCardKit.h"

namespace Varnok {

namespace {

bool IsFreeOrAd(PayOrUseType way) {
    return way == PayOrUseType::Free || way == PayOrUseType::Ad_Noad || way == PayOrUseType::Ad_Ticket ||
           way == PayOrUseType::Ad_View;
}

}  // namespace

UIShopProduct::UIShopProduct(engine::Node& root) : root_(&root), button_(root) {
    // The handler captures this, so the destructor releases the connection. The tip can exist
    // before OnOpen has given the card an item, hence the test of item_ in the handler.
    if (auto* tip = ShopCardKit::Find<engine::ui::Button>(root, "btnTip"))
        connections_.Listen(tip->onClick, [this] {
            ScreenForm::PlayButtonSound();
            engine::FormManager* ui = GameEntry::UI();
            // The form receives a std::any that holds a const ShopItemData*, and has to cast it to
            // exactly that type.
            if (ui && item_) UIExtension::OpenUIForm(*ui, EnumUIForm::UIBoxInfoPopupForm, std::any(item_));
        });
}

UIShopProduct::~UIShopProduct() {
    OnClose();
    connections_.ReleaseAll();
}

// Keeps the item's address, so the item must outlive the card's use of it.
void UIShopProduct::OnOpen(const ShopItemData& item) {
    item_ = &item;
    button_.SetShopItemData(item);
    DataPlayer* player = ShopCardKit::Player();
    engine::Node* red = root_ ? ShopCardKit::Node(*root_, "redPoint") : nullptr;
    badge_ = player ? player->GetShopRedPointData(item.Id()) : nullptr;
    if (RedPointData* badge = badge_.Get(); badge && red) {
        badgeView_ = red->Get<UIRedPoint>();
        // The badge component is created once per node and reused when the card is opened again.
        // Without a badge or a "redPoint" node badgeView_ is not set here, so its users test it.
        if (!badgeView_) {
            badgeView_ = &red->Add<UIRedPoint>();
            badgeView_->redPointObj = red;
        }
        badgeView_->BindRedPointData(*badge);
    }
    Refresh();
}

void UIShopProduct::Refresh() {
    engine::Node* root = root_.Get();
    if (!root || !item_) return;
    if (badgeView_) badgeView_->RefreshActive();
    // The fields are type, id and amount; for a revenue item the amount is a number of minutes.
    const auto& info = item_->ItemInfo();
    const ItemResourceData reward = ShopCardKit::Reward(info[0], info[1], engine::BigInt(info[2]));
    if (info[0] == int(EnumItemType::Box)) {
        ShopCardKit::SetActive(*root, "btnTip", true);
        ShopCardKit::SetActive(*root, "titleIcon", false);
        ShopCardKit::SetText(*root, "productName", reward.Name);
        ShopCardKit::SetText(*root, "productInfo2", "");
    } else {
        ShopCardKit::SetActive(*root, "btnTip", false);
        ShopCardKit::SetActive(*root, "titleIcon", true);
        ShopCardKit::SetText(*root, "productName", IntStringUtility::IntToString(info[2]));
        ShopCardKit::SetSprite(*root, "titleIcon", reward.Atlas, reward.Icon);
        if (info[0] == int(EnumItemType::RevenueByTime)) {
            const bool chinese = ScreenText::Current() == engine::Language::ChineseSimplified;
            ShopCardKit::SetText(*root, "productInfo2", std::to_string(info[2]) + (chinese ? "分" : "m"));
            // Must follow the lines above: it replaces the plain amount in "productName" with the
            // coins those minutes are worth.
            ShowRevenue();
        } else {
            ShopCardKit::SetText(*root, "productInfo2", "");
        }
    }
    ShopCardKit::SetSprite(*root, "icon", "Shop", item_->Icon());
}

// Multiplies one minute's revenue of all machines by the item's minutes and then applies the ad
// campaign's addition. At 1000 coins a minute an item of 30 minutes gives 30000 before that
// addition.
void UIShopProduct::ShowRevenue() {
    DataPlayer* player = ShopCardKit::Player();
    if (!player || !root_ || !item_) return;
    engine::BigInt coins = player->GetAllMachineOneMinuteRevenue() * engine::BigInt(item_->ItemInfo()[2]);
    coins = player->AddAdCampaignAddition(BIorF(coins)).bi;
    ShopCardKit::SetText(*root_, "productName", IntStringUtility::BigIntegerToString(coins));
}

void UIShopProduct::UpdateSecond() {
    // Revenue items with another id keep the amount computed at the last Refresh.
    if (item_ && item_->ItemInfo()[0] == int(EnumItemType::RevenueByTime) && item_->ItemInfo()[1] == 1) ShowRevenue();
}

void UIShopProduct::OnPayOrUseEnd(int shopItemId, PayOrUseType way) {
    if (!item_) return;
    // A purchase of another kind touches just the card with that id, while a free or ad take sets
    // up the button of any card that hears of it.
    if (shopItemId == item_->Id() || IsFreeOrAd(way)) {
        button_.SetShopItemData(*item_);
        if (badgeView_) badgeView_->RefreshActive();
    }
}

// Unbinds only while the badge is still alive, as the tree may have been rebuilt since. Both
// references are cleared, so a second call does nothing.
void UIShopProduct::OnClose() {
    if (RedPointData* badge = badge_.Get(); badgeView_ && badge) badgeView_->UnBindRedPointData(*badge);
    badgeView_ = nullptr;
    badge_.Reset();
}

}  // namespace Varnok
