#pragma once
// One reward of a pack, on a card frame coloured by its quality: on the shop's pack cards and on
// the pack screens.

#include <string>

#include "engine/core/Ref.h"
#include "engine/world/Node.h"

namespace Varnok {

class ItemResourceData;

class UIShopGiftRewardItem {
public:
    explicit UIShopGiftRewardItem(engine::Node& root) : root_(&root) {}

    /// A reward part "type_id_amount"; a text that is not one leaves the cell as it is.
    void SetData(const std::string& rewardText);
    void SetData(const ItemResourceData& itemResourceData);
    void SetTickVisible(bool visible);
    engine::Node* Root() const { return root_.Get(); }

private:
    engine::Ref<engine::Node> root_;
};

}  // namespace Varnok
