/*
 * Drives the main screen's ad campaign button, no-ads offer, piggy bank, star-pass gift and
 * temporary currency counters. A static initializer fills the form's hook table; the init hook
 * adds a component to the form's node, and the later hooks look it up there. Opening takes the
 * player record, resets the counters and the timer, then subscribes to events and draws. After
 * that, shop, activity and currency events redraw single widgets, while a one-second tick keeps
 * the countdowns current and also drives the form's red points and hosted widgets. Widgets are
 * found by name at every use, and a missing one is skipped.
 */
#include "screens/UIMainFormTimedWidgets.h"

#include <fmt/format.h>

#include <algorithm>

#include "config/ShopData.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/DataComponent.h"
#include "framework/GameEntry.h"
#include "framework/IntStringUtility.h"
#include "framework/LocalizationText.h"
#include "framework/TimeUtility.h"
#include "framework/events/ShopEvents.h"
#include "framework/forms/UIExtension.h"
#include "player/DataPlayer.h"
#include "player/PlayerTime.h"
#include "player/shop/DataShop.h"
#include "screenkit/ScreenServices.h"
#include "screens/UIMainForm.h"
#include "services/ItemResourceData.h"
#include "shop/OfferScreenParts.h"
#include "shop/UIGiftIconBtn.h"

namespace Varnok {

namespace {

// Cast to EnumPrivilegeType for both star-pass gift checks: showing the button and answering its
// click.
constexpr int kPremiumPass = 6;

// Null until the init hook has added the component to the form's node, which is why the other
// hooks test the result.
UIMainFormTimedWidgets* Of(UIMainForm& form) {
    return form.GetNode().Get<UIMainFormTimedWidgets>();
}

// The value itself is never read; computing it during static initialization is what fills the hook
// table. The close slot stays unset, so this component does nothing of its own when the form
// closes.
const bool kInstalled = [] {
    UIMainForm::TimedWidgets& hooks = UIMainForm::Timed();
    hooks.init = [](UIMainForm& form) { form.GetNode().Add<UIMainFormTimedWidgets>().OnInit(form); };
    hooks.open = [](UIMainForm& form) {
        if (auto* widgets = Of(form)) widgets->OnOpen(form);
    };
    hooks.refresh = [](UIMainForm& form) {
        if (auto* widgets = Of(form)) widgets->OnRefresh();
    };
    hooks.update = [](UIMainForm& form, float realElapsed) {
        if (auto* widgets = Of(form)) widgets->OnUpdate(realElapsed);
    };
    hooks.languageChange = [](UIMainForm& form) {
        if (auto* widgets = Of(form)) widgets->OnLanguageChange();
    };
    return true;
}();

}  // namespace

// Bounds the count to the three indicator nodes dr_ad1 to dr_ad3: 5 watched ads give 3, a negative
// count gives 0.
int UIMainFormTimedWidgets::WatchedIndicators(int watchAdCount) {
    return std::clamp(watchAdCount, 0, 3);
}

// Maps a currency to its normal counter, the temporary one that replaces it, and the temporary
// one's label. The tables are static, so the returned pointer stays valid; a currency without a
// counter gives null.
const UIMainFormTimedWidgets::Counter* UIMainFormTimedWidgets::CounterOf(int currencyId) {
    static constexpr Counter coins{"coin_btn", "temp_coin_btn", "temp_coin_tmp"};
    static constexpr Counter diamonds{"diamond_btn", "temp_diamond_btn", "temp_diamond_tmp"};
    static constexpr Counter fishCoins{"fish_coin_btn", "temp_fish_coin_btn", "temp_fish_coin_tmp"};
    static constexpr Counter catCoins{"cat_coin_btn", "temp_cat_coin_btn", "temp_cat_coin_tmp"};
    switch (EnumCurrencyType(currencyId)) {
        case EnumCurrencyType::Coin:
            return &coins;
        case EnumCurrencyType::Diamond:
            return &diamonds;
        case EnumCurrencyType::FishCoin:
            return &fishCoins;
        case EnumCurrencyType::CatCoin:
            return &catCoins;
        default:
            return nullptr;
    }
}

// The balance with a reward taken back out, so the temporary counter shows the amount from before
// it. For a non-coin balance of 1500 and a reward of 300, CountText receives 1200. Coins stay in
// BigInt throughout because they can outgrow the integer types; elsewhere a number with no 64-bit
// value counts as 0.
std::string UIMainFormTimedWidgets::TempCounterText(int id, const engine::BigInt& balance,
                                                    const engine::BigInt& amount) {
    if (id == int(EnumCurrencyType::Coin)) return IntStringUtility::BigIntegerToString(balance - amount);
    // The other balances are 32-bit counts, and so is their difference.
    const std::int64_t before = balance.ToInt64().value_or(0) - amount.ToInt64().value_or(0);
    return UIMainForm::CountText(std::int32_t(before));
}

// ---- Hooks ----

void UIMainFormTimedWidgets::OnInit(UIMainForm& form) {
    form_ = &form;
    // Shop items and icon nodes are paired by index, so the two lists must keep the same length
    // and the same order.
    static_assert(std::size(kPackIconShopItems) == std::size(UIMainForm::kPackIconNodes));
    // These components have to exist before the form looks for its hosted widgets, which is why
    // init runs first in the form's OnInit.
    for (std::size_t i = 0; i < std::size(kPackIconShopItems); ++i)
        if (engine::Node* node = form.Find(UIMainForm::kPackIconNodes[i]))
            node->Add<UIGiftIconBtn>(kPackIconShopItems[i]);
    if (engine::Node* node = form.Find("double_return_skeleton"))
        campaign_ = OfferScreenParts::AttachSkeleton(*node, kSkeleton);
    // The animation is the campaign button's picture.
    if (campaign_) SetActive("double_return_btn_icon", false);
}

void UIMainFormTimedWidgets::OnOpen(UIMainForm& form) {
    form_ = &form;
    player_ = OfferScreenParts::Player();
    // Runs before the player check, so a temporary counter left showing by an earlier opening is
    // swapped back even without a player record.
    ResetTempCounters();
    InitTimer();
    // Without a player no event or button is connected, but the timer has already started and the
    // tick still serves the form's hosted widgets.
    if (!player_) return;
    OwnerRecords& owner = form.Owner();
    owner.Subscribe(this, &UIMainFormTimedWidgets::OnActivityPiggyBankRefresh);
    owner.Subscribe(this, &UIMainFormTimedWidgets::OnActivityPiggyBankAnim);
    owner.Subscribe(this, &UIMainFormTimedWidgets::OnActivityAdCampRefresh);
    owner.Subscribe(this, &UIMainFormTimedWidgets::OnShopEndPayOrUseItem);
    owner.Subscribe(this, &UIMainFormTimedWidgets::OnTempCurrencyRefresh);
    // Listeners go into the form's open connections; a button missing from the layout is passed
    // over.
    auto bind = [&form](const char* name, std::function<void()> handler) {
        if (auto* button = form.Find<engine::ui::Button>(name))
            form.OpenConnections().Listen(button->onClick, std::move(handler));
    };
    bind("noad_btn", [this] { OnNoadButtonClick(); });
    bind("star_pass_gift_btn", [this] { OnStarPassGiftBtnClick(); });
    RefreshDoubleReturnBtn();
    RefreshPiggyBankIcon();
    RefreshPiggyBankBtn();
    RefreshStarPassGiftBtn();
    // Only the label is set here; whether the no-ads button shows is decided in the refresh hook.
    RefreshNoadLanguage();
}

void UIMainFormTimedWidgets::OnRefresh() {
    // Read again at each refresh, so a player record that appeared or changed since opening is
    // picked up.
    player_ = OfferScreenParts::Player();
    RefreshNoadBtn();
}

// The screen's one tick: the hosted widgets tick here too, without a player record as well.
void UIMainFormTimedWidgets::OnUpdate(float realElapsed) {
    if (oneSecond.Add(realElapsed)) UpdateSecond();
}

void UIMainFormTimedWidgets::OnLanguageChange() {
    RefreshNoadLanguage();
}

// ---- Tick ----

void UIMainFormTimedWidgets::InitTimer() {
    oneSecond.StartAt(OfferScreenParts::NowMs());
}

// The first two calls do nothing without a player, yet the form's own updates below still run.
void UIMainFormTimedWidgets::UpdateSecond() {
    UpdateSecond_DoubleReturn();
    UpdateSecond_Noad();
    if (!form_) return;
    form_->RefreshRedPoint();
    form_->UpdateHostedSeconds();
    form_->UpdatePackIconsSecond();
}

// ---- Ad campaign ----

void UIMainFormTimedWidgets::PlayCampaignAnimation(bool buff) {
    if (!campaign_) return;
    if (buff) {
        // The first animation plays once and the looping one is queued behind it on the same
        // track. Each call restarts the sequence, so the tick calls this only when the buff state
        // changes.
        campaign_->State().SetAnimation(0, "caise tips", false);
        campaign_->State().AddAnimation(0, "ciaseidle", true, 0);
    } else {
        campaign_->State().SetAnimation(0, "heibai", true);
    }
}

void UIMainFormTimedWidgets::RefreshDoubleReturnBtn() {
    if (!player_) return;
    const bool buff = player_->IsInAdCampaignDoubleBuff(player_->userData().modeType);
    SetActive("dr_activated", buff);
    SetActive("dr_nonactivated", !buff);
    PlayCampaignAnimation(buff);
    // Fills the countdown and indicators at once instead of waiting for the next tick. As
    // dr_activated already matches the buff, the tick's comparison does not start the animation a
    // second time.
    UpdateSecond_DoubleReturn();
}

void UIMainFormTimedWidgets::UpdateSecond_DoubleReturn() {
    if (!player_) return;
    const int mode = player_->userData().modeType;
    const bool buff = player_->IsInAdCampaignDoubleBuff(mode);
    // The node's active flag doubles as the memory of the last drawn state, so a buff that starts
    // or runs out between events is noticed within a tick.
    if (buff != IsActive("dr_activated")) {
        SetActive("dr_activated", buff);
        PlayCampaignAnimation(buff);
    }
    // The two nodes must be opposites; equality with the buff means this one is out of step.
    if (IsActive("dr_nonactivated") == buff) SetActive("dr_nonactivated", !buff);
    if (buff)
        SetText("double_return_btn_text", TimeUtility::ChangeSeconds2CommonStr(
                                              OfferScreenParts::SecondsUntil(player_->GetBuffEndTicks(mode)), 2));
    // With 2 ads watched, k = 0 and 1 are below 2, so dr_ad1 and dr_ad2 are on and dr_ad3 is off.
    const int shown = WatchedIndicators(player_->GetWatchAdCount(mode));
    for (int k = 0; k < 3; ++k) {
        const std::string name = fmt::format("dr_ad{0}", k + 1);
        if (IsActive(name.c_str()) != (k < shown)) SetActive(name.c_str(), k < shown);
    }
}

// ---- No-ads offer ----

void UIMainFormTimedWidgets::RefreshNoadBtn() {
    if (!player_) return;
    // The offer is hidden once ads are already off, and until the tutorial group kFreeAdGroup is
    // finished.
    if (player_->NoAds() || !player_->GuideGroupIsFinish(kFreeAdGroup)) {
        SetActive("noad_btn", false);
        return;
    }
    SetActive("noad_btn", true);
    UpdateSecond_Noad();
}

void UIMainFormTimedWidgets::UpdateSecond_Noad() {
    if (!player_) return;
    const int id = player_->GetNoadShopItemId();
    // The plain item has no deadline, so its countdown is hidden; other ids must map to a deadline
    // key.
    if (id == NoAdsRules::kPlainItem) {
        SetActive("noad_time_obj", false);
        return;
    }
    auto key = NoAdsRules::DeadlineKey(id);
    // An unknown id is logged and the countdown is left as it was.
    if (!key) {
        engine::Log::Error("【noad】noad的itemid不在预料中，shopitemid = {0}", id);
        return;
    }
    SetActive("noad_time_obj", true);
    SetText("noad_time", TimeUtility::ChangeSeconds2CommonStr(
                             OfferScreenParts::SecondsUntil(player_->GetUserDataEventTicks(*key, 0)), 2));
}

// Writes finished text rather than a key, so it has to run again after each language change.
void UIMainFormTimedWidgets::RefreshNoadLanguage() {
    SetText("textSkipAds", ScreenText::Get("UI_free_ad"));
}

void UIMainFormTimedWidgets::OnNoadButtonClick() {
    if (!player_ || player_->NoAds()) return;
    ScreenForm::PlayButtonSound();
    if (engine::FormManager* ui = GameEntry::UI()) UIExtension::OpenUIForm(*ui, EnumUIForm::UIFreeAdGiftForm);
}

// ---- Piggy bank ----

void UIMainFormTimedWidgets::RefreshPiggyBankIcon() {
    // The form is needed here as well as the player, because the lambda below uses form_ without a
    // test.
    if (!player_ || !form_) return;
    const bool noAds = player_->NoAds();
    auto setSprite = [this](const char* name, const char* sprite) {
        auto* image = form_->Find<engine::ui::Image>(name);
        if (!image) return;
        const std::string path = std::string("Icon/") + sprite;
        const auto& lookup = ScreenServices::Get().sprite;
        // With no sprite lookup installed the image is cleared, but its spriteName still records
        // the wanted path.
        image->SetSprite(lookup ? lookup(path) : nullptr);
        image->spriteName = path;
    };
    setSprite("piggy_bank_btn_icon", noAds ? "icon_littlepigbank_dianji" : "icon_littlepigbank");
    setSprite("piggy_bank_text_bg", noAds ? "icon_littlepigbank_dianjidi" : "icon_littlepigbank_di");
    SetActive("piggy_bank_btn_tips_img", player_->IsPiggyBankFull());
}

void UIMainFormTimedWidgets::RefreshPiggyBankBtn() {
    if (!player_) return;
    SetText("piggy_bank_btn_text1", fmt::format("Lv {0}", player_->GetPiggyBankLv()));
    SetText("piggy_bank_btn_text2",
            fmt::format("{0}/{1}", player_->GetStorageDiamondCount(), player_->GetStorageMaxDiamondCount(-1)));
    SetActive("piggy_bank_btn_tips_img", player_->IsPiggyBankFull());
}

void UIMainFormTimedWidgets::OnActivityPiggyBankRefresh(engine::EventSender, ActivityPiggyBankRefreshEventArgs&) {
    RefreshPiggyBankBtn();
}

// Shows the stored count without the diamonds just added: 120 stored with an AddCount of 20 reads
// 100. The full mark is held back while AddCount is above 0; the piggy bank refresh event then
// draws the true state.
void UIMainFormTimedWidgets::OnActivityPiggyBankAnim(engine::EventSender, ActivityPiggyBankAnimEventArgs& e) {
    if (!player_) return;
    SetText("piggy_bank_btn_text2", fmt::format("{0}/{1}", player_->GetStorageDiamondCount() - e.AddCount,
                                                player_->GetStorageMaxDiamondCount(-1)));
    SetActive("piggy_bank_btn_tips_img", e.AddCount <= 0 && player_->IsPiggyBankFull());
}

// ---- Star-pass gift ----

void UIMainFormTimedWidgets::RefreshStarPassGiftBtn() {
    const DataShop* shop = OfferScreenParts::Shop();
    if (!player_ || !shop) return;
    // Entry 1 of the item info is the package id, the same id that the purchased list is searched
    // for.
    const int package = shop->GetShopItemData(DataShop::StarPassPackageId).ItemInfo()[1];
    const auto& taken = player_->userData().userPackagePurchased;
    SetActive("star_pass_gift_btn", player_->IsPrivilegeActive(EnumPrivilegeType(kPremiumPass)) &&
                                        std::find(taken.begin(), taken.end(), package) == taken.end());
}

void UIMainFormTimedWidgets::OnStarPassGiftBtnClick() {
    const DataShop* shop = OfferScreenParts::Shop();
    // The privilege is tested again because the button is redrawn only on opening and after
    // star-pass purchases, so it may still be showing after the privilege ends.
    if (!player_ || !shop || !player_->IsPrivilegeActive(EnumPrivilegeType(kPremiumPass))) return;
    ScreenForm::PlayButtonSound();
    const ShopItemData& item = shop->GetShopItemData(DataShop::StarPassPackageId);
    const PackageData& package = shop->GetPackageData(item.ItemInfo()[1]);
    if (engine::FormManager* ui = GameEntry::UI())
        UIExtension::OpenUIForm(
            *ui, EnumUIForm::UIPackagePopupForm,
            std::any(static_cast<UIFormArgument*>(UIPackageParam::Create(&item, &package, std::function<void()>()))));
}

// ---- Shop results and the campaign ----

void UIMainFormTimedWidgets::OnShopEndPayOrUseItem(engine::EventSender, ShopEndPayOrUseItemEventArgs& e) {
    const DataShop* shop = OfferScreenParts::Shop();
    if (!shop || !e.IsSuccess) return;
    // Either purchase can change the gift: the pass activates the privilege, and the package
    // enters the purchased list.
    if (e.ShopItemId == DataShop::StarPassPackageId || e.ShopItemId == DataShop::StarPassId) {
        RefreshStarPassGiftBtn();
        return;
    }
    const auto& info = shop->GetShopItemData(e.ShopItemId).ItemInfo();
    // The type in entry 0 is tested first, since entry 1 is a package id only for package items.
    if (info[0] != int(EnumItemType::Package) || shop->GetPackageData(info[1]).PackageType() != PackRules::kNoAdsPack)
        return;
    // A no-ads pack changes NoAds(), which decides both the offer's visibility and the piggy
    // bank's sprites.
    RefreshNoadBtn();
    RefreshPiggyBankIcon();
    RefreshPiggyBankBtn();
}

void UIMainFormTimedWidgets::OnActivityAdCampRefresh(engine::EventSender, ActivityAdCampRefreshEventArgs&) {
    RefreshDoubleReturnBtn();
}

// ---- Temporary counters ----

void UIMainFormTimedWidgets::ResetTempCounters() {
    // Each id listed here must have an entry in CounterOf, because the result is used without a
    // null check.
    for (int id : {1, 2, 3, 6}) {
        const Counter* counter = CounterOf(id);
        SetActive(counter->real, true);
        SetActive(counter->temp, false);
    }
}

void UIMainFormTimedWidgets::OnTempCurrencyRefresh(engine::EventSender, UITempCurrencyRefreshEventArgs& e) {
    if (!player_ || !e.itemResourceData || e.itemResourceData->ItemType != int(EnumItemType::Currency)) return;
    const ItemResourceData& reward = *e.itemResourceData;
    const Counter* counter = CounterOf(reward.Id);
    if (!counter) return;
    // Exactly one of the pair is active, so the real counter can change unseen while the temporary
    // one stands in for it.
    SetActive(counter->real, !e.IsTempActive);
    SetActive(counter->temp, e.IsTempActive);
    if (!e.IsTempActive) return;
    const UserData& user = player_->userData();
    engine::BigInt balance;
    switch (EnumCurrencyType(reward.Id)) {
        case EnumCurrencyType::Coin:
            balance = user.coin;
            break;
        case EnumCurrencyType::Diamond:
            balance = engine::BigInt(user.diamond);
            break;
        case EnumCurrencyType::FishCoin:
            balance = engine::BigInt(user.fishCoin);
            break;
        // Only cat coins reach this branch, as CounterOf has already turned away currencies
        // without a counter.
        default:
            balance = engine::BigInt(user.catCoin);
            break;
    }
    SetText(counter->text, TempCounterText(reward.Id, balance, reward.Number));
}

// ---- Widgets ----

void UIMainFormTimedWidgets::SetText(const char* name, const std::string& text) {
    engine::Node* node = form_ ? form_->Find(name) : nullptr;
    auto* label = node ? node->Get<engine::ui::Text>() : nullptr;
    // The tick rewrites its texts every second; an unchanged text is left alone.
    if (!label || (label->GetText() == text && label->key.empty())) return;
    label->SetText(text);
    label->key.clear();
    LocalizationText::UpdateTree(*node, ScreenText::Current());
}

void UIMainFormTimedWidgets::SetActive(const char* name, bool active) {
    if (engine::Node* node = form_ ? form_->Find(name) : nullptr) node->SetActive(active);
}

// A missing node, or no form yet, counts as inactive.
bool UIMainFormTimedWidgets::IsActive(const char* name) const {
    engine::Node* node = form_ ? form_->Find(name) : nullptr;
    return node && node->ActiveSelf();
}

}  // namespace Varnok
