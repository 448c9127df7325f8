#include "scene/SceneTapTargets.h"

#include "config/ProductionData.h"
#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/core/Log.h"
#include "engine/world/BoxCollider.h"
#include "engine/world/Camera.h"
#include "engine/world/Node.h"
#include "framework/RandomUtility.h"
#include "framework/TimeUtility.h"
#include "framework/events/SceneEvents.h"
#include "framework/forms/EnumUIForm.h"
#include "framework/forms/FormArguments.h"
#include "framework/forms/UIExtension.h"
#include "player/UserData.h"
#include "scene/LevelControl.h"
#include "scene/LevelPlayer.h"
#include "scene/ScenePointer.h"

namespace Varnok {
namespace {

void Open(int formId, UIFormArgument* argument) {
    SceneTapTarget::OpenForm(formId, std::any(argument));
}

}  // namespace

double SceneTapTarget::Now() {
    ScenePointer* pointer = LevelControl::Services().pointer;
    if (!pointer) pointer = ScenePointer::Current();
    return pointer ? pointer->Time() : 0.0;
}

engine::Vec2 SceneTapTarget::CameraAt() {
    engine::Camera* camera = LevelControl::Services().camera;
    return camera ? camera->position : engine::Vec2{};
}

bool SceneTapTarget::PressOverUi() {
    ScenePointer* pointer = LevelControl::Services().pointer;
    if (!pointer) pointer = ScenePointer::Current();
    return pointer && pointer->LastPressOverUi();
}

void SceneTapTarget::OpenForm(int formId, std::any argument) {
    const LevelServices& services = LevelControl::Services();
    if (services.openForm)
        services.openForm(formId, std::move(argument));
    else if (services.ui)
        UIExtension::OpenUIForm(*services.ui, EnumUIForm(formId), std::move(argument));
}

void SceneTapTarget::Start() {
    auto* collider = GetNode().Get<engine::BoxCollider>();
    if (!collider) {
        engine::Log::Warning("{} takes taps but has no collider.", GetNode().Path());
        return;
    }
    engine::Ref<SceneTapTarget> self(this);
    collider->onPress = [self] {
        if (self) self->OnPress();
    };
    collider->onRelease = [self] {
        if (self) self->OnRelease();
    };
}

void SceneTapTarget::OnPress() {
    if (SceneGuide::IsGuiding() && !(AcceptsGuideStep() && SceneGuide::FuncId() == SceneGuide::kTapFunction)) return;
    mouseDownTime = Now();
    cameraPosition = CameraAt();
    isMouseDown = true;
    if (PressOverUi()) {
        isMouseDown = false;
        return;
    }
    OnPressed();
}

void SceneTapTarget::OnRelease() {
    engine::Vec2 moved = CameraAt() - cameraPosition;
    if (isMouseDown && Now() - mouseDownTime < kTapSeconds && moved.x * moved.x + moved.y * moved.y < kSamePoint)
        Action();
    if (!KeepPressAfterRelease()) isMouseDown = false;
}

bool MachineInstall::CanBuild(const MachineData& row, LevelControl& level) {
    ILevelPlayer* player = level.dataPlayer;
    if (!player || row.Row().NeedStage > player->Record().currentStage) return false;
    const auto& need = row.Row().NeedMachine;
    if (need.empty() || need[0] == -2) return true;
    StageData* stage = player->Stage();
    auto it = stage ? stage->dicMachine.find(need[0]) : decltype(stage->dicMachine.end()){};
    return stage && it != stage->dicMachine.end() && it->second.level >= (need.size() > 1 ? need[1] : 0);
}

void MachineInstall::Init(MachineData* data, LevelControl* level) {
    machineData = data;
    levelControl = level;
    animator = GetNode().Get<engine::Animator>();
    isGet = data && level && CanBuild(*data, *level);
    if (engine::EventService* events = LevelControl::Services().events) {
        subscriptions_ = engine::EventSubscriptions::Create(*events, "MachineInstall");
        subscriptions_->Subscribe(this, &MachineInstall::OnUpdateIsGet);
    }
}

void MachineInstall::Clear() {
    subscriptions_.Reset();
}

void MachineInstall::OnUpdateIsGet(engine::EventSender, UpdateIsGetEventArgs&) {
    isGet = machineData && levelControl && CanBuild(*machineData, *levelControl);
}

void MachineInstall::OnPressed() {
    if (animator) animator->SetTrigger("Pressed");
}

void MachineInstall::Action() {
    if (!isGet || !levelControl) return;
    if (levelControl->MachineRefreshUI) {
        levelControl->MachineRefreshUI(machineData);
        return;
    }
    Open(116, UIMachineFormParm::Create(machineData, levelControl));
}

void ManagerClaim::Init(LevelControl* level, int managerId, int managerSkill) {
    levelControl = level;
    Id = managerId;
    skillKey = managerSkill;
}

bool ManagerClaim::KeepPressAfterRelease() const {
    return skillKey != kDiamondSkill && skillKey != kCardSkill && skillKey != kRareCardSkill;
}

void ManagerClaim::Action() {
    if (KeepPressAfterRelease() || !levelControl || !levelControl->dataPlayer) return;
    const auto& claim = LevelControl::Parts().claimManagerSkill;
    if (!claim) {
        engine::Log::Error("Manager {}: no part pays skill rewards.", Id);
        return;
    }
    // A draw with no card to draw grants nothing and keeps the deadline.
    if (!claim(*levelControl, Id, skillKey)) return;
    auto& cards = levelControl->dataPlayer->Record().dicManagerCards;
    auto card = cards.find(Id);
    if (card == cards.end()) return;
    auto skill = card->second.skill.find(skillKey);
    if (skill == card->second.skill.end()) return;
    skill->second.realClaimTime = TimeUtility::GetCurrentTimeStamp() + std::int64_t(skill->second.skillTime) * 3600;
    if (engine::EventService* events = LevelControl::Services().events)
        events->Fire(this, ManagerClaimEventArgs::Create(Id));
}

vipHouse& vipHouse::AttachTo(engine::Node& node, LevelControl& level) {
    vipHouse* house = node.Get<vipHouse>();
    if (!house) house = &node.Add<vipHouse>();
    house->levelControl = &level;
    return *house;
}

void vipHouse::Action() {
    if (levelControl) Open(117, UIManagerParam::Create(levelControl, true));
}

void SceneSkeletonAnimMananger::Start() {
    for (std::size_t i = 0; i < skeletonAnimations.size() && i < ints.size(); ++i) {
        engine::SkeletonRenderer* skeleton = skeletonAnimations[i].Get();
        if (!skeleton) continue;
        const auto& animations = skeleton->State().Data().animations;
        if (ints[i] < 0 || std::size_t(ints[i]) >= animations.size()) continue;
        float delay = float(RandomUtility::RandomInt(1, 100)) * 0.01f;
        skeleton->State().AddAnimation(0, animations[std::size_t(ints[i])].name, true, delay);
    }
}

}  // namespace Varnok
