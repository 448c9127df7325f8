#pragma once
// The two other boards of the product-order screen: what the order manager does with manager
// orders, and the one workshop supply order with its accept and wake-up buttons.

#include <optional>

#include "screens/OrderWidgets.h"

namespace Varnok {

class DataPlayer;

/// The manager board's explanation (info 1 to 5) for the player state; none while the order
/// manager is not owned (the board hides) and for a state it does not expect (an error).
struct ManagerBoardView {
    bool visible = true;
    std::optional<int> info;  // none: leave the info texts as they are
    bool countdown = false;
    bool error = false;
};
ManagerBoardView DecideManagerBoard(DataPlayer& player);

/// The workshop board: the info layout with info 1 to 6, or the offer of the order in `offer`.
struct WorkshopBoardView {
    bool visible = true;
    ProductOrder* order = nullptr;  // the opened or offered order
    bool offer = false;             // the offer layout
    std::optional<int> info;        // the info layout with this text; none: the texts stay
    bool infoLayout = false;
    bool countdown = false;
    bool step = false;
    bool error = false;
};
WorkshopBoardView DecideWorkshopBoard(DataPlayer& player);

/// What the order manager (card 14) is doing with manager orders; a tap opens its card.
class UIOrderManagerBoardItem : public OrderWidget {
public:
    using OrderWidget::OrderWidget;
    void Refresh();
    void UpdateSecond();
    void ShowInfo(int index) const;
    void OnClickManagerBoardItem();

private:
    void Init();
};

/// The workshop supply order: its offer with accept and wake-up, or why there is none.
class UIOrderWorkshopBoardItem : public OrderWidget {
public:
    using OrderWidget::OrderWidget;
    void Refresh();
    void UpdateSecond();
    void ShowInfo(int index) const;
    void OnClickAccept();
    void OnClickWakeUp();
    void RefreshWakeupBtn();
    /// Forgets the order and hides the board.
    void Clear();
    /// The height follow of every frame.
    void Update();

    const ProductOrder* WorkshopOrder() const { return workshopOrder; }
    bool IsCool() const { return isCool; }
    /// Height factor, 1 by default; a layout animation may drive it.
    float heightCtrl = 1;

private:
    void Init();
    void RefreshCountdown();
    ProductOrder* workshopOrder = nullptr;
    bool isCool = false;
    float height = 0;
    UIOrderPublisherItem publisher_;
};

}  // namespace Varnok
