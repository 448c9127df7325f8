/*
 * Shows rewards in two forms: a bag-opening reveal that plays by itself and closes, and a pop-up
 * that waits for its close button. The reveal takes its reward from the open argument, fills in
 * the text and icon, and hands the rest to one tween sequence whose end closes the form. The
 * pop-up keeps the callback from its argument and runs it on closing. Both forms and their samples
 * are registered during static initialisation.
 */
#include "screens/UIRewardForms.h"

#include "engine/anim/SkeletonRenderer.h"
#include "engine/anim/Tween.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SkeletonGraphic.h"
#include "engine/ui/Text.h"
#include "framework/GameEntry.h"
#include "framework/events/ScreenEvents.h"
#include "screenkit/FormSamples.h"
#include "screenkit/SampleRewards.h"
#include "screenkit/ScreenServices.h"
#include "screenkit/ScreenWidgets.h"
#include "services/ItemResourceData.h"

namespace Varnok {

namespace {

const bool kReveal = engine::FormClasses::Register<UIStarPassGetRewardForm>("UIStarPassGetRewardForm");
const bool kPopup = engine::FormClasses::Register<UIRewardPopupForm>("UIRewardPopupForm");

// The lambda is called on the spot, so both samples are registered once while this constant is
// initialised.
const bool kUIRewardFormsSamples = [] {
    FormSamples::Register(
        215, [](LevelControl*) { return std::any(SampleCurrency(int(EnumCurrencyType::Coin), 1234, "icon_jinbi")); },
        2.4f);
    // The parameter is static because the argument carries only its address, which must outlive
    // this call. The cast matters too: std::any matches exact types, so the pointer has to be
    // stored as the base type.
    FormSamples::Register(107, [](LevelControl*) {
        static UIRewardPopupParam param;
        return std::any(static_cast<UIFormArgument*>(&param));
    });
    return true;
}();

// The reward of the open argument: a pointer or a shared one.
const ItemResourceData* RewardOf(const std::any& userData, std::shared_ptr<ItemResourceData>& keep) {
    // The pointer form of any_cast gives null on a different type instead of throwing, so each
    // type can be tried in turn. For a shared reward, keep shares ownership, and the returned
    // pointer is good only as long as the caller holds it.
    if (const auto* shared = std::any_cast<std::shared_ptr<ItemResourceData>>(&userData)) {
        keep = *shared;
        return keep.get();
    }
    if (const auto* raw = std::any_cast<ItemResourceData*>(&userData)) return *raw;
    return nullptr;
}

}  // namespace

// Types 3 and 4 decide the sound whatever the Id. Type 1 gets the coin sound only for the four
// listed Ids; type 1 with Id 3, for example, falls through to effect_getitem.
EnumSound UIStarPassGetRewardForm::RevealSound(const ItemResourceData& reward) {
    if (reward.ItemType == 3 || reward.ItemType == 4) return EnumSound::effect_meow;
    if (reward.ItemType == 1 && (reward.Id == 1 || reward.Id == 2 || reward.Id == 6 || reward.Id == 9))
        return EnumSound::effect_getcoin;
    return EnumSound::effect_getitem;
}

void UIStarPassGetRewardForm::OnInit(const std::any& userData) {
    ScreenForm::OnInit(userData);
    // The item starts at scale 0 and the bag inactive, so neither is visible before Play begins.
    if (engine::Node* item = Find("item")) item->SetScale(0);
    engine::Node* bag = Find("bag");
    const ScreenServices& services = ScreenServices::Get();
    auto data = services.skeleton ? services.skeleton(kBagSkeleton) : nullptr;
    if (bag && data) {
        auto lookup = [sprite = services.sprite, atlas = data->atlas](std::string_view name) -> const engine::Sprite* {
            if (!sprite) return nullptr;
            return atlas.empty() ? sprite(name) : sprite(atlas + "/" + std::string(name));
        };
        bag_ = &bag->Add<engine::SkeletonRenderer>(data, lookup);
        bag->Add<engine::ui::SkeletonGraphic>();
        bag->SetScale(1.6f);
    }
    if (bag) bag->SetActive(false);
}

void UIStarPassGetRewardForm::OnOpen(const std::any& userData) {
    ScreenForm::OnOpen(userData);
    // Declared here so that a shared reward stays alive until Play returns.
    std::shared_ptr<ItemResourceData> keep;
    const ItemResourceData* reward = RewardOf(userData, keep);
    if (!reward) {
        engine::Log::Error("itemResourceData is nil");
        return;
    }
    Play(*reward);
}

// Sets up the reveal and returns at once; the tweens do the rest. The item pops out and bobs until
// 1.2 s, when the bag's second animation and the reward sound start, and it shrinks away by 1.4 s.
// Then the amount rises and fades, and the form closes at 2.8 s.
void UIStarPassGetRewardForm::Play(const ItemResourceData& reward) {
    SetText("number_text", "+" + RewardCell::AmountText(reward));
    SetSprite("item_icon", reward.Atlas, reward.Icon);
    if (engine::Node* bag = Find("bag")) bag->SetActive(true);
    if (bag_) bag_->State().SetAnimation(0, "open", false);
    PlaySound(EnumSound::effect_droppingbag);

    engine::Node* item = Find("item");
    engine::Node* number = Find("number_text");
    engine::TweenManager* tweens = Services().tweens;
    if (!item || !number || !tweens) return;
    auto* itemRect = item->Get<engine::ui::RectTransform>();
    auto* numberRect = number->Get<engine::ui::RectTransform>();
    // A previous run leaves the item at -50 and the amount at 120, so the start positions are set
    // again for each play.
    itemRect->SetAnchoredPosition({0, 0});
    item->SetScale(0);
    numberRect->SetAnchoredPosition({0, 40});
    number->SetActive(false);

    using engine::Ease;
    auto scale = [&](float to, float seconds, Ease ease) -> engine::Tween& {
        return tweens->Scale(*item, to, seconds).SetEase(ease);
    };
    // Tweens the item's y and keeps x at 0. The getter and setter copy itemRect because they run
    // after this function has returned.
    auto height = [&](float to, float seconds, Ease ease) -> engine::Tween& {
        return tweens
            ->To<float>([itemRect] { return itemRect->AnchoredPosition().y; },
                        [itemRect](float y) {
                            itemRect->SetAnchoredPosition({0, y});
                        },
                        to, seconds, itemRect)
            .SetEase(ease);
    };
    const Ease out = Ease::OutCirc, in = Ease::InCirc;
    engine::Sequence& s = tweens->NewSequence();
    s.AppendInterval(0.2f);
    // Join runs the height tween alongside the scale just appended, so each such pair takes the
    // time of one step.
    s.Append(scale(1.1f, 0.2f, out)).Join(height(165, 0.2f, out));
    s.Append(scale(1.05f, 0.1f, in)).Join(height(125, 0.1f, in));
    s.Append(scale(1, 0.1f, out)).Join(height(145, 0.1f, out));
    // These four steps change only the scale, so the item pulses in place at height 145.
    s.Append(scale(1.02f, 0.1f, in));
    s.Append(scale(1.04f, 0.1f, out));
    s.Append(scale(1.02f, 0.1f, in));
    s.Append(scale(1, 0.1f, out));
    s.Append(scale(1.01f, 0.1f, in)).Join(height(150, 0.1f, in));
    s.Append(scale(1.02f, 0.1f, out)).Join(height(155, 0.1f, out));
    // The sound is chosen now, and the callback captures it by value, because the reward may be
    // gone by the time the callback runs.
    const EnumSound sound = RevealSound(reward);
    engine::SkeletonRenderer* bag = bag_;
    s.AppendCallback([bag, sound] {
        if (bag) bag->State().SetAnimation(0, "chouka", false);
        PlaySound(sound);
    });
    s.Append(scale(0, 0.2f, in)).Join(height(-50, 0.2f, in));
    // The amount's rise (0.6 s) and fade (1.0 s) start on the tween manager, not in the sequence,
    // so they do not lengthen it. Full opacity is restored first, since the fade of an earlier run
    // ends at alpha 0.
    s.AppendCallback([number, numberRect] {
        number->SetActive(true);
        if (auto* text = number->Get<engine::ui::Text>()) text->color = engine::Color{1, 1, 1, 1};
        engine::TweenManager* t = Services().tweens;
        t->To<float>([numberRect] { return numberRect->AnchoredPosition().y; },
                     [numberRect](float y) {
                         numberRect->SetAnchoredPosition({0, y});
                     },
                     120, 0.6f, numberRect)
            .SetEase(Ease::OutCirc);
        auto* label = number->Get<engine::ui::Text>();
        t->To<float>([label] { return label->color.a; }, [label](float a) { label->color.a = a; }, 0, 1.0f, label)
            .SetEase(Ease::OutCirc);
    });
    // This wait gives the amount's tweens time to finish. It must stay longer than the 1.0 s fade,
    // or the form would close while the number is still visible.
    s.AppendInterval(1.4f);
    engine::Ref<UIStarPassGetRewardForm> self(this);
    // The form may be gone or already closed when the sequence ends, so both are checked before
    // closing.
    s.OnComplete([self] {
        if (self && self->IsOpen()) self->Close();
    });
    s.SetLink(*this);
}

// Hides the bag again so that its last pose does not show when the form reopens, until Play starts
// it afresh.
void UIStarPassGetRewardForm::OnClose(bool isShutdown, const std::any& userData) {
    ScreenForm::OnClose(isShutdown, userData);
    if (engine::Node* bag = Find("bag")) bag->SetActive(false);
}

// ---- Reward pop-up ----

void UIRewardPopupForm::OnOpen(const std::any& userData) {
    ScreenForm::OnOpen(userData);
    auto* param = Argument<UIRewardPopupParam>(userData);
    if (!param) {
        engine::Log::Error("UIRewardPopupParam is null");
        return;
    }
    // Copied into the form, so OnClose does not need the parameter object any more.
    closeCallback_ = param->CloseCallback;
    OnClick("close_btn", [this] { OnCloseBtnClick(); });
    if (engine::EventService* events = GameEntry::Event()) events->Fire(this, FreshMainUIEventArgs::Create());
    PopIn("panel");
}

void UIRewardPopupForm::OnCloseBtnClick() {
    PlayButtonSound();
    Close();
}

// The callback is moved out and the member cleared before the call, so it runs at most once per
// opening. If it reopens this form, the callback stored by that opening is not wiped. The explicit
// clear is needed because a moved-from std::function has an unspecified value.
void UIRewardPopupForm::OnClose(bool isShutdown, const std::any& userData) {
    ScreenForm::OnClose(isShutdown, userData);
    auto callback = std::move(closeCallback_);
    closeCallback_ = {};
    if (callback) callback();
}

}  // namespace Varnok
