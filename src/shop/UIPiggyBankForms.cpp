/*
 * Runs the two piggy-bank screens on a shared base that attaches the pig, wires the tip and buy
 * buttons and redraws on each bank event through the virtual Redraw. Each OnOpen adds its own
 * buttons, calls Wire, sets the fixed texts and then calls Redraw for the values that change.
 * Breaking the bank open and raising its level both go through the player, and the screens act
 * only in the callbacks.
 */
#include "shop/UIPiggyBankForms.h"

#include <fmt/format.h>

#include "engine/anim/SkeletonRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "framework/GameEntry.h"
#include "framework/events/ShopEvents.h"
#include "framework/forms/UIExtension.h"
#include "player/DataPlayer.h"
#include "player/PlayerServices.h"
#include "screenkit/FormSamples.h"
#include "screenkit/GuideHost.h"
#include "screenkit/ScreenServices.h"
#include "services/ItemResourceData.h"
#include "shop/OfferRules.h"
#include "shop/OfferScreenParts.h"

namespace Varnok {

namespace {

/// The tutorial of the caught fish, which opening the bank starts.
constexpr int kCatchFishGuideGroup = 201;
const bool kNotFull = engine::FormClasses::Register<UIPiggyBankForm>("UIPiggyBankForm");
const bool kFull = engine::FormClasses::Register<UIPiggyBankPopupForm>("UIPiggyBankPopupForm");
// One immediately called lambda makes both registrations; the bool exists only to have it run
// during initialisation.
const bool kUIPiggyBankFormsSamples = [] {
    FormSamples::Register(
        133, [](LevelControl*) { return std::any(); }, 1.2f);
    FormSamples::Register(134, [](LevelControl*) { return std::any(); });
    return true;
}();

}  // namespace

// ---- Both screens ----

void UIPiggyBankFormBase::OnInit(const std::any& userData) {
    // pig_ stays null when the layout has no such node, so later uses test it.
    ScreenForm::OnInit(userData);
    if (engine::Node* node = Find("piggySkeleton")) pig_ = OfferScreenParts::AttachSkeleton(*node, kSkeleton);
}

// Draws no values itself: each OnOpen has to call Redraw afterwards. The tip and its close button
// are switched off first, as they would otherwise keep the state a previous opening left them in.
void UIPiggyBankFormBase::Wire(EnumSound tipCloseSound) {
    SetActive("tipPop", false);
    SetActive("btnCloseTip", false);
    OnClick("btnTip", [this] {
        PlaySound(EnumSound::ui_popup);
        SetActive("tipPop", true);
        SetActive("btnCloseTip", true);
    });
    OnClick("btnCloseTip", [this, tipCloseSound] {
        PlaySound(tipCloseSound);
        SetActive("tipPop", false);
        SetActive("btnCloseTip", false);
    });
    OnClick("btnBuy", [this] {
        PlayButtonSound();
        BreakOpen();
    });
    Listen(this, &UIPiggyBankFormBase::OnPiggyBankRefresh);
    // Started again on each opening, since OnClose clears track 0.
    if (pig_) pig_->State().SetAnimation(0, "idle", true);
}

// The numbers run opposite ways: a player with no ads gets the Form1 title but skin 2, others the
// Form2 title and skin 1. A missing player counts as having ads.
void UIPiggyBankFormBase::RedrawTitle() {
    const DataPlayer* player = OfferScreenParts::Player();
    const bool noAds = player && player->NoAds();
    SetTextKey("title", noAds ? "UIPiggyBankPopupForm1_title" : "UIPiggyBankPopupForm2_title");
    if (pig_) pig_->GetSkeleton().SetSkin(noAds ? "2" : "1");
}

void UIPiggyBankFormBase::BreakOpen() {
    DataPlayer* player = OfferScreenParts::Player();
    if (!player) return;
    // Read before the bank is opened and captured by value, so the animation shows the amount held
    // at the click. With 120 stored, the callback builds a currency reward of 120 whatever the
    // bank holds by then.
    const int stored = player->GetStorageDiamondCount();
    player->OpenPiggyBanK([this, stored] {
        Close();
        auto reward = OfferScreenParts::Describe(RewardPart{int(EnumItemType::Currency), 2, stored, "1_2"});
        // The event gets a raw pointer, which stays valid here because the callback holds `reward`
        // until it ends; the fly form is then given the owning pointer. The event goes out before
        // that form opens, so currency displays can prepare first.
        PlayerServices::Fire(this, UITempCurrencyRefreshEventArgs::Create(reward.get(), true));
        if (engine::FormManager* ui = GameEntry::UI())
            UIExtension::OpenUIForm(*ui, EnumUIForm::UIItemsFlyForm,
                                    std::any(UIItemsFlyParam::Create(reward, {}, {}, true)));
    });
}

void UIPiggyBankFormBase::OnClose(bool isShutdown, const std::any& userData) {
    ScreenForm::OnClose(isShutdown, userData);
    if (pig_) pig_->State().ClearTrack(0);
}

// ---- Not full ----

void UIPiggyBankForm::OnOpen(const std::any& userData) {
    GuiForm::OnOpen(userData, kFadeIn);
    OnClick("btnClose", [this] {
        PlayButtonSound();
        Close(kFadeOut);
    });
    Wire(EnumSound::ui_popup);
    SetTextKey("info0", "piggy_bank_current_gem");
    SetTextKey("info1", "piggy_bank_desc");
    SetTextKey("info2", "piggy_bank_open_condition");
    SetTextKey("btnTitle", "piggy_bank_break_open");
    Redraw();
    PopIn("panel");
    // The piggy bank starts the tutorial of the caught fish rather than choosing a group.
    if (auto* guide = GetNode().Get<GuideHost>()) {
        guide->InitData();
        guide->TriggerGuideGroup(kCatchFishGuideGroup);
    }
}

// Nothing is cached between calls, so a bank event that changes the amount, level or capacity is
// covered by running this again.
void UIPiggyBankForm::Redraw() {
    const DataPlayer* player = OfferScreenParts::Player();
    if (!player) return;
    RedrawTitle();
    const int stored = player->GetStorageDiamondCount();
    // Passing -1 asks for the capacity at the present level; the full-bank screen passes a level
    // number to ask about another one.
    const int capacity = player->GetStorageMaxDiamondCount(-1);
    const int minimum = player->GetMinOpenBankDiamondCount();
    SetText("diamondCount", std::to_string(stored));
    SetText("level", fmt::format("Lv.{0}", player->GetPiggyBankLv()));
    SetText("diamondCount1", std::to_string(minimum));
    SetText("diamondCount2", std::to_string(capacity));
    // One value drives both the slider and the fill image, which keeps the two in step.
    const float fill = PiggyBankRules::Fill(stored, capacity);
    if (auto* slider = Find<engine::ui::Slider>("Slider")) slider->SetNormalized(fill, false);
    if (auto* bar = Find<engine::ui::Image>("newFill")) bar->fillAmount = fill;
    SetText("tipInfo", player->GetPiggyBankDesc());
    if (auto* buy = Find<engine::ui::Button>("btnBuy")) buy->SetInteractable(player->IsEnoughToOpenBank());

    // Without the slider there is no width to place the labels by, so only the placing is skipped;
    // the texts above are already set.
    auto* slider = Find<engine::ui::RectTransform>("Slider");
    if (!slider) return;
    const float width = slider->Size().x;
    auto place = [this](const char* name, float x) {
        if (auto* label = Find<engine::ui::RectTransform>(name))
            label->SetAnchoredPosition({x, label->AnchoredPosition().y});
    };
    // Only x changes and each label keeps its own y. On a slider 400 wide the capacity label goes
    // to x = 400, while the minimum's label is placed from the ratio rules, which need the width
    // and both counts.
    place("diamondCount2", width);
    place("diamondCount1", PiggyBankRules::MinimumLabelX(width, minimum, capacity));
}

// ---- Full ----

void UIPiggyBankPopupForm::OnOpen(const std::any& userData) {
    ScreenForm::OnOpen(userData);
    OnClick("btnClose", [this] {
        PlayButtonSound();
        Close(true);
    });
    OnClick("btnLvUp", [this] {
        PlayButtonSound();
        DataPlayer* player = OfferScreenParts::Player();
        if (!player) return;
        // Runs in the upgrade's callback: this screen closes first, then the player opens the
        // piggy bank again, so the next screen is drawn from the new level.
        player->UpgradeBankLv([this, player] {
            Close(true);
            player->OpenPiggyBankForm();
        });
    });
    Wire(EnumSound::ui_button);
    SetTextKey("desc", "piggy_bank_full_desc");
    SetTextKey("breakOpen", "piggy_bank_break_open");
    SetTextKey("lvUpGiftTip1", "piggy_bank_lvupgift_tip2");
    SetTextKey("lvUpGiftTip2", "piggy_bank_nextlv_gem");
    SetTextKey("lvUpGiftTip3", "piggy_bank_lvupgift_tip");
    SetTextKey("lvUpGiftTip4", "UICarItem1_machineName_Tex");
    Redraw();
    PopIn("panel");
    PlaySound(EnumSound::ui_popup);
}

void UIPiggyBankPopupForm::Redraw() {
    const DataPlayer* player = OfferScreenParts::Player();
    if (!player) return;
    RedrawTitle();
    const int level = player->GetPiggyBankLv();
    SetText("level", fmt::format("Lv.{0}", level));
    SetText("storageInfo",
            fmt::format("{0} / {1}", player->GetStorageDiamondCount(), player->GetStorageMaxDiamondCount(-1)));
    SetText("tipInfo", player->GetPiggyBankDesc());
    // At the top level the offer is hidden and the next capacity is not asked for. At level 3 of a
    // longer ladder, limitCount shows the capacity of level 4.
    const bool top = player->IsMaxLv();
    SetActive("upgradGift", !top);
    if (!top) SetText("limitCount", std::to_string(player->GetStorageMaxDiamondCount(level + 1)));
}

}  // namespace Varnok
