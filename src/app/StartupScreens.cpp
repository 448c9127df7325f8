/*
 * Runs the two start-up screens as components on their own nodes. Start looks up the widgets by
 * name and keeps them in references that are tested before use, so a layout lacking one still
 * runs. The loading screen works by time: a close request arms a countdown that Update runs down.
 * The consent screen works by events: buttons and taps reach handlers that store the consent or
 * call the functions in its actions.
 */
#include "app/StartupScreens.h"

#include "engine/core/Log.h"
#include "engine/services/Settings.h"
#include "engine/ui/NameIndex.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/world/Node.h"
#include "framework/GameEntry.h"
#include "services/SoundExtension.h"

namespace Varnok {

void UIUpdateResourceForm::Start() {
    isClose_ = false;
    if (auto* index = GetNode().Get<engine::ui::NameIndex>()) slider_ = index->Find<engine::ui::Slider>("progress");
    // Progress set before Start found no slider and was only stored, so it is applied to the bar
    // here.
    SetProgress(progress_);
}

void UIUpdateResourceForm::Update(float dt) {
    if (!isClose_) return;
    // At 60 updates a second the 1.5 seconds take about 90 updates.
    closeDown_ -= dt;
    if (closeDown_ <= 0) {
        // Cleared before Destroy so that a further Update would not destroy the node again.
        isClose_ = false;
        Destroy();
    }
}

void UIUpdateResourceForm::SetProgress(float progress, const std::string&) {
    progress_ = progress;
    if (engine::ui::Slider* slider = slider_.Get()) slider->SetValue(progress, false);
}

void UIUpdateResourceForm::OnCloseForm() {
    isClose_ = true;
    // A repeated call begins again: with 0.4 seconds left, the wait goes back to 1.5.
    closeDown_ = kCloseSeconds;
}

void UIUpdateResourceForm::Destroy() {
    // Scripts that play the real window wait for this line before they click on the stage.
    engine::Log::Info("The loading screen closed.");
    GetNode().Destroy();
}

void UIAgreementForm::Start() {
    auto* index = GetNode().Get<engine::ui::NameIndex>();
    if (!index) return;
    des_ = index->Find<engine::ui::Text>("des");
    if (engine::ui::Text* des = des_.Get()) des->SetText(actions_.consentText);
    // The outer lambda may capture by reference because it runs only inside Start. The click
    // handler outlives Start, so it copies `this` and the method pointer. A name with no button is
    // skipped.
    auto bind = [&](const char* name, void (UIAgreementForm::*handler)()) {
        if (auto* button = index->Find<engine::ui::Button>(name))
            button->onClick.Add([this, handler] { (this->*handler)(); });
    };
    bind("btnYes", &UIAgreementForm::OnYesButtonClick);
    bind("btnCancel", &UIAgreementForm::OnCancelButtonClick);
    bind("terms_btn", &UIAgreementForm::OnTermsService);
    bind("privacy_btn", &UIAgreementForm::OnPrivacyPolicy);
}

void UIAgreementForm::PlayButtonSound() {
    if (engine::SoundService* sound = GameEntry::Sound()) SoundExtension::PlaySound(*sound, EnumSound::ui_button);
}

void UIAgreementForm::OnYesButtonClick() {
    PlayButtonSound();
    engine::Settings* settings = GameEntry::Setting();
    settings->SetBool(kAgreementSetting, true);
}

void UIAgreementForm::OnCancelButtonClick() {
    PlayButtonSound();
    if (actions_.quit) actions_.quit();
}

void UIAgreementForm::OnTermsService() {
    if (actions_.openUrl) actions_.openUrl(actions_.termsOfServiceUrl);
}

void UIAgreementForm::OnPrivacyPolicy() {
    if (actions_.openUrl) actions_.openUrl(actions_.privacyPolicyUrl);
}

void UIAgreementForm::OnPointerClick(engine::Vec2 canvasPoint) {
    // The sound comes before the link test, so a tap that hits no link is heard too.
    PlayButtonSound();
    engine::ui::Text* des = des_.Get();
    if (!des) return;
    std::string link = des->LinkAt(canvasPoint);
    if (!link.empty() && actions_.openUrl) actions_.openUrl(link);
}

void UIAgreementForm::Destroy() {
    GetNode().Destroy();
}

}  // namespace Varnok
