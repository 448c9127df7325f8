#pragma once
// What the game knows before any table has loaded: its build information, its built-in dictionary
// and the two screens of start-up.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/StartupScreens.h"
#include "engine/core/Ref.h"

namespace engine {
class Dictionary;
class Node;
class TextTable;
namespace ui {
class Canvas;
class LayoutLibrary;
class UiSystem;
}  // namespace ui
}  // namespace engine

namespace Varnok {

/// The build information, read from JSON whose keys are the field names.
struct BuildInfo {
    std::string GameVersion;
    int InternalGameVersion = 0;
    /// The version check's address; "{0}" stands for the platform name.
    std::string CheckVersionUrl;
    std::string WindowsAppUrl, MacOSAppUrl, IOSAppUrl, AndroidAppUrl;
    /// The documents the consent screen links to.
    std::string TermsOfServiceUrl, PrivacyPolicyUrl;

    /// Nothing when the text is not a JSON object.
    static std::optional<BuildInfo> Parse(const std::string& json);
};

/// Where the start-up screens go and what they may do to the game around them.
struct StartupScreenHost {
    engine::Node* uiRoot = nullptr;
    engine::ui::UiSystem* ui = nullptr;
    const engine::ui::LayoutLibrary* layouts = nullptr;
    std::filesystem::path layoutFolder;
    /// Opens an address in the system browser.
    std::function<void(const std::string& url)> openUrl;
    /// Ends the game (the consent screen's Cancel).
    std::function<void()> quit;
    /// A localised text by key.
    std::function<std::string(const std::string& key)> text;
    /// The localised texts, whose language the launch sets.
    engine::TextTable* texts = nullptr;
    /// The device's culture name, such as "zh-CN".
    std::string culture = "en-US";
    /// "en" or "zh" when the command line forces a language, else empty.
    std::string forcedLanguage;
};

/// The built-in data of the game: the build information and dictionary texts it ships with, and
/// the templates of the loading and consent screens, which exist before the interface's groups.
class BuiltinDataComponent {
public:
    BuiltinDataComponent(std::string buildInfoText, std::string defaultDictionaryText, StartupScreenHost host);
    ~BuiltinDataComponent();

    /// Parses the build information; missing or unreadable text leaves BuildInfo() empty.
    void InitBuildInfo();
    /// Hands the built-in dictionary to the dictionary service.
    void InitDefaultDictionary(engine::Dictionary& dictionary);
    const std::optional<BuildInfo>& GetBuildInfo() const { return buildInfo_; }

    /// The layouts the two screens are made from.
    const std::string& UpdateResourceFormTemplate() const { return updateResourceFormTemplate_; }
    const std::string& AgreementFormTemplate() const { return agreementFormTemplate_; }
    /// A new loading screen, or null (logged) when its layout cannot be made.
    engine::Ref<UIUpdateResourceForm> CreateUpdateResourceForm() const;
    /// A new consent screen, or null (logged) when its layout cannot be made.
    engine::Ref<UIAgreementForm> CreateAgreementForm() const;
    const StartupScreenHost& Host() const { return host_; }
    /// What the consent screen's Cancel does.
    void SetQuit(std::function<void()> quit) { host_.quit = std::move(quit); }
    /// Draws the canvas (and takes its touches) as one of the interface's roots.
    void AddRootCanvas(engine::ui::Canvas& canvas) const;

private:
    engine::Node* Instantiate(const std::string& layout) const;

    std::string buildInfoText_;
    std::string defaultDictionaryText_;
    StartupScreenHost host_;
    std::optional<BuildInfo> buildInfo_;
    std::string updateResourceFormTemplate_ = "UIUpdateResourceForm";
    std::string agreementFormTemplate_ = "UIAgreementForm";
};

}  // namespace Varnok
