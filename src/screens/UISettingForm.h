#pragma once
// The settings pop-up: music and sound effects on or off, the language, the privacy policy.

#include <any>
#include <array>

#include "engine/services/Events.h"
#include "engine/services/Localization.h"
#include "screenkit/ScreenForm.h"

namespace Varnok {

struct LanguageChangeEventArgs;

/// Settings (form 103). It keeps no state: the switches follow the sound groups' volumes each
/// time it opens and the language follows the texts; every change is stored at once.
class UISettingForm : public ScreenForm {
public:
    static constexpr const char* kMusicGroup = "Music";
    /// The effect groups switched together, in this order.
    static constexpr std::array<const char*, 11> kEffectGroups = {
        "SFX",    "SFX/UI", "fish_1", "Fish_SFX", "SFX/GameSFX/Towers", "Work_SFX", "SceneGoin_SFX",
        "fish_2", "fish_3", "fish_4", "fish_5"};
    static constexpr const char* kToggleOn = "ui_kaiguan_2";
    static constexpr const char* kToggleOff = "ui_kaiguan_1";
    static constexpr const char* kLanguageSetting = "Setting.Language";

    /// The language after `current` in the offered order (English, Simplified Chinese), or before it.
    static engine::Language StepLanguage(engine::Language current, bool next);

    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;

    void RefreshText();
    void OnCloseButtonClick();
    void OnMusicToggleChange(bool isOn);
    void OnSoundToggleChange(bool isOn);
    void OnLangButtonClick(bool clickRight);
    void OnUpgradeBtnClick();

private:
    void OnLanguageChanged(engine::EventSender sender, LanguageChangeEventArgs& e);
    void ShowSwitch(const char* toggle, const char* onText, const char* offText, bool isOn);
};

}  // namespace Varnok
