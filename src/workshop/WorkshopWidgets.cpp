/*
 * Fills the small widgets of the workshop's screens and holds their shared helpers. The cells
 * write values into children found by name and keep no copy, so a caller sets them again whenever
 * a number changes. The helpers below turn seconds into text, choose the look of an ad button,
 * gather toggles and put skeletons on nodes. Missing services or nodes mostly lead to an early
 * return or an empty result.
 */
#include "workshop/WorkshopWidgets.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/ui/SkeletonGraphic.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/FindData.h"
#include "framework/IntStringUtility.h"
#include "framework/SpriteLoadManage.h"
#include "player/DataPlayer.h"
#include "player/DataWorkshop.h"
#include "player/PlayerTime.h"
#include "screenkit/ScreenServices.h"
#include "screenkit/WidgetHelpers.h"
#include "services/ItemResourceData.h"

namespace Varnok {

const DataWorkshop* WorkshopWidget::Workshop() {
    return FindData<DataWorkshop>();
}

// ---- Cells ----

MaterialSprite WorkshopMaterialSprite(int index) {
    switch (index) {
        case 0:
            return {"FishIcon", "icon_headlessfish_01"};
        case 1:
            return {"Icon", std::string(SpriteLoadManage::CurrencySpriteName(EnumCurrencyType::Nail))};
        case 2:
            return {"Icon", std::string(SpriteLoadManage::CurrencySpriteName(EnumCurrencyType::Paint))};
        default:
            return {};
    }
}

void UIWorkshopMaterialCell::SetData(int id) const {
    SetVisible(true);
    const MaterialSprite sprite = WorkshopMaterialSprite(id);
    SetSprite("materialIcon", sprite.atlas, sprite.name);
}

void UIWorkshopMaterialCell::SetInfo(int value, int need) const {
    SetText("Label", fmt::format("{}/{}", value, need));
    // The cell's own toggle is the "enough" mark; the player cannot switch it.
    if (engine::Node* root = Root())
        if (auto* mark = root->Get<engine::ui::Toggle>()) {
            // Set before the toggle is made non-interactive, so that the mark is not greyed for
            // being locked. With 5 of 5 it is on, with 4 of 5 off.
            mark->greyWhenDisabled = false;
            mark->SetInteractable(false);
            mark->SetIsOn(value >= need, false);
        }
}

void UIWorkshopMaterialCell1::SetSprite(const MaterialSprite& sprite) const {
    // The qualified name is needed: this class's own SetSprite hides the inherited one.
    WorkshopWidget::SetSprite("materialIcon", sprite.atlas, sprite.name);
}

void UIWorkshopMaterialCell1::SetInfo(int value, int limit) const {
    SetText("materialInfo", fmt::format("{}/{}", value, limit));
}

void UIWorkshopRewardCell::SetData(const MaterialSprite& sprite, const std::string& text) const {
    SetVisible(true);
    SetSprite("icon", sprite.atlas, sprite.name);
    SetText("count", text);
}

void UIWorkshopCommonCell::SetData(const MaterialSprite& sprite, const std::string& text) const {
    SetSprite("icon", sprite.atlas, sprite.name);
    SetText("count", text);
}

ItemResourceData WorkshopRewardDescriptor(EnumItemType type, int id, const engine::BigInt& count) {
    // Stays default-constructed when the text table is not available.
    ItemResourceData reward;
    if (const engine::TextTable* texts = ScreenServices::Get().texts) {
        GameRewardCatalog catalog(*texts);
        reward = ItemResourceData::Create(int(type), id, count, 0, 1, catalog);
    }
    return reward;
}

void RefreshAdLook(engine::Node* root, const AdLookNames& names) {
    if (!root) return;
    auto show = [root](std::string_view name, bool shown) { WidgetHelpers::SetShown(root->FindDeep(name), shown); };
    DataPlayer* player = WorkshopWidget::Player();
    // Without a player there are no tickets and no privilege, so the ad icon shows.
    const int tickets = player ? player->userData().adTicket : 0;
    const bool noAds = player && player->NoAds();
    show(names.adIcon, !noAds && tickets <= 0);
    show(names.ticketIcon, !noAds && tickets > 0);
    show(names.ticketBg, !noAds && tickets > 0);
    if (!noAds && tickets > 0)
        if (engine::Node* count = root->FindDeep(names.ticketCount))
            if (auto* label = count->Get<engine::ui::Text>()) {
                WidgetHelpers::SetText(label, IntStringUtility::IntToString2(tickets));
                WidgetHelpers::ApplyFonts(*count);
            }
}

// ---- Times ----

MinutesSeconds SplitMinutes(std::int64_t totalSeconds) {
    // 400 seconds give 6 and 40. A negative time makes both parts negative or zero: -70 gives -1
    // and -10.
    return {totalSeconds / 60, totalSeconds % 60};
}

std::string MinuteText(std::int64_t totalSeconds) {
    const MinutesSeconds parts = SplitMinutes(totalSeconds);
    return parts.seconds != 0 ? fmt::format("{0}m{1}s", parts.minutes, parts.seconds)
                              : fmt::format("{0}m", parts.minutes);
}

std::int64_t SecondsUntil(std::int64_t deadlineTicks) {
    // The division cuts toward zero, so less than a second on either side of the deadline reads as
    // 0.
    return (deadlineTicks - PlayerTime::NowTicks()) / PlayerTime::kTicksPerSecond;
}

}  // namespace Varnok

namespace Varnok {

std::vector<engine::ui::Toggle*> CollectToggles(engine::Node& root) {
    std::vector<engine::ui::Toggle*> toggles;
    // A std::function, so that the lambda can call itself. A toggle is added before those beneath
    // it, which keeps layout order; a toggle on `root` itself is not collected.
    std::function<void(engine::Node&)> collect = [&](engine::Node& node) {
        for (const auto& child : node.Children()) {
            if (auto* toggle = child->Get<engine::ui::Toggle>()) toggles.push_back(toggle);
            collect(*child);
        }
    };
    collect(root);
    return toggles;
}

engine::SkeletonRenderer* AttachSkeleton(engine::Node* node, std::string_view skeleton, const char* animation) {
    const ScreenServices& services = ScreenServices::Get();
    auto data = services.skeleton ? services.skeleton(skeleton) : nullptr;
    if (!node || !data) return nullptr;
    // Captures copies, so the lookup does not depend on this function's locals once the renderer
    // has it. Atlas "a" and name "b" ask for "a/b"; an empty atlas asks for "b" alone.
    auto lookup = [sprite = services.sprite, atlas = data->atlas](std::string_view name) -> const engine::Sprite* {
        if (!sprite) return nullptr;
        return sprite(atlas.empty() ? std::string(name) : atlas + "/" + std::string(name));
    };
    auto& renderer = node->Add<engine::SkeletonRenderer>(data, lookup);
    node->Add<engine::ui::SkeletonGraphic>();
    renderer.State().SetAnimation(0, animation, true);
    return &renderer;
}

void FadeSkeleton(engine::SkeletonRenderer* skeleton, float alpha) {
    // The clamp keeps the product within a byte, as converting a float outside that range is
    // undefined. An alpha of 0.5 gives 127, since 127.5 is cut. Any earlier tint is overwritten.
    const auto a = std::uint8_t(std::clamp(alpha, 0.0f, 1.0f) * 255);
    if (skeleton) skeleton->color = engine::Color{a, a, a, a};
}

}  // namespace Varnok
