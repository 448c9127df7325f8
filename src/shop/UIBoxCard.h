#pragma once
// One card drawn from a box, on a frame coloured by the reward's quality: the card that pops out
// of the crate and each card of the summary.

#include "engine/core/Ref.h"
#include "engine/world/Node.h"
#include "player/RewardRecords.h"

namespace Varnok {

class UIBoxCard {
public:
    explicit UIBoxCard(engine::Node& root) : root_(&root) {}

    void Init() {}
    void SetData(const BoxCard& boxCard);
    engine::Node* Root() const { return root_.Get(); }

private:
    engine::Ref<engine::Node> root_;
};

/// A box's card in a list, with a buy button that does nothing yet.
class UIShopBox {
public:
    explicit UIShopBox(engine::Node& root);
    ~UIShopBox();

private:
    engine::Ref<engine::Node> root_;
    std::uint32_t click_ = 0;
};

}  // namespace Varnok
