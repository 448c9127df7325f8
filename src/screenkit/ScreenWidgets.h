#pragma once
// The small code sides of the shared layout templates: the price button, the reward cell, the
// countdown and the tab bar (assets/layouts/templates).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/BigInt.h"
#include "engine/world/Node.h"

namespace engine::ui {
class Button;
class Toggle;
}  // namespace engine::ui

namespace Varnok {

class ItemResourceData;

/// A `price_button`: its price, currency and whether the player can pay it.
class PriceButton {
public:
    static constexpr const char* kAffordable = "community/ui_anniu_lv";
    static constexpr const char* kUnaffordable = "community/ui_anniu_hui";

    /// Green and interactable exactly when `affordable`, grey and inert otherwise.
    static void SetAffordable(engine::ui::Button& button, bool affordable);
    /// Sets the price text and the currency icon ("Atlas/sprite", unchanged when empty) of the
    /// button named `id` under `root`, and its state from price <= balance.
    static void Set(engine::Node& root, const std::string& id, const std::string& priceText, bool affordable,
                    const std::string& icon = {});
    /// The text of a cost against a balance: "{0}/{1}", the cost in red when it cannot be met.
    static std::string CostText(const std::string& have, const std::string& need, bool met);
};

/// A `reward_cell`: the reward's icon and "x amount" (coins in the compact unit format).
class RewardCell {
public:
    static void Fill(engine::Node& cell, const ItemResourceData& reward);
    /// The amount as shown on cells and fly-ins: coins (currency 1) compact, others as counts.
    static std::string AmountText(const ItemResourceData& reward);
};

/// A `countdown`: the time left, as hours, minutes and seconds.
class Countdown {
public:
    static std::string Text(std::int64_t seconds);
    /// Sets the countdown named `id` under `root`; none left hides it.
    static void Set(engine::Node& root, const std::string& id, std::int64_t seconds);
};

/// A `tab_bar`: which of its tabs is on, and a handler for a change.
class TabBar {
public:
    /// The tabs of the bar named `bar` under `root`, in layout order.
    static std::vector<engine::ui::Toggle*> Tabs(engine::Node& root, const std::string& bar = "tab_bar");
    /// The index of the tab that is on, or -1.
    static int Selected(engine::Node& root, const std::string& bar = "tab_bar");
    static void Select(engine::Node& root, int index, const std::string& bar = "tab_bar");
};

}  // namespace Varnok
