#include "guide/UIGuideHintForm.h"

#include "config/GuideData.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/Node.h"
#include "guide/GuideArguments.h"
#include "guide/GuideHollowOut.h"
#include "guide/GuideScreen.h"
#include "screenkit/ScreenServices.h"

namespace Varnok {

namespace {

const bool kUIGuideHintFormRegistered = engine::FormClasses::Register<UIGuideHintForm>("UIGuideHintForm");

/// Puts a dim of kind D on the layout's node `name` in place of its image, in the image's colour,
/// redrawn every frame; none when the layout has no such node.
template <class D>
D* ReplaceDim(const ScreenForm& form, std::string_view name) {
    engine::Node* node = form.Find(name);
    if (!node) return nullptr;
    D& dim = node->Add<D>();
    if (auto* art = form.Find<engine::ui::Image>(name)) {
        dim.color = art->color;
        art->SetEnabled(false);
    }
    dim.realtimeRefresh = true;
    return &dim;
}

}  // namespace

void UIGuideHintForm::OnInit(const std::any& userData) {
    ScreenForm::OnInit(userData);
    Mask_ = ReplaceDim<GuideHollowOut>(*this, "Mask");
    Room_ = ReplaceDim<HollowOutRoom>(*this, "RoomMask");
    Hint_ = Find("Hint");
    desGg = Find("desGg");
    Des = Find<engine::ui::Text>("Des");
    if (auto* rt = desGg.Get() ? desGg.Get()->Get<engine::ui::RectTransform>() : nullptr)
        desDefaultPosition = rt->AnchoredPosition();
}

void UIGuideHintForm::OnOpen(const std::any& userData) {
    ScreenForm::OnOpen(userData);
    inert_ = false;
    const UIGuideParam* param = Argument<UIGuideParam>(userData);
    if (!param || !param->GuideData) {
        engine::Log::Error("UIGuideParam is nil");
        inert_ = true;
        return;
    }
    closeCallBack_ = param->CloseCallBack;
    const GuideData& step = *param->GuideData;
    // The table holds a text key here too; a text that is no key reads as itself.
    SetText(Des.Get(), ScreenText::Get(step.GuideDes()));
    if (engine::Node* bubble = desGg.Get()) {
        if (auto* rt = bubble->Get<engine::ui::RectTransform>())
            rt->MoveTo(step.GuideDesPositionY() != 0 ? engine::Vec2{0, float(step.GuideDesPositionY())}
                                                     : desDefaultPosition);
        bubble->SetActive(!step.GuideDes().empty());
    }
    GuideScreen::SettleLayout(GetNode());
    FrameTarget(param->Target.Get());
    OnClick("mask_btn", [this] { Close(true); });
}

void UIGuideHintForm::FrameTarget(engine::Node* target) {
    auto* area = target ? target->Get<engine::ui::RectTransform>() : nullptr;
    // A widget gets the rounded hole; a scene object the square one over its collider, which
    // takes every press, since a tap anywhere closes the hint.
    const bool inScene = target && !area && Room_;
    if (Room_) {
        Room_->SetInnerRect(inScene ? target : nullptr);
        Room_->GetNode().SetActive(inScene);
    }
    if (Mask_) {
        Mask_->SetInnerRect(area ? target : nullptr);
        Mask_->GetNode().SetActive(!inScene);
    }
    engine::Node* frame = Hint_.Get();
    if (!frame) return;
    frame->SetActive(area != nullptr);
    if (!area) return;
    // The frame covers the target's bounds, centred on them.
    const engine::Rect box = area->CanvasRect();
    GuideScreen::Resize(*frame, {box.w, box.h});
    GuideScreen::PlaceAt(*frame, box.Center());
}

void UIGuideHintForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    ScreenForm::OnUpdate(elapseSeconds, realElapseSeconds);
    if (!inert_) return;
    inert_ = false;
    Close(true);
}

void UIGuideHintForm::OnClose(bool isShutdown, const std::any& userData) {
    ScreenForm::OnClose(isShutdown, userData);
    std::function<void()> callback = std::move(closeCallBack_);
    closeCallBack_ = nullptr;
    if (Mask_) Mask_->SetInnerRect(nullptr);
    if (Room_) Room_->SetInnerRect(nullptr);
    if (callback && !isShutdown) callback();
}

}  // namespace Varnok
