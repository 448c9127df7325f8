/*
 * Decides whether a gift pack's icon shows, with or without a countdown, and opens the matching
 * offer on a click. OnInit finds the nodes, OnOpen fetches item and package and subscribes to shop
 * events, and Refresh asks GiftIconRules for the look. Between refreshes UpdateSecond rewrites the
 * countdown and RefreshActive can bring back a hidden icon. package_ is set in OnOpen and cleared
 * in OnClose, so refreshes, ticks, events and clicks outside that span do nothing.
 */
#include "shop/UIGiftIconBtn.h"

#include <algorithm>

#include "config/ShopData.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/GameEntry.h"
#include "framework/LocalizationText.h"
#include "framework/TimeUtility.h"
#include "framework/events/ShopEvents.h"
#include "framework/forms/UIExtension.h"
#include "player/DataPlayer.h"
#include "player/PlayerTime.h"
#include "player/shop/DataShop.h"
#include "screenkit/ScreenForm.h"
#include "screenkit/ScreenServices.h"
#include "shop/OfferScreenParts.h"

namespace Varnok {

void UIGiftIconBtn::OnInit(DataPlayer* player, DataShop* shop, int shopItemId) {
    player_ = player;
    shop_ = shop;
    shopItemId_ = shopItemId;
    button_ = GetNode().Get<engine::ui::Button>();
    countdown_ = GetNode().Find("countdownTimeBg");
    countdownTime_ = GetNode().Find("countdownTimeBg/countdownTime");
    SetCountdownShown(false);
}

// Uses whatever shopItemId_ already holds, so the id has to be set beforehand.
void UIGiftIconBtn::OnInit() {
    OnInit(OfferScreenParts::Player(), OfferScreenParts::Shop(), shopItemId_);
}

void UIGiftIconBtn::OnOpen() {
    // The modules are made anew for every stage, so they are looked up again.
    player_ = OfferScreenParts::Player();
    shop_ = OfferScreenParts::Shop();
    if (!player_ || !shop_) return;
    if (button_) connections_.Listen(button_->onClick, [this] { OnClick(); });
    if (engine::EventService* events = GameEntry::Event()) {
        events->Subscribe(this, &UIGiftIconBtn::OnShopEndPayOrUseItem);
        events->Subscribe(this, &UIGiftIconBtn::OnStarterGiftClaimEnd);
        // The subscriptions are undone through connections_, so ReleaseAll in OnClose drops them
        // together with the click listener. Each handler is rebuilt from the same object and
        // method that were subscribed.
        connections_.Add([events, this] {
            events->Unsubscribe(ShopEndPayOrUseItemEventArgs::EventId(),
                                engine::EventHandler(this, &UIGiftIconBtn::OnShopEndPayOrUseItem));
            events->Unsubscribe(StarterGiftClaimEndEventArgs::EventId(),
                                engine::EventHandler(this, &UIGiftIconBtn::OnStarterGiftClaimEnd));
        });
    }
    item_ = &shop_->GetShopItemData(shopItemId_);
    package_ = &shop_->GetPackageData(item_->ItemInfo()[1]);
    if (countdownTime_) LocalizationText::UpdateTree(*countdownTime_, ScreenText::Current());
    Refresh();
}

void UIGiftIconBtn::OnClose() {
    connections_.ReleaseAll();
    // Cleared so that a later Refresh, UpdateSecond or click returns at once.
    item_ = nullptr;
    package_ = nullptr;
}

// Needs player_ and package_ to be set, as it reads both directly.
bool UIGiftIconBtn::Taken() const {
    const auto& taken = player_->userData().userPackagePurchased;
    return std::find(taken.begin(), taken.end(), package_->Id()) != taken.end();
}

void UIGiftIconBtn::SetShown(bool shown) {
    GetNode().SetActive(shown);
}

void UIGiftIconBtn::SetCountdownShown(bool shown) {
    if (countdown_) countdown_->SetActive(shown);
}

void UIGiftIconBtn::Refresh() {
    if (!package_ || !player_ || !shop_) return;
    // When the activation check fails, CanShowPackage is not asked. The check has to stay ahead of
    // the end-time lookup below.
    const bool showable = player_->CheckActiveCondition(*package_) && player_->CanShowPackage(package_->Id());
    // The window's end is saved once, when the activation check above starts the window.
    endTicks_ = package_->Timelimit() >= 1 ? shop_->GetPackageTimeLimitEndTicks(package_->Id()) : 0;
    switch (GiftIconRules::Decide(showable, package_->Timelimit(), Taken(), endTicks_, PlayerTime::NowTicks())) {
        case GiftIconRules::Look::Hidden:
            SetShown(false);
            return;
        case GiftIconRules::Look::Icon:
            SetShown(true);
            SetCountdownShown(false);
            return;
        case GiftIconRules::Look::IconWithCountdown:
            SetShown(true);
            SetCountdownShown(true);
            WriteCountdown();
            return;
    }
}

void UIGiftIconBtn::RefreshActive() {
    // Only a hidden icon is of interest here; for one that is already active the activation check
    // is skipped.
    if (!package_ || !player_ || GetNode().ActiveSelf()) return;
    if (player_->CheckActiveCondition(*package_)) Refresh();
}

void UIGiftIconBtn::UpdateSecond() {
    // A pack without a time limit, or one already bought, has no countdown to write.
    if (!package_ || !player_ || package_->Timelimit() < 1 || Taken()) return;
    if (GetNode().ActiveSelf()) WriteCountdown();
}

void UIGiftIconBtn::WriteCountdown() {
    // An icon whose window has run out hides itself here, without waiting for a Refresh.
    if (endTicks_ < PlayerTime::NowTicks()) {
        SetShown(false);
        return;
    }
    auto* text = countdownTime_ ? countdownTime_->Get<engine::ui::Text>() : nullptr;
    if (!text) return;
    // Written once a second while the main screen idles: only a changed text is laid out again.
    std::string left = TimeUtility::ChangeSeconds2CommonStr(OfferScreenParts::SecondsUntil(endTicks_), 2);
    if (left == text->GetText()) return;
    text->SetText(left);
    LocalizationText::UpdateTree(*countdownTime_, ScreenText::Current());
}

void UIGiftIconBtn::OnShopEndPayOrUseItem(engine::EventSender, ShopEndPayOrUseItemEventArgs& e) {
    if (!package_ || e.ShopItemId != shopItemId_ || !e.IsSuccess) return;
    SetShown(player_->CanShowPackage(package_->Id()));
    // A taken pack may still be showable, in which case the icon stays but loses its countdown.
    if (Taken()) SetCountdownShown(false);
}

void UIGiftIconBtn::OnStarterGiftClaimEnd(engine::EventSender, StarterGiftClaimEndEventArgs&) {
    // Each opened icon subscribes to this event whatever its pack, so the others are filtered out
    // here.
    if (!package_ || package_->Id() != PackRules::kStarterPackageId) return;
    SetShown(player_->CanShowPackage(package_->Id()));
}

void UIGiftIconBtn::OnClick() {
    if (!package_ || !item_) return;
    ScreenForm::PlayButtonSound();
    engine::FormManager* ui = GameEntry::UI();
    if (!ui) return;
    auto open = [&](EnumUIForm form) {
        // std::any is matched by exact type, so the argument is stored as a UIFormArgument* and a
        // reader has to ask for that pointer type. Both pack pop-ups get the same item and
        // package.
        UIExtension::OpenUIForm(
            *ui, form,
            std::any(static_cast<UIFormArgument*>(UIPackageParam::Create(item_, package_, std::function<void()>()))));
    };
    switch (package_->PackageType()) {
        case PackRules::kNoAdsPack:
            // This form takes no argument and picks its own item. A player who already has no ads
            // gets only the click sound.
            if (!player_->NoAds()) UIExtension::OpenUIForm(*ui, EnumUIForm::UIFreeAdGiftForm);
            return;
        case PackRules::kStarterPack:
            open(EnumUIForm::UIPackageStarterPopupForm);
            return;
        case PackRules::kNormalPack:
            open(EnumUIForm::UIPackagePopupForm);
            return;
        default:
            return;
    }
}

}  // namespace Varnok
