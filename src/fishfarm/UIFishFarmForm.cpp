/*
 * Runs the fish farm screen, whose three tabs hold the cats, the ponds and the fish cards.
 * toggle_id, from 1 to 3, says which tab is open, and RefreshUI redraws only that one. Buttons
 * check the price again, take the coins, change the player's data, redraw and then fire events for
 * the rest of the game. The catching and feeding cats share one set of methods, told apart by a
 * CatSide record. Fish cards are requested once per opening and redrawn in place after that, while
 * OnClose drops the references and click handlers so that the next opening starts afresh.
 */
#include "fishfarm/UIFishFarmForm.h"

#include <fmt/format.h>

#include "config/FishFarmData.h"
#include "config/ProductionData.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/core/Log.h"
#include "engine/services/EntityManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/SkeletonGraphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "fishfarm/FishFarmContext.h"
#include "fishfarm/FishFarmWidgets.h"
#include "fishfarm/UIFishCardScreens.h"
#include "framework/GameEntry.h"
#include "framework/IntStringUtility.h"
#include "framework/events/FishFarmEvents.h"
#include "framework/events/MissionEvents.h"
#include "framework/events/ScreenEvents.h"
#include "framework/items/ItemComponent.h"
#include "player/DataPlayer.h"
#include "player/PlayerServices.h"
#include "player/StageData.h"
#include "screenkit/FormSamples.h"
#include "screenkit/GuideHost.h"
#include "screenkit/ScreenServices.h"
#include "screenkit/ScreenWidgets.h"

namespace Varnok {

namespace {

const bool kUIFishFarmFormRegistered = engine::FormClasses::Register<UIFishFarmForm>("UIFishFarmForm");
const bool kUIFishFarmFormSample = FormSamples::Register(
    int(EnumUIForm::UIFishFarmForm),
    [](LevelControl*) { return std::any(static_cast<UIFormArgument*>(UIFishFarmParam::Create(1))); }, 1.2f);

using FishFarmWidgets::In;

constexpr const char* kBurstSkeleton = "boom";
constexpr const char* kBurstAnimation = "cat_boom";
constexpr int kGrowthSkill = 15;
// First of three consecutive tab rows: the tabs at positions 0, 1 and 2 use rows 10, 11 and 12.
constexpr int kCatsTab = 10;
// Both arrays are indexed by toggle_id - 1, so their entries must stay in the same order.
constexpr const char* kToggles[] = {"cat_toggle", "fishpond_toggle", "fish_toggle"};
constexpr const char* kScrolls[] = {"cat_scroll", "fishpond_scroll", "fish_scroll"};

/// The growth skill of the manager cards, in percent.
float GrowthPower(const DataPlayer& player) {
    return player.GetManagerSkillPower(kGrowthSkill, -1).f;
}

}  // namespace

/// What differs between the catching and the feeding cats on the cats tab.
struct UIFishFarmForm::CatSide {
    std::string id;  // the widgets' prefix
    // Pointers to members let one method read and raise the right counter of whichever stage is
    // current, without holding a pointer into a stage.
    int StageData::*amount;
    int StageData::*level;
    const std::string& (FishcatHireData::*hireCost)() const;
    const std::string& (FishcatUpgradeData::*trainCost)() const;
    // Chooses the revenue, the tracking call and the creation event, and whether the production
    // rate is shown.
    bool catching;
};

void UIFishFarmForm::OnInit(const std::any& userData) {
    ScreenForm::OnInit(userData);
    dataPlayer_ = FishFarm::Player();
    dataFishcatHire_ = FishFarm::Table<DataFishcatHire>();
    dataFishcatUpgrade_ = FishFarm::Table<DataFishcatUpgrade>();
    dataFishpond_ = FishFarm::Table<DataFishpond>();
    dataFish_ = FishFarm::Table<DataFish>();
    dataTabDesc_ = FishFarm::Table<DataTabDesc>();
    listFishCards.clear();
    // Each burst hides itself once it has played.
    const ScreenServices& services = ScreenServices::Get();
    auto data = services.skeleton ? services.skeleton(kBurstSkeleton) : nullptr;
    for (const char* name :
         {"fishing_cat_hire_effect", "fishing_cat_train_effect", "feed_cat_hire_effect", "feed_cat_train_effect"}) {
        engine::Node* node = Find(name);
        // Without skeleton data the node is left as it is, with no renderer added; PlayEffect
        // checks for that.
        if (!node || !data) continue;
        // Builds the sprite name from the atlas and the part: atlas "fx" and part "star" ask for
        // "fx/star", and with no atlas the part name is used alone. Both values are captured by
        // copy because the renderer may call this after the loop has ended.
        auto lookup = [sprite = services.sprite, atlas = data->atlas](std::string_view part) -> const engine::Sprite* {
            if (!sprite) return nullptr;
            return atlas.empty() ? sprite(part) : sprite(atlas + "/" + std::string(part));
        };
        auto& burst = node->Add<engine::SkeletonRenderer>(data, lookup);
        node->Add<engine::ui::SkeletonGraphic>();
        // The listener keeps a Ref and not a bare pointer, so a completion that arrives after the
        // node is gone does nothing.
        engine::Ref<engine::Node> hidden = node;
        burst.State().listeners.complete = [hidden](engine::TrackEntry&) {
            if (engine::Node* n = hidden.Get()) n->SetActive(false);
        };
        // Hidden until PlayEffect switches the node on.
        node->SetActive(false);
    }
}

void UIFishFarmForm::OnOpen(const std::any& userData) {
    GuiForm::OnOpen(userData, 1.0f);
    param_ = Argument<UIFishFarmParam>(userData);
    if (!param_) {
        engine::Log::Error("uIFishFarmParam is null");
        return;
    }
    // This is the event the fish choice and the detail fire, so changes made there appear here
    // while the farm stays open beneath them.
    Listen(this, &UIFishFarmForm::OnFreshUI);
    OnClick("close_btn", [this] { OnCloseBtnClick(); });
    using Handler = void (UIFishFarmForm::*)();
    const std::pair<const char*, Handler> buttons[] = {
        {"fishing_cat_hire_btn", &UIFishFarmForm::OnFishingCatHireBtnClick},
        {"fishing_cat_train_btn", &UIFishFarmForm::OnFishingCatTrainBtnClick},
        {"feed_cat_hire_btn", &UIFishFarmForm::OnFeedCatHireBtnClick},
        {"feed_cat_train_btn", &UIFishFarmForm::OnFeedCatTrainBtnClick}};
    for (const auto& [name, method] : buttons) {
        const Handler handler = method;  // not every compiler lets a lambda capture a structured binding
        // Press and hold share one handler. Each repeat goes through all the checks of Hire or
        // Train again, so holding the button stops buying as soon as the coins run out or the
        // limit is reached.
        OnClick(name, [this, handler] { (this->*handler)(); });
        // Held, the button runs its handler again every 0.1 s once it has been held for 0.5 s.
        if (auto* button = Find<engine::ui::Button>(name)) {
            button->holdInterval = 0.1f;
            OpenConnections().Listen(button->onHold, [this, handler] { (this->*handler)(); });
        }
    }
    OnClick("help_btn", [this] { OnHelpBtnClick(); });
    RefreshText();
    for (int tab = 0; tab < 3; ++tab) {
        const TabDescData* row = dataTabDesc_ ? dataTabDesc_->GetTabDescData(kCatsTab + tab) : nullptr;
        if (row) SetText(std::string(kToggles[tab]) + "_Label", ScreenText::Get(row->Row().Tab));
        // Changing tabs turns one toggle off and another on; only the one turned on selects,
        // otherwise the tab being left could win.
        OnToggle(kToggles[tab], [this, tab](bool on) {
            if (on) OnTabSelect(tab + 1);
        });
    }
    // Stored before the toggle is touched, so a selection set off by SetIsOn only repeats the same
    // value.
    toggle_id = param_->OpenToggleIndex;
    if (toggle_id >= 1 && toggle_id <= 3) {
        auto* toggle = Find<engine::ui::Toggle>(kToggles[toggle_id - 1]);
        if (toggle && !toggle->IsOn()) toggle->SetIsOn(true);
    }
    // Needed even after SetIsOn: a toggle that was already on is not set again, and then nothing
    // else would have drawn the tab.
    RefreshUI();
    GuideHost::Check(GetNode());
}

// Sets the labels that do not depend on the player's state, once per opening; levels, costs and
// amounts are left to the refresh methods.
void UIFishFarmForm::RefreshText() {
    SetTextKey("fishing_cat_title_text", "Fishing_Cat");
    SetTextKey("feed_cat_title_text", "Feed_Cat");
    for (const char* name : {"fishing_cat_levelup_title_text", "feed_cat_levelup_title_text",
                             "fishing_cat_train_btn_text", "feed_cat_train_btn_text"})
        SetTextKey(name, "UICarItem_carBg_Img_machineName_Tex");
    for (const char* name : {"fishing_cat_hire_title_text", "feed_cat_hire_title_text", "fishing_cat_hire_btn_text",
                             "feed_cat_hire_btn_text"})
        SetTextKey(name, "Hire");
    SetTextKey("fishing_cat_revenue_text2", "UIStageCell_revenue_bg_revenue_text");
    SetTextKey("feed_cat_revenue_text2", "UIStageCell_revenue_bg_revenue_text");
    SetTextKey("rate_fish_title_text", "Rare_Fish");
    SetTextKey("epic_fish_title_text", "Epic_Fish");
    FishFarmWidgets::ApplyFonts(GetNode());
}

void UIFishFarmForm::OnTabSelect(int id) {
    toggle_id = id;
    RefreshUI();
}

void UIFishFarmForm::RefreshUI() {
    // With toggle_id outside 1 to 3 all the scrolls are hidden, and the method stops two lines
    // below before any tab row is looked up.
    for (int tab = 0; tab < 3; ++tab) SetActive(kScrolls[tab], toggle_id == tab + 1);
    SetActive("help_btn", toggle_id == 3);
    if (toggle_id < 1 || toggle_id > 3) return;
    // Tab 1 reads row 10 and tab 3 reads row 12, the same rows that label the toggles.
    if (const TabDescData* row = dataTabDesc_ ? dataTabDesc_->GetTabDescData(kCatsTab + toggle_id - 1) : nullptr) {
        SetText("title_text", ScreenText::Get(row->Row().Tab));
        SetText("des_text", ScreenText::Get(row->Row().Desc));
    }
    const bool catPoint = (dataFishcatHire_ && dataFishcatHire_->IsRedPoint()) ||
                          (dataFishcatUpgrade_ && dataFishcatUpgrade_->IsRedPoint());
    const bool pondPoint = dataFishpond_ && dataFishpond_->IsRedPoint();
    const bool fishPoint = dataFish_ && dataFish_->IsRedPoint();
    // The open tab never shows its own red point, since its content is already in view; the other
    // two show theirs.
    SetActive("cat_redpoint", toggle_id != 1 && catPoint);
    SetActive("fishpond_redpoint", toggle_id != 2 && pondPoint);
    SetActive("fish_redpoint", toggle_id != 3 && fishPoint);
    // Hidden tabs are not redrawn. They catch up when selected, because OnTabSelect comes through
    // here.
    if (toggle_id == 1) RefreshCatUI();
    if (toggle_id == 2) RefreshFishpondUI();
    if (toggle_id == 3) RefreshFishUI();
    if (engine::Node* des = Find("des_text")) engine::ui::RebuildLayout(*des);
}

// ---- Cats ----

void UIFishFarmForm::RefreshCatUI() {
    RefreshCatSide(Side(0));
    RefreshCatSide(Side(1));
    // Done after both sides have been filled, as the new prices may change the width of these
    // rows.
    for (const char* name : {"fishing_cat_hire_btn_cost", "feed_cat_hire_btn_cost", "fishing_cat_train_btn_cost",
                             "feed_cat_train_btn_cost"})
        if (engine::Node* row = Find(name)) engine::ui::RebuildLayout(*row);
}

void UIFishFarmForm::RefreshCatSide(const CatSide& side) {
    StageData* stage = dataPlayer_ ? dataPlayer_->StageData() : nullptr;
    if (!stage || !dataFishcatHire_ || !dataFishcatUpgrade_) return;
    const engine::BigInt coin = dataPlayer_->userData().coin;
    const int amount = stage->*side.amount;
    const int level = stage->*side.level;
    const int maxAmount = dataFishcatHire_->MaxAmount();
    // The row of the current level holds the price of leaving it, so training from level 3 reads
    // row 3. Hiring differs: with 3 cats it reads row 4, the row of the cat to come.
    const FishcatUpgradeData* upgrade = dataFishcatUpgrade_->GetFishcatUpgradeData(level);
    const std::string& id = side.id;
    SetText(id + "_level_text", "Lv." + std::to_string(level));
    const engine::BigInt revenue = side.catching ? dataPlayer_->FishingCatRevenue() : dataPlayer_->FeedCatRevenue();
    SetText(id + "_revenue_text", fmt::format("{0}/m", IntStringUtility::BigIntegerToString(revenue)));
    // Only the catching side has this text. The time is kept in milliseconds and shown in seconds,
    // so 4000 gives 4.
    if (side.catching && upgrade)
        SetText("fishing_cat_production_rate_text",
                ScreenText::Format("fishing_cat_production_rate_text", {std::to_string(upgrade->FishTime() / 1000)}));
    SetText(id + "_amount_text",
            ScreenText::Format("fishing_cat_amount_text", {std::to_string(amount), std::to_string(maxAmount)}));
    // At the limit there is no next cat to price; the cost text is left alone and the button is
    // hidden further down.
    if (amount < maxAmount) {
        if (const FishcatHireData* hire = dataFishcatHire_->GetFishcatHireData(amount + 1)) {
            const std::string& cost = (hire->*side.hireCost)();
            SetText(id + "_hire_cost_text", FishFarmWidgets::PriceText(cost));
            if (auto* button = Find<engine::ui::Button>(id + "_hire_btn"))
                PriceButton::SetAffordable(*button, FishFarmWidgets::Price(cost) <= coin);
        }
    }
    if (upgrade) {
        const std::string& cost = (upgrade->*side.trainCost)();
        SetText(id + "_train_cost_text", FishFarmWidgets::PriceText(cost));
        if (auto* button = Find<engine::ui::Button>(id + "_train_btn"))
            PriceButton::SetAffordable(*button, FishFarmWidgets::Price(cost) <= coin);
    }
    // The button goes by kMaxCatLevel, while Train stops at the table's MaxLevel(), so a change to
    // one calls for a look at the other.
    SetActive(id + "_train_btn", level < kMaxCatLevel);
    SetActive(id + "_hire_btn", amount != maxAmount);
}

void UIFishFarmForm::Hire(const CatSide& side) {
    // Played before any check, so a press that is then refused can be heard as well.
    PlaySound(EnumSound::effect_managerLvup);
    StageData* stage = dataPlayer_ ? dataPlayer_->StageData() : nullptr;
    if (!stage || !dataFishcatHire_) return;
    // A reference into the stage data, so the increment below changes the player's stage directly.
    int& amount = stage->*side.amount;
    if (amount >= dataFishcatHire_->MaxAmount()) return;
    const FishcatHireData* hire = dataFishcatHire_->GetFishcatHireData(amount + 1);
    if (!hire) return;
    // Read from the row of the next cat before the amount is raised; after the increment the same
    // expression would give the price of the one after it.
    const engine::BigInt price = FishFarmWidgets::Price((hire->*side.hireCost)());
    // A price equal to the coins held is still accepted, matching the comparison that marks the
    // button.
    if (price > dataPlayer_->userData().coin) return;
    dataPlayer_->AddCoin(-price, true);
    // The new total is copied, and tracking and the creation event both report this copy: hiring
    // with 2 cats reports 3.
    const int count = ++amount;
    const int stageId = dataPlayer_->userData().stageId;
    Track([&](Tracking& track) {
        if (side.catching)
            track.FishingCatHireEvent(count, stageId);
        else
            track.FeedCatHireEvent(count, stageId);
    });
    // Drawn before the events go out, with the reduced coins and the next cat's price already in
    // place.
    RefreshCatUI();
    if (side.catching)
        PlayerServices::Fire(this, CreatFishingCatEventArgs::Create(count));
    else
        PlayerServices::Fire(this, CreatFeedCatEventArgs::Create(count));
    // Sent for both kinds of cat; training sends no event of this sort.
    PlayerServices::Fire(this, MissionHireWorkerEventArgs::Create(-1, 1));
    PlayEffect(side.id + "_hire_effect");
}

void UIFishFarmForm::Train(const CatSide& side) {
    PlaySound(EnumSound::effect_managerLvup);
    StageData* stage = dataPlayer_ ? dataPlayer_->StageData() : nullptr;
    if (!stage || !dataFishcatUpgrade_) return;
    // As with hiring, a reference into the stage, so raising it is what stores the new level.
    int& level = stage->*side.level;
    if (level >= dataFishcatUpgrade_->MaxLevel()) return;
    // The price comes from the level being left: going from 3 to 4 pays the cost in row 3.
    const FishcatUpgradeData* upgrade = dataFishcatUpgrade_->GetFishcatUpgradeData(level);
    if (!upgrade) return;
    const engine::BigInt price = FishFarmWidgets::Price((upgrade->*side.trainCost)());
    if (price > dataPlayer_->userData().coin) return;
    dataPlayer_->AddCoin(-price, true);
    const int reached = ++level;
    const int stageId = dataPlayer_->userData().stageId;
    Track([&](Tracking& track) {
        if (side.catching)
            track.FishingCatTrainEvent(reached, stageId);
        else
            track.FeedCatTrainEvent(reached, stageId);
    });
    // No event follows training, so this call is what brings the new level, revenue and price onto
    // the screen.
    RefreshCatUI();
    PlayEffect(side.id + "_train_effect");
}

void UIFishFarmForm::PlayEffect(const std::string& effect) {
    engine::Node* node = Find(effect);
    if (!node) return;
    // The node has to be active again first, because the listener set in OnInit hides it at the
    // end of each run. The animation is played once, without looping, so that the end is reached.
    node->SetActive(true);
    if (auto* burst = node->Get<engine::SkeletonRenderer>()) burst->State().SetAnimation(0, kBurstAnimation, false);
}

void UIFishFarmForm::OnFishingCatHireBtnClick() {
    Hire(Side(0));
}
void UIFishFarmForm::OnFishingCatTrainBtnClick() {
    Train(Side(0));
}
void UIFishFarmForm::OnFeedCatHireBtnClick() {
    Hire(Side(1));
}
void UIFishFarmForm::OnFeedCatTrainBtnClick() {
    Train(Side(1));
}

// ---- Ponds ----

void UIFishFarmForm::RefreshFishpondUI() {
    if (!dataFishpond_ || !dataPlayer_) return;
    const float power = GrowthPower(*dataPlayer_);
    for (int id : dataFishpond_->GetAllData()) {
        // Panels are found by pond id, so a pond in the table without a matching "fishpond_" node
        // is skipped.
        engine::Node* panel = Find("fishpond_" + std::to_string(id));
        const FishpondData* row = dataFishpond_->GetFishpondData(id);
        if (!panel || !row) continue;
        auto text = [panel](const char* name) { return In<engine::ui::Text>(*panel, name); };
        auto node = [panel](const char* name) { return In(*panel, name); };
        auto* select = In<engine::ui::Button>(*panel, "select_btn");
        auto* purchase = In<engine::ui::Button>(*panel, "purchase_btn");
        // This method runs on every refresh of the tab. Without clearing, handlers would pile up
        // and one tap on purchase would run the buying code several times. It happens before the
        // early exits below, so no old handler survives them.
        if (select) select->onClick.Clear();
        if (purchase) purchase->onClick.Clear();
        FishFarmWidgets::ApplyFonts(*panel);
        FishFarmWidgets::SetText(text("select_tree_text"), ScreenText::Get("fishpond_fishpond_select_tree_text"));
        FishFarmWidgets::SetText(text("purchase_btn_text"), ScreenText::Get("fishpond_purchase_btn_purchase_btn_text"));
        const Fishpond* pond = dataPlayer_->GetFishpondData(id);
        if (!pond) continue;
        // The fish may be missing from the table; the icon is then left alone and the growth time
        // is given as 0.
        const FishData* fish = dataFish_ ? dataFish_->GetFishData(pond->fish) : nullptr;
        if (fish) FishFarmWidgets::SetSprite(In<engine::ui::Image>(*panel, "fishpond_icon"), "FishIcon", fish->Icon());
        FishFarmWidgets::SetText(text("fishpond_name_text"),
                                 ScreenText::Format("fishpond_name_text", {std::to_string(id)}));
        FishFarmWidgets::SetText(text("area_text"), ScreenText::Get(row->IconDesc()));
        const bool open = pond->isOpend;
        // The same flag shows these widgets for an open pond and hides them for a closed one, so a
        // panel is right again after either change.
        for (const char* name :
             {"growth_time_text", "adult_num_text", "baby_num_text", "select_tree_text", "select_btn"})
            FishFarmWidgets::Show(node(name), open);
        if (open) {
            const float seconds = fish ? GrowthSeconds(fish->GrowTime(), power) : 0.0f;
            FishFarmWidgets::SetText(text("growth_time_text"),
                                     ScreenText::Format("growth_time_text", {FloatText(seconds)}));
            FishFarmWidgets::SetText(
                text("adult_num_text"),
                ScreenText::Format("adult_num_text", {std::to_string(dataPlayer_->GetFishPondAdultFishNum(id)),
                                                      std::to_string(row->Quantity())}));
            FishFarmWidgets::SetText(
                text("baby_num_text"),
                ScreenText::Format("baby_num_text", {std::to_string(dataPlayer_->GetFishPondBabyFishNum(id))}));
            FishFarmWidgets::Show(node("unlocak_tips"), false);
            // The id is captured by value, since the handler runs long after this loop has moved
            // on.
            if (select) select->onClick.Add([this, id] { FishpondSelectFishBtnClick(id); });
            if (fish) {
                FishFarmWidgets::SetText(text("select_btn_text"), ScreenText::Get(fish->Name()));
                FishFarmWidgets::SetSprite(In<engine::ui::Image>(*panel, "select_icon"), "FishIcon", fish->Icon());
            }
            if (engine::Node* line = node("select_btn_row")) engine::ui::RebuildLayout(*line);
            FishFarmWidgets::Show(node("purchase_btn"), false);
            // An open pond is finished here; what follows deals only with closed ones.
            continue;
        }
        // A closed pond can be bought only once the pond it names is open. If pond 3 needs pond 2
        // and that is closed or unknown, the panel shows the tip with the number 2 and no purchase
        // button.
        const Fishpond* needed = dataPlayer_->GetFishpondData(row->NeedFishpond());
        if (needed && needed->isOpend) {
            FishFarmWidgets::Show(node("unlocak_tips"), false);
            FishFarmWidgets::Show(node("purchase_btn"), true);
            // Attached only in this branch, so a pond still waiting for another has no purchase
            // handler at all.
            if (purchase) purchase->onClick.Add([this, id] { FishpondBuyBtnClick(id); });
            FishFarmWidgets::SetText(text("purchase_btn_cost_text"), FishFarmWidgets::PriceText(row->Cost()));
            if (engine::Node* line = node("purchase_cost")) engine::ui::RebuildLayout(*line);
            if (purchase)
                PriceButton::SetAffordable(*purchase,
                                           dataPlayer_->userData().coin >= FishFarmWidgets::Price(row->Cost()));
        } else {
            FishFarmWidgets::Show(node("unlocak_tips"), true);
            FishFarmWidgets::SetText(text("unlocak_tips_text"),
                                     ScreenText::Format("unlocak_tips_text", {std::to_string(row->NeedFishpond())}));
            FishFarmWidgets::Show(node("purchase_btn"), false);
        }
    }
}

void UIFishFarmForm::FishpondBuyBtnClick(int fishpondId) {
    PlayButtonSound();
    const FishpondData* row = dataFishpond_ ? dataFishpond_->GetFishpondData(fishpondId) : nullptr;
    if (!row || !dataPlayer_) return;
    const engine::BigInt cost = FishFarmWidgets::Price(row->Cost());
    // The button's look is not relied on; the coins are compared again at the moment of buying.
    if (dataPlayer_->userData().coin < cost) return;
    const int stageId = dataPlayer_->userData().stageId;
    Track([&](Tracking& track) { track.FishpondBuyEvent(fishpondId, stageId); });
    // The cost was worked out before anything changed, and the coins are taken before the pond is
    // opened.
    dataPlayer_->AddCoin(-cost, true);
    dataPlayer_->BuyFishPond(fishpondId);
    // Redraws all the panels and not just this one, because a pond that needed this one may now
    // offer its purchase button.
    RefreshFishpondUI();
    PlayerServices::Fire(this, OpenFishpondEventArgs::Create(fishpondId));
}

void UIFishFarmForm::FishpondSelectFishBtnClick(int fishpondId) {
    PlayButtonSound();
    // The result does not come back through this call. The choice writes the fish to the player,
    // and the panels follow when its closing event reaches OnFreshUI.
    Open(EnumUIForm::UIFishSelectForm, UIFishSelectParam::Create(fishpondId));
}

// ---- Fish cards ----

void UIFishFarmForm::RefreshFishUI() {
    // The cells are asked for once per showing; later refreshes redraw those that have come.
    if (showingCards_) {
        // Cards are held by Ref, so one that has gone since it was listed yields null and is
        // skipped.
        for (auto& card : listFishCards)
            if (UIFishCardItem* cell = card.Get()) cell->RefreshUI();
        return;
    }
    if (!dataFish_) return;
    // Set before the requests go out, so a refresh that comes while cells are still on their way
    // does not ask for a second set.
    showingCards_ = true;
    for (int id : dataFish_->GetAllData()) {
        const FishData* fish = dataFish_->GetFishData(id);
        // Fish of grade 0 get no card; the others go to the group of their grade.
        if (fish && fish->Grade() > 0) ShowFishCard(id, fish->Grade());
    }
}

void UIFishFarmForm::ShowFishCard(int fishId, int grade) {
    // Grade 1 goes to the rare group and grade 2 to the epic one. Parent and content are kept as
    // Refs because the callback may run later, when these nodes could be gone.
    engine::Ref<engine::Node> parent = Find(grade == 1 ? "rate_fish_node" : grade == 2 ? "epic_fish_node" : "");
    engine::Ref<engine::Node> content;
    if (auto* scroll = Find<engine::ui::ScrollView>("fish_scroll")) content = scroll->content.Get();
    // The argument made at the end of this call passes to the card, which returns it to the pool
    // in OnHide.
    Owner().ShowItem<UIFishCardItem>(
        int(EnumItem::UIFishCardItem),
        [this, parent, content](Item& item) {
            auto* cell = dynamic_cast<UIFishCardItem*>(item.Logic());
            if (!cell) return;
            // Listed before it is placed, so later refreshes reach the card even if its group node
            // no longer exists.
            listFishCards.emplace_back(cell);
            engine::Node& node = item.GetNode();
            if (engine::Node* under = parent.Get()) {
                node.SetParent(*under, false);
                engine::ui::RebuildLayout(*under);
            }
            node.SetScale(1.0f);
            // The group was laid out first and the scroll's content comes second, since the
            // content's size depends on the groups inside it.
            if (engine::Node* all = content.Get()) engine::ui::RebuildLayout(*all);
        },
        std::any(UIFishCardItemParam::Create(fishId)));
}

// ---- Help, refresh and close ----

float UIFishFarmForm::GrowthSeconds(int growTimeMs, float powerPercent) {
    // The skill shortens the time by its percentage, and the result is turned from milliseconds
    // into seconds: 60000 ms with a power of 20 gives 0.8 * 60000 / 1000 = 48.
    return (1.0f - powerPercent / 100.0f) * float(growTimeMs) / 1000.0f;
}

std::string UIFishFarmForm::FloatText(float value) {
    // fmt writes the shortest form that keeps the value, so 7.5 becomes "7.5" where std::to_string
    // would give "7.500000".
    return fmt::format("{}", value);
}

// Static and fed through its parameters, so that the fish choice can show the same help without a
// farm screen at hand.
std::vector<std::string> UIFishFarmForm::HelpArguments(const DataPlayer& player, const DataFish& fish,
                                                       const DataFishcatUpgrade& upgrade) {
    const float power = GrowthPower(player);
    const StageData* stage = player.StageData();
    // Without a stage the row of level 1 is used.
    const FishcatUpgradeData* catRow = upgrade.GetFishcatUpgradeData(stage ? stage->fishingCatLevel : 1);
    const std::string catch_ = FloatText(catRow ? float(catRow->FishTime()) / 1000.0f : 0.0f);
    auto name = [&](int id) {
        const FishData* row = fish.GetFishData(id);
        // A missing row gives an empty name, and the helpers below give 0, so the list keeps its
        // length and later values do not slip into the wrong placeholder.
        return row ? ScreenText::Get(row->Name()) : std::string();
    };
    auto growth = [&](int id) {
        const FishData* row = fish.GetFishData(id);
        return FloatText(row ? GrowthSeconds(row->GrowTime(), power) : 0.0f);
    };
    auto multiple = [&](int id) {
        const FishData* row = fish.GetFishData(id);
        // The multiple is stored in hundredths here: 250 becomes 2.5.
        return FloatText(row ? float(row->FishRevenueMultiple()) / 100.0f : 0.0f);
    };
    // The order is fixed by the help text, which picks these eleven values by position; the catch
    // time is repeated because it fills three of those places.
    return {name(1), name(2),    name(3), growth(1),   catch_,      growth(4),
            catch_,  growth(15), catch_,  multiple(4), multiple(15)};
}

void UIFishFarmForm::OnHelpBtnClick() {
    PlaySound(EnumSound::ui_popup);
    if (!dataPlayer_ || !dataFish_ || !dataFishcatUpgrade_) return;
    engine::Vec3 at{};
    if (auto* rect = Find<engine::ui::RectTransform>("help_btn")) {
        const engine::Rect r = rect->CanvasRect();
        // The tip is anchored at the button's centre, without the extra height the fish choice
        // adds.
        at = {r.x + r.w * 0.5f, r.y + r.h * 0.5f, 0};
    }
    Open(EnumUIForm::UIHelpForm,
         UIHelpTipsParam::Create(
             at, ScreenText::Get("uIHelpTipsParam"),
             ScreenText::Format("uIHelpTipsParam_1", HelpArguments(*dataPlayer_, *dataFish_, *dataFishcatUpgrade_))));
}

void UIFishFarmForm::OnCloseBtnClick() {
    PlayButtonSound();
    Close(0.5f);
}

void UIFishFarmForm::OnFreshUI(engine::EventSender, FreshFishFarmUIEventArgs&) {
    // Redraws the open tab along with the red points of the other two, whichever screen sent the
    // event.
    RefreshUI();
}

void UIFishFarmForm::OnClose(bool isShutdown, const std::any& userData) {
    ScreenForm::OnClose(isShutdown, userData);
    for (int id : dataFishpond_ ? dataFishpond_->GetAllData() : std::vector<int>{}) {
        engine::Node* panel = Find("fishpond_" + std::to_string(id));
        if (!panel) continue;
        // The pond handlers capture this screen, so they are removed on closing; RefreshFishpondUI
        // adds them again when the tab is next shown.
        for (const char* name : {"select_btn", "purchase_btn"})
            if (auto* button = In<engine::ui::Button>(*panel, name)) button->onClick.Clear();
    }
    listFishCards.clear();
    // Reset together with the list: if it stayed true, the next opening would only refresh an
    // empty list and never ask for cards.
    showingCards_ = false;
    param_ = nullptr;
    // Coins and cats may have changed while the farm was open, so the main screen is told to
    // redraw.
    PlayerServices::Fire(this, FreshMainUIEventArgs::Create());
}

const UIFishFarmForm::CatSide& UIFishFarmForm::Side(int index) {
    // Index 0 is the catching side and 1 the feeding side; the index is not checked. The table is
    // static, so the returned reference stays valid, and each entry lists its values in the order
    // CatSide declares them.
    static const CatSide sides[] = {{"fishing_cat", &StageData::fishingCatAmount, &StageData::fishingCatLevel,
                                     &FishcatHireData::FishWokerCost, &FishcatUpgradeData::FishWorkerCost, true},
                                    {"feed_cat", &StageData::feedCatAmount, &StageData::feedCatLevel,
                                     &FishcatHireData::FarmWorkerCost, &FishcatUpgradeData::FarmWorkerCost, false}};
    return sides[index];
}

}  // namespace Varnok
