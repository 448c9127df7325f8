/*
 * Draws the star pass list cells and carries out the claim of a reward. A level cell reads its
 * row, asks for one item per track and keeps references to them once they arrive, so its own
 * refresh can reach both. A tap on an item either shows information or runs the claim, which
 * records it with the player, grants the reward, redraws the item and fires an event that an open
 * pass form answers with a full refresh. Cells keep what OnShow gave them and read the player anew
 * on each refresh, so a refresh before a valid OnShow does nothing.
 */
#include "shop/UIStarPassCells.h"

#include <fmt/format.h>

#include "config/PassData.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/GameEntry.h"
#include "framework/events/ScreenEvents.h"
#include "framework/events/ShopEvents.h"
#include "framework/forms/FormArguments.h"
#include "player/DataPlayer.h"
#include "player/PlayerServices.h"
#include "player/shop/DataShop.h"
#include "screenkit/ScreenForm.h"
#include "screenkit/WidgetHelpers.h"
#include "shop/OfferPresent.h"

namespace Varnok {

namespace {

// The constants are never read: their initialisers do the registering while this file's statics
// are set up, so no explicit call is needed.
const bool kCell = RegisterItemLogic<UIStarPassCell>();
const bool kItem = RegisterItemLogic<UIStarPassItem>();
const bool kMission = RegisterItemLogic<UIStarPassMissionCell>();

using WidgetHelpers::SetShown;

engine::Node* Part(const engine::Node& root, std::string_view name) {
    return WidgetHelpers::FindNode(root, name);
}

template <class W>
W* Widget(const engine::Node& root, std::string_view name) {
    return WidgetHelpers::Find<W>(root, name);
}

void SetLabel(const engine::Node& root, std::string_view name, const std::string& text) {
    WidgetHelpers::SetText(Widget<engine::ui::Text>(root, name), text);
}

void FirePassCellEvent(engine::EventArgs* args) {
    if (engine::EventService* events = GameEntry::Event()) events->Fire(nullptr, args);
}

// Takes a text key, not a finished text. The cast to the base pointer matters because std::any
// remembers the exact type put in: a reader asking for UIFormArgument* would not find a
// UITipsParam*.
void OpenTip(const std::string& textKey) {
    OfferPresent::Open(EnumUIForm::UITipsForm, std::any(static_cast<UIFormArgument*>(UITipsParam::Create(
                                                   ScreenText::Get(textKey), {}, ScreenText::Get("Notice"), false))));
}

}  // namespace

// ---- A reward item ----

bool UIStarPassItem::IsSpecialReward(const ItemResourceData& reward) {
    // What Id means depends on the type, so the type is tested first: box 10 is special, box 6 is
    // not, and an Id of 3 counts only for a random card. The answer picks both the item kind in
    // ShowReward and the corner image in RefreshUI, so the two agree.
    switch (reward.Type()) {
        case EnumItemType::RandomManager:
            return reward.Id == 3;
        case EnumItemType::Manager:
            return true;
        case EnumItemType::Box:
            return reward.Id == 10;
        default:
            return false;
    }
}

std::string UIStarPassItem::AmountText(const ItemResourceData& reward) {
    if (reward.Type() == EnumItemType::Manager) return reward.Name;
    // Number holds minutes here, and RefreshUI writes them to a label of their own: a Number of 30
    // gives "x1" here and "30m" in time_text.
    if (reward.Type() == EnumItemType::RevenueByTime) return "x1";
    return "x" + reward.Number.ToString();
}

void UIStarPassItem::OnShow(const std::any& userData) {
    ItemLogicEx::OnShow(userData);
    const auto* param = std::any_cast<UIStarPassItemParam>(&userData);
    if (!param) {
        // Dropping the old argument keeps an item that is shown again from drawing or claiming its
        // former reward: RefreshUI and OnClick both stop on an empty param_.
        param_.reset();
        engine::Log::Error("UIStarPassItemParam userData is nil");
        return;
    }
    // Kept as a copy, because refreshes and the claim come long after this call.
    param_ = *param;
    if (auto* button = Widget<engine::ui::Button>(GetNode(), "cell_btn")) {
        // Removing the earlier handler first leaves one per button even if OnShow runs twice
        // without an OnHide; otherwise a single tap would run OnClick twice.
        button->onClick.Remove(click_);
        click_ = button->onClick.Add([this] { OnClick(); });
    }
    if (auto* special = Widget<engine::ui::Text>(GetNode(), "special_text"))
        WidgetHelpers::SetText(special, ScreenText::Get("UIStarPassItemSpecial_special_img_Text"));
    RefreshUI();
}

void UIStarPassItem::OnHide(bool isShutdown, const std::any& userData) {
    ItemLogicEx::OnHide(isShutdown, userData);
    if (auto* button = Widget<engine::ui::Button>(GetNode(), "cell_btn")) button->onClick.Remove(click_);
    click_ = 0;
}

void UIStarPassItem::RefreshUI() {
    if (!param_) return;
    const engine::Node& root = GetNode();
    const ItemResourceData& reward = param_->Reward;
    // The quality frames live with the shop's art.
    WidgetHelpers::SetSprite(Widget<engine::ui::Image>(root, "item_bg"), "Shop",
                             DataShop::GetItemBgByQuality(reward.Quality));
    WidgetHelpers::SetSprite(Widget<engine::ui::Image>(root, "special_img"), "Shop",
                             DataShop::GetItemSubscriptByQuality(reward.Quality));
    WidgetHelpers::SetSprite(Widget<engine::ui::Image>(root, "item_icon"), reward.Atlas, reward.Icon);
    SetShown(Part(root, "special_img"), IsSpecialReward(reward));
    SetLabel(root, "name_or_num_text", AmountText(reward));
    SetLabel(root, "time_text",
             reward.Type() == EnumItemType::RevenueByTime ? fmt::format("{0}m", reward.Number.ToString()) : "");

    // The marks come from the player's record for this level. Without a record the item shows a
    // lock and no tick on either track. With one, the free track has no lock, while the premium
    // track is locked until the premium privilege is active. The level is not compared here: the
    // cell's own masks show that.
    DataPlayer* player = OfferPresent::Player();
    const StarPassLocationData* claim = player ? player->GetStarPassLocationData(param_->StarPassId) : nullptr;
    if (!claim) {
        SetShown(Part(root, "lock_img"), true);
        SetShown(Part(root, "duigou_img"), false);
    } else if (param_->IsFree) {
        SetShown(Part(root, "lock_img"), false);
        SetShown(Part(root, "duigou_img"), claim->normalRecive);
    } else {
        SetShown(Part(root, "lock_img"), !player->IsPrivilegeActive(EnumPrivilegeType::StarPassPremium));
        SetShown(Part(root, "duigou_img"), claim->premiumRecive);
    }
    WidgetHelpers::ApplyFonts(GetNode());
}

void UIStarPassItem::OnClick() {
    ScreenForm::PlayButtonSound();
    DataPlayer* player = OfferPresent::Player();
    if (!param_ || !player) return;
    const UIStarPassItemParam& param = *param_;
    const StarPassLocationData* claim = player->GetStarPassLocationData(param.StarPassId);
    const bool claimed = claim && (param.IsFree ? claim->normalRecive : claim->premiumRecive);
    const bool premiumLocked = !param.IsFree && !player->IsPrivilegeActive(EnumPrivilegeType::StarPassPremium);
    // This is where level, earlier claim and privilege are checked; Claim tests only boxes and
    // card draws, so it must be reached through here. At level 4 an item of level 5 shows its
    // information, and so does a premium item without the privilege. A free, unclaimed item of
    // level 4 with a record goes on to Claim.
    if (player->userData().StarPassLevel < param.StarPassId || claimed || premiumLocked || !claim) {
        ShowInfo();
        return;
    }
    Claim();
}

// Needs param_ and a player, which OnClick has checked. The refusals come first and return false
// with nothing recorded or granted. After them the order is record, grant, redraw, present, and
// last the event for the other screens.
bool UIStarPassItem::Claim() {
    DataPlayer* player = OfferPresent::Player();
    const UIStarPassItemParam& param = *param_;
    const ItemResourceData& reward = param.Reward;
    // Tracking gets the player's current level, not the level of the reward: claiming level 3
    // while at level 7 reports 7.
    const int level = player->userData().StarPassLevel;
    ScreenForm::Track([&param, level](Tracking& t) {
        if (param.IsFree)
            t.PassRewardNormalEvent(level);
        else
            t.PassRewardPremiumEvent(level);
    });
    if (reward.Type() == EnumItemType::Box) {
        const auto* shop = PlayerServices::Module<DataShop>();
        if (shop && !shop->CanOpenBox(reward.Id)) {
            // On the free track, and for box 6 on either track, a box that cannot be opened yet is
            // an expected case with its own hint. Another premium box gets the general hint and an
            // error in the log.
            if (param.IsFree || reward.Id == 6) {
                OpenTip("Need_Open_Workshop");
            } else {
                engine::Log::Error("通知程序去看");
                OpenTip("Can_not_open");
            }
            return false;
        }
    }
    // A card draw with no card of the catalogue obtained yet waits, like a crate that cannot
    // be opened: nothing is marked, so it can be claimed later.
    std::optional<int> card;
    if (reward.Type() == EnumItemType::RandomManager) {
        // Drawn once and kept, so that the card granted and the card shown are the same.
        card = player->GetRandomManagerCardId(reward.Id);
        if (!card) {
            OpenTip("Can_not_open");
            return false;
        }
    }
    if (reward.Type() == EnumItemType::Currency && reward.Id == int(EnumCurrencyType::Diamond)) {
        // The source names track and level, such as "StarPassId_Free3". A number with no 64-bit
        // value is tracked as 0, while the grant below uses the full number.
        const std::string where =
            (param.IsFree ? "StarPassId_Free" : "StarPassId_Premium") + std::to_string(param.StarPassId);
        const auto count = reward.Number.ToInt64().value_or(0);
        ScreenForm::Track([&where, count](Tracking& t) { t.GetDiamondEvent(where, count); });
    }
    // Recorded only after the last possible refusal, and before RefreshUI, which reads the record
    // to show the tick. The second argument means premium, hence the negation.
    player->ReceiveStarPassReward(param.StarPassId, !param.IsFree);
    ItemResourceData granted = reward;
    // The draw turns into an ordinary manager card from here on. Its reward form is opened at this
    // point, and Present leaves it out for such a card, or the form would open twice.
    if (reward.Type() == EnumItemType::RandomManager) {
        player->AddReward(int(EnumItemType::Manager), *card, reward.Number, 1);
        granted = OfferPresent::Reward(int(EnumItemType::Manager), *card, reward.Number);
        OfferPresent::Open(EnumUIForm::UIStarPassGetRewardForm, std::any(std::make_shared<ItemResourceData>(granted)));
    } else {
        player->AddReward(reward.ItemType, reward.Id, reward.Number, 1);
    }
    RefreshUI();
    Present(granted);
    FirePassCellEvent(StarPassFreshEventArgs::Create());
    return true;
}

// Chooses how the reward is shown; it was already added in Claim. A box is left to the listeners
// of an event, cards and similar items open the reward form, and the rest fly across the screen.
void UIStarPassItem::Present(const ItemResourceData& granted) {
    switch (granted.Type()) {
        case EnumItemType::Box:
            FirePassCellEvent(ShowPopUIEventArgs::Create());
            return;
        case EnumItemType::RandomManager:
            return;
        case EnumItemType::Manager:
        case EnumItemType::Fish:
        case EnumItemType::Package:
        case EnumItemType::Privilege:
        case EnumItemType::Machine:
            if (granted.Type() != EnumItemType::Manager || param_->Reward.Type() != EnumItemType::RandomManager)
                OfferPresent::Open(EnumUIForm::UIStarPassGetRewardForm,
                                   std::any(std::make_shared<ItemResourceData>(granted)));
            return;
        case EnumItemType::RevenueByTime: {
            DataPlayer* player = OfferPresent::Player();
            // Number is in minutes, so it is multiplied by the revenue of all machines per minute:
            // 30 minutes at 200 coins fly as 6000 coins. Without a player the amount is 0.
            engine::BigInt coins =
                granted.Number * (player ? player->GetAllMachineOneMinuteRevenue() : engine::BigInt(0));
            OfferPresent::FlyReward(
                OfferPresent::Reward(int(EnumItemType::Currency), int(EnumCurrencyType::Coin), coins), {}, {}, true);
            return;
        }
        default:
            OfferPresent::FlyReward(granted, {}, {}, true);
            return;
    }
}

void UIStarPassItem::ShowInfo() {
    const ItemResourceData& reward = param_->Reward;
    if (reward.Type() == EnumItemType::Manager) {
        auto* param = UIManagerInfoFormParm::Create();
        param->id = reward.Id;
        param->ui = "UIStarPassItem";
        OfferPresent::Open(EnumUIForm::UIManagerInfoForm, std::any(static_cast<UIFormArgument*>(param)));
        return;
    }
    // The tip sits 50 units above the item. Only boxes bring a description; other rewards show
    // just their name.
    auto* tip = UIHelpTipsParam::Create();
    engine::Vec3 at = GetNode().WorldPosition();
    tip->Position = {at.x, at.y + 50, at.z};
    tip->NameText = reward.Name;
    tip->DesText = reward.Type() == EnumItemType::Box ? reward.Describe : "";
    OfferPresent::Open(EnumUIForm::UIHelpTipsForm, std::any(static_cast<UIFormArgument*>(tip)));
}

// ---- A level cell ----

void UIStarPassCell::OnShow(const std::any& userData) {
    ItemLogicEx::OnShow(userData);
    const auto* param = std::any_cast<UIStarPassCellParam>(&userData);
    // A missing row counts as a missing argument. The pointer is borrowed from the table, so the
    // table has to outlive the cell.
    if (!param || !param->LumberPass) {
        row_ = nullptr;
        engine::Log::Error("UIStarPassCellParam userData is nil");
        return;
    }
    index_ = param->Index;
    row_ = param->LumberPass;
    // The items may arrive after this call. RefreshUI skips the ones not there yet, and each draws
    // itself in its own OnShow.
    ShowReward(row_->FreeReward(), true);
    ShowReward(row_->PremiumReward(), false);
    RefreshUI();
}

void UIStarPassCell::ShowReward(const std::string& text, bool free) {
    std::optional<ItemResourceData> reward = OfferPresent::Reward(text);
    if (!reward) return;
    const bool special = UIStarPassItem::IsSpecialReward(*reward);
    // Special wins over the track when the item kind is chosen: a manager card on the free track
    // uses the special kind, yet still goes into free_item, since the holder depends on the track
    // alone.
    const EnumItem kind = special ? EnumItem::UIStarPassItemSpecial
                          : free  ? EnumItem::UIStarPassItemNormal
                                  : EnumItem::UIStarPassItemPremium;
    engine::Ref<UIStarPassCell> self(this);
    ShowItem<UIStarPassItem>(
        kind,
        [self, free](Item& shown) {
            // The item can arrive when the cell is already gone, so the reference is tested before
            // anything of the cell is touched.
            if (!self) return;
            engine::Node* holder = Part(self->GetNode(), free ? "free_item" : "premium_item");
            engine::Node& node = shown.GetNode();
            if (holder) node.SetParent(*holder, false);
            node.SetScale(1.0f);
            // The item fills its holder, whatever size its own layout gives it.
            if (auto* rect = node.Get<engine::ui::RectTransform>()) rect->Stretch();
            if (holder) engine::ui::RebuildLayout(*holder);
            auto* item = node.Get<UIStarPassItem>();
            (free ? self->freeItem_ : self->premiumItem_) = item;
        },
        UIStarPassItemParam::Create(*reward, row_->Id(), special, free));
}

void UIStarPassCell::OnHide(bool isShutdown, const std::any& userData) {
    ItemLogicEx::OnHide(isShutdown, userData);
    // Forgets the items so that a later refresh cannot reach those of an earlier showing.
    freeItem_ = nullptr;
    premiumItem_ = nullptr;
}

void UIStarPassCell::RefreshUI() {
    DataPlayer* player = OfferPresent::Player();
    if (!row_ || !player) return;
    const engine::Node& root = GetNode();
    const int id = row_->Id();
    const int level = player->userData().StarPassLevel;
    SetLabel(root, "lock_number_text", std::to_string(id));
    SetLabel(root, "unlock_number_text", std::to_string(id));
    // With the player at level 4, cells 1 to 4 count as reached, cell 5 carries reach_line as the
    // next one, and cell 6 has neither mark. The free mask goes with the level, but the premium
    // mask also needs the privilege: cell 3 without it keeps only the premium mask.
    const bool reached = level >= id;
    SetShown(Part(root, "finish_line"), reached);
    SetShown(Part(root, "unlock_number"), reached);
    SetShown(Part(root, "lock_number"), !reached);
    SetShown(Part(root, "free_lock_mask"), !reached);
    SetShown(Part(root, "premium_lock_mask"),
             !(player->IsPrivilegeActive(EnumPrivilegeType::StarPassPremium) && reached));
    SetShown(Part(root, "reach_line"), id == level + 1);
    if (UIStarPassItem* item = freeItem_.Get()) item->RefreshUI();
    if (UIStarPassItem* item = premiumItem_.Get()) item->RefreshUI();
    WidgetHelpers::ApplyFonts(GetNode());
}

// ---- A mission cell ----

void UIStarPassMissionCell::OnShow(const std::any& userData) {
    ItemLogicEx::OnShow(userData);
    const auto* param = std::any_cast<UIStarPassMissionCellParam>(&userData);
    if (!param || !param->LumberPassMission) {
        row_ = nullptr;
        engine::Log::Error("UIStarPassMissionCellParam userData is nil");
        return;
    }
    row_ = param->LumberPassMission;
    // Read once from the row's text and kept for later refreshes. It stays empty if the text gives
    // no reward, and the value label is then blank.
    reward_ = OfferPresent::Reward(row_->Reward());
    RefreshUI();
}

void UIStarPassMissionCell::RefreshUI() {
    DataPlayer* player = OfferPresent::Player();
    if (!row_ || !player) return;
    const engine::Node& root = GetNode();
    // A mission added since the last reset has no record yet: it shows no progress.
    const StarPassMissionLocationData* record = player->GetStarPassMissionLocationData(row_->Id());
    const int progress = record ? record->exp : 0;
    const int clears = record ? record->finishTimes : 0;
    SetLabel(root, "value_text", reward_ ? reward_->Number.ToString() : "");
    SetLabel(root, "des_text", ScreenText::Format(row_->Desc(), {std::to_string(row_->Value())}));
    SetLabel(root, "finish_number_text", fmt::format("{0}/{1}", clears, row_->ClearCount()));
    SetShown(Part(root, "unfinish_flag"), clears < row_->ClearCount());
    SetShown(Part(root, "finish_flag"), clears >= row_->ClearCount());
    SetLabel(root, "slider_text", fmt::format("{0}/{1}", progress, row_->Value()));
    // The bar takes a share from the mission's target: progress 3 of 12 gives 0.25. A target of 0
    // would divide by zero, so it shows an empty bar.
    if (auto* slider = Widget<engine::ui::Slider>(root, "exp_slider"))
        slider->SetValue(row_->Value() > 0 ? float(progress) / float(row_->Value()) : 0.0f, false);
    WidgetHelpers::ApplyFonts(GetNode());
}

}  // namespace Varnok
