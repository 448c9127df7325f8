#pragma once
// The order page of the workshop screen: one workshop order at a time (the going order, or the
// board order picked among its publishers) in the view of its state, with its materials, rewards,
// the workshop stock and the buttons of the order's life cycle.

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "workshop/WorkshopWidgets.h"

namespace engine::ui {
class Toggle;
class ToggleGroup;
}  // namespace engine::ui

namespace Varnok {

class UIRedPoint;
class UIWorkshopOrderPage;
class WorkshopOrder;

/// What one order is: its dish, publisher, serving time, materials against the stock and rewards.
class UIWorkshopOrderItem : public WorkshopWidget {
public:
    using WorkshopWidget::WorkshopWidget;
    void SetParent(UIWorkshopOrderPage* page) { parent_ = page; }
    void SetData(WorkshopOrder& order);
    /// A VIP order's time left to be finished and claimed.
    void UpdateSecond();

    /// "1h 2m 3s" with the units of the language, leaving out the parts that are 0.
    static std::string BuildingTimeText(int seconds);
    /// The count of a reward as the summary writes it: coins in the unit format, others compact.
    static std::string RewardCountText(EnumItemType type, int id, const engine::BigInt& count);

private:
    void Init();
    bool isInited = false;
    UIWorkshopOrderPage* parent_ = nullptr;
    engine::Ref<WorkshopOrder> order_;
    std::vector<UIWorkshopMaterialCell> materials_;
    std::vector<UIWorkshopRewardCell> rewards_;
};

/// A publisher's portrait and VIP mark on a toggle of the selector.
class UIWorkshopOrderPublisherCell : public WorkshopWidget {
public:
    using WorkshopWidget::WorkshopWidget;
    void SetData(int publisherId, bool isVip) const;
};

/// The three publishers of the board with arrows to step between them.
class UIWorkshopOrderPublishers : public WorkshopWidget {
public:
    using WorkshopWidget::WorkshopWidget;
    void Init(std::function<void()> left, std::function<void()> right, const std::function<void(int, bool)>& changed);
    void RefreshPublishers(const std::vector<std::unique_ptr<WorkshopOrder>>& board) const;
    /// Switches that toggle on, then forbids switching all off.
    void SetToggleIsOn(int index) const;
    void RefreshEndMarkers(int selectIndex) const;

private:
    std::vector<engine::Ref<engine::ui::Toggle>> toggles_;
    std::vector<UIWorkshopOrderPublisherCell> cells_;
    engine::Ref<engine::ui::ToggleGroup> group_;
};

class UIWorkshopOrderPage : public WorkshopWidget, public IWorkshopPage {
public:
    using WorkshopWidget::WorkshopWidget;
    static constexpr int kStorageManagerCard = 25;

    void OnOpen();
    void OnClose();
    void Select(bool isSelect) override;
    void Refresh();
    /// Runs the per-second update once a full second of frames has gathered, one at most a frame.
    void Update(float elapseSeconds);
    void UpdateSecond();
    /// The capacity skill changed: the stock cells follow.
    void RefreshStorage() const;

    int SelectIndex() const { return selectIndex; }
    WorkshopOrder* ShownOrder() const { return goingOrselectedWorshopOrder.Get(); }
    UIWorkshopOrderItem& Summary() { return orderItem_; }

    void OnLeft();
    void OnRight();
    void OnPublisherToggle(int index, bool isOn);
    void OnAccept();
    void OnBuild();
    void OnStop();
    void OnIncreaseStorage();
    void OnSkipByAd();
    void OnSkipByDiamond();
    void OnComplete();
    void OnRefreshOrders();

private:
    void Init();
    void ShowView(WorkshopOrder& order);
    void RefreshSlider(const WorkshopOrder& order) const;
    void RefreshStepMaterials(const WorkshopOrder& order) const;
    void RefreshSkipByAd(const WorkshopOrder& order) const;
    void RefreshAcceptLimit() const;
    void RefreshRefreshButton() const;
    void Select(int index);

    bool isInited = false;
    engine::Ref<WorkshopOrder> goingOrselectedWorshopOrder;
    const std::vector<std::unique_ptr<WorkshopOrder>>* noticeBoardWorkshopOrders = nullptr;
    int selectIndex = 0;
    float timer = 0;
    float fillBgWidth_ = 0;
    UIWorkshopOrderItem orderItem_;
    UIWorkshopOrderPublishers publishers_;
    std::vector<UIWorkshopMaterialCell1> stockCells_, stepCells_;
    engine::Ref<UIRedPoint> storageBadge_;
};

}  // namespace Varnok
