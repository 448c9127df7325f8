/*
 * Gives restaurant cats their walking, facing, clip playback and hiding, leaving the decisions to
 * subclasses. MoveTo starts a tween whose completion calls OnArrive, where a subclass can choose
 * the next step. Pausing and speeding up act on the skeleton's time scale. OnLevelUpdate first
 * settles a postponed hide and otherwise passes the frame to OnCatUpdate.
 */
#include "workshop/WorkshopCat.h"

#include <cmath>

#include "engine/anim/SkeletonRenderer.h"
#include "engine/anim/Tween.h"
#include "engine/world/Node.h"
#include "engine/world/SortingGroup.h"
#include "player/DataPlayer.h"
#include "player/UserData.h"
#include "scene/LevelControl.h"
#include "workshop/WorkShopController.h"

namespace Varnok {

void WorkshopCat::OnInit(const std::any& userData) {
    EntityLogicEx::OnInit(userData);
    engine::Node& node = GetNode();
    sortingGroup = node.Get<engine::SortingGroup>();
    if (!sortingGroup) sortingGroup = &node.Add<engine::SortingGroup>();
    skeletonNode_ = node.Find("role/role_skeleton");
    skeleton_ = skeletonNode_ ? skeletonNode_->Get<engine::SkeletonRenderer>() : nullptr;
    if (!skeleton_) engine::Log::Error("{}: a restaurant cat needs a skeleton at \"role/role_skeleton\".", node.Path());
}

void WorkshopCat::OnShow(const std::any& userData) {
    EntityLogicEx::OnShow(userData);
    IsPause = false;
    SpeedUp();
}

void WorkshopCat::OnHide(bool isShutdown, const std::any& userData) {
    StopMove();
    // A leftover request would hide the cat again if it were shown once more.
    pendingHide_ = {};
    EntityLogicEx::OnHide(isShutdown, userData);
}

void WorkshopCat::Pause() {
    IsPause = true;
    if (skeleton_) skeleton_->State().SetTimeScale(0);
}

// The pace is worked out anew, so a multiplier that changed during the pause takes effect here.
void WorkshopCat::Resume() {
    IsPause = false;
    SpeedUp();
}

void WorkshopCat::SpeedUp() {
    if (skeleton_) skeleton_->State().SetTimeScale(SpeedMultiplier());
}

std::string WorkshopCat::CurrentAnimation() const {
    const engine::TrackEntry* current = skeleton_ ? skeleton_->State().Current(0) : nullptr;
    return current ? current->Name() : std::string();
}

float WorkshopCat::FacingScale() const {
    return skeletonNode_ && skeletonNode_->Scale().x < 0 ? -1.0f : 1.0f;
}

void WorkshopCat::SetFacing(float scaleX) {
    if (!skeletonNode_) return;
    engine::Vec2 scale = skeletonNode_->Scale();
    // The sign is set on the absolute size, so repeated calls do not flip the cat back and its
    // scale is kept: 0.8 becomes -0.8 when mirrored.
    skeletonNode_->SetScale(engine::Vec2{scaleX < 0 ? -std::abs(scale.x) : std::abs(scale.x), scale.y});
}

void WorkshopCat::Play(const std::string& name) {
    if (!skeleton_) return;
    if (!skeleton_->State().Data().FindAnimation(name)) {
        engine::Log::Error("The restaurant cat's skeleton has no clip {}.", name);
        return;
    }
    skeleton_->State().SetAnimation(0, name, true, 0);
}

void WorkshopCat::SetOrder(int order) {
    if (sortingGroup) sortingGroup->order = order;
}

void WorkshopCat::MoveTo(engine::Vec3 target, const std::string& walkClip) {
    // An earlier move must end first, or two tweens would pull the same node.
    StopMove();
    tarGetPos = target;
    engine::Vec3 from = Position();
    SetFacing(target.x > from.x ? 1.0f : -1.0f);
    Play(walkClip);
    engine::TweenManager* tweens = Tweens();
    if (!tweens) return;
    // Six units at multiplier 2 take 6 / (2 * 2) = 1.5 seconds. The multiplier is read once, so a
    // change during the walk alters the time of the next move, not of this one.
    float seconds = (target - from).Length() / (kWalkSpeed * SpeedMultiplier());
    tweens->Move(GetNode(), target, seconds).SetEase(engine::Ease::Linear).OnComplete(Guard([this] { OnArrive(); }));
}

void WorkshopCat::StopMove() {
    if (engine::TweenManager* tweens = Tweens()) tweens->Kill(GetNode());
}

void WorkshopCat::PlaceAt(engine::Vec3 position) {
    GetNode().SetWorldPosition(position);
}

bool WorkshopCat::IsAt(engine::Vec3 point) const {
    return WorkShopController::SamePoint(Position(), point);
}

engine::Vec3 WorkshopCat::Position() const {
    return GetNode().WorldPosition();
}

float WorkshopCat::SpeedMultiplier() const {
    DataPlayer* player = Player();
    int multiplier = player ? player->userData().speedUpValueByAdBooster : 1;
    // Zero or less counts as 1, which also keeps MoveTo from dividing by zero.
    return multiplier > 0 ? float(multiplier) : 1.0f;
}

WorkshopOrder* WorkshopCat::GoingOrder() {
    DataPlayer* player = Player();
    return player ? player->GetGoingWorkshopOrder() : nullptr;
}

void WorkshopCat::HideSelf(LevelControl* level) {
    if (!level) return;
    // The level's loader learns of a shown cat one update after its show: until then the hide waits.
    if (level->entityLoader && !level->entityLoader->HasEntity(Id())) {
        pendingHide_ = engine::Ref<LevelControl>(level);
        return;
    }
    pendingHide_ = {};
    level->HideEntity(Id());
}

void WorkshopCat::OnLevelUpdate(float elapseSeconds, float realElapseSeconds) {
    // A cat waiting to be hidden retries on each update and gets no OnCatUpdate, so it starts
    // nothing new there while leaving.
    if (LevelControl* level = pendingHide_.Get()) {
        HideSelf(level);
        return;
    }
    OnCatUpdate(elapseSeconds, realElapseSeconds);
}

}  // namespace Varnok
