/*
 * Shows one pack in the page layout chosen by its id, sells it and presents what was won. OnOpen
 * validates the argument through OpenWith, then RefreshUI fills the title, price button and
 * matching page, and OnUpdate refreshes that page's countdown. A purchase goes from OnTake through
 * the shop to OnTaken, which opens a tip and closes the form. The pack's close callback is run by
 * that tip after a normal pack is taken, and by OnClose otherwise; taken_ decides between the two.
 */
#include "shop/UIPackagePopupForm.h"

#include <algorithm>

#include "config/ShopData.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "framework/GameEntry.h"
#include "framework/LocalizationText.h"
#include "framework/TimeUtility.h"
#include "framework/events/ShopEvents.h"
#include "framework/forms/UIExtension.h"
#include "player/DataPlayer.h"
#include "player/PlayerTime.h"
#include "player/shop/DataShop.h"
#include "screenkit/FormSamples.h"
#include "screenkit/ScreenServices.h"
#include "services/ItemResourceData.h"
#include "shop/OfferScreenParts.h"

namespace Varnok {

namespace {

const bool kUIPackagePopupFormRegistered = engine::FormClasses::Register<UIPackagePopupForm>("UIPackagePopupForm");
// The star-pass bonus: a diamond price, no time window, three rewards.
const bool kUIPackagePopupFormSample = FormSamples::Register(124, [](LevelControl*) -> std::any {
    DataShop* shop = OfferScreenParts::Shop();
    if (!shop) return {};
    const ShopItemData& item = shop->GetShopItemData(DataShop::StarPassPackageId);
    // std::any keeps the exact static type, so the argument is stored as a UIFormArgument pointer
    // and not as its derived type.
    return std::any(static_cast<UIFormArgument*>(
        UIPackageParam::Create(&item, &shop->GetPackageData(item.ItemInfo()[1]), std::function<void()>())));
});

// The same test filters the rewards on the page and those presented after the purchase, so both
// lists follow one rule. Without a shop no box counts as openable.
bool CanOpenBox(int boxId) {
    const DataShop* shop = OfferScreenParts::Shop();
    return shop && shop->CanOpenBox(boxId);
}

}  // namespace

// ---- Page ----

UIPackagePage::UIPackagePage(engine::Node& root, DataShop* shop, UIPackagePopupForm& form)
    : root_(&root),
      upDesc_(root.Find("upDesc")),
      middleArea_(root.Find("middleArea")),
      middleDesc_(root.Find("middleArea/middleDesc")),
      downDesc_(root.Find("downDesc")),
      timeLimitObj_(root.Find("timeLimitObj")),
      dueIn_(root.Find("timeLimitObj/Due in")),
      timeLimit_(root.Find("timeLimitObj/timeLimit")),
      rewards_(root.Find("packageNormalReward")),
      rewardList_(root.Find("packageNormalReward/Viewport")),
      shop_(shop),
      form_(&form) {}

// Takes text that is already translated. The label's key is cleared before the localization pass,
// as a key left in place could bring its own text back.
void UIPackagePage::SetText(engine::Node* node, const std::string& text) {
    if (!node) return;
    if (auto* label = node->Get<engine::ui::Text>()) {
        label->SetText(text);
        label->key.clear();
        LocalizationText::UpdateTree(*node, ScreenText::Current());
    }
}

// Fills the page from the pack and hides each block that has nothing to show. It needs SetPackage
// first and does nothing without a pack.
void UIPackagePage::RefreshUI() {
    if (!package_) return;
    auto show = [](engine::Node* node, bool shown) {
        if (node) node->SetActive(shown);
    };
    SetText(dueIn_, ScreenText::Get("ShopGiftItem_CountDownTimeObj_CountDownTimeKey"));
    // An empty description key is not looked up; it gives empty text, which hides the block below.
    const std::string up = package_->UpDesc().empty() ? std::string() : ScreenText::Get(package_->UpDesc());
    SetText(upDesc_, up);
    show(upDesc_, !up.empty());

    const std::string middle = package_->MiddleDesc().empty() ? std::string() : ScreenText::Get(package_->MiddleDesc());
    // Stays empty when the pack has no rewards or the first one does not parse.
    std::optional<RewardPart> first =
        package_->Rewards().empty() ? std::nullopt : RewardPart::Parse(package_->Rewards().front());
    // The middle text appears only for a pack whose first reward is the offline-hours privilege,
    // because its number is worked out from that reward's count and the player's current minutes.
    const bool offlineHours = !middle.empty() && first && first->type == int(EnumItemType::Privilege) &&
                              first->id == PackRules::kOfflineHoursPrivilege;
    show(middleArea_, offlineHours);
    if (offlineHours) {
        const DataPlayer* player = OfferScreenParts::Player();
        const int minutes = player ? player->GetOfflineProfitMaxAddMinutes() : 0;
        SetText(middleDesc_, ScreenText::Format(package_->MiddleDesc(),
                                                {std::to_string(PackRules::OfflineHoursAfter(first->count, minutes))}));
    }

    const std::string down =
        package_->DownDesc().empty() ? std::string() : PackRules::LineBreaks(ScreenText::Get(package_->DownDesc()));
    SetText(downDesc_, down);
    show(downDesc_, !down.empty());

    // A limit of 0 or less means the pack has no time window, so no countdown is shown or
    // refreshed.
    const bool windowed = package_->Timelimit() > 0;
    show(timeLimitObj_, windowed);
    if (windowed) RefreshCountDownTime();

    // Hidden first and shown again only if rewards remain after filtering, so an empty result
    // leaves no bare frame.
    show(rewards_, false);
    std::vector<RewardPart> rewards = PackRules::ShownRewards(package_->Rewards(), CanOpenBox);
    if (rewards.empty()) return;
    show(rewards_, true);
    OfferScreenParts::FillRewardList(rewardList_, OfferScreenParts::Describe(rewards));
}

// Runs once when the page is drawn and again on the form's ticks. While time is left it rewrites
// the label; at or past the end it closes the form.
void UIPackagePage::RefreshCountDownTime() {
    if (!package_ || package_->Timelimit() <= 0 || !shop_) return;
    const std::int64_t end = shop_->GetPackageTimeLimitEndTicks(package_->Id());
    const std::int64_t left = OfferScreenParts::SecondsUntil(end);
    // The end is judged on ticks and not on the whole seconds written to the label.
    if (end - PlayerTime::NowTicks() > 0) {
        SetText(timeLimit_, TimeUtility::ChangeSeconds2CommonStr(left, 3));
        return;
    }
    form_->Close();
}

// Filling the list with nothing clears the rewards of this opening.
void UIPackagePage::Close() {
    OfferScreenParts::FillRewardList(rewardList_, {});
}

// ---- Form ----

void UIPackagePopupForm::OnInit(const std::any& userData) {
    ScreenForm::OnInit(userData);
    pages_.clear();
    engine::Node* gifts = Find("gifts");
    if (!gifts) return;
    // Pages are keyed by their number, so "gift1" is stored under 1; a number without a node is
    // simply left out.
    for (int n = 1; n <= PackRules::kPageCount; ++n)
        if (engine::Node* page = gifts->Find("gift" + std::to_string(n)))
            pages_.emplace(n, std::make_unique<UIPackagePage>(*page, OfferScreenParts::Shop(), *this));
}

void UIPackagePopupForm::OnOpen(const std::any& userData) {
    ScreenForm::OnOpen(userData);
    // Cleared for each opening, otherwise an earlier purchase would keep OnClose from running the
    // callback.
    taken_ = false;
    current_ = nullptr;
    // Both price buttons share one path, as the shop item passed to the shop already carries its
    // price type.
    OnClick("btnDirect", [this] { OnTake(); });
    OnClick("btnBuyDiamond", [this] { OnTake(); });
    Listen(this, &UIPackagePopupForm::OnShopEndPayOrUseItem);
    // On failure OpenWith has already logged the error and asked the form to close.
    if (!OpenWith(userData)) return;
    RefreshUI();
    ShowOpened();
}

void UIPackagePopupForm::RefreshUI() {
    if (!param_) return;
    const PackageData& package = *param_->PackageData;
    const ShopItemData& item = *param_->ShopItemData;
    SetText("title", ScreenText::Get(package.Title()));
    OfferScreenParts::ShowLanguagePair(Find("enSale"), Find("cnSale"));

    const int pageNumber = PackRules::PageOf(package.Id());
    // Stays null if no page has the pack's number; the tick and OnClose both test for that.
    current_ = nullptr;
    for (auto& [number, page] : pages_) {
        const bool shown = number == pageNumber;
        page->Root().SetActive(shown);
        if (!shown) continue;
        // Must precede the page's RefreshUI, which returns at once without a pack.
        page->SetPackage(&package);
        page->RefreshUI();
        current_ = page.get();
    }

    const std::string button = package.ButtonDesc().empty() ? std::string() : ScreenText::Get(package.ButtonDesc());
    SetText("btnDesc", button);
    SetActive("btnDesc", !button.empty());
    SetActive("sale", !package.Discount().empty());
    if (!package.Discount().empty()) SetText("saleCount", package.Discount());

    // The two handled price types each show one button and hide the other, since an earlier pack
    // may have left the wrong one visible.
    switch (item.PriceType()) {
        case PackRules::kPriceDirect:
            SetActive("btnDirect", true);
            SetActive("btnBuyDiamond", false);
            break;
        case PackRules::kPriceDiamond:
            SetActive("btnDirect", false);
            SetActive("btnBuyDiamond", true);
            SetText("diamonds", std::to_string(item.PriceValue()));
            break;
        default:
            engine::Log::Error("【礼包弹窗】没有处理该礼包的价格显示，priceType : {0}", item.PriceType());
            break;
    }
}

void UIPackagePopupForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    ScreenForm::OnUpdate(elapseSeconds, realElapseSeconds);
    // Counts real seconds, so a change in game speed does not stretch the countdown.
    if (param_ && ticker_.Add(realElapseSeconds) && current_) current_->RefreshCountDownTime();
}

void UIPackagePopupForm::OnTake() {
    PlayButtonSound();
    DataPlayer* player = OfferScreenParts::Player();
    DataShop* shop = OfferScreenParts::Shop();
    if (!param_ || !player || !shop) return;
    const auto& taken = player->userData().userPackagePurchased;
    // A pack already listed as purchased is not paid for again.
    if (std::find(taken.begin(), taken.end(), param_->PackageData->Id()) != taken.end()) return;
    // The argument is copied: the success action runs inside the take, before anything closes.
    const UIPackageParam param = *param_;
    shop->PayOrUseShopItem(*param.ShopItemData, [this, param] { OnTaken(param); });
}

// Runs when the shop reports success. For a normal pack it splits the rewards into those shown,
// the currencies that fly to their counters and the boxes to open, then hands the rest of the
// sequence to the tip's action.
void UIPackagePopupForm::OnTaken(const UIPackageParam& param) {
    PlaySound(EnumSound::effect_tipget);
    const PackageData& package = *param.PackageData;
    // Other pack types stop after the sound: the form is not closed here and taken_ stays false,
    // so OnClose still runs the callback.
    if (package.PackageType() != PackRules::kNormalPack) return;
    taken_ = true;
    PackRules::TakePresentation take = PackRules::PresentTake(package.Rewards(), CanOpenBox);
    // Copied out so the tip's action can own it; that action may run after this form has closed.
    std::function<void()> closeCallback = param.CloseCallback;
    // With nothing to show, a plain tip opens and its action still runs the close callback.
    if (take.shown.empty()) {
        Open(EnumUIForm::UITipsForm, UITipsParam::Create(
                                         ScreenText::Get("Tips_2"),
                                         [closeCallback] {
                                             if (closeCallback) closeCallback();
                                         },
                                         ScreenText::Get("Info"), false));
        Close();
        return;
    }
    auto currencies = OfferScreenParts::Describe(take.currencies);
    // The list shown holds the same descriptors as the fly-in, so the counters meet them again.
    std::vector<OfferScreenParts::Reward> shown;
    // Walks the currencies in step with the shown list, which relies on both holding them in the
    // same order and number. For currency, item, currency, the first and third entries take
    // currencies[0] and currencies[1], and the item is described on its own.
    std::size_t nextCurrency = 0;
    for (const RewardPart& part : take.shown)
        shown.push_back(part.type == int(EnumItemType::Currency) ? currencies[nextCurrency++]
                                                                 : OfferScreenParts::Describe(part));
    OfferScreenParts::ShowPending(currencies, "ShopItemId_" + std::to_string(param.ShopItemData->Id()));
    // The start point of the fly-in is measured now, while the button is still on screen; the
    // action receives it as a plain value.
    const engine::Vec3 from = OfferScreenParts::CanvasPoint(Find("btnDirect"));
    const int boxes = take.boxes;
    const float wait = take.BoxWait();
    Open(EnumUIForm::UITipsForm, UITipsParam::CreatePurchaseTip(ScreenText::Get("Info"), ScreenText::Get("Tips_1"),
                                                                shown, [currencies, from, closeCallback, boxes, wait] {
                                                                    // The currencies set off first, then the caller's
                                                                    // callback runs, and the boxes are released after
                                                                    // the computed wait.
                                                                    OfferScreenParts::FlyCurrencies(currencies, from);
                                                                    if (closeCallback) closeCallback();
                                                                    OfferScreenParts::ReleaseBoxesAfter(boxes, wait);
                                                                }));
    Close();
}

void UIPackagePopupForm::OnClose(bool isShutdown, const std::any& userData) {
    ScreenForm::OnClose(isShutdown, userData);
    if (current_) current_->Close();
    current_ = nullptr;
    // Runs the callback here when no normal pack was taken; after such a purchase the tip's action
    // does it, so it is not called twice. It must come before param_ is cleared.
    if (param_ && !taken_ && param_->CloseCallback) param_->CloseCallback();
    param_ = nullptr;
}

}  // namespace Varnok
