#include "guide/UIGuideForm.h"

#include <algorithm>

#include "config/GuideData.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/Camera.h"
#include "engine/world/Node.h"
#include "framework/events/GuideEvents.h"
#include "framework/events/SceneEvents.h"
#include "guide/GuideAnimators.h"
#include "guide/GuideArguments.h"
#include "guide/GuideHollowOut.h"
#include "guide/GuideScreen.h"
#include "guide/UIItemGuideCells.h"
#include "player/PlayerServices.h"
#include "scene/ScenePointer.h"
#include "screenkit/ScreenServices.h"

namespace Varnok {

namespace {

const bool kUIGuideFormRegistered = engine::FormClasses::Register<UIGuideForm>("UIGuideForm");

/// Room between the hole and a bubble placed above it, below it for the finger, and from the
/// screen's edge.
constexpr float kBubbleGap = 40;
constexpr float kFingerRoom = 170;
constexpr float kBubbleMargin = 150;
/// A target this much wider than tall is a button with a caption and a price; the finger's tip
/// lies this far inside its end, and the hand reaches this far right of its tip.
constexpr float kWideButton = 1.5f;
constexpr float kFingerInside = 30;
constexpr float kHandWidth = 120;
/// How far the ring's inner edge lies inside the frame's sprite: the frame is that much larger
/// than the hole on every side, so that the ring lies round the hole and covers none of it.
constexpr float kRingInset = 18;

}  // namespace

bool UIGuideForm::IsBlankText(const std::string& text) {
    return text.empty() || text == "\"\"\"\"\"\"" || text == "\"\"\"\"\"\"\r";
}

bool UIGuideForm::SkipShown() const {
    const engine::ui::Button* button = skipBtn.Get();
    return button && button->GetNode().ActiveSelf();
}

void UIGuideForm::OnInit(const std::any& userData) {
    ScreenForm::OnInit(userData);
    if (engine::Node* dim = Find("Mask")) {
        Mask_ = &dim->Add<GuideHollowOut>();
        // The dim's colour is the layout's; the hole follows a rectangle that the form moves.
        if (const auto* colour = Find<engine::ui::Image>("Mask")) Mask_->color = colour->color;
        if (auto* art = Find<engine::ui::Image>("Mask")) art->SetEnabled(false);
        Mask_->realtimeRefresh = true;
    }
    defaultRect = Find("defaultRect");
    finger = Find("finger");
    desGg = Find("desGg");
    item_node = Find("item_node");
    hole_frame = Find("hole_frame");
    Des = Find<engine::ui::Text>("Des");
    skipBtn = Find<engine::ui::Button>("skipBtn");
    if (engine::Node* hand = Find("finger_img")) GuideAnimators::Tap(*hand);
    if (engine::Node* frame = hole_frame.Get()) GuideAnimators::Pulse(*frame);
}

void UIGuideForm::OnOpen(const std::any& userData) {
    ScreenForm::OnOpen(userData);
    opened_ = false;
    inert_ = false;
    const UIGuideParam* param = Argument<UIGuideParam>(userData);
    if (!param || !param->GuideData) {
        engine::Log::Error("UIGuideParam is nil");
        inert_ = true;
        return;
    }
    guideData_ = param->GuideData;
    target_ = param->Target;
    hasTarget_ = param->Target.Get() != nullptr;
    closeCallBack_ = param->CloseCallBack;
    skipCallBack_ = param->SkipCallBack;
    opened_ = true;

    Listen(this, &UIGuideForm::OnGuideItemFinish);
    isSkip = false;
    touchDown = false;
    GuideScreen::SettleLayout(GetNode());
    ShowBubble();
    PointAtTarget();
    SetActive("skipBtn", false);
    OnClick("skipBtn", [this] { OnSkipClick(); });
    skipBtnShowTime = kSkipDelay;
    GuideScreen::RequestMask(false);
    PlayerServices::Fire(this, LevelSpeedChangeEventArgs::Create(0.0f));
}

void UIGuideForm::ShowBubble() {
    const GuideData& step = *guideData_;
    if (step.Item() <= 0) {
        const std::string text = ScreenText::Get(step.GuideDes());
        SetText(Des.Get(), text);
        if (engine::Node* bubble = desGg.Get()) {
            if (auto* rt = bubble->Get<engine::ui::RectTransform>()) rt->MoveTo({0, float(step.GuideDesPositionY())});
            bubble->SetActive(!IsBlankText(step.GuideDes()) && !IsBlankText(text));
        }
        return;
    }
    if (engine::Node* bubble = desGg.Get()) bubble->SetActive(false);
    if (engine::Node* parent = item_node.Get()) {
        const std::vector<int>& parameters = step.TypeParameter();
        ShowGuideTaskCell(*this, *parent, step.Item(), step.ItemType(), parameters.empty() ? 0 : parameters.front(),
                          step.GuideDes());
    }
}

void UIGuideForm::PointAtTarget() {
    engine::Node* target = target_.Get();
    if (target && target->Get<engine::ui::RectTransform>()) {
        targetRtf = target;
    } else {
        targetRtf = defaultRect;
        PlaceDefaultRect();
    }
    if (Mask_) Mask_->SetInnerRect(targetRtf.Get());
    PlaceFinger();
    RememberHole();
}

void UIGuideForm::PlaceDefaultRect() {
    engine::Node* rect = defaultRect.Get();
    engine::ui::Canvas* canvas = GuideScreen::RootCanvas(GetNode());
    if (!rect || !canvas || !guideData_) return;
    const engine::Vec2 stepSize{float(guideData_->RectWidth()), float(guideData_->RectHeight())};
    engine::Node* target = target_.Get();
    if (!hasTarget_) {
        // The camera's own position is the middle of the screen.
        GuideScreen::Resize(*rect, stepSize);
        GuideScreen::PlaceAt(*rect, canvas->OutputToCanvas(canvas->OutputSize() / 2));
        return;
    }
    engine::Camera* camera = GuideScreen::Camera();
    // Once the scene object has gone, the hole stays where it was.
    if (!camera || !target) return;
    if (auto box = GuideScreen::ColliderCanvasRect(*target, *camera, *canvas)) {
        GuideScreen::Resize(*rect, {box->w, box->h});
        GuideScreen::PlaceAt(*rect, box->Center());
        return;
    }
    const engine::Vec3 at = target->WorldPosition();
    GuideScreen::Resize(*rect, stepSize);
    GuideScreen::PlaceAt(*rect, GuideScreen::WorldToCanvas(*camera, *canvas, {at.x, at.y}));
}

void UIGuideForm::PlaceFinger() {
    engine::Node* hand = finger.Get();
    engine::Node* rect = targetRtf.Get();
    auto* area = rect ? rect->Get<engine::ui::RectTransform>() : nullptr;
    if (!hand || !area || !guideData_) return;
    const engine::Rect box = area->CanvasRect();
    const engine::Vec2 offset{float(guideData_->FigerOffsetX()), float(guideData_->FigerOffsetY())};
    engine::Vec2 tip = box.Center();
    bool mirrored = false;
    if (rect != defaultRect.Get() && box.w > box.h * kWideButton) {
        // A wide button carries its caption and price in the middle: the finger points at its
        // right end, or at its left end, mirrored, where the hand would leave the screen.
        engine::ui::Canvas* canvas = GuideScreen::RootCanvas(GetNode());
        const float screenWidth = canvas ? canvas->OutputSize().x / canvas->Scale() : box.Right() + kHandWidth;
        mirrored = box.Right() - kFingerInside + kHandWidth > screenWidth;
        tip = {mirrored ? box.x + kFingerInside : box.Right() - kFingerInside, box.Center().y};
    }
    hand->SetScale(engine::Vec2{mirrored ? -1.0f : 1.0f, 1.0f});
    GuideScreen::PlaceAt(*hand, tip + offset);
    if (engine::Node* frame = hole_frame.Get(); frame && Mask_) {
        // The frame rings the visible hole, which is a little larger than the tap area.
        GuideScreen::PlaceAt(*frame, box.Center());
        GuideScreen::Resize(*frame, {box.w + 2 * (GuideHollowOut::kGrowX + kRingInset),
                                     box.h + 2 * (GuideHollowOut::kGrowY + kRingInset)});
    }
    if (guideData_->GuideDesPositionY() == 0) PlaceBubbleBeside(box);
}

void UIGuideForm::PlaceBubbleBeside(engine::Rect hole) {
    // A step that gives the bubble no place of its own would have it over the middle of the
    // screen, where it may hide the very thing to tap: it goes above a hole in the lower half of
    // the screen and below one in the upper half, with room for the finger.
    engine::Node* bubble = desGg.Get();
    engine::ui::Canvas* canvas = GuideScreen::RootCanvas(GetNode());
    auto* rt = bubble ? bubble->Get<engine::ui::RectTransform>() : nullptr;
    if (!rt || !canvas || !bubble->Parent()) return;
    const engine::Vec2 screen = canvas->OutputSize() / canvas->Scale();
    const float half = rt->Size().y / 2;
    const bool above = hole.Center().y < screen.y / 2;
    float y = above ? hole.Top() + kBubbleGap + half : hole.y - kFingerRoom - half;
    y = std::clamp(y, kBubbleMargin + half, std::max(kBubbleMargin + half, screen.y - kBubbleMargin - half));
    const engine::Vec2 local = bubble->Parent()->WorldTransform().Inverse().Apply({screen.x / 2, y});
    rt->MoveTo({0, local.y});
    if (engine::Node* tail = Find("bubble_tail")) tail->SetActive(above);
}

void UIGuideForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    ScreenForm::OnUpdate(elapseSeconds, realElapseSeconds);
    if (inert_) {
        // Without a step the dim would only stand in the player's way.
        inert_ = false;
        Close(true);
        return;
    }
    if (!opened_) return;
    if (guideData_->Skip() == 1 && skipBtnShowTime > 0) {
        skipBtnShowTime -= elapseSeconds;
        if (skipBtnShowTime <= 0) SetActive("skipBtn", true);
    }
    HandlePointer();
    if (!opened_) return;
    // A scene object may move under the hole while the camera coasts, so the hole follows it.
    if (targetRtf.Get() == defaultRect.Get()) PlaceDefaultRect();
    PlaceFinger();
    RememberHole();
}

void UIGuideForm::RememberHole() {
    engine::Node* rect = targetRtf.Get();
    auto* area = rect ? rect->Get<engine::ui::RectTransform>() : nullptr;
    shownHole_ = area ? area->CanvasRect() : engine::Rect{};
}

void UIGuideForm::HandlePointer() {
    ScenePointer* pointer = ScenePointer::Current();
    engine::ui::Canvas* canvas = GuideScreen::RootCanvas(GetNode());
    if (!pointer || !canvas || !Mask_) return;
    const engine::Vec2 at = canvas->OutputToCanvas(pointer->Position());
    // Where the press began is what the interface's hit test found when the press came in,
    // before the release of the same frame could move the pointer.
    if (pointer->ButtonDown()) {
        touchDown = !Mask_->IsFilter;
        pressHole_ = shownHole_;
    }
    if (touchDown && pointer->ButtonUp() && guideData_->Item() == 0) {
        // The button under the hole has already answered the click and may have moved or hidden
        // what the hole follows (a claimed row leaves its list): the release counts where the
        // hole stood when the press began.
        touchDown = pressHole_.Contains(at) || !Mask_->Filter(at);
        if (touchDown) {
            GuideScreen::RequestMask(true);
            opened_ = false;
            Close(true);
        }
    }
}

void UIGuideForm::OnGuideItemFinish(engine::EventSender, GuideItemFinishEventArgs&) {
    if (!opened_) return;
    GuideScreen::RequestMask(true);
    opened_ = false;
    Close(true);
}

void UIGuideForm::OnSkipClick() {
    PlayButtonSound();
    isSkip = true;
    GuideScreen::RequestMask(true);
    opened_ = false;
    Close(true);
}

void UIGuideForm::OnClose(bool isShutdown, const std::any& userData) {
    ScreenForm::OnClose(isShutdown, userData);
    std::function<void()> callback = isSkip ? std::move(skipCallBack_) : std::move(closeCallBack_);
    closeCallBack_ = nullptr;
    skipCallBack_ = nullptr;
    const bool hadStep = guideData_ != nullptr;
    guideData_ = nullptr;
    target_ = nullptr;
    targetRtf = nullptr;
    opened_ = false;
    touchDown = false;
    if (Mask_) Mask_->SetInnerRect(nullptr);
    if (!hadStep || isShutdown) return;
    PlayerServices::Fire(this, LevelSpeedChangeEventArgs::Create(speed));
    if (callback) callback();
}

}  // namespace Varnok
