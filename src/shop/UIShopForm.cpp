/*
 * Builds one section per shop category by cloning a hidden layout node into the scroll content,
 * then passes frame updates, second ticks, alpha changes and shop events on to those sections.
 * OnOpen fills packages_ and OnClose empties it, so sections live for one opening only.
 * MarkShopItem finds an item's card through the sections and scrolls to it after a short delay,
 * once the layout has been rebuilt.
 */
#include "shop/UIShopForm.h"

#include "config/ShopData.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/anim/Tween.h"
#include "engine/core/Log.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "framework/GameEntry.h"
#include "framework/TimeUtility.h"
#include "framework/events/ShopEvents.h"
#include "player/DataPlayer.h"
#include "player/shop/DataShop.h"
#include "screenkit/FormSamples.h"
#include "services/ItemResourceData.h"
#include "shop/ShopCardKit.h"
#include "shop/ShopScreenRules.h"

namespace Varnok {

namespace {

const bool kUIShopFormRegistered = engine::FormClasses::Register<UIShopForm>("UIShopForm");
const bool kUIShopFormSample = FormSamples::Register(
    104, [](LevelControl*) { return std::any(static_cast<UIFormArgument*>(UIShopParam::Create(0, -1))); }, 1.2f);

constexpr float kFadeIn = 1.0f;
constexpr float kFadeOut = 0.5f;

}  // namespace

void UIShopForm::OnInit(const std::any& userData) {
    ScreenForm::OnInit(userData);
    // These nodes serve only as sources for cloning.
    SetActive("templates", false);
}

void UIShopForm::OnOpen(const std::any& userData) {
    ScreenForm::OnOpen(userData, kFadeIn);
    DataPlayer* player = ShopCardKit::Player();
    DataShop* shop = ShopCardKit::Shop();
    if (!player || !shop) return;
    OnClick("btnClose", [this] { OnCloseClick(); });
    Listen(this, &UIShopForm::OnMarkShopItem);
    Listen(this, &UIShopForm::OnPayOrUseEnd);
    Listen(this, &UIShopForm::OnStarterGiftClaimEnd);
    Listen(this, &UIShopForm::OnTempCurrency);
    // Held for as long as the shop is open; OnClose releases it.
    player->HoldPlayPiggyBankDiamondAnim(true);

    const UIShopParam* param = Argument<UIShopParam>(userData);
    // An argument decides the shop type; without one the player's present mode does.
    shopType_ = param ? param->ShopType : player->userData().modeType;
    const int markId = param ? param->MarkShopItemId : -1;

    auto* scroll = Find<engine::ui::ScrollView>("Scroll View");
    engine::Node* root = scroll ? scroll->content.Get() : nullptr;
    engine::Node* section = Find("shopPackage");
    UIShopPackage::Templates templates{Find("giftItem"), Find("productBox"), Find("productProp")};
    if (root && section) {
        for (const auto& [id, category] : shop->GetShopCategoryDatas(shopType_)) {
            // The scroll content owns the node and packages_ owns the section object, which is why
            // OnClose has to remove both.
            engine::Node& node = root->AddChild(section->Clone());
            node.SetName("section_" + std::to_string(id));
            node.SetActive(true);
            auto& package = *packages_.emplace_back(std::make_unique<UIShopPackage>(node, templates));
            package.Init();
            package.OnOpen(*category);
        }
        engine::ui::RebuildLayout(GetNode());
    }
    if (scroll) scroll->SetNormalizedPosition({0, 1});
    // -1 means that no item was asked for.
    if (markId != -1) MarkShopItem(markId);

    // Per-second refreshes fall on whole seconds of the clock.
    const std::int64_t ms = TimeUtility::Clock() ? TimeUtility::Clock()->NowUnixMs() : 0;
    // The remainder is taken before the cast, so a large millisecond count loses no precision. At
    // 400 ms past the second the timer starts at 0.4, and the first tick comes after about 0.6 s.
    secondTimer_ = float(ms % 1000) / 1000.0f;
}

void UIShopForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    ScreenForm::OnUpdate(elapseSeconds, realElapseSeconds);
    for (auto& package : packages_) package->Update(elapseSeconds);
    secondTimer_ += elapseSeconds;
    // At most one tick runs per frame. After a long frame that takes the timer to 2.7, one tick
    // leaves 1.7 and the next frame runs another, so late ticks are caught up rather than dropped.
    if (secondTimer_ <= 1) return;
    secondTimer_ -= 1;
    for (auto& package : packages_) package->UpdateSecond();
}

void UIShopForm::ChangeAlpha(float alpha) {
    for (auto& package : packages_) package->ChangeAlpha(alpha);
    if (auto* bg = Find<engine::SkeletonRenderer>("bgSkeleton")) bg->color.a = alpha;
}

// The first section that has the card wins. True means a card was found, not that the scroll has
// run: it starts later, and without a tween manager the list does not move.
bool UIShopForm::MarkShopItem(int shopItemId) {
    engine::Node* card = nullptr;
    for (const auto& package : packages_)
        if ((card = package->TryFindShopItem(shopItemId))) break;
    if (!card) {
        engine::Log::Error("商店跳转不存在目标");
        return false;
    }
    engine::ui::RebuildLayout(GetNode());
    engine::TweenManager* tweens = Services().tweens;
    if (!tweens) return true;
    engine::Ref<engine::Node> target(card);
    engine::Ref<UIShopForm> self(this);
    tweens->DelayedCall(
        0.1f,
        [self, target] {
            // Checked again because the form may have closed, or the card been destroyed, during
            // the delay.
            if (!self || !target || !self->IsOpen()) return;
            auto* scroll = self->Find<engine::ui::ScrollView>("Scroll View");
            engine::Node* content = scroll ? scroll->content.Get() : nullptr;
            auto* contentRect = content ? content->Get<engine::ui::RectTransform>() : nullptr;
            auto* viewRect = scroll ? scroll->GetNode().Get<engine::ui::RectTransform>() : nullptr;
            auto* cardRect = target->Get<engine::ui::RectTransform>();
            if (!contentRect || !viewRect || !cardRect) return;
            const engine::Rect c = contentRect->CanvasRect(), v = viewRect->CanvasRect(), k = cardRect->CanvasRect();
            // The height of the card's centre above the content's y edge. With content at y = -800
            // and a card at y = -300 that is 200 high, this is -300 + 100 + 800 = 600.
            const float y = k.y + k.h / 2 - c.y;
            const float value = ShopScreenRules::ScrollTarget(c.h, v.h, y);
            engine::TweenManager* t = Services().tweens;
            // Starts from the present scroll position. OutBack runs a little past the target
            // before settling on it.
            t->To<float>([scroll] { return scroll->NormalizedPosition().y; },
                         [scroll](float to) {
                             scroll->SetNormalizedPosition({0, to});
                         },
                         value, 0.5f, scroll)
                .SetEase(engine::Ease::OutBack);
        },
        this);
    return true;
}

void UIShopForm::OnMarkShopItem(engine::EventSender, MarkShopItemEventArgs& e) {
    MarkShopItem(e.ShopItemId);
}

// Each section hears of every result, failures included. Only a successful take of a package goes
// on to redraw cards.
void UIShopForm::OnPayOrUseEnd(engine::EventSender, ShopEndPayOrUseItemEventArgs& e) {
    for (auto& package : packages_) package->OnPayOrUseEnd(e.ShopItemId, e.PayOrUseType);
    DataShop* shop = ShopCardKit::Shop();
    if (!e.IsSuccess || !shop) return;
    const auto& info = shop->GetShopItemData(e.ShopItemId).ItemInfo();
    // The first entry of ItemInfo is the item type. The second is a package id only when that type
    // is Package, so this test must come before the package lookup.
    if (info[0] != int(EnumItemType::Package)) return;
    const bool noAds = shop->GetPackageData(info[1]).PackageType() == 3;
    for (auto& package : packages_) noAds ? package->RefreshNoad() : package->RefreshGift();
}

void UIShopForm::OnStarterGiftClaimEnd(engine::EventSender, StarterGiftClaimEndEventArgs&) {
    for (auto& package : packages_) package->RefreshGift();
}

void UIShopForm::OnTempCurrency(engine::EventSender, UITempCurrencyRefreshEventArgs& e) {
    for (auto& package : packages_) package->OnTempCurrency(e.itemResourceData, e.IsTempActive);
}

void UIShopForm::OnCloseClick() {
    PlayButtonSound();
    Close(kFadeOut);
}

void UIShopForm::OnClose(bool isShutdown, const std::any& userData) {
    ScreenForm::OnClose(isShutdown, userData);
    for (auto& package : packages_) {
        package->OnClose();
        // The section closes before its node is destroyed, and the list is cleared last because
        // the loop still asks it for the root. Leftover sections would show twice, as OnOpen only
        // appends.
        if (engine::Node* node = package->Root()) node->Destroy();
    }
    packages_.clear();
    if (DataPlayer* player = ShopCardKit::Player()) player->HoldPlayPiggyBankDiamondAnim(false);
}

}  // namespace Varnok
