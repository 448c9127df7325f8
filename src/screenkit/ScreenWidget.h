#pragma once
// The base of the widgets that make up a screen's parts: each stands on one node and finds its
// children below it by name.

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/world/Node.h"

namespace engine::ui {
class Button;
}

namespace Varnok {

class DataPlayer;

/// A part of a screen that stands on one node and finds its own children below it by exact name,
/// the first in layout order (a path with '/' starts at the node's direct children).
class ScreenWidget {
public:
    ScreenWidget() = default;
    explicit ScreenWidget(engine::Node* root) : root_(root) {}
    virtual ~ScreenWidget() = default;

    engine::Node* Root() const { return root_.Get(); }
    void SetVisible(bool visible) const;
    bool IsVisible() const;

    /// The player module of the running game, or null.
    static DataPlayer* Player();

protected:
    engine::Node* Child(std::string_view name) const;
    template <class W>
    W* Child(std::string_view name) const {
        engine::Node* node = Child(name);
        return node ? node->Get<W>() : nullptr;
    }
    void Show(std::string_view name, bool shown) const;
    /// Shows exactly the child `prefix`index among `prefix`1 .. `prefix`count (none when outside).
    void ShowOnly(std::string_view prefix, int count, int index) const;
    /// Sets a text and gives it the current language's font.
    void SetText(std::string_view name, const std::string& text) const;
    void SetTextKey(std::string_view name, const std::string& key) const;
    /// An empty sprite name clears the image.
    void SetSprite(std::string_view name, std::string_view atlas, std::string_view sprite) const;
    void SetInteractable(std::string_view name, bool interactable) const;
    /// A green button that can be used, or a grey one that cannot.
    void SetAffordable(std::string_view name, bool affordable) const;
    /// Runs `handler` on the button's click for as long as the widget lives; null when missing.
    engine::ui::Button* Bind(std::string_view name, std::function<void()> handler) const;

    engine::Ref<engine::Node> root_;
};

}  // namespace Varnok
