/*
 * Leads a cat along the scene's route with posIndex as its only progress. OnShow puts it on point
 * 0, then NextPos, GoToPos and Arrive call each other leg by leg until the offer point, where the
 * chain stops and the booster offer is announced. The player's answer, arriving as an event,
 * starts the chain again, and the last point takes the cat out of the level.
 */
#include "scene/EntityAdCatManager.h"

#include "engine/anim/SkeletonRenderer.h"
#include "engine/anim/Tween.h"
#include "engine/world/Node.h"
#include "framework/events/GuideEvents.h"
#include "framework/events/SceneEvents.h"
#include "framework/events/ShopEvents.h"
#include "framework/forms/EnumUIForm.h"
#include "player/DataPlayer.h"
#include "player/UserData.h"
#include "player/shop/AdBooster.h"
#include "scene/LevelAnchors.h"
#include "scene/LevelControl.h"
#include "scene/SceneTapTargets.h"

namespace Varnok {
namespace {

bool EntityAdCatManagerRegistered = RegisterEntityLogic<EntityAdCatManager>();

constexpr const char* kSkin = "cat_guanggaojingli";

}  // namespace

void EntityAdCatManager::OnInit(const std::any& userData) {
    ManagerCatBase::OnInit(userData);
    (void)EntityAdCatManagerRegistered;
}

// The shared empty list lets callers hold a reference even when the scene gave no route, and the
// lookup adds no entry.
const std::vector<engine::Vec3>& EntityAdCatManager::Route() {
    static const std::vector<engine::Vec3> none;
    auto it = ManagerPointData::dicAllManagerPos.find(-1);
    return it == ManagerPointData::dicAllManagerPos.end() ? none : it->second;
}

void EntityAdCatManager::OnShow(const std::any& userData) {
    ManagerCatBase::OnShow(userData);
    entityDataCatJingLi = dynamic_cast<EntityDataCatJingLi*>(m_EntityData);
    if (!entityDataCatJingLi) {
        engine::Log::Error("entityDataCatJingLi is nil");
        return;
    }
    SetBubble(entityDataCatJingLi->managerId == -1, false);
    isIdle = false;
    isFlip = false;
    // A walk left running would pull the cat off its starting point.
    KillMoves();
    posIndex = 0;
    const std::vector<engine::Vec3>& route = Route();
    if (!route.empty()) {
        GetNode().SetWorldPosition(route[0]);
        tarGetPos = route[0];
    }
    if (Skeleton()) {
        if (!Skeleton()->GetSkeleton().SetSkin(kSkin)) engine::Log::Error("The cat skeleton has no skin {}.", kSkin);
        Skeleton()->State().SetTimeScale(IsPause ? 0 : SpeedMultiplier());
    }
    InitSkeletonName();
    NextPos();
    Subscribe(this, &EntityAdCatManager::OnAdBoosterHandle);
}

void EntityAdCatManager::OnHide(bool isShutdown, const std::any& userData) {
    // Ended first, so that no walk completes into Arrive while the cat is being hidden.
    KillMoves();
    // The ad ship waits for its cat before it sails off.
    if (engine::EventService* events = Services().events) events->Fire(this, ManagerBackEntityEventArgs::Create());
    ManagerCatBase::OnHide(isShutdown, userData);
    entityDataCatJingLi = nullptr;
    isIdle = false;
}

// The walk and idle names are bases that get a number when played, such as
// "cat_guanggaojingli_run2". This cat has no action clip.
void EntityAdCatManager::InitSkeletonName() {
    skeletonWalkName = std::string(kSkin) + "_run";
    skeletonIdleName = std::string(kSkin) + "_idle";
    skeletonActionName.clear();
}

void EntityAdCatManager::NextPos() {
    ++posIndex;
    const std::vector<engine::Vec3>& route = Route();
    if (posIndex >= int(route.size())) return;
    tarGetPos = route[std::size_t(posIndex)];
    GoToPos();
}

void EntityAdCatManager::GoToPos() {
    KillMoves();
    engine::Vec3 at = GetNode().WorldPosition();
    // Clip 2 is for walking up the screen, clip 1 for walking down or level.
    ChangedSkeletonAnimationState(skeletonWalkName + (tarGetPos.y - at.y > 0 ? "2" : "1"), true);
    FaceTowards(tarGetPos);
    float dx = tarGetPos.x - at.x, dy = tarGetPos.y - at.y;
    // Four units a second times the multiplier: 8 units take 2 s at 1 and 1 s at 2. The multiplier
    // is read once per leg, so a change shows from the next one.
    float seconds = std::sqrt(dx * dx + dy * dy) / (4 * SpeedMultiplier());
    if (engine::Tween* walk = WalkTo(tarGetPos, seconds)) {
        walk->SetEase(engine::Ease::Linear);
        walk->OnComplete(Guard([this] { Arrive(); }));
    }
}

// The offer point is tested before the end, so a route needs at least five points for the cat to
// leave. With seven, it passes 1 and 2, waits at 3, passes 4 and 5 and is removed at 6.
void EntityAdCatManager::Arrive() {
    const std::vector<engine::Vec3>& route = Route();
    LevelControl* level = entityDataCatJingLi ? entityDataCatJingLi->levelControl : nullptr;
    engine::EventService* events = Services().events;
    if (posIndex == kOfferPoint) {
        isIdle = true;
        ChangedSkeletonAnimationState(skeletonIdleName + "1", true);
        // Taking the absolute value first gives the same facing whichever way the last leg turned
        // the cat.
        GetNode().SetScale(engine::Vec2{-std::abs(GetNode().Scale().x), GetNode().Scale().y});
        if (events) {
            events->Fire(this, ActivityAdBoosterCreateEventArgs::Create(entityDataCatJingLi->adBooster));
            if (level && level->dataPlayer && !level->dataPlayer->GuideGroupIsFinish(kGuideGroup))
                events->Fire(this, TriggerGuideEventArgs::Create(kGuideGroup));
        }
    } else if (posIndex == int(route.size()) - 1) {
        if (level) {
            level->dicMachineEntities.erase(-1);
            level->HideEntity(Id());
        }
    } else {
        NextPos();
    }
}

void EntityAdCatManager::OnAdBoosterHandle(engine::EventSender, ActivityAdBoosterHandleEventArgs& e) {
    if (!entityDataCatJingLi || !e.adBooster || int(e.adBooster->enumAdBooster) != kGoldBooster) return;
    ShowIcon("Manager", e.IsClaim ? "cat_fuhaomao_kaixin" : "cat_fuhaomao_beishang");
    // Cleared before walking on, so a tap on the leaving cat no longer opens the offer.
    isIdle = false;
    NextPos();
}

void EntityAdCatManager::OnTap() {
    if (!isIdle || !entityDataCatJingLi) return;
    SceneTapTarget::OpenForm(int(EnumUIForm::UIAdBoosterPopupForm), std::any(entityDataCatJingLi->adBooster));
}

}  // namespace Varnok
