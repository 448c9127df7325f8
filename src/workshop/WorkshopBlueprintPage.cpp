/*
 * Builds a card per workshop order and keeps the cards in step with the player's data. The page
 * creates them in SetUp, once the workshop data, the content node and the layout factory are all
 * there. Opening binds each card's badge and fills its fixed texts, and closing unbinds the badge
 * again. A page refresh redraws just the changing part through RefreshState, while a click on
 * unlock goes to the player's data and then redraws that one card in full.
 */
#include "workshop/WorkshopBlueprintPage.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "framework/IntStringUtility.h"
#include "framework/RedPointData.h"
#include "player/DataPlayer.h"
#include "player/DataWorkshop.h"
#include "screenkit/ScreenServices.h"
#include "screenkit/WidgetHelpers.h"
#include "services/ItemResourceData.h"

namespace Varnok {

namespace {

constexpr int kJellySkill = 20, kRewardSkill = 35, kJellyFish = 18;
// Appended to the dish's icon name while it is locked, so the "Workshop" atlas needs both
// pictures.
constexpr const char* kLockedPrint = "_locked";

}  // namespace

// ---- Card ----

std::string UIBlueprintItem::ServeTimeText(int seconds) {
    const bool chinese = ScreenText::Current() == engine::Language::ChineseSimplified;
    const int minutes = seconds / 60, rest = seconds % 60;
    // Whole minutes drop the seconds part, but minutes are shown even when zero: 45 gives "0m45s"
    // in English.
    if (rest == 0) return fmt::format("{}{}", minutes, chinese ? "分" : "m");
    return fmt::format("{0}{1}{2}{3}", minutes, chinese ? "分" : "m", rest, chinese ? "秒" : "s");
}

// The fish power is a fraction and the two manager powers are percentages; the factors multiply
// and the result is cut, not rounded. A reward of 10 with powers 0.5, 20 and 10 gives 1.5 * 1.2 *
// 10 * 1.1 = 19.8, so 19. Without a player the plain reward is returned.
int UIBlueprintItem::CatCoinReward(const WorkshopOrderData& record) {
    DataPlayer* player = Player();
    if (!player) return record.JellyReward();
    const float fish = player->GetFishSkillPower(kJellyFish);
    const float jelly = player->GetManagerSkillPower(kJellySkill, -1).f;
    const float reward = player->GetManagerSkillPower(kRewardSkill, -1).f;
    return int((1 + fish) * (1 + jelly / 100) * float(record.JellyReward()) * (1 + reward / 100));
}

void UIBlueprintItem::OnInit(const WorkshopOrderData& record) {
    // The card keeps a pointer, so the record must outlive it.
    workshopOrderData = &record;
    id_ = record.Id();
    for (auto [name, cells] : {std::pair{"materials", &materials_}, std::pair{"rewards", &rewards_}})
        if (engine::Node* root = Child(name))
            for (const auto& cell : root->Children()) cells->emplace_back(cell.get());
    Bind("btnUnlock", [this] { OnClickBtnUnlock(); });
}

void UIBlueprintItem::OnOpen() {
    DataPlayer* player = Player();
    RedPointData* node = player ? player->GetBlueprintRedPointData(id_) : nullptr;
    if (engine::Node* root = Root(); root && node) {
        UIRedPoint* badge = root->Get<UIRedPoint>();
        // A card can be opened many times; the badge component is added on the first opening and
        // reused later.
        if (!badge) {
            badge = &root->Add<UIRedPoint>();
            badge->redPointObj = root->FindDeep("redPoint");
        }
        badge->BindRedPointData(*node);
        redPoint_ = badge;
    }
    if (workshopOrderData) SetTextKey("title", workshopOrderData->Name());
    SetTextKey("textRequiredMaterials", "blueprintItem_unlockObj_RequiredMaterials");
    SetTextKey("textRewards", "blueprintItem_unlockObj_Rewards");
    SetTextKey("textServeTime", "blueprintItem_unlockObj_Text");
    SetTextKey("textUnlock", "UIManagerCardItem_unlock_Btn_Text");
    Refresh();
}

// Undoes the binding made in OnOpen. Clearing redPoint_ also makes Refresh skip the badge until
// the next opening.
void UIBlueprintItem::OnClose() {
    DataPlayer* player = Player();
    RedPointData* node = player ? player->GetBlueprintRedPointData(id_) : nullptr;
    if (UIRedPoint* badge = redPoint_.Get(); badge && node) badge->UnBindRedPointData(*node);
    redPoint_ = nullptr;
}

// Redraws the badge, icon and unlock condition as well as the state. RefreshState leaves the icon
// alone, so a change of lock has to come through here to swap the picture.
void UIBlueprintItem::Refresh() {
    DataPlayer* player = Player();
    if (!player || !workshopOrderData) return;
    if (UIRedPoint* badge = redPoint_.Get()) badge->RefreshActive();
    // A locked dish shows its grey print: its own shapes in the palette's greys, where a dimmed
    // copy of the coloured picture would read as a dark smudge on the cream tile.
    const bool locked = !player->IsBluePrintItemUnlock(id_);
    SetSprite("icon", "Workshop", workshopOrderData->Icon() + (locked ? kLockedPrint : ""));
    // The condition names the blueprint before this one, so card 4 names blueprint 3; the first
    // has no predecessor and gets no condition text.
    if (id_ > 1) {
        const DataWorkshop* workshop = Workshop();
        const std::string previous = workshop ? ScreenText::Get(workshop->GetWorkshopOrderData(id_ - 1).Name()) : "";
        SetText("unlockDesc1", WidgetHelpers::Format("unlockDesc1", workshopOrderData->NeedValue(), previous));
        SetTextKey("unlockDesc2", "unlockDesc2");
    }
    RefreshState();
}

void UIBlueprintItem::RefreshState() {
    DataPlayer* player = Player();
    const DataWorkshop* workshop = Workshop();
    if (!player || !workshop || !workshopOrderData) return;
    const bool unlocked = player->IsBluePrintItemUnlock(id_);
    Show("lock", !unlocked);
    Show("unlockObj", unlocked);
    if (unlocked) {
        SetText("constructions", WidgetHelpers::Format("constructions", player->GetBlueprintBuildCount(id_)));
    } else {
        SetAffordable("btnUnlock", player->CanUnlockBlueprint(id_));
    }
    for (std::size_t k = 0; k < materials_.size(); ++k)
        materials_[k].SetData(WorkshopMaterialSprite(int(k)),
                              IntStringUtility::IntToString2(workshop->GetRealNeedMaterialTotalCount(id_, int(k))));

    // Coins and cat coins come first, then the record's extras. The coin entry's -1 is never
    // printed, because coin cells show a fixed text instead of a count.
    std::vector<RewardEntry> rewards = {
        {EnumItemType::Currency, int(EnumCurrencyType::Coin), engine::BigInt(-1)},
        {EnumItemType::Currency, int(EnumCurrencyType::CatCoin), engine::BigInt(CatCoinReward(*workshopOrderData))}};
    for (const RewardEntry& extra : workshopOrderData->ExtraReward()) rewards.push_back(extra);
    for (std::size_t k = 0; k < rewards_.size(); ++k) {
        // The layout fixes the number of cells: with four cells and three rewards the last is
        // hidden, while rewards beyond the cells are not shown. Used cells are made visible again
        // because an earlier pass may have hidden them.
        if (k >= rewards.size()) {
            rewards_[k].SetVisible(false);
            continue;
        }
        rewards_[k].SetVisible(true);
        const auto& [type, id, count] = rewards[k];
        const ItemResourceData reward = WorkshopRewardDescriptor(type, id, count);
        const bool coins = type == EnumItemType::Currency && id == int(EnumCurrencyType::Coin);
        rewards_[k].SetData({reward.Atlas, reward.Icon},
                            coins ? ScreenText::Get("workshop_blueprint_reward_gold") : count.ToString());
    }
    SetText("buildTime", ServeTimeText(workshop->GetRealCookingTotalTime(id_)));
    SetText("unlockCount", std::to_string(workshopOrderData->UnlockJelly()));
}

void UIBlueprintItem::OnClickBtnUnlock() {
    DataPlayer* player = Player();
    if (!player) return;
    player->UnlockBlueprint(id_);
    // The lock state is read back from the player, so the card shows what the unlock call actually
    // left behind.
    Refresh();
}

// ---- Page ----

void UIWorkshopBlueprintPage::SetUp() {
    if (isInited) return;
    const DataWorkshop* workshop = Workshop();
    engine::Node* content = Child("Content");
    const auto& make = ScreenServices::Get().layout;
    if (!workshop || !content || !make) return;
    // An early return above leaves the flag unset, so the next open or refresh tries again.
    // Setting it before the loop keeps later calls from adding the same cards twice.
    isInited = true;
    for (const WorkshopOrderData* record : workshop->GetWorkshopOrderDatas()) {
        std::unique_ptr<engine::Node> node = make(kCardTemplate);
        if (!node) {
            engine::Log::Error("no layout {}", kCardTemplate);
            return;
        }
        engine::Node& card = content->AddChild(std::move(node));
        card.SetName(fmt::format("blueprint{}", record->Id()));
        auto item = std::make_unique<UIBlueprintItem>(&card);
        item->OnInit(*record);
        uIBlueprintItems.push_back(std::move(item));
    }
    // Laid out once, after all the cards are in place.
    engine::ui::RebuildLayout(*content);
}

void UIWorkshopBlueprintPage::OnOpen() {
    SetUp();
    for (const auto& card : uIBlueprintItems) card->OnOpen();
}

void UIWorkshopBlueprintPage::OnClose() {
    for (const auto& card : uIBlueprintItems) card->OnClose();
}

void UIWorkshopBlueprintPage::Select(bool isSelect) {
    SetVisible(isSelect);
    if (isSelect) Refresh();
}

void UIWorkshopBlueprintPage::Refresh() {
    SetUp();
    for (const auto& card : uIBlueprintItems) card->RefreshState();
}

}  // namespace Varnok
