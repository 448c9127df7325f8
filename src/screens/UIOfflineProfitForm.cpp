/*
 * Shows what was earned while the player was away and offers three ways to collect it. OnOpen
 * takes the player module and the opening argument, marks the reward as pending and calls Refresh,
 * which fills texts, prices and icons from both. Each collecting click hands the mode and the
 * minutes to the player module; the direct one closes the form at once, the ad and diamond ones
 * close it from a callback. OnClose drops the argument, and the handlers that need it then return
 * early.
 */
#include "screens/UIOfflineProfitForm.h"

#include <algorithm>
#include <cmath>

#include "config/ProductionData.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "framework/DataComponent.h"
#include "framework/GameEntry.h"
#include "framework/IntStringUtility.h"
#include "framework/TimeUtility.h"
#include "framework/events/ScreenEvents.h"
#include "player/DataPlayer.h"
#include "player/PlayerServices.h"
#include "scene/ScenePointer.h"
#include "screenkit/FormSamples.h"
#include "screenkit/ScreenServices.h"
#include "screens/UIMainForm.h"

namespace Varnok {

namespace {

const bool kUIOfflineProfitFormRegistered = engine::FormClasses::Register<UIOfflineProfitForm>("UIOfflineProfitForm");
// The pointer is cast to UIFormArgument* before it goes into std::any because any_cast matches the
// stored type exactly; a UIOfflineProfitParam* stored as it is could not be read back as the base
// pointer.
const bool kUIOfflineProfitFormSample = FormSamples::Register(
    132, [](LevelControl*) { return std::any(static_cast<UIFormArgument*>(UIOfflineProfitParam::Create(0, 90.0))); });

}  // namespace

std::string UIOfflineProfitForm::HoursText(double hours, engine::Language language) {
    return ScreenText::OneDecimal(hours) + (language == engine::Language::ChineseSimplified ? "小时" : "h");
}

// Both sides are turned into seconds, so the unit cancels out: 90 minutes of 120 give 5400 / 7200
// = 0.75, and 150 of 120 give 1.25, cut to 1. A limit of zero or less counts as full, which also
// avoids dividing by zero.
float UIOfflineProfitForm::TimeShare(double offlineMinutes, int maxMinutes) {
    if (maxMinutes <= 0) return 1;
    return float(std::clamp(offlineMinutes * 60 / (double(maxMinutes) * 60), 0.0, 1.0));
}

int UIOfflineProfitForm::StageId() const {
    return player_ ? player_->userData().stageId : 0;
}

void UIOfflineProfitForm::OnOpen(const std::any& userData) {
    // The address of what Get returns cannot report a missing module, so Module is asked first and
    // player_ stays null without it. It must be set before the tracking call, whose StageId()
    // reads it.
    player_ = PlayerServices::Module<DataPlayer>() ? &GameEntry::Data()->Get<DataPlayer>() : nullptr;
    ScreenForm::Track([this](Tracking& t) { t.OffLineOpenOnStageEvent(StageId()); });
    ScreenForm::OnOpen(userData);
    param_ = Argument<UIOfflineProfitParam>(userData);
    // Both are needed from here on. Without them no button is bound and no reward is marked as
    // pending.
    if (!param_ || !player_) {
        engine::Log::Error("UIOfflineProfitParam is nil");
        return;
    }
    OnClick("btnReceive", [this] { OnReceiveClick(); });
    OnClick("btnAdProfit", [this] { OnAdProfitClick(); });
    OnClick("btnDiamondProfit", [this] { OnDiamondProfitClick(); });
    OnClick("btnJump", [this] { OnJumpClick(); });
    // While pending the mode's offline start stays where it was, so the time away keeps growing.
    player_->SetOfflineReward(param_->ModeType, true);
    SetActive("ShopGiftNoadItem", !player_->NoAds());
    Refresh();
    PopIn("panel");
    PlaySound(EnumSound::ui_popup);
}

// A name is looked up for mode 0 alone; other modes, a missing table or an unknown stage give the
// placeholder.
std::string UIOfflineProfitForm::StageName() const {
    if (!param_ || param_->ModeType != 0 || !player_) return "???";
    const auto* stages = PlayerServices::Module<DataStageTable>();
    const StageTableData* row = stages ? stages->GetStageTableData(player_->userData().currentStage) : nullptr;
    return row ? ScreenText::Get(row->Row().Name) : "???";
}

void UIOfflineProfitForm::Refresh() {
    if (!param_ || !player_) return;
    const int maxMinutes = player_->GetOfflineProfitMaxAddMinutes();
    const double maxHours = maxMinutes / 60.0;
    // The cast drops the fraction of a second: 1.99 minutes are 119.4 seconds and become 119.
    const auto seconds = static_cast<std::int64_t>(param_->OfflineMinutes * 60);
    SetTextKey("title", "UIOfflineProfitForm_title");
    SetText("timeLimit", ScreenText::Format("UIOfflineProfitForm_time_limit", {ScreenText::OneDecimal(maxHours)}));
    SetText("maxTimeOffline", HoursText(maxHours, ScreenText::Current()));
    SetText("description",
            ScreenText::Format("UIOfflineProfitForm_description", {TimeUtility::ChangeSeconds2CommonStr(seconds, 2)}));
    SetText("timeOffline", TimeUtility::ChangeSeconds2CommonStr(seconds, 3));
    SetText("description2", ScreenText::Format("UIOfflineProfitForm_description2", {StageName()}));
    SetTextKey("profitTip", "UIOfflineProfitForm_profit_tip");
    SetTextKey("continueTxt", "UIOfflineProfitForm_continue");
    SetText("adInfo", ScreenText::Format("UIOfflineProfitForm_multiple", {"2"}));
    SetText("diamondInfo", ScreenText::Format("UIOfflineProfitForm_multiple", {"3"}));
    SetTextKey("giftDesc", "UIOfflineProfitForm_gift_desc");
    SetTextKey("btnDollarDesc", "UIOfflineProfitForm_dollar_desc");
    SetText("rewardCount", IntStringUtility::BigIntegerToString(
                               player_->GetBaseOfflineProfit(param_->ModeType, param_->OfflineMinutes)));
    if (auto* slider = Find<engine::ui::Slider>("Slider"))
        slider->SetValue(TimeShare(param_->OfflineMinutes, maxMinutes), false);

    const UserData& user = player_->userData();
    // The diamond price depends on whether ads are removed. If they are not, tickets take the
    // place of the ad icon: with adTicket at 0 the ad icon shows, with 3 the ticket icon and its
    // count show instead.
    if (player_->NoAds()) {
        SetText("diamondCount", std::to_string(player_->GetOfflineProfitCostDiamondWithNoad()));
        for (const char* name : {"ticketBg", "adIcon", "ticketIcon"}) SetActive(name, false);
    } else {
        SetText("diamondCount", std::to_string(player_->GetOfflineProfitCostDiamondWithoutNoad()));
        const bool tickets = user.adTicket > 0;
        SetActive("adIcon", !tickets);
        SetActive("ticketBg", tickets);
        SetActive("ticketIcon", tickets);
        if (tickets) SetText("ticketInfo", UIMainForm::CountText(user.adTicket));
    }

    switch (param_->ModeType) {
        case 0:
        case 1:
        case 2:
            SetSprite("bg", "community", param_->ModeType == 0 ? kBackgroundMain : kBackgroundEvent);
            SetSprite("managerIcon", "community", "ui_duihuakuang_lihui");
            SetSprite("rewardIcon", "Icon", "icon_jinbi");
            break;
        // A mode outside 0 to 2 has no art here, so the three images are emptied instead of
        // keeping what they last showed.
        default:
            for (const char* name : {"bg", "managerIcon", "rewardIcon"})
                if (auto* image = Find<engine::ui::Image>(name)) image->SetSprite(nullptr);
    }
}

void UIOfflineProfitForm::OnReceiveClick() {
    PlayButtonSound();
    if (!param_ || !player_) return;
    player_->GetProfitDirectly(param_->ModeType, param_->OfflineMinutes);
    Close();
}

void UIOfflineProfitForm::OnAdProfitClick() {
    PlayButtonSound();
    if (!param_ || !player_) return;
    // The answer may arrive after the form is gone, so the callback holds a Ref and tests it
    // before use. The form closes in the callback and not here, so it stays open until the profit
    // is granted.
    engine::Ref<UIOfflineProfitForm> self(this);
    player_->GetProfitWithAd(param_->ModeType, param_->OfflineMinutes, [self] {
        if (!self) return;
        ScreenForm::Track([&](Tracking& t) { t.OffLineDoubleEvent(self->StageId()); });
        self->Close();
    });
}

void UIOfflineProfitForm::OnDiamondProfitClick() {
    PlayButtonSound();
    if (!param_ || !player_) return;
    engine::Ref<UIOfflineProfitForm> self(this);
    player_->GetProfitWithDiamond(param_->ModeType, param_->OfflineMinutes, [self] {
        if (!self) return;
        PlaySound(EnumSound::effect_tipget);
        ScreenForm::Track([&](Tracking& t) { t.OffLineTripleEvent(self->StageId()); });
        self->Close();
    });
}

void UIOfflineProfitForm::OnJumpClick() {
    // The click counts only while ads are not removed; OnOpen hides ShopGiftNoadItem on the same
    // condition.
    if (!player_ || player_->NoAds()) return;
    PlayButtonSound();
    ScreenForm::Track([this](Tracking& t) { t.OffLineNoadEvent(StageId()); });
    Open(EnumUIForm::UIFreeAdGiftForm);
}

void UIOfflineProfitForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    ScreenForm::OnUpdate(elapseSeconds, realElapseSeconds);
    // A tutorial step takes the screen; the reward stays pending for the next opening.
    if (SceneGuide::IsGuiding()) Close();
}

void UIOfflineProfitForm::OnClose(bool isShutdown, const std::any& userData) {
    ScreenForm::OnClose(isShutdown, userData);
    // The argument belongs to this opening. With it cleared, a late click or Refresh stops at its
    // null test instead of using the old one.
    param_ = nullptr;
    if (engine::EventService* events = GameEntry::Event()) events->Fire(this, ShowPopUIEventArgs::Create());
}

}  // namespace Varnok
