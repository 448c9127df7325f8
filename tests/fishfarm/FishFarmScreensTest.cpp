// The fish-farm screens in a whole headless game on a new save: hiring and training the cats,
// buying a pond, choosing its fish, the card cells and the card upgrade with its next value.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/Game.h"
#include "app/GameTaps.h"
#include "config/FishFarmData.h"
#include "engine/ui/Button.h"
#include "engine/ui/NameIndex.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "fishfarm/UIFishCardScreens.h"
#include "fishfarm/UIFishFarmForm.h"
#include "framework/DataComponent.h"
#include "framework/GameEntry.h"
#include "framework/forms/UIExtension.h"
#include "player/DataPlayer.h"
#include "player/StageData.h"

namespace {

using namespace Varnok;

class FishFarmScreens : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        game_ = gametest::StartInLevel(data_.Path(), error);
        ASSERT_TRUE(game_) << error;
        Run(1);
        player_ = &GameEntry::Data()->Get<DataPlayer>();
    }
    void TearDown() override { game_.reset(); }

    void Run(double seconds) {
        for (int i = 0; i < int(seconds * 60); ++i) game_->Update(1.0 / 60);
    }
    /// Opens the screen with its argument and returns it once it shows.
    template <class F>
    F* Open(EnumUIForm id, UIFormArgument* argument) {
        UIExtension::OpenUIForm(*GameEntry::UI(), id, std::any(argument));
        Run(0.2);
        return dynamic_cast<F*>(UIExtension::GetUIForm(*GameEntry::UI(), id));
    }
    void Close(EnumUIForm id) {
        if (GuiForm* form = UIExtension::GetUIForm(*GameEntry::UI(), id))
            UIExtension::CloseUIForm(*GameEntry::UI(), *form);
        Run(0.6);
    }
    static engine::Node* Widget(const GuiForm& form, const std::string& name) {
        return form.GetNode().Get<engine::ui::NameIndex>()->Find(name);
    }
    static std::string TextOf(const GuiForm& form, const std::string& name) {
        engine::Node* node = Widget(form, name);
        return node && node->Get<engine::ui::Text>() ? node->Get<engine::ui::Text>()->GetText() : "<none>";
    }
    static bool Shown(const GuiForm& form, const std::string& name) {
        engine::Node* node = Widget(form, name);
        return node && node->ActiveInHierarchy();
    }
    StageData& Stage() { return *player_->StageData(); }
    template <class T>
    const T& Table() {
        return GameEntry::Data()->Get<T>();
    }

    gametest::ScratchFolder data_{"test-fishfarm-screens"};
    std::unique_ptr<Game> game_;
    DataPlayer* player_ = nullptr;
};

// A catching cat costs exactly what the player has: it is hired, paid and counted; at the limit
// the hire button hides and keeps its last price; at level 60 the train button hides.
TEST_F(FishFarmScreens, HiringAndTrainingFollowTheTablesAndTheLimits) {
    auto* form = Open<UIFishFarmForm>(EnumUIForm::UIFishFarmForm, UIFishFarmParam::Create(1));
    ASSERT_TRUE(form);
    EXPECT_EQ(form->ToggleId(), 1);
    EXPECT_TRUE(Shown(*form, "cat_scroll"));
    EXPECT_FALSE(Shown(*form, "fishpond_scroll"));
    EXPECT_FALSE(Shown(*form, "help_btn"));
    const auto& hire = Table<DataFishcatHire>();
    player_->userData().coin = *engine::BigInt::Parse(hire.GetFishcatHireData(1)->FishWokerCost());
    form->RefreshCatUI();
    form->OnFishingCatHireBtnClick();
    EXPECT_EQ(Stage().fishingCatAmount, 1);
    EXPECT_EQ(player_->userData().coin, engine::BigInt(0));
    EXPECT_EQ(TextOf(*form, "fishing_cat_amount_text"), "Cats: 1/" + std::to_string(hire.MaxAmount()));
    form->OnFishingCatHireBtnClick();
    EXPECT_EQ(Stage().fishingCatAmount, 1) << "no coins left: nothing changes";

    player_->userData().coin = engine::BigInt(1'000'000'000);
    Stage().feedCatAmount = hire.MaxAmount() - 1;
    form->RefreshCatUI();
    const std::string lastPrice = TextOf(*form, "feed_cat_hire_cost_text");
    form->OnFeedCatHireBtnClick();
    EXPECT_EQ(Stage().feedCatAmount, hire.MaxAmount());
    EXPECT_FALSE(Shown(*form, "feed_cat_hire_btn"));
    EXPECT_EQ(TextOf(*form, "feed_cat_hire_cost_text"), lastPrice);
    form->OnFeedCatHireBtnClick();
    EXPECT_EQ(Stage().feedCatAmount, hire.MaxAmount());

    form->OnFishingCatTrainBtnClick();
    EXPECT_EQ(Stage().fishingCatLevel, 2);
    EXPECT_EQ(TextOf(*form, "fishing_cat_level_text"), "Lv.2");
    Stage().fishingCatLevel = UIFishFarmForm::kMaxCatLevel;
    form->RefreshCatUI();
    EXPECT_FALSE(Shown(*form, "fishing_cat_train_btn"));
    EXPECT_TRUE(Shown(*form, "feed_cat_train_btn"));
    Close(EnumUIForm::UIFishFarmForm);
}

// A pond is bought with exactly its price; a pond whose pond before it is closed offers no
// purchase but says which pond to open first.
TEST_F(FishFarmScreens, APondIsBoughtWithExactlyItsPrice) {
    auto* form = Open<UIFishFarmForm>(EnumUIForm::UIFishFarmForm, UIFishFarmParam::Create(2));
    ASSERT_TRUE(form);
    EXPECT_EQ(form->ToggleId(), 2);
    engine::Node* pond3 = Widget(*form, "fishpond_3");
    ASSERT_TRUE(pond3);
    EXPECT_TRUE(pond3->FindDeep("unlocak_tips")->ActiveSelf());
    EXPECT_FALSE(pond3->FindDeep("purchase_btn")->ActiveSelf());
    EXPECT_EQ(pond3->FindDeep("unlocak_tips_text")->Get<engine::ui::Text>()->GetText(), "Open pond 2 first");

    player_->userData().coin = *engine::BigInt::Parse(Table<DataFishpond>().GetFishpondData(2)->Cost());
    form->FishpondBuyBtnClick(2);
    EXPECT_TRUE(player_->GetFishpondData(2)->isOpend);
    EXPECT_EQ(player_->userData().coin, engine::BigInt(0));
    engine::Node* pond2 = Widget(*form, "fishpond_2");
    EXPECT_TRUE(pond2->FindDeep("select_btn")->ActiveSelf());
    EXPECT_FALSE(pond2->FindDeep("purchase_btn")->ActiveSelf());
    EXPECT_TRUE(pond3->FindDeep("purchase_btn")->ActiveSelf()) << "the next pond is now for sale";
    Close(EnumUIForm::UIFishFarmForm);
}

// The choice lists only kinds of no event; a tap on an owned kind stocks the pond and moves the
// refresh generation on, a tap on the stocked or an unowned kind does nothing.
TEST_F(FishFarmScreens, ChoosingAPondsFish) {
    player_->AddFish(2, 1);
    auto* form = Open<UIFishSelectForm>(EnumUIForm::UIFishSelectForm, UIFishSelectParam::Create(1));
    ASSERT_TRUE(form);
    const auto& fish = Table<DataFish>();
    ASSERT_FALSE(form->FishIds().empty());
    for (int id : form->FishIds()) EXPECT_EQ(fish.GetFishData(id)->EventId(), 0) << id;
    Run(0.2);
    std::vector<UIFishSelectCell*> cells;
    form->GetNode().GetInChildren(cells);
    ASSERT_GE(cells.size(), 3u);
    auto cellOf = [&](int fishId) -> UIFishSelectCell* {
        for (auto* cell : cells)
            if (cell->Fish() && cell->Fish()->Id() == fishId) return cell;
        return nullptr;
    };
    ASSERT_TRUE(cellOf(1) && cellOf(2) && cellOf(3));
    cellOf(1)->OnCellClick();
    cellOf(3)->OnCellClick();
    EXPECT_EQ(form->FreshFlag(), 0) << "the stocked kind and an unowned kind change nothing";
    EXPECT_EQ(player_->GetFishpondData(1)->fish, 1);
    cellOf(2)->OnCellClick();
    EXPECT_EQ(player_->GetFishpondData(1)->fish, 2);
    EXPECT_EQ(form->FreshFlag(), 1);
    Run(0.1);
    EXPECT_TRUE(cellOf(2)->GetNode().FindDeep("select_img")->ActiveSelf());
    EXPECT_FALSE(cellOf(1)->GetNode().FindDeep("select_img")->ActiveSelf());
    Close(EnumUIForm::UIFishSelectForm);
}

// The card tab shows one cell per rare or epic kind, once per showing however often it refreshes.
TEST_F(FishFarmScreens, TheCardTabMakesItsCellsOnce) {
    auto* form = Open<UIFishFarmForm>(EnumUIForm::UIFishFarmForm, UIFishFarmParam::Create(3));
    ASSERT_TRUE(form);
    Run(0.3);
    form->OnTabSelect(1);
    form->OnTabSelect(3);
    Run(0.3);
    int graded = 0;
    for (int id : Table<DataFish>().GetAllData()) graded += Table<DataFish>().GetFishData(id)->Grade() > 0;
    EXPECT_EQ(int(form->FishCards().size()), graded);
    EXPECT_TRUE(Shown(*form, "help_btn"));
    Close(EnumUIForm::UIFishFarmForm);
    EXPECT_TRUE(form->FishCards().empty());
}

// An upgrade at exactly the card and cat-coin costs succeeds and leaves nothing over; one short
// of either shows it in red and does nothing; at the last level nothing happens and the next
// value is empty, also when the reused screen showed another fish's before.
TEST_F(FishFarmScreens, TheCardUpgradeAndItsNextValue) {
    const auto& levels = Table<DataFishUpgrade>();
    player_->AddFish(4, levels.GetFishUpgradeData(4, 1)->CardCost() - 1);
    player_->userData().catCoin = levels.GetFishUpgradeData(4, 1)->JellyCost();
    auto* form = Open<UIFishDetailForm>(EnumUIForm::UIFishDetailForm, UIFishDetailParam::Create(4));
    ASSERT_TRUE(form);
    EXPECT_EQ(TextOf(*form, "card_cost"), "<color=red>1</color>/2");
    form->OnUpgradeBtnClick();
    EXPECT_EQ(player_->GetFishData(4)->level, 1);
    player_->AddFish(4, 1);
    form->OnUpgradeBtnClick();
    EXPECT_EQ(player_->GetFishData(4)->level, 2);
    EXPECT_EQ(player_->GetFishData(4)->exp, 0);
    EXPECT_EQ(player_->userData().catCoin, 0);
    EXPECT_EQ(TextOf(*form, "catCoin_cost"),
              "<color=red>0</color>/" + std::to_string(levels.GetFishUpgradeData(4, 2)->JellyCost()));
    EXPECT_EQ(TextOf(*form, "skill_next_value_text"),
              "x" + std::to_string(levels.GetFishUpgradeData(4, 3)->RevenueMultiple() / 1000));
    Close(EnumUIForm::UIFishDetailForm);

    player_->AddFish(5, 1'000'000);
    const int last = levels.GetMaxLevel(5);
    player_->GetFishData(5)->level = last;
    player_->userData().catCoin = 1'000'000;
    form = Open<UIFishDetailForm>(EnumUIForm::UIFishDetailForm, UIFishDetailParam::Create(5));
    ASSERT_TRUE(form);
    EXPECT_EQ(TextOf(*form, "skill_next_value_text"), "");
    EXPECT_FALSE(Shown(*form, "skill_next_arrow"));
    form->OnUpgradeBtnClick();
    EXPECT_EQ(player_->GetFishData(5)->level, last);
    EXPECT_EQ(player_->userData().catCoin, 1'000'000);
    Close(EnumUIForm::UIFishDetailForm);
}

}  // namespace
