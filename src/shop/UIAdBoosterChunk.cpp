/*
 * Shows ad booster offers as a strip of buttons, one per kind, all cloned from a template at the
 * start and reused. A create event starts the answer window, hands the offer to its kind's button
 * and appends that button to the active list. UpdateSeconds then lets the player module check its
 * offers and moves each active button's answer bar or buff countdown on. A click opens the pop-up
 * with the offer; the handle event that follows an answer either turns the button into a countdown
 * or closes it. The offers belong to the player module, and buttons only refer to them.
 */
#include "shop/UIAdBoosterChunk.h"

#include <algorithm>
#include <array>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "framework/FindData.h"
#include "framework/GameEntry.h"
#include "framework/IntStringUtility.h"
#include "framework/TimeUtility.h"
#include "framework/UIAnimationEvents.h"
#include "framework/events/ScreenEvents.h"
#include "framework/events/ShopEvents.h"
#include "framework/forms/UIExtension.h"
#include "player/DataPlayer.h"
#include "player/PlayerServices.h"
#include "player/PlayerTime.h"
#include "screenkit/ScreenForm.h"
#include "screenkit/WidgetHelpers.h"
#include "shop/UIAdBoosterPopupForm.h"

namespace Varnok {

namespace {

using FloatKey = engine::Key<float>;
using engine::Ease;

struct KindLook {
    const char* titleKey;  // empty for the gold offer, whose title is its reward
    const char* icon;
    const char* background;
};

KindLook LookOf(EnumAdBooster kind) {
    switch (kind) {
        case EnumAdBooster::VIP_Gold:
            return {"", "icon_jinbijiasu", "ui_guanggaojiasuqi_di_1"};
        case EnumAdBooster::Wood:
            return {"UIAdBoosterBtn1_title", "icon_yujiasu", "ui_guanggaojiasuqi_di_1"};
        case EnumAdBooster::Material:
            return {"UIAdBoosterBtn2_title", "icon_cailiaopeisong", "ui_guanggaojiasuqi_di_1"};
        case EnumAdBooster::SpeedUp:
            return {"UIAdBoosterBtn3_title", "icon_shuangbeisudu", "ui_guanggaojiasuqi_di_1"};
        case EnumAdBooster::FlashOrder:
            return {"UIAdBoosterBtn4_title", "icon_kuaisuchushou", "ui_guanggaojiasuqi_di_2"};
    }
    return {"", "", ""};
}

/// The widget on the node at that path under the button.
template <class W>
W* At(const engine::Node& root, const char* path) {
    engine::Node* node = root.Find(path);
    return node ? node->Get<W>() : nullptr;
}

// Both the flag and a positive number of seconds are needed. Creating, binding and ticking an
// offer all ask here, so a bar is shown exactly for the offers that get a deadline.
bool HasAnswerWindow(const AdBooster& offer) {
    return offer.isTimeLimit && offer.responseSeconds > 0;
}

// The clip holds a bare pointer to the node, which must therefore outlive it. Here the animator
// sits on the button's root, and the target is that root or a node below it.
std::shared_ptr<engine::PropertyClip> ScaleClip(engine::Node& node, std::vector<FloatKey> keys, float seconds) {
    auto clip = std::make_shared<engine::PropertyClip>(seconds);
    engine::Node* target = &node;
    clip->Add([target](float s) { target->SetScale(s); }, std::move(keys), target);
    return clip;
}

/// Pops the button in, keeps it still, and shrinks it away; the close clip reports its end
/// through the button's animation-event hook.
engine::Animator& BuildAnimator(engine::Node& root, UIAnimationEvents& events) {
    auto& animator = root.Add<engine::Animator>();
    animator.AddParameter("open", engine::AnimatorParameterType::Trigger);
    animator.AddParameter("close", engine::AnimatorParameterType::Trigger);
    const float in = UIAdBoosterBtn::kOpenSeconds, out = UIAdBoosterBtn::kCloseSeconds;
    animator.AddState("Hidden", ScaleClip(root, {FloatKey{0, 0}, FloatKey{0.1f, 0}}, 0.1f));
    animator.AddState("Open", ScaleClip(root,
                                        {FloatKey{0, 0.2f, Ease::OutQuad}, FloatKey{in * 0.7f, 1.12f, Ease::InOutQuad},
                                         FloatKey{in, 1}},
                                        in));
    // Once open only the badge breathes: a text that kept changing size would be drawn anew
    // every frame.
    engine::Node* icon = root.Find("animRoot/left/boosterIcon");
    // A layout without the icon falls back to the whole button, so the state still has something
    // to animate.
    engine::Node& breathing = icon ? *icon : root;
    animator.AddState(
        "Shown",
        ScaleClip(breathing,
                  {FloatKey{0, 1, Ease::InOutQuad}, FloatKey{0.8f, 1.08f, Ease::InOutQuad}, FloatKey{1.6f, 1}}, 1.6f),
        true);
    animator.AddState(
        "Close",
        ScaleClip(root, {FloatKey{0, 1, Ease::OutQuad}, FloatKey{out * 0.3f, 1.1f, Ease::InQuad}, FloatKey{out, 0}},
                  out));
    animator.AddTransition("", "Open").When(animator, "open", engine::AnimatorTest::If);
    animator.AddTransition("", "Close").When(animator, "close", engine::AnimatorTest::If);
    animator.AddTransition("Open", "Shown").ExitTime(1);
    engine::Ref<UIAnimationEvents> hook(&events);
    animator.onClipEnd = [hook](const std::string& state) {
        // Only the end of the close clip is passed on, since it leads to CloseEnd, which hides the
        // node. The ends of the other states must not get there.
        if (state == "Close" && hook) hook->OnAnimationEnd();
    };
    return animator;
}

}  // namespace

// ---- A button ----

void UIAdBoosterBtn::OnInit(UIAdBoosterChunk& chunk) {
    chunk_ = &chunk;
    engine::Node& root = GetNode();
    button_ = At<engine::ui::Button>(root, "animRoot");
    background_ = At<engine::ui::Image>(root, "animRoot");
    icon_ = At<engine::ui::Image>(root, "animRoot/left/boosterIcon");
    slider_ = root.Find("animRoot/left/Slider");
    sliderFill_ = At<engine::ui::Image>(root, "animRoot/left/Slider/fill");
    title_ = At<engine::ui::Text>(root, "animRoot/title");
    time_ = At<engine::ui::Text>(root, "animRoot/time");
    if (button_) button_->onClick.Add([this] { OnClick(); });
    // The hook is added before the animator, because BuildAnimator needs it for the clip-end
    // callback.
    auto& events = root.Add<UIAnimationEvents>();
    events.animEndEvent.Add([this] { CloseEnd(); });
    animator_ = &BuildAnimator(root, events);
}

void UIAdBoosterBtn::SetInteractable(bool interactable) {
    // Kept apart from the widget's own state, so OnClick can refuse a press even if the layout's
    // button was not found here.
    interactable_ = interactable;
    if (!button_) return;
    // The look stays bright: a counting buff is not a disabled button.
    button_->greyWhenDisabled = false;
    button_->SetInteractable(interactable);
}

// A button is reused for each offer of its kind, so whatever an earlier offer changed is set again
// here: clickability, title, countdown and bar. A null offer only unbinds the button and leaves
// its look alone.
void UIAdBoosterBtn::SetData(AdBooster* adBooster) {
    SetInteractable(true);
    adBooster_ = adBooster;
    if (!adBooster) return;
    // OnInit and CloseEnd leave the node inactive, so it is switched on before the open animation
    // is triggered.
    GetNode().SetActive(true);
    if (animator_) animator_->SetTrigger("open");
    const EnumAdBooster kind = adBooster->enumAdBooster;
    const KindLook look = LookOf(kind);
    titleKey_ = look.titleKey;
    // The gold offer's title is its amount and has no text key. Both title fields must be filled
    // before SetTitle, which chooses between them.
    titleText_ = kind == EnumAdBooster::VIP_Gold ? IntStringUtility::BigIntegerToString(adBooster->rewardCount) : "";
    SetTitle();
    WidgetHelpers::SetSprite(icon_, "Activity", look.icon);
    WidgetHelpers::SetSprite(background_, "Activity", look.background);
    if (background_ && background_->sprite) background_->SetNativeSize();
    WidgetHelpers::SetShown(title_, true);
    WidgetHelpers::SetShown(time_, false);
    const bool window = HasAnswerWindow(*adBooster);
    WidgetHelpers::SetShown(slider_, window);
    // Draws the bar at once, so a reused button does not show the previous offer's fill until the
    // next second.
    if (window) UpdateSlider();
}

// Also runs on a language change: keyed titles are looked up again, while the gold amount keeps
// its text and only has its font reapplied.
void UIAdBoosterBtn::SetTitle() {
    const AdBooster* offer = adBooster_.Get();
    if (!offer || !title_) return;
    WidgetHelpers::SetText(title_,
                           offer->enumAdBooster == EnumAdBooster::VIP_Gold ? titleText_ : ScreenText::Get(titleKey_));
    WidgetHelpers::ApplyFonts(title_->GetNode());
}

// Shows the share of the answer window that is left and rejects the offer once it has run out.
// With a window of 60 seconds and 45 left, the fill is 0.75. Answered or ended offers are skipped,
// because their deadline no longer matters.
void UIAdBoosterBtn::UpdateSlider() {
    AdBooster* offer = adBooster_.Get();
    if (!offer || !HasAnswerWindow(*offer)) return;
    if (offer->enumAdBoosterState == EnumAdBoosterState::Active || offer->enumAdBoosterState == EnumAdBoosterState::End)
        return;
    // A deadline of -1 means that the offer waits without limit, so the bar stays full and no
    // rejection follows.
    if (offer->enterResponseEndTicks == -1) {
        if (sliderFill_) sliderFill_->fillAmount = 1;
        return;
    }
    // Integer division drops the fraction towards zero, so a deadline missed by half a second
    // still counts as 0 left. The offer is rejected only from one full second past it.
    const std::int64_t left = (offer->enterResponseEndTicks - PlayerTime::NowTicks()) / PlayerTime::kTicksPerSecond;
    DataPlayer* player = chunk_ ? chunk_->Player() : nullptr;
    if (!player) return;
    if (left >= 0) {
        const int window = player->GetAdBoosterTimeLimit(offer->enumAdBooster);
        if (sliderFill_ && window > 0) sliderFill_->fillAmount = std::clamp(float(left) / float(window), 0.0f, 1.0f);
        return;
    }
    // The player is looking at this very offer: it waits for the answer.
    if (UIAdBoosterPopupForm::ShownOffer() == offer) return;
    player->RejectAdBooster(*offer);
}

// Only a claimed speed-up or flash order counts down on its button; other kinds and offers not yet
// active return untouched. The end time is read from the player on each call and not stored here,
// so a changed end shows at the next tick.
void UIAdBoosterBtn::RefreshCountTime() {
    AdBooster* offer = adBooster_.Get();
    if (!offer || offer->enumAdBoosterState != EnumAdBoosterState::Active) return;
    const EnumAdBooster kind = offer->enumAdBooster;
    if (kind != EnumAdBooster::FlashOrder && kind != EnumAdBooster::SpeedUp) return;
    DataPlayer* player = chunk_ ? chunk_->Player() : nullptr;
    if (!player) return;
    const std::int64_t end =
        kind == EnumAdBooster::SpeedUp ? player->GetSpeedUpBuffEndTicks() : player->GetFlashOrderBuffEndTicks();
    const std::int64_t now = PlayerTime::NowTicks();
    // At the end the player module is told and no text is written, so the countdown never shows a
    // negative time.
    if (now >= end) {
        player->TimeOverAdBooster(*offer);
        return;
    }
    WidgetHelpers::SetShown(title_, false);
    WidgetHelpers::SetShown(time_, true);
    WidgetHelpers::SetText(time_, TimeUtility::ChangeSeconds2CommonStr((end - now) / PlayerTime::kTicksPerSecond, 2));
    if (time_) WidgetHelpers::ApplyFonts(time_->GetNode());
}

// Turns an offer button into a buff display after a claim. The countdown is written right away, or
// the old title would stay until the next second.
void UIAdBoosterBtn::Refresh() {
    WidgetHelpers::SetShown(slider_, false);
    SetInteractable(false);
    RefreshCountTime();
}

// The button leaves the active list at once, but its node stays visible until the close clip ends.
// An offer of the same kind arriving in between can therefore bind the button again, and CloseEnd
// then finds it listed and does not hide it.
void UIAdBoosterBtn::CloseAdBooster() {
    if (animator_) animator_->SetTrigger("close");
    SetInteractable(false);
    if (chunk_) chunk_->TryRemoveAdBooster(*this);
}

void UIAdBoosterBtn::CloseEnd() {
    // A button shown again while it was closing stays.
    if (chunk_) {
        const auto& shown = chunk_->Shown();
        if (std::find(shown.begin(), shown.end(), this) != shown.end()) return;
    }
    GetNode().SetActive(false);
}

void UIAdBoosterBtn::OnClick() {
    if (!interactable_) return;
    ScreenForm::PlayButtonSound();
    AdBooster* offer = adBooster_.Get();
    if (!offer) return;
    // The any holds a plain AdBooster pointer, so the pop-up must ask for exactly that type.
    if (auto* ui = GameEntry::UI()) UIExtension::OpenUIForm(*ui, EnumUIForm::UIAdBoosterPopupForm, std::any(offer));
}

// ---- The strip ----

void UIAdBoosterChunk::OnInit() {
    player_ = FindData<DataPlayer>();
    engine::Node& strip = GetNode();
    engine::Node* templateNode = strip.Find(kTemplateName);
    if (!templateNode) {
        engine::Log::Error("UIAdBoosterChunk has no {0}", kTemplateName);
        return;
    }
    // Taking the template out of the strip keeps it from being shown beside its copies. It is
    // destroyed when this function returns, so later buttons cannot be cloned from it.
    std::unique_ptr<engine::Node> pattern = strip.Release(*templateNode);
    for (EnumAdBooster kind : kKinds) {
        std::unique_ptr<engine::Node> copy = pattern->Clone();
        copy->SetName("ad_booster_" + std::to_string(int(kind)));
        engine::Node& node = strip.AddChild(std::move(copy));
        auto& button = node.Add<UIAdBoosterBtn>();
        button.OnInit(*this);
        dicAdBoosterBtn_[kind] = &button;
        node.SetActive(false);
    }
}

void UIAdBoosterChunk::OnOpen() {
    // Looked up anew at each opening, so a null found in OnInit does not last.
    player_ = FindData<DataPlayer>();
    if (engine::EventService* events = GameEntry::Event()) {
        subscriptions_ = engine::EventSubscriptions::Create(*events, "UIAdBoosterChunk");
        subscriptions_->Subscribe(this, &UIAdBoosterChunk::OnAdBoosterCreate);
        subscriptions_->Subscribe(this, &UIAdBoosterChunk::OnAdBoosterHandle);
        subscriptions_->Subscribe(this, &UIAdBoosterChunk::OnLanguageChange);
    }
    // Comes after the subscriptions, so that create events raised during this call find their
    // handler.
    if (player_) player_->RestoreAdBooster();
}

void UIAdBoosterChunk::UpdateSeconds() {
    if (!player_) return;
    // Runs before the list is copied, so buttons added or removed by this check are already taken
    // into account in the same second.
    player_->CheckAdBooster();
    // A button may leave the list while it is updated.
    std::array<UIAdBoosterBtn*, std::size(kKinds)> shown{};
    // The copy lets a rejected or expired offer remove its button from the list without breaking
    // the loop. One slot per kind is enough, because a button is listed at most once; unused slots
    // stay null and end the loop.
    std::copy_n(activeAdBoosterBtns_.begin(), std::min(activeAdBoosterBtns_.size(), shown.size()), shown.begin());
    for (UIAdBoosterBtn* button : shown) {
        if (!button) break;
        button->UpdateSlider();
        button->RefreshCountTime();
    }
}

void UIAdBoosterChunk::OnClose() {
    subscriptions_.Reset();
}

void UIAdBoosterChunk::TryRemoveAdBooster(UIAdBoosterBtn& button) {
    // A button that is not listed is ignored, so closing the same one twice does no harm here.
    auto it = std::find(activeAdBoosterBtns_.begin(), activeAdBoosterBtns_.end(), &button);
    if (it != activeAdBoosterBtns_.end()) activeAdBoosterBtns_.erase(it);
}

UIAdBoosterBtn* UIAdBoosterChunk::Button(EnumAdBooster kind) const {
    auto it = dicAdBoosterBtn_.find(kind);
    return it == dicAdBoosterBtn_.end() ? nullptr : it->second;
}

void UIAdBoosterChunk::OnAdBoosterCreate(engine::EventSender, ActivityAdBoosterCreateEventArgs& e) {
    AdBooster* offer = e.adBooster;
    if (!offer || !player_) return;
    // Only a deadline of 0 is filled in, so an offer that already carries one, or the -1 for no
    // limit, keeps it when announced again.
    if (HasAnswerWindow(*offer) && offer->enterResponseEndTicks == 0) {
        const std::int64_t* created = player_->userData().userAdBoosterCreateCount.Get(offer->enumAdBooster);
        // The first gold offer, with no creation count or a count of at most 1, gets no deadline.
        // Other offers end responseSeconds from now; the factor is widened to 64 bits before it is
        // multiplied into ticks.
        const bool firstGold = offer->enumAdBooster == EnumAdBooster::VIP_Gold && (!created || *created <= 1);
        offer->enterResponseEndTicks =
            firstGold ? -1
                      : PlayerTime::NowTicks() + std::int64_t(offer->responseSeconds) * PlayerTime::kTicksPerSecond;
    }
    UIAdBoosterBtn* button = Button(offer->enumAdBooster);
    if (!button) return;
    // A kind already on the strip keeps its current offer: the new one is not bound, no sound
    // plays and the order does not change.
    if (std::find(activeAdBoosterBtns_.begin(), activeAdBoosterBtns_.end(), button) != activeAdBoosterBtns_.end())
        return;
    button->SetData(offer);
    if (engine::SoundService* sound = GameEntry::Sound()) SoundExtension::PlaySound(*sound, EnumSound::ui_booster);
    activeAdBoosterBtns_.push_back(button);
    // The clones were added in the order of the kinds, so siblings are reordered here to stand in
    // order of arrival. The layout is rebuilt last, when the new button is active and has its
    // title and size.
    for (std::size_t i = 0; i < activeAdBoosterBtns_.size(); ++i) activeAdBoosterBtns_[i]->GetNode().SetSiblingIndex(i);
    engine::ui::RebuildLayout(GetNode());
}

void UIAdBoosterChunk::OnAdBoosterHandle(engine::EventSender, ActivityAdBoosterHandleEventArgs& e) {
    if (!e.adBooster) return;
    UIAdBoosterBtn* button = Button(e.adBooster->enumAdBooster);
    if (!button) return;
    const EnumAdBooster kind = e.adBooster->enumAdBooster;
    // The button is found by the offer's kind, not by the offer itself. A claimed speed-up or
    // flash order stays on as a countdown, while other claims and every event without a claim
    // close the button.
    if (e.IsClaim && (kind == EnumAdBooster::SpeedUp || kind == EnumAdBooster::FlashOrder)) {
        button->Refresh();
    } else {
        button->CloseAdBooster();
    }
}

void UIAdBoosterChunk::OnLanguageChange(engine::EventSender, LanguageChangeEventArgs&) {
    // Inactive buttons need no update, because SetData fetches the title again when they are next
    // used.
    for (UIAdBoosterBtn* button : activeAdBoosterBtns_) button->SetTitle();
}

}  // namespace Varnok
