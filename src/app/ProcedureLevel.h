#pragma once
// The procedure of a running stage scene, with the pop-up queue of reward and offer screens.

#include <deque>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/services/Events.h"
#include "engine/services/Procedures.h"
#include "framework/LevelControl.h"
#include "framework/forms/EnumUIForm.h"

namespace Varnok {

class UIFormArgument;
struct ChangeSceneEventArgs;
struct LevelUpEventArgs;
struct HideEntityEventArgs;
struct ShowRewardPopEventArgs;
struct CheckFeedFishEventArgs;
struct CreatFishingCatEventArgs;
struct CreatFeedCatEventArgs;
struct OpenFishpondEventArgs;
struct ActivityAdBoosterSpeedUpBuffActiveEventArgs;
struct PopUIEventArgs;
struct ShowPopUIEventArgs;
struct DroppedCoinsEventArgs;

/// Runs a stage scene: makes its level controller, forwards the scene-level events to it, updates
/// it every frame and shows queued pop-ups one at a time per screen. Leaving saves the player.
class ProcedureLevel : public engine::ProcedureBase, public engine::Trackable {
public:
    /// A copy of a pop-up request; the event record itself goes back to its pool.
    struct PopUIRequest {
        EnumUIForm enumForm{};
        UIFormArgument* formParam = nullptr;
        bool isQuickPop = false;
    };

    ILevelControl* LevelControl() const { return levelControl_.get(); }
    const std::deque<PopUIRequest>& PendingPopUIs() const { return listPopUI_; }
    /// Requests released and waiting for their screen, by screen id.
    std::size_t WaitingPopUIs(EnumUIForm form) const;

    void OnChangeScene(ChangeSceneEventArgs& e);
    void OnLevelUp(LevelUpEventArgs& e);
    void OnHideEntity(HideEntityEventArgs& e);
    void OnShowRewardPop(ShowRewardPopEventArgs& e);
    void OnCheckFeedFishPos(CheckFeedFishEventArgs& e);
    void OnCreateFishingCat(CreatFishingCatEventArgs& e);
    void OnCreateFeedCat(CreatFeedCatEventArgs& e);
    void OnOpenFishpond(OpenFishpondEventArgs& e);
    void OnAdBoosterSpeedUp(ActivityAdBoosterSpeedUpBuffActiveEventArgs& e);
    void OnPopUI(PopUIEventArgs& e);
    void OnShowPopUI(ShowPopUIEventArgs& e);
    void OnDroppedCoin(DroppedCoinsEventArgs& e);

    void AddPopUI2Queue(const PopUIRequest& request, bool openNow);
    void TryOpenPopUI();

protected:
    void OnEnter(engine::ProcedureFsm& fsm) override;
    void OnUpdate(engine::ProcedureFsm& fsm, float elapsed, float realElapsed) override;
    void OnLeave(engine::ProcedureFsm& fsm, bool isShutdown) override;

private:
    /// Open or still loading.
    static bool IsFormOpen(EnumUIForm form);
    template <class F>
    void ForEachHandler(F&& f);

    engine::ProcedureFsm* procedureOwner_ = nullptr;
    bool changeScene_ = false;
    std::unique_ptr<ILevelControl> levelControl_;
    bool subscribed_ = false;
    std::deque<PopUIRequest> listPopUI_;
    std::map<EnumUIForm, std::deque<PopUIRequest>> dicWaitOpenUIs_;
    std::vector<EnumUIForm> removeUIForms_;
};

}  // namespace Varnok
