/*
 * Setters that skip a null text, image or button, so the result of a failed Find can be passed
 * straight in. Sprite names become an "atlas/name" path that goes to the lookup held by
 * ScreenServices; SetPriceFace gets there through SetSprite.
 */
#include "screenkit/WidgetHelpers.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/GameEntry.h"
#include "framework/LocalizationText.h"
#include "screenkit/ScreenServices.h"
#include "services/SoundExtension.h"

namespace Varnok::WidgetHelpers {

void SetText(engine::ui::Text* text, std::string value) {
    if (!text) return;
    text->SetText(std::move(value));
    text->key.clear();  // a text set from code no longer follows its layout key
}

const engine::Sprite* Sprite(std::string_view atlas, std::string_view name) {
    // The lookup is a callable that may be unset; the result is then null, as for an unknown
    // sprite.
    const auto& lookup = ScreenServices::Get().sprite;
    if (!lookup) return nullptr;
    std::string path = std::string(atlas) + "/" + std::string(name);
    return lookup(path);
}

void ApplyFonts(engine::Node& root) {
    LocalizationText::UpdateTree(root, ScreenText::Current());
}

void SetSprite(engine::ui::Image* image, std::string_view atlas, std::string_view sprite) {
    if (!image) return;
    // The name is stored whether or not the lookup finds a sprite, so spriteName can be set while
    // the sprite is null.
    image->spriteName = std::string(atlas) + "/" + std::string(sprite);
    image->SetSprite(Sprite(atlas, sprite));
}

void SetPriceFace(engine::ui::Image* image, bool affordable) {
    SetSprite(image, "community", affordable ? "ui_anniu_lv" : "ui_anniu_hui");
}

void SetInteractable(engine::ui::Button* button, bool interactable) {
    if (button) button->SetInteractable(interactable);
}

void PlaySound(int soundId) {
    if (engine::SoundService* sound = GameEntry::Sound()) SoundExtension::PlaySound(*sound, soundId);
}

}  // namespace Varnok::WidgetHelpers
