/*
 * Loads a scene into the world and a panel into the interface, then lets one button switch the
 * panel between two languages. The two halves are independent: if either fails to load, the error
 * is logged and the other still appears. A click plays a sound, changes the language in the text
 * table, saves it in the settings and rewrites the panel's keyed texts.
 */
#include "app/Showcase.h"

#include <string>

#include "engine/anim/Tween.h"
#include "engine/core/Log.h"
#include "engine/services/Localization.h"
#include "engine/services/SceneManager.h"
#include "engine/services/Settings.h"
#include "engine/services/Sound.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutFile.h"
#include "engine/ui/NameIndex.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/world/Camera.h"
#include "engine/world/Node.h"

namespace Varnok {
Showcase::Showcase(ShowcaseContext context) : c_(context) {
    BuildWorld();
    BuildPanel();
}

Showcase::~Showcase() = default;

void Showcase::BuildWorld() {
    engine::SceneManager::LoadCallbacks loaded;
    loaded.success = [this](const std::string& scene, const std::any&) {
        if (engine::Node* root = c_.scenes.GetSceneRoot(scene))
            if (engine::Node* spot = root->Find("camera")) c_.camera.position = spot->WorldPosition().xy();
        // Applies whether or not the scene has a "camera" node; without one the camera keeps its
        // position. A half height of 10 shows 20 world units from top to bottom.
        c_.camera.SetHalfHeight(10);
    };
    loaded.failure = [](const std::string& scene, const std::string& error, const std::any&) {
        engine::Log::Error("The showcase scene {} cannot be shown: {}", scene, error);
    };
    c_.scenes.LoadScene("scenes/Showcase.xml", 0, loaded);
}

void Showcase::BuildPanel() {
    std::unique_ptr<engine::Node> root;
    try {
        root = c_.layouts.Load(c_.assets / "layouts" / "Showcase.xml");
    } catch (const std::exception& e) {
        // Returning here leaves panel_ null, which RefreshTexts tests for.
        engine::Log::Error("{}", e.what());
        return;
    }
    panel_ = &c_.uiRoot.AddChild(std::move(root));
    auto* canvas = panel_->Get<engine::ui::Canvas>();
    // Uses the layout's own canvas if it has one, so the panel does not end up with two.
    c_.ui.AddCanvas(canvas ? *canvas : panel_->Add<engine::ui::Canvas>());
    auto* index = panel_->Get<engine::ui::NameIndex>();
    // A layout without a name index is still shown, but its button is not connected.
    if (!index) return;
    if (auto* button = index->Find<engine::ui::Button>("lang_btn"))
        button->onClick.Add([this] {
            engine::SoundOptions click;
            click.group = "SFX";
            c_.sound.Play("ui/ui_button", click);
            SwitchLanguage();
        });
}

void Showcase::SwitchLanguage() {
    using engine::Language;
    // Every language other than English leads back to English, so the button works from any
    // starting setting.
    Language next = c_.texts.CurrentLanguage() == Language::English ? Language::ChineseSimplified : Language::English;
    // Must come before RefreshTexts, which looks the keys up in the current language.
    c_.texts.SetLanguage(next);
    c_.settings.SetInt("Setting.Language", int(next));
    RefreshTexts();
}

void Showcase::RefreshTexts() {
    if (!panel_) return;
    std::vector<engine::ui::Text*> texts;
    panel_->GetInChildren(texts, true);
    for (auto* text : texts)
        if (!text->key.empty()) text->SetText(c_.texts.Text(text->key));
}

}  // namespace Varnok
