/*
 * Carries start-up from launch to the preload or the version check. Launch does its settings work
 * on entry and moves on at its first update; splash then picks one of three branches from the
 * resource mode. The packaged branch loads a version file and waits on a flag that the load's
 * callback sets and the update polls.
 */
#include "app/ProcedureLaunch.h"

#include "app/BuiltinData.h"
#include "app/ProcedurePreload.h"
#include "app/ProcedureUpdate.h"
#include "engine/core/Log.h"
#include "framework/GameEntry.h"
#include "framework/TimeUtility.h"

namespace Varnok {

using engine::Log::Info;

ProcedureLaunch::ProcedureLaunch() : cultureNameList_{{"zh-CN", 40}} {}

void ProcedureLaunch::OnEnter(engine::ProcedureFsm&) {
    GameEntry::BuiltinData()->InitBuildInfo();
    InitLanguageSettings();
    InitCurrentVariant();
    GameEntry::BuiltinData()->InitDefaultDictionary(*GameEntry::Localization());
}

void ProcedureLaunch::InitLanguageSettings() {
    const StartupScreenHost& host = GameEntry::BuiltinData()->Host();
    engine::Settings* settings = GameEntry::Setting();
    int language = settings->GetInt("Setting.Language", 0);
    if (!host.forcedLanguage.empty()) {
        // A language asked for on the command line holds for this run and is not stored.
        language = host.forcedLanguage == "zh" ? 40 : 10;
    } else if (language == 0) {
        // Zero means no language is stored, so the device culture decides and the result is saved;
        // later runs find it non-zero and ignore the culture. zh-CN gives 40, while fr-FR is not
        // in the map and gives 10.
        auto it = cultureNameList_.find(host.culture);
        language = it != cultureNameList_.end() ? it->second : 10;
        settings->SetInt("Setting.Language", language);
    }
    auto current = engine::Language(language);
    if (host.texts) host.texts->SetLanguage(current);
    TimeUtility::currentLanguage = current;
    Info("Init language settings complete, current language is '{0}'.", engine::LanguageName(current));
}

void ProcedureLaunch::InitCurrentVariant() {
    if (GameEntry::Base()->editorResourceMode) return;
    const std::string& culture = GameEntry::BuiltinData()->Host().culture;
    // The variant follows the device culture, not the language setting: zh-Hans-CN gives zh-cn,
    // zh-Hant-TW gives zh-tw and fr-FR keeps en-us.
    std::string variant = "en-us";
    if (culture == "zh-CN" || culture == "zh-SG" || culture.starts_with("zh-Hans")) variant = "zh-cn";
    if (culture == "zh-TW" || culture == "zh-HK" || culture == "zh-MO" || culture.starts_with("zh-Hant"))
        variant = "zh-tw";
    GameEntry::Resource()->SetCurrentVariant(variant);
    Info("Init current variant complete.current variant :{0}.", variant);
}

void ProcedureLaunch::OnUpdate(engine::ProcedureFsm& fsm, float, float) {
    ChangeState<ProcedureSplash>(fsm);
}

void ProcedureSplash::OnUpdate(engine::ProcedureFsm& fsm, float, float) {
    // Editor mode is tested first, so it wins whatever Mode() returns.
    if (GameEntry::Base()->editorResourceMode) {
        Info("Editor resource mode detected.");
        ChangeState<ProcedurePreload>(fsm);
    } else if (GameEntry::Resource()->Mode() == engine::ResourceMode::Packaged) {
        Info("Package resource mode detected.");
        ChangeState<ProcedureInitResources>(fsm);
    } else {
        Info("Updatable resource mode detected.");
        ChangeState<ProcedureCheckVersion>(fsm);
    }
}

void ProcedureInitResources::OnEnter(engine::ProcedureFsm&) {
    // Cleared before the request, so that a callback run inside LoadAsset would not have its
    // result overwritten.
    initResourcesComplete_ = false;
    engine::Resources::LoadCallbacks callbacks;
    callbacks.success = [this](const std::string&, std::span<const std::uint8_t>, const std::any&) {
        initResourcesComplete_ = true;
        Info("Init resources complete.");
    };
    // A failure leaves the flag false, so the update does not move on to the preload.
    callbacks.failure = [](const std::string& name, const std::string& error, const std::any&) {
        engine::Log::Error("Can not init resources from '{0}' with error message '{1}'.", name, error);
    };
    GameEntry::Resource()->LoadAsset("version.txt", 0, std::move(callbacks));
}

void ProcedureInitResources::OnUpdate(engine::ProcedureFsm& fsm, float, float) {
    if (initResourcesComplete_) ChangeState<ProcedurePreload>(fsm);
}

}  // namespace Varnok
