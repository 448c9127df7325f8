#pragma once
// Small helpers for the shop's cards, which are copies of a layout piece: their widgets are found
// by name inside the copy, not through the screen's index.

#include <any>
#include <string>
#include <string_view>

#include "engine/world/Node.h"
#include "framework/forms/EnumUIForm.h"
#include "player/shop/DataShop.h"
#include "services/ItemResourceData.h"

namespace Varnok {

class DataPlayer;
class DataShop;

/// The game's form service as the shop rules see it.
class ShopCardScreens final : public IShopScreens {
public:
    bool IsOpenOrLoading(EnumUIForm form) const override;
    void Open(EnumUIForm form, UIFormArgument* argument) override;
};

class ShopCardKit {
public:
    /// The first node of that name in the subtree (the root itself included), or null.
    static engine::Node* Node(engine::Node& root, std::string_view name);
    template <class T>
    static T* Find(engine::Node& root, std::string_view name) {
        engine::Node* node = Node(root, name);
        return node ? node->Get<T>() : nullptr;
    }
    static void SetActive(engine::Node& root, std::string_view name, bool active);
    /// Sets a text in the current language's font.
    static void SetText(engine::Node& root, std::string_view name, const std::string& text);
    static void SetTextKey(engine::Node& root, std::string_view name, const std::string& key);
    /// Shows "Atlas/sprite" on the named image; an empty sprite clears it.
    static void SetSprite(engine::Node& root, std::string_view name, const std::string& atlas,
                          const std::string& sprite);

    /// Opens a screen by id when its code is in the game (ScreenForm::Open for the cards).
    static void OpenForm(EnumUIForm form, std::any argument = {});
    static bool IsFormOpen(EnumUIForm form);

    static DataPlayer* Player();
    static DataShop* Shop();
    /// The catalogue the reward descriptors read.
    static GameRewardCatalog Catalog();
    /// The reward descriptor of (item type, id, count).
    static ItemResourceData Reward(int itemType, int id, const engine::BigInt& count);
};

}  // namespace Varnok
