/*
 * Drives a product card's buy button from display to delivery. SetShopItemData asks the shop how
 * the item can be taken, keeps that answer in lastWay_ and shows the one matching state object;
 * UpdateSecond asks again about once a second and redraws when the answer differs. A click hands
 * the item to the shop, and the success callback runs the static Present, which chooses sound,
 * event or fly-in by reward type. The button stores only the item's address, so the item data must
 * outlive it.
 */
#include "shop/UICommonButton.h"

#include <memory>

#include "config/ShopData.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "framework/GameEntry.h"
#include "framework/IntStringUtility.h"
#include "framework/TimeUtility.h"
#include "framework/events/ScreenEvents.h"
#include "framework/events/ShopEvents.h"
#include "framework/forms/EnumUIForm.h"
#include "framework/forms/FormArguments.h"
#include "framework/forms/UIExtension.h"
#include "player/DataPlayer.h"
#include "player/PlayerTime.h"
#include "player/shop/DataShop.h"
#include "screenkit/ScreenForm.h"
#include "screenkit/ScreenServices.h"
#include "shop/ShopCardKit.h"

namespace Varnok {

namespace {

constexpr std::int64_t kTicksPerDay = 24 * 60 * PlayerTime::kTicksPerMinute;

// After a grant of coins, diamonds, tickets or the like: the temporary counter and the fly-in.
void PresentCurrency(std::shared_ptr<ItemResourceData> reward) {
    ScreenForm::PlaySound(EnumSound::effect_tipget);
    if (engine::EventService* events = GameEntry::Event()) {
        // Fired while reward still owns the data: the event gets a bare pointer, and the move
        // below empties this shared_ptr.
        events->Fire(nullptr, UITempCurrencyRefreshEventArgs::Create(reward.get(), true));
    }
    if (engine::FormManager* ui = GameEntry::UI())
        UIExtension::OpenUIForm(*ui, EnumUIForm::UIItemsFlyForm,
                                std::any(UIItemsFlyParam::Create(std::move(reward), {}, {}, true)));
}

}  // namespace

UICommonButton::UICommonButton(engine::Node& root) : root_(&root) {
    if (auto* button = ShopCardKit::Find<engine::ui::Button>(root, "UICommonButton"))
        connections_.Listen(button->onClick, [this] { OnClickButton(); });
}

// The click listener captures this, so it has to be released before the object goes.
UICommonButton::~UICommonButton() {
    connections_.ReleaseAll();
}

void UICommonButton::SetShopItemData(const ShopItemData& shopItemData) {
    engine::Node* root = root_.Get();
    DataShop* shop = ShopCardKit::Shop();
    DataPlayer* player = ShopCardKit::Player();
    item_ = &shopItemData;
    if (!root || !shop || !player) return;
    // All states are switched off first, so that at most one is visible and a look of None leaves
    // the button blank.
    for (const char* state : kStates) ShopCardKit::SetActive(*root, state, false);
    // Stored even when the look turns out to be None, since UpdateSecond compares the next answer
    // with it.
    lastWay_ = shop->GetPayOrUseType(shopItemData);
    const BuyButtonLook look =
        ShopScreenRules::Look(*shop, *player, shopItemData, lastWay_, ScreenText::Get("product_box_hlg_freeText"),
                              ScreenText::Get("unsable"));
    if (look.state == EnumButtonState::None) return;
    // The states count from 1, so Unusable takes index 0. None has returned above, which keeps the
    // index from becoming -1.
    ShopCardKit::SetActive(*root, kStates[int(look.state) - 1], true);
    switch (look.state) {
        case EnumButtonState::Unusable:
            ShopCardKit::SetText(*root, "unusableDesc", look.unusableText);
            break;
        case EnumButtonState::Cooling: {
            const std::int64_t adEnd = shop->GetShopItemCoolEndTicks(shopItemData.Id());
            const std::int64_t now = PlayerTime::NowTicks();
            // An item with an ad limit cools until its own end; any other waits for the next day
            // boundary. Rounding down to the day and adding one moves a time 10.5 hours into the
            // day on by 13.5 hours, and a time exactly on the boundary by a full 24.
            coolEndTicks_ = shopItemData.AdLimit() > 0 ? adEnd : now - now % kTicksPerDay + kTicksPerDay;
            RefreshCD();
            break;
        }
        case EnumButtonState::DailyFree:
            ShopCardKit::SetText(*root, "dailyFreeCount", look.freeCount);
            break;
        case EnumButtonState::GetByAd:
            SetAdCountInfo(look);
            break;
        case EnumButtonState::GetByDiamond:
            ShopCardKit::SetText(*root, "diamondPrice", std::to_string(look.diamondPrice));
            break;
        default:
            break;
    }
}

void UICommonButton::SetAdCountInfo(const BuyButtonLook& look) {
    engine::Node* root = root_.Get();
    if (!root) return;
    ShopCardKit::SetActive(*root, "freeText", look.showFreeText);
    if (look.showFreeText) ShopCardKit::SetTextKey(*root, "freeText", "product_box_hlg_freeText");
    ShopCardKit::SetActive(*root, "adIcon", look.showAdIcon);
    ShopCardKit::SetActive(*root, "ticketBg", look.showTicket);
    ShopCardKit::SetActive(*root, "ticketIcon", look.showTicket);
    ShopCardKit::SetText(*root, "ticketCount", std::to_string(look.ticketCount));
    ShopCardKit::SetText(*root, "adCount", look.adCount);
}

void UICommonButton::RefreshCD() {
    engine::Node* root = root_.Get();
    // Whole seconds, rounded towards zero. Once the end is a full second past, the text is no
    // longer rewritten.
    const std::int64_t left = (coolEndTicks_ - PlayerTime::NowTicks()) / PlayerTime::kTicksPerSecond;
    if (root && left >= 0) ShopCardKit::SetText(*root, "coolTime", TimeUtility::ChangeSeconds2CommonStr(left, 2));
}

void UICommonButton::UpdateSecond(float elapsed) {
    timer_ += elapsed;
    if (timer_ < 1) return;
    // Subtracting 1 instead of clearing keeps the remainder: 0.7 + 0.5 runs the check and leaves
    // 0.2 for the next second.
    timer_ -= 1;
    DataShop* shop = ShopCardKit::Shop();
    if (!item_ || !shop) return;
    if (shop->GetPayOrUseType(*item_) != lastWay_) SetShopItemData(*item_);
    // SetShopItemData has updated lastWay_ by now, so a button that just left cooling does not get
    // its countdown rewritten.
    if (lastWay_ == PayOrUseType::Cooling) RefreshCD();
}

void UICommonButton::OnClickButton() {
    ScreenForm::PlayButtonSound();
    DataShop* shop = ShopCardKit::Shop();
    if (!item_ || !shop) return;
    // A local copy of the pointer, so that the callback captures the item and not this.
    const ShopItemData* item = item_;
    shop->PayOrUseShopItem(*item, [item] {
        // The button may be gone by now (an ad that ends after the shop closed): only the item is used.
        UICommonButton::Present(*item);
    });
}

void UICommonButton::Present(const ShopItemData& item) {
    const auto& info = item.ItemInfo();
    const std::string position = "ShopItemId_" + std::to_string(item.Id());
    auto reward = std::make_shared<ItemResourceData>(ShopCardKit::Reward(info[0], info[1], engine::BigInt(info[2])));
    switch (EnumItemType(info[0])) {
        case EnumItemType::Currency:
            if (info[1] == int(EnumCurrencyType::AdTicket))
                ScreenForm::Track([&](Tracking& t) { t.GetAdTicketEvent(position, info[2]); });
            if (info[1] == int(EnumCurrencyType::Diamond))
                ScreenForm::Track([&](Tracking& t) { t.GetDiamondEvent(position, info[2]); });
            PresentCurrency(reward);
            return;
        case EnumItemType::Box:
            if (engine::EventService* events = GameEntry::Event()) events->Fire(nullptr, ShowPopUIEventArgs::Create());
            return;
        case EnumItemType::RevenueByTime: {
            DataPlayer* player = ShopCardKit::Player();
            // Here info[2] is minutes of income: 60 minutes at 500 coins make 30000, to which the
            // ad campaign addition is then applied. Without a player the amount is 0.
            engine::BigInt coins =
                player ? player->GetAllMachineOneMinuteRevenue() * engine::BigInt(info[2]) : engine::BigInt(0);
            if (player) coins = player->AddAdCampaignAddition(BIorF(coins)).bi;
            *reward = ShopCardKit::Reward(int(EnumItemType::Currency), int(EnumCurrencyType::Coin), coins);
            // By now reward describes plain coins, so the counter and the fly-in receive the
            // computed amount and not the minutes.
            PresentCurrency(reward);
            return;
        }
        case EnumItemType::Manager:
        case EnumItemType::RandomManager:
        case EnumItemType::Fish:
        case EnumItemType::Package:
        case EnumItemType::Privilege:
        case EnumItemType::Machine:
            ScreenForm::PlaySound(EnumSound::effect_tipget);
            return;
        default:
            PresentCurrency(reward);
            return;
    }
}

}  // namespace Varnok
