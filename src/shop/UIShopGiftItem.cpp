/*
 * Fills one pack card of the shop: its background, price button, discount, countdown and optional
 * reward list. Init connects the jump button and SetData binds the card to a pack;
 * RefreshCountDownTime then keeps the time current and hides the card when its pack is over. A
 * click opens the pop-up that fits the pack's type. Methods fetch the root node anew and do
 * nothing when it is gone.
 */
#include "shop/UIShopGiftItem.h"

#include <algorithm>
#include <string>

#include "config/ShopData.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "framework/TimeUtility.h"
#include "framework/forms/FormArguments.h"
#include "player/DataPlayer.h"
#include "player/PlayerTime.h"
#include "player/shop/DataShop.h"
#include "screenkit/ScreenForm.h"
#include "screenkit/ScreenServices.h"
#include "shop/ShopCardKit.h"
#include "shop/ShopScreenRules.h"

namespace Varnok {

namespace {

// The one pack whose card is not hidden just because its end time has passed.
constexpr int kGiftStarterPackage = 9;
// Upper bound of the node names tried, gift1 to gift11. A layout with a further background needs
// this raised, or that node is never switched.
constexpr int kGiftBackgrounds = 11;

}  // namespace

void UIShopGiftItem::Init() {
    engine::Node* root = root_.Get();
    if (!root) return;
    if (auto* jump = ShopCardKit::Find<engine::ui::Button>(*root, "btnJump"))
        connections_.Listen(jump->onClick, [this] { OnJump(); });
}

// Keeps pointers to both records for later refreshes and clicks, so they must outlive the card or
// be replaced by another call.
void UIShopGiftItem::SetData(const ShopItemData& shopItemData, const PackageData& packageData) {
    engine::Node* root = root_.Get();
    item_ = &shopItemData;
    package_ = &packageData;
    if (!root) return;
    const int background = ShopScreenRules::GiftBackground(packageData.Id());
    // Goes through all the names rather than just the chosen one, so a background left on by
    // earlier data goes off. For background 4, gift4 is switched on and titled and the other ten
    // are switched off.
    for (int i = 1; i <= kGiftBackgrounds; ++i) {
        engine::Node* bg = ShopCardKit::Node(*root, "gift" + std::to_string(i));
        if (!bg) continue;
        bg->SetActive(i == background);
        if (i == background) UIGiftBgCell(*bg).SetTitle(packageData.ShopTitle());
    }
    // Each known type sets both buttons, so a reused card does not show two prices. An unknown
    // type is logged and leaves both as they were.
    switch (shopItemData.PriceType()) {
        case 1:
            ShopCardKit::SetActive(*root, "btnDiamond", true);
            ShopCardKit::SetText(*root, "btnDiamondDesc", std::to_string(shopItemData.PriceValue()));
            ShopCardKit::SetActive(*root, "btnDirect", false);
            break;
        case 2:
            ShopCardKit::SetActive(*root, "btnDirect", true);
            ShopCardKit::SetActive(*root, "btnDiamond", false);
            break;
        default:
            engine::Log::Error("这个类型没有处理,PriceType : {0}", shopItemData.PriceType());
            break;
    }
    ShopCardKit::SetTextKey(*root, "btnDirectDesc", "product_box_objJump_jumpDesc");
    const bool discount = !packageData.Discount().empty();
    ShopCardKit::SetActive(*root, "Discount", discount);
    if (discount) ShopCardKit::SetText(*root, "DiscountDesc", packageData.Discount());
    if (packageData.Timelimit() <= 0) {
        ShopCardKit::SetActive(*root, "CountDownTimeObj", false);
    } else {
        ShopCardKit::SetTextKey(*root, "CountDownTimeKey", "ShopGiftItem_CountDownTimeObj_CountDownTimeKey");
        // Switched on before the refresh, because the refresh may switch it off again or hide the
        // whole card.
        ShopCardKit::SetActive(*root, "CountDownTimeObj", true);
        RefreshCountDownTime();
    }
    engine::Node* scroll = ShopCardKit::Node(*root, "Scroll View");
    engine::Node* content = ShopCardKit::Node(*root, "Content");
    engine::Node* cell = ShopCardKit::Node(*root, "rewardCell");
    if (scroll) scroll->SetActive(packageData.IsRewardShow() == 1);
    rewards_.clear();
    if (packageData.IsRewardShow() == 1 && content && cell) {
        // The template is kept off and each copy is switched on after cloning, so the template
        // never appears as a reward of its own.
        cell->SetActive(false);
        for (const std::string& part : packageData.Rewards()) {
            engine::Node& copy = content->AddChild(cell->Clone());
            copy.SetActive(true);
            rewards_.emplace_back(copy).SetData(part);
        }
        engine::ui::RebuildLayout(*content);
    }
}

// Does nothing on a hidden card, so once Hide has run, further ticks do not bring it back.
void UIShopGiftItem::RefreshCountDownTime() {
    engine::Node* root = root_.Get();
    DataPlayer* player = ShopCardKit::Player();
    DataShop* shop = ShopCardKit::Shop();
    if (!root || !package_ || !player || !shop || package_->Timelimit() <= 0 || !Visible()) return;
    const int id = package_->Id();
    const std::int64_t end = shop->GetPackageTimeLimitEndTicks(id);
    const std::int64_t now = PlayerTime::NowTicks();
    const bool starter = id == kGiftStarterPackage;
    // The starter pack is exempt from the end time, as its steps can still be waiting after the
    // purchase; CanShowPackage can hide it all the same. For other packs an end equal to now still
    // counts as open and shows zero.
    if (!player->CanShowPackage(id) || (!starter && end < now)) {
        Hide();
        return;
    }
    const auto& purchased = player->userData().userPackagePurchased;
    const bool starterTaken = starter && std::find(purchased.begin(), purchased.end(), id) != purchased.end();
    ShopCardKit::SetActive(*root, "CountDownTimeObj", !starterTaken);
    // Integer division drops the part of a second left over: 90.7 seconds' worth of ticks is
    // written as 90.
    if (end >= now)
        ShopCardKit::SetText(*root, "CountDownTime",
                             TimeUtility::ChangeSeconds2CommonStr((end - now) / PlayerTime::kTicksPerSecond, 2));
}

// Looks the background up by the same rule as SetData, so only the one on show is faded. Before
// SetData there is no pack and nothing happens.
void UIShopGiftItem::ChangeAlpha(float alpha) {
    engine::Node* root = root_.Get();
    if (!root || !package_) return;
    if (engine::Node* bg =
            ShopCardKit::Node(*root, "gift" + std::to_string(ShopScreenRules::GiftBackground(package_->Id()))))
        UIGiftBgCell(*bg).SetAlpha(alpha);
}

void UIGiftBgCell::SetTitle(const std::string& key) {
    if (engine::Node* root = root_.Get()) ShopCardKit::SetTextKey(*root, "giftDesc", key);
}

void UIGiftBgCell::SetAlpha(float alpha) {
    engine::Node* root = root_.Get();
    engine::Node* skeleton = root ? ShopCardKit::Node(*root, "skeleton") : nullptr;
    // The alpha goes to the skeleton alone; a background without one is left as it is.
    if (auto* renderer = skeleton ? skeleton->Get<engine::SkeletonRenderer>() : nullptr) renderer->color.a = alpha;
}

bool UIShopGiftItem::Visible() const {
    engine::Node* root = root_.Get();
    return root && root->ActiveSelf();
}

void UIShopGiftItem::Hide() {
    if (engine::Node* root = root_.Get()) root->SetActive(false);
}

void UIShopGiftItem::OnJump() {
    ScreenForm::PlayButtonSound();
    // A click before SetData makes the sound but opens nothing.
    if (!item_ || !package_) return;
    switch (package_->PackageType()) {
        case 1:
            ShopCardKit::OpenForm(EnumUIForm::UIPackagePopupForm,
                                  std::any(static_cast<UIFormArgument*>(
                                      UIPackageParam::Create(item_, package_, std::function<void()>{}))));
            break;
        case 2:
            ShopCardKit::OpenForm(EnumUIForm::UIPackageStarterPopupForm,
                                  std::any(static_cast<UIFormArgument*>(
                                      UIPackageParam::Create(item_, package_, std::function<void()>{}))));
            break;
        case 3:
            // A player who already has no ads gets only the button sound.
            if (DataPlayer* player = ShopCardKit::Player(); player && !player->NoAds())
                ShopCardKit::OpenForm(EnumUIForm::UIFreeAdGiftForm);
            break;
        default:
            break;
    }
}

}  // namespace Varnok
