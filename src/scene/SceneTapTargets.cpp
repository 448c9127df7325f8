/*
 * Turns presses on scene colliders into actions and runs two small scene movers. For a tap target,
 * Start hooks the collider, OnPress records time and camera position, and OnRelease calls the
 * derived Action if the press was short and the camera stayed put. Actions mostly open forms
 * through OpenForm, which, like the clock and the camera, draws on the level services. The
 * skeleton starter and the path walker stand apart from tapping.
 */
#include "scene/SceneTapTargets.h"

#include <cmath>

#include "config/ManagerData.h"
#include "config/ProductionData.h"
#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/core/Log.h"
#include "engine/world/BoxCollider.h"
#include "engine/world/Camera.h"
#include "engine/world/Node.h"
#include "framework/RandomUtility.h"
#include "framework/events/SceneEvents.h"
#include "framework/forms/EnumUIForm.h"
#include "framework/forms/FormArguments.h"
#include "framework/forms/UIExtension.h"
#include "player/DataPlayer.h"
#include "player/PlayerServices.h"
#include "player/UserData.h"
#include "scene/LevelControl.h"
#include "scene/ScenePointer.h"
#include "services/ItemResourceData.h"

namespace Varnok {
namespace {

void Open(int formId, UIFormArgument* argument) {
    // The any holds a plain UIFormArgument pointer whatever the argument's real class, so a
    // receiver has to cast to that base pointer type first.
    SceneTapTarget::OpenForm(formId, std::any(argument));
}

// What a reward shown from the scene reads: texts in the player's language and the card rows.
class SceneRewardCatalog : public IRewardCatalog {
public:
    std::string Text(const std::string& key) const override {
        const auto& text = LevelControl::Services().text;
        // Without a text service the key itself is shown.
        return text ? text(key) : key;
    }
    std::vector<const DRRandomBoxRatio*> BoxEntries(int) const override { return {}; }
    const ManagerCardData* ManagerCard(int id) const override {
        const auto* cards = PlayerServices::Module<DataManagerCard>();
        return cards ? cards->GetManagerCardData(id) : nullptr;
    }
    const DRFish* Fish(int) const override { return nullptr; }
    const DRPackage* Package(int) const override { return nullptr; }
    const MachineData* Machine(int) const override { return nullptr; }
};

}  // namespace

double SceneTapTarget::Now() {
    ScenePointer* pointer = LevelControl::Services().pointer;
    if (!pointer) pointer = ScenePointer::Current();
    // With no pointer at all the time stays 0, so every press then measures as zero seconds long.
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
    // The openForm hook wins over the interface service. With neither set, the argument is dropped
    // and nothing opens.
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
    // The callbacks hold this reference and test it on each call, so they do nothing once it no
    // longer resolves.
    engine::Ref<SceneTapTarget> self(this);
    collider->onPress = [self] {
        if (self) self->OnPress();
    };
    collider->onRelease = [self] {
        if (self) self->OnRelease();
    };
}

void SceneTapTarget::OnPress() {
    // During a tutorial step a target that heeds the guide takes a press only if it accepts guide
    // steps and the step's function is 9. A refused press returns before anything is recorded.
    if (HeedsGuide() && SceneGuide::IsGuiding() &&
        !(AcceptsGuideStep() && SceneGuide::FuncId() == SceneGuide::kTapFunction))
        return;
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
    // Compares squared lengths, which saves a root. A press that dragged the view is thereby not
    // taken for a tap on the target.
    engine::Vec2 moved = CameraAt() - cameraPosition;
    if (isMouseDown && Now() - mouseDownTime < kTapSeconds && moved.x * moved.x + moved.y * moved.y < kSamePoint)
        Action();
    // The flag is cleared after Action, and not at all for targets that keep their press.
    if (!KeepPressAfterRelease()) isMouseDown = false;
}

bool MachineInstall::CanBuild(const MachineData& row, LevelControl& level) {
    DataPlayer* player = level.dataPlayer;
    // The player must have reached the row's stage before its machine condition counts.
    if (!player || row.Row().NeedStage > player->userData().currentStage) return false;
    const auto& need = row.Row().NeedMachine;
    // An empty list or a leading -2 asks for no other machine. Otherwise {201, 3} asks for machine
    // 201 at level 3 or more, and {201} alone for its presence at level 0 or more.
    if (need.empty() || need[0] == -2) return true;
    StageData* stage = player->StageData();
    // Without a stage this is a default iterator that must not be compared, which is why the
    // return tests the stage first.
    auto it = stage ? stage->dicMachine.find(need[0]) : decltype(stage->dicMachine.end()){};
    return stage && it != stage->dicMachine.end() && it->second.level >= (need.size() > 1 ? need[1] : 0);
}

void MachineInstall::Init(MachineData* data, LevelControl* level) {
    machineData = data;
    levelControl = level;
    animator = GetNode().Get<engine::Animator>();
    // The answer is cached for Action and worked out again on each UpdateIsGet event, so a change
    // that fires no such event goes unnoticed.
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
    // When this hook is set it takes over the tap, and form 116 stays closed.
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
    // The same test makes Action return early, so a claim whose skill is not timed keeps its press
    // and grants nothing.
    return !ManagerSkillClaim::IsTimedSkill(skillKey);
}

void ManagerClaim::Action() {
    if (KeepPressAfterRelease() || !levelControl || !levelControl->dataPlayer) return;
    // A draw with no card to draw grants nothing and keeps the deadline.
    if (auto reward = ManagerSkillClaim::Claim(*levelControl->dataPlayer, Id, skillKey)) PresentReward(*reward);
}

void ManagerClaim::PresentReward(const ManagerSkillClaim::Reward& reward) {
    const SceneRewardCatalog catalog;
    auto item = std::make_shared<ItemResourceData>(ItemResourceData::Create(
        reward.itemType, reward.id, engine::BigInt(reward.amount), reward.itemType == 1 ? 0 : 1, 1, catalog));
    // Currency goes to the flying-items form, and other rewards open the reward form with the item
    // itself as argument.
    if (reward.itemType == int(EnumItemType::Currency)) {
        SceneTapTarget::OpenForm(int(EnumUIForm::UIItemsFlyForm),
                                 std::any(UIItemsFlyParam::Create(item, {}, {}, true)));
    } else {
        SceneTapTarget::OpenForm(int(EnumUIForm::UIStarPassGetRewardForm), std::any(item));
    }
}

vipHouse& vipHouse::AttachTo(engine::Node& node, LevelControl& level) {
    // An existing component is reused, so attaching again only swaps the level and does not add a
    // second tap handler.
    vipHouse* house = node.Get<vipHouse>();
    if (!house) house = &node.Add<vipHouse>();
    house->levelControl = &level;
    return *house;
}

void vipHouse::Action() {
    if (levelControl) Open(117, UIManagerParam::Create(levelControl, true));
}

void SceneSkeletonAnimMananger::Start() {
    // The two lists are paired by index, and entries beyond the shorter one are left alone.
    for (std::size_t i = 0; i < skeletonAnimations.size() && i < ints.size(); ++i) {
        engine::SkeletonRenderer* skeleton = skeletonAnimations[i].Get();
        if (!skeleton) continue;
        const auto& animations = skeleton->State().Data().animations;
        // An index outside the skeleton's clips skips that skeleton and leaves the others to
        // start.
        if (ints[i] < 0 || std::size_t(ints[i]) >= animations.size()) continue;
        // A random delay of a hundredth of a second up to about one second keeps skeletons with
        // the same clip from moving in step.
        float delay = float(RandomUtility::RandomInt(1, 100)) * 0.01f;
        skeleton->State().AddAnimation(0, animations[std::size_t(ints[i])].name, true, delay);
    }
}

void PathWalker::SearchPath() {
    sinceSearch_ = 0;
    searched_ = true;
    // The path is a single point, so the walker goes straight to the target.
    path_.assign(1, target);
    next_ = 0;
    // Only a target out of reach arms the arrival again. The regular searches of a walker standing
    // at its goal thus do not call onPathEnd each time.
    engine::Vec3 rest = target - GetNode().WorldPosition();
    // A walker sent somewhere new will tell its arrival again.
    if (rest.Length() > endReachedDistance) reachedEnd_ = false;
}

void PathWalker::Face(float rotation) {
    simulatedRotation = rotation;
    engine::Vec2 scale = GetNode().Scale();
    // Exactly 180 mirrors the node and other values do not. The absolute value keeps repeated
    // calls from flipping it back.
    GetNode().SetScale(engine::Vec2{rotation == 180 ? -std::abs(scale.x) : std::abs(scale.x), scale.y});
}

void PathWalker::Update(float dt) {
    sinceSearch_ += dt;
    // A changed target is followed from the next search on, so up to repathRate seconds may pass
    // on the old path.
    if (!searched_ || sinceSearch_ >= repathRate) SearchPath();
    engine::Vec3 at = GetNode().WorldPosition();
    engine::Vec3 next = at;
    float step = isStopped ? 0 : maxSpeed * dt;
    // Spends the frame's distance point by point: with a step of 1 and a point 0.4 away, 0.6 is
    // left for the next. A point at zero distance takes the first branch, so the division never
    // sees zero.
    while (step > 0 && next_ < path_.size()) {
        engine::Vec3 rest = path_[next_] - next;
        float left = rest.Length();
        if (left <= step) {
            next = path_[next_++];
            step -= left;
        } else {
            next = next + rest * (step / left);
            step = 0;
        }
    }
    engine::Vec3 direction = next - at;
    // Standing still keeps the last facing. A move with no x part turns to 0.
    if (direction.x == 0 && direction.y == 0 && direction.z == 0)
        Face(simulatedRotation);
    else
        Face(direction.x > 0 ? 180.0f : 0.0f);
    GetNode().SetWorldPosition(next);
    if (!reachedEnd_ && (target - next).Length() <= endReachedDistance) {
        // Set before the callback, so a new target searched from inside onPathEnd can clear it
        // again and have its own arrival told.
        reachedEnd_ = true;
        if (onPathEnd) onPathEnd();
    }
}

}  // namespace Varnok
