#pragma once
// The parts of the product-order screen that show single orders: who posted an order, what it
// pays, the running order, the queue of accepted orders and the order waiting for its claim.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/BigInt.h"
#include "engine/core/Ref.h"
#include "engine/world/Node.h"
#include "framework/GameTypes.h"
#include "screenkit/ScreenWidget.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace Varnok {

class DataPlayer;
class ProductOrder;

/// A widget of the order screens; it remembers whether it found its children yet.
class OrderWidget : public ScreenWidget {
public:
    using ScreenWidget::ScreenWidget;

protected:
    bool isInited = false;
};

/// Who posted an order and what it needs: the publisher's face, the goods and their count.
class UIOrderPublisherItem : public OrderWidget {
public:
    using OrderWidget::OrderWidget;
    void SetProductOrder(const ProductOrder& order) const;
    void SetCatIcon(int publisherId) const;
};

/// One reward of an order: its name, icon and amount, with a tip when the workshop's store of a
/// material is full.
class OrderRewardCell : public OrderWidget {
public:
    explicit OrderRewardCell(engine::Node* root);
    void SetData(EnumItemType rewardType, int rewardId, const engine::BigInt& rewardCountValue, bool canShowTip) const;
    void Hide() const { SetVisible(false); }
    void ShowTipObj() const { Show("hlg/btnTip/tipObj", true); }
    void HideTip() const { Show("hlg/btnTip/tipObj", false); }
};

/// What an order pays: one cell per reward, or the box of a VIP order.
class UIOrderRewardItem : public OrderWidget {
public:
    using OrderWidget::OrderWidget;
    void SetProductOrder(const ProductOrder* order);
    void SetCanshowTip(bool canShowTip) { canshowTip = canShowTip; }

private:
    void Init();
    std::vector<OrderRewardCell> cells_;
    bool canshowTip = false;
};

/// The order being delivered, its progress, a stop button and a button that wakes its vehicle.
class UIOrderGoingItem : public OrderWidget {
public:
    using OrderWidget::OrderWidget;
    void Refresh();
    /// Redraws only the delivery progress; nothing while no order runs.
    void RefreshProgress();
    void OnClickStop();
    void OnClickWakeUp();
    void Hide();
    /// The height follow of every frame.
    void Update();
    const ProductOrder* GoingOrder() const { return goingOrder; }
    int CarId() const { return carId; }

    /// Height factor, 1 by default; a layout animation may drive it.
    float heightCtrl = 1;

private:
    void Init();
    void RefreshWakeUp();
    ProductOrder* goingOrder = nullptr;
    int carId = -1;
    float height = 0;
    UIOrderPublisherItem publisher_;
    UIOrderRewardItem reward_;
};

/// Up to two accepted orders waiting for their turn.
class UIOrderQueueItem : public OrderWidget {
public:
    using OrderWidget::OrderWidget;
    void Refresh();

    /// One waiting order of the queue.
    struct OrderQueueItem {
        engine::Ref<engine::Node> node;
        UIOrderPublisherItem publisher;
        UIOrderRewardItem reward;
        void SetProductOrder(const ProductOrder* order);
        void Hide() const;
    };

private:
    void Init();
    std::vector<OrderQueueItem> items_;
};

/// The finished normal order whose reward the player still has to collect.
class UIOrderClaimItem : public OrderWidget {
public:
    using OrderWidget::OrderWidget;
    void Refresh();
    void OnClickClaim();
    const ProductOrder* WaitClaimOrder() const { return waitClaimOrder; }

private:
    void Init();
    ProductOrder* waitClaimOrder = nullptr;
    UIOrderPublisherItem publisher_;
    UIOrderRewardItem reward_;
};

/// The delivery progress as the running order shows it: "3/10" and a whole percentage.
struct OrderProgressText {
    std::string info;
    std::string percent;
    float value = 0;
};
OrderProgressText ProgressOf(const ProductOrder& order);

/// The height a widget had when it was bound, and its height follow: `height` x `heightCtrl`,
/// with "sizeRoot" squashed by `heightCtrl`.
float BoundHeight(const engine::Node* root);
void FollowHeight(engine::Node* root, engine::Node* sizeRoot, float height, float heightCtrl);

/// The whole-second countdown of the boards: the seconds and "秒" in Chinese, "s" otherwise.
std::string SecondsText(int seconds);

}  // namespace Varnok
