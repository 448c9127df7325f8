/*
 * Draws the pack in one of two states taken from the player's data: not yet bought, with a buy
 * button and a countdown, or bought, with a claim button that is live while a reached step is
 * unclaimed. OnOpen binds the buttons and the shop event before the first RefreshUI; after that a
 * successful purchase event redraws the form, and the ticker keeps the countdown current. OnClaim
 * grants the open steps in one go, schedules their animations, tells other screens and closes. The
 * methods share param_, which OnClose sets to null, so the handlers test it first.
 */
#include "shop/UIPackageStarterPopupForm.h"

#include <algorithm>

#include "config/ShopData.h"
#include "config/TableData.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/GameEntry.h"
#include "framework/TimeUtility.h"
#include "framework/events/ShopEvents.h"
#include "framework/forms/UIExtension.h"
#include "player/DataPlayer.h"
#include "player/PlayerServices.h"
#include "player/PlayerTime.h"
#include "player/shop/DataShop.h"
#include "screenkit/FormSamples.h"
#include "screenkit/ScreenServices.h"
#include "screenkit/ScreenWidgets.h"
#include "services/ItemResourceData.h"
#include "shop/OfferScreenParts.h"

namespace Varnok {

namespace {

// Used only by the sample below; a normal opening brings its own item in the argument.
constexpr int kStarterShopItem = 707;

const bool kUIPackageStarterPopupFormRegistered =
    engine::FormClasses::Register<UIPackageStarterPopupForm>("UIPackageStarterPopupForm");
// The second entry of ItemInfo is the package id. The argument is cast to its base pointer because
// std::any matches the exact stored type, so a reader asking for UIFormArgument* would not find a
// UIPackageParam*.
const bool kUIPackageStarterPopupFormSample = FormSamples::Register(138, [](LevelControl*) -> std::any {
    DataShop* shop = OfferScreenParts::Shop();
    if (!shop) return {};
    const ShopItemData& item = shop->GetShopItemData(kStarterShopItem);
    return std::any(static_cast<UIFormArgument*>(
        UIPackageParam::Create(&item, &shop->GetPackageData(item.ItemInfo()[1]), std::function<void()>())));
});

}  // namespace

bool UIPackageStarterPopupForm::IsTaken(const std::vector<int>& takenPackages) {
    return std::find(takenPackages.begin(), takenPackages.end(), PackRules::kStarterPackageId) != takenPackages.end();
}

// Row order is child order: index 0 belongs to step 1, index 1 to step 2. A child lacking one of
// the three nodes leaves a null in its row, which RefreshUI has to allow for. Clearing first keeps
// a repeated init from adding the rows twice.
void UIPackageStarterPopupForm::OnInit(const std::any& userData) {
    ScreenForm::OnInit(userData);
    rows_.clear();
    engine::Node* root = Find("RewardRoot");
    if (!root) return;
    for (const auto& child : root->Children())
        rows_.push_back({child->Find("rewardTick"), child->Find("rewardDesc"), child->Find("rewards")});
}

void UIPackageStarterPopupForm::OnOpen(const std::any& userData) {
    ScreenForm::OnOpen(userData);
    OnClick("btnBuy", [this] { OnBuy(); });
    OnClick("btnClaim", [this] { OnClaim(); });
    Listen(this, &UIPackageStarterPopupForm::OnShopEndPayOrUseItem);
    if (!OpenWith(userData)) return;
    RefreshUI();
    ShowOpened();
}

// Redraws everything from the player's data and keeps no state of its own, so it can be called
// again after each change. A pack other than the starter pack is logged and nothing is drawn.
void UIPackageStarterPopupForm::RefreshUI() {
    const DataPlayer* player = OfferScreenParts::Player();
    if (!param_ || !player) return;
    const PackageData& package = *param_->PackageData;
    if (package.Id() != PackRules::kStarterPackageId) {
        engine::Log::Error("本弹窗只处理新手礼包，packageId = {0}", package.Id());
        return;
    }
    const UserData& user = player->userData();
    SetText("title", ScreenText::Get(package.Title()));
    SetTextKey("Due in", "ShopGiftItem_CountDownTimeObj_CountDownTimeKey");
    const ShopItemData& item = *param_->ShopItemData;
    if (item.PriceType() != PackRules::kPriceDirect) {
        SetText("price", std::to_string(item.PriceValue()));
        engine::Log::Error("没有处理礼包的价格显示");
    }

    // Becomes true once one row is reached but not claimed. With steps 1 and 2 reached and only
    // step 1 claimed, both rows are ticked, row 1 is drawn as claimed, and step 2 makes this true.
    bool claimable = false;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        // Steps count from 1, and this number is what userStarterGiftClaimSteps stores.
        const int step = int(i) + 1;
        auto config = StarterRules::Config(step);
        if (!config) continue;
        const bool reached = StarterRules::Reached(*config, user.stageId);
        const bool claimed = StarterRules::Claimed(step, user.userStarterGiftClaimSteps);
        const PackageRewardItems& row = rows_[i];
        if (row.rewardTick) row.rewardTick->SetActive(reached);
        if (row.rewardDesc)
            if (auto* text = row.rewardDesc->Get<engine::ui::Text>())
                ScreenForm::SetText(text, ScreenText::Get(config->conditionDesc));
        std::vector<RewardPart> parts;
        for (const std::string& text : SplitBars(config->rewards))
            if (auto part = RewardPart::Parse(text)) parts.push_back(*part);
        OfferScreenParts::FillRewardList(row.rewards, OfferScreenParts::Describe(parts), claimed);
        claimable = claimable || (reached && !claimed);
    }
    SetTextKey("claim", "mission_shortcut_btnClaim_Claim");
    SetTextKey("claimGray", "mission_shortcut_btnClaim_Claim");

    // A bought pack needs no countdown, so this branch returns before the time limit is looked at.
    // The claim button stays visible with nothing to claim, but with its grey label.
    if (IsTaken(user.userPackagePurchased)) {
        SetActive("timeLimitObj", false);
        SetActive("btnBuy", false);
        SetActive("btnClaim", true);
        if (auto* claim = Find<engine::ui::Button>("btnClaim")) PriceButton::SetAffordable(*claim, claimable);
        SetActive("claim", claimable);
        SetActive("claimGray", !claimable);
        return;
    }
    SetActive("btnBuy", true);
    SetActive("btnClaim", false);
    SetActive("timeLimitObj", package.Timelimit() > 0);
    if (package.Timelimit() > 0) RefreshCountDown();
}

// Ends in one of three ways: hides the countdown for a bought pack, writes the time left, or
// closes the form when the pack may not be shown or its window is over. An end equal to the
// present tick already counts as over.
void UIPackageStarterPopupForm::RefreshCountDown() {
    const DataPlayer* player = OfferScreenParts::Player();
    const DataShop* shop = OfferScreenParts::Shop();
    if (!param_ || !player || !shop || param_->PackageData->Timelimit() <= 0) return;
    const PackageData& package = *param_->PackageData;
    if (player->CanShowPackage(package.Id())) {
        // Tested before the time left, so the end of the window does not close the form on a
        // player who still has steps to claim.
        if (IsTaken(player->userData().userPackagePurchased)) {
            SetActive("timeLimitObj", false);
            return;
        }
        SetActive("timeLimitObj", true);
        const std::int64_t end = shop->GetPackageTimeLimitEndTicks(package.Id());
        if (end - PlayerTime::NowTicks() > 0) {
            SetText("timeLimit", TimeUtility::ChangeSeconds2CommonStr(OfferScreenParts::SecondsUntil(end), 2));
            return;
        }
    }
    Close();
}

void UIPackageStarterPopupForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    ScreenForm::OnUpdate(elapseSeconds, realElapseSeconds);
    if (param_ && ticker_.Add(realElapseSeconds)) RefreshCountDown();
}

void UIPackageStarterPopupForm::OnBuy() {
    PlayButtonSound();
    DataShop* shop = OfferScreenParts::Shop();
    if (!param_ || !shop) return;
    // The callback only swaps the buttons. The rows and the live or grey state of the claim button
    // come from RefreshUI, which OnShopEndPayOrUseItem runs for the same purchase.
    shop->PayOrUseShopItem(*param_->ShopItemData, [this] {
        PlaySound(EnumSound::effect_tipget);
        SetActive("btnBuy", false);
        SetActive("btnClaim", true);
    });
}

void UIPackageStarterPopupForm::OnShopEndPayOrUseItem(engine::EventSender, ShopEndPayOrUseItemEventArgs& e) {
    // The event carries the result of any shop item, so the id is compared before redrawing.
    if (param_ && e.IsSuccess && e.ShopItemId == param_->ShopItemData->Id()) RefreshUI();
}

// Works through the steps in order and skips those without config, not reached or already claimed.
// Granting happens at once inside the loop; the currencies, cards and boxes collected on the way
// serve only the animations that follow.
void UIPackageStarterPopupForm::OnClaim() {
    PlayButtonSound();
    DataPlayer* player = OfferScreenParts::Player();
    const DataShop* shop = OfferScreenParts::Shop();
    if (!param_ || !player || !shop) return;
    UserData& user = player->userData();
    const std::string position = "ShopItemId_" + std::to_string(param_->ShopItemData->Id());
    std::vector<OfferScreenParts::Reward> currencies, cards;
    int boxes = 0;
    for (int step = 1; step <= StarterRules::kSteps; ++step) {
        auto config = StarterRules::Config(step);
        if (!config || !StarterRules::Reached(*config, user.stageId) ||
            StarterRules::Claimed(step, user.userStarterGiftClaimSteps))
            continue;
        // Recorded before the rewards are granted, so that the Claimed test and the RefreshUI
        // below already see the step as done.
        user.userStarterGiftClaimSteps.push_back(step);
        for (const std::string& text : SplitBars(config->rewards)) {
            auto part = RewardPart::Parse(text);
            // Asked before AddReward, so the answer describes the shop as it was before this
            // reward was granted.
            const bool openableBox = part && part->type == int(EnumItemType::Box) && shop->CanOpenBox(part->id);
            // Takes the raw text, so a reward that fails to parse is still handed to the player
            // and merely gets no animation.
            player->AddReward(text);
            if (!part) continue;
            if (part->type == int(EnumItemType::Currency)) {
                currencies.push_back(OfferScreenParts::Describe(*part));
                OfferScreenParts::ShowPending({currencies.back()}, position);
            } else if (part->type == int(EnumItemType::Manager)) {
                cards.push_back(OfferScreenParts::Describe(*part));
            } else if (openableBox) {
                boxes += 1;
            }
        }
    }
    OfferScreenParts::FlyCurrencies(currencies, OfferScreenParts::CanvasPoint(Find("btnClaim")));
    const StarterRules::Schedule schedule = StarterRules::Plan(!currencies.empty(), int(cards.size()));
    // Plan has to return a time for each card, as both lists share the index i. The card is copied
    // into the callback because the local list is gone when the delay ends, and the form manager
    // is looked up only then.
    for (std::size_t i = 0; i < cards.size(); ++i)
        OfferScreenParts::After(schedule.cardTimes[i], [card = cards[i]] {
            if (engine::FormManager* ui = GameEntry::UI())
                UIExtension::OpenUIForm(*ui, EnumUIForm::UIStarPassGetRewardForm, std::any(card));
        });
    OfferScreenParts::ReleaseBoxesAfter(boxes, schedule.boxTime);
    RefreshUI();
    // Sent after the steps are stored, because the open shop screen answers by redrawing its gift
    // cards.
    PlayerServices::Fire(this, StarterGiftClaimEndEventArgs::Create());
    Close();
}

void UIPackageStarterPopupForm::OnClose(bool isShutdown, const std::any& userData) {
    ScreenForm::OnClose(isShutdown, userData);
    param_ = nullptr;
}

}  // namespace Varnok
