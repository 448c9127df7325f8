/*
 * Turns the two texts given at construction into build information and dictionary entries, and
 * builds the start-up screens from layout files. Both screens take the same path: Instantiate
 * loads the layout, hangs it under the interface root and registers its canvas, then the caller
 * adds the form component to that node. InitBuildInfo has to run before CreateAgreementForm, which
 * takes its document links from the parsed result.
 */
#include "app/BuiltinData.h"

#include "app/JsonFields.h"
#include "app/StartupScreens.h"
#include "engine/core/Log.h"
#include "engine/services/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutFile.h"
#include "engine/ui/UiSystem.h"
#include "engine/world/Node.h"

namespace Varnok {

std::optional<BuildInfo> BuildInfo::Parse(const std::string& json) {
    BuildInfo info;
    // The reader writes through pointers into this local, so when it fails, anything already
    // filled in is dropped with it.
    if (!ReadJsonFields(json, {{"GameVersion", &info.GameVersion},
                               {"InternalGameVersion", &info.InternalGameVersion},
                               {"CheckVersionUrl", &info.CheckVersionUrl},
                               {"WindowsAppUrl", &info.WindowsAppUrl},
                               {"MacOSAppUrl", &info.MacOSAppUrl},
                               {"IOSAppUrl", &info.IOSAppUrl},
                               {"AndroidAppUrl", &info.AndroidAppUrl},
                               {"TermsOfServiceUrl", &info.TermsOfServiceUrl},
                               {"PrivacyPolicyUrl", &info.PrivacyPolicyUrl}}))
        return std::nullopt;
    return info;
}

BuiltinDataComponent::BuiltinDataComponent(std::string buildInfoText, std::string defaultDictionaryText,
                                           StartupScreenHost host)
    : buildInfoText_(std::move(buildInfoText)),
      defaultDictionaryText_(std::move(defaultDictionaryText)),
      host_(std::move(host)) {}

BuiltinDataComponent::~BuiltinDataComponent() = default;

void BuiltinDataComponent::InitBuildInfo() {
    if (buildInfoText_.empty()) {
        engine::Log::Info("Build info can not be found or empty.");
        return;
    }
    // Assigns even on failure, so a text that cannot be parsed also clears an earlier result.
    buildInfo_ = BuildInfo::Parse(buildInfoText_);
    if (!buildInfo_) engine::Log::Warning("Parse build info failure.");
}

void BuiltinDataComponent::InitDefaultDictionary(engine::Dictionary& dictionary) {
    if (defaultDictionaryText_.empty()) {
        engine::Log::Info("Default dictionary can not be found or empty.");
        return;
    }
    std::string error;
    if (!dictionary.ParseData(defaultDictionaryText_, error)) engine::Log::Warning("Parse default dictionary failure.");
}

void BuiltinDataComponent::AddRootCanvas(engine::ui::Canvas& canvas) const {
    if (host_.ui) host_.ui->AddCanvas(canvas);
}

engine::Node* BuiltinDataComponent::Instantiate(const std::string& layout) const {
    // A screen needs all three: a parent node, a source of layouts and a system to register its
    // canvas with.
    if (!host_.uiRoot || !host_.layouts || !host_.ui) return nullptr;
    std::unique_ptr<engine::Node> root;
    try {
        // The template name is the file's stem: "UIAgreementForm" loads UIAgreementForm.xml from
        // the layout folder. Load reports failure by throwing, which is turned into null here so
        // that start-up code need not catch.
        root = host_.layouts->Load(host_.layoutFolder / (layout + ".xml"));
    } catch (const std::exception& e) {
        engine::Log::Error("The start-up screen {0} cannot be made: {1}", layout, e.what());
        return nullptr;
    }
    // The interface root takes ownership, so the pointer returned below is borrowed and lasts only
    // as long as the node stays in the tree.
    engine::Node& node = host_.uiRoot->AddChild(std::move(root));
    auto* canvas = node.Get<engine::ui::Canvas>();
    // A layout whose root has no canvas is given one, since registration needs it.
    host_.ui->AddCanvas(canvas ? *canvas : node.Add<engine::ui::Canvas>());
    return &node;
}

engine::Ref<UIUpdateResourceForm> BuiltinDataComponent::CreateUpdateResourceForm() const {
    engine::Node* node = Instantiate(updateResourceFormTemplate_);
    if (!node) return {};
    return engine::Ref<UIUpdateResourceForm>(&node->Add<UIUpdateResourceForm>());
}

engine::Ref<UIAgreementForm> BuiltinDataComponent::CreateAgreementForm() const {
    engine::Node* node = Instantiate(agreementFormTemplate_);
    if (!node) return {};
    UIAgreementForm::Actions actions;
    // The form gets copies of the host's functions, so SetQuit affects only consent screens
    // created after it.
    actions.openUrl = host_.openUrl;
    actions.quit = host_.quit;
    // Without build information both addresses keep their defaults and the screen is still made.
    if (buildInfo_) {
        actions.termsOfServiceUrl = buildInfo_->TermsOfServiceUrl;
        actions.privacyPolicyUrl = buildInfo_->PrivacyPolicyUrl;
    }
    // Calling an unset std::function throws, so a host without a text lookup yields an empty
    // consent text instead.
    actions.consentText = host_.text ? host_.text(UIAgreementForm::kConsentKey) : std::string();
    return engine::Ref<UIAgreementForm>(&node->Add<UIAgreementForm>(std::move(actions)));
}

}  // namespace Varnok
