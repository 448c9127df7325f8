/*
 * Lets a screen part work on the children of its root node by name. The setters look the child up
 * through Child on each call and leave the drawing to WidgetHelpers, so nothing is cached and a
 * changed layout is picked up. A missing root gives null for every child.
 */
#include "screenkit/ScreenWidget.h"

#include <fmt/format.h>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/FindData.h"
#include "player/DataPlayer.h"
#include "screenkit/ScreenServices.h"
#include "screenkit/WidgetHelpers.h"

namespace Varnok {

DataPlayer* ScreenWidget::Player() {
    return FindData<DataPlayer>();
}

void ScreenWidget::SetVisible(bool visible) const {
    WidgetHelpers::SetShown(Root(), visible);
}

bool ScreenWidget::IsVisible() const {
    engine::Node* root = Root();
    // Reads the node's own flag, so a part can count as visible while a parent is hidden.
    return root && root->ActiveSelf();
}

engine::Node* ScreenWidget::Child(std::string_view name) const {
    engine::Node* root = Root();
    if (!root) return nullptr;
    // A plain name is searched at any depth, a path with a slash from the root's direct children.
    return name.find('/') != std::string_view::npos ? root->Find(name) : root->FindDeep(name);
}

void ScreenWidget::Show(std::string_view name, bool shown) const {
    WidgetHelpers::SetShown(Child(name), shown);
}

void ScreenWidget::ShowOnly(std::string_view prefix, int count, int index) const {
    // Numbering starts at 1: with prefix star, count 3 and index 2, star2 is shown while star1 and
    // star3 are hidden. Index 0 hides all three.
    for (int key = 1; key <= count; ++key) Show(fmt::format("{}{}", prefix, key), key == index);
}

void ScreenWidget::SetText(std::string_view name, const std::string& text) const {
    auto* label = Child<engine::ui::Text>(name);
    if (!label) return;
    WidgetHelpers::SetText(label, text);
    WidgetHelpers::ApplyFonts(label->GetNode());
}

void ScreenWidget::SetTextKey(std::string_view name, const std::string& key) const {
    // Only the finished text reaches SetText, not the key, so the owner calls this again after a
    // language change.
    SetText(name, ScreenText::Get(key));
}

void ScreenWidget::SetSprite(std::string_view name, std::string_view atlas, std::string_view sprite) const {
    auto* image = Child<engine::ui::Image>(name);
    if (!image) return;
    // An empty name clears the stored sprite name too, and returns before a path is built from it.
    if (sprite.empty()) {
        image->spriteName.clear();
        image->SetSprite(nullptr);
        return;
    }
    WidgetHelpers::SetSprite(image, atlas, sprite);
}

void ScreenWidget::SetInteractable(std::string_view name, bool interactable) const {
    WidgetHelpers::SetInteractable(Child<engine::ui::Button>(name), interactable);
}

void ScreenWidget::SetAffordable(std::string_view name, bool affordable) const {
    SetInteractable(name, affordable);
    WidgetHelpers::SetPriceFace(Child<engine::ui::Image>(name), affordable);
}

engine::ui::Button* ScreenWidget::Bind(std::string_view name, std::function<void()> handler) const {
    auto* button = Child<engine::ui::Button>(name);
    // Each call adds another handler, so bind a button once when the widget is built, not at every
    // opening.
    if (button) button->onClick.Add(std::move(handler));
    return button;
}

}  // namespace Varnok
