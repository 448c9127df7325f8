#pragma once
// The badge on the main screen's order button: what the orders need at a glance.

#include "engine/services/Events.h"
#include "engine/world/Component.h"

namespace engine {
class Animator;
class Node;
}  // namespace engine
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace Varnok {

class DataPlayer;
struct ProductOrderCancelEventArgs;
struct ProductOrderClaimEventArgs;
struct ProductOrderCreateEventArgs;
struct ProductOrderEnterCoolingEventArgs;
struct ProductOrderFinishRequireEventArgs;
struct ProductOrderGoingEventArgs;
struct ProductOrderOpenEventArgs;

enum class OrderEntranceState : int { Normal = 0, OrderFinish = 1, OrderWaitAccept = 2, OrderGoing = 3, OrderCD = 4 };

/// The order badge, a component on the order button. It follows the product-order events by
/// itself from its first showing until it is destroyed, and keeps no state of its own beyond the
/// last decision: the open, delivery and finish events change only the display.
class UIOrderEntrance : public engine::Component {
public:
    static constexpr const char* kTemplate = "order_entrance";

    /// Adds the badge's piece and the component to the order button.
    static UIOrderEntrance* AttachTo(engine::Node& button);

    /// What the orders need: an opened order decides by its state, else offers, else cooling.
    static OrderEntranceState DecideState(DataPlayer& player);

    void RefreshState();
    void RefreshUI();
    void ShowNormal();
    void ShowOrderFinish();
    void ShowOrderWaitAccept();
    void ShowOrderGoing();
    void ShowOrderCD();
    void RefreshProgress();
    void RefreshCountDownTime();
    /// Runs the once-a-second countdown on `dt` more seconds.
    void Tick(float dt);

    OrderEntranceState State() const { return orderEntranceState; }
    /// Sets the state value as the deciding events would; for the state's own display.
    void SetState(OrderEntranceState state) { orderEntranceState = state; }

    std::unique_ptr<Component> Clone() const override { return nullptr; }

protected:
    void Start() override;
    void Update(float dt) override { Tick(dt); }
    void OnDestroy() override;

private:
    void Bind();
    void Show(engine::Node* node, bool shown);
    void SetTip(bool on);
    DataPlayer* Player() const;

    void OnOrderDecided(engine::EventSender sender, engine::EventArgs& e);
    void OnOrderGoing(engine::EventSender sender, engine::EventArgs& e);
    void OnOrderFinishRequire(engine::EventSender sender, engine::EventArgs& e);

    OrderEntranceState orderEntranceState = OrderEntranceState::Normal;
    float timer = 0;
    bool bound_ = false;
    engine::Node *signFinish_ = nullptr, *signWaitAccept_ = nullptr, *signGoing_ = nullptr, *cdArea_ = nullptr;
    engine::ui::Text *orderCount_ = nullptr, *cdTime_ = nullptr;
    engine::ui::Image* progress_ = nullptr;
    engine::Animator* animator_ = nullptr;
    std::vector<std::pair<std::int32_t, engine::EventHandler>> subscriptions_;
};

}  // namespace Varnok
