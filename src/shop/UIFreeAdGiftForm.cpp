/*
 * Offers the no-ads pack and closes itself once the offer is taken or its deadline passes. OnInit
 * gathers the English and Chinese text nodes; OnOpen picks the shop item for the player, derives
 * the deadline key from its id, and fills in price and discount. OnUpdate then rereads the
 * deadline once a second. OnBuy starts the purchase, and closing after it is left to the shop's
 * end event, matched against shopItemId_.
 */
#include "shop/UIFreeAdGiftForm.h"

#include "config/ShopData.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "framework/LocalizationText.h"
#include "framework/TimeUtility.h"
#include "framework/events/ShopEvents.h"
#include "player/DataPlayer.h"
#include "player/shop/DataShop.h"
#include "screenkit/FormSamples.h"
#include "screenkit/ScreenServices.h"
#include "shop/OfferScreenParts.h"

namespace Varnok {

namespace {

const bool kUIFreeAdGiftFormRegistered = engine::FormClasses::Register<UIFreeAdGiftForm>("UIFreeAdGiftForm");
const bool kUIFreeAdGiftFormSample = FormSamples::Register(122, [](LevelControl*) { return std::any(); });

}  // namespace

void UIFreeAdGiftForm::OnInit(const std::any& userData) {
    ScreenForm::OnInit(userData);
    // The lists hold bare node pointers, so they are emptied before being gathered again;
    // otherwise a second OnInit would add to the old entries.
    enTexts_.clear();
    cnTexts_.clear();
    ticker_.Reset();
    engine::Node* items = Find("items");
    if (!items) return;
    for (const auto& row : items->Children())
        for (const auto& cell : row->Children()) {
            if (engine::Node* en = cell->Find("enTxt")) enTexts_.push_back(en);
            if (engine::Node* cn = cell->Find("cnTxt")) cnTexts_.push_back(cn);
        }
}

void UIFreeAdGiftForm::OnOpen(const std::any& userData) {
    ScreenForm::OnOpen(userData);
    SetTextKey("title", "UIFreeAdGift_title_text");
    SetTextKey("desc1", "UIFreeAdGift_gift_desc1_text");
    SetTextKey("desc2", "UIFreeAdGift_gift_desc2_text");
    SetTextKey("Due in", "ShopGiftItem_CountDownTimeObj_CountDownTimeKey");
    SetTextKey("textSkipAds", "UI_free_ad");
    SetTextKey("textTip", "UI_freead_tip");
    ShowLanguage();

    DataPlayer* player = OfferScreenParts::Player();
    DataShop* shop = OfferScreenParts::Shop();
    shopItemId_ = player ? player->GetNoadShopItemId() : NoAdsRules::kPlainItem;
    engine::Log::Info("shopitemId : {0}", shopItemId_);
    deadlineKey_ = NoAdsRules::DeadlineKey(shopItemId_);
    const ShopItemData* item = shop ? &shop->GetShopItemData(shopItemId_) : nullptr;
    // For this item the second ItemInfo value is the package id, which leads to the discount.
    const PackageData* package = item ? &shop->GetPackageData(item->ItemInfo()[1]) : nullptr;
    if (item) SetText("price", std::to_string(item->PriceValue()));
    const bool discount = package && !package->Discount().empty();
    SetActive("sale", discount);
    SetActive("timeLimitObj", discount);
    if (discount) {
        SetText("saleCount", package->Discount());
        // The time left is written at once, since the first tick of OnUpdate may be up to a second
        // away.
        if (deadlineKey_ && player) {
            WriteTimeLeft(OfferScreenParts::SecondsUntil(player->GetUserDataEventTicks(*deadlineKey_, 0)));
        } else {
            engine::Log::Error("【noad】noad的itemid不在预料中，shopitemid = {0}", shopItemId_);
        }
    }

    Track([](Tracking& t) { t.OpenNoadEvent(); });
    auto close = [this] {
        PlayButtonSound();
        Close();
    };
    OnClick("btnClose", close);
    OnClick("close_btn", close);
    OnClick("btnBuy", [this] { OnBuy(); });
    OnClick("btnTip", [this] {
        PlayButtonSound();
        SetActive("objTip", true);
    });
    OnClick("btnCloseTip", [this] {
        PlayButtonSound();
        SetActive("objTip", false);
    });
    Listen(this, &UIFreeAdGiftForm::OnShopEndPayOrUseItem);
    PopIn("panel");
    PlaySound(EnumSound::ui_popup);
}

void UIFreeAdGiftForm::ShowLanguage() {
    const engine::Language language = ScreenText::Current();
    // Only English and Simplified Chinese have nodes of their own here; in any other language the
    // nodes keep the state they had.
    if (language != engine::Language::English && language != engine::Language::ChineseSimplified) return;
    const bool zh = language == engine::Language::ChineseSimplified;
    for (engine::Node* node : cnTexts_) {
        node->SetActive(zh);
        if (zh) LocalizationText::UpdateTree(*node, language);
    }
    for (engine::Node* node : enTexts_) node->SetActive(!zh);
    OfferScreenParts::ShowLanguagePair(Find("enSale"), Find("cnSale"));
}

void UIFreeAdGiftForm::WriteTimeLeft(std::int64_t seconds) {
    SetText("timeLimit", TimeUtility::ChangeSeconds2CommonStr(seconds, 2));
}

void UIFreeAdGiftForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    ScreenForm::OnUpdate(elapseSeconds, realElapseSeconds);
    // The ticker is fed before the key is tested, so it keeps counting even for an item without a
    // deadline.
    if (!ticker_.Add(realElapseSeconds) || !deadlineKey_) return;
    const DataPlayer* player = OfferScreenParts::Player();
    if (!player) return;
    const std::int64_t left = OfferScreenParts::SecondsUntil(player->GetUserDataEventTicks(*deadlineKey_, 0));
    // At 0 seconds the screen stays open; it closes on the first negative value.
    if (left < 0) {
        Close();
        return;
    }
    WriteTimeLeft(left);
}

void UIFreeAdGiftForm::OnBuy() {
    // Tracked ahead of the checks, so a tap counts even when no purchase follows.
    Track([](Tracking& t) { t.BuyTapNoadEvent(); });
    PlayButtonSound();
    DataPlayer* player = OfferScreenParts::Player();
    DataShop* shop = OfferScreenParts::Shop();
    if (!player || !shop) return;
    // The privilege is held already (a queued offer released after the purchase, or a tutorial
    // step): taking the pack again would charge its price for nothing.
    if (player->NoAds()) {
        Close();
        return;
    }
    // The callback captures nothing from the form, so it does not depend on the form still being
    // open. The form itself closes through OnShopEndPayOrUseItem.
    shop->PayOrUseShopItem(shop->GetShopItemData(shopItemId_), [] {
        Track([](Tracking& t) { t.BuySuccessNoadEvent(); });
        PlaySound(EnumSound::effect_tipget);
    });
}

void UIFreeAdGiftForm::OnShopEndPayOrUseItem(engine::EventSender, ShopEndPayOrUseItemEventArgs& e) {
    // Takes of other items and failed takes leave the offer open.
    if (e.ShopItemId == shopItemId_ && e.IsSuccess) Close();
}

void UIFreeAdGiftForm::OnClose(bool isShutdown, const std::any& userData) {
    ScreenForm::OnClose(isShutdown, userData);
    // Hidden here so that the next opening does not start with the tip still showing.
    SetActive("objTip", false);
}

}  // namespace Varnok
