/*
 * Shows the tip of one tutorial step and holds the camera on its target until the step is over.
 * OnOpen takes the step, target and callback from its argument, and raises the player's
 * speedUpValueByAdBooster. Each update then centres the camera, places the bubble, and ends the
 * tip either when its goal is met or when its countdown runs out. OnClose sets the speed back to 1
 * and runs the callback, so both belong to the same opening.
 */
#include "guide/UIGuideTipsForm.h"

#include <algorithm>

#include "config/ConfigKeys.h"
#include "config/FishFarmData.h"
#include "config/GuideData.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/Camera.h"
#include "engine/world/Node.h"
#include "framework/FindData.h"
#include "framework/events/ShopEvents.h"
#include "guide/GuideAnimators.h"
#include "guide/GuideArguments.h"
#include "guide/GuideScreen.h"
#include "guide/UIItemGuideCells.h"
#include "player/DataPlayer.h"
#include "player/PlayerServices.h"
#include "scene/CameraControl.h"
#include "scene/LevelControl.h"
#include "screenkit/ScreenServices.h"

namespace Varnok {

namespace {

const bool kUIGuideTipsFormRegistered = engine::FormClasses::Register<UIGuideTipsForm>("UIGuideTipsForm");

constexpr float kCameraDepth = -20;
/// Room kept between a tip and the screen's edge, clear of the counters, the dock and the mission row.
constexpr float kScreenMargin = 340;

DataPlayer* Player() {
    return FindData<DataPlayer>();
}

/// The storage each goal of "goods have arrived" watches, by function number; 0 for none.
int WatchedStorage(int funcId) {
    switch (funcId) {
        case 7:
            return 6;
        case 8:
            return 7;
        case 11:
            return 8;
        case 12:
            return 11;
        case 15:
            return 13;
        case 16:
            return 30;
        case 22:
            // Not zero, so function 22 still counts as having a goal, and -1 is the storage number
            // passed to GetCommdity.
            return -1;
        default:
            return 0;
    }
}

}  // namespace

// Decides which ending a tip has. Functions 3 and 23 have tests of their own in GoalReached, the
// rest go by WatchedStorage; function 9, for example, gives 0 and so a timed tip.
bool UIGuideTipsForm::HasGoal(int funcId) {
    return funcId == 3 || funcId == 23 || WatchedStorage(funcId) != 0;
}

bool UIGuideTipsForm::GoalReached(int funcId) {
    const DataPlayer* player = Player();
    // Without a player no goal counts as reached, and the tip ends by the time limit in OnUpdate.
    if (!player) return false;
    if (funcId == 3) return player->GetCommdityFishNum(DataFishpond::GetStorageId(1), FishCommodityState::None) > 0;
    if (funcId == 23) return player->GetWaitClaimProductOrder() != nullptr;
    const int storage = WatchedStorage(funcId);
    return storage != 0 && player->GetCommdity(storage, FishCommodityState::None) > 0;
}

void UIGuideTipsForm::OnInit(const std::any& userData) {
    ScreenForm::OnInit(userData);
    tips_bg = Find("tips_bg");
    tips_text = Find<engine::ui::Text>("tips_text");
    item_node = Find(" item_node");
    if (engine::Node* arrow = Find("tips_arrow")) GuideAnimators::Float(*arrow, 0);
}

void UIGuideTipsForm::OnOpen(const std::any& userData) {
    ScreenForm::OnOpen(userData);
    opened_ = false;
    inert_ = false;
    const UIGuideTipsParam* param = Argument<UIGuideTipsParam>(userData);
    if (!param || !param->GuideData) {
        engine::Log::Info("UIGuideTipsParam is nil");
        // The form does not close inside its own opening; the flag makes the next update do it.
        inert_ = true;
        return;
    }
    guideData_ = param->GuideData;
    target_ = param->Target;
    closeCallBack_ = param->CloseCallBack;
    checkAction_ = param->CheckAction;
    opened_ = true;

    GuideScreen::RequestMask(false);
    const GuideData& step = *guideData_;
    if (engine::Node* parent = item_node.Get(); parent && step.Item() > 0) {
        const std::vector<int>& parameters = step.TypeParameter();
        ShowGuideTaskCell(*this, *parent, step.Item(), step.ItemType(), parameters.empty() ? 0 : parameters.front(),
                          step.GuideDes());
    }
    durationTime = kDuration;
    goalSeconds_ = 0;
    const std::string text = ScreenText::Get(step.GuideDes());
    SetText(tips_text.Get(), text);
    // An empty key or an empty text hides only the bubble; the tip still runs and holds the
    // camera.
    if (engine::Node* bubble = tips_bg.Get()) bubble->SetActive(!step.GuideDes().empty() && !text.empty());
    // The new text can change the bubble's size, which PlaceBubble reads for its limits, so the
    // layout has to be settled first.
    GuideScreen::SettleLayout(GetNode());
    if (step.GuideDesPositionY() != 0) {
        PlaceBubble();
    } else if (auto* rt = tips_bg.Get() ? tips_bg.Get()->Get<engine::ui::RectTransform>() : nullptr) {
        rt->MoveTo({0, 0});
    }
    if (DataPlayer* player = Player()) {
        // OnUpdate multiplies the countdown by this same value, so a timed tip at speed 2 is over
        // in half of kDuration.
        player->userData().speedUpValueByAdBooster = step.FuncId() == 3 ? ConfigKeys::kTutorialFishCatchTime.Get() : 2;
    }
    PlayerServices::Fire(this, ActivityAdBoosterSpeedUpBuffActiveEventArgs::Create(true));
}

void UIGuideTipsForm::PlaceBubble() {
    engine::Node* bubble = tips_bg.Get();
    engine::Node* target = target_.Get();
    engine::Camera* camera = GuideScreen::Camera();
    engine::ui::Canvas* canvas = GuideScreen::RootCanvas(GetNode());
    if (!bubble || !target || !camera || !canvas || !bubble->Parent()) return;
    auto* rt = bubble->Get<engine::ui::RectTransform>();
    if (!rt) return;
    const engine::Vec3 at = target->WorldPosition();
    const engine::Vec2 point = GuideScreen::WorldToCanvas(*camera, *canvas, {at.x, at.y});
    // The target goes from world to canvas to the space of the bubble's parent, the space in which
    // the offset is added and the room below is measured. Only y follows the target; x stays 0.
    const engine::Vec2 local = bubble->Parent()->WorldTransform().Inverse().Apply(point);
    float y = local.y + float(guideData_->GuideDesPositionY());
    // A target that the camera cannot bring into view (at the stage's edge) keeps its tip on the
    // screen, at the edge nearest to it.
    if (const auto* area = bubble->Parent()->Get<engine::ui::RectTransform>()) {
        const engine::Rect room = area->LocalRect();
        const float half = rt->Size().y / 2 + kScreenMargin;
        // A bubble 200 high gives half = 100 + 340 = 440, so in a room from -960 to 960 y is kept
        // within -520 and 520. The test leaves y alone in a room too low for both margins, where
        // the lower limit would pass the upper one and std::clamp has no defined result.
        if (room.h > 2 * half) y = std::clamp(y, room.y + half, room.Top() - half);
    }
    rt->MoveTo({0, y});
}

// Writes the camera position on every update of an open tip, so other movement of the camera does
// not last. Once the target is gone, camera and bubble stay where they are and the tip runs on to
// its end.
void UIGuideTipsForm::FollowTarget() {
    engine::Node* target = target_.Get();
    engine::Camera* camera = GuideScreen::Camera();
    if (!target || !camera) return;
    const engine::Vec3 at = target->WorldPosition();
    engine::Vec3 position{at.x, at.y, kCameraDepth};
    LevelControl* level = GuideScreen::Level();
    if (level && level->CameraControl) level->CameraControl->ClampPosition(position);
    camera->position = {position.x, position.y};
    // Has to follow the camera move, since the bubble's place is worked out from where the camera
    // now stands.
    PlaceBubble();
}

void UIGuideTipsForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    ScreenForm::OnUpdate(elapseSeconds, realElapseSeconds);
    if (inert_) {
        inert_ = false;
        Close(true);
        return;
    }
    if (!opened_) return;
    FollowTarget();
    const int funcId = guideData_->FuncId();
    if (HasGoal(funcId)) {
        // A goal that can no longer come true (the ship asleep off screen, an order stopped)
        // must not hold the tutorial and the camera for ever.
        goalSeconds_ += elapseSeconds;
        // goalSeconds_ counts plain elapsed time, without the speed factor of the timed tips.
        if (GoalReached(funcId) || goalSeconds_ >= kGoalTimeLimit) Finish();
        return;
    }
    if (durationTime > 0) {
        const DataPlayer* player = Player();
        const int speed = player ? player->userData().speedUpValueByAdBooster : 1;
        // At speed 2 an update of 0.02 seconds takes 0.04 off the countdown.
        durationTime -= float(speed) * elapseSeconds;
        if (durationTime < 0) Finish();
    }
}

void UIGuideTipsForm::Finish() {
    // Cleared before closing, so that an update arriving before the form is gone does not finish
    // the tip twice.
    opened_ = false;
    Close(true);
}

void UIGuideTipsForm::OnClose(bool isShutdown, const std::any& userData) {
    ScreenForm::OnClose(isShutdown, userData);
    // The callback may open this form again for the next step. It is moved out and the fields are
    // cleared before it runs, so that the values of a new opening are not wiped.
    std::function<void()> callback = std::move(closeCallBack_);
    closeCallBack_ = nullptr;
    checkAction_ = nullptr;
    const bool hadStep = guideData_ != nullptr;
    guideData_ = nullptr;
    target_ = nullptr;
    opened_ = false;
    // A form that opened without a step changed no speed and announced nothing, so it has nothing
    // to undo.
    if (!hadStep) return;
    // Stands before the shutdown test, so the speed is put back in that case too; the callback and
    // the event are left out then.
    if (DataPlayer* player = Player()) player->userData().speedUpValueByAdBooster = 1;
    if (isShutdown) return;
    if (callback) callback();
    PlayerServices::Fire(this, ActivityAdBoosterSpeedUpBuffActiveEventArgs::Create(false));
}

}  // namespace Varnok
