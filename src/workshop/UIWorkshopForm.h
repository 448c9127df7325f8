#pragma once
// The workshop screen (form 128): the order page, the blueprint page and the manager page behind
// three tabs.

#include <any>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "screenkit/ScreenForm.h"
#include "workshop/WorkshopBlueprintPage.h"
#include "workshop/WorkshopOrderPage.h"

namespace engine {
class SkeletonRenderer;
}
namespace engine::ui {
class Toggle;
class ToggleGroup;
}  // namespace engine::ui

namespace Varnok {

class UIRedPoint;
struct ManagerUpdateEventArgs;
struct PlayerCatCoinChangeEventArgs;
struct PlayerCurrencyChangeEventArgs;
struct PlayerWorkshopSandingFishChangeEventArgs;
struct WatchAdEndEventArgs;
struct WorkshopAdCdEndEventArgs;
struct WorkshopOrderAcceptEventArgs;
struct WorkshopOrderBuildingEndEventArgs;
struct WorkshopOrderBuildingRefreshEventArgs;
struct WorkshopOrderCreateEventArgs;

/// The manager page: it only shows or hides; its managers' section is a list cell.
class UIPageWorkShopManager : public WorkshopWidget, public IWorkshopPage {
public:
    using WorkshopWidget::WorkshopWidget;
    void Select(bool isSelect) override { SetVisible(isSelect); }
};

class UIWorkshopForm : public ScreenForm {
public:
    static constexpr float kFadeIn = 0.5f, kFadeOut = 0.5f;
    static constexpr int kBlueprintTab = 15;
    static constexpr const char* kBackgroundSkeleton = "workshop_board";
    /// The manager page's section (list cell 1004, the workshop's managers): the cell's logic class
    /// and its argument. The managers' screens install it, as that cell is theirs.
    struct Section {
        std::string logicType;
        std::any argument;
    };
    static std::function<Section(UIWorkshopForm&)>& ManagerSection();

    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void ChangeAlpha(float alpha) override;

    void OnToggleValueChanged(int index, bool isOn);
    void RefreshOrderPage();

    UIWorkshopOrderPage& OrderPage() { return *orderPage_; }
    UIWorkshopBlueprintPage& BlueprintPage() { return *blueprintPage_; }
    /// The page picked by the tabs, -1 none.
    int SelectedPage() const;

private:
    void OnOrderEvent(engine::EventSender, WorkshopOrderCreateEventArgs&) { RefreshOrderPage(); }
    void OnAcceptEvent(engine::EventSender, WorkshopOrderAcceptEventArgs&) { RefreshOrderPage(); }
    void OnBuildingEndEvent(engine::EventSender, WorkshopOrderBuildingEndEventArgs&) { RefreshOrderPage(); }
    void OnBuildingRefreshEvent(engine::EventSender, WorkshopOrderBuildingRefreshEventArgs&) { RefreshOrderPage(); }
    void OnCurrencyEvent(engine::EventSender, PlayerCurrencyChangeEventArgs&) { RefreshOrderPage(); }
    void OnWoodEvent(engine::EventSender, PlayerWorkshopSandingFishChangeEventArgs&) { RefreshOrderPage(); }
    void OnWatchAdEnd(engine::EventSender, WatchAdEndEventArgs& e);
    void OnAdCdEnd(engine::EventSender, WorkshopAdCdEndEventArgs& e);
    void OnManagerUpdate(engine::EventSender, ManagerUpdateEventArgs& e);
    void OnCatCoinChange(engine::EventSender, PlayerCatCoinChangeEventArgs&);
    void BindBadges(bool bind);
    void SetAllowSwitchOff(bool allow);

    std::unique_ptr<UIWorkshopOrderPage> orderPage_;
    std::unique_ptr<UIWorkshopBlueprintPage> blueprintPage_;
    std::unique_ptr<UIPageWorkShopManager> managerPage_;
    std::vector<IWorkshopPage*> pages_;
    std::vector<engine::Ref<engine::ui::Toggle>> toggles_;
    engine::Ref<engine::ui::ToggleGroup> toggleGroup_;
    std::vector<engine::Ref<UIRedPoint>> redPoints_;
    engine::SkeletonRenderer* bgSkeleton_ = nullptr;
    std::string blueprintTab, blueprintDesc;
    bool togglesBound_ = false;
};

}  // namespace Varnok
