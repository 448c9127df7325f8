/*
 * Runs the drone's deliveries as plays of one clip: an event starts the clip, and the end of the
 * play empties the pad. Both events lead into Deliver(), and the complete listener set at show
 * leads to HandOver(), which works on the stage's goods under storage -1. The pad is read only
 * when the play ends, so goods that reach it during the play go along too. Without a skeleton no
 * clip plays, and the events then hand nothing over.
 */
#include "scene/vehicles/EntityWuRenJi.h"

#include <vector>

#include "engine/anim/SkeletonRenderer.h"
#include "engine/world/Node.h"
#include "framework/GameEntry.h"
#include "framework/events/CurrencyEvents.h"
#include "framework/events/OrderEvents.h"
#include "framework/events/VehicleEvents.h"
#include "player/DataPlayer.h"
#include "player/ProductOrder.h"
#include "player/StageData.h"
#include "player/UserData.h"
#include "scene/EntityData.h"
#include "scene/LevelControl.h"
#include "scene/vehicles/VehicleServices.h"

namespace Varnok {
namespace {

bool EntityWuRenJiRegistered = RegisterEntityLogic<EntityWuRenJi>();

// Tries the game's event service first and the level's second; with neither, the args are released
// here because no service takes them.
template <class E>
void FireEvent(void* sender, E* args) {
    if (engine::EventService* events = GameEntry::Event())
        events->Fire(sender, args);
    else if (engine::EventService* level = LevelControl::Services().events)
        level->Fire(sender, args);
    else
        args->Release();
}

}  // namespace

void EntityWuRenJi::OnInit(const std::any& userData) {
    (void)EntityWuRenJiRegistered;
    EntityLogicEx::OnInit(userData);
    std::vector<engine::SkeletonRenderer*> skeletons;
    GetNode().GetInChildren(skeletons, true);
    skeleton_ = skeletons.empty() ? nullptr : skeletons.front();
}

void EntityWuRenJi::OnShow(const std::any& userData) {
    EntityLogicEx::OnShow(userData);
    dataPlayer = Vehicles::Player();
    entityDataWuRenJi = DataAs<EntityDataWuRenJi>();
    IsPause = false;
    if (!entityDataWuRenJi) {
        engine::Log::Error("entityDataWuRenJi is nil");
        return;
    }
    // Reached only with show data: a drone shown without it answers neither event and gets no
    // complete listener.
    Subscribe(this, &EntityWuRenJi::HaveProductOrder);
    Subscribe(this, &EntityWuRenJi::StartWuRenJi);
    if (skeleton_)
        skeleton_->State().listeners.complete = Guard(std::function<void(engine::TrackEntry&)>(
            [this](engine::TrackEntry& entry) { OnCompleteSkeletonAnimationEvent(entry); }));
}

void EntityWuRenJi::OnHide(bool isShutdown, const std::any& userData) {
    // The listener captures this and sits on the skeleton's state, so it comes off before the
    // drone is hidden.
    if (skeleton_) skeleton_->State().listeners.complete = nullptr;
    EntityLogicEx::OnHide(isShutdown, userData);
    entityDataWuRenJi = nullptr;
}

void EntityWuRenJi::Deliver() {
    if (skeleton_) skeleton_->State().SetAnimation(0, kDelivery, false);
}

void EntityWuRenJi::StartWuRenJi(engine::EventSender, StartWuRenJiEventArgs&) {
    // Completions() is 0 until the first play ends, so a finished delivery, standing at 1, does
    // not block the next one.
    const engine::TrackEntry* current = skeleton_ ? skeleton_->State().Current(0) : nullptr;
    // A delivery under way hands over whatever is on the pad when it ends.
    if (current && current->Completions() == 0) return;
    Deliver();
}

void EntityWuRenJi::HaveProductOrder(engine::EventSender, HaveProductOrderEventArgs&) {
    StageData* stage = Vehicles::Stage();
    const auto* pad = stage ? stage->dicCommodity.Get(kDroneStorage) : nullptr;
    if (pad && !pad->empty()) Deliver();
}

void EntityWuRenJi::OnCompleteSkeletonAnimationEvent(engine::TrackEntry& entry) {
    if (entry.Name() == kDelivery) HandOver();
}

void EntityWuRenJi::HandOver() {
    DataPlayer* player = dataPlayer ? dataPlayer : Vehicles::Player();
    StageData* stage = Vehicles::Stage();
    if (!player || !stage) return;
    auto* pad = stage->dicCommodity.Get(kDroneStorage);
    // Counted before the pad is cleared. A missing pad counts as 0, and the order, the total and
    // the event are still served with that 0.
    int n = pad ? int(pad->size()) : 0;
    if (ProductOrder* order = player->GetCurrentGoingProductOrder()) player->GoingProductOrder(*order, n);
    player->userData().allProductOrderGoodsSubmittedNum += n;
    // The goods leave the game here, and their ids are free again.
    if (pad) {
        // The ids are read from the goods themselves, so they are released before clear() drops
        // the entries.
        for (const auto& good : *pad)
            if (good) UniqueIDManager::ReleaseID(stage->usedIDs, good->id);
        pad->clear();
    }
    FireEvent(this, ManagerConutUpdateEventArgs::Create());
}

}  // namespace Varnok
