#pragma once
// The base of the game's own screens: widgets by name, handlers bound only while the screen is
// open, texts in the current language, sounds, and opening other screens by id.

#include <any>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/ui/NameIndex.h"
#include "engine/world/Node.h"
#include "framework/forms/EnumUIForm.h"
#include "framework/forms/FormArguments.h"
#include "framework/forms/GuiForm.h"
#include "services/SoundExtension.h"
#include "services/Tracking.h"

namespace engine::ui {
class Text;
}

namespace Varnok {

/// A screen made from a layout. Subclasses find widgets in OnInit, bind in OnOpen through OnClick,
/// OnToggle and Listen (all undone when the screen closes) and set texts through SetText.
class ScreenForm : public GuiFormEx {
public:
    void OnInit(const std::any& userData) override;

    /// The named widget's component of type T (or the node itself), or null.
    template <class T = engine::Node>
    T* Find(std::string_view name) const {
        const engine::ui::NameIndex* index = Index();
        if (!index) return nullptr;
        if constexpr (std::is_same_v<T, engine::Node>) {
            return index->Find(name);
        } else {
            return index->Find<T>(name);
        }
    }

    /// The open argument as `T`: a UIFormArgument* of that class, or a T* itself; null otherwise.
    template <class T>
    static T* Argument(const std::any& userData) {
        if (const auto* argument = std::any_cast<UIFormArgument*>(&userData); argument && *argument)
            return (*argument)->As<T>();
        if (const auto* own = std::any_cast<T*>(&userData)) return *own;
        return nullptr;
    }

    static void PlaySound(EnumSound sound);
    /// Sends an analytics event through the catalogue, when the game runs one.
    template <class F>
    static void Track(F&& call) {
        if (Tracking* track = Tracking::instance.Get()) call(*track);
    }
    static void PlayButtonSound() { PlaySound(EnumSound::ui_button); }

protected:
    engine::ui::NameIndex* Index() const { return index_; }

    /// Runs `handler` on the button's click while the screen is open; false when it is missing.
    bool OnClick(std::string_view button, std::function<void()> handler);
    /// Runs `handler` with the new state when the toggle changes, while the screen is open.
    bool OnToggle(std::string_view toggle, std::function<void(bool)> handler);
    /// Runs the method on every event of its class while the screen is open.
    template <class O, class C, class A>
    void Listen(O* object, void (C::*method)(engine::EventSender, A&)) {
        Owner().Subscribe(object, method);
    }

    /// Sets the named text and gives it the current language's font.
    void SetText(std::string_view name, const std::string& text);
    /// Sets the named text to the localised text of `key`.
    void SetTextKey(std::string_view name, const std::string& key);
    static void SetText(engine::ui::Text* label, const std::string& text);
    void SetActive(std::string_view name, bool active);
    /// Sets the named image to the sprite "Atlas/sprite"; a sprite the atlases lack is kept by name.
    void SetSprite(std::string_view name, const std::string& atlas, const std::string& sprite);
    /// Redraws every text of the layout that came from a key, in the current language.
    void RefreshKeyedTexts();

    /// Whether the screen's code is in the game: screens of features still to come are not.
    static bool IsBuilt(EnumUIForm form);
    /// Opens a screen by id through the screen table; a screen not built yet is only logged.
    static std::optional<int> Open(EnumUIForm form, UIFormArgument* argument = nullptr);
    static void CloseIfOpen(EnumUIForm form);
    static bool IsFormOpen(EnumUIForm form);

    /// The pop-up's open bounce on the named panel: 80%, 104%, 100% in 0.22 s.
    void PopIn(std::string_view panel);

private:
    engine::ui::NameIndex* index_ = nullptr;
};

}  // namespace Varnok
