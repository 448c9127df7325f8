/*
 * Checks the argument records handed to screens when they open, from creation to their return to
 * the reference pool. A tuple of rows drives one shared check over the plainly built pooled
 * classes, while the tip gets its own test because its two ways of creation fill different fields.
 * The last test covers the typed lookup by which a screen gets at its own argument class, and a
 * record that is not pooled at all.
 */
#include "framework/forms/FormArguments.h"

#include <gtest/gtest.h>

#include <tuple>

#include "framework/RecordRows.h"

namespace {

using namespace Varnok;
using Varnok::testing::Row;

// Every pooled argument class with its fields in Create order; the tip, whose Create leaves its
// reward list alone, is checked on its own.
using ArgumentRows = std::tuple<
    Row<UIMainParam, &UIMainParam::LevelControl, &UIMainParam::LevelManager>,
    Row<UIShopParam, &UIShopParam::ShopType, &UIShopParam::MarkShopItemId>,
    Row<UIHelpTipsParam, &UIHelpTipsParam::Position, &UIHelpTipsParam::NameText, &UIHelpTipsParam::DesText>,
    Row<UIStoryAnimationParam, &UIStoryAnimationParam::StoryId, &UIStoryAnimationParam::CloseCallBack>,
    Row<UIDialogueParam, &UIDialogueParam::DialogId, &UIDialogueParam::Item, &UIDialogueParam::ItemType,
        &UIDialogueParam::CloseCallBack>,
    Row<UIMachineFormParm, &UIMachineFormParm::machineData, &UIMachineFormParm::levelControl>,
    Row<UIManagerParam, &UIManagerParam::LevelControl, &UIManagerParam::isVIP>,
    Row<UIBuildParam, &UIBuildParam::LevelControl, &UIBuildParam::cardItem>,
    Row<UIWorkshopParam, &UIWorkshopParam::PageIndex>, Row<UIFishFarmParam, &UIFishFarmParam::OpenToggleIndex>,
    Row<UIFishSelectParam, &UIFishSelectParam::FishpondId>, Row<UIFishDetailParam, &UIFishDetailParam::FishId>,
    Row<UINewStageParam, &UINewStageParam::StageId>, Row<UIDownloadParam, &UIDownloadParam::OpenCallback>>;

TEST(FormArgumentsTest, EveryPooledClassCreatesItsFieldsInOrderAndResetsToItsConstruction) {
    Varnok::testing::CheckAll(ArgumentRows{});
}

// One counter serves both callbacks: the first adds 1 and the second adds 10, so a final 11 proves
// that each ran once and that the purchase tip did not keep the earlier callback.
TEST(FormArgumentsTest, TipsCreateLeavesNoRewardsAndThePurchaseTipHidesNo) {
    int okRuns = 0;
    UITipsParam* confirm = UITipsParam::Create(
        std::string("Stop the order?"), [&] { ++okRuns; }, std::string("Workshop"), true);
    EXPECT_TRUE(confirm->NoBtnVisible);
    EXPECT_TRUE(confirm->Rewards.empty());
    confirm->OKCallBack();
    EXPECT_EQ(okRuns, 1);

    // The carried value serves purely as an address to compare. The empty deleter keeps the shared
    // pointer from freeing memory it does not own, and nothing here may dereference it.
    auto* reward = reinterpret_cast<ItemResourceData*>(Varnok::testing::carried[3]);
    std::vector<std::shared_ptr<ItemResourceData>> rewards{std::shared_ptr<ItemResourceData>(reward, [](auto*) {})};
    UITipsParam* purchase = UITipsParam::CreatePurchaseTip("Bought", "You got:", rewards, [&] { okRuns += 10; });
    EXPECT_EQ(purchase->Title, "Bought");
    EXPECT_EQ(purchase->Tips, "You got:");
    EXPECT_FALSE(purchase->NoBtnVisible);
    ASSERT_EQ(purchase->Rewards.size(), 1u);
    EXPECT_EQ(purchase->Rewards[0].get(), reward);
    purchase->OKCallBack();
    EXPECT_EQ(okRuns, 11);

    // The record is read after its release on purpose: the pool keeps the object and the release
    // has already reset it, so the defaults show through the old pointer.
    engine::ReferencePool::Release(purchase);
    EXPECT_EQ(purchase->Title, "Notice");
    EXPECT_EQ(purchase->Tips, "");
    EXPECT_FALSE(purchase->OKCallBack);
    EXPECT_TRUE(purchase->Rewards.empty());
}

TEST(FormArgumentsTest, AScreenTakesOnlyAnArgumentOfItsOwnClass) {
    UIFormArgument* shop = UIShopParam::Create(3, 101);
    ASSERT_NE(shop->As<UIShopParam>(), nullptr);
    EXPECT_EQ(shop->As<UIShopParam>()->MarkShopItemId, 101);
    EXPECT_EQ(shop->As<UITipsParam>(), nullptr);
    EXPECT_EQ(shop->As<UIRewardPopupParam>(), nullptr);

    // Both records are held at once, so differing addresses can't come from one being freed and
    // its memory used again.
    auto shortcut = UIMissionShortcutParam::Create(nullptr);
    auto another = UIMissionShortcutParam::Create(nullptr);
    EXPECT_NE(shortcut.get(), another.get()) << "not pooled: every Create is a new record";
    // The const reference makes the lookup go through the const form of As.
    const UIFormArgument& asArgument = *shortcut;
    EXPECT_EQ(asArgument.As<UIMissionShortcutParam>(), shortcut.get());
    EXPECT_EQ(asArgument.As<UIShopParam>(), nullptr);
}

}  // namespace
