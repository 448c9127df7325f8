#pragma once
// The stage's heads-up screen: the currency counters, the feature buttons that the tutorial
// reveals, their badges, the quick-awaken camera pan and the widgets other features host here.

#include <any>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/BigInt.h"
#include "engine/core/Ref.h"
#include "engine/services/Events.h"
#include "engine/world/Component.h"
#include "screenkit/ScreenForm.h"

namespace engine {
class Animator;
}

namespace Varnok {

class DataPlayer;
class DataStageTable;
class GuideHost;
class HostedWidget;
class LevelControl;
class RedPointData;
class UIRedPoint;
struct BuildRedPointChangedTipsEventArgs;
struct CarStateChangedEventArgs;
struct FreshMainUIEventArgs;
struct LanguageChangeEventArgs;
struct MainUIAddUIEventArgs;
struct MainUIRemoveUIEventArgs;
struct ManagerRedPointChangedTipsEventArgs;
struct MissionMachineUnlockEventArgs;
struct MissionRefreshEventArgs;
struct PlayerCatCoinChangeEventArgs;
struct PlayerCoinChangeEventArgs;
struct PlayerDiamondChangeEventArgs;
struct PlayerFishCoinChangeEventArgs;
struct TriggerGuideEventArgs;

/// The main screen (form 101). It reads everything it shows from the player record, the level
/// controller and the tables, and is redrawn only by its events, its buttons and its tick.
class UIMainForm : public ScreenForm {
public:
    /// The vehicles whose sleep the quick-awaken button pans to, in the order tested.
    static constexpr int kQuickAwakenCars[] = {1001, 1006, 1007};
    /// Tutorial groups that reveal the feature buttons.
    static constexpr int kBuildGroup = 101, kOrderGroup = 104, kTaskGroup = 106, kManagerGroup = 110, kShopGroup = 111,
                         kCatchFishGroup = 201, kSleepingShipGroup = 202;
    static constexpr float kQuickAwakenSeconds = 0.5f;

    /// Where the timed widgets of the main screen plug in (ad campaign, no-ads offer, piggy bank,
    /// star-pass gift, pack icons, temporary counters); each slot may stay empty.
    struct TimedWidgets {
        std::function<void(UIMainForm&)> init;     // first in OnInit, before the hosted widgets are found
        std::function<void(UIMainForm&)> open;     // after the task button's refresh
        std::function<void(UIMainForm&)> refresh;  // in RefreshUI, with the no-ads button
        std::function<void(UIMainForm&, float realElapsed)> update;
        std::function<void(UIMainForm&)> languageChange;
        std::function<void(UIMainForm&)> close;
    };
    static TimedWidgets& Timed();

    /// The compact count text: plain below 1000, then K, M and B with one optional decimal.
    static std::string CountText(std::int64_t value);
    /// The first of the vehicles that is asleep and has an entity: its id, or none. A sleeping
    /// vehicle without an entity in the scene is skipped.
    static std::optional<int> QuickAwakenTarget(const std::function<bool(int carId)>& asleep,
                                                const std::function<bool(int carId)>& hasEntity);

    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

    LevelControl* Level() const;
    DataPlayer* Player() const { return dataPlayer_; }
    int OpenScreenCount() const { return UICount; }
    GuideHost* Guide() const { return guide; }
    /// The hosted widgets of the six pack icons, in list order.
    const std::vector<HostedWidget*>& PackIcons() const { return packIcons_; }
    /// The children that carry the pack icons, in list order.
    static constexpr const char* kPackIconNodes[] = {"workshop_mat_gift_btn", "starter_gift_btn",
                                                     "ship_gift_btn",         "order_car_gift_btn",
                                                     "workshop_car_gift_btn", "three_car_gift_btn"};
    /// The once-a-second update of the workshop entrance, then of the ad-booster offers.
    void UpdateHostedSeconds();
    /// The pack icons' once-a-second update.
    void UpdatePackIconsSecond();

    void RefreshUI();
    void RefreshText();
    void RefreshWorkshopBtn();
    void RefreshTaskBtn();
    void RefreshRedPoint();
    void RefreshManagerRedPoint();
    void RefreshBuildRedPoint();
    void StageRedPointChanged();
    void QuickBtnShow();
    void SetGmBtnVisible(bool visible);

private:
    void OpenUIMissionShortcut();
    void CloseUIMissionShortcut();
    void WireButtons();
    void BindBadges();
    void UnbindBadges();
    void CheckGuideTriggers();
    bool CarAsleep(int carId) const;
    bool CarHasEntity(int carId) const;
    void PanCameraTo(int carId);

    // Buttons.
    void OnCoinButtonClick();
    void OnFishCoinButtonClick();
    void OnDiamondCoinButtonClick();
    void OnCatCoinButtonClick();
    void OnShopButtonClick();
    void OnSettingsButtonClick();
    void OnSpecialDeliveryBtuttonClick();
    void OnOrderBtnClick();
    void OnWorkshopBtnClick();
    void OnDoubleReturnBtnClick();
    void OnVillageBtnClick();
    void OnStageBtnClick();
    void OnManagerBtnClick();
    void OnPiggyBankBtnClick();
    void OnQuickAwakenBtnClick();
    void OnBuildBtnClick();
    void OnTaskBtnClick();
    void OnStarPassBtnClick();
    void OnGMBtnClick();

    // Events, in subscription order.
    void OnFreshMainUI(engine::EventSender, FreshMainUIEventArgs& e);
    void OnPlayerCoinChange(engine::EventSender, PlayerCoinChangeEventArgs& e);
    void ManagerRedPointChangedTips(engine::EventSender, ManagerRedPointChangedTipsEventArgs& e);
    void BuildRedPointChangedTips(engine::EventSender, BuildRedPointChangedTipsEventArgs& e);
    void OnPlayerDiamondChange(engine::EventSender, PlayerDiamondChangeEventArgs& e);
    void OnPlayerFishCoinChange(engine::EventSender, PlayerFishCoinChangeEventArgs& e);
    void OnPlayerCatCoinChange(engine::EventSender, PlayerCatCoinChangeEventArgs& e);
    void OnAddUI(engine::EventSender, MainUIAddUIEventArgs& e);
    void OnRemoveUI(engine::EventSender, MainUIRemoveUIEventArgs& e);
    void OnMachineBuilding(engine::EventSender, MissionMachineUnlockEventArgs& e);
    void OnMissionRefresh(engine::EventSender, MissionRefreshEventArgs& e);
    void OnTriggerGuide(engine::EventSender, TriggerGuideEventArgs& e);
    void CarStateChanged(engine::EventSender, CarStateChangedEventArgs& e);
    void OnLanguageChange(engine::EventSender, LanguageChangeEventArgs& e);
    void CountScreen(int depth, const std::string& name, int step);

    UIMainParam* uiMainParam = nullptr;
    engine::Animator* uiAnimator = nullptr;
    GuideHost* guide = nullptr;
    DataPlayer* dataPlayer_ = nullptr;
    const DataStageTable* dataStageTable = nullptr;
    int UICount = 0;
    bool gmHidden_ = false;
    HostedWidget* workshopEntrance_ = nullptr;
    HostedWidget* adBoosterChunk_ = nullptr;
    std::vector<HostedWidget*> packIcons_;
    // Weak both ways: the badge trees are rebuilt at every stage entry, and a tree node may go
    // while this screen is still open.
    struct Badge {
        engine::Ref<UIRedPoint> view;
        engine::Ref<RedPointData> data;
    };
    std::vector<Badge> badges_;
};

}  // namespace Varnok
