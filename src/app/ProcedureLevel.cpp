/*
 * Runs one stage scene around a controller made on entry for the scene's LevelManager node. Events
 * reach the controller through handlers subscribed on entry and removed on leave; a scene change
 * is only noted by its handler and carried out by the next update. Pop-ups pass through two
 * stages: a request waits in one list until a show event releases it into its screen's queue, and
 * the update opens it once that screen is neither open nor loading. Quick pop-ups skip both.
 */
#include "app/ProcedureLevel.h"

#include "app/ProcedureLoadingScene.h"
#include "engine/core/Log.h"
#include "engine/services/FormManager.h"
#include "engine/services/SceneManager.h"
#include "framework/DataComponent.h"
#include "framework/GameEntry.h"
#include "framework/events/FishFarmEvents.h"
#include "framework/events/SceneEvents.h"
#include "framework/events/ScreenEvents.h"
#include "framework/events/ShopEvents.h"
#include "framework/forms/UIExtension.h"
#include "framework/forms/UIFormTable.h"
#include "player/DataPlayer.h"
#include "services/SoundExtension.h"

namespace Varnok {

namespace {
// The event record class a handler takes.
template <class M>
struct MethodArgs;
// Takes the event class out of a handler's type: void (ProcedureLevel::*)(LevelUpEventArgs&) gives
// LevelUpEventArgs, whose id the leave needs to unsubscribe.
template <class C, class A>
struct MethodArgs<void (C::*)(A&)> {
    using type = A;
};
}  // namespace

// Entry and leave both walk this one list, so a handler added here is subscribed and removed
// alike. The pointers differ in type, so f must be a generic callable.
template <class F>
void ProcedureLevel::ForEachHandler(F&& f) {
    // The table's order: it is the order of subscription.
    f(&ProcedureLevel::OnChangeScene);
    f(&ProcedureLevel::OnLevelUp);
    f(&ProcedureLevel::OnHideEntity);
    f(&ProcedureLevel::OnShowRewardPop);
    f(&ProcedureLevel::OnCheckFeedFishPos);
    f(&ProcedureLevel::OnCreateFishingCat);
    f(&ProcedureLevel::OnCreateFeedCat);
    f(&ProcedureLevel::OnOpenFishpond);
    f(&ProcedureLevel::OnAdBoosterSpeedUp);
    f(&ProcedureLevel::OnPopUI);
    f(&ProcedureLevel::OnShowPopUI);
    f(&ProcedureLevel::OnDroppedCoin);
}

void ProcedureLevel::OnEnter(engine::ProcedureFsm& fsm) {
    procedureOwner_ = &fsm;
    changeScene_ = false;
    engine::Node* levelManager = nullptr;
    for (const std::string& scene : GameEntry::Scene()->GetLoadedSceneAssetNames())
        if (engine::Node* root = GameEntry::Scene()->GetSceneRoot(scene))
            if ((levelManager = root->FindDeep("LevelManager"))) break;
    if (!levelManager) {
        engine::Log::Error("Can not find LevelPathManager instance in scene");
        // Nothing is subscribed yet, so subscribed_ stays false and the leave removes no handlers.
        return;
    }
    levelControl_ = LevelControlFactory::Create(*levelManager);
    if (!levelControl_)
        engine::Log::Info("No level controller is registered: the stage scene shows without its entities.");
    ForEachHandler([this](auto method) { GameEntry::Event()->Subscribe(this, method); });
    subscribed_ = true;
    if (levelControl_) levelControl_->OnEnter();
}

void ProcedureLevel::OnUpdate(engine::ProcedureFsm& fsm, float elapsed, float realElapsed) {
    // The change runs the leave at once, which releases the controller; the pop-up pass of this
    // update still runs, so a request released before the change is not held back a whole scene.
    if (changeScene_) ChangeState<ProcedureLoadingScene>(fsm);
    if (levelControl_) levelControl_->Update(elapsed, realElapsed);
    TryOpenPopUI();
}

void ProcedureLevel::OnLeave(engine::ProcedureFsm&, bool) {
    // Leaving saves, also when the game shuts down: that is the save of an orderly exit. The
    // offline start is stamped first, so that the save holds the moment the stage stopped; else
    // the time away would begin at the last autosave and count seconds already played.
    if (DataComponent* data = GameEntry::Data(); data && data->Has<DataPlayer>()) {
        DataPlayer& player = data->Get<DataPlayer>();
        player.OnlineUpdate();
        player.SaveData();
    }
    if (subscribed_) {
        ForEachHandler([this](auto method) {
            using Args = typename MethodArgs<decltype(method)>::type;
            GameEntry::Event()->Unsubscribe(Args::EventId(), engine::EventHandler(this, method));
        });
        subscribed_ = false;
    }
    // The handlers are gone by now, so an event raised by Quick() cannot come back through them to
    // this controller, which is released last.
    if (levelControl_) levelControl_->Quick();
    if (engine::SoundService* sound = GameEntry::Sound()) SoundExtension::StopMusic(*sound);
    levelControl_.reset();
}

// Only notes the change: changing state here would run the leave, and so unsubscribe this handler,
// from within its own call. Of two requests before an update, the later id stands.
void ProcedureLevel::OnChangeScene(ChangeSceneEventArgs& e) {
    changeScene_ = true;
    procedureOwner_->SetData<int>("NextSceneId", e.SceneId);
}

void ProcedureLevel::OnLevelUp(LevelUpEventArgs&) {
    if (levelControl_) levelControl_->OnLevelUp();
}

void ProcedureLevel::OnHideEntity(HideEntityEventArgs& e) {
    if (levelControl_) levelControl_->HideEntity(e.EntityId);
}

void ProcedureLevel::OnShowRewardPop(ShowRewardPopEventArgs& e) {
    UIExtension::OpenUIForm(*GameEntry::UI(), EnumUIForm::UIRewardPopupForm,
                            static_cast<UIFormArgument*>(e.UIRewardPopupParam));
}

void ProcedureLevel::OnCheckFeedFishPos(CheckFeedFishEventArgs&) {
    if (levelControl_) levelControl_->CheckFeedFish();
}

void ProcedureLevel::OnCreateFishingCat(CreatFishingCatEventArgs& e) {
    if (levelControl_) levelControl_->CreateFishingCat(e.Index);
}

void ProcedureLevel::OnCreateFeedCat(CreatFeedCatEventArgs& e) {
    if (levelControl_) levelControl_->CreateFisherCat(e.Index);
}

void ProcedureLevel::OnOpenFishpond(OpenFishpondEventArgs& e) {
    if (!levelControl_) return;
    levelControl_->CreateFishpondWarehouse(e.FishpondId);
    levelControl_->OnOpenFishPond(e.FishpondId);
}

void ProcedureLevel::OnAdBoosterSpeedUp(ActivityAdBoosterSpeedUpBuffActiveEventArgs& e) {
    if (!levelControl_) return;
    if (e.IsActive) {
        levelControl_->SpeedUp();
    } else {
        levelControl_->Resume();
    }
}

void ProcedureLevel::OnDroppedCoin(DroppedCoinsEventArgs& e) {
    if (levelControl_) levelControl_->OnCreateDroppedCoins(e.CoinData);
}

void ProcedureLevel::OnPopUI(PopUIEventArgs& e) {
    PopUIRequest request{e.EnumForm, e.FormParam, e.IsQuickPop};
    if (request.isQuickPop) {
        UIExtension::OpenUIForm(*GameEntry::UI(), request.enumForm, request.formParam);
        return;
    }
    listPopUI_.push_back(request);
}

// Releases one request per event, oldest first. Passing false leaves the opening to the
// TryOpenPopUI() call at the end of the next update.
void ProcedureLevel::OnShowPopUI(ShowPopUIEventArgs&) {
    if (listPopUI_.empty()) return;
    PopUIRequest request = listPopUI_.front();
    listPopUI_.pop_front();
    AddPopUI2Queue(request, false);
}

void ProcedureLevel::AddPopUI2Queue(const PopUIRequest& request, bool openNow) {
    dicWaitOpenUIs_[request.enumForm].push_back(request);
    if (openNow) TryOpenPopUI();
}

// The second test covers a form that was requested but is still loading; without it the next
// update could open the same screen twice. With no table or no row the form counts as not loading.
bool ProcedureLevel::IsFormOpen(EnumUIForm form) {
    const engine::FormManager& ui = *GameEntry::UI();
    if (UIExtension::HasUIForm(ui, form)) return true;
    const UIFormTable* table = UIExtension::Table();
    auto row = table ? table->FindUIForm(int(form)) : std::nullopt;
    return row && ui.IsLoadingForm(row->assetName);
}

// Opens at most one request per screen and pass. With two requests for one screen, the first pass
// opens the first, later passes wait while the form loads or shows, the second opens after it
// closes, and the pass after that drops the empty queue.
void ProcedureLevel::TryOpenPopUI() {
    for (auto& [form, queue] : dicWaitOpenUIs_) {
        if (queue.empty()) {
            removeUIForms_.push_back(form);
            continue;
        }
        if (IsFormOpen(form)) continue;
        // A copy, since pop_front() would leave a reference dangling.
        PopUIRequest request = queue.front();
        queue.pop_front();
        UIExtension::OpenUIForm(*GameEntry::UI(), request.enumForm, request.formParam);
    }
    // Erased after the loop, because erasing the current entry inside a range loop would
    // invalidate its iterator.
    for (EnumUIForm form : removeUIForms_) dicWaitOpenUIs_.erase(form);
    removeUIForms_.clear();
}

std::size_t ProcedureLevel::WaitingPopUIs(EnumUIForm form) const {
    // Looks up with find() so that asking adds no empty queue; requests not yet released are not
    // counted.
    auto it = dicWaitOpenUIs_.find(form);
    return it == dicWaitOpenUIs_.end() ? 0 : it->second.size();
}

}  // namespace Varnok
