/*
 * Finds widgets by node name within one card and sets their visibility, text or picture, and opens
 * screens and builds reward descriptors for the cards. A widget that is not found is skipped
 * without a message, so a layout may lack it. Opening a form and testing for it both resolve the
 * id through the form table, and ShopCardScreens passes the shop rules' calls on to these two.
 */
#include "shop/ShopCardKit.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/FindData.h"
#include "framework/GameEntry.h"
#include "framework/LocalizationText.h"
#include "framework/forms/UIExtension.h"
#include "player/DataPlayer.h"
#include "player/shop/DataShop.h"
#include "screenkit/ScreenServices.h"
#include "services/ItemResourceData.h"

namespace Varnok {

engine::Node* ShopCardKit::Node(engine::Node& root, std::string_view name) {
    if (root.Name() == name) return &root;
    return root.FindDeep(name);
}

void ShopCardKit::SetActive(engine::Node& root, std::string_view name, bool active) {
    if (engine::Node* node = Node(root, name)) node->SetActive(active);
}

void ShopCardKit::SetText(engine::Node& root, std::string_view name, const std::string& text) {
    auto* label = Find<engine::ui::Text>(root, name);
    if (!label) return;
    label->SetText(text);
    label->key.clear();
    LocalizationText::UpdateTree(label->GetNode(), ScreenText::Current());
}

void ShopCardKit::SetTextKey(engine::Node& root, std::string_view name, const std::string& key) {
    SetText(root, name, ScreenText::Get(key));
    // SetText has just cleared the key, so it is stored only now; set before the call, it would be
    // lost.
    if (auto* label = Find<engine::ui::Text>(root, name)) label->key = key;
}

void ShopCardKit::SetSprite(engine::Node& root, std::string_view name, const std::string& atlas,
                            const std::string& sprite) {
    auto* image = Find<engine::ui::Image>(root, name);
    if (!image) return;
    if (sprite.empty()) {
        image->SetSprite(nullptr);
        image->spriteName.clear();
        return;
    }
    std::string path = atlas + "/" + sprite;
    const auto& lookup = ScreenServices::Get().sprite;
    image->SetSprite(lookup ? lookup(path) : nullptr);
    // The path, such as "Shop/ui_chouka_kabeilan", is recorded even when no lookup is registered
    // and the image was given null.
    image->spriteName = path;
}

void ShopCardKit::OpenForm(EnumUIForm form, std::any argument) {
    engine::FormManager* ui = GameEntry::UI();
    const UIFormTable* table = UIExtension::Table();
    const auto row = table ? table->FindUIForm(int(form)) : std::nullopt;
    if (!ui || !row) return;
    // The class is sought by the asset's bare file name: "UI/UIShopForm.prefab" would be tested as
    // "UIShopForm".
    if (!engine::FormClasses::Has(std::filesystem::path(row->assetName).stem().string())) {
        engine::Log::Info("Screen {} is not in this build yet.", int(form));
        return;
    }
    UIExtension::OpenUIForm(*ui, form, std::move(argument));
}

bool ShopCardKit::IsFormOpen(EnumUIForm form) {
    engine::FormManager* ui = GameEntry::UI();
    const UIFormTable* table = UIExtension::Table();
    const auto row = table ? table->FindUIForm(int(form)) : std::nullopt;
    // A form still loading counts as open, so a caller that tests first does not request it twice.
    return ui && row && (ui->IsLoadingForm(row->assetName) || ui->HasForm(row->assetName));
}

bool ShopCardScreens::IsOpenOrLoading(EnumUIForm form) const {
    return ShopCardKit::IsFormOpen(form);
}

void ShopCardScreens::Open(EnumUIForm form, UIFormArgument* argument) {
    // A null argument becomes an empty any, not one holding a null pointer. Otherwise the any
    // holds the bare pointer and takes no ownership.
    ShopCardKit::OpenForm(form, argument ? std::any(argument) : std::any());
}

DataPlayer* ShopCardKit::Player() {
    return FindData<DataPlayer>();
}

DataShop* ShopCardKit::Shop() {
    return FindData<DataShop>();
}

GameRewardCatalog ShopCardKit::Catalog() {
    // Static, so that the fallback table outlives the catalogue built on it.
    static engine::TextTable empty;
    engine::TextTable* texts = ScreenServices::Get().texts;
    return GameRewardCatalog(texts ? *texts : empty);
}

ItemResourceData ShopCardKit::Reward(int itemType, int id, const engine::BigInt& count) {
    return ItemResourceData::Create(itemType, id, count, 0, 0, Catalog());
}

}  // namespace Varnok
