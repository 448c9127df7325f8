/*
 * Shows one booster offer and settles it by claim or refusal. OnOpen takes the offer from
 * userData, reports that it was seen, and lets Draw pick one of two layouts by the offer's kind. A
 * claim goes to the player object, and its callback reports the acceptance, flies the reward for
 * two of the kinds and closes the form; a refusal does its work at once. The held offer and the
 * opened_ flag live from OnOpen to OnClose, and ShownOffer reads both to tell other code what is
 * on screen.
 */
#include "shop/UIAdBoosterPopupForm.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "framework/GameEntry.h"
#include "framework/IntStringUtility.h"
#include "framework/forms/UIExtension.h"
#include "player/DataPlayer.h"
#include "screenkit/FormSamples.h"
#include "screenkit/GuideHost.h"
#include "screenkit/ScreenAnimators.h"
#include "screenkit/ScreenServices.h"
#include "shop/OfferPresent.h"

namespace Varnok {

namespace {

const bool kUIAdBoosterPopupFormRegistered =
    engine::FormClasses::Register<UIAdBoosterPopupForm>("UIAdBoosterPopupForm");

// The tour shows the speed offer, the one every player meets first.
AdBooster& SampleOffer() {
    // Static, so the address handed out as the form's userData stays valid after this call; the
    // lambda fills it once, on first use.
    static AdBooster offer = [] {
        AdBooster made;
        made.enumAdBooster = EnumAdBooster::SpeedUp;
        made.isTimeLimit = true;
        made.responseSeconds = 10;
        return made;
    }();
    return offer;
}
// The any must hold exactly an AdBooster*, since OnOpen casts to that type and treats a const
// pointer or a value as no offer.
const bool kUIAdBoosterPopupFormSample =
    FormSamples::Register(130, [](LevelControl*) { return std::any(&SampleOffer()); });

template <class Call>
void TrackKind(EnumAdBooster kind, int stage, Call&& pick) {
    ScreenForm::Track([&](Tracking& track) { pick(track, kind, stage); });
}

// The event names differ from the enum: Wood reports as Fish, SpeedUp as Accelerate and FlashOrder
// as Flashsale. A kind without a case sends nothing, so a new kind needs a case here and in the
// accept and refuse switches below.
void TrackReact(Tracking& t, EnumAdBooster kind, int stage) {
    switch (kind) {
        case EnumAdBooster::VIP_Gold:
            return t.BoosterReactGoldEvent(stage);
        case EnumAdBooster::Wood:
            return t.BoosterReactFishEvent(stage);
        case EnumAdBooster::Material:
            return t.BoosterReactMaterialEvent(stage);
        case EnumAdBooster::SpeedUp:
            return t.BoosterReactAccelerateEvent(stage);
        case EnumAdBooster::FlashOrder:
            return t.BoosterReactFlashsaleEvent(stage);
    }
}

void TrackAccept(Tracking& t, EnumAdBooster kind, int stage) {
    switch (kind) {
        case EnumAdBooster::VIP_Gold:
            return t.BoosterAcceptGoldEvent(stage);
        case EnumAdBooster::Wood:
            return t.BoosterAcceptFishEvent(stage);
        case EnumAdBooster::Material:
            return t.BoosterAcceptMaterialEvent(stage);
        case EnumAdBooster::SpeedUp:
            return t.BoosterAcceptAccelerateEvent(stage);
        case EnumAdBooster::FlashOrder:
            return t.BoosterAcceptFlashsaleEvent(stage);
    }
}

void TrackRefuse(Tracking& t, EnumAdBooster kind, int stage) {
    switch (kind) {
        case EnumAdBooster::VIP_Gold:
            return t.BoosterRefuseGoldEvent(stage);
        case EnumAdBooster::Wood:
            return t.BoosterRefuseFishEvent(stage);
        case EnumAdBooster::Material:
            return t.BoosterRefuseMaterialEvent(stage);
        case EnumAdBooster::SpeedUp:
            return t.BoosterRefuseAccelerateEvent(stage);
        case EnumAdBooster::FlashOrder:
            return t.BoosterRefuseFlashsaleEvent(stage);
    }
}

}  // namespace

// A form object can still be found while it is not open, so opened_ decides. The result is also
// null for a form that was opened without an offer.
AdBooster* UIAdBoosterPopupForm::ShownOffer() {
    engine::FormManager* ui = GameEntry::UI();
    auto* form = ui ? dynamic_cast<UIAdBoosterPopupForm*>(UIExtension::GetUIForm(*ui, EnumUIForm::UIAdBoosterPopupForm))
                    : nullptr;
    return form && form->opened_ ? form->Offer() : nullptr;
}

void UIAdBoosterPopupForm::OnOpen(const std::any& userData) {
    ScreenForm::OnOpen(userData);
    OnClick("btnClaim", [this] { OnClaimClick(); });
    OnClick("btnReject", [this] { OnRejectClick(); });
    // The pointer form of any_cast yields null on a type mismatch instead of throwing, so wrong
    // userData ends in the error branch below.
    const auto* offer = std::any_cast<AdBooster*>(&userData);
    adBooster_ = offer ? *offer : nullptr;
    player_ = OfferPresent::Player();
    opened_ = true;
    // The form stays open but undrawn here: a claim click then does nothing, while a reject click
    // still closes it.
    if (!adBooster_) {
        engine::Log::Error("UIAdBoosterPopupForm userData is nil");
        return;
    }
    const int stage = player_ ? player_->userData().stageId : 0;
    TrackKind(adBooster_->enumAdBooster, stage, TrackReact);
    Draw();
    SetTextKey("reject_text", "UIOrderNormalBoardItem_btnReject_Text");
    SetTextKey("adInfo", "mission_shortcut_btnClaim_Claim");
    // The bob is added only to a node that has no Animator of its own.
    if (engine::Node* speed = Find("speedSkeleton"); speed && !speed->Get<engine::Animator>())
        ScreenAnimators::Bob(*speed, 0);
    PopIn("panel");
    GuideHost::Check(GetNode());
}

// Needs a non-null adBooster_, which OnOpen checks first. The type1 layout explains the offer in
// one sentence, while type2 adds a reward icon with its count. Both lambdas set both panels'
// active state, so nothing remains from an earlier offer of the other layout.
void UIAdBoosterPopupForm::Draw() {
    const AdBooster& offer = *adBooster_;
    auto setType1 = [this](const char* title, const char* icon, bool speed, const std::string& desc) {
        SetTextKey("title", title);
        SetActive("type1", true);
        SetActive("type2", false);
        SetActive("type1Icon", !speed);
        SetActive("speedSkeleton", speed);
        SetSprite("type1Icon", "Activity", icon);
        SetText("type1Desc", desc);
    };
    auto setType2 = [this, &offer](const char* title, const char* icon, const char* desc, const std::string& count) {
        SetTextKey("title", title);
        SetActive("type1", false);
        SetActive("type2", true);
        SetSprite("type2Icon", "Activity", icon);
        SetTextKey("type2Desc", desc);
        ItemResourceData reward = OfferPresent::Reward(offer.rewardType, offer.rewardId, offer.rewardCount);
        SetSprite("type2RewardIcon", reward.Atlas, reward.Icon);
        SetText("type2Count", count);
    };
    const int speedSeconds = player_ ? player_->GetAdBoosterKeepBuffTime(EnumAdBooster::SpeedUp) : 0;
    switch (offer.enumAdBooster) {
        case EnumAdBooster::VIP_Gold:
            setType2("UIAdBoosterPopupForm1_title", "ui_ads_cat_1", "UIAdBoosterPopupForm4_type2Desc",
                     " " + IntStringUtility::BigIntegerToString(offer.rewardCount));
            break;
        case EnumAdBooster::Wood:
            setType1("UIAdBoosterPopupForm2_title", "ui_ads_cat_2", false,
                     ScreenText::Format("UIAdBoosterPopupForm1_type1Desc", {offer.rewardCount.ToString()}));
            break;
        case EnumAdBooster::Material:
            // A count that gives no 64-bit value is shown as 0 here; the gold case formats the big
            // number directly and has no such limit.
            setType2("UIAdBoosterPopupForm3_title", "ui_ads_cat_3", "UIAdBoosterPopupForm5_type2Desc",
                     "  " + IntStringUtility::IntToString2(offer.rewardCount.ToInt64().value_or(0)));
            break;
        case EnumAdBooster::SpeedUp:
            setType1("UIAdBoosterPopupForm4_title", "ui_ads_cat_4", true,
                     ScreenText::Format("UIAdBoosterPopupForm2_type1Desc", {std::to_string(speedSeconds)}));
            break;
        case EnumAdBooster::FlashOrder: {
            const int flash = player_ ? player_->GetAdBoosterKeepBuffTime(EnumAdBooster::FlashOrder) : 0;
            setType1("UIAdBoosterPopupForm5_title", "ui_ads_cat_5", false,
                     ScreenText::Format("UIAdBoosterPopupForm3_type1Desc", {std::to_string(flash)}));
            break;
        }
    }
    // Without a player the ad look keeps its previous state.
    if (player_) ShowAdLook(player_->NoAds(), player_->userData().adTicket);
}

void UIAdBoosterPopupForm::OnClaimClick() {
    PlayButtonSound();
    AdBooster* offer = adBooster_.Get();
    if (!offer || !player_) return;
    // Kind, stage and reward are copied out before the claim, because the callback may run once
    // the offer is gone; it captures these copies and never touches the offer.
    const EnumAdBooster kind = offer->enumAdBooster;
    const int stage = player_->userData().stageId;
    const ItemResourceData reward = OfferPresent::Reward(offer->rewardType, offer->rewardId, offer->rewardCount);
    engine::Ref<UIAdBoosterPopupForm> self(this);
    player_->ClaimAdBooster(*offer, [self, kind, stage, reward] {
        TrackKind(kind, stage, TrackAccept);
        // These are the two kinds drawn with a reward icon. The flight does not depend on the
        // form, so it runs even if the form has gone by then.
        if (kind == EnumAdBooster::VIP_Gold || kind == EnumAdBooster::Material)
            OfferPresent::FlyReward(reward, {}, {}, true);
        // The Ref tells whether the form still exists, and opened_ whether it is still showing;
        // without both, a late callback could close a form that has already closed.
        if (self && self->opened_) self->Close();
    });
}

void UIAdBoosterPopupForm::OnRejectClick() {
    PlayButtonSound();
    AdBooster* offer = adBooster_.Get();
    // Unlike a claim, a refusal with nothing to refuse still closes, so the player is not stuck in
    // the pop-up.
    if (!offer || !player_) {
        Close();
        return;
    }
    // Read before RejectAdBooster, so the tracking below does not rely on the offer outliving the
    // call.
    const EnumAdBooster kind = offer->enumAdBooster;
    player_->RejectAdBooster(*offer);
    TrackKind(kind, player_->userData().stageId, TrackRefuse);
    Close();
}

void UIAdBoosterPopupForm::OnClose(bool isShutdown, const std::any& userData) {
    ScreenForm::OnClose(isShutdown, userData);
    // From here ShownOffer returns null and a pending claim callback leaves the form alone.
    opened_ = false;
    adBooster_ = nullptr;
}

}  // namespace Varnok
