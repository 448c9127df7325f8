/*
 * Draws the recurring pieces of screens: price buttons, reward cells, countdowns and tab bars. The
 * functions keep no state; each gets a root node and finds its parts by name through FindUnder,
 * then writes through SetImage and SetLabel. Related parts share an id with a suffix, so layout
 * names must follow that pattern. A part that is missing is skipped and the rest is still drawn.
 */
#include "screenkit/ScreenWidgets.h"

#include <fmt/format.h>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/NameIndex.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/IntStringUtility.h"
#include "framework/LocalizationText.h"
#include "framework/TimeUtility.h"
#include "screenkit/ScreenServices.h"
#include "services/ItemResourceData.h"

namespace Varnok {

namespace {

// The root itself may be the node sought, so callers can pass the piece or a parent of it. The
// name index is tried next, and the deep search serves nodes that have no index or lack the name
// in it.
engine::Node* FindUnder(engine::Node& root, const std::string& name) {
    if (root.Name() == name) return &root;
    if (auto* index = root.Get<engine::ui::NameIndex>())
        if (engine::Node* node = index->Find(name)) return node;
    return root.FindDeep(name);
}

void SetImage(engine::ui::Image& image, const std::string& path) {
    const auto& lookup = ScreenServices::Get().sprite;
    image.SetSprite(lookup ? lookup(path) : nullptr);
    image.spriteName = path;
}

void SetLabel(engine::Node* node, const std::string& text) {
    if (!node) return;
    if (auto* label = node->Get<engine::ui::Text>()) {
        label->SetText(text);
        // Without a key, a later refresh of keyed texts leaves this label alone.
        label->key.clear();
        LocalizationText::UpdateTree(*node, ScreenText::Current());
    }
}

}  // namespace

void PriceButton::SetAffordable(engine::ui::Button& button, bool affordable) {
    if (auto* image = button.GetNode().Get<engine::ui::Image>())
        SetImage(*image, affordable ? kAffordable : kUnaffordable);
    // The grey art already says it cannot be paid; greying the icon and price too would wash them out.
    button.greyWhenDisabled = false;
    button.SetInteractable(affordable);
}

void PriceButton::Set(engine::Node& root, const std::string& id, const std::string& priceText, bool affordable,
                      const std::string& icon) {
    engine::Node* node = FindUnder(root, id);
    if (!node) return;
    // For the id buy, the label is buy_price and the picture buy_icon, both looked up below the
    // button's node. An empty icon path keeps the layout's picture.
    SetLabel(FindUnder(*node, id + "_price"), priceText);
    if (!icon.empty())
        if (engine::Node* iconNode = FindUnder(*node, id + "_icon"))
            if (auto* image = iconNode->Get<engine::ui::Image>()) SetImage(*image, icon);
    if (auto* button = node->Get<engine::ui::Button>()) SetAffordable(*button, affordable);
}

std::string PriceButton::CostText(const std::string& have, const std::string& need, bool met) {
    // The caller decides whether the cost is met, as the two amounts are already text here. 3 of 5
    // unmet puts only the 3 in red; 7 of 5 met reads 7/5.
    return met ? fmt::format("{0}/{1}", have, need) : fmt::format("<color=red>{0}</color>/{1}", have, need);
}

std::string RewardCell::AmountText(const ItemResourceData& reward) {
    if (reward.Type() == EnumItemType::Currency && reward.Id == int(EnumCurrencyType::Coin))
        return IntStringUtility::BigIntegerToString(reward.Number);
    // Only coins are formatted as big integers. Other amounts pass through 64 bits, and one that
    // has no such value is written as 0.
    return IntStringUtility::IntToString2(reward.Number.ToInt64().value_or(0));
}

void RewardCell::Fill(engine::Node& cell, const ItemResourceData& reward) {
    if (engine::Node* icon = FindUnder(cell, "icon"))
        if (auto* image = icon->Get<engine::ui::Image>()) SetImage(*image, reward.Atlas + "/" + reward.Icon);
    SetLabel(FindUnder(cell, "count"), "x" + AmountText(reward));
}

std::string Countdown::Text(std::int64_t seconds) {
    // Negative times, as after a deadline has passed, read as zero.
    return TimeUtility::FormatDownTime(std::max<std::int64_t>(seconds, 0));
}

void Countdown::Set(engine::Node& root, const std::string& id, std::int64_t seconds) {
    engine::Node* node = FindUnder(root, id);
    if (!node) return;
    // The node hides once no time is left; its label is still written, so it holds no stale time.
    node->SetActive(seconds > 0);
    SetLabel(FindUnder(*node, id + "_time"), Text(seconds));
}

std::vector<engine::ui::Toggle*> TabBar::Tabs(engine::Node& root, const std::string& bar) {
    std::vector<engine::ui::Toggle*> tabs;
    if (engine::Node* node = FindUnder(root, bar)) node->GetInChildren(tabs, true);
    // A missing bar gives an empty list, which makes Selected return -1 and Select do nothing. Tab
    // indices are positions in this list, counted from 0.
    return tabs;
}

int TabBar::Selected(engine::Node& root, const std::string& bar) {
    auto tabs = Tabs(root, bar);
    for (std::size_t i = 0; i < tabs.size(); ++i)
        if (tabs[i]->IsOn()) return int(i);
    return -1;
}

void TabBar::Select(engine::Node& root, int index, const std::string& bar) {
    auto tabs = Tabs(root, bar);
    // Only the chosen toggle is switched on; the others are not touched here. An index outside the
    // bar is ignored.
    if (index >= 0 && std::size_t(index) < tabs.size()) tabs[std::size_t(index)]->SetIsOn(true);
}

}  // namespace Varnok
