/*
 * Registers the settings form under its class name and as sample 103, then drives it from engine
 * state instead of fields of its own. Opening binds the handlers, reads the sound volumes into the
 * two switches and fills the texts. From then on each switch writes straight to the sound service,
 * and a language step goes to ScreenText and the settings. The texts follow a language step
 * through the event service: the button handler fires the event and the form's own listener
 * refreshes them.
 */
#include "screens/UISettingForm.h"

#include "engine/services/Settings.h"
#include "engine/ui/Toggle.h"
#include "framework/GameEntry.h"
#include "framework/events/ScreenEvents.h"
#include "screenkit/FormSamples.h"
#include "screenkit/ScreenServices.h"

namespace Varnok {

namespace {

const bool kUISettingFormRegistered = engine::FormClasses::Register<UISettingForm>("UISettingForm");
const bool kUISettingFormSample = FormSamples::Register(103, [](LevelControl*) { return std::any(); });

constexpr engine::Language kLanguages[] = {engine::Language::English, engine::Language::ChineseSimplified};

// Without a sound service the volume reads as 0, so both switches open as off.
float VolumeOf(const char* group) {
    engine::SoundService* sound = GameEntry::Sound();
    return sound ? SoundExtension::GetVolume(*sound, group) : 0;
}

void SetVolume(const char* group, float volume) {
    engine::SoundService* sound = GameEntry::Sound();
    if (sound) SoundExtension::SetVolume(*sound, group, volume);
}

}  // namespace

// A language that is not in the list counts as index 0. Stepping back adds count - 1 instead of
// subtracting 1, which keeps the index from going negative: from English, (0 + 2 - 1) % 2 = 1
// gives Simplified Chinese.
engine::Language UISettingForm::StepLanguage(engine::Language current, bool next) {
    constexpr int count = int(std::size(kLanguages));
    int at = 0;
    for (int i = 0; i < count; ++i)
        if (kLanguages[i] == current) at = i;
    return kLanguages[(at + (next ? 1 : count - 1)) % count];
}

void UISettingForm::OnOpen(const std::any& userData) {
    ScreenForm::OnOpen(userData);
    OnClick("close_Btn", [this] { OnCloseButtonClick(); });
    OnClick("otherClose_Btn", [this] { OnCloseButtonClick(); });
    OnToggle("Music_Toggle", [this](bool on) { OnMusicToggleChange(on); });
    OnToggle("SoundEffect_Toggle", [this](bool on) { OnSoundToggleChange(on); });
    OnClick("_langLeftBtn", [this] { OnLangButtonClick(false); });
    OnClick("_langRightBtn", [this] { OnLangButtonClick(true); });
    OnClick("upgrade_Btn", [this] { OnUpgradeBtnClick(); });
    Listen(this, &UISettingForm::OnLanguageChanged);

    // The handlers are bound first, so a switch whose shown state differs from its volume runs
    // its handler here; the art is set in either case so that it always shows the state.
    const bool musicOn = VolumeOf(kMusicGroup) == 1.0f;
    // The first effect group stands for all of them, and only a volume of exactly 1 counts as on.
    const bool soundOn = VolumeOf(kEffectGroups[0]) == 1.0f;
    if (auto* music = Find<engine::ui::Toggle>("Music_Toggle")) music->SetIsOn(musicOn);
    if (auto* sound = Find<engine::ui::Toggle>("SoundEffect_Toggle")) sound->SetIsOn(soundOn);
    ShowSwitch("Music_Toggle", "Music_on_Tex", "Music_off_Tex", musicOn);
    ShowSwitch("SoundEffect_Toggle", "SoundEffect_on_Tex", "SoundEffect_off_Tex", soundOn);
    RefreshText();
    PopIn("panel");
}

void UISettingForm::OnClose(bool isShutdown, const std::any& userData) {
    ScreenForm::OnClose(isShutdown, userData);
}

void UISettingForm::RefreshText() {
    // This node shows the name of the current language, while Language_Tex below is the caption
    // beside it; the two node names differ only in the case of the first letter.
    SetTextKey("language_Tex",
               ScreenText::Current() == engine::Language::ChineseSimplified ? "Chinese_Language" : "English_Language");
    SetTextKey("SoundEffect_on_Tex", "on_Tex");
    SetTextKey("Music_on_Tex", "on_Tex");
    SetTextKey("SoundEffect_off_Tex", "off_Tex");
    SetTextKey("Music_off_Tex", "off_Tex");
    SetTextKey("title_Tex", "UISettingForm_popup_bg_title_text");
    SetTextKey("SoundEffect_Tex", "UISettingForm_sound_effect_switich_text");
    SetTextKey("Music_Tex", "UISettingForm_popup_bg_music_text");
    SetTextKey("Language_Tex", "Language");
    SetTextKey("upgrade_Tex", "Privacy_btn_text");
}

// Touches only the art and the on and off labels, not the toggle's value or a volume, so the
// toggle handlers can call it without setting themselves off again.
void UISettingForm::ShowSwitch(const char* toggle, const char* onText, const char* offText, bool isOn) {
    SetActive(onText, isOn);
    SetActive(offText, !isOn);
    SetSprite(toggle, "community", isOn ? kToggleOn : kToggleOff);
}

void UISettingForm::OnCloseButtonClick() {
    PlayButtonSound();
    Close();
}

void UISettingForm::OnMusicToggleChange(bool isOn) {
    PlayButtonSound();
    SetVolume(kMusicGroup, isOn ? 1.0f : 0.0f);
    ShowSwitch("Music_Toggle", "Music_on_Tex", "Music_off_Tex", isOn);
}

void UISettingForm::OnSoundToggleChange(bool isOn) {
    // The click is heard at the volume it had before the switch.
    PlayButtonSound();
    engine::SoundService* sound = GameEntry::Sound();
    // Groups that the sound service does not have are skipped; without a service only the art
    // changes.
    for (const char* group : kEffectGroups)
        if (sound && sound->HasGroup(group)) SetVolume(group, isOn ? 1.0f : 0.0f);
    ShowSwitch("SoundEffect_Toggle", "SoundEffect_on_Tex", "SoundEffect_off_Tex", isOn);
}

// The language must change first: the setting is read back from ScreenText, and the event goes out
// last so that its listeners fetch their texts in the new language.
void UISettingForm::OnLangButtonClick(bool clickRight) {
    ScreenText::SetLanguage(StepLanguage(ScreenText::Current(), clickRight));
    // The enum's number is what gets stored, so renumbering engine::Language would change the
    // meaning of settings already saved.
    if (engine::Settings* settings = GameEntry::Setting())
        settings->SetInt(kLanguageSetting, int(ScreenText::Current()));
    if (engine::EventService* events = GameEntry::Event()) events->Fire(this, LanguageChangeEventArgs::Create());
}

void UISettingForm::OnLanguageChanged(engine::EventSender, LanguageChangeEventArgs&) {
    RefreshText();
}

// The button opens the privacy policy, and does nothing when no openUrl callback is set.
void UISettingForm::OnUpgradeBtnClick() {
    const ScreenServices& services = ScreenServices::Get();
    if (services.openUrl) services.openUrl(services.privacyPolicyUrl);
}

}  // namespace Varnok
