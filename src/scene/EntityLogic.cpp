#include "scene/EntityLogic.h"

#include "framework/FindData.h"
#include "player/DataPlayer.h"
#include "scene/LevelControl.h"

#include "engine/anim/Animator.h"
#include "engine/anim/Tween.h"
#include "engine/world/Node.h"

namespace Varnok {

DataPlayer* EntityLogicWithData::Player() {
    if (DataPlayer* player = LevelControl::Services().player) return player;
    return FindData<DataPlayer>();
}

void EntityLogicWithData::OnInit(const std::any& userData) {
    EntityLogic::OnInit(userData);
    CachedAnimation = GetNode().Get<engine::Animator>();
}

void EntityLogicWithData::OnShow(const std::any& userData) {
    EntityLogic::OnShow(userData);
    run_ = LevelRun::Current();
    const auto* record = std::any_cast<EntityData*>(&userData);
    if (!record || !*record) {
        m_EntityData = nullptr;
        engine::Log::Error("Entity data is invalid.");
        return;
    }
    m_EntityData = *record;
    engine::Node& node = GetNode();
    node.SetName(fmt::format("[Entity {0}]", Id()));
    node.SetPosition(m_EntityData->Position);
    node.SetRotation(m_EntityData->Rotation.ZDegrees());
    node.SetScale(1.0f);
}

void EntityLogicWithData::OnHide(bool isShutdown, const std::any& userData) {
    EntityLogic::OnHide(isShutdown, userData);
    // The field keeps its value, but the record belongs to its pool from here on.
    if (m_EntityData && !m_EntityData->InPool()) m_EntityData->Release();
}

void EntityLogicWithData::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    if (!LevelRunning()) return;
    OnLevelUpdate(elapseSeconds, realElapseSeconds);
}

void EntityLogicWithData::DelayedCall(float seconds, std::function<void()> callback) {
    if (!tweens_) {
        engine::Log::Error("{}: a timer was asked for before the tween service was set.", GetNode().Name());
        return;
    }
    // The timer ends with this entity (its link); the gate skips the call once the level run that
    // showed it has ended. Guard would do the same at the price of wrapping the callback once more.
    engine::Tween& timer = tweens_->DelayedCall(seconds, std::move(callback), this);
    if (run_) timer.SetGate([](const void* run) { return static_cast<const LevelRun*>(run)->Running(); }, run_);
}

OwnerRecords& EntityLogicEx::Records() {
    if (!records_) records_.emplace(GetNode().Name(), services_);
    return *records_;
}

void EntityLogicEx::OnHide(bool isShutdown, const std::any& userData) {
    EntityLogicWithData::OnHide(isShutdown, userData);
    // Released and dropped, so the next showing of this instance starts without them.
    if (records_) {
        records_->Release();
        records_.reset();
    }
}

}  // namespace Varnok
