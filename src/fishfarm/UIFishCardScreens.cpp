/*
 * Drives the screens that take a player from picking a pond's fish to upgrading one. The choice
 * screen lists the fish that belong to no event; a tap on a cell writes the pick to the player at
 * once and raises a counter on the screen, which the cells poll to know when to redraw. A card
 * opens the detail, whose upgrade button raises the fish's level. None of them keeps a copy of
 * what the player owns, so a redraw reads it again from DataPlayer. Closing the choice with its
 * buttons and upgrading a fish both fire FreshFishFarmUIEventArgs, on which the farm screen
 * redraws.
 */
#include "fishfarm/UIFishCardScreens.h"

#include "config/FishFarmData.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "fishfarm/FishFarmContext.h"
#include "fishfarm/FishFarmWidgets.h"
#include "fishfarm/UIFishFarmForm.h"
#include "framework/GameEntry.h"
#include "framework/IntStringUtility.h"
#include "framework/events/FishFarmEvents.h"
#include "framework/forms/UIExtension.h"
#include "player/DataPlayer.h"
#include "player/PlayerServices.h"
#include "player/StageData.h"
#include "screenkit/FormSamples.h"
#include "screenkit/ScreenServices.h"
#include "screenkit/ScreenWidgets.h"

namespace Varnok {

namespace {

const bool kSelect = engine::FormClasses::Register<UIFishSelectForm>("UIFishSelectForm");
const bool kDetail = engine::FormClasses::Register<UIFishDetailForm>("UIFishDetailForm");
const bool kCard = RegisterItemLogic<UIFishCardItem>();

/// The first rare fish for the detail's sample, owned by the tour's player from then on.
constexpr int kSampleFish = 4;

const bool kUIFishCardScreensSamples = [] {
    FormSamples::Register(int(EnumUIForm::UIFishSelectForm), [](LevelControl*) {
        // std::any remembers the exact pointer type it was given, so the argument is cast to
        // UIFormArgument* first; a reader asking for the base pointer would not find a derived
        // one.
        return std::any(static_cast<UIFormArgument*>(UIFishSelectParam::Create(1)));
    });
    // Without the added fish, RefreshUI would find no owned record and return before filling in
    // the level, the costs and the skill value.
    FormSamples::Register(int(EnumUIForm::UIFishDetailForm), [](LevelControl*) {
        // The detail is only ever shown for a fish the player owns.
        if (DataPlayer* player = FishFarm::Player(); player && !player->GetFishData(kSampleFish))
            player->AddFish(kSampleFish, 1);
        return std::any(static_cast<UIFormArgument*>(UIFishDetailParam::Create(kSampleFish)));
    });
    return true;
}();

using FishFarmWidgets::In;

/// The cards and coins of a cost against what the player has: "{0}/{1}", red when short.
std::string CostText(int have, int need) {
    // Having exactly the needed amount counts as enough: 10 of 10 passes true, 9 of 10 passes
    // false.
    return PriceButton::CostText(std::to_string(have), std::to_string(need), have >= need);
}

}  // namespace

// ---- Fish choice ----

void UIFishSelectForm::OnInit(const std::any& userData) {
    ScreenForm::OnInit(userData);
    fishIds.clear();
    dataPlayer_ = FishFarm::Player();
    dataFish_ = FishFarm::Table<DataFish>();
    dataFishcatUpgrade_ = FishFarm::Table<DataFishcatUpgrade>();
    if (auto* list = Find<engine::ui::GridView>("fish_list")) {
        list->columns = kCellsPerRow;
        // The grid hands over a position, not a fish id; SetCell turns it into an id through
        // fishIds. The callback stays installed across openings, so it reads whatever list and
        // pond are current when it runs.
        list->onFillCell = [this](engine::Node& cell, int index) { SetCell(cell, index); };
    }
}

void UIFishSelectForm::OnOpen(const std::any& userData) {
    ScreenForm::OnOpen(userData);
    param_ = Argument<UIFishSelectParam>(userData);
    if (!param_) {
        engine::Log::Error("uiFishSelectParam is nil");
        return;
    }
    RefreshText();
    OnClick("close_btn", [this] { OnCloseBtnClick(); });
    // Confirm does the same as close because a tap on a cell has already stored the choice;
    // nothing is left to apply.
    OnClick("confirm_btn", [this] { OnCloseBtnClick(); });
    OnClick("help_btn", [this] { OnHelpBtnClick(); });
    // The counter restarts before the cells are refreshed, so that they copy the new value when
    // they are filled.
    freshFlag_ = 0;
    // The list has to be rebuilt before SetCount, which takes its length.
    UpdateListData();
    if (auto* list = Find<engine::ui::GridView>("fish_list")) {
        list->SetCount(GetItemCount());
        // Setting the count is not enough on a later opening: the number of fish may be the same
        // while the pond differs, and a cell keeps the pond id it was last filled with.
        list->RefreshCells();
    }
    PopIn("panel");
}

int UIFishSelectForm::FishpondId() const {
    return param_ ? param_->FishpondId : 0;
}

void UIFishSelectForm::RefreshText() {
    SetTextKey("title_text", "Fish_Information");
    SetTextKey("confirm_btn_text", "Confirm");
}

void UIFishSelectForm::UpdateListData() {
    // Emptied before the table check, so without a table the grid is given a count of 0 instead of
    // ids from an earlier fill.
    fishIds.clear();
    if (!dataFish_) return;
    // Fish the player does not own are listed too, in the table's order; the cell shows those as
    // locked.
    for (int id : dataFish_->GetAllData())
        if (const FishData* fish = dataFish_->GetFishData(id); fish && fish->EventId() == 0) fishIds.push_back(id);
}

void UIFishSelectForm::SetCell(engine::Node& cell, int index) {
    if (index < 0 || index >= GetItemCount() || !dataFish_) return;
    auto* logic = cell.Get<UIFishSelectCell>();
    // The logic is attached on the first fill of a cell and found again on later ones, so a reused
    // cell does not collect a second component with its own click handler.
    if (!logic) logic = &cell.Add<UIFishSelectCell>();
    logic->RefreshItem(index, dataFish_->GetFishData(fishIds[std::size_t(index)]), FishpondId(), this);
}

void UIFishSelectForm::OnCloseBtnClick() {
    PlayButtonSound();
    // The pond panels behind this screen still show the earlier fish; the event makes the farm
    // screen redraw them.
    PlayerServices::Fire(this, FreshFishFarmUIEventArgs::Create());
    Close();
}

void UIFishSelectForm::OnHelpBtnClick() {
    PlaySound(EnumSound::ui_popup);
    if (!dataPlayer_ || !dataFish_ || !dataFishcatUpgrade_) return;
    engine::Vec3 at{};
    if (auto* rect = Find<engine::ui::RectTransform>("help_btn")) {
        const engine::Rect r = rect->CanvasRect();
        // The tip is placed at the button's centre, raised by kHelpRaise. A button at x 100, y 40
        // that is 60 by 60 gives x 130 and y 40 + 30 + 450 = 520.
        at = {r.x + r.w * 0.5f, r.y + r.h * 0.5f + kHelpRaise, 0};
    }
    Open(EnumUIForm::UIHelpForm,
         UIHelpTipsParam::Create(
             at, ScreenText::Get("uIHelpTipsParam"),
             ScreenText::Format("uIHelpTipsParam_1",
                                UIFishFarmForm::HelpArguments(*dataPlayer_, *dataFish_, *dataFishcatUpgrade_))));
}

void UIFishSelectForm::OnClose(bool isShutdown, const std::any& userData) {
    ScreenForm::OnClose(isShutdown, userData);
    // From here FishpondId() answers 0 until the next opening supplies an argument.
    param_ = nullptr;
}

// ---- A fish of the choice ----

void UIFishSelectCell::Awake() {
    dataPlayer_ = FishFarm::Player();
    engine::Node& root = GetNode();
    // Added here and not in RefreshItem, which runs again for each new fish the cell is given and
    // would stack up handlers. OnCellClick reads the cell's fields when it is tapped, so one
    // handler serves whichever fish is shown.
    if (auto* button = root.Get<engine::ui::Button>()) button->onClick.Add([this] { OnCellClick(); });
}

void UIFishSelectCell::Update(float) {
    UIFishSelectForm* screen = uIFishSelectForm.Get();
    // Each cell compares the screen's counter with the value it last drew for. A tap that moves it
    // from 0 to 1 makes the cells redraw once on their next update, so the old pick loses its mark
    // and the new one gains it.
    if (screen && screen->FreshFlag() != flag) {
        flag = screen->FreshFlag();
        RefreshUI();
    }
}

void UIFishSelectCell::RefreshItem(int index_, const FishData* fishData_, int fishpondId, UIFishSelectForm* screen) {
    index = index_;
    fishData = fishData_;
    fishpondId_ = fishpondId;
    uIFishSelectForm = screen;
    // Takes over the current counter because RefreshUI below already draws that state; an older
    // value would cause a second redraw on the next update.
    flag = screen ? screen->FreshFlag() : 0;
    FishFarmWidgets::ApplyFonts(GetNode());
    RefreshUI();
}

// Looks the pond up on every call instead of keeping the pointer, and gives null when there is no
// player.
Fishpond* UIFishSelectCell::Pond() const {
    return dataPlayer_ ? dataPlayer_->GetFishpondData(fishpondId_) : nullptr;
}

void UIFishSelectCell::RefreshUI() {
    if (!fishData || !dataPlayer_) return;
    const engine::Node& root = GetNode();
    const bool owned = dataPlayer_->GetFishData(fishData->Id()) != nullptr;
    FishFarmWidgets::Show(In(root, "lock_bg"), !owned);
    FishFarmWidgets::Show(In(root, "unlock_bg"), owned);
    if (!owned) return;
    FishFarmWidgets::SetSprite(In<engine::ui::Image>(root, "icon"), "FishIcon", fishData->Icon());
    FishFarmWidgets::SetText(In<engine::ui::Text>(root, "name_text"), ScreenText::Get(fishData->Name()));
    const Fishpond* pond = Pond();
    // Without a pond the mark is hidden as well, so a reused cell does not keep it from an earlier
    // fill.
    FishFarmWidgets::Show(In(root, "select_img"), pond && pond->fish == fishData->Id());
}

void UIFishSelectCell::OnCellClick() {
    Fishpond* pond = Pond();
    UIFishSelectForm* screen = uIFishSelectForm.Get();
    if (!pond || !fishData || !dataPlayer_ || !screen) return;
    const int fishId = fishData->Id();
    // Tapping the fish already in the pond, or one not owned, ends here: nothing is stored,
    // tracked or redrawn.
    if (pond->fish == fishId || !dataPlayer_->GetFishData(fishId)) return;
    dataPlayer_->FishpondSelectFish(pond->id, fishId);
    const int stageId = dataPlayer_->userData().stageId;
    ScreenForm::Track([&](Tracking& track) { track.FishpondChangeEvent(fishId, pond->id, stageId); });
    // Must come after FishpondSelectFish, since the cells read the pond again when they see the
    // counter change.
    screen->SetFreshFlag(screen->FreshFlag() + 1);
}

// ---- A fish card ----

void UIFishCardItem::OnInit(const std::any& userData) {
    ItemLogicEx::OnInit(userData);
    dataPlayer_ = FishFarm::Player();
    dataFish_ = FishFarm::Table<DataFish>();
    dataFishUpgrade_ = FishFarm::Table<DataFishUpgrade>();
}

void UIFishCardItem::OnShow(const std::any& userData) {
    ItemLogicEx::OnShow(userData);
    // The cast names the exact type ShowFishCard stores, not the UIFormArgument* used for screens.
    // This form of any_cast returns null on another type instead of throwing, and the second test
    // below catches a stored null pointer.
    const auto* param = std::any_cast<UIFishCardItemParam*>(&userData);
    if (!param || !*param) {
        param_ = nullptr;
        engine::Log::Error("UIFishCardItemParam userData is nil");
        return;
    }
    param_ = *param;
    // Added on each showing and cleared in OnHide. If one side were dropped, a card shown twice
    // would open the detail twice for one tap.
    if (auto* button = In<engine::ui::Button>(GetNode(), "card_btn")) button->onClick.Add([this] { OnCellClick(); });
    RefreshText();
    RefreshUI();
}

void UIFishCardItem::RefreshText() {
    FishFarmWidgets::ApplyFonts(GetNode());
}

// Runs on showing and again whenever the farm screen refreshes its cards, so a fish gained or
// upgraded in between changes the card in place.
void UIFishCardItem::RefreshUI() {
    const FishData* fish = dataFish_ && param_ ? dataFish_->GetFishData(param_->FishId) : nullptr;
    if (!fish || !dataPlayer_) return;
    const engine::Node& root = GetNode();
    const Fish* owned = dataPlayer_->GetFishData(fish->Id());
    FishFarmWidgets::Show(In(root, "lock_bg"), !owned);
    FishFarmWidgets::Show(In(root, "unlock_bg"), owned != nullptr);
    if (!owned) return;
    FishFarmWidgets::SetSprite(In<engine::ui::Image>(root, "fish_icon"), "FishIcon", fish->Icon());
    FishFarmWidgets::SetText(In<engine::ui::Text>(root, "fish_name_text"), ScreenText::Get(fish->Name()));
    FishFarmWidgets::SetText(In<engine::ui::Text>(root, "level_text"), std::to_string(owned->level));
    const FishUpgradeData* upgrade =
        dataFishUpgrade_ ? dataFishUpgrade_->GetFishUpgradeData(fish->Id(), owned->level) : nullptr;
    if (!upgrade) return;
    // The slider gets the share of the cards needed for the next level: 5 of 20 gives 0.25.
    if (auto* slider = In<engine::ui::Slider>(root, "exp_slider"))
        slider->SetValue(float(owned->exp) / float(upgrade->CardCost()), false);
    FishFarmWidgets::SetText(In<engine::ui::Text>(root, "exp_text"), CostText(owned->exp, upgrade->CardCost()));
}

void UIFishCardItem::OnCellClick() {
    if (!param_ || !dataPlayer_ || !dataPlayer_->GetFishData(param_->FishId)) return;
    ScreenForm::PlayButtonSound();
    // The detail receives an argument of its own with the fish id; the card's param_ goes back to
    // the pool when the card is hidden and must not be shared.
    if (engine::FormManager* ui = GameEntry::UI())
        UIExtension::OpenUIForm(*ui, EnumUIForm::UIFishDetailForm,
                                std::any(static_cast<UIFormArgument*>(UIFishDetailParam::Create(param_->FishId))));
}

void UIFishCardItem::OnHide(bool isShutdown, const std::any& userData) {
    ItemLogicEx::OnHide(isShutdown, userData);
    if (auto* button = In<engine::ui::Button>(GetNode(), "card_btn")) button->onClick.Clear();
    // The card owns its argument and returns it to the pool here. Clearing the pointer afterwards
    // keeps a later call from reading or releasing a record that may already be in use elsewhere.
    if (param_) engine::ReferencePool::Release(param_);
    param_ = nullptr;
}

// ---- Fish detail ----

void UIFishDetailForm::OnInit(const std::any& userData) {
    ScreenForm::OnInit(userData);
    dataPlayer_ = FishFarm::Player();
    dataFish_ = FishFarm::Table<DataFish>();
    dataFishUpgrade_ = FishFarm::Table<DataFishUpgrade>();
}

void UIFishDetailForm::OnOpen(const std::any& userData) {
    ScreenForm::OnOpen(userData);
    param_ = Argument<UIFishDetailParam>(userData);
    if (!param_) {
        engine::Log::Error("uIFishDetailPara is nil");
        return;
    }
    RefreshText();
    OnClick("close_btn", [this] { OnCloseBtnClick(); });
    OnClick("upgrade_btn", [this] { OnUpgradeBtnClick(); });
    // What depends only on the kind of fish is set once per opening; RefreshUI handles what
    // changes with the level and is called again after an upgrade.
    if (const FishData* fish = dataFish_ ? dataFish_->GetFishData(param_->FishId) : nullptr) {
        SetText("name_text", ScreenText::Get(fish->Name()));
        if (fish->Grade() == 1) SetTextKey("quality_text", "UIFishDetailForm1_quality_text");
        if (fish->Grade() == 2) SetTextKey("quality_text", "UIFishDetailForm2_quality_text");
        SetSprite("icon", "FishIcon", fish->Icon());
        SetText("skill_name_text", ScreenText::Get(fish->SkillTitle()));
        SetSprite("skill_icon", "SkillIcon", fish->SkillIcon());
    }
    RefreshUI();
    PopIn("panel");
}

void UIFishDetailForm::RefreshText() {
    SetTextKey("title_text", "Fish_Information");
    SetTextKey("upgrade_btn_text", "subUpgrade_Tex");
}

void UIFishDetailForm::RefreshUI() {
    const int fishId = FishId();
    const Fish* owned = dataPlayer_ ? dataPlayer_->GetFishData(fishId) : nullptr;
    const FishData* fish = dataFish_ ? dataFish_->GetFishData(fishId) : nullptr;
    const FishUpgradeData* upgrade =
        owned && dataFishUpgrade_ ? dataFishUpgrade_->GetFishUpgradeData(fishId, owned->level) : nullptr;
    // This guard also covers the tables used below: an owned fish implies dataPlayer_ is set, and
    // an upgrade row implies dataFishUpgrade_ is set.
    if (!owned || !fish || !upgrade) return;
    const int cards = upgrade->CardCost();
    if (auto* slider = Find<engine::ui::Slider>("exp_slider"))
        slider->SetValue(float(owned->exp) / float(cards), false);
    SetText("exp_text", std::to_string(owned->exp) + "/" + std::to_string(cards));
    SetText("level_text", std::to_string(owned->level));
    SetText("card_cost", CostText(owned->exp, cards));
    const int catCoin = dataPlayer_->userData().catCoin;
    const int jelly = upgrade->JellyCost();
    // When the coins fall short, both numbers go through CostText like the cards; once they
    // suffice, the amount held is formatted by IntToString instead.
    SetText("catCoin_cost", catCoin < jelly ? CostText(catCoin, jelly)
                                            : IntStringUtility::IntToString(catCoin) + "/" + std::to_string(jelly));
    // The texts just set may have changed width, so the rows that hold them are laid out again.
    for (const char* line : {"card_cost_line", "catCoin_cost_line"})
        if (engine::Node* row = Find(line)) engine::ui::RebuildLayout(*row);
    SetText("skill_value_text",
            ScreenText::Format(fish->SkillDesc(), {std::to_string(upgrade->RevenueMultiple() / 1000)}));
    // A reused screen must not keep the next value of another fish or an earlier level.
    const FishUpgradeData* next = owned->level < dataFishUpgrade_->GetMaxLevel(fishId)
                                      ? dataFishUpgrade_->GetFishUpgradeData(fishId, owned->level + 1)
                                      : nullptr;
    // With a top level of 5, a fish at level 4 shows the value of level 5 with the arrow; at level
    // 5 the text is emptied and the arrow hidden.
    SetText("skill_next_value_text", next ? "x" + std::to_string(next->RevenueMultiple() / 1000) : std::string());
    SetActive("skill_next_arrow", next != nullptr);
    if (engine::Node* row = Find("skill_next_line")) engine::ui::RebuildLayout(*row);
}

void UIFishDetailForm::OnUpgradeBtnClick() {
    const int fishId = FishId();
    const Fish* owned = dataPlayer_ ? dataPlayer_->GetFishData(fishId) : nullptr;
    const FishUpgradeData* upgrade =
        owned && dataFishUpgrade_ ? dataFishUpgrade_->GetFishUpgradeData(fishId, owned->level) : nullptr;
    if (!owned || !upgrade) return;
    // The conditions are tested on the press itself, since RefreshUI only colours the costs and
    // does not disable the button. Equal amounts are enough for both costs.
    if (owned->level >= dataFishUpgrade_->GetMaxLevel(fishId) || owned->exp < upgrade->CardCost() ||
        dataPlayer_->userData().catCoin < upgrade->JellyCost())
        return;
    dataPlayer_->FishUpgrade(fishId);
    RefreshUI();
    // Fired after the upgrade, so the farm screen's cards and red points are drawn from the new
    // level and card count.
    PlayerServices::Fire(this, FreshFishFarmUIEventArgs::Create());
}

void UIFishDetailForm::OnCloseBtnClick() {
    PlayButtonSound();
    Close();
}

void UIFishDetailForm::OnClose(bool isShutdown, const std::any& userData) {
    ScreenForm::OnClose(isShutdown, userData);
    param_ = nullptr;
}

}  // namespace Varnok
