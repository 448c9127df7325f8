#pragma once
// What the screens reach of the running game beyond the framework: the localised texts, the
// sprites by name, the browser, the clipboard, the pointer and the developer switch. The game sets them once at start.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/services/Localization.h"

namespace engine {
class Node;
struct Sprite;
class SkeletonData;
}  // namespace engine

namespace Varnok {

/// The screens' view of the game. Every entry may be left empty (tests): texts then read as their
/// keys, sprites as missing and the browser does nothing.
struct ScreenServices {
    engine::TextTable* texts = nullptr;
    /// A sprite by "Atlas/sprite", or null.
    std::function<const engine::Sprite*(std::string_view)> sprite;
    /// A skeleton by file name, or null.
    std::function<std::shared_ptr<const engine::SkeletonData>(std::string_view)> skeleton;
    /// Opens an address in the system browser.
    std::function<void(const std::string& url)> openUrl;
    /// A shared layout piece built on its own (a template of the layouts), or null.
    std::function<std::unique_ptr<engine::Node>(std::string_view templateName)> layout;
    /// Puts a text on the system clipboard.
    std::function<void(const std::string& text)> setClipboard;
    /// Where the pointer was last seen, in output pixels (y down).
    std::function<engine::Vec2()> pointer;
    /// The privacy policy's address, opened from the settings.
    std::string privacyPolicyUrl = "https://varnok.example/privacy";
    /// The game's page in the store, opened from the rating prompt.
    std::string storePageUrl = "https://varnok.example/store";
    /// Shows the developer button and panel; off in every build a player gets.
    bool developerMode = false;

    static ScreenServices& Get() {
        static ScreenServices services;
        return services;
    }
};

/// Localised texts for screens: the text of a key in the current language, formatted with
/// `{0}`, `{1}` ... placeholders; a key without a text reads as the key.
class ScreenText {
public:
    static std::string Get(const std::string& key);
    static std::string Format(const std::string& key, const std::vector<std::string>& args);
    static engine::Language Current();
    /// A number with at most one decimal, rounded half away from zero ("0.#").
    static std::string OneDecimal(double value);
    /// Switches the texts to `language` (the time texts too).
    static void SetLanguage(engine::Language language);
};

}  // namespace Varnok
