/*
 * Gives screens their access to named widgets, texts, sprites and other screens. OnInit must run
 * first, because it stores the name index that every lookup by name uses; until then lookups give
 * null and the setters do nothing. Click and toggle handlers go into the connections of the
 * current opening, so a subclass binds them again each time it opens. Calls that open, close or
 * query other screens go through the form manager and do nothing without one.
 */
#include "screenkit/ScreenForm.h"

#include <filesystem>

#include "engine/anim/Tween.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/GameEntry.h"
#include "framework/LocalizationText.h"
#include "framework/forms/UIExtension.h"
#include "screenkit/GuideHost.h"
#include "screenkit/ScreenServices.h"

namespace Varnok {

void ScreenForm::OnInit(const std::any& userData) {
    GuiFormEx::OnInit(userData);
    index_ = GetNode().Get<engine::ui::NameIndex>();
    // The tutorial's host goes on before the screen's first opening looks for it.
    if (GuideHost::Attach() && !GetNode().Get<GuideHost>()) GuideHost::Attach()(GetNode(), AssetName());
}

void ScreenForm::PlaySound(EnumSound sound) {
    if (engine::SoundService* service = GameEntry::Sound()) SoundExtension::PlaySound(*service, sound);
}

bool ScreenForm::OnClick(std::string_view button, std::function<void()> handler) {
    auto* widget = Find<engine::ui::Button>(button);
    if (!widget) return false;
    OpenConnections().Listen(widget->onClick, std::move(handler));
    return true;
}

bool ScreenForm::OnToggle(std::string_view toggle, std::function<void(bool)> handler) {
    auto* widget = Find<engine::ui::Toggle>(toggle);
    if (!widget) return false;
    OpenConnections().Listen(widget->onValueChanged, std::move(handler));
    return true;
}

void ScreenForm::SetText(engine::ui::Text* label, const std::string& text) {
    if (!label) return;
    label->SetText(text);
    // A label set by hand drops its key; otherwise RefreshKeyedTexts would overwrite the text with
    // the old key's.
    label->key.clear();
    LocalizationText::UpdateTree(label->GetNode(), ScreenText::Current());
}

void ScreenForm::SetText(std::string_view name, const std::string& text) {
    SetText(Find<engine::ui::Text>(name), text);
}

void ScreenForm::SetTextKey(std::string_view name, const std::string& key) {
    auto* label = Find<engine::ui::Text>(name);
    if (!label) return;
    SetText(label, ScreenText::Get(key));
    // The key is stored after SetText, which clears it. In the other order the label would miss
    // later refreshes.
    label->key = key;
}

void ScreenForm::SetActive(std::string_view name, bool active) {
    if (engine::Node* node = Find(name)) node->SetActive(active);
}

void ScreenForm::SetSprite(std::string_view name, const std::string& atlas, const std::string& sprite) {
    auto* image = Find<engine::ui::Image>(name);
    if (!image) return;
    std::string path = atlas + "/" + sprite;
    const auto& lookup = ScreenServices::Get().sprite;
    image->SetSprite(lookup ? lookup(path) : nullptr);
    // The path is kept even when the lookup finds no sprite, so the image still tells which one
    // was wanted.
    image->spriteName = path;
}

void ScreenForm::RefreshKeyedTexts() {
    std::vector<engine::ui::Text*> texts;
    GetNode().GetInChildren(texts, true);
    for (engine::ui::Text* text : texts)
        if (!text->key.empty()) text->SetText(ScreenText::Get(text->key));
    // Fonts are updated over the whole tree, so texts without a key get the language's font too.
    LocalizationText::UpdateTree(GetNode(), ScreenText::Current());
}

bool ScreenForm::IsBuilt(EnumUIForm form) {
    const UIFormTable* table = UIExtension::Table();
    auto row = table ? table->FindUIForm(int(form)) : std::nullopt;
    // A form class is registered under its asset's file name without folder or extension: a row
    // naming UI/ShopForm.prefab would look for ShopForm. A missing table or row counts as not
    // built.
    return row && engine::FormClasses::Has(std::filesystem::path(row->assetName).stem().string());
}

std::optional<int> ScreenForm::Open(EnumUIForm form, UIFormArgument* argument) {
    engine::FormManager* ui = GameEntry::UI();
    if (!ui) return std::nullopt;
    if (!IsBuilt(form)) {
        engine::Log::Info("Screen {} is not in this build yet.", int(form));
        return std::nullopt;
    }
    // The argument is wrapped as a UIFormArgument pointer, the exact type that Argument casts back
    // to; std::any would not match a derived pointer there.
    return argument ? UIExtension::OpenUIForm(*ui, form, std::any(argument)) : UIExtension::OpenUIForm(*ui, form);
}

void ScreenForm::CloseIfOpen(EnumUIForm form) {
    engine::FormManager* ui = GameEntry::UI();
    if (!ui) return;
    if (GuiForm* open = UIExtension::GetUIForm(*ui, form)) UIExtension::CloseUIForm(*ui, *open);
}

bool ScreenForm::IsFormOpen(EnumUIForm form) {
    engine::FormManager* ui = GameEntry::UI();
    return ui && UIExtension::HasUIForm(*ui, form);
}

void ScreenForm::PopIn(std::string_view panel) {
    engine::Node* node = Find(panel);
    engine::TweenManager* tweens = Services().tweens;
    if (!node || !tweens) return;
    // Earlier tweens on the panel go first, so that they do not fight the new bounce over the
    // scale; only then is the starting size set.
    tweens->Kill(*node);
    node->SetScale(0.8f);
    engine::Sequence& bounce = tweens->NewSequence();
    bounce.Append(tweens->Scale(*node, 1.04f, 0.14f).SetEase(engine::Ease::OutQuad));
    bounce.Append(tweens->Scale(*node, 1.0f, 0.08f).SetEase(engine::Ease::InOutQuad));
    // Ties the bounce to this screen, so it does not run on after the screen is gone.
    bounce.SetLink(*this);
}

}  // namespace Varnok
