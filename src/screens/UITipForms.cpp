/*
 * Runs four small pop-up forms, registered by class name in static initialisers along with sample
 * arguments. OnOpen takes the form's argument out of the std::any, and a missing one is logged and
 * leaves the form unfilled. They differ in how they end: the dialog by its buttons, the toast when
 * its tween sequence completes, the bubbles by a pointer press polled in OnUpdate. Both bubbles
 * share one base class and differ in BubbleAt, whose result the base then fits to the screen.
 */
#include "screens/UITipForms.h"

#include <algorithm>

#include "engine/anim/Tween.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "scene/ScenePointer.h"
#include "screenkit/FormSamples.h"
#include "screenkit/SampleRewards.h"
#include "screenkit/ScreenServices.h"
#include "screenkit/ScreenWidgets.h"
#include "services/ItemResourceData.h"

namespace Varnok {

namespace {

const bool kTips = engine::FormClasses::Register<UITipsForm>("UITipsForm");
const bool kToast = engine::FormClasses::Register<UICommonTipForm>("UICommonTipForm");
const bool kHelp = engine::FormClasses::Register<UIHelpForm>("UIHelpForm");
const bool kHelpTips = engine::FormClasses::Register<UIHelpTipsForm>("UIHelpTipsForm");

const bool kUITipFormsSamples = [] {
    // std::any remembers the exact type put into it, so the samples cast their arguments to
    // UIFormArgument* first; stored as a derived pointer, they would not match a cast to the base
    // pointer.
    FormSamples::Register(137, [](LevelControl*) {
        return std::any(static_cast<UIFormArgument*>(UITipsParam::CreatePurchaseTip(
            ScreenText::Get("UITipsForm_title"), ScreenText::Get("UITipsForm_sample"),
            {SampleCurrency(2, 120, "icon_zuanshi"), SampleCurrency(1, 5000, "icon_jinbi")}, {})));
    });
    FormSamples::Register(
        140,
        [](LevelControl*) {
            return std::any(
                static_cast<UIFormArgument*>(UICommonTipParam::Create(ScreenText::Get("UITipsForm_sample"))));
        },
        0.6f);
    // Captures the point by value because the returned function runs later. Form 214 uses just the
    // height of its point, 900, while form 106 uses both coordinates.
    auto help = [](engine::Vec3 at) {
        return [at](LevelControl*) {
            return std::any(static_cast<UIFormArgument*>(UIHelpTipsParam::Create(
                at, ScreenText::Get("UIHelpForm_sample_name"), ScreenText::Get("UIHelpForm_sample_des"))));
        };
    };
    FormSamples::Register(214, help({375, 900, 0}));
    FormSamples::Register(106, help({300, 700, 0}));
    return true;
}();

}  // namespace

// ---- Tip dialog ----

void UITipsForm::OnOpen(const std::any& userData) {
    ScreenForm::OnOpen(userData);
    param_ = Argument<UITipsParam>(userData);
    if (!param_) {
        engine::Log::Error("UITipsParam is nil");
        return;
    }
    // A purchase tip answers with OK alone and shows what was bought.
    const bool purchase = !param_->Rewards.empty();
    // Rewards override NoBtnVisible, so a purchase tip that asks for the No button still opens
    // without it.
    SetActive("btnNo", param_->NoBtnVisible && !purchase);
    SetActive("messagge1", false);
    SetActive("tipsText", true);
    SetText("tipsText", param_->Tips);
    SetText("titleText", param_->Title);
    ShowRewards(param_->Rewards);
    // No and the close button end the dialog without a callback; OKCallBack is reached through
    // Confirm.
    OnClick("btnNo", [this] { Close(); });
    OnClick("btnClose", [this] { Close(); });
    OnClick("btnConfirm", [this] { OnConfirmButtonClick(); });
    RefreshText();
    PopIn("panel");
}

void UITipsForm::ShowRewards(const std::vector<std::shared_ptr<ItemResourceData>>& rewards) {
    SetActive("scrollRect", !rewards.empty());
    SetActive("rewards_bg", !rewards.empty());
    auto* list = Find<engine::ui::ListView>("scrollRect");
    if (!list) return;
    // The handler copies the vector of shared pointers, so a cell filled after this call does not
    // depend on the caller's vector. It is set before SetCount so that cells made by the new count
    // can be filled. A null reward or an index out of range leaves the cell untouched.
    list->onFillCell = [rewards](engine::Node& cell, int index) {
        if (index >= 0 && std::size_t(index) < rewards.size() && rewards[std::size_t(index)])
            RewardCell::Fill(cell, *rewards[std::size_t(index)]);
    };
    // Runs for an empty list too, which sets the count to zero instead of keeping that of an
    // earlier opening.
    list->SetCount(int(rewards.size()));
    list->RefreshCells();
}

void UITipsForm::RefreshText() {
    SetTextKey("btnNoText", "No");
    SetTextKey("btnConfirmText", "Confirm");
    // Reads back what the widgets hold, so OnOpen has to set the title and message before calling
    // RefreshText.
    for (const char* name : {"titleText", "messagge1", "tipsText"})
        if (auto* text = Find<engine::ui::Text>(name)) SetText(text, text->GetText());
}

void UITipsForm::OnConfirmButtonClick() {
    // The callback comes before Close because OnClose clears param_, through which the callback is
    // reached.
    if (param_ && param_->OKCallBack) param_->OKCallBack();
    Close();
}

void UITipsForm::OnClose(bool isShutdown, const std::any& userData) {
    ScreenForm::OnClose(isShutdown, userData);
    // Dropping the handler releases the rewards it captured, and clearing param_ keeps a raw
    // pointer from staying behind after the form is closed.
    if (auto* list = Find<engine::ui::ListView>("scrollRect")) list->onFillCell = {};
    param_ = nullptr;
}

// ---- Toast ----

void UICommonTipForm::OnInit(const std::any& userData) {
    ScreenForm::OnInit(userData);
    if (auto* text = Find<engine::ui::Text>("tipText")) SetText(text, text->GetText());
}

void UICommonTipForm::OnOpen(const std::any& userData) {
    ScreenForm::OnOpen(userData);
    auto* param = Argument<UICommonTipParam>(userData);
    if (!param) {
        engine::Log::Error("UICommonTipParam is nil");
        return;
    }
    SetText("tipText", param->Tip);
    engine::Node* root = Find("tipRoot");
    engine::TweenManager* tweens = Services().tweens;
    if (!root || !tweens) return;
    auto* rect = root->Get<engine::ui::RectTransform>();
    auto* group = root->Get<engine::ui::CanvasGroup>();
    // The group is added on the first opening that lacks one; later openings of the same form find
    // it again.
    if (!group) group = &root->Add<engine::ui::CanvasGroup>();
    // The toast lies over other controls, so it must let presses through to them.
    group->blocksRaycasts = false;
    // An earlier run leaves the toast at height 400 with alpha 0, so both start values are set
    // again on every animated opening.
    group->alpha = 0;
    rect->SetAnchoredPosition({0, 286});
    auto height = [rect](float to, float seconds) -> engine::Tween& {
        return Services().tweens->To<float>([rect] { return rect->AnchoredPosition().y; },
                                            [rect](float y) {
                                                rect->SetAnchoredPosition({0, y});
                                            },
                                            to, seconds, rect);
    };
    auto alpha = [group](float to, float seconds) -> engine::Tween& {
        return Services().tweens->To<float>([group] { return group->alpha; }, [group](float a) { group->alpha = a; },
                                            to, seconds, group);
    };
    // Join plays a tween beside the one just appended: up from 286 to 300 while fading in until
    // 0.3 s, still until 1.3 s, then up to 400 while fading out until 1.8 s. kSeconds states the
    // same total but is not derived from these numbers, so change them together.
    engine::Sequence& sequence = tweens->NewSequence();
    sequence.Append(height(300, 0.3f)).Join(alpha(1, 0.3f));
    sequence.AppendInterval(1.0f);
    sequence.Append(height(400, 0.5f)).Join(alpha(0, 0.5f));
    // Completion comes later, when the form may be gone or closed already; the Ref covers the
    // first case and IsOpen the second.
    engine::Ref<UICommonTipForm> self(this);
    sequence.OnComplete([self] {
        if (self && self->IsOpen()) self->Close();
    });
    sequence.SetLink(*this);
}

void UICommonTipForm::OnClose(bool isShutdown, const std::any& userData) {
    ScreenForm::OnClose(isShutdown, userData);
}

// ---- Help bubbles ----

void UIHelpBubbleForm::OnOpen(const std::any& userData) {
    ScreenForm::OnOpen(userData);
    // Reset here because the same form object may be opened again after an earlier bubble armed
    // it.
    armed_ = false;
    param_ = Argument<UIHelpTipsParam>(userData);
    if (!param_) {
        engine::Log::Info("uIHelpTipsParam is nil");
        return;
    }
    // The texts go in before the layout is rebuilt, since the bubble's size is read from that
    // layout.
    RefreshText();
    if (auto* bubble = Find<engine::ui::RectTransform>("tips_bg")) {
        // The bubble is as tall as its texts make it, and it stays wholly on the screen whatever
        // point it was asked for.
        engine::ui::RebuildLayout(bubble->GetNode());
        const auto* screen = GetNode().Get<engine::ui::RectTransform>();
        const engine::Vec2 room = screen ? screen->Size() : engine::ui::Canvas::kReference;
        const engine::Vec2 size = bubble->Size();
        // Keeps a centre at least half the bubble's length from both edges: with length 750 and
        // half 200, a wish for 700 becomes 550 and one for 50 becomes 200. A bubble as long as the
        // screen or longer is centred, which also spares std::clamp a lower bound above its upper
        // one.
        auto within = [](float at, float half, float length) {
            return half * 2 >= length ? length * 0.5f : std::clamp(at, half, length - half);
        };
        const engine::Vec2 at = BubbleAt(param_->Position);
        bubble->SetAnchoredPosition({within(at.x, size.x * 0.5f, room.x), within(at.y, size.y * 0.5f, room.y)});
    }
    PopIn("tips_bg");
}

void UIHelpBubbleForm::RefreshText() {
    if (!param_) return;
    SetText("name_text", param_->NameText);
    SetText("des_text", param_->DesText);
}

void UIHelpBubbleForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    ScreenForm::OnUpdate(elapseSeconds, realElapseSeconds);
    // The press that opened the bubble is not the one that closes it.
    ScenePointer* pointer = ScenePointer::Current();
    // The first update after opening just arms the form and ignores the pointer; a press counts
    // from the second update on.
    if (!armed_) {
        armed_ = true;
        return;
    }
    if (pointer && pointer->ButtonDown()) Close();
}

// Ignores the requested x and uses half the form's width, or half the reference width when the
// root has no rectangle.
engine::Vec2 UIHelpForm::BubbleAt(engine::Vec3 position) const {
    const engine::Node* root = &GetNode();
    const auto* rect = root->Get<engine::ui::RectTransform>();
    const float width = rect ? rect->Size().x : engine::ui::Canvas::kReference.x;
    return {width * 0.5f, position.y};
}

// Drops z and may return a point near or beyond an edge, as OnOpen clamps it afterwards.
engine::Vec2 UIHelpTipsForm::BubbleAt(engine::Vec3 position) const {
    return {position.x, position.y};
}

}  // namespace Varnok
