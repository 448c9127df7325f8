/*
 * Shows the watch-ads campaign: the time left on the revenue buff, the progress towards the daily
 * crate and the countdown to its reset. The buttons pass their actions to the player object and do
 * not redraw; the campaign refresh event does that through Redraw. Between events OnUpdate renews
 * just the two time displays, once a second. The mode is read into pattern_ on opening and used
 * for the crate, its ad count and the buff's end time. A null player_ turns drawing, updates and
 * the player's actions off.
 */
#include "shop/UIAdCampaignForm.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "config/ConfigKeys.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "framework/GameEntry.h"
#include "framework/TimeUtility.h"
#include "framework/events/ShopEvents.h"
#include "player/DataPlayer.h"
#include "player/PlayerServices.h"
#include "player/PlayerTime.h"
#include "screenkit/FormSamples.h"
#include "screenkit/ScreenServices.h"
#include "shop/OfferPresent.h"

namespace Varnok {

namespace {

const bool kUIAdCampaignFormRegistered = engine::FormClasses::Register<UIAdCampaignForm>("UIAdCampaignForm");
const bool kUIAdCampaignFormSample = FormSamples::Register(
    131, [](LevelControl*) { return std::any(); }, 1.2f);

/// A number of hours as the fewest decimals that say it ("0.5", "4").
std::string Hours(int minutes) {
    return fmt::format("{}", double(minutes) / 60.0);
}

// Turns a percentage into a factor: 200 gives "2" and 150 gives "1.5".
std::string Multiple(int percent) {
    return fmt::format("{}", double(percent) * 0.01);
}

}  // namespace

// Exactly one hour still counts as minutes: 3600 gives "60m 0s", 3601 gives "1h 0m" and 5400 gives
// "1h 30m".
std::string UIAdCampaignForm::BuffText(std::int64_t seconds) {
    if (seconds <= 0) return {};
    if (seconds > 3600) return fmt::format("{0}h {1}m", seconds / 3600, seconds % 3600 / 60);
    return fmt::format("{0}m {1}s", seconds / 60, seconds % 60);
}

// Negative input counts as 0, so the text never shows a minus sign; 3725 gives "1h 2m 5s".
std::string UIAdCampaignForm::ResetText(std::int64_t seconds) {
    seconds = std::max<std::int64_t>(seconds, 0);
    return fmt::format("{0:0}h {1}m {2}s", seconds / 3600, seconds % 3600 / 60, seconds % 60);
}

void UIAdCampaignForm::OnOpen(const std::any& userData) {
    GuiForm::OnOpen(userData, kFadeInSeconds);
    // The handlers read player_ when clicked, so they may be registered before it is set further
    // down.
    OnClick("btnWatchAd", [this] {
        PlayButtonSound();
        if (player_) player_->WatchAdCampaignAd(pattern_);
    });
    OnClick("btnClaim", [this] {
        PlayButtonSound();
        if (!player_) return;
        player_->ClaimWatchAdReward(pattern_);
        Track([](Tracking& t) { t.AdcampCrateEvent(); });
    });
    OnClick("btnJump", [this] {
        if (!player_ || player_->NoAds()) return;
        PlayButtonSound();
        Open(EnumUIForm::UIFreeAdGiftForm);
        Track([](Tracking& t) { t.AdcampNoadEvent(); });
    });
    OnClick("btnClose", [this] {
        PlayButtonSound();
        Close(kFadeOutSeconds);
    });
    // The slider and the toggles serve as progress displays, so the player must not be able to
    // move them.
    if (auto* slider = Find<engine::ui::Slider>("Slider")) slider->SetInteractable(false);
    if (engine::Node* root = Find("toggleRoot"))
        for (const auto& child : root->Children())
            if (auto* toggle = child->Get<engine::ui::Toggle>()) toggle->SetInteractable(false);
    // The whole-second refreshes fall on the clock's whole seconds.
    const std::int64_t ticks = PlayerTime::NowTicks();
    // Starts the timer at the fraction of the second already past: opened at 0.7 s into a second,
    // the first refresh comes after 0.3 s.
    timer_ = float(ticks % PlayerTime::kTicksPerSecond) / float(PlayerTime::kTicksPerSecond);
    player_ = OfferPresent::Player();
    pattern_ = player_ ? player_->userData().modeType : 0;
    Redraw();
    SetTextKey("title", "UIAdCampaignForm_title");
    SetTextKey("btnClaim_text", "mission_shortcut_btnClaim_Claim");
    SetTextKey("cdDesc", "Until_Reward_Resets");
    SetTextKey("giftDesc", "ShopGiftItem_gift11_giftDesc");
    Listen(this, &UIAdCampaignForm::OnRefresh);
}

void UIAdCampaignForm::OnClose(bool isShutdown, const std::any& userData) {
    ScreenForm::OnClose(isShutdown, userData);
    player_ = nullptr;
}

void UIAdCampaignForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    ScreenForm::OnUpdate(elapseSeconds, realElapseSeconds);
    if (!player_) return;
    timer_ += realElapseSeconds;
    if (timer_ < 1.0f) return;
    // Subtracting keeps the remainder, so the refreshes do not drift; setting 0 would lose part of
    // a frame each time. After a long frame the backlog is worked off one refresh per frame.
    timer_ -= 1.0f;
    RefreshBuff();
    RefreshResetTime();
}

void UIAdCampaignForm::ChangeAlpha(float alpha) {
    auto* bg = Find<engine::ui::Image>("bgSkeleton");
    if (!bg) return;
    // The colour channels fade together with alpha, so the background darkens as it turns
    // transparent; 0.5 gives 128 in all four.
    const auto v = std::uint8_t(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255));
    bg->color = engine::Color{v, v, v, v};
}

void UIAdCampaignForm::Redraw() {
    if (!player_) return;
    const engine::ConfigComponent& config = PlayerServices::Config();
    // Both durations are in minutes: Hours divides them by 60 for the text, and RefreshBuff
    // multiplies the maximum by 60 to get seconds.
    const int add = ConfigKeys::kAdcampDurationAdd.Get(config);
    const int max = ConfigKeys::kAdcampDurationMax.Get(config);
    const std::string multiple = Multiple(ConfigKeys::kAdcampRevenueMultiple.Get(config));
    SetText("campaignDesc", ScreenText::Format("campaignDesc", {Hours(add)}));
    SetText("timeDesc", ScreenText::Format("timeDesc", {Hours(max)}));
    SetText("additionDesc", ScreenText::Format("additionDesc", {multiple}));
    SetText("btnDesc", ScreenText::Format("btnDesc", {multiple}));

    const int need = player_->GetClaimNeedWatchAdCount();
    // With no reward configured, the box icon and its text keep what they showed before.
    if (auto reward = OfferPresent::Reward(player_->GetAdCampainRewardConfig(pattern_))) {
        SetSprite("boxIcon", reward->Atlas, reward->Icon);
        SetText("rewardDesc", ScreenText::Format("rewardDesc", {reward->Name, std::to_string(need)}));
    }
    RefreshBuff();
    SetActive("ShopGiftNoadItem", !player_->NoAds());
    ShowAdLook(player_->NoAds(), player_->userData().adTicket);

    const int count = player_->GetWatchAdCount(pattern_);
    // Checked before the count, because a claimed crate must show the reset countdown even though
    // enough ads have been watched.
    if (player_->IsWatchAdRewardClaimed(pattern_)) {
        SetActive("btnClaim", false);
        SetActive("toggleRoot", false);
        SetActive("afterGetReward", true);
        RefreshResetTime();
        return;
    }
    SetActive("afterGetReward", false);
    const bool ready = count >= need;
    SetActive("toggleRoot", !ready);
    SetActive("btnClaim", ready);
    if (ready) return;
    if (engine::Node* root = Find("toggleRoot")) {
        for (std::size_t i = 0; i < root->ChildCount(); ++i) {
            // The first count toggles are lit: with 2 ads watched, toggles 0 and 1 are on and the
            // rest off. The tick backgrounds are found by the same index, so their names must
            // follow the child order.
            const bool on = int(i) < count;
            if (auto* toggle = root->Child(i).Get<engine::ui::Toggle>()) toggle->SetIsOn(on, false);
            SetActive(fmt::format("toggleTickBg{0}", i), on);
        }
    }
}

// Uses player_ unchecked; Redraw and OnUpdate both test it before calling.
void UIAdCampaignForm::RefreshBuff() {
    const engine::ConfigComponent& config = PlayerServices::Config();
    const std::int64_t total = std::int64_t(ConfigKeys::kAdcampDurationMax.Get(config)) * 60;
    std::int64_t left = 0;
    if (player_->IsInAdCampaignDoubleBuff(player_->userData().modeType))
        left = (player_->GetBuffEndTicks(pattern_) - PlayerTime::NowTicks()) / PlayerTime::kTicksPerSecond;
    // Keeps the bar between empty and full, whatever the end time says. With a maximum of 240
    // minutes the total is 14400 s, so 3600 s left fills a quarter.
    left = std::clamp<std::int64_t>(left, 0, total);
    const float ratio = total > 0 ? float(left) / float(total) : 0;
    if (auto* slider = Find<engine::ui::Slider>("Slider")) slider->SetValue(ratio, false);
    // The full bar has its own sprite, copied onto the visible Fill from one of two template
    // images.
    const char* fill = ratio >= 1 ? "fillFull" : "fillPart";
    if (auto* from = Find<engine::ui::Image>(fill)) {
        if (auto* to = Find<engine::ui::Image>("Fill")) {
            to->SetSprite(from->sprite);
            to->spriteName = from->spriteName;
        }
    }
    SetText("buffCountDownTime", BuffText(left));
}

// Called from OnUpdate whether or not the crate is claimed, so the text is already current when
// afterGetReward appears.
void UIAdCampaignForm::RefreshResetTime() {
    SetText("rewardCdTime", ResetText(TimeUtility::GetToNextDayRemainingTime().count()));
}

void UIAdCampaignForm::OnRefresh(engine::EventSender, ActivityAdCampRefreshEventArgs&) {
    Redraw();
}

}  // namespace Varnok
