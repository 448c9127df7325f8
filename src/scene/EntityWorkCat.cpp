/*
 * Drives the skeletons of a working cat and of the block it works on. Init finds the "role"
 * skeleton and hooks its listeners; each show sets the skin and reads the state back from the clip
 * already playing. The two entities never call each other: a "beat" in the cat's animation fires
 * an event with the name of its machine step, and a processing area with the same step switches to
 * its next clip. Pausing freezes the skeleton and leaves the state alone.
 */
#include "scene/EntityWorkCat.h"

#include "engine/anim/SkeletonRenderer.h"
#include "engine/world/Node.h"
#include "framework/events/SceneEvents.h"

namespace Varnok {
namespace {

bool EntityWorkCatRegistered = RegisterEntityLogic<EntityStunCat>() && RegisterEntityLogic<EntityStunProcessingArea>();

engine::SkeletonRenderer* RoleSkeleton(engine::Node& node) {
    engine::Node* role = node.Find("role");
    return role ? role->Get<engine::SkeletonRenderer>() : nullptr;
}

// Empty when there is no skeleton or nothing plays on track 0.
std::string CurrentClip(const engine::SkeletonRenderer* skeleton) {
    const engine::TrackEntry* current = skeleton ? skeleton->State().Current(0) : nullptr;
    return current ? current->Name() : std::string();
}

}  // namespace

std::optional<CatWorkStateEnum> CatWorkStateOf(std::string_view clip) {
    // Compares the clip with the names of enum values 1 to 16; an unmatched clip gives no value,
    // and the caller keeps its old state.
    for (int i = 1; i <= 16; ++i)
        if (CatWorkStateName(CatWorkStateEnum(i)) == clip) return CatWorkStateEnum(i);
    return std::nullopt;
}

std::optional<StunProcessingAreaStateEnum> StunProcessingAreaStateOf(std::string_view clip) {
    using S = StunProcessingAreaStateEnum;
    // Numbered variants share one state, so "machine_101_bing3" gives machine_101_bing and the
    // number is lost.
    if (clip == "machine_101_bing" || clip == "machine_101_bing2" || clip == "machine_101_bing3")
        return S::machine_101_bing;
    if (clip == "machine_101_kong") return S::machine_101_kong;
    if (clip == "machine_101_yu" || clip == "machine_101_yu2") return S::machine_101_yu;
    if (clip == "machine_101_za") return S::machine_101_za;
    return std::nullopt;
}

void EntityWorkCat::OnInit(const std::any& userData) {
    EntityLogicEx::OnInit(userData);
    (void)EntityWorkCatRegistered;
    skeleton_ = RoleSkeleton(GetNode());
    // A cat without a skeleton still works as an entity; the later methods test the pointer again.
    if (!skeleton_) return;
    engine::AnimationListeners& on = skeleton_->State().listeners;
    on.interrupt =
        Guard(std::function<void(engine::TrackEntry&)>([this](engine::TrackEntry&) { OnAnimationInterrupt(); }));
    on.event = Guard(std::function<void(engine::TrackEntry&, const engine::EventData&)>(
        [this](engine::TrackEntry&, const engine::EventData& e) { OnAnimationEvent(e); }));
}

void EntityWorkCat::OnShow(const std::any& userData) {
    EntityLogicEx::OnShow(userData);
    if (!skeleton_) return;
    skeleton_->GetSkeleton().SetSkin("skin_01");
    if (auto parsed = CatWorkStateOf(CurrentClip(skeleton_))) state = *parsed;
}

void EntityWorkCat::OnHide(bool isShutdown, const std::any& userData) {
    EntityLogicEx::OnHide(isShutdown, userData);
    // Reset so that a cat shown again starts with the unprocessed choice at its next "take" event.
    isProcessDone = false;
}

void EntityWorkCat::ChangedSkeletonAnimationState(CatWorkStateEnum stateEnum, bool loop) {
    // Set even without a skeleton, as IsFace and the turns depend on the state and not on the
    // clip.
    state = stateEnum;
    if (skeleton_) skeleton_->State().SetAnimation(0, CatWorkStateName(stateEnum), loop, 0);
}

bool EntityWorkCat::IsFace() const {
    // Matches "01" anywhere in the state's clip name. The result decides which sign of the x scale
    // means left.
    return CatWorkStateName(state).find("01") != std::string_view::npos;
}

void EntityWorkCat::TurnLeft() {
    engine::Vec2 scale = GetNode().Scale();
    // In a state whose name has "01", left is x = 1; in the others it is x = -1. The x size always
    // becomes 1, while y is kept. A state change does not touch the scale, so turn after setting
    // the state.
    GetNode().SetScale(engine::Vec2{IsFace() ? 1.0f : -1.0f, scale.y});
}

void EntityWorkCat::TurnRight() {
    engine::Vec2 scale = GetNode().Scale();
    GetNode().SetScale(engine::Vec2{IsFace() ? -1.0f : 1.0f, scale.y});
}

void EntityWorkCat::Pause() {
    IsPause = true;
    // Time scale 0 holds the tracks at their current time, from where Resume continues at normal
    // speed.
    if (skeleton_) skeleton_->State().SetTimeScale(0);
}

void EntityWorkCat::Resume() {
    IsPause = false;
    if (skeleton_) skeleton_->State().SetTimeScale(1);
}

void EntityStunCat::OnKey(std::string_view key) {
    if (key == "A") TurnLeft();
    if (key == "D") TurnRight();
}

void EntityStunCat::OnAnimationEvent(const engine::EventData& e) {
    if (e.name == "beat") {
        // The event goes out with the step name as text, which each listening area compares with
        // its own.
        if (engine::EventService* events = Services().events)
            events->Fire(this, BeatIceBrokeEventArgs::Create(std::string(MachineStepName(equipmentEnum))));
    } else if (e.name == "put") {
        if (Skeleton()) Skeleton()->GetSkeleton().SetAttachment("goods", BanYunName(BanYunEnum::ban_yun_00));
    } else if (e.name == "take") {
        if (Skeleton())
            Skeleton()->GetSkeleton().SetAttachment(
                "goods", BanYunName(isProcessDone ? BanYunEnum::ban_yun_02 : BanYunEnum::ban_yun_01));
    } else {
        engine::Log::Info("Stun cat: animation event {}.", e.name);
    }
}

void EntityStunProcessingArea::OnInit(const std::any& userData) {
    EntityLogicEx::OnInit(userData);
    (void)EntityWorkCatRegistered;
    skeleton_ = RoleSkeleton(GetNode());
    // The block's own animation events are only logged; its state follows the cat's beats.
    if (skeleton_)
        skeleton_->State().listeners.event = Guard(std::function<void(engine::TrackEntry&, const engine::EventData&)>(
            [](engine::TrackEntry&, const engine::EventData& e) { engine::Log::Info("Ice block: {}.", e.name); }));
}

void EntityStunProcessingArea::OnShow(const std::any& userData) {
    EntityLogicEx::OnShow(userData);
    if (skeleton_) {
        skeleton_->GetSkeleton().SetSkin("skin_01");
        if (auto parsed = StunProcessingAreaStateOf(CurrentClip(skeleton_))) state = *parsed;
    }
    // Subscribed with or without a skeleton, so the state follows the beats in both cases.
    Subscribe(this, &EntityStunProcessingArea::OnBeatIceBroke);
}

void EntityStunProcessingArea::OnHide(bool isShutdown, const std::any& userData) {
    EntityLogicEx::OnHide(isShutdown, userData);
}

void EntityStunProcessingArea::OnBeatIceBroke(engine::EventSender, BeatIceBrokeEventArgs& e) {
    // Beats meant for another machine step are ignored. A matching one sets the looping clip again
    // even if the block is already in that state.
    if (e.EnumName != MachineStepName(equipmentEnum)) return;
    state = StunProcessingAreaStateEnum::machine_101_za;
    if (skeleton_) skeleton_->State().SetAnimation(0, "machine_101_za", true, 0);
}

void EntityStunProcessingArea::Pause() {
    IsPause = true;
    if (skeleton_) skeleton_->State().SetTimeScale(0);
}

void EntityStunProcessingArea::Resume() {
    IsPause = false;
    if (skeleton_) skeleton_->State().SetTimeScale(1);
}

}  // namespace Varnok
