/*
 * Gives the offer screens their shared steps, from describing a reward to showing, flying and
 * listing it. Parsed parts become shared descriptors in Describe, which ShowPending, FlyCurrencies
 * and FillRewardList then take. After delays work on the game's tweens, and ReleaseBoxesAfter
 * builds on it to raise the box pop-ups once the fly-in has had its time. The remaining helpers
 * cover the clock, canvas positions, the language and skeletons. Services are looked up at the
 * time of the call, and most helpers do less or nothing when one is absent.
 */
#include "shop/OfferScreenParts.h"

#include <algorithm>

#include "engine/anim/SkeletonRenderer.h"
#include "engine/anim/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/SkeletonGraphic.h"
#include "framework/FindData.h"
#include "framework/GameEntry.h"
#include "framework/TimeUtility.h"
#include "framework/events/ScreenEvents.h"
#include "framework/events/ShopEvents.h"
#include "framework/forms/FormArguments.h"
#include "framework/forms/GuiForm.h"
#include "framework/forms/UIExtension.h"
#include "player/DataPlayer.h"
#include "player/PlayerServices.h"
#include "player/PlayerTime.h"
#include "player/shop/DataShop.h"
#include "screenkit/ScreenForm.h"
#include "screenkit/ScreenServices.h"
#include "screenkit/ScreenWidgets.h"
#include "services/ItemResourceData.h"

namespace Varnok {

namespace {

// Stands in when there is no text table: a name reads as its key, and the lookups find nothing.
struct NoCatalog final : IRewardCatalog {
    std::string Text(const std::string& key) const override { return key; }
    std::vector<const DRRandomBoxRatio*> BoxEntries(int) const override { return {}; }
    const ManagerCardData* ManagerCard(int) const override { return nullptr; }
    const DRFish* Fish(int) const override { return nullptr; }
    const DRPackage* Package(int) const override { return nullptr; }
    const MachineData* Machine(int) const override { return nullptr; }
};

void FireOfferEvent(engine::EventArgs* args) {
    PlayerServices::Fire(nullptr, args);
}

}  // namespace

DataPlayer* OfferScreenParts::Player() {
    return FindData<DataPlayer>();
}

DataShop* OfferScreenParts::Shop() {
    return FindData<DataShop>();
}

OfferScreenParts::Reward OfferScreenParts::Describe(const RewardPart& part) {
    // The table is read anew on every call, so a descriptor made after a change of table uses the
    // new texts.
    const engine::TextTable* texts = ScreenServices::Get().texts;
    static const NoCatalog none;
    if (texts) {
        GameRewardCatalog catalog(*texts);
        return std::make_shared<ItemResourceData>(
            ItemResourceData::Create(part.type, part.id, engine::BigInt(part.count), 1, 0, catalog));
    }
    return std::make_shared<ItemResourceData>(
        ItemResourceData::Create(part.type, part.id, engine::BigInt(part.count), 1, 0, none));
}

std::vector<OfferScreenParts::Reward> OfferScreenParts::Describe(const std::vector<RewardPart>& parts) {
    std::vector<Reward> rewards;
    rewards.reserve(parts.size());
    for (const RewardPart& part : parts) rewards.push_back(Describe(part));
    return rewards;
}

std::int64_t OfferScreenParts::NowMs() {
    const engine::IClock* clock = TimeUtility::Clock();
    // Without a clock the time is 0, which callers cannot tell from a real reading of 0.
    return clock ? clock->NowUnixMs() : 0;
}

std::int64_t OfferScreenParts::SecondsUntil(std::int64_t endTicks) {
    const std::int64_t left = endTicks - PlayerTime::NowTicks();
    // Division truncates towards zero, so the last fraction of a second already reads 0, and so
    // does the first one after the end; later the result is negative. `endTicks` must be on the
    // same scale as PlayerTime::NowTicks.
    return left / PlayerTime::kTicksPerSecond;
}

engine::Vec3 OfferScreenParts::CanvasPoint(const engine::Node* node) {
    const auto* rect = node ? node->Get<engine::ui::RectTransform>() : nullptr;
    // A missing node or one without a rectangle gives the origin, so a flight from it starts there
    // instead of failing.
    if (!rect) return {};
    engine::Rect r = rect->CanvasRect();
    return {r.x + r.w / 2, r.y + r.h / 2, 0};
}

void OfferScreenParts::ShowPending(const std::vector<Reward>& currencies, const std::string& position) {
    for (const Reward& reward : currencies) {
        // The id is compared without the item type, so the list must hold currencies alone;
        // another kind of item with the same id would be counted as diamonds. An amount too large
        // for 64 bits is reported as 0.
        if (reward->Id == int(EnumCurrencyType::Diamond))
            ScreenForm::Track([&](Tracking& t) { t.GetDiamondEvent(position, reward->Number.ToInt64().value_or(0)); });
        FireOfferEvent(UITempCurrencyRefreshEventArgs::Create(reward.get(), true));
    }
}

// One form carries the whole list. The counters are not announced here, so a caller that wants
// them visible calls ShowPending first.
void OfferScreenParts::FlyCurrencies(const std::vector<Reward>& currencies, engine::Vec3 from) {
    if (currencies.empty()) return;
    if (engine::FormManager* ui = GameEntry::UI())
        UIExtension::OpenUIForm(*ui, EnumUIForm::UIItemsFlyForm, std::any(UIItemsFlyParam::Create(currencies, from)));
}

void OfferScreenParts::After(float seconds, std::function<void()> call) {
    engine::TweenManager* tweens = GuiForm::Services().tweens;
    // Without a delay or a tween manager the call runs before After returns, so callers must be
    // ready for it at once. Otherwise it runs later, and whatever it captures must still be alive
    // then.
    if (seconds <= 0 || !tweens) {
        call();
        return;
    }
    tweens->DelayedCall(seconds, std::move(call));
}

void OfferScreenParts::ReleaseBoxesAfter(int boxes, float seconds) {
    if (boxes <= 0) return;
    After(seconds, [boxes] {
        // One event is fired per box, so three boxes ask for three pop-ups.
        for (int i = 0; i < boxes; ++i) FireOfferEvent(ShowPopUIEventArgs::Create());
    });
}

void OfferScreenParts::FillRewardList(engine::Node* list, const std::vector<Reward>& rewards, bool ticked) {
    auto* view = list ? list->Get<engine::ui::ListView>() : nullptr;
    if (!view) return;
    // The handler outlives this call, so it holds its own copy of the list, which also keeps the
    // descriptors alive.
    view->onFillCell = [rewards, ticked](engine::Node& cell, int index) {
        // The view may still ask for a cell beyond a list that has become shorter.
        if (index < 0 || std::size_t(index) >= rewards.size()) return;
        RewardCell::Fill(cell, *rewards[std::size_t(index)]);
        if (engine::Node* tick = cell.FindDeep("tick")) tick->SetActive(ticked);
    };
    // A short list sits in the middle of its row: the list is as wide as its cells.
    if (auto* rect = list->Get<engine::ui::RectTransform>(); rect && !rewards.empty()) {
        // Three cells of 100 with spacing 10 and padding 5 on both sides need 300 + 20 + 10 = 330,
        // cut to the parent's width if that is less. An empty list is kept out because n - 1 would
        // count a negative gap.
        const float n = float(rewards.size());
        const float width = n * view->cellSize.x + (n - 1) * view->spacing.x + view->padding.left + view->padding.right;
        const engine::Node* parent = list->Parent();
        const auto* holder = parent ? parent->Get<engine::ui::RectTransform>() : nullptr;
        rect->SetSize({holder ? std::min(width, holder->Size().x) : width, rect->Size().y});
    }
    // The count comes last, so that cells filled from here on use the new handler and width.
    view->SetCount(int(rewards.size()));
    view->RefreshCells();
}

void OfferScreenParts::ShowLanguagePair(engine::Node* english, engine::Node* chinese) {
    const engine::Language language = ScreenText::Current();
    // In any other language both nodes keep the state they had.
    if (language != engine::Language::English && language != engine::Language::ChineseSimplified) return;
    const bool zh = language == engine::Language::ChineseSimplified;
    if (english) english->SetActive(!zh);
    if (chinese) chinese->SetActive(zh);
}

engine::SkeletonRenderer* OfferScreenParts::AttachSkeleton(engine::Node& node, std::string_view skeleton) {
    // A node keeps its first skeleton: a second call returns the existing renderer even if
    // `skeleton` names another one.
    if (auto* existing = node.Get<engine::SkeletonRenderer>()) return existing;
    const ScreenServices& services = ScreenServices::Get();
    auto data = services.skeleton ? services.skeleton(skeleton) : nullptr;
    if (!data) return nullptr;
    // The sprite source and atlas name are captured by value, since the renderer may look sprites
    // up after this call. With atlas "pets" the name "eye" is looked up as "pets/eye".
    auto lookup = [sprite = services.sprite, atlas = data->atlas](std::string_view name) -> const engine::Sprite* {
        if (!sprite) return nullptr;
        return atlas.empty() ? sprite(name) : sprite(atlas + "/" + std::string(name));
    };
    auto& renderer = node.Add<engine::SkeletonRenderer>(data, lookup);
    node.Add<engine::ui::SkeletonGraphic>();
    return &renderer;
}

}  // namespace Varnok
