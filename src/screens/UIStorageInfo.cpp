/*
 * Fills the storage panel of the order form from the player's data. A static initialiser hands the
 * form a factory, and the wrapper it makes adds this component to the node and forwards Refresh.
 * The first Refresh runs Bind to look up the product rows, then it writes labels, counts, profit
 * and fill level from one set of three counts. Rows, counts and goods states share one index, so
 * the order given by FishStates must match the order of the children under "products".
 */
#include "screens/UIStorageInfo.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "config/FishFarmData.h"
#include "engine/ui/Image.h"
#include "engine/ui/NameIndex.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/world/Node.h"
#include "framework/BIorF.h"
#include "framework/FindData.h"
#include "framework/IntStringUtility.h"
#include "player/DataPlayer.h"
#include "player/StageData.h"
#include "screenkit/WidgetHelpers.h"
#include "screens/UIProductOrderForm.h"

namespace Varnok {

namespace {

/// The order screen's storage panel is this component on its "storageInfo" child.
class StoragePanel : public OrderStoragePanel {
public:
    explicit StoragePanel(engine::Node& node) : info_(&node.Add<UIStorageInfo>()) {}
    void Refresh() override {
        if (UIStorageInfo* info = info_.Get()) info->Refresh();
    }

private:
    // Held as a Ref and tested on each Refresh, so a component that is gone is skipped instead of
    // being reached through a stale pointer.
    engine::Ref<UIStorageInfo> info_;
};

// The constant exists to run the lambda during static initialisation, which puts the factory in
// place without the order form having to include this component.
const bool kUIStorageInfoRegistered = [] {
    UIProductOrderForm::StoragePanel() = [](engine::Node& storageInfo) -> std::unique_ptr<OrderStoragePanel> {
        return std::make_unique<StoragePanel>(storageInfo);
    };
    return true;
}();

// Asks the name index first and falls back to a deep search, so a root without an index, or a name
// the index lacks, can still be resolved.
engine::Node* Named(engine::Node& root, const char* name) {
    if (auto* index = root.Get<engine::ui::NameIndex>())
        if (engine::Node* node = index->Find(name)) return node;
    return root.FindDeep(name);
}

// Gives null both when the node is missing and when it lacks the component, so a caller that
// dereferences the result must test it, as Refresh does for the slider.
template <class T>
T* Widget(engine::Node& root, const char* name) {
    engine::Node* node = Named(root, name);
    return node ? node->Get<T>() : nullptr;
}

}  // namespace

// Position in this array is the key to products_ and to the counts in Refresh; reordering it moves
// goods to other rows.
const std::array<FishCommodityState, 3>& UIStorageInfo::FishStates() {
    static const std::array<FishCommodityState, 3> states = {FishCommodityState::Sawmill, FishCommodityState::Cutting,
                                                             FishCommodityState::Sanding};
    return states;
}

// The test for exactly 1 works because UsedShare clamps to 1.0f, so a full or overfilled storage
// lands on that value. A share of 0.6 already takes the second sprite.
std::string UIStorageInfo::GetSprite(float share) {
    if (share >= 0 && share < 0.6f) return "ui_jindu_lv";
    if (share >= 0.6f && share < 1) return "ui_jindu_huang";
    if (share == 1) return "ui_jindu_ju";
    return {};
}

float UIStorageInfo::UsedShare(int sawmill, int cutting, int sanding, int capacity) {
    // An empty capacity reads as full when anything is stored, else as empty.
    if (capacity <= 0) return sawmill + cutting + sanding > 0 ? 1.0f : 0.0f;
    // Both halves are doubled, which cancels out: 10 Sawmill, 5 Cutting and 5 Sanding goods in a
    // capacity of 100 give (40 + 20) / 200 = 0.3. The clamp holds an overfilled storage at 1.
    const float share = float(4 * sawmill + 2 * (cutting + sanding)) / float(2 * capacity);
    return std::clamp(share, 0.0f, 1.0f);
}

// Rounds to the nearest whole number, so a share of 0.996 reads "100%" while GetSprite still
// treats it as below full.
std::string UIStorageInfo::PercentText(float share) {
    return fmt::format("{}%", std::lround(double(share) * 100));
}

bool UIStorageInfo::IsFishMaterialCanProduce(const StageData* stage, FishCommodityState state) {
    if (!stage) return false;
    auto built = [stage](int id) { return stage->dicMachine.contains(id); };
    // Machine ids are 100 x step + line: steps 2 Sawmill, 3 Cutting, 4 Sanding, lines 1 to 3.
    auto endsAt = [&](int step) {
        for (int line = 1; line <= 3; ++line)
            if (built(100 * step + line) && !built(100 * (step + 1) + line)) return true;
        return false;
    };
    switch (state) {
        case FishCommodityState::Sawmill:
            return endsAt(2);
        case FishCommodityState::Cutting:
            return endsAt(3);
        case FishCommodityState::Sanding:
            // The last step has no following machine to rule it out, so one built machine is
            // enough.
            return built(401) || built(402) || built(403);
        default:
            return false;
    }
}

bool UIStorageInfo::IsFishMaterialCanProduce(FishCommodityState state) const {
    const DataPlayer* player = Player();
    return IsFishMaterialCanProduce(player ? player->StageData() : nullptr, state);
}

DataPlayer* UIStorageInfo::Player() const {
    return FindData<DataPlayer>();
}

void UIStorageInfo::Bind() {
    // Set before the lookups, so they run once even when "products" is missing; the rows then keep
    // null nodes and Refresh skips them.
    bound_ = true;
    engine::Node* list = Named(GetNode(), "products");
    if (!list) return;
    const auto* fish = FindData<DataFish>();
    const FishData* firstFish = fish ? fish->GetFishData(1) : nullptr;
    for (std::size_t i = 0; i < products_.size() && i < list->Children().size(); ++i) {
        ProductItem& item = products_[i];
        item.node = list->Children()[i].get();
        if (engine::Node* icon = item.node->FindDeep("productIcon")) item.productIcon = icon->Get<engine::ui::Image>();
        if (engine::Node* count = item.node->FindDeep("productCount"))
            item.productCount = count->Get<engine::ui::Text>();
        // The icon index comes from the state's enum value less one, not from the row number, and
        // the icons are those of fish 1.
        if (firstFish && item.productIcon)
            WidgetHelpers::SetSprite(item.productIcon, "FishIcon",
                                     firstFish->MaterialIconByIndex(int(FishStates()[i]) - 1));
    }
}

void UIStorageInfo::Refresh() {
    if (!bound_) Bind();
    engine::Node& root = GetNode();
    const std::pair<const char*, const char*> keys[] = {
        {"title", "storageInfo_storageInfo_title"},
        {"storage", "storageInfo_storageInfo_storage"},
        {"productCountKey", "storageInfo_storageInfo_productCountKey"},
        {"estimatedProfitKey", "storageInfo_storageInfo_estimatedProfitKey"}};
    for (const auto& [name, key] : keys)
        WidgetHelpers::SetText(Widget<engine::ui::Text>(root, name), ScreenText::Get(key));

    DataPlayer* player = Player();
    // Without a player the fixed labels are already written, while the counts, profit and slider
    // stay as they were.
    if (!player) return;
    constexpr int storage = DataPlayer::orderStorageId;
    int counts[3] = {};
    for (std::size_t i = 0; i < 3; ++i) counts[i] = player->GetCommdityFishNum(storage, FishStates()[i]);
    const int total = counts[0] + counts[1] + counts[2];
    WidgetHelpers::SetText(Widget<engine::ui::Text>(root, "productCount"), std::to_string(total));

    for (std::size_t i = 0; i < products_.size(); ++i) {
        ProductItem& item = products_[i];
        if (!item.node) continue;
        // Stock left over from a line that has since been extended keeps its row visible, and a
        // producible state with no stock shows a grey icon and a zero.
        item.node->SetActive(counts[i] > 0 || IsFishMaterialCanProduce(FishStates()[i]));
        if (item.productIcon) item.productIcon->grey = counts[i] <= 0;
        WidgetHelpers::SetText(item.productCount, std::to_string(counts[i]));
    }

    const int capacity = player->GetCommodityAllNum(storage);
    // The rate is made a whole number before it is multiplied by the total, with the big form used
    // once the revenue has outgrown the float.
    engine::BigInt perMinute;
    if (const StageData* stage = player->StageData())
        perMinute = stage->allMachineRevenue.Overflowed() ? stage->allMachineRevenue.bi
                                                          : TruncateFloat(stage->allMachineRevenue.f);
    // Profit counts a Sawmill good once, although UsedShare counts it twice for space.
    WidgetHelpers::SetText(Widget<engine::ui::Text>(root, "estimatedProfit"),
                           IntStringUtility::BigIntegerToString(engine::BigInt(total) * perMinute));

    const float share = UsedShare(counts[0], counts[1], counts[2], capacity);
    if (auto* slider = Widget<engine::ui::Slider>(root, "Slider")) slider->SetNormalized(share, false);
    WidgetHelpers::SetText(Widget<engine::ui::Text>(root, "usedPercent"), PercentText(share));
    WidgetHelpers::SetSprite(Widget<engine::ui::Image>(root, "Fill"), "community", GetSprite(share));
    WidgetHelpers::ApplyFonts(root);
}

}  // namespace Varnok
