#pragma once
// The notice board of normal product orders: three publishers' offers to accept plainly, doubled
// after an ad, as VIP after an ad, or to reject; the wait for an accepted order; the cool-down with
// its two skips; and the empty order storage.

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "player/ProductOrder.h"
#include "screens/OrderWidgets.h"

namespace engine {
class SkeletonRenderer;
}

namespace Varnok {

class DataPlayer;

/// What the board shows.
enum class NormalOrderState : std::int32_t { NoticeBoard = 0, OutOfStock = 1, WaitCompleted = 2, OrderCooling = 3 };

/// An order of the board as it was when the player tapped it, to find it again once an ad's
/// outcome arrives: the same record, still posting the same offer.
class TappedOrder {
public:
    TappedOrder() = default;
    explicit TappedOrder(const ProductOrder& order);
    /// The order on the board that was tapped, when it is still there and not rejected; else null.
    ProductOrder* Find(const std::vector<std::unique_ptr<ProductOrder>>* board) const;

private:
    const ProductOrder* order_ = nullptr;
    int publisherId_ = 0;
    ProductOrderChildType childType_{};
    FishCommodityState needState_{};
    int needCount_ = 0;
    std::vector<RewardEntry> rewards_;
};

/// Which view the board shows for the player state; none for a state it does not expect.
std::optional<NormalOrderState> DecideNormalOrderState(DataPlayer& player);

class UIOrderNormalBoardItem : public OrderWidget {
public:
    using OrderWidget::OrderWidget;

    void Refresh();
    /// The cool-down's countdown, once a second; nothing in the other views.
    void UpdateSecond();
    void SelectOrderPulisher(int index);

    void OnClickAccept();
    void OnClickAdDouble();
    void OnClickVipAdAccept();
    void OnClickReject();
    void OnClickJumpByDiamond();
    void OnClickJumpByAd();

    NormalOrderState State() const { return normalOrderState; }
    const ProductOrder* SelectedOrder() const { return selectedProductOrder; }

private:
    /// One publisher tab of "publishers".
    struct OrderPublisher {
        engine::Ref<engine::Node> node;
        void SetProductOrder(const ProductOrder& order) const;
        void SetSelected(bool selected) const;
    };

    void Init();
    void SetTexts();
    void ShowState();
    void RefreshNoticeBoard();
    void RefreshOrderArea();
    void RefreshAdIcons(const char* ticketBg, const char* ticketCount, const char* ad, const char* ticket);
    void PlayBestSign(bool best);
    /// The ad request of the two ad accepts; the tapped order is accepted on success.
    void AcceptAfterAd(const char* position, bool withAdAddition);

    NormalOrderState normalOrderState = NormalOrderState::NoticeBoard;
    std::vector<std::unique_ptr<ProductOrder>>* noticeBoardProductOrders = nullptr;
    ProductOrder* selectedProductOrder = nullptr;
    /// The selected offer as it was shown, which the buttons act on.
    TappedOrder selectedKey_;
    std::vector<OrderPublisher> orderPublishers;
    UIOrderPublisherItem publisher_;
    UIOrderRewardItem reward_;
    engine::SkeletonRenderer* bestSign_ = nullptr;
};

}  // namespace Varnok
