#pragma once
// The two screens of start-up, which stand outside the interface's groups: the loading bar and
// the consent to the terms of service and the privacy policy.

#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/world/Component.h"

namespace engine::ui {
class Slider;
class Text;
}  // namespace engine::ui

namespace Varnok {

/// The loading screen: a progress bar that closes itself 1.5 seconds after it is told to.
class UIUpdateResourceForm : public engine::Component {
public:
    static constexpr float kCloseSeconds = 1.5f;

    void Start() override;
    void Update(float dt) override;

    /// Sets the bar to `progress` (0 to 1); the description is not shown.
    void SetProgress(float progress, const std::string& description = {});
    float Progress() const { return progress_; }
    /// Starts (or restarts) the countdown after which the screen destroys itself.
    void OnCloseForm();
    /// Destroys the screen now.
    void Destroy();

private:
    engine::Ref<engine::ui::Slider> slider_;
    float progress_ = 0;
    bool isClose_ = false;
    float closeDown_ = 0;
};

/// The consent screen: Yes stores the consent, Cancel quits, the two links open the documents.
class UIAgreementForm : public engine::Component {
public:
    static constexpr const char* kAgreementSetting = "Agreement";
    /// The text key of the consent sentence.
    static constexpr const char* kConsentKey = "UI_agreement_des";

    struct Actions {
        std::function<void(const std::string& url)> openUrl;
        std::function<void()> quit;
        std::string termsOfServiceUrl, privacyPolicyUrl;
        std::string consentText;
    };
    explicit UIAgreementForm(Actions actions) : actions_(std::move(actions)) {}

    void Start() override;

    void OnYesButtonClick();
    void OnCancelButtonClick();
    void OnTermsService();
    void OnPrivacyPolicy();
    /// A tap at a canvas point on the sentence opens the link under it, if any.
    void OnPointerClick(engine::Vec2 canvasPoint);
    void Destroy();

private:
    void PlayButtonSound();

    Actions actions_;
    engine::Ref<engine::ui::Text> des_;
};

}  // namespace Varnok
