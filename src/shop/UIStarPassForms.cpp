/*
 * Runs the star pass screen with its level and mission lists, and the two forms that sell stars
 * and the premium pass. The pass form builds each list the first time its tab is shown and
 * afterwards only refreshes the cells in it. Claims and purchases do not call the form: they fire
 * an event, and its handler redraws everything from the player's data. The player pointer is set
 * on opening and cleared on closing, and refreshes outside that span do nothing. Both purchase
 * forms hand over a callback that works even if the form has gone by then.
 */
#include "shop/UIStarPassForms.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

#include "config/ConfigKeys.h"
#include "config/PassData.h"
#include "engine/anim/Tween.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/GameEntry.h"
#include "framework/TimeUtility.h"
#include "framework/events/CurrencyEvents.h"
#include "framework/events/ScreenEvents.h"
#include "framework/events/ShopEvents.h"
#include "framework/forms/FormArguments.h"
#include "player/DataPlayer.h"
#include "player/PlayerServices.h"
#include "player/shop/DataShop.h"
#include "screenkit/FormSamples.h"
#include "screenkit/WidgetHelpers.h"
#include "shop/OfferPresent.h"
#include "shop/UIStarPassCells.h"

namespace Varnok {

namespace {

// Registration happens as these statics are initialised; the constants themselves are never read.
// The string is the key for the class, so it has to stay in step with whoever asks for the form by
// name.
const bool kPass = engine::FormClasses::Register<UIStarPassForm>("UIStarPassForm");
const bool kAdd = engine::FormClasses::Register<UIStarPassAddForm>("UIStarPassAddForm");
const bool kPremium = engine::FormClasses::Register<UIStarPassBuyPremuimForm>("UIStarPassBuyPremuimForm");
const bool kPassSample = FormSamples::Register(
    206, [](LevelControl*) { return std::any(); }, 1.0f);
const bool kAddSample = FormSamples::Register(208, [](LevelControl*) { return std::any(); });
const bool kPremiumSample = FormSamples::Register(209, [](LevelControl*) { return std::any(); });

constexpr std::int64_t kDaySeconds = 86'400;
constexpr int kBoughtStarsCurrency = 8;

void FirePassEvent(engine::EventArgs* args) {
    if (engine::EventService* events = GameEntry::Event()) events->Fire(nullptr, args);
}

/// A Unix time as the local date "MM/dd".
std::string LocalMonthDay(std::int64_t unixSeconds) {
    // The shift to local time is the difference between the local and the plain clock at this
    // moment.
    const std::int64_t offset = TimeUtility::GetCurrentLocalTimeStamp() - TimeUtility::GetCurrentTimeStamp();
    const std::int64_t local = unixSeconds + offset;
    // Rounds down for negative times too, where plain division would round towards zero: -1 gives
    // (-1 - 86400 + 1) / 86400 = -1, the day before the epoch, instead of 0. For times from 0 on
    // plain division is enough: 90000 gives day 1, shown as "01/02".
    const std::int64_t days = local >= 0 ? local / kDaySeconds : (local - kDaySeconds + 1) / kDaySeconds;
    const CivilDate date = CivilFromDays(days);
    return fmt::format("{:02}/{:02}", date.month, date.day);
}

const DataLumberPass* Pass() {
    return PlayerServices::Module<DataLumberPass>();
}

}  // namespace

// ---- The pass form ----

std::int64_t UIStarPassForm::SecondsLeft(std::int64_t seasonEnd, std::int64_t now) {
    // A season that is over gives 0, not a negative time: an end of 100 at time 130 gives 0.
    return std::max<std::int64_t>(seasonEnd - now, 0);
}

// Gives the scroll position that puts a cell's centre in the middle of the view, with 1 as the top
// and 0 as the bottom. cellY is measured from the content's top and is negative downwards. With a
// view of 400 and content of 1000, a cell at -500 gives 1 - (500 - 200) / 600 = 0.5. A cell at
// -100 would give about 1.17 and is held at 1. Content no taller than the view cannot scroll and
// stays at the top, which also avoids a division by zero.
float UIStarPassForm::ScrollValue(float cellY, float viewHeight, float contentHeight) {
    const float span = contentHeight - viewHeight;
    if (span <= 0) return 1;
    const float c = (-cellY - viewHeight * 0.5f) / span;
    return std::clamp(1 - c, 0.0f, 1.0f);
}

void UIStarPassForm::OnOpen(const std::any& userData) {
    ScreenForm::OnOpen(userData);
    // Set before anything below asks for a refresh, since RefreshUI returns at once without it.
    player_ = OfferPresent::Player();
    Listen(this, &UIStarPassForm::OnFresh);
    Listen(this, &UIStarPassForm::OnLevelUp);
    OnClick("close_btn", [this] {
        PlayButtonSound();
        Close();
    });
    OnClick("buy_premium_btn", [] {
        PlayButtonSound();
        Open(EnumUIForm::UIStarPassBuyPremuimForm);
        Track([](Tracking& t) { t.PassButtonPremiumEvent(); });
    });
    OnClick("add_btn", [this] {
        PlayButtonSound();
        // Hands over the star icon so that the bought stars can fly to it. The add form asks for
        // exactly an Image pointer, so the type inside the std::any has to stay that.
        OfferPresent::Open(EnumUIForm::UIStarPassAddForm, std::any(Find<engine::ui::Image>("star_pass_icon")));
    });
    OnClick("new_btn", [this] { OnNewSeasonClick(); });
    OnClick("help_btn", [this] { OnHelpClick(); });
    OnToggle("pass_toggle", [this](bool on) {
        // Switching tabs also reports the toggle that goes off. Ignoring that one gives a single
        // tab change and a single sound per switch.
        if (!on) return;
        PlayButtonSound();
        SelectTab(kPassTab);
    });
    OnToggle("mission_toggle", [this](bool on) {
        if (!on) return;
        PlayButtonSound();
        SelectTab(kMissionTab);
    });
    SetActive("pass_redpoint", player_ && player_->StarPassRedpoint());
    auto* passToggle = Find<engine::ui::Toggle>("pass_toggle");
    // Turning the toggle on leaves the tab choice to the handler registered above, so the handlers
    // must be in place first. If it is on already there is no change to report, and the tab is
    // selected directly.
    if (passToggle && !passToggle->IsOn()) {
        passToggle->SetIsOn(true);
    } else {
        SelectTab(kPassTab);
    }
    SetStaticTexts();
    ScrollToCurrentLevel();
    PopIn("panel");
}

void UIStarPassForm::SelectTab(int tab) {
    // Has to be set before the refresh, which uses it to decide what is visible and which list is
    // built.
    toggle_id = tab;
    RefreshUI();
}

void UIStarPassForm::SetStaticTexts() {
    SetTextKey("new_btn_text", "new_btn_text");
    SetTextKey("free_pass_text", "Free_Pass");
    SetTextKey("premium_pass_text", "Premuim_Pass");
    SetTextKey("dally_mission_text", "Dally_Mission");
    SetTextKey("title_text", "Star_Pass");
    SetTextKey("Star_Pass_Label", "Star_Pass");
    SetTextKey("Star_Mission_Label", "Star_Mission");
    SetTextKey("buy_premium_btn_text", "buy_premium_btn_text");
}

// Redraws the whole form from the player's data and can be called at will while the form is open.
// The list of the hidden tab is not touched: RefreshLists works on the selected one, and the other
// catches up when its tab is chosen.
void UIStarPassForm::RefreshUI() {
    if (!player_) return;
    const UserData& user = player_->userData();
    const bool redPoint = player_->StarPassRedpoint();
    SetActive("pass_redpoint", redPoint);
    const bool missions = toggle_id == kMissionTab;
    SetActive("star_pass_scroll", !missions);
    SetActive("star_mission_scroll", missions);
    SetActive("star_pass_slider_bg", !missions);
    SetActive("star_mission_slider_bg", missions);
    SetSprite("bg_2", "StarPass", missions ? "ui_xingrenwu_dise" : "ui_tongxingzheng_di");
    RefreshLists();
    SetActive("buy_premium_btn", !player_->IsPrivilegeActive(EnumPrivilegeType::StarPassPremium));
    RefreshTimes();
    // Only the end of the season is stored, so the start is counted back from it: a schedule of 28
    // days lies 28 * 86400 = 2419200 seconds earlier.
    const std::int64_t days = ConfigKeys::kLumberpassSchedule.Get(PlayerServices::Config());
    SetText("schedule_text",
            ScreenText::Format("schedule_text", {LocalMonthDay(user.StarPassEndTime - days * kDaySeconds),
                                                 LocalMonthDay(user.StarPassEndTime)}));
    const DataLumberPass* pass = Pass();
    // Without the table the top is 0, so a player at level 0 or above takes the other branch and
    // pass is not used while null.
    const int top = pass ? pass->MaxLevel() : 0;
    if (user.StarPassLevel < top) {
        SetText("level_text", ScreenText::Format("UIStarPassForm1_level_text", {std::to_string(user.StarPassLevel)}));
        // The experience needed is held by the row of the level to be reached: at level 4 the row
        // of level 5 counts. With 30 of 120 the bar stands at 0.25. A missing row or a need of 0
        // shows an empty bar.
        const LumberPassData* next = pass->GetLumberPassData(user.StarPassLevel + 1);
        const int need = next ? next->Exp() : 0;
        SetActive("star_pass_exp_slider", true);
        SetText("star_pass_exp_text", fmt::format("{0}/{1}", user.passExp, need));
        if (auto* slider = Find<engine::ui::Slider>("star_pass_exp_slider"))
            slider->SetValue(need > 0 ? float(user.passExp) / float(need) : 0.0f, false);
        SetActive("new_btn", false);
        SetActive("add_btn", true);
    } else {
        SetTextKey("level_text", "UIStarPassForm2_level_text");
        SetActive("star_pass_exp_slider", false);
        SetActive("new_btn", true);
        // At the top level the button for a new season replaces the bar and the star purchase. It
        // stays disabled while the red point is up, so the pass cannot be reset from here until
        // that has cleared.
        if (auto* button = Find<engine::ui::Button>("new_btn")) button->SetInteractable(!redPoint);
        SetActive("add_btn", false);
    }
}

// Runs on each update as well as in a full refresh, so it is limited to the two countdowns. Both
// are held at 0 once their time has passed.
void UIStarPassForm::RefreshTimes() {
    if (!player_) return;
    const UserData& user = player_->userData();
    const std::int64_t now = TimeUtility::GetCurrentTimeStamp();
    SetText("down_time", TimeUtility::ChangeSecondsToShort(SecondsLeft(user.StarPassEndTime, now)));
    SetText("mission_down_time_text",
            ScreenText::Format("mission_down_time_text",
                               {TimeUtility::FormatDownTime(std::max<std::int64_t>(user.nextDayUpdateTs - now, 0))}));
}

// Handles one of three states for the selected tab: cells that exist are refreshed, a list already
// asked for is left to arrive, and otherwise the list is requested.
void UIStarPassForm::RefreshLists() {
    const bool missions = toggle_id == kMissionTab;
    if (!missions && !passCells_.empty()) {
        for (auto& cell : passCells_)
            if (UIStarPassCell* shown = cell.Get()) shown->RefreshUI();
        return;
    }
    if (missions && !missionCells_.empty()) {
        for (auto& cell : missionCells_)
            if (UIStarPassMissionCell* shown = cell.Get()) shown->RefreshUI();
        return;
    }
    // Cells arrive through callbacks, so a list can be requested and still be empty. Without this
    // flag a second refresh in that gap would request the cells again and show each level or
    // mission twice.
    if (missions ? buildingMissions_ : buildingPass_) return;
    auto* scroll = Find<engine::ui::ScrollView>(missions ? "star_mission_scroll" : "star_pass_scroll");
    engine::Ref<engine::Node> content = scroll ? scroll->content.Get() : nullptr;
    // Captured by copy in the callbacks below, because they may run after this method has
    // returned. The content is held by a reference that is tested on arrival.
    auto place = [content](Item& shown) {
        engine::Node& node = shown.GetNode();
        if (engine::Node* parent = content.Get()) {
            node.SetParent(*parent, false);
            engine::ui::RebuildLayout(*parent);
        }
        node.SetScale(1.0f);
    };
    if (!missions) {
        buildingPass_ = true;
        const DataLumberPass* pass = Pass();
        if (!pass) return;
        int index = 0;
        const std::vector<int> levels = pass->GetAllData();
        for (int id : levels) {
            Owner().ShowItem<UIStarPassCell>(
                int(EnumItem::UIStarPassCell),
                [this, place, count = levels.size(), id](Item& shown) {
                    place(shown);
                    shown.GetNode().SetName("level_" + std::to_string(id));
                    // Cells are stored in the order they arrive, and ScrollToCurrentLevel looks up
                    // a level at index level - 1. That holds as long as levels start at 1, have no
                    // gaps and arrive in table order.
                    passCells_.emplace_back(shown.GetNode().Get<UIStarPassCell>());
                    // The cells arrive after the opening has asked for the scroll: once the last is
                    // in place the list can go to the current level.
                    if (passCells_.size() == count) ScrollToCurrentLevel();
                },
                UIStarPassCellParam::Create(index++, pass->GetLumberPassData(id)));
        }
        return;
    }
    // Missions follow the same pattern as the levels, but nothing looks them up by position and
    // the list is not scrolled.
    buildingMissions_ = true;
    const auto* table = PlayerServices::Module<DataLumberPassMission>();
    if (!table) return;
    int index = 0;
    for (int id : table->GetAllData()) {
        Owner().ShowItem<UIStarPassMissionCell>(
            int(EnumItem::UIStarPassMissionCell),
            [this, place](Item& shown) {
                place(shown);
                missionCells_.emplace_back(shown.GetNode().Get<UIStarPassMissionCell>());
            },
            UIStarPassMissionCellParam::Create(index++, table->GetLumberPassMissionData(id)));
    }
}

void UIStarPassForm::ScrollToCurrentLevel() {
    engine::TweenManager* tweens = Services().tweens;
    if (!tweens) return;
    engine::Ref<UIStarPassForm> self(this);
    // The zero delay hands the work to the tween manager instead of doing it inside the current
    // call. By the time it runs the form may have closed, so the reference and the player are both
    // tested again.
    tweens->DelayedCall(
        0.0f,
        [self] {
            if (!self || !self->player_) return;
            auto* scroll = self->Find<engine::ui::ScrollView>("star_pass_scroll");
            engine::Node* content = scroll ? scroll->content.Get() : nullptr;
            // Level 5 is at index 4. Level 0 has no cell of its own and goes to the first one. If
            // the cells have not arrived yet, the lookup gives null and the request ends here; the
            // last cell to arrive asks again.
            const std::size_t at = std::size_t(std::max(self->player_->userData().StarPassLevel - 1, 0));
            UIStarPassCell* cell = at < self->passCells_.size() ? self->passCells_[at].Get() : nullptr;
            if (!content || !cell) return;
            // The scroll sizes its content: settle both before reading where the cell sits.
            engine::ui::RebuildLayout(scroll->GetNode());
            auto* view = scroll->GetNode().Get<engine::ui::RectTransform>();
            auto* box = content->Get<engine::ui::RectTransform>();
            auto* rect = cell->GetNode().Get<engine::ui::RectTransform>();
            if (!view || !box || !rect) return;
            // Measured in the content's own space: the panel may still be scaling in.
            const engine::Rect cellRect = rect->LocalRect();
            // Turns the cell's centre into a distance from the content's top, as ScrollValue
            // expects. A cell at 200 whose rectangle starts at -50 and is 100 high, in content
            // with its top at 500, gives 200 - 50 + 50 - 500 = -300.
            const float y = cell->GetNode().Position().y + cellRect.y + cellRect.h * 0.5f - box->LocalRect().Top();
            const float target = ScrollValue(y, view->Size().y, box->Size().y);
            engine::TweenManager* manager = Services().tweens;
            if (!manager) return;
            // Ends an earlier glide tied to the same scroll, and the line after it stops movement
            // left from a drag. Either would go on changing the position against the new glide.
            manager->Kill(*scroll);
            scroll->StopMovement();
            engine::ui::ScrollView* view2 = scroll;
            manager
                ->To<float>([view2] { return view2->NormalizedPosition().y; },
                            [view2](float v) {
                                view2->SetNormalizedPosition({0, v});
                            },
                            target, kScrollSeconds, scroll)
                .SetEase(engine::Ease::OutQuad);
        },
        this);
}

void UIStarPassForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    ScreenForm::OnUpdate(elapseSeconds, realElapseSeconds);
    RefreshTimes();
}

void UIStarPassForm::OnFresh(engine::EventSender, StarPassFreshEventArgs&) {
    RefreshUI();
}

// Moves the list only. Level numbers, masks and the bar are redrawn by OnFresh, not here.
void UIStarPassForm::OnLevelUp(engine::EventSender, StarPassLevelUpEventArgs&) {
    ScrollToCurrentLevel();
}

void UIStarPassForm::OnHelpClick() {
    PlaySound(EnumSound::ui_popup);
    const engine::ConfigComponent& config = PlayerServices::Config();
    const std::string exp = std::to_string(ConfigKeys::kLumberpassExp.Get(config));
    const DataLumberPass* pass = Pass();
    auto* tip = UIHelpTipsParam::Create();
    if (engine::Node* help = Find("help_btn")) tip->Position = help->WorldPosition();
    tip->NameText = ScreenText::Get("StarPass_help");
    // The values fill the placeholders of StarPass_help2 by position, so their order has to match
    // that text. The experience setting is passed twice on purpose of that order, and the top
    // level is 0 without the table.
    tip->DesText = ScreenText::Format("StarPass_help2", {std::to_string(ConfigKeys::kLumberpassSchedule.Get(config)),
                                                         exp, exp, "1", std::to_string(pass ? pass->MaxLevel() : 0)});
    OfferPresent::Open(EnumUIForm::UIHelpForm, std::any(static_cast<UIFormArgument*>(tip)));
}

void UIStarPassForm::OnNewSeasonClick() {
    PlayButtonSound();
    if (!player_) return;
    // The reset comes first because the refresh and the scroll after it read the new level from
    // the player.
    player_->ResetStarPass();
    Track([](Tracking& t) { t.PassRefreshForceEvent(); });
    RefreshUI();
    ScrollToCurrentLevel();
}

void UIStarPassForm::OnClose(bool isShutdown, const std::any& userData) {
    ScreenForm::OnClose(isShutdown, userData);
    // The next opening builds both lists again. The flags must go together with the cells: empty
    // lists with a flag still set would make RefreshLists return without requesting anything.
    passCells_.clear();
    missionCells_.clear();
    buildingPass_ = buildingMissions_ = false;
    // From here a late event finds no player and RefreshUI does nothing. The events below go out
    // after the form's own state has been cleared.
    player_ = nullptr;
    FirePassEvent(FreshMainUIEventArgs::Create());
    FirePassEvent(GiftPop_CloseStarPassFormEventArgs::Create());
}

// ---- The star purchase ----

void UIStarPassAddForm::OnOpen(const std::any& userData) {
    ScreenForm::OnOpen(userData);
    // Gives null unless the argument is exactly an Image pointer. The position is read now and
    // kept as a value, so the purchase does not depend on the icon later. Without an icon the
    // stars fly to the origin.
    const auto* icon = std::any_cast<engine::ui::Image*>(&userData);
    flyTarget_ = icon && *icon ? (*icon)->GetNode().WorldPosition() : engine::Vec3{};
    OnClick("buy_btn", [this] { OnBuyClick(); });
    OnClick("close_btn", [this] {
        PlayButtonSound();
        Close();
    });
    DataPlayer* player = OfferPresent::Player();
    // Kept for display. OnBuyClick does not pass it on: the player object works out the purchase
    // by itself.
    price_ = player ? player->GetStarPassAddExpCost() : 0;
    SetText(" buy_btn_text", std::to_string(price_));
    SetTextKey("title_text", "Purchase_Stars");
    SetTextKey("tips_text", "StarPassAdd_tips");
    PopIn("panel");
}

void UIStarPassAddForm::OnBuyClick() {
    PlayButtonSound();
    DataPlayer* player = OfferPresent::Player();
    if (!player) return;
    // Read before the purchase, because the callback runs after the experience was added and the
    // level may have risen by then.
    const int levelBefore = player->userData().StarPassLevel;
    engine::Vec3 from = Find("buy_btn") ? Find("buy_btn")->WorldPosition() : engine::Vec3{};
    const engine::Vec3 to = flyTarget_;
    engine::Ref<UIStarPassAddForm> self(this);
    // Everything the callback needs is captured by value. Only closing needs the form itself, so
    // that step alone tests the reference; tracking, the event, the flight and the sound happen
    // even if the form has gone.
    player->AddStarPassExpByDiamond([self, levelBefore, from, to] {
        Track([levelBefore](Tracking& t) { t.PassBuyStarEvent(levelBefore); });
        FirePassEvent(StarPassFreshEventArgs::Create());
        // The flight only shows the gain, using the currency id kept for bought stars; the
        // experience is added by the call that runs this callback.
        OfferPresent::FlyReward(OfferPresent::Reward(int(EnumItemType::Currency), kBoughtStarsCurrency,
                                                     engine::BigInt(DataPlayer::StarPassBoughtExp)),
                                from, to, false);
        PlaySound(EnumSound::effect_tipget);
        if (self) self->Close();
    });
}

// ---- The premium pass ----

void UIItemPurchaseStarPassReward::Fill(engine::Node& cell, const ItemResourceData& reward) {
    auto image = [&cell](const char* name) {
        engine::Node* node = cell.FindDeep(name);
        return node ? node->Get<engine::ui::Image>() : nullptr;
    };
    auto text = [&cell](const char* name) {
        engine::Node* node = cell.FindDeep(name);
        return node ? node->Get<engine::ui::Text>() : nullptr;
    };
    WidgetHelpers::SetSprite(image("icon"), reward.Atlas, reward.Icon);
    const bool card = reward.Type() == EnumItemType::Manager;
    WidgetHelpers::SetShown(cell.FindDeep("num_text"), !card);
    WidgetHelpers::SetShown(cell.FindDeep("name_text"), card);
    if (card) {
        WidgetHelpers::SetText(text("name_text"), reward.Name);
    } else {
        WidgetHelpers::SetText(text("num_text"), "x" + reward.Number.ToString());
    }
    WidgetHelpers::SetSprite(image("item_bg"), "StarPass",
                             card ? "ui_gmxingtongxingz_lbd2" : "ui_gmxingtongxingz_lbd1");
    WidgetHelpers::ApplyFonts(cell);
}

void UIStarPassBuyPremuimForm::OnOpen(const std::any& userData) {
    ScreenForm::OnOpen(userData);
    OnClick("buy_btn", [this] { OnBuyClick(); });
    OnClick("close_btn", [this] {
        PlayButtonSound();
        Close();
    });
    // Both are rebuilt on each opening; without this a second opening would list the rewards twice
    // and count too many boxes.
    rewards_.clear();
    boxCount_ = 0;
    const auto* shop = PlayerServices::Module<DataShop>();
    if (shop) {
        const PackageData& package = shop->GetPackageData(4);
        for (const std::string& text : package.ShowRewards()) {
            std::optional<ItemResourceData> reward = OfferPresent::Reward(text);
            // Leaves out text that gives no reward, privileges, and boxes that cannot be opened
            // yet. The count covers only boxes that are listed: a privilege, one box that can be
            // opened and 100 diamonds give two rows and a count of 1.
            if (!reward || reward->Type() == EnumItemType::Privilege) continue;
            if (reward->Type() == EnumItemType::Box) {
                if (!shop->CanOpenBox(reward->Id)) continue;
                ++boxCount_;
            }
            rewards_.push_back(*reward);
        }
        // The price is shown before it is paid.
        const ShopItemData& item = shop->GetShopItemData(DataShop::StarPassId);
        // The price label is filled only for payment in diamonds; for another kind of payment the
        // whole cost part is hidden.
        const bool diamonds = shop->GetPayOrUseType(item) == PayOrUseType::Diamond;
        SetActive("buy_btn_cost", diamonds);
        if (diamonds) SetText("buy_btn_price", std::to_string(item.PriceValue()));
    }
    if (auto* list = Find<engine::ui::ListView>("rewards_list")) {
        // Set before the count, so that a filler is in place when the list asks for its first
        // cell.
        list->onFillCell = [this](engine::Node& cell, int index) { FillCell(cell, index); };
        list->SetCount(int(rewards_.size()));
        list->RefreshCells();
    }
    SetTextKey("title_text", "StarPassBuyPremuim_title");
    SetTextKey("rewards_title_text", "rewards_title_text");
    SetTextKey("tips_text", "Package_ButtonDesc_2");
    SetTextKey(" buy_btn_text", "fishpond_purchase_btn_purchase_btn_text");
    PopIn("panel");
}

void UIStarPassBuyPremuimForm::FillCell(engine::Node& cell, int index) const {
    // An index outside the list leaves the cell as it is.
    if (index >= 0 && std::size_t(index) < rewards_.size()) UIItemPurchaseStarPassReward::Fill(cell, rewards_[index]);
}

void UIStarPassBuyPremuimForm::OnBuyClick() {
    PlayButtonSound();
    // Counts the tap, whatever comes of it; the completed purchase has its own event in the
    // callback.
    Track([](Tracking& t) { t.PassPackagePremiumEvent(); });
    auto* shop = const_cast<DataShop*>(PlayerServices::Module<DataShop>());
    if (!shop) return;
    // Copied because the callback may run after the form has gone.
    const int boxes = boxCount_;
    engine::Ref<UIStarPassBuyPremuimForm> self(this);
    shop->PayOrUseShopItem(shop->GetShopItemData(DataShop::StarPassId), [self, boxes] {
        Track([](Tracking& t) { t.PassBuysuccessPremiumEvent(); });
        FirePassEvent(StarPassFreshEventArgs::Create());
        // One event per listed box, the same that claiming a box on the pass fires: two boxes give
        // two events. The refresh event goes out first, so an open pass form has already been told
        // of the change.
        for (int i = 0; i < boxes; ++i) FirePassEvent(ShowPopUIEventArgs::Create());
        if (self) self->Close();
    });
}

}  // namespace Varnok
