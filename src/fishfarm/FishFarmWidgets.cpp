/*
 * Fills labels and images for the fish-farm screens and turns table prices into numbers and short
 * texts. Missing widgets are skipped, and PriceText goes through Price, so an unreadable price is
 * logged there too.
 */
#include "fishfarm/FishFarmWidgets.h"

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/IntStringUtility.h"
#include "framework/LocalizationText.h"
#include "screenkit/ScreenServices.h"

namespace Varnok::FishFarmWidgets {

void SetText(engine::ui::Text* label, const std::string& text) {
    if (!label) return;
    label->SetText(text);
    // The key goes before UpdateTree runs over this node, so the label no longer carries the key
    // of another text.
    label->key.clear();
    LocalizationText::UpdateTree(label->GetNode(), ScreenText::Current());
}

void SetSprite(engine::ui::Image* image, const std::string& atlas, const std::string& sprite) {
    if (!image) return;
    const std::string path = atlas + "/" + sprite;
    const auto& lookup = ScreenServices::Get().sprite;
    image->SetSprite(lookup ? lookup(path) : nullptr);
    image->spriteName = path;
}

void ApplyFonts(engine::Node& root) {
    LocalizationText::UpdateTree(root, ScreenText::Current());
}

engine::BigInt Price(const std::string& text) {
    if (auto value = engine::BigInt::Parse(text)) return *value;
    engine::Log::Error("A fish-farm price is not a number: '{}'", text);
    return {};
}

std::string PriceText(const std::string& text) {
    return IntStringUtility::BigIntegerToString(Price(text));
}

}  // namespace Varnok::FishFarmWidgets
